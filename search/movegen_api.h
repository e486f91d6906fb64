// The move generators on 64-int boards under the game's agreed names and
// argument orders, for the tests and the plain implementation to compare
// against. They list the same moves in the same order as list_moves in
// search/movegen.h, which the searches use.
#ifndef OTHELLO_SEARCH_MOVEGEN_API_H_
#define OTHELLO_SEARCH_MOVEGEN_API_H_

#include <array>

#include "board/board.h"
#include "search/movegen.h"

using MoveArray = std::array<int, MAX_MOVES>;

// The moves of one side in the order in which a search node tries them.
struct MoveList {
  MoveArray array_row;
  MoveArray array_col;
  int child_count = 0;
};

// Every legal move of side, ordered by key (-openness), greatest first.
void generate_moves_ordered(const Board& board, int side, MoveArray& array_row,
                            MoveArray& array_col, int& child_count);

// Corners first, then interior moves by key, then edge moves in board
// order; with ten or more moves in all, interior moves of openness 6 or
// more are dropped.
void generate_moves_pruned(const Board& board, int side, MoveArray& array_row, MoveArray& array_col,
                           int& child_count);

// Sorts entries 0 to n - 1 by key, greatest first, exchanging an entry only
// with a strictly greater one further on.
void exchange_sort(MoveArray& array_row, MoveArray& array_col, MoveArray& key, int n);

#endif  // OTHELLO_SEARCH_MOVEGEN_API_H_
