// Positions reached by random legal play from the initial position, for
// tests, benchmarks and tools. Deterministic for a given seed.
#ifndef OTHELLO_TESTING_RANDOM_GAME_H_
#define OTHELLO_TESTING_RANDOM_GAME_H_

#include <cstdint>

#include "board/board.h"

// A small fixed generator, so that walks and tools draw the same numbers
// with every library: the next number from state, which it advances.
std::uint64_t next_random(std::uint64_t& state);

struct RandomPosition {
  Board board;
  int side;    // the side to move; it has a legal move
  int number;  // the move_number of the next move: discs on board - 3
};

// Plays random moves from the initial position until `empties` squares are
// left (or the game ends sooner, in which case the walk starts again with
// the next draws), passing when forced. The side to move can move.
RandomPosition random_position(std::uint64_t seed, int empties);

// The same walk, but lopsided, as games against a beginner are: the
// favoured side plays a move that flips the most discs, the other one that
// flips the fewest (ties drawn at random), so passes and chains of passes
// come often.
RandomPosition lopsided_position(std::uint64_t seed, int empties, int favoured);

// One move of those walks: a random legal move of side (which must have
// one) drawn from state, or, with favoured BLACK or WHITE rather than
// EMPTY, one of those that leave favoured the largest margin. Returns
// row * 8 + col.
int pick_move(const Board& board, int side, int favoured, std::uint64_t& state);

#endif  // OTHELLO_TESTING_RANDOM_GAME_H_
