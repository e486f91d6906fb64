// What the game does with its command line and its settings files before a
// game starts: the usage, the version, a review, a continued game, and the
// refusals. The options themselves are read by options.h and settings.h.
#ifndef OTHELLO_GAME_COMMAND_LINE_H_
#define OTHELLO_GAME_COMMAND_LINE_H_

#include "game/options.h"

// Acts on the command line and the settings files before a game starts:
// prints the usage, the version or a review and returns 0, or prints the
// error (and for a bad option the usage hint) to standard error and returns
// 2; returns -1 when a game is to be played with options, a continued one set
// up in options.play, or an engine is to speak a protocol (options.gtp,
// options.nboard). The game speaks the language they ask for from then on.
int handle_command_line(int argc, const char* const argv[], Options& options);

#endif  // OTHELLO_GAME_COMMAND_LINE_H_
