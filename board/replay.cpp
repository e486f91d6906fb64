/*
 * Advances one Replay square by square, turn_status settling who plays before check_move judges
 * the square.
 */
#include "board/replay.h"

Replay replay_moves(std::span<const int> squares) {
  Replay replay;
  for (const int square : squares) {
    const int status = turn_status(replay.board, replay.side);
    if (status == 0) break;
    const int side = status == -1 ? -replay.side : replay.side;
    if (square < 0 || square >= 64 || check_move(replay.board, side, square / 8, square % 8) != 'T')
      break;
    place_disc(side, square / 8, square % 8, replay.board);
    replay.movers.push_back(side);
    // Reached only after a disc is placed, so a refused square leaves the board, movers and side
    // untouched.
    replay.side = -side;
  }
  return replay;
}
