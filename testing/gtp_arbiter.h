// Games between GTP engines, each a program driven through its pipes by an
// arbiter that keeps the board itself by the game's rules: the tests'
// games of othello --gtp against other engines, and make match's. Both
// programs hear every move; the one to move is asked with genmove. A side
// that must pass is passed over in silence, as Othello GUIs do (some
// engines refuse "play COLOR pass"). Vertices go out in lower case, and
// replies are read in either.
//
// Every reply is checked: a program that answers an error, an illegal move,
// a pass while it has a move, or nothing in time breaks the game there, and
// the game says which side did what.
#ifndef OTHELLO_TESTING_GTP_ARBITER_H_
#define OTHELLO_TESTING_GTP_ARBITER_H_

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "testing/game_run.h"
#include "testing/random_game.h"

// A GTP engine's program and its arguments.
struct GtpProgram {
  std::filesystem::path binary;
  std::vector<std::string> arguments;
};

// One running program, started in folder (its working folder).
class GtpPlayer {
 public:
  GtpPlayer(const GtpProgram& program, const std::filesystem::path& folder);
  // Says quit and waits a little for the program to end (then kills it).
  ~GtpPlayer();
  GtpPlayer(const GtpPlayer&) = delete;
  GtpPlayer& operator=(const GtpPlayer&) = delete;

  // Sends one command and reads its reply, which may take reply_limit_s:
  // true for a success reply, with its text (after "= ", framing dropped);
  // false for an error reply (its message) or none in time ("no reply").
  bool command(const std::string& line, std::string& reply, int reply_limit_s = 60);

 private:
  std::unique_ptr<GameSession> session_;
  std::string pending_;  // what the program wrote past the last reply
};

struct GtpGame {
  std::vector<int> moves;  // row * 8 + col in order, -1 for a pass; the opening's too
  int black = 0, white = 0;  // the discs at the end (or where the game broke)
  int faulty = EMPTY;        // the side whose program broke the game, if one did
  std::string fault;         // what it did
  std::vector<double> ms[2];  // how long each genmove took: [0] black's, [1] white's
};

// A game between black and white (both cleared first) from the opening's
// moves, which both are told, to its end; a genmove may take reply_limit_s.
GtpGame play_gtp_game(GtpPlayer& black, GtpPlayer& white, const std::vector<int>& opening,
                      int reply_limit_s);

// A line of moves that leads from the initial position to position's
// board and side to move (passes as -1), for engines that can only be told
// a position move by move.
std::vector<int> moves_to(const RandomPosition& position);

// "d3" for row 2, column 3.
std::string gtp_vertex(int square);

#endif  // OTHELLO_TESTING_GTP_ARBITER_H_
