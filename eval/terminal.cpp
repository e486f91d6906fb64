/*
 * Gives the margin and the turn status after one move by playing it with place_disc on a copy of
 * the board.
 */
#include "eval/terminal.h"

Score final_margin_score(const Board& board, int row, int col, int side) {
  Board copy;
  copy_board(board, copy);
  place_disc(-side, row, col, copy);
  int black, white;
  count_discs(copy, black, white);
  return (black - white) * MARGIN_SCALE;
}

int status_after_move(const Board& board, int row, int col, int side) {
  Board copy;
  copy_board(board, copy);
  place_disc(-side, row, col, copy);
  return turn_status(copy, side);
}
