// The engine as a GTP (Go Text Protocol, version 2) program, as Othello GUIs
// and tools drive one: a command per line, each answered "=[id] result" or
// "?[id] message" and a blank line, flushed at once. Vertices a1-h8, a1 the
// top-left corner; "pass" for a side without a move.
//
// Turns: play takes a move of the side to move, or of its opponent when the
// side to move has no legal move (GUIs that follow Othello's rules pass for
// it without saying so); any other colour is refused as an illegal move, so
// that a GUI out of step hears of it. genmove answers for the colour asked
// even when the board says the other side moves, as long as that colour has
// a legal move: a GUI that asks the engine to move expects a move, and
// refusing would leave it waiting; it answers "pass" when the colour has
// none.
//
// The clock: time_settings MAIN BYOYOMI_TIME BYOYOMI_STONES starts one for
// both colours (main time, then periods of BYOYOMI_TIME seconds for
// BYOYOMI_STONES moves; BYOYOMI_TIME > 0 with no stones, or no time at all,
// means no limits, as GTP has it), and time_left COLOR SECONDS STONES says
// what a colour has left. Under a clock each genmove gets a share of the
// time left (engine/move_time.h), which stops the learned levels' search;
// between time_left reports the session counts its own moves' time off its
// clock. clear_board sets the clock back to its start. Without a clock
// each level searches exactly as it does in the game, and games repeat.
#ifndef OTHELLO_PROTOCOL_GTP_H_
#define OTHELLO_PROTOCOL_GTP_H_

#include <array>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "engine/engine.h"
#include "engine/move_time.h"

class GtpSession {
 public:
  // Answers on out with engine's moves; the board starts at the initial
  // position, black to move.
  GtpSession(std::unique_ptr<Engine> engine, std::ostream& out);

  // Answers one line as read from the GUI (not yet cleaned); false once it
  // was quit.
  bool handle_line(std::string_view line);

  // Answers the lines of in until quit or the end of input; 0 either way.
  int run(std::istream& in);

  const Board& board() const { return board_; }
  int side_to_move() const { return side_; }
  // The engine, for the tests to read how much it searched.
  const Engine& engine() const { return *engine_; }

 private:
  struct Undo {
    Board board;
    int side;
  };

  // Appends the reply to one command (without id and framing) to reply,
  // which is empty; false when the command failed.
  bool answer(std::string_view name, std::string_view arguments, std::string& reply);
  bool play(std::string_view arguments, std::string& reply);
  bool genmove(std::string_view arguments, std::string& reply);
  // analyze COLOR: the move genmove would choose, without playing it, with
  // the final disc margin it expects for COLOR ("?" when the level's search
  // gives none) and its best line: "D3 +2 D3 C3 C4". "pass" when COLOR
  // cannot move.
  bool analyze(std::string_view arguments, std::string& reply);
  bool time_settings(std::string_view arguments, std::string& reply);
  bool time_left(std::string_view arguments, std::string& reply);
  TimeLeft& time_left_of(int color) { return time_left_[color == BLACK ? 0 : 1]; }
  void place(int side, int square);  // a move or a pass (square < 0), kept for undo
  std::string showboard() const;
  void respond(bool ok, const std::string& id, const std::string& reply);

  std::unique_ptr<Engine> engine_;
  std::ostream& out_;
  Board board_ = INITIAL_BOARD;
  int side_ = BLACK;
  std::vector<Undo> history_;
  bool quit_ = false;
  // The clock: none asked for (or no limits), or one for each colour.
  bool clock_on_ = false;
  bool said_no_limits_ = false;  // time_settings said so: time_left is ignored
  TimeLeft clock_start_;
  Overtime overtime_;
  std::array<TimeLeft, 2> time_left_;  // [0] black, [1] white
};

// The session on standard input and output, for --gtp.
int run_gtp(std::istream& in, std::ostream& out, std::unique_ptr<Engine> engine);

#endif  // OTHELLO_PROTOCOL_GTP_H_
