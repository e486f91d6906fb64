// The evaluation on 64-int boards under the game's agreed names and
// argument orders. The searches use the bitboard forms in openness.h,
// leaf.h and final_margin.h; these give the same values one move or one
// board at a time, for the tests and the plain implementation to compare
// against.
//
// The move convention: a function that takes a move and a side takes the
// side whose turn follows the move; the move itself is made by -side on
// board, which is left unchanged.
#ifndef OTHELLO_EVAL_BOARD_API_H_
#define OTHELLO_EVAL_BOARD_API_H_

#include <array>

#include "board/board.h"

// 1 for (1,1), (1,6), (6,1) and (6,6).
bool is_x_square(int row, int col);

// How many of the up to eight neighbours of (row, col) are EMPTY.
int count_empty_neighbours(int row, int col, const Board& board);

// Over every square where after differs from before, the sum of its empty
// neighbours counted on after.
int openness(const Board& before, const Board& after);

// The score of the move (row, col) from black's point of view, weighted for
// the current move_number.
Score move_score(const Board& board, int row, int col, int side);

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

// (black discs - white discs) x 100 on the board after the move.
Score final_margin_score(const Board& board, int row, int col, int side);

// turn_status(board after the move, side): 1, -1 (side passes) or 0 (over).
int status_after_move(const Board& board, int row, int col, int side);

#endif  // OTHELLO_EVAL_BOARD_API_H_
