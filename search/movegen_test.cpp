/*
 * Checks both move generators through one helper that turns their output arrays into (row, column)
 * pairs, so a single comparison covers moves, order and count. The generators do not return their
 * keys, so the ordering test works them out again from the openness of each move.
 */
#include "search/movegen_api.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/board_text.h"
#include "eval/board_api.h"

namespace {

using Moves = std::vector<std::pair<int, int>>;

Moves listed(void (*generate)(const Board&, int, MoveArray&, MoveArray&, int&), const Board& board,
             int side) {
  MoveList list;
  // The generator must set the count itself: left at -1, the loop below copies nothing.
  list.child_count = -1;
  const Board saved = board;
  generate(board, side, list.array_row, list.array_col, list.child_count);
  EXPECT_EQ(saved, board);
  Moves moves;
  for (int i = 0; i < list.child_count; ++i)
    moves.emplace_back(list.array_row[i], list.array_col[i]);
  return moves;
}

TEST(ExchangeSort, EqualKeysAreNeverExchangedButCanMove) {
  MoveArray row{}, col{}, key{};
  const std::array<int, 3> keys = {-2, -2, 0};
  for (int i = 0; i < 3; ++i) {
    row[i] = i;
    key[i] = keys[i];
  }
  // With i = 0 the equal key at 1 is passed over, then the 0 at 2 is swapped to the front. That
  // throws row 0 to the end, behind its equal row 1, giving rows 2, 1, 0; a stable sort would give
  // 2, 0, 1.
  exchange_sort(row, col, key, 3);
  EXPECT_EQ(2, row[0]);
  EXPECT_EQ(1, row[1]);
  EXPECT_EQ(0, row[2]);
  EXPECT_EQ(0, key[0]);
  EXPECT_EQ(-2, key[2]);
  // Stable among equals when nothing greater passes them.
  MoveArray row2{0, 1, 2, 3}, col2{}, key2{-1, -1, -1, -1};
  exchange_sort(row2, col2, key2, 4);
  EXPECT_EQ((std::array<int, 4>{0, 1, 2, 3}),
            (std::array<int, 4>{row2[0], row2[1], row2[2], row2[3]}));
}

TEST(Generators, InitialPosition) {
  // By symmetry the four moves have equal keys, so no exchange happens and board order remains.
  const Moves want = {{2, 3}, {3, 2}, {4, 5}, {5, 4}};
  EXPECT_EQ(want, listed(generate_moves_ordered, INITIAL_BOARD, BLACK));
  EXPECT_EQ(want, listed(generate_moves_pruned, INITIAL_BOARD, BLACK));
  const Board nobody = board_from_text(std::string(64, 'X'));
  EXPECT_TRUE(listed(generate_moves_ordered, nobody, WHITE).empty());
  EXPECT_TRUE(listed(generate_moves_pruned, nobody, WHITE).empty());
}

// Checks a list against the rules of the ordered generator, computed
// independently: every legal move once, keys non-increasing.
TEST(Generators, OrderedListsEveryMoveByKey) {
  const Board board = board_from_text(
      "--------"
      "--OOO---"
      "-OOXOO--"
      "--OXXO--"
      "--OXXXO-"
      "---OOO--"
      "----O---"
      "--------");
  for (int side : {BLACK, WHITE}) {
    const Moves moves = listed(generate_moves_ordered, board, side);
    int legal = 0;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) legal += check_move(board, side, row, col) == 'T';
    EXPECT_EQ(legal, static_cast<int>(moves.size()));
    int previous_key = 1;
    for (auto [row, col] : moves) {
      Board after = board;
      place_disc(side, row, col, after);
      // The generator measures openness against the squares empty before the move, so the placed
      // disc is taken off again and the boards differ only in the flipped discs.
      after[row * 8 + col] = EMPTY;
      const int key = -openness(board, after);
      EXPECT_LE(key, previous_key) << row << "," << col;
      previous_key = key;
    }
  }
}

TEST(GeneratePruned, EdgeMovesOnlyKeepBoardOrder) {
  // White can flank only along the edges: (0,4), (4,0) and (7,4).
  const Board board = board_from_text(
      "-OXX-XO-"
      "--------"
      "O-------"
      "X-------"
      "--------"
      "--------"
      "--------"
      "--OX----");
  // All three moves skip the sort and are appended as squares 4, 32 and 60. The ordered generator
  // sorts edge moves by openness too, so only its count is checked.
  const Moves want = {{0, 4}, {4, 0}, {7, 4}};
  EXPECT_EQ(want, listed(generate_moves_pruned, board, WHITE));
  EXPECT_EQ(3u, listed(generate_moves_ordered, board, WHITE).size());
}

}  // namespace
