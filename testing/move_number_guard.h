// Test support: sets the global move number for one scope and restores it,
// so that a test searching at some phase leaves the next test unaffected.
#ifndef OTHELLO_TESTING_MOVE_NUMBER_GUARD_H_
#define OTHELLO_TESTING_MOVE_NUMBER_GUARD_H_

#include "board/board.h"

class MoveNumberGuard {
 public:
  explicit MoveNumberGuard(int value) : saved_(move_number) { move_number = value; }
  ~MoveNumberGuard() { move_number = saved_; }
  MoveNumberGuard(const MoveNumberGuard&) = delete;
  MoveNumberGuard& operator=(const MoveNumberGuard&) = delete;

 private:
  int saved_;
};

#endif  // OTHELLO_TESTING_MOVE_NUMBER_GUARD_H_
