// Levels 1 to 5 only (levels 6 to 10 evaluate with learned/).
// The static terms of a position at the midgame search's horizon, on
// bitboards: mobility and the edge patterns of the four sides. All from
// black's point of view; whose turn it is plays no part. The same terms on
// 64-int boards are in eval/board_api.h.
#ifndef OTHELLO_EVAL_LEAF_H_
#define OTHELLO_EVAL_LEAF_H_

#include <bit>

#include "board/bitboard.h"
#include "board/board.h"

// Mobility from the legal moves of each side: 2 x (black's legal squares -
// white's legal squares), X-squares left out.
constexpr Score mobility_of(Bitboard black_moves, Bitboard white_moves) {
  return 2 * (std::popcount(black_moves & ~X_SQUARES) - std::popcount(white_moves & ~X_SQUARES));
}

// The edge rule, from tables, on the top edge plus the bottom edge (rows)
// and on the left edge plus the right edge (cols).
Score edge_rows_of(const Discs& discs);
Score edge_cols_of(const Discs& discs);

#endif  // OTHELLO_EVAL_LEAF_H_
