#include "search/movegen.h"

#include <cassert>
#include <utility>

#include "eval/openness.h"
#include "search/movegen_api.h"

namespace {

constexpr int CORNER_KEY = 1;
// Interior moves keyed at this or below (openness 6 or more) may be dropped.
constexpr int PRUNE_KEY = -6;
// Pruning starts when a side has more moves than this.
constexpr int PRUNE_ABOVE = 9;
constexpr Bitboard EDGE_SQUARES = BORDER & ~CORNERS;

void sort_candidates(CandidateList& list, int n) {
  exchange_sort_with(
      n, [&](int i) { return list.moves[i].key; },
      [&](int i, int j) { std::swap(list.moves[i], list.moves[j]); });
}

void copy_out(const CandidateList& list, MoveArray& array_row, MoveArray& array_col,
              int& child_count) {
  for (int i = 0; i < list.count; ++i) {
    array_row[i] = list.moves[i].square / 8;
    array_col[i] = list.moves[i].square % 8;
  }
  child_count = list.count;
}

}  // namespace

void exchange_sort(MoveArray& array_row, MoveArray& array_col, MoveArray& key, int n) {
  exchange_sort_with(
      n, [&](int i) { return key[i]; },
      [&](int i, int j) {
        std::swap(array_row[i], array_row[j]);
        std::swap(array_col[i], array_col[j]);
        std::swap(key[i], key[j]);
      });
}

void list_moves(const Discs& discs, int side, bool pruned, CandidateList& list) {
  const Bitboard mover = discs_of(discs, side), opponent = discs_of(discs, -side);
  const Bitboard empties = ~(mover | opponent);
  const Bitboard moves = legal_moves(mover, opponent);
  // Squares come in board order, lowest bit first. The pruned list keeps its
  // edge moves apart, unsorted, to be appended at the end.
  std::array<Candidate, MAX_MOVES> edge_moves;
  int n = 0, edge_count = 0;
  for (Bitboard b = moves; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard flips = flipped_discs(square, mover, opponent);
    assert(n + edge_count < MAX_MOVES);
    if (pruned && (EDGE_SQUARES & square_bit(square))) {
      edge_moves[edge_count++] = {square, flips, 0};
      continue;
    }
    const bool corner = pruned && (CORNERS & square_bit(square));
    list.moves[n++] = {square, flips, corner ? CORNER_KEY : -openness_of(flips, empties)};
  }
  sort_candidates(list, n);
  if (pruned && n + edge_count > PRUNE_ABOVE) {
    int kept = n;
    while (kept > 0 && list.moves[kept - 1].key <= PRUNE_KEY) --kept;
    // Nothing above the threshold: the whole list stays.
    if (kept > 0) n = kept;
  }
  for (int k = 0; k < edge_count; ++k) list.moves[n++] = edge_moves[k];
  list.count = n;
}

void generate_moves_ordered(const Board& board, int side, MoveArray& array_row,
                            MoveArray& array_col, int& child_count) {
  CandidateList list;
  list_moves(discs_from_board(board), side, false, list);
  copy_out(list, array_row, array_col, child_count);
}

void generate_moves_pruned(const Board& board, int side, MoveArray& array_row, MoveArray& array_col,
                           int& child_count) {
  CandidateList list;
  list_moves(discs_from_board(board), side, true, list);
  copy_out(list, array_row, array_col, child_count);
}
