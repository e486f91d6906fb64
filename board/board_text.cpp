#include "board/board_text.h"

#include <cassert>
#include <cctype>

Board board_from_text(std::string_view text) {
  Board board{};
  int square = 0;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    assert(square < 64);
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
