/*
 * Two recursive alpha-beta searches return a value and write the chosen move into row and col,
 * black raising alpha and white lowering beta. Below the root, where counter differs from
 * move_number, row and col first bring in the move just made by -turn, which the node plays on its
 * own copy of the board before it lists the replies. Both searches add to the same running totals,
 * which nothing here resets, so a caller measures one search by the difference.
 */
#include "reference/rules.h"

namespace reference {

std::uint64_t nodes = 0;
std::uint64_t passes = 0;
std::uint64_t chained_passes = 0;

namespace {

// Set by each node just before it calls a child: whether it is a pass node.
bool parent_passed = false;

void count_pass() {
  ++passes;
  // Adds 1 only if the node above was a pass node too: a run of three passes adds 3 to passes and
  // 2 here.
  chained_passes += parent_passed;
}

}  // namespace

Score search_midgame(const Board& r_othello, int& row, int& col, int turn, int depth, Score alpha,
                     Score beta, Score accumulated, int counter) {
  ++nodes;
  const int original_turn = turn;
  Board rr_othello;
  copy_board(r_othello, rr_othello);
  MoveList moves;
  if (counter == move_number) {
    if (move_number <= 25)
      generate_moves_pruned(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
    else
      generate_moves_ordered(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
  } else {
    const int inc_row = row, inc_col = col;
    const int state = status_after_move(rr_othello, inc_row, inc_col, turn);
    // The final margin replaces the accumulated score, and the incoming move is not yet on the
    // board at this call.
    if (state == 0) return final_margin_score(rr_othello, inc_row, inc_col, turn);
    accumulated += move_score(rr_othello, inc_row, inc_col, turn);
    place_disc(-turn, inc_row, inc_col, rr_othello);
    // Tested before depth, so a pass node is expanded even at depth 0 and its children get -1; the
    // line ends only at a node without a pass.
    if (state == -1) {
      count_pass();
      turn = -turn;
      generate_moves_ordered(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
    } else if (depth <= 0) {
      return accumulated + mobility_term(rr_othello) + edge_rows_score(rr_othello) +
             edge_cols_score(rr_othello);
    } else if (move_number <= 20) {
      generate_moves_pruned(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
    } else {
      generate_moves_ordered(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);
    }
  }

  const bool is_pass = counter != move_number && turn != original_turn;
  int select = 0;
  for (int i = 0; alpha < beta && i < moves.child_count; ++i) {
    int inc_row = moves.array_row[i], inc_col = moves.array_col[i];
    // Set again for each child, because the subtree of the one before may have overwritten it.
    parent_passed = is_pass;
    const Score end_val = search_midgame(rr_othello, inc_row, inc_col, -turn, depth - 1, alpha,
                                         beta, accumulated, counter + 1);
    // Strict, so equal values keep the earlier move: from alpha 10, values 12, 12 and 15 leave
    // select at 0, 0 and then 2.
    if (turn == BLACK && end_val > alpha) {
      alpha = end_val;
      select = i;
    } else if (turn == WHITE && end_val < beta) {
      beta = end_val;
      select = i;
    }
  }
  // If no child improved the bound, the first move is written; with an empty list row and col stay
  // as they came.
  if (moves.child_count > 0) {
    row = moves.array_row[select];
    col = moves.array_col[select];
  }
  return turn == BLACK ? alpha : beta;
}

Score search_endgame(const Board& r_othello, int& row, int& col, int turn, int depth, Score alpha,
                     Score beta, int counter) {
  ++nodes;
  const int original_turn = turn;
  Board rr_othello;
  copy_board(r_othello, rr_othello);
  if (counter != move_number) {
    const int inc_row = row, inc_col = col;
    const int state = status_after_move(rr_othello, inc_row, inc_col, turn);
    if (state == 0) return final_margin_score(rr_othello, inc_row, inc_col, turn);
    // A line cut by depth counts as 0 whatever the discs, while a pass goes on below depth 0.
    if (state == 1 && depth <= 0) return 0;
    place_disc(-turn, inc_row, inc_col, rr_othello);
    if (state == -1) {
      count_pass();
      turn = -turn;
    }
  }
  MoveList moves;
  generate_moves_ordered(rr_othello, turn, moves.array_row, moves.array_col, moves.child_count);

  const bool is_pass = counter != move_number && turn != original_turn;
  int select = 0;
  for (int i = 0; alpha < beta && i < moves.child_count; ++i) {
    int inc_row = moves.array_row[i], inc_col = moves.array_col[i];
    parent_passed = is_pass;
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
  if (moves.child_count > 0) {
    row = moves.array_row[select];
    col = moves.array_col[select];
  }
  return turn == BLACK ? alpha : beta;
}

}  // namespace reference
