/*
 * Scores single moves on 64-int boards by turning them into bitboards for openness_of and
 * score_of_move. move_score also depends on the current move_number, which must be set before the
 * call.
 */
#include "eval/openness.h"

#include "eval/board_api.h"

bool is_x_square(int row, int col) {
  return (X_SQUARES & square_bit(row * 8 + col)) != 0;
}

int x_square_weight(int number) {
  if (number <= 25) return -100;
  if (number <= 35) return -5;
  return -2;
}

int count_empty_neighbours(int row, int col, const Board& board) {
  const Discs discs = discs_from_board(board);
  return std::popcount(neighbours(square_bit(row * 8 + col)) & ~(discs.black | discs.white));
}

int openness(const Board& before, const Board& after) {
  const Discs was = discs_from_board(before), is = discs_from_board(after);
  // A recoloured square differs in both colours, a filled or emptied one in a single colour; the
  // OR takes each once.
  const Bitboard changed = (was.black ^ is.black) | (was.white ^ is.white);
  return openness_of(changed, ~(is.black | is.white));
}

Score move_score(const Board& board, int row, int col, int side) {
  const int mover = -side, square = row * 8 + col;
  const Discs discs = discs_from_board(board);
  const Bitboard empties = ~(discs.black | discs.white);
  const Bitboard flips = flipped_discs(square, discs_of(discs, mover), discs_of(discs, side));
  // The square of the move counts as empty next to the flips; were it taken
  // before, clearing it would count as a change too.
  const Bitboard changed = flips | (square_bit(square) & ~empties);
  // Black's opening move (2,3) flips (3,3), which has five empty neighbours with (2,3) among them,
  // so the score is -5.
  return score_of_move(square, changed, empties | square_bit(square), mover,
                       x_square_weight(move_number));
}
