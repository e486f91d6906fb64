// The score of a finished game, its final disc margin, for the searches.
// The margin after one move and who moves after it, on 64-int boards, are
// in eval/board_api.h.
#ifndef OTHELLO_EVAL_FINAL_MARGIN_H_
#define OTHELLO_EVAL_FINAL_MARGIN_H_

#include <bit>

#include "board/bitboard.h"
#include "board/board.h"

// The points per disc of a final margin.
constexpr Score MARGIN_SCALE = 100;

// (black discs - white discs) x 100.
constexpr Score final_margin_of(const Discs& discs) {
  return (std::popcount(discs.black) - std::popcount(discs.white)) * MARGIN_SCALE;
}

#endif  // OTHELLO_EVAL_FINAL_MARGIN_H_
