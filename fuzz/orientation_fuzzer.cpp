// The orientation conversions on arbitrary characters and book states, three
// bytes and an int at a time. What the book relies on: every character pair
// becomes a letter a-h; a board square comes back through the book's frame
// unchanged; and a book square turns into a board square exactly when it is
// a letter a-h and a digit 1-8, so that anything else can be refused.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/orientation.h"
#include "fuzz/fuzz_check.h"

namespace {

bool on_board(int v) {
  return v >= 0 && v <= 7;
}

void check(char first, char second, BookOrientation book_state) {
  char letter = first, digit = second;
  board_to_book(letter, digit, book_state);
  require(letter >= 'a' && letter <= 'h', "the book letter is a-h");
  const bool board_square = first >= '0' && first <= '7' && second >= '0' && second <= '7';
  if (board_square) {
    require(digit >= '1' && digit <= '8', "a square's digit is 1-8");
    int row = letter - 48, col = digit - 48;
    book_to_board(row, col, book_state);
    require(row == first - '0' && col == second - '0', "a square comes back unchanged");
  }
  int row = first - 48, col = second - 48;
  book_to_board(row, col, book_state);
  const bool book_square = first >= 'a' && first <= 'h' && second >= '1' && second <= '8';
  require(book_square == (on_board(row) && on_board(col)),
          "only a book square turns into a board square");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at + 6 <= size; at += 6) {
    std::int32_t book_state;
    std::memcpy(&book_state, data + at + 2, sizeof book_state);
    // Mostly the codes that occur, sometimes any int at all.
    if ((book_state & 0x100) == 0)
      book_state = static_cast<int>(static_cast<std::uint32_t>(book_state) % 6) - 1;
    check(static_cast<char>(data[at]), static_cast<char>(data[at + 1]), book_state);
  }
  return 0;
}
