#include "board/board_text.h"

#include <cassert>
#include <cctype>

namespace {

constexpr int NO_CELL = 2;

// The cell a character stands for, or NO_CELL.
int cell_of(char c) {
  switch (c) {
    case 'X': case '*': return BLACK;
    case 'O': return WHITE;
    case '-': case '.': return EMPTY;
    default: return NO_CELL;
  }
}

// Reads the cells of text into board, the characters after the 64th
// (white space left out) into rest. false when there are fewer than 64, or
// when strict and a cell is none of the characters (else it is empty).
bool read_cells(std::string_view text, bool strict, Board& board, std::string& rest) {
  int square = 0;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (square == 64) {
      rest += c;
      continue;
    }
    const int cell = cell_of(c);
    if (cell == NO_CELL && strict) return false;
    board[square++] = cell == NO_CELL ? EMPTY : cell;
  }
  return square == 64;
}

}  // namespace

Board board_from_text(std::string_view text) {
  Board board{};
  std::string rest;
  [[maybe_unused]] const bool read = read_cells(text, false, board, rest);
  assert(read && rest.empty());
  return board;
}

bool position_from_text(std::string_view text, Board& board, int& side) {
  Board cells{};
  std::string rest;
  if (!read_cells(text, true, cells, rest) || rest.size() != 1) return false;
  const int mover = cell_of(rest[0]);
  if (mover != BLACK && mover != WHITE) return false;
  board = cells;
  side = mover;
  return true;
}

std::string board_to_text(const Board& board) {
  std::string text;
  for (int cell : board) text += cell == BLACK ? 'X' : cell == WHITE ? 'O' : '-';
  return text;
}

std::vector<int> squares_from_moves(std::string_view moves) {
  std::vector<int> squares;
  for (std::size_t k = 0; k + 1 < moves.size(); k += 2) {
    const int col = moves[k] - 'a', row = moves[k + 1] - '1';
    // Without the on_board test i1 would become 8, the square of a2.
    squares.push_back(on_board(row, col) ? row * 8 + col : 64);
  }
  return squares;
}
