// The score of a finished game, its final disc margin, and what a search
// needs to know about a move to find one: who moves after it. As for
// move_score, the move is made by -side on board, and side is the side whose
// turn follows it.
#ifndef OTHELLO_EVAL_FINAL_MARGIN_H_
#define OTHELLO_EVAL_FINAL_MARGIN_H_

#include <bit>

#include "board/bitboard.h"
#include "board/board.h"

// The points per disc of a final margin.
constexpr Score MARGIN_SCALE = 100;

// (black discs - white discs) x 100 on the board after the move.
Score final_margin_score(const Board& board, int row, int col, int side);

// The same margin of a finished position on bitboards, for the searches.
constexpr Score final_margin_of(const Discs& discs) {
  return (std::popcount(discs.black) - std::popcount(discs.white)) * MARGIN_SCALE;
}

// turn_status(board after the move, side): 1, -1 (side passes) or 0 (over).
int status_after_move(const Board& board, int row, int col, int side);

#endif  // OTHELLO_EVAL_FINAL_MARGIN_H_
