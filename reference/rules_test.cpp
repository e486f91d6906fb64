// The product's rules, answered from bitboards and tables, against the plain
// reference: every square of many random positions, every edge pattern.
#include "reference/rules.h"

#include <gtest/gtest.h>

#include "testing/move_number_guard.h"

#include <string>

#include "board/board_text.h"
#include "eval/final_margin.h"
#include "eval/leaf.h"
#include "eval/openness.h"
#include "search/movegen.h"
#include "testing/random_game.h"

namespace {

// Random and lopsided positions from the start to the last empty square.
Board sample(int i) {
  const int empties = 1 + i % 60;
  if (i % 4 == 3) return lopsided_position(i, empties, i % 8 == 3 ? BLACK : WHITE).board;
  return random_position(i, empties).board;
}

TEST(RulesAgainstReference, BoardOperationsOnEverySquare) {
  for (int i = 0; i < 600; ++i) {
    const Board board = sample(i);
    const std::string text = board_to_text(board);
    for (int side : {BLACK, WHITE, 0, 2}) {
      ASSERT_EQ(reference::turn_status(board, side), turn_status(board, side)) << text << side;
      for (int square = 0; square < 64; ++square) {
        const int row = square / 8, col = square % 8;
        ASSERT_EQ(reference::check_move(board, side, row, col), check_move(board, side, row, col))
            << text << " side " << side << " at " << row << "," << col;
      }
    }
    int black = -1, white = -1, want_black = -2, want_white = -2;
    count_discs(board, black, white);
    reference::count_discs(board, want_black, want_white);
    ASSERT_EQ(want_black, black) << text;
    ASSERT_EQ(want_white, white) << text;
  }
}

// Every legal move, and the square-by-square helpers, at the three phases
// of the X-square weight.
TEST(RulesAgainstReference, MovesAndTheirScores) {
  int moves = 0;
  for (int i = 0; i < 600; ++i) {
    const Board board = sample(i);
    const std::string text = board_to_text(board);
    MoveNumberGuard guard(i % 3 == 0 ? 20 : i % 3 == 1 ? 30 : 40);
    for (int square = 0; square < 64; ++square) {
      const int row = square / 8, col = square % 8;
      ASSERT_EQ(reference::count_empty_neighbours(row, col, board),
                count_empty_neighbours(row, col, board))
          << text << " at " << row << "," << col;
      for (int side : {BLACK, WHITE}) {
        if (check_move(board, side, row, col) != 'T') continue;
        ++moves;
        Board after = board, want = board;
        place_disc(side, row, col, after);
        reference::place_disc(side, row, col, want);
        ASSERT_EQ(board_to_text(want), board_to_text(after)) << text << " " << row << "," << col;
        ASSERT_EQ(reference::openness(board, after), openness(board, after)) << text;
        ASSERT_EQ(reference::move_score(board, row, col, -side), move_score(board, row, col, -side))
            << text << " side " << side << " at " << row << "," << col;
        ASSERT_EQ(reference::final_margin_score(board, row, col, -side),
                  final_margin_score(board, row, col, -side))
            << text;
        ASSERT_EQ(reference::status_after_move(board, row, col, -side),
                  status_after_move(board, row, col, -side))
            << text;
      }
    }
    ASSERT_EQ(reference::mobility_term(board), mobility_term(board)) << text;
    ASSERT_EQ(reference::edge_rows_score(board), edge_rows_score(board)) << text;
    ASSERT_EQ(reference::edge_cols_score(board), edge_cols_score(board)) << text;
  }
  EXPECT_GT(moves, 5000);
}

TEST(RulesAgainstReference, GeneratorLists) {
  using Generate = void (*)(const Board&, int, MoveArray&, MoveArray&, int&);
  struct Pair {
    Generate product, reference;
  };
  for (int i = 0; i < 1000; ++i) {
    const Board board = sample(i);
    for (const Pair g : {Pair{generate_moves_ordered, reference::generate_moves_ordered},
                         Pair{generate_moves_pruned, reference::generate_moves_pruned}})
      for (int side : {BLACK, WHITE}) {
        MoveList got, want;
        g.product(board, side, got.array_row, got.array_col, got.child_count);
        g.reference(board, side, want.array_row, want.array_col, want.child_count);
        ASSERT_EQ(want.child_count, got.child_count) << board_to_text(board);
        for (int k = 0; k < want.child_count; ++k) {
          ASSERT_EQ(want.array_row[k], got.array_row[k]) << board_to_text(board) << " entry " << k;
          ASSERT_EQ(want.array_col[k], got.array_col[k]) << board_to_text(board) << " entry " << k;
        }
      }
  }
}

// Each of the 3^8 edges with each value of the two inner-line squares the
// rule reads, put on all four sides of an otherwise empty board.
TEST(RulesAgainstReference, EveryEdgePattern) {
  constexpr std::array<int, 3> CELL = {EMPTY, BLACK, WHITE};
  for (int pattern = 0; pattern < 6561; ++pattern)
    for (int inner = 0; inner < 9; ++inner) {
      EdgeLine e{}, f{};
      for (int k = 0, rest = pattern; k < 8; ++k, rest /= 3) e[k] = CELL[rest % 3];
      f[2] = CELL[inner / 3];
      f[5] = CELL[inner % 3];
      ASSERT_EQ(reference::edge_score(e, f), edge_score(e, f)) << pattern << " " << inner;
      Board top{}, bottom{}, left{}, right{};
      for (int k = 0; k < 8; ++k) {
        top[k] = e[k];
        top[8 + k] = f[k];
        bottom[56 + k] = e[k];
        bottom[48 + k] = f[k];
        left[k * 8] = e[k];
        left[k * 8 + 1] = f[k];
        right[k * 8 + 7] = e[k];
        right[k * 8 + 6] = f[k];
      }
      for (const Board& board : {top, bottom, left, right}) {
        ASSERT_EQ(reference::edge_rows_score(board), edge_rows_score(board))
            << board_to_text(board);
        ASSERT_EQ(reference::edge_cols_score(board), edge_cols_score(board))
            << board_to_text(board);
      }
    }
}

}  // namespace
