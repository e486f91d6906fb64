// The engine as an NBoard protocol program: the GUI sends one command a
// line and the engine answers only where the protocol has it answer (set
// myname, pong, the move for go, search lines for hint, learned). Squares
// in capitals (F5), a pass "PA".
//
// Strength: "set depth N" picks the strongest level whose midgame search is
// no deeper than N (level 1 below that), so 1-3 is level 1, 4-5 level 2, 6
// level 3, 7-8 level 6, 9-11 level 7, 12-14 level 8, 15-19 level 9 and 20
// or more level 10; levels 4 and 5, which look deeper than level 6 but play
// weaker, are left to --level. The level is announced as "set myname
// othelloN".
//
// Values: in discs from the side to move, the final margin the learned
// levels expect, or the exact one once the end is solved; the default
// evaluation's midgame points are no disc margin, so levels 1-5 report 0
// until their solver plays. Times are in seconds.
//
// The clock: a game set with a TI[...] property (a main time, then perhaps
// an increment each move: "5:00", "300", "15:00/2", "1:00:00//5:00", an
// extension after a second slash being ignored) runs one for each side,
// whose moves' times (the last part of "F5/1.00/2.5", in the game and in
// move commands) count off it; go then searches for a share of the side's
// time left (engine/move_time.h), which stops the learned levels' search.
// A game without TI, or one whose TI cannot be read, has no clock, and
// each level searches exactly as it does in the game.
//
// Hints: "hint N" answers a search line for each of the N best moves, best
// first, with its value; the learned levels rank them all by the same
// search (exact values at the depth reached), levels 1-5 give their choice
// alone, their search ranking no other move.
//
// Input the protocol has no answer for (an unknown command, a move that is
// not legal, a game that cannot be read) is reported in a status line and
// changes nothing.
#ifndef OTHELLO_PROTOCOL_NBOARD_H_
#define OTHELLO_PROTOCOL_NBOARD_H_

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "engine/engine.h"

// What a GGF game tells of its clock (see above).
struct GgfClock {
  bool timed = false;      // it has a TI that could be read
  double main_s = 0;       // each side's main time
  double increment_s = 0;  // added for every move made
  double used_s[2] = {0, 0};  // the seconds each side's moves took: [0] black, [1] white
  int moves[2] = {0, 0};      // the moves (passes among them) each side made
};

// A GGF game's moves as played: each a square (row * 8 + col) or -1 for a
// pass, and whether the game starts from the usual position, black to move.
struct GgfMoves {
  bool usual_start = true;
  std::vector<int> squares;
};

// The position at the end of a GGF game such as
// "(;GM[Othello]BO[8 ---...--- *]B[F5]W[F6//1.2];)": its board and the side
// whose turn comes next (which may have to pass), its clock when clock is
// given and its moves when moves is. False, with error saying why, for
// anything that is not such a game of legal moves on an 8x8 board.
bool parse_ggf(std::string_view text, Board& board, int& side, std::string& error,
               GgfClock* clock = nullptr, GgfMoves* moves = nullptr);

// The level "set depth depth" plays at (see above). REQUIRES: depth >= 1.
int level_for_depth(int depth);

class NboardSession {
 public:
  // How "set depth" makes the engine of another level.
  using EngineMaker = std::function<MadeEngine(const PlayPolicy&)>;

  // Answers on out with engine's moves, and those of the engines make
  // gives for other depths (by default the game's: a learned level with
  // its book when the book can be read); the board starts at the initial
  // position, black to move.
  NboardSession(std::unique_ptr<Engine> engine, std::ostream& out, EngineMaker make = make_engine_with_book);

  // Answers one line as read from the GUI; false once it was quit.
  bool handle_line(std::string_view line);

  // Answers the lines of in until quit or the end of input; 0 either way.
  int run(std::istream& in);

  const Board& board() const { return board_; }
  int side_to_move() const { return side_; }
  // The engine, for the tests to read how much it searched.
  const Engine& engine() const { return *engine_; }
  int level() const { return engine_->policy().level; }

 private:
  void set(std::string_view arguments);
  void move(std::string_view arguments);
  void go();
  void hint(std::string_view arguments);
  // One line to the GUI, flushed.
  void say(const std::string& line);

  std::unique_ptr<Engine> engine_;
  std::ostream& out_;
  EngineMaker make_;
  Board board_ = INITIAL_BOARD;
  int side_ = BLACK;
  GgfClock clock_;
  bool quit_ = false;
};

// The session on standard input and output, for --nboard.
int run_nboard(std::istream& in, std::ostream& out, std::unique_ptr<Engine> engine);

#endif  // OTHELLO_PROTOCOL_NBOARD_H_
