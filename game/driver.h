// The game driver: asks for the human's side, alternates the half-turns
// until neither side can move, and ends the process with the result.
#ifndef OTHELLO_GAME_DRIVER_H_
#define OTHELLO_GAME_DRIVER_H_

#include <string>
#include <vector>

#include "search/policy.h"

// What the command line changes about a game; the defaults are the game as
// it always was.
struct PlaySettings {
  bool assist = false;  // marks, reasons, pass notice, take-back, hints, resigning
  std::string record;   // a file to append the game's transcript to; "" for none
  int level = DEFAULT_POLICY.level;
  // --continue: the game taken up, its moves (row * 8 + col) replayed before
  // play goes on; resumed_side 0 plays a new game from the side question.
  int resumed_side = 0;
  std::vector<int> resumed_squares;
  std::string resumed_from;  // the record file and the game's line in it
  int resumed_line = 0;
};

// Plays one game on the console. Never returns: the game ends the process.
[[noreturn]] void play_game();
[[noreturn]] void play_game(const PlaySettings& settings);

// Prints the result and the counts, waits for one word and ends the process
// with status 1. A drawn game is the human's loss.
[[noreturn]] void finish_game(int black, int white, int human_side);

// The same with the outcome given: a resigned game is lost whatever the counts.
[[noreturn]] void finish_game_as(bool human_won, int black, int white);

#endif  // OTHELLO_GAME_DRIVER_H_
