/*
 * Scores moves and positions with plain loops over the cells, positive numbers favouring black.
 * Edges are scored as a line with its inner neighbour, and columns go through the same code on a
 * transposed board. Functions that take a move play it on a copy, and their side is the one to
 * move afterwards, so the mover is -side. The global move_number must be set beforehand, as the
 * X-square weight depends on it.
 */
#include "reference/rules.h"

namespace reference {
namespace {

bool is_x_square(int row, int col) {
  return (row == 1 || row == 6) && (col == 1 || col == 6);
}

int x_square_weight() {
  if (move_number <= 25) return -100;
  if (move_number <= 35) return -5;
  return -2;
}

// Counts equal discs from the corner inwards, so three black ones give 5 * 1 * 3 = 15.
Score corner_run(const EdgeLine& e, int corner, int step) {
  const int v = e[corner];
  int length = 0;
  for (int k = corner; k >= 0 && k < 8 && e[k] == v; k += step) ++length;
  return 5 * v * length;
}

Score edge_with_both_corners_empty(const EdgeLine& e, const EdgeLine& f) {
  if (e[1] == EMPTY && e[6] == EMPTY) return 0;
  if (e[1] != EMPTY && e[2] == EMPTY && e[3] == EMPTY) return -3 * e[1];
  if (e[6] != EMPTY && e[5] == EMPTY && e[4] == EMPTY) return -3 * e[6];
  int s = 0;
  for (int cell : e) s += cell;
  if (s == 6) return 2;
  if (s == -6) return -2;
  // The corners are empty here, so a sum of 5 over six cells can only be five discs of one colour
  // and one gap.
  if (s == 5 || s == -5) {
    const int d = s / 5;
    if ((e[1] == d && f[5] == d) || (e[6] == d && f[2] == d)) return -2 * d;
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

int count_empty_neighbours(int row, int col, const Board& board) {
  int count = 0;
  for (int d = 0; d < 8; ++d) {
    int row_step, col_step;
    direction_step(d, row_step, col_step);
    const int r = row + row_step, c = col + col_step;
    if (on_board(r, c) && board[r * 8 + c] == EMPTY) ++count;
  }
  return count;
}

int openness(const Board& before, const Board& after) {
  int total = 0;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (after[row * 8 + col] != before[row * 8 + col])
        total += count_empty_neighbours(row, col, after);
  return total;
}

Score move_score(const Board& board, int row, int col, int side) {
  const int mover = -side;
  Board copy;
  copy_board(board, copy);
  place_disc(mover, row, col, copy);
  Score score = 0;
  if (is_x_square(row, col)) score += copy[row * 8 + col] * x_square_weight();
  // With the played square emptied again it matches the board before the move. Openness then
  // leaves it out as a changed disc but counts it as an empty neighbour of the flipped ones.
  copy[row * 8 + col] = EMPTY;
  const int o = openness(board, copy);
  return mover == BLACK ? score - o : score + o;
}

Score edge_score(const EdgeLine& e, const EdgeLine& f) {
  const bool first = e[0] != EMPTY, last = e[7] != EMPTY;
  if (first && last) {
    int sum = 0;
    for (int cell : e) sum += cell;
    return 5 * sum;
  }
  if (first) return corner_run(e, 0, 1);
  if (last) return corner_run(e, 7, -1);
  return edge_with_both_corners_empty(e, f);
}

// X-squares are left out, so being able to move there earns nothing.
Score mobility_term(const Board& board) {
  int black = 0, white = 0;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      if (is_x_square(row, col)) continue;
      if (check_move(board, BLACK, row, col) == 'T') ++black;
      if (check_move(board, WHITE, row, col) == 'T') ++white;
    }
  return (black - white) * 2;
}

Score edge_rows_score(const Board& board) {
  return edge_score(row_of(board, 0), row_of(board, 1)) +
         edge_score(row_of(board, 7), row_of(board, 6));
}

Score edge_cols_score(const Board& board) {
  return edge_rows_score(transposed(board));
}

Score final_margin_score(const Board& board, int row, int col, int side) {
  Board copy;
  copy_board(board, copy);
  place_disc(-side, row, col, copy);
  int black, white;
  count_discs(copy, black, white);
  return (black - white) * 100;
}

int status_after_move(const Board& board, int row, int col, int side) {
  Board copy;
  copy_board(board, copy);
  place_disc(-side, row, col, copy);
  return turn_status(copy, side);
}

}  // namespace reference
