/*
 * Checks the two searches against slow reference searches that visit every generated move, over
 * random positions made from fixed seeds. The root functions hand each move of a position to a
 * recursive minimax, which plays it on a copy of the board; BLACK takes the larger value and the
 * other side the smaller. Both sides of a comparison depend on the global move_number, so it has
 * to be set before either runs. The counters of passes and finished games are shared, so a test
 * that checks them clears them first.
 */
#include <gtest/gtest.h>

#include "testing/move_number_guard.h"

#include <climits>
#include <string>

#include "board/board_text.h"
#include "eval/final_margin.h"
#include "eval/leaf.h"
#include "eval/openness.h"
#include "search/endgame.h"
#include "search/midgame.h"
#include "search/movegen.h"
#include "testing/random_game.h"

namespace {

MoveList moves_at(const Board& board, int side, bool pruned) {
  MoveList list;
  if (pruned)
    generate_moves_pruned(board, side, list.array_row, list.array_col, list.child_count);
  else
    generate_moves_ordered(board, side, list.array_row, list.array_col, list.child_count);
  return list;
}

// How often the reference trees met a pass and a finished game, so that the
// samples are known to reach those branches.
int passes_seen = 0, finishes_seen = 0;

struct Result {
  Score value;
  int row, col;
};

// Plain minimax over the tree the midgame rules span, with no window: the
// value of the node after -turn played (row, col) on board.
Score midgame_minimax(const Board& board, int row, int col, int turn, int depth,
                      Score accumulated) {
  // turn is the side due to reply, so -turn made the move. 0 ends the game, -1 makes the replying
  // side pass, and otherwise play goes on.
  const int state = status_after_move(board, row, col, turn);
  passes_seen += state == -1;
  finishes_seen += state == 0;
  // A finished game is worth its final margin alone; the path sum in accumulated is dropped.
  if (state == 0) return final_margin_score(board, row, col, turn);
  accumulated += move_score(board, row, col, turn);
  Board next = board;
  place_disc(-turn, row, col, next);
  bool pruned = move_number <= 20;
  // After a pass the side that just moved goes again, with the unpruned list, and the depth test
  // is skipped. A pass met at depth 0 is thus followed one move further, at depth -1, which is why
  // the test is <= 0.
  if (state == -1) {
    turn = -turn;
    pruned = false;
  } else if (depth <= 0) {
    return accumulated + mobility_term(next) + edge_rows_score(next) + edge_cols_score(next);
  }
  const MoveList list = moves_at(next, turn, pruned);
  Score best = turn == BLACK ? INT_MIN : INT_MAX;
  for (int i = 0; i < list.child_count; ++i) {
    const Score v =
        midgame_minimax(next, list.array_row[i], list.array_col[i], -turn, depth - 1, accumulated);
    best = turn == BLACK ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

Result midgame_root(const Board& board, int side, int depth) {
  const MoveList list = moves_at(board, side, move_number <= 25);
  Result best{side == BLACK ? INT_MIN : INT_MAX, -1, -1};
  for (int i = 0; i < list.child_count; ++i) {
    const Score v =
        midgame_minimax(board, list.array_row[i], list.array_col[i], -side, depth - 1, 0);
    // The comparison is strict, so the first of equal moves in generator order stays: for BLACK,
    // values 5, 7, 7 choose the second move. The tests compare row and col too, so the search must
    // break ties the same way.
    if (side == BLACK ? v > best.value : v < best.value)
      best = {v, list.array_row[i], list.array_col[i]};
  }
  return best;
}

Score endgame_minimax(const Board& board, int row, int col, int turn, int depth) {
  const int state = status_after_move(board, row, col, turn);
  passes_seen += state == -1;
  finishes_seen += state == 0;
  if (state == 0) return final_margin_score(board, row, col, turn);
  // Only a line where play goes on is cut to 0; a pass at depth 0 still gets its reply.
  if (state == 1 && depth <= 0) return 0;
  Board next = board;
  place_disc(-turn, row, col, next);
  // The flip has to follow place_disc, which takes -turn as the side that moved.
  if (state == -1) turn = -turn;
  const MoveList list = moves_at(next, turn, false);
  Score best = turn == BLACK ? INT_MIN : INT_MAX;
  for (int i = 0; i < list.child_count; ++i) {
    const Score v = endgame_minimax(next, list.array_row[i], list.array_col[i], -turn, depth - 1);
    best = turn == BLACK ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

Result endgame_root(const Board& board, int side, int depth) {
  const MoveList list = moves_at(board, side, false);
  Result best{side == BLACK ? INT_MIN : INT_MAX, -1, -1};
  for (int i = 0; i < list.child_count; ++i) {
    const Score v = endgame_minimax(board, list.array_row[i], list.array_col[i], -side, depth - 1);
    if (side == BLACK ? v > best.value : v < best.value)
      best = {v, list.array_row[i], list.array_col[i]};
  }
  return best;
}

// Random positions across the phases; the move number sets the generator
// and the X-square weight, so each sample is searched at its real number.
TEST(SearchMidgame, EqualsPlainMinimaxOnRandomPositions) {
  passes_seen = finishes_seen = 0;
  int black_roots = 0, white_roots = 0;
  for (std::uint64_t seed = 1; seed <= 120; ++seed) {
    // Runs from 3 empties (seed 57) to 59 (seed 56).
    const int empties = 3 + static_cast<int>(seed % 57);
    const RandomPosition p = random_position(seed, empties);
    MoveNumberGuard guard(p.number);
    const int depth = empties > 14 ? 3 : empties > 8 ? 4 : 6;
    const Board saved = p.board;
    // Off the board, so a search that leaves them unset fails the comparison.
    int row = 99, col = 99;
    // The full window makes the result an exact value rather than a bound.
    const Score value =
        search_midgame(p.board, row, col, p.side, depth, INT_MIN, INT_MAX, 0, move_number);
    const Result want = midgame_root(p.board, p.side, depth);
    ASSERT_EQ(want.value, value) << board_to_text(p.board) << " side " << p.side << " number "
                                 << p.number;
    ASSERT_EQ(want.row, row) << board_to_text(p.board);
    ASSERT_EQ(want.col, col) << board_to_text(p.board);
    EXPECT_EQ(saved, p.board);
    (p.side == BLACK ? black_roots : white_roots)++;
  }
  EXPECT_GT(black_roots, 20);
  EXPECT_GT(white_roots, 20);
  EXPECT_GT(passes_seen, 0);
  EXPECT_GT(finishes_seen, 0);
}

TEST(SearchEndgame, EqualsPlainMinimaxOnRandomPositions) {
  passes_seen = finishes_seen = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    // 4 to 9 empties, searched to that same depth. Each move fills a square and takes one off the
    // depth, and a pass takes none, so depth 0 comes only with a full board and no line is cut.
    const int empties = 4 + static_cast<int>(seed % 6);
    const RandomPosition p = random_position(seed * 7919, empties);
    MoveNumberGuard guard(p.number);
    int row = -5, col = 77;
    const Score value =
        search_endgame(p.board, row, col, p.side, empties, INT_MIN, INT_MAX, move_number);
    const Result want = endgame_root(p.board, p.side, empties);
    ASSERT_EQ(want.value, value) << board_to_text(p.board) << " side " << p.side;
    ASSERT_EQ(want.row, row) << board_to_text(p.board);
    ASSERT_EQ(want.col, col) << board_to_text(p.board);
    EXPECT_EQ(0, value % 100);
  }
  EXPECT_GT(passes_seen, 0);
  EXPECT_GT(finishes_seen, 0);
}

TEST(SearchEndgame, ShallowDepthScoresUnfinishedLinesZero) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    // With 10 empties and depth 3, a line that goes on after three moves still has 7 empties and
    // counts as 0.
    const RandomPosition p = random_position(seed * 31, 10);
    MoveNumberGuard guard(p.number);
    int row, col;
    const Score value = search_endgame(p.board, row, col, p.side, 3, INT_MIN, INT_MAX, move_number);
    EXPECT_EQ(endgame_root(p.board, p.side, 3).value, value) << board_to_text(p.board);
  }
}

}  // namespace
