// The computer player of a game or a review, made before it starts: for a
// level on the learned evaluation this reads the weights file, and a file
// that cannot be used stops the program with one line saying why.
#ifndef OTHELLO_GAME_LEVEL_ENGINE_H_
#define OTHELLO_GAME_LEVEL_ENGINE_H_

#include <memory>

#include "engine/engine.h"

// Makes the engine for policy into engine and returns -1 to play on, or
// returns 2 after one line on standard error naming the level, the weights
// file and what is wrong with it. The learned levels also read their book
// (book/strong_book.h); one that cannot be used is named in one line on
// standard error, and the level plays on without it. Levels without the
// learned evaluation read nothing. Without with_book the learned levels
// read no book: every move is searched.
int open_level_engine(const PlayPolicy& policy, std::unique_ptr<Engine>& engine,
                      bool with_book = true);

#endif  // OTHELLO_GAME_LEVEL_ENGINE_H_
