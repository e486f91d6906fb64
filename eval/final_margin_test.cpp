/*
 * Checks the margin and the turn status after one move on hand-made boards: a last square, a draw,
 * wipe-outs and a pass. Each call names the side that follows the move, so WHITE there means that
 * black plays.
 */
#include "eval/board_api.h"

#include <gtest/gtest.h>

#include <string>

#include "board/board_text.h"

namespace {

std::string repeat(const char* row, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += row;
  return text;
}

TEST(FinalMargin, LastSquareEndsTheGame) {
  // Black fills (0,0), flipping (0,1): 34 black against 30 white.
  const Board board = board_from_text(
      "-OXXXXXX"
      "XXOOOOOO" +
      repeat("XXXXXXXX", 3) + repeat("OOOOOOOO", 3));
  const Board saved = board;
  EXPECT_EQ(0, status_after_move(board, 0, 0, WHITE));
  EXPECT_EQ(400, final_margin_score(board, 0, 0, WHITE));
  EXPECT_EQ(saved, board);
}

TEST(FinalMargin, DrawAndWipeOuts) {
  // The move flips (0,1), which leaves black 8 + 2 + 16 + 6 = 32 discs and white the other 32.
  const Board draw = board_from_text(
      "-OXXXXXX"
      "XXOOOOOO" +
      repeat("XXXXXXXX", 2) + "XXXXXXOO" + repeat("OOOOOOOO", 3));
  EXPECT_EQ(0, final_margin_score(draw, 0, 0, WHITE));
  EXPECT_EQ(6400, final_margin_score(board_from_text("-OX" + std::string(61, 'X')), 0, 0, WHITE));
  EXPECT_EQ(-6400, final_margin_score(board_from_text("-XO" + std::string(61, 'O')), 0, 0, BLACK));
  // Empty squares go to neither side.
  const Board wipe = board_from_text("XO" + std::string(62, '-'));
  EXPECT_EQ(0, status_after_move(wipe, 0, 2, WHITE));
  // The flip of (0,1) leaves three black discs and no white one: 3 x 100.
  EXPECT_EQ(300, final_margin_score(wipe, 0, 2, WHITE));
}

TEST(FinalMargin, PassAfterMove) {
  // After black's (0,2) white cannot flank any black disc, while black can
  // still play (7,3).
  const Board board = board_from_text("XO------" + std::string(48, '-') + "XOO-----");
  EXPECT_EQ(-1, status_after_move(board, 0, 2, WHITE));
  // White can answer black's opening move (2,3), so the status is 1.
  EXPECT_EQ(1, status_after_move(INITIAL_BOARD, 2, 3, WHITE));
}

}  // namespace
