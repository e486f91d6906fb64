// The incremental score of one move: its openness (the empty squares next to
// the discs it flips, counted against the mover) and a phase-dependent
// penalty for moves onto the X-squares diagonally inside the corners.
#ifndef OTHELLO_EVAL_OPENNESS_H_
#define OTHELLO_EVAL_OPENNESS_H_

#include "board/bitboard.h"
#include "board/board.h"

// 1 for (1,1), (1,6), (6,1) and (6,6).
bool is_x_square(int row, int col);

// The X-square weight at move number `number`: -100, -5 or -2.
int x_square_weight(int number);

// How many of the up to eight neighbours of (row, col) are EMPTY.
int count_empty_neighbours(int row, int col, const Board& board);

// Over every square where after differs from before, the sum of its empty
// neighbours counted on after.
int openness(const Board& before, const Board& after);

// The score of the move (row, col) made by -side on board, from black's
// point of view, weighted for the current move_number. side is the side
// whose turn follows the move.
Score move_score(const Board& board, int row, int col, int side);

// The same rules on bitboards, for the searches.

// Over every square of changed, the number of its neighbours in empties.
constexpr int openness_of(Bitboard changed, Bitboard empties) {
  return std::popcount(shift<0>(changed) & empties) + std::popcount(shift<1>(changed) & empties) +
         std::popcount(shift<2>(changed) & empties) + std::popcount(shift<3>(changed) & empties) +
         std::popcount(shift<4>(changed) & empties) + std::popcount(shift<5>(changed) & empties) +
         std::popcount(shift<6>(changed) & empties) + std::popcount(shift<7>(changed) & empties);
}

// The score of mover's legal move on square flipping flips, with empties the
// empty squares before the move (the move's own square among them) and
// weight the X-square weight of the search.
constexpr Score score_of_move(int square, Bitboard flips, Bitboard empties, int mover, int weight) {
  const int o = openness_of(flips, empties);
  const Score x_term = (X_SQUARES & square_bit(square)) ? mover * weight : 0;
  return mover == BLACK ? x_term - o : x_term + o;
}

#endif  // OTHELLO_EVAL_OPENNESS_H_
