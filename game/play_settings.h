// What the command line changes about a game. The option parser fills it in
// and the driver plays by it; main hands it from one to the other.
#ifndef OTHELLO_GAME_PLAY_SETTINGS_H_
#define OTHELLO_GAME_PLAY_SETTINGS_H_

#include <string>
#include <vector>

#include "engine/policy.h"

// The defaults are the game as it always was.
struct PlaySettings {
  bool assist = false;  // marks, reasons, pass notice, take-back, hints, resigning
  std::string record;   // a file to append the game's transcript to; "" for none
  std::string transcript;  // a file to append the game to as a GGF game; "" for none
  int level = DEFAULT_POLICY.level;
  // --continue: the game taken up, its moves (row * 8 + col) replayed before
  // play goes on; resumed_side 0 plays a new game from the side question.
  int resumed_side = 0;
  std::vector<int> resumed_squares;
  std::string resumed_from;  // the record file and the game's line in it
  int resumed_line = 0;
};

#endif  // OTHELLO_GAME_PLAY_SETTINGS_H_
