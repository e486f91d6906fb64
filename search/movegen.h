// Move generation for the searches, on bitboards: every legal move of a
// side, best (least open) first, and a pruned variant for the early game
// that puts corners first, drops the most open interior moves and keeps edge
// moves last. The same generators on 64-int boards are in
// search/movegen_api.h.
#ifndef OTHELLO_SEARCH_MOVEGEN_H_
#define OTHELLO_SEARCH_MOVEGEN_H_

#include <array>

#include "board/bitboard.h"

// A position never has more legal moves than empty squares.
constexpr int MAX_MOVES = 60;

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

// Every legal move of side: with pruned false, ordered by key (-openness),
// greatest first; with pruned true, corners first, then interior moves by
// key, then edge moves in board order, and with ten or more moves in all,
// interior moves of openness 6 or more are dropped.
void list_moves(const Discs& discs, int side, bool pruned, CandidateList& list);

// Sorts entries 0 to n - 1 by key, greatest first, exchanging an entry only
// with a strictly greater one further on: key(i) reads an entry's key and
// swap(i, j) exchanges two entries with everything that travels with them.
template <class Key, class Swap>
constexpr void exchange_sort_with(int n, Key key, Swap swap) {
  for (int i = 0; i < n - 1; ++i)
    for (int j = i + 1; j < n; ++j)
      if (key(j) > key(i)) swap(i, j);
}

#endif  // OTHELLO_SEARCH_MOVEGEN_H_
