// The book keeps each opening once, in the frame where black opens "f5".
// A game's orientation is the symmetry of the initial position that carries
// its first move there; every move crosses it on the way into the record and
// back onto the board.
#ifndef OTHELLO_BOOK_ORIENTATION_H_
#define OTHELLO_BOOK_ORIENTATION_H_

// 0: the board itself; 1 and 4: reflection in the a1-h8 diagonal; 2: half
// turn; 3: reflection in the h1-a8 diagonal. Also the book's state for the
// game: BOOK_FINISHED once the book has nothing more to give.
using BookOrientation = int;
constexpr BookOrientation BOOK_FINISHED = -1;

// In: '0' + row and '0' + col. Out: the book letter and digit of that square.
void board_to_book(char& letter, char& digit, const BookOrientation& book_state);

// In: letter - '0' and digit - '0'. Out: the board row and column. A
// character outside a-h or 1-8 gives a row or column outside 0..7.
void book_to_board(int& row, int& col, const BookOrientation& book_state);

#endif  // OTHELLO_BOOK_ORIENTATION_H_
