// The game driver: asks for the human's side, alternates the half-turns
// until neither side can move, and ends the process with the result.
#ifndef OTHELLO_GAME_DRIVER_H_
#define OTHELLO_GAME_DRIVER_H_

#include "engine/engine.h"
#include "game/play_settings.h"

// Plays one game on the console, the computer's moves and the player's
// hints chosen by engine (made for settings.level). Never returns: the game
// ends the process through console_exit.
[[noreturn]] void play_game(const PlaySettings& settings, Engine& engine);

// Prints the result and the counts, waits for one word and ends the process
// with status 1 through console_exit. A drawn game is the human's loss, as
// the game has always said, unless draw_is_draw (--assist) says a draw.
[[noreturn]] void finish_game(int black, int white, int human_side, bool draw_is_draw = false);

// The same with the outcome given: a resigned game is lost whatever the counts.
[[noreturn]] void finish_game_as(bool human_won, int black, int white);

#endif  // OTHELLO_GAME_DRIVER_H_
