#include "eval/openness.h"

#include <gtest/gtest.h>

#include "board/board_text.h"
#include "eval/board_api.h"
#include "testing/move_number_guard.h"

namespace {

TEST(CountEmptyNeighbours, CornersEdgesAndSurrounded) {
  const Board empty{};
  EXPECT_EQ(3, count_empty_neighbours(0, 0, empty));
  EXPECT_EQ(5, count_empty_neighbours(0, 4, empty));
  EXPECT_EQ(8, count_empty_neighbours(4, 4, empty));
  const Board full = board_from_text(std::string(64, 'X'));
  EXPECT_EQ(0, count_empty_neighbours(3, 3, full));
  // The square itself is not counted, whatever it holds.
  Board hole = full;
  hole[3 * 8 + 3] = EMPTY;
  EXPECT_EQ(0, count_empty_neighbours(3, 3, hole));
  EXPECT_EQ(1, count_empty_neighbours(3, 4, hole));
}

TEST(Openness, CountsEveryKindOfDifferenceOnAfter) {
  EXPECT_EQ(0, openness(INITIAL_BOARD, INITIAL_BOARD));
  Board after = INITIAL_BOARD;
  after[3 * 8 + 3] = BLACK;  // colour change: 5 empty neighbours
  EXPECT_EQ(5, openness(INITIAL_BOARD, after));
  after[0] = WHITE;  // empty to disc in a corner: 3 empty neighbours
  EXPECT_EQ(8, openness(INITIAL_BOARD, after));
  Board removed = INITIAL_BOARD;
  removed[4 * 8 + 4] = EMPTY;  // disc to empty: counted on after
  EXPECT_EQ(5, openness(INITIAL_BOARD, removed));
}

TEST(MoveScore, OpeningMovesScoreMinusFive) {
  MoveNumberGuard guard(1);
  const Board before = INITIAL_BOARD;
  for (auto [row, col] : {std::pair{2, 3}, {3, 2}, {4, 5}, {5, 4}})
    EXPECT_EQ(-5, move_score(before, row, col, WHITE)) << row << "," << col;
  // White's replies count for white.
  Board after_f5 = INITIAL_BOARD;
  place_disc(BLACK, 4, 5, after_f5);
  // White's (5,5) flips (4,4): empty (3,5), (5,3), (5,4) and (5,5) itself.
  EXPECT_EQ(4, move_score(after_f5, 5, 5, BLACK));
  EXPECT_EQ(before, INITIAL_BOARD);
}

TEST(MoveScore, SingleFlipWhoseOnlyEmptyNeighbourIsTheMove) {
  MoveNumberGuard guard(30);
  // Black plays (0,0) flipping (0,1); every other neighbour of (0,1) is full.
  const Board board = board_from_text("-OXXXXXX" + std::string(56, 'X'));
  EXPECT_EQ(-1, move_score(board, 0, 0, WHITE));
}

TEST(MoveScore, XSquareWeightByPhase) {
  struct Case {
    int number, want;
  };
  for (const Case c : {Case{10, -100}, Case{25, -100}, Case{26, -5}, Case{35, -5}, Case{36, -2}}) {
    EXPECT_EQ(c.want, x_square_weight(c.number)) << c.number;
  }
  // Black's (6,6) flips (5,5), whose empty neighbours are (4,5), (4,6), (5,6)
  // and (6,6) itself: openness 4.
  const Board black_to_move = board_from_text(
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXX--X"
      "XXXXXO-X"
      "XXXXXX-X"
      "XXXXXXXX");
  Board white_to_move = black_to_move;
  for (int& cell : white_to_move) cell = -cell;
  struct PhaseCase {
    int number, black_score;
  };
  for (const PhaseCase c : {PhaseCase{10, -104}, PhaseCase{26, -9}, PhaseCase{36, -6}}) {
    MoveNumberGuard guard(c.number);
    EXPECT_EQ(c.black_score, move_score(black_to_move, 6, 6, WHITE)) << c.number;
    EXPECT_EQ(-c.black_score, move_score(white_to_move, 6, 6, BLACK)) << c.number;
  }
  EXPECT_FALSE(is_x_square(0, 0));
  EXPECT_FALSE(is_x_square(7, 7));
  EXPECT_FALSE(is_x_square(1, 0));
}

}  // namespace
