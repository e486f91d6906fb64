#include "search/policy.h"

#include <climits>

#include "search/endgame.h"
#include "search/midgame.h"

Score search_move(const PlayPolicy& policy, const Board& board, int side, int& row, int& col) {
  const int number = move_number;
  const int depth = search_depth(policy, number);
  if (uses_exact_solver(policy, number))
    return search_endgame(board, row, col, side, depth, INT_MIN, INT_MAX, number);
  return search_midgame(board, row, col, side, depth, INT_MIN, INT_MAX, 0, number);
}
