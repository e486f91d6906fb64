// What the player reads about the opening book: the book reports what each
// call did, and this prints it.
#ifndef OTHELLO_GAME_BOOK_MESSAGES_H_
#define OTHELLO_GAME_BOOK_MESSAGES_H_

#include "book/lookup.h"

// Prints the line the book took with its index and value, that a file could
// not be used, or that the book has ended; nothing for a quiet report. With
// explain (--assist), a file that could not be used is named with the cause
// on a line of its own.
void print_book_report(const BookReport& report, bool explain = false);

#endif  // OTHELLO_GAME_BOOK_MESSAGES_H_
