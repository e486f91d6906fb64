#include "eval/leaf.h"

#include "eval/openness.h"

namespace {

constexpr int CORNER_DISC = 5;
constexpr int LONE_C_SQUARE = -3;
constexpr int FULL_SIX = 2;
constexpr int FIVE_WITH_INNER = -2;
constexpr int MOBILITY_WEIGHT = 2;

Score corner_run(const EdgeLine& e, int corner, int step) {
  const int v = e[corner];
  int length = 0;
  for (int k = corner; k >= 0 && k < 8 && e[k] == v; k += step) ++length;
  return CORNER_DISC * v * length;
}

Score edge_with_both_corners_empty(const EdgeLine& e, const EdgeLine& f) {
  if (e[1] == EMPTY && e[6] == EMPTY) return 0;
  if (e[1] != EMPTY && e[2] == EMPTY && e[3] == EMPTY) return LONE_C_SQUARE * e[1];
  if (e[6] != EMPTY && e[5] == EMPTY && e[4] == EMPTY) return LONE_C_SQUARE * e[6];
  int s = 0;
  for (int cell : e) s += cell;
  if (s == 6) return FULL_SIX;
  if (s == -6) return -FULL_SIX;
  if (s == 5 || s == -5) {
    const int d = s / 5;
    if ((e[1] == d && f[5] == d) || (e[6] == d && f[2] == d)) return FIVE_WITH_INNER * d;
  }
  return 0;
}

Board transposed(const Board& board) {
  Board t;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) t[col * 8 + row] = board[row * 8 + col];
  return t;
}

EdgeLine row_of(const Board& board, int row) {
  EdgeLine line;
  for (int k = 0; k < 8; ++k) line[k] = board[row * 8 + k];
  return line;
}

}  // namespace

Score edge_score(const EdgeLine& e, const EdgeLine& f) {
  const bool first = e[0] != EMPTY, last = e[7] != EMPTY;
  if (first && last) {
    int sum = 0;
    for (int cell : e) sum += cell;
    return CORNER_DISC * sum;
  }
  if (first) return corner_run(e, 0, 1);
  if (last) return corner_run(e, 7, -1);
  return edge_with_both_corners_empty(e, f);
}

Score mobility_term(const Board& board) {
  int black = 0, white = 0;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      if (is_x_square(row, col)) continue;
      if (check_move(board, BLACK, row, col) == 'T') ++black;
      if (check_move(board, WHITE, row, col) == 'T') ++white;
    }
  return (black - white) * MOBILITY_WEIGHT;
}

Score edge_rows_score(const Board& board) {
  return edge_score(row_of(board, 0), row_of(board, 1)) +
         edge_score(row_of(board, 7), row_of(board, 6));
}

// The columns are the rows of the board with rows and columns exchanged.
Score edge_cols_score(const Board& board) {
  return edge_rows_score(transposed(board));
}
