/*
 * Reads boards and move names from text and writes boards back, squares running in row order.
 */
#include "board/board_text.h"

#include <cassert>
#include <cctype>

Board board_from_text(std::string_view text) {
  Board board{};
  int square = 0;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    assert(square < 64);
    // Any unlisted character, lower-case x included, becomes an empty cell.
    board[square++] = c == 'X' || c == '*' ? BLACK : c == 'O' ? WHITE : EMPTY;
  }
  assert(square == 64);
  return board;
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
