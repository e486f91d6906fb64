// The static terms of a position at the midgame search's horizon: mobility
// and the edge patterns of the four sides. All from black's point of view;
// whose turn it is plays no part.
#ifndef OTHELLO_EVAL_LEAF_H_
#define OTHELLO_EVAL_LEAF_H_

#include <array>

#include "board/bitboard.h"
#include "board/board.h"

// One side of the board, e[0] to e[7] (corners at 0 and 7), and the parallel
// line next to it, f[k] beside e[k].
using EdgeLine = std::array<int, 8>;

// The edge rule for one edge and its inner line.
Score edge_score(const EdgeLine& e, const EdgeLine& f);

// 2 x (black's legal squares - white's legal squares), X-squares left out.
Score mobility_term(const Board& board);

// The edge rule on the top edge plus the edge rule on the bottom edge.
Score edge_rows_score(const Board& board);

// The edge rule on the left edge plus the edge rule on the right edge.
Score edge_cols_score(const Board& board);

// The same terms on bitboards, for the searches: mobility from the legal
// moves of each side, and the edge rule on all four edges from tables.
constexpr Score mobility_of(Bitboard black_moves, Bitboard white_moves) {
  return 2 * (std::popcount(black_moves & ~X_SQUARES) - std::popcount(white_moves & ~X_SQUARES));
}
Score edge_rows_of(const Discs& discs);
Score edge_cols_of(const Discs& discs);

#endif  // OTHELLO_EVAL_LEAF_H_
