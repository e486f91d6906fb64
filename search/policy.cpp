/*
 * Sends a move request to one of three searches: a learned policy goes to the learned search,
 * otherwise the move number picks the exact solver or the midgame search. Each path reads the
 * global move_number, so it must match the board.
 */
#include "search/policy.h"

#include <cassert>
#include <climits>

#include "board/bitboard.h"
#include "eval/final_margin.h"
#include "learned/pattern_eval.h"
#include "search/endgame.h"
#include "search/learned_search.h"
#include "search/midgame.h"

namespace {

const PatternWeights* learned_weights = nullptr;

Score search_learned(const PlayPolicy& policy, const Board& board, int side, int& row, int& col) {
  assert(learned_weights != nullptr);
  const int number = move_number;
  const Discs discs = discs_from_board(board);
  // 61 minus a move number is the count of empty squares before that move: 44 gives 17.
  const LearnedSearchSettings settings = {search_depth(policy, number), 61 - policy.exact_from,
                                          61 - policy.outcome_from, policy.probcut_width,
                                          policy.node_budget};
  const LearnedMove move = learned_search_move(*learned_weights, settings, discs_of(discs, side),
                                               discs_of(discs, -side));
  row = move.square / 8;
  col = move.square % 8;
  // Rounded to the nearest disc, from BLACK's side.
  const int half = move.value >= 0 ? EVAL_SCALE / 2 : -(EVAL_SCALE / 2);
  // Division truncates, so half a unit is first added away from zero; were EVAL_SCALE 100, -250
  // would become -350 / 100 = -3.
  const Score discs_ahead = side * ((move.value + half) / EVAL_SCALE);
  // The solved flag, not the move number, decides the unit returned.
  return move.solved ? discs_ahead * MARGIN_SCALE : discs_ahead;
}

}  // namespace

// Only the pointer is kept, so the weights must outlive every learned search.
void set_learned_weights(const PatternWeights* weights) { learned_weights = weights; }

Score search_move(const PlayPolicy& policy, const Board& board, int side, int& row, int& col) {
  if (policy.learned) return search_learned(policy, board, side, row, col);
  const int number = move_number;
  const int depth = search_depth(policy, number);
  if (uses_exact_solver(policy, number))
    return search_endgame(board, row, col, side, depth, INT_MIN, INT_MAX, number);
  return search_midgame(board, row, col, side, depth, INT_MIN, INT_MAX, 0, number);
}
