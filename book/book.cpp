#include "book/book.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "board/board.h"
#include "book/files.h"

namespace {

// The symmetry that carries black's first move onto f5; (2, 3) is the one
// left once the other three are ruled out.
BookOrientation orientation_of_first_move(int row, int col) {
  if (row == 4 && col == 5) return 0;
  if (row == 5 && col == 4) return 1;
  if (row == 3 && col == 2) return 2;
  return 3;
}

// The callers hand book_to_board each character less '0'.
void book_square_to_board(char letter, char digit, int& row, int& col,
                          const BookOrientation& book_state) {
  row = letter - 48;
  col = digit - 48;
  book_to_board(row, col, book_state);
}

// Appends the opponent's last move to the record, in the book's frame.
int record_opponent_move(int row, int col, BookOrientation& book_state, BookReport& report) {
  char letter = static_cast<char>('0' + row);
  char digit = static_cast<char>('0' + col);
  board_to_book(letter, digit, book_state);
  std::FILE* log = open_record(FileAccess::APPEND);
  if (log == nullptr) return book_file_error(book_state, report);
  std::fprintf(log, "%c%c", letter, digit);
  std::fclose(log);
  return 1;
}

// Records the opponent's move and continues the game from the book.
int continue_from_book(int& row, int& col, BookOrientation& book_state, BookReport& report) {
  if (record_opponent_move(row, col, book_state, report) == 0) return 0;
  char letter = 0;
  char digit = 0;
  if (book_lookup(letter, digit, book_state, report) == 0) return 0;
  book_square_to_board(letter, digit, row, col, book_state);
  return 1;
}

}  // namespace

int book_move(int& row, int& col, BookOrientation& book_state, int computer_side,
              BookReport& report) {
  const int found = computer_side == BLACK ? book_move_as_black(row, col, book_state, report)
                                           : book_move_as_white(row, col, book_state, report);
  return found != 0 ? 1 : 0;
}

int book_move_as_black(int& row, int& col, BookOrientation& book_state, BookReport& report) {
  report = {};
  if (move_number == 1) {
    std::FILE* log = open_record(FileAccess::REWRITE);
    if (log == nullptr) return book_file_error(book_state, report);
    row = 4;
    col = 5;
    std::fprintf(log, "f5");
    book_state = 0;
    std::fclose(log);
    return 1;
  }
  // After f5 f6 e6 the position is symmetric in the a1-h8 diagonal, so the
  // book keeps only f4 for white's move 4; d6 is carried onto it.
  if (move_number == 5 && row == 5 && col == 3) book_state = 4;
  return continue_from_book(row, col, book_state, report);
}

int book_move_as_white(int& row, int& col, BookOrientation& book_state, BookReport& report) {
  report = {};
  if (move_number == 2) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return book_reply_as_white(row, col, book_state, std::rand(), report);
  }
  return continue_from_book(row, col, book_state, report);
}

int book_reply_as_white(int& row, int& col, BookOrientation& book_state, int drawn,
                        BookReport& report) {
  report = {};
  book_state = orientation_of_first_move(row, col);
  const char letter = drawn % 2 == 0 ? 'f' : 'd';
  const char digit = '6';
  // The human's first move is f5 in this frame by the choice of orientation.
  std::FILE* log = open_record(FileAccess::REWRITE);
  if (log == nullptr) return book_file_error(book_state, report);
  std::fprintf(log, "f5%c%c", letter, digit);
  std::fclose(log);
  book_square_to_board(letter, digit, row, col, book_state);
  return 1;
}
