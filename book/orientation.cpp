#include "book/orientation.h"

#include <utility>

namespace {

bool exchanges(const BookOrientation& book_state) {
  return book_state == 0 || book_state == 2;
}
bool mirrors(const BookOrientation& book_state) {
  return book_state == 2 || book_state == 3;
}

}  // namespace

void board_to_book(char& letter, char& digit, const BookOrientation& book_state) {
  // The book letter names a column and the digit a row, so the frame that
  // keeps the board as it is swaps the two characters.
  if (exchanges(book_state)) std::swap(letter, digit);
  if (mirrors(book_state)) {
    // 103 - ('0' + k) == '0' + (7 - k).
    letter = static_cast<char>(103 - letter);
    digit = static_cast<char>(103 - digit);
  }
  switch (letter) {
    case '0':
      letter = 'a';
      break;
    case '1':
      letter = 'b';
      break;
    case '2':
      letter = 'c';
      break;
    case '3':
      letter = 'd';
      break;
    case '4':
      letter = 'e';
      break;
    case '5':
      letter = 'f';
      break;
    case '6':
      letter = 'g';
      break;
    default:
      letter = 'h';
      break;
  }
  digit = static_cast<char>(digit + 1);
}

void book_to_board(int& row, int& col, const BookOrientation& book_state) {
  // Callers pass letter - '0' and digit - '0'; 'a' - '0' is 49.
  row -= 49;
  col -= 1;
  // Mirror, then exchange: the reverse of board_to_book's order.
  if (mirrors(book_state)) {
    row = 7 - row;
    col = 7 - col;
  }
  if (exchanges(book_state)) std::swap(row, col);
}
