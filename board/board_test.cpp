#include "board/board.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace {

TEST(Board, InitialCountsAndStatus) {
  Board board;
  init_board(board);
  int black = -1, white = -1;
  count_discs(board, black, white);
  EXPECT_EQ(2, black);
  EXPECT_EQ(2, white);
  EXPECT_EQ(1, turn_status(board, BLACK));
  EXPECT_EQ(1, turn_status(board, WHITE));
}

TEST(CheckMove, InitialBoardEverySquare) {
  const auto legal = [](int side, int row, int col) {
    if (side == BLACK)
      return (row == 2 && col == 3) || (row == 3 && col == 2) || (row == 4 && col == 5) ||
             (row == 5 && col == 4);
    return (row == 2 && col == 4) || (row == 3 && col == 5) || (row == 4 && col == 2) ||
           (row == 5 && col == 3);
  };
  for (int side : {BLACK, WHITE})
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        EXPECT_EQ(legal(side, row, col) ? 'T' : 'F', check_move(INITIAL_BOARD, side, row, col))
            << side << " at " << row << "," << col;
}

TEST(CheckMove, OffBoardOccupiedAndBadSides) {
  struct Case {
    int side, row, col;
  };
  for (const Case c : {Case{BLACK, -1, 0}, Case{BLACK, 8, 0}, Case{BLACK, 0, 8}, Case{BLACK, 3, -1},
                       Case{BLACK, 3, 4}, Case{WHITE, 3, 3}, Case{BLACK, 1000000, -1000000}})
    EXPECT_EQ('F', check_move(INITIAL_BOARD, c.side, c.row, c.col)) << c.row << "," << c.col;
  for (int side : {0, 2, -2})
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) EXPECT_EQ('F', check_move(INITIAL_BOARD, side, row, col));
  EXPECT_EQ(0, turn_status(INITIAL_BOARD, 0));
  EXPECT_EQ(0, turn_status(INITIAL_BOARD, 2));
}

TEST(PlaceDisc, FirstMoveFlipsOne) {
  Board board = INITIAL_BOARD;
  place_disc(BLACK, 2, 3, board);
  EXPECT_EQ(board_from_text("--------"
                            "--------"
                            "---X----"
                            "---XX---"
                            "---XO---"
                            "--------"
                            "--------"
                            "--------"),
            board);
}

TEST(PlaceDisc, FlipsEveryFlankedRunAndOnlyThose) {
  // Black at (3,3) flanks west (two), north-east (two) and south (one);
  // the run east reaches the edge and the run north ends on an empty square.
  const Board before = board_from_text(
      "------X-"
      "---O-O--"
      "---OO---"
      "XOO-OOOO"
      "---O----"
      "---X----"
      "--------"
      "--------");
  EXPECT_EQ('T', check_move(before, BLACK, 3, 3));
  Board after = before;
  place_disc(BLACK, 3, 3, after);
  EXPECT_EQ(board_from_text("------X-"
                            "---O-X--"
                            "---OX---"
                            "XXXXOOOO"
                            "---X----"
                            "---X----"
                            "--------"
                            "--------"),
            after);
  // The same runs do not make a white move there legal.
  EXPECT_EQ('F', check_move(before, WHITE, 3, 3));
}

TEST(TurnStatus, PassAndGameOver) {
  // White has no move (no black disc to flank) but black has none either.
  EXPECT_EQ(0, turn_status(board_from_text(std::string(63, 'O') + "-"), BLACK));
  // A full board is over for either side.
  const Board full = board_from_text(std::string(32, 'X') + std::string(32, 'O'));
  EXPECT_EQ(0, turn_status(full, BLACK));
  EXPECT_EQ(0, turn_status(full, WHITE));
  // Black can take (0,2); white cannot move at all.
  const Board pass = board_from_text("XO------" + std::string(56, '-'));
  EXPECT_EQ(-1, turn_status(pass, WHITE));
  EXPECT_EQ(1, turn_status(pass, BLACK));
}

// Counts the positions reachable in exactly `plies` moves (passes count as a
// ply when forced); one number that catches almost any rules fault.
long perft(const Board& board, int side, int plies) {
  if (plies == 0) return 1;
  long total = 0;
  bool moved = false;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (check_move(board, side, row, col) == 'T') {
        Board child = board;
        place_disc(side, row, col, child);
        total += perft(child, -side, plies - 1);
        moved = true;
      }
  if (!moved && turn_status(board, side) == -1) return perft(board, -side, plies - 1);
  return total;
}

TEST(Perft, FromInitialPosition) {
  const std::array<long, 6> want = {1, 4, 12, 56, 244, 1396};
  for (int plies = 0; plies < 6; ++plies)
    EXPECT_EQ(want[plies], perft(INITIAL_BOARD, BLACK, plies)) << plies << " plies";
  EXPECT_EQ(8200, perft(INITIAL_BOARD, BLACK, 6));
}

}  // namespace
