// A game played on to its end by whatever chooses the moves, for the bench
// and the tools that pit searches against opponents: one loop, so that each
// plays by the same rules of passing and counting as the driver.
#ifndef OTHELLO_TESTING_PLAY_OUT_H_
#define OTHELLO_TESTING_PLAY_OUT_H_

#include <functional>

#include "board/board.h"

// The square row * 8 + col that side is to play on board; side can move.
// move_number holds the number of the move.
using ChooseMove = std::function<int(const Board& board, int side)>;

struct PlayedOut {
  int black = 0, white = 0;  // the discs on the last board
  int illegal_side = EMPTY;  // the side whose chosen move was illegal, if one was
};

// Plays from board, side to move at move number `number`, until neither
// side can move, passing when forced. move_number is kept as the driver
// keeps it, so a search that choose calls sees the move it chooses. A move
// that is not legal stops the game there, with move_number at its number.
PlayedOut play_out(Board board, int side, int number, const ChooseMove& choose);

#endif  // OTHELLO_TESTING_PLAY_OUT_H_
