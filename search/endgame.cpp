#include "search/endgame.h"

#include "eval/terminal.h"
#include "search/movegen.h"

Score search_endgame(const Board& r_othello, int& row, int& col, int turn, int depth, Score alpha,
                     Score beta, int counter) {
  Board rr_othello;
  copy_board(r_othello, rr_othello);
  if (counter != move_number) {
    const int inc_row = row, inc_col = col;
    const int state = status_after_move(rr_othello, inc_row, inc_col, turn);
    if (state == 0) return final_margin_score(rr_othello, inc_row, inc_col, turn);
    if (state == 1 && depth <= 0) return 0;
    place_disc(-turn, inc_row, inc_col, rr_othello);
    // A pass never tests the depth: the side that moved moves again.
    if (state == -1) turn = -turn;
  }
  MoveList moves;
  generate_moves_ordered(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);

  int select = 0;
  for (int i = 0; alpha < beta && i < moves.child_count; ++i) {
    int inc_row = moves.array_row[i], inc_col = moves.array_col[i];
    const Score end_val =
        search_endgame(rr_othello, inc_row, inc_col, -turn, depth - 1, alpha, beta, counter + 1);
    if (turn == BLACK && end_val > alpha) {
      alpha = end_val;
      select = i;
    } else if (turn == WHITE && end_val < beta) {
      beta = end_val;
      select = i;
    }
  }
  // Only a root without moves has nothing to write; the driver never asks.
  if (moves.child_count > 0) {
    row = moves.array_row[select];
    col = moves.array_col[select];
  }
  return turn == BLACK ? alpha : beta;
}
