#include "search/movegen.h"

#include <utility>

#include "eval/openness.h"

namespace {

constexpr int CORNER_KEY = 1;
// Interior moves keyed at this or below (openness 6 or more) may be dropped.
constexpr int PRUNE_KEY = -6;
// Pruning starts when a side has more moves than this.
constexpr int PRUNE_ABOVE = 9;

int move_key(const Board& board, int side, int row, int col) {
  Board copy;
  copy_board(board, copy);
  place_disc(side, row, col, copy);
  copy[row * 8 + col] = EMPTY;
  return -openness(board, copy);
}

bool is_corner(int row, int col) {
  return (row == 0 || row == 7) && (col == 0 || col == 7);
}

bool is_edge(int row, int col) {
  return row == 0 || row == 7 || col == 0 || col == 7;
}

}  // namespace

void exchange_sort(MoveArray& array_row, MoveArray& array_col, MoveArray& key, int n) {
  for (int i = 0; i < n - 1; ++i)
    for (int j = i + 1; j < n; ++j)
      if (key[j] > key[i]) {
        std::swap(array_row[i], array_row[j]);
        std::swap(array_col[i], array_col[j]);
        std::swap(key[i], key[j]);
      }
}

void generate_moves_ordered(const Board& board, int side, MoveArray& array_row,
                            MoveArray& array_col, int& child_count) {
  MoveArray key;
  child_count = 0;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (check_move(board, side, row, col) == 'T') {
        array_row[child_count] = row;
        array_col[child_count] = col;
        key[child_count] = move_key(board, side, row, col);
        ++child_count;
      }
  exchange_sort(array_row, array_col, key, child_count);
}

void generate_moves_pruned(const Board& board, int side, MoveArray& array_row, MoveArray& array_col,
                           int& child_count) {
  MoveArray key;
  MoveArray edge_row, edge_col;
  int edge_count = 0;
  child_count = 0;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      if (check_move(board, side, row, col) != 'T') continue;
      if (is_edge(row, col) && !is_corner(row, col)) {
        edge_row[edge_count] = row;
        edge_col[edge_count] = col;
        ++edge_count;
        continue;
      }
      array_row[child_count] = row;
      array_col[child_count] = col;
      key[child_count] = is_corner(row, col) ? CORNER_KEY : move_key(board, side, row, col);
      ++child_count;
    }
  exchange_sort(array_row, array_col, key, child_count);
  if (child_count + edge_count > PRUNE_ABOVE) {
    int kept = child_count;
    while (kept > 0 && key[kept - 1] <= PRUNE_KEY) --kept;
    // Nothing above the threshold: the whole list stays.
    if (kept > 0) child_count = kept;
  }
  for (int k = 0; k < edge_count; ++k) {
    array_row[child_count] = edge_row[k];
    array_col[child_count] = edge_col[k];
    ++child_count;
  }
}
