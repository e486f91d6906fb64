// Choosing a book move: the game so far is read back from the record
// "log.dat" and "AAA.dat" is scanned from its first line for the first line
// that continues it and does not favour the opponent. Both files are opened
// by name in the current directory and closed before each call returns.
#ifndef OTHELLO_BOOK_LOOKUP_H_
#define OTHELLO_BOOK_LOOKUP_H_

#include "book/orientation.h"

// Columns of a book line's value: sign ('+' black is better, '-' white is
// better) and digit ('0' even).
constexpr int BOOK_VALUE_SIGN_COLUMN = 52;
constexpr int BOOK_VALUE_DIGIT_COLUMN = 53;

// 1 when record occurs in line from the first occurrence of record's first
// character on (for lines that begin "f5": when line begins with record).
// An empty record matches every line.
int book_line_matches(const char* line, const char* record);

// Writes the chosen continuation (book notation) into letter and digit,
// appends it to the record, prints the line's index and value and returns 1.
// Returns 0 with book_state BOOK_FINISHED when no line serves or a file
// cannot be used.
int book_lookup(char& letter, char& digit, BookOrientation& book_state);

// What every book call does when a file cannot be used: prints
// "File Open Error\n", finishes the book and returns 0.
int book_file_error(BookOrientation& book_state);

#endif  // OTHELLO_BOOK_LOOKUP_H_
