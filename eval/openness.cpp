#include "eval/openness.h"

bool is_x_square(int row, int col) {
  return (row == 1 || row == 6) && (col == 1 || col == 6);
}

int x_square_weight() {
  if (move_number <= 25) return -100;
  if (move_number <= 35) return -5;
  return -2;
}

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
  // With the placed disc cleared, only the flips differ and the move's own
  // square counts as empty next to them.
  copy[row * 8 + col] = EMPTY;
  const int o = openness(board, copy);
  return mover == BLACK ? score - o : score + o;
}
