/*
 * Plays one move on a bitboard copy of a 64-int board, then counts the margin or finds who moves
 * next from that same resulting position.
 */
#include "eval/final_margin.h"

#include "board/bitboard.h"
#include "eval/board_api.h"

namespace {

Discs after_move(const Board& board, int row, int col, int side) {
  const Discs discs = discs_from_board(board);
  const int mover = -side, square = row * 8 + col;
  const Bitboard flips = flipped_discs(square, discs_of(discs, mover), discs_of(discs, side));
  return with_move(discs, mover, square, flips);
}

}  // namespace

Score final_margin_score(const Board& board, int row, int col, int side) {
  const Discs after = after_move(board, row, col, side);
  return final_margin_of(after);
}

int status_after_move(const Board& board, int row, int col, int side) {
  const Discs after = after_move(board, row, col, side);
  // side's discs go first, since the status is told from the side that follows the move.
  return turn_status_of(discs_of(after, side), discs_of(after, -side));
}
