/*
 * Answers the rules of play from the 64 cells alone, by walking the eight directions from a
 * square. One helper measures the run flanked in a direction: a move is legal as soon as one run
 * is not zero, and placing a disc flips them all. The turn status tries every square for the side,
 * then for its opponent.
 */
#include "reference/rules.h"

namespace reference {
namespace {

// Length of the run of opponent discs that side flanks from (row, col) in
// direction d, or 0 when the direction flanks nothing.
int flanked_run(const Board& board, int side, int row, int col, int d) {
  int row_step, col_step;
  direction_step(d, row_step, col_step);
  int r = row + row_step, c = col + col_step;
  int run = 0;
  while (on_board(r, c) && board[r * 8 + c] == -side) {
    ++run;
    r += row_step;
    c += col_step;
  }
  if (run == 0 || !on_board(r, c) || board[r * 8 + c] != side) return 0;
  return run;
}

bool has_move(const Board& board, int side) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (board[row * 8 + col] == EMPTY && check_move(board, side, row, col) == 'T') return true;
  return false;
}

}  // namespace

char check_move(const Board& board, int side, int row, int col) {
  if (!on_board(row, col)) return 'F';
  if (board[row * 8 + col] != EMPTY) return 'F';
  for (int d = 0; d < 8; ++d)
    if (flanked_run(board, side, row, col, d) > 0) return 'T';
  return 'F';
}

// Legality is not checked, so the caller must do it. Flips in one direction cannot disturb the
// next run, because the eight lines share only the played square.
void place_disc(int side, int row, int col, Board& board) {
  board[row * 8 + col] = side;
  for (int d = 0; d < 8; ++d) {
    int run = flanked_run(board, side, row, col, d);
    int row_step, col_step;
    direction_step(d, row_step, col_step);
    for (int k = 1; k <= run; ++k) board[(row + k * row_step) * 8 + col + k * col_step] = side;
  }
}

void count_discs(const Board& board, int& black, int& white) {
  black = 0;
  white = 0;
  for (int cell : board) {
    if (cell == BLACK) ++black;
    if (cell == WHITE) ++white;
  }
}

int turn_status(const Board& board, int side) {
  if (has_move(board, side)) return 1;
  if (has_move(board, -side)) return -1;
  return 0;
}

}  // namespace reference
