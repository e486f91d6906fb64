// The opening book, the computer's source of moves in the opening. Its first
// move is fixed ("f5" as black, f6 or d6 at random as white); later calls
// record the opponent's last move in "log.dat" and continue the game from
// "AAA.dat" (see book/lookup.h). The game driver keeps the book state, starts
// it at 0 and stops calling once it is BOOK_FINISHED.
//
// A move from the book is what the book file says, converted: the driver must
// test it with check_move before placing it (a broken book can name an
// occupied square or one off the board).
#ifndef OTHELLO_BOOK_BOOK_H_
#define OTHELLO_BOOK_BOOK_H_

#include "book/lookup.h"
#include "book/orientation.h"

// row and col: in, the opponent's last move (unused at the computer's first
// move); out, the book's move when 1 is returned. Returns 0, with book_state
// BOOK_FINISHED, when the book has no move. report says what happened, for
// the game to tell the player. REQUIRES: book_state is not BOOK_FINISHED and
// the global move_number is the move being chosen.
int book_move(int& row, int& col, BookOrientation& book_state, int computer_side,
              BookReport& report);

// book_move for the computer playing black and white.
int book_move_as_black(int& row, int& col, BookOrientation& book_state, BookReport& report);
int book_move_as_white(int& row, int& col, BookOrientation& book_state, BookReport& report);

// White's first move, given the human's first move in row and col and a
// random number whose parity picks the reply (even f6, odd d6). Kept apart
// from the draw so that both replies can be exercised.
int book_reply_as_white(int& row, int& col, BookOrientation& book_state, int drawn,
                        BookReport& report);

#endif  // OTHELLO_BOOK_BOOK_H_
