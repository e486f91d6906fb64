// Positions reached by random legal play from the initial position, for
// tests, benchmarks and tools. Deterministic for a given seed.
#ifndef OTHELLO_SEARCH_RANDOM_GAME_H_
#define OTHELLO_SEARCH_RANDOM_GAME_H_

#include <cstdint>

#include "board/board.h"

struct RandomPosition {
  Board board;
  int side;    // the side to move; it has a legal move
  int number;  // the move_number of the next move: discs on board - 3
};

// Plays random moves from the initial position until `empties` squares are
// left (or the game ends sooner, in which case the walk starts again with
// the next draws), passing when forced. The side to move can move.
RandomPosition random_position(std::uint64_t seed, int empties);

#endif  // OTHELLO_SEARCH_RANDOM_GAME_H_
