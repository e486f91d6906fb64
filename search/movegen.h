// Move generation for the searches: every legal move of a side, best
// (least open) first, and a pruned variant for the early game that puts
// corners first, drops the most open interior moves and keeps edge moves last.
#ifndef OTHELLO_SEARCH_MOVEGEN_H_
#define OTHELLO_SEARCH_MOVEGEN_H_

#include <array>

#include "board/bitboard.h"
#include "board/board.h"

// A position never has more legal moves than empty squares.
constexpr int MAX_MOVES = 60;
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

// The generators on bitboards, for the searches.

// A listed move with its flips.
struct Candidate {
  int square;
  Bitboard flips;
  int key;  // the generator's sort key
};

struct CandidateList {
  std::array<Candidate, MAX_MOVES> moves;
  int count = 0;
};

// The list generate_moves_pruned (pruned) or generate_moves_ordered gives
// side, in the same order.
void list_moves(const Discs& discs, int side, bool pruned, CandidateList& list);

// The exchange sort over entries 0 to n - 1: key(i) reads an entry's key and
// swap(i, j) exchanges two entries with everything that travels with them.
template <class Key, class Swap>
constexpr void exchange_sort_with(int n, Key key, Swap swap) {
  for (int i = 0; i < n - 1; ++i)
    for (int j = i + 1; j < n; ++j)
      if (key(j) > key(i)) swap(i, j);
}

#endif  // OTHELLO_SEARCH_MOVEGEN_H_
