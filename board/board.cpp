/*
 * Answers the rules questions on array boards by rebuilding a Discs pair from the 64 cells on each
 * call and handing it to the bitboard functions. Legality and flipping both rest on flipped_discs,
 * so check_move and place_disc agree on what is flanked.
 */
#include "board/board.h"

#include <bit>

#include "board/bitboard.h"

int move_number = 1;

namespace {

// Same order as shift<D>: direction 3 is (-1, 1), up and right, a step of -8 + 1 = -7 bits.
constexpr std::array<int, 8> ROW_STEP = {0, 0, -1, -1, 1, 1, 1, -1};
constexpr std::array<int, 8> COL_STEP = {-1, 1, 0, 1, -1, 0, 1, -1};

bool is_side(int side) {
  return side == BLACK || side == WHITE;
}

}  // namespace

Discs discs_from_board(const Board& board) {
  Discs discs;
  for (int square = 0; square < 64; ++square) {
    if (board[square] == BLACK) discs.black |= square_bit(square);
    if (board[square] == WHITE) discs.white |= square_bit(square);
  }
  return discs;
}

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

// A side other than BLACK or WHITE flanks nothing: no cell holds its
// opponent's value.
char check_move(const Board& board, int side, int row, int col) {
  if (!on_board(row, col)) return 'F';
  if (board[row * 8 + col] != EMPTY || !is_side(side)) return 'F';
  const Discs discs = discs_from_board(board);
  const Bitboard flips =
      flipped_discs(row * 8 + col, discs_of(discs, side), discs_of(discs, -side));
  return flips != 0 ? 'T' : 'F';
}

void place_disc(int side, int row, int col, Board& board) {
  const int square = row * 8 + col;
  board[square] = side;
  if (!is_side(side)) return;
  // Already includes the new disc, which changes no flips: a run's end cell is never the square
  // itself.
  const Discs discs = discs_from_board(board);
  const Bitboard flips = flipped_discs(square, discs_of(discs, side), discs_of(discs, -side));
  // Each pass clears the lowest set bit. Black's opening (2, 3) flips only bit 27, which is (3,
  // 3).
  for (Bitboard b = flips; b != 0; b &= b - 1) board[std::countr_zero(b)] = side;
}

void count_discs(const Board& board, int& black, int& white) {
  const Discs discs = discs_from_board(board);
  black = std::popcount(discs.black);
  white = std::popcount(discs.white);
}

int turn_status(const Board& board, int side) {
  // Needed because discs_of returns white for any side but BLACK: side 2 would set white against
  // itself and could find moves.
  if (!is_side(side)) return 0;
  const Discs discs = discs_from_board(board);
  return turn_status_of(discs_of(discs, side), discs_of(discs, -side));
}
