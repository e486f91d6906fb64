#include "board/board.h"

int move_number = 1;

namespace {

constexpr std::array<int, 8> ROW_STEP = {0, 0, -1, -1, 1, 1, 1, -1};
constexpr std::array<int, 8> COL_STEP = {-1, 1, 0, 1, -1, 0, 1, -1};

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

}  // namespace

void direction_step(int direction, int& row_step, int& col_step) {
  row_step = ROW_STEP[direction];
  col_step = COL_STEP[direction];
}

int on_board(int row, int col) {
  return row >= 0 && row <= 7 && col >= 0 && col <= 7 ? 1 : 0;
}

void copy_board(const Board& source, Board& destination) {
  destination = source;
}

void init_board(Board& board) {
  board = INITIAL_BOARD;
}

char check_move(const Board& board, int side, int row, int col) {
  if (!on_board(row, col)) return 'F';
  if (board[row * 8 + col] != EMPTY) return 'F';
  for (int d = 0; d < 8; ++d)
    if (flanked_run(board, side, row, col, d) > 0) return 'T';
  return 'F';
}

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

namespace {

bool has_move(const Board& board, int side) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (board[row * 8 + col] == EMPTY && check_move(board, side, row, col) == 'T') return true;
  return false;
}

}  // namespace

int turn_status(const Board& board, int side) {
  if (has_move(board, side)) return 1;
  if (has_move(board, -side)) return -1;
  return 0;
}
