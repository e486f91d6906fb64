// A game's moves replayed from the initial position, passes found by the
// rules on the way: the one loop that everything reading a move list (a
// record, a continued game, a review, a test's transcript) plays it with.
#ifndef OTHELLO_BOARD_REPLAY_H_
#define OTHELLO_BOARD_REPLAY_H_

#include <cstddef>
#include <span>
#include <vector>

#include "board/board.h"

struct Replay {
  Board board = INITIAL_BOARD;  // the position after the moves played
  // The opponent of the last move's player (BLACK before any move): the
  // side whose half-turn comes next. Whether it must pass there is left to
  // turn_status, so that a game can announce the pass as it plays it.
  int side = BLACK;
  std::vector<int> movers;  // the side that played each move played, in order

  // The moves played: all of them, or the index of the first that was not.
  std::size_t played() const { return movers.size(); }
};

// Plays squares (row * 8 + col each) in order from the initial position.
// Before each move a side that has no legal move passes. Stops at the first
// square that is no legal move for the side to move (off the board, taken,
// flanking nothing, or the game is over): the replay is then the position
// before it, and turn_status(board, side) == 0 tells that the game was over.
Replay replay_moves(std::span<const int> squares);

#endif  // OTHELLO_BOARD_REPLAY_H_
