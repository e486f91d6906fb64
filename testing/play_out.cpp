/*
 * Alternates turns until neither side can move or a chosen move is illegal, then counts the discs.
 */
#include "testing/play_out.h"

PlayedOut play_out(Board board, int side, int number, const ChooseMove& choose) {
  PlayedOut result;
  move_number = number;
  for (;;) {
    const int status = turn_status(board, side);
    if (status == 0) break;
    if (status == 1) {
      const int square = choose(board, side);
      const int row = square / 8, col = square % 8;
      if (check_move(board, side, row, col) != 'T') {
        result.illegal_side = side;
        break;
      }
      // A pass skips this, so the number rises only with discs placed.
      ++move_number;
      place_disc(side, row, col, board);
    }
    side = -side;
  }
  count_discs(board, result.black, result.white);
  return result;
}
