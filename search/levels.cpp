/*
 * Runs the endgame or midgame search, whichever the policy sets for the global move_number.
 */
#include "search/levels.h"

#include <climits>

#include "search/endgame.h"
#include "search/midgame.h"

SearchedMove search_move(const PlayPolicy& policy, const Board& board, int side, int& row,
                         int& col) {
  const int depth = search_depth(policy, move_number);
  if (solves_exactly(policy, move_number))
    return {search_endgame(board, row, col, side, depth, INT_MIN, INT_MAX, move_number), true};
  // A counter equal to move_number means ply 0; a larger one would take row and col as a move to
  // play first.
  return {search_midgame(board, row, col, side, depth, INT_MIN, INT_MAX, 0, move_number), false};
}
