#include "eval/board_api.h"

#include <gtest/gtest.h>

#include <string>

#include "board/board_text.h"

namespace {

// A board whose top row is `top` and whose second row is `inner`; the rest is
// empty, so the other edges score nothing.
Board with_top(const std::string& top, const std::string& inner = "--------") {
  return board_from_text(top + inner + std::string(48, '-'));
}

// The same position turned so that the top row becomes the left column.
Board transposed(const Board& board) {
  Board t;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) t[col * 8 + row] = board[row * 8 + col];
  return t;
}

TEST(EdgeScore, Cases) {
  struct Case {
    const char* top;
    const char* inner;
    Score want;
  };
  for (const Case c : {
           Case{"XXX-----", "--------", 15},
           Case{"XXOX----", "--------", 10},
           Case{"XXXXXXX-", "--------", 35},
           Case{"XXXXXXXO", "--------", 30},
           Case{"-----OOO", "--------", -15},
           Case{"O-X----X", "--------", 5},
           Case{"-X------", "--------", -3},
           Case{"------O-", "--------", 3},
           Case{"-X----O-", "--------", -3},
           Case{"--XOXX--", "--------", 0},
           Case{"-XXXXXX-", "--------", 2},
           Case{"-OOOOOO-", "--------", -2},
           Case{"-XXXXX--", "-----X--", -2},
           Case{"-XXXXX--", "-----O--", 0},
           Case{"--OOOOO-", "--O-----", 2},
           Case{"--OOOOO-", "--------", 0},
           Case{"-XXOXX--", "-----X--", 0},
       }) {
    const Board board = with_top(c.top, c.inner);
    EXPECT_EQ(c.want, edge_rows_score(board)) << c.top << " / " << c.inner;
    EXPECT_EQ(c.want, edge_cols_score(transposed(board))) << c.top << " / " << c.inner;
  }
}

TEST(EdgeScore, BottomAndRightEdgesAreMirrored) {
  // Bottom row reads e[0] at column 0, inner line is row 6.
  Board board = board_from_text(std::string(48, '-') + "-----X--" + "-XXXXX--");
  EXPECT_EQ(-2, edge_rows_score(board));
  EXPECT_EQ(-2, edge_cols_score(transposed(board)));
}

TEST(MobilityTerm, InitialAndXSquares) {
  EXPECT_EQ(0, mobility_term(INITIAL_BOARD));
  EXPECT_EQ(0, edge_rows_score(INITIAL_BOARD));
  EXPECT_EQ(0, edge_cols_score(INITIAL_BOARD));
  // Black's only move is the X-square (1,1), which does not count; white's
  // only move is (4,4).
  const Board board = board_from_text(
      "--------"
      "--------"
      "--O-----"
      "---X----" +
      std::string(32, '-'));
  EXPECT_EQ('T', check_move(board, BLACK, 1, 1));
  EXPECT_EQ('T', check_move(board, WHITE, 4, 4));
  EXPECT_EQ(-2, mobility_term(board));
  Board after = INITIAL_BOARD;
  place_disc(BLACK, 4, 5, after);  // black has (2,2), (2,3), (3,2); white (3,5), (5,3), (5,5)
  EXPECT_EQ(0, mobility_term(after));
  place_disc(WHITE, 5, 5, after);
  // Black: (2,3), (3,2), (5,4), (6,5); white: (2,4), (3,5), (4,2), (4,6), (5,3).
  EXPECT_EQ(2 * (4 - 5), mobility_term(after));
}

}  // namespace
