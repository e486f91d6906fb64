#include "search/midgame.h"

#include "eval/leaf.h"
#include "eval/openness.h"
#include "eval/terminal.h"
#include "search/movegen.h"

namespace {

// The pruned generator serves the root up to this move and the other
// nodes up to the next constant.
constexpr int PRUNED_AT_ROOT_UNTIL = 25;
constexpr int PRUNED_BELOW_ROOT_UNTIL = 20;

}  // namespace

Score search_midgame(const Board& r_othello, int& row, int& col, int turn, int depth, Score alpha,
                     Score beta, Score accumulated, int counter) {
  Board rr_othello;
  copy_board(r_othello, rr_othello);
  MoveList moves;
  if (counter == move_number) {
    if (move_number <= PRUNED_AT_ROOT_UNTIL)
      generate_moves_pruned(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
    else
      generate_moves_ordered(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
  } else {
    const int inc_row = row, inc_col = col;
    const int state = status_after_move(rr_othello, inc_row, inc_col, turn);
    if (state == 0) return final_margin_score(rr_othello, inc_row, inc_col, turn);
    accumulated += move_score(rr_othello, inc_row, inc_col, turn);
    place_disc(-turn, inc_row, inc_col, rr_othello);
    if (state == -1) {
      // A pass never tests the depth: the side that moved moves again.
      turn = -turn;
      generate_moves_ordered(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
    } else if (depth <= 0) {
      return accumulated + mobility_term(rr_othello) + edge_rows_score(rr_othello) +
             edge_cols_score(rr_othello);
    } else if (move_number <= PRUNED_BELOW_ROOT_UNTIL) {
      generate_moves_pruned(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
    } else {
      generate_moves_ordered(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
    }
  }

  int select = 0;
  for (int i = 0; alpha < beta && i < moves.child_count; ++i) {
    int inc_row = moves.array_row[i], inc_col = moves.array_col[i];
    const Score end_val = search_midgame(rr_othello, inc_row, inc_col, -turn, depth - 1, alpha,
                                         beta, accumulated, counter + 1);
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
