// The weights file of the levels that play on the learned evaluation: read
// once, before the game starts, only when such a level is asked for.
#ifndef OTHELLO_GAME_LEVEL_WEIGHTS_H_
#define OTHELLO_GAME_LEVEL_WEIGHTS_H_

// For a learned level, finds the weights file as the book is found (the
// current folder, beside the program, the installed data folder) and hands
// its weights to the search. Returns -1 to play on, or 2 after one line on
// standard error naming the file and what is wrong with it. Levels without
// the learned evaluation read nothing.
int load_level_weights(int level);

#endif  // OTHELLO_GAME_LEVEL_WEIGHTS_H_
