// Levels 1 to 5 only (levels 6 to 10 evaluate with learned/).
// The incremental score of one move, on bitboards for the searches: its
// openness (the empty squares next to the discs it flips, counted against
// the mover) and a phase-dependent penalty for moves onto the X-squares
// diagonally inside the corners. The same rules on 64-int boards are in
// eval/board_api.h.
#ifndef OTHELLO_EVAL_OPENNESS_H_
#define OTHELLO_EVAL_OPENNESS_H_

#include <bit>

#include "board/bitboard.h"
#include "board/board.h"

// The X-square weight at move number `number`: -100, -5 or -2.
int x_square_weight(int number);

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
