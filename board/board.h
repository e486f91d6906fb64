// The board and the rules of Othello: the initial position, the eight
// directions, the legality test, placing a disc with its flips, the disc
// counts and the test of who can move. Plain functions over caller-owned
// arrays; nothing here keeps state between calls.
#ifndef OTHELLO_BOARD_BOARD_H_
#define OTHELLO_BOARD_BOARD_H_

#include <array>

// Cell values, and the two sides. The opponent of a side is its negation.
constexpr int EMPTY = 0;
constexpr int BLACK = 1;
constexpr int WHITE = -1;

// A score from black's point of view: positive is good for BLACK.
using Score = int;
// Square (row, col) is element row * 8 + col; row 0 is printed at the top.
using Board = std::array<int, 64>;

constexpr Board INITIAL_BOARD = [] {
  Board board{};
  board[3 * 8 + 3] = WHITE;
  board[3 * 8 + 4] = BLACK;
  board[4 * 8 + 3] = BLACK;
  board[4 * 8 + 4] = WHITE;
  return board;
}();

// The number of the move about to be played: 1 at start, raised by the game
// driver just before each disc is placed. Constant while a search runs.
extern int move_number;

// Writes the (row step, column step) of direction 0 to 7.
void direction_step(int direction, int& row_step, int& col_step);

// 1 when 0 <= row <= 7 and 0 <= col <= 7, otherwise 0.
int on_board(int row, int col);

void copy_board(const Board& source, Board& destination);
void init_board(Board& board);

// 'T' when placing side's disc on (row, col) is legal, 'F' otherwise.
// Off-board squares answer 'F' without reading the board.
char check_move(const Board& board, int side, int row, int col);

// Puts side's disc on (row, col) and flips every flanked run.
// REQUIRES: the move is legal for side (nothing is tested).
void place_disc(int side, int row, int col, Board& board);

void count_discs(const Board& board, int& black, int& white);

// 1: side can move; -1: side must pass but its opponent can move;
// 0: neither can move, the game is over.
int turn_status(const Board& board, int side);

#endif  // OTHELLO_BOARD_BOARD_H_
