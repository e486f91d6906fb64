// A whole game played in a tmux window by typed keys, as a person plays it:
// the side question answered "1", then on every prompt the board read off the
// screen and its first legal square typed, to the result and the final word.
// The Linux build's terminal test and the Windows build's console test both
// play this way.
#ifndef OTHELLO_TESTING_TMUX_GAME_H_
#define OTHELLO_TESTING_TMUX_GAME_H_

#include <chrono>
#include <string>
#include <vector>

#include "testing/game_run.h"

struct TmuxGameResult {
  std::string fault;                // "" or what went wrong, with the screen
  int boards = 0;                   // boards read at the human's prompts
  std::vector<std::string> opening;  // the screen when the side question first showed
  int exit_status = -1;             // the game's, or -1 when it did not end
};

// Plays the game started in tmux to its end; each wait gives the game
// patience. Every board must line up as drawn for glyphs `width` columns
// wide, and the result lines must match the last board.
TmuxGameResult play_game_in_tmux(const GameInTmux& tmux, int width,
                                 std::chrono::seconds patience);

// The screen as text, for messages.
std::string screen_text(const std::vector<std::string>& screen);

#endif  // OTHELLO_TESTING_TMUX_GAME_H_
