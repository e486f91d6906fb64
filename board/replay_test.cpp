/*
 * Runs move lists through squares_from_moves and replay_moves, then checks how far each got, who
 * played, who is next and what the board holds. The table covers complete games as well as lists
 * cut short by a refused square.
 */
#include "board/replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_text.h"

namespace {

TEST(ReplayMoves, PlaysUpToTheFirstMoveThatIsNotLegal) {
  struct Case {
    const char* what;
    std::string moves;
    std::size_t played;
    std::string movers;  // B or W for each move played
    int side;            // the side whose half-turn comes next
    int black, white;
    bool over;
  };
  // Each move adds one disc and flips only recolour, so black + white is 4 + played: f5d6c3 gives
  // 5 + 2 = 7. A pass shows as the same letter twice running, as in the WW that ends the
  // ninth-move case.
  const Case cases[] = {
      {"no move", "", 0, "", BLACK, 2, 2, false},
      {"legal moves", "f5d6c3", 3, "BWB", WHITE, 5, 2, false},
      {"black passes before the ninth move", "e6f6g6g7d3h6h8f8d6", 9, "BWBWBWBWW", BLACK, 6, 7,
       false},
      {"white wiped out", "d3c3b3d2e1d6d7e3f4", 9, "BWBWBWBWB", WHITE, 13, 0, true},
      {"a move after the end", "d3c3b3d2e1d6d7e3f4a1", 9, "BWBWBWBWB", WHITE, 13, 0, true},
      {"a taken square", "f5d6f5c3", 2, "BW", BLACK, 3, 3, false},
      {"a square that flanks nothing", "f5a1d6", 1, "B", WHITE, 4, 1, false},
      {"a square off the board", "f5z9d6", 1, "B", WHITE, 4, 1, false},
  };
  for (const Case& c : cases) {
    const std::vector<int> list = squares_from_moves(c.moves);
    const Replay replay = replay_moves(list);
    EXPECT_EQ(c.played, replay.played()) << c.what;
    std::string movers;
    for (const int side : replay.movers) movers += side == BLACK ? 'B' : 'W';
    EXPECT_EQ(c.movers, movers) << c.what;
    EXPECT_EQ(c.side, replay.side) << c.what;
    int black = 0, white = 0;
    count_discs(replay.board, black, white);
    EXPECT_EQ(c.black, black) << c.what;
    EXPECT_EQ(c.white, white) << c.what;
    // Only 0 counts as over; a side that must merely pass gives -1.
    EXPECT_EQ(c.over, turn_status(replay.board, replay.side) == 0) << c.what;
    // The position reached is the same as that of the moves played alone.
    const std::vector<int> prefix(list.begin(), list.begin() + replay.played());
    // Replaying just the accepted moves shows that the refused square, and whatever followed it,
    // left no mark on the board.
    EXPECT_EQ(replay.board, replay_moves(prefix).board) << c.what;
  }
}

}  // namespace
