// The game driver: asks for the human's side, alternates the half-turns
// until neither side can move, and ends the process with the result.
#ifndef OTHELLO_GAME_DRIVER_H_
#define OTHELLO_GAME_DRIVER_H_

// Plays one game on the console. Never returns: the game ends the process.
[[noreturn]] void play_game();

// Prints the result and the counts, waits for one word and ends the process
// with status 1. A drawn game is the human's loss.
[[noreturn]] void finish_game(int black, int white, int human_side);

#endif  // OTHELLO_GAME_DRIVER_H_
