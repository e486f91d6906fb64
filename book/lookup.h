// Choosing a book move: the game so far is read back from the record
// "log.dat" and "AAA.dat" is scanned from its first line for the first line
// that continues it and does not favour the opponent. Both files are opened
// by name in the current directory and closed before each call returns.
// The book prints nothing: every call reports what happened, and the game
// tells the player.
#ifndef OTHELLO_BOOK_LOOKUP_H_
#define OTHELLO_BOOK_LOOKUP_H_

#include <string>

#include "book/files.h"
#include "book/orientation.h"

// Columns of a book line's value: sign ('+' black is better, '-' white is
// better) and digit ('0' even).
constexpr int BOOK_VALUE_SIGN_COLUMN = 52;
constexpr int BOOK_VALUE_DIGIT_COLUMN = 53;

// What one book call did.
enum class BookEvent {
  QUIET,       // the computer's fixed first move: nothing to tell
  LINE_FOUND,  // a line continued the game: its index and value below
  FILE_ERROR,  // "AAA.dat" or "log.dat" could not be used; the book has finished
  BOOK_ENDED,  // no line continued the game; the book has finished
};

struct BookReport {
  BookEvent event = BookEvent::QUIET;
  int line_index = 0;   // LINE_FOUND: the reads of "AAA.dat" before the one taken
  char value_sign = 0;  // LINE_FOUND: the line's value columns, as read
  char value_digit = 0;
  FileProblem problem = FileProblem::NONE;  // FILE_ERROR: why, and which file
  std::string file{};
  bool operator==(const BookReport&) const = default;
};

// 1 when record occurs in line from the first occurrence of record's first
// character on (for lines that begin "f5": when line begins with record).
// An empty record matches every line.
int book_line_matches(const char* line, const char* record);

// Writes the chosen continuation (book notation) into letter and digit,
// appends it to the record, reports the line (LINE_FOUND) and returns 1.
// Returns 0 with book_state BOOK_FINISHED when no line serves (BOOK_ENDED)
// or a file cannot be used (FILE_ERROR).
int book_lookup(char& letter, char& digit, BookOrientation& book_state, BookReport& report);

// What every book call does when a file cannot be used: reports FILE_ERROR,
// finishes the book and returns 0.
int book_file_error(BookOrientation& book_state, BookReport& report);

#endif  // OTHELLO_BOOK_LOOKUP_H_
