#include "search/movegen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/board_text.h"
#include "eval/openness.h"
#include "testing/random_game.h"

namespace {

using Moves = std::vector<std::pair<int, int>>;

Moves listed(void (*generate)(const Board&, int, MoveArray&, MoveArray&, int&), const Board& board,
             int side) {
  MoveList list;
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
      after[row * 8 + col] = EMPTY;
      const int key = -openness(board, after);
      EXPECT_LE(key, previous_key) << row << "," << col;
      previous_key = key;
    }
  }
}

int key_of(const Board& board, int side, int row, int col) {
  Board after = board;
  place_disc(side, row, col, after);
  after[row * 8 + col] = EMPTY;
  return -openness(board, after);
}

bool corner(int row, int col) {
  return (row == 0 || row == 7) && (col == 0 || col == 7);
}
bool edge(int row, int col) {
  return !corner(row, col) && (row == 0 || row == 7 || col == 0 || col == 7);
}

// The pruned list, derived from the rules on its own: corners and interior
// moves sorted by key, the open ones dropped when there are ten or more
// moves and some key is above -6, then the edge moves in board order.
Moves expected_pruned(const Board& board, int side) {
  MoveArray row{}, col{}, key{};
  int n = 0;
  Moves edges;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      if (check_move(board, side, r, c) != 'T') continue;
      if (edge(r, c)) {
        edges.emplace_back(r, c);
        continue;
      }
      row[n] = r;
      col[n] = c;
      key[n] = corner(r, c) ? 1 : key_of(board, side, r, c);
      ++n;
    }
  exchange_sort(row, col, key, n);
  const bool prune = n + static_cast<int>(edges.size()) >= 10;
  bool any_above = false;
  for (int i = 0; i < n; ++i) any_above |= key[i] > -6;
  Moves moves;
  for (int i = 0; i < n; ++i)
    if (!prune || !any_above || key[i] > -6) moves.emplace_back(row[i], col[i]);
  moves.insert(moves.end(), edges.begin(), edges.end());
  return moves;
}

TEST(GeneratePruned, MatchesItsRulesOnRandomPositions) {
  int pruned = 0, kept_whole = 0, small = 0, with_corner = 0;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    const RandomPosition p = random_position(seed, 60 - static_cast<int>(seed % 45));
    for (int side : {p.side, -p.side}) {
      const Moves moves = listed(generate_moves_pruned, p.board, side);
      ASSERT_EQ(expected_pruned(p.board, side), moves) << board_to_text(p.board) << " " << side;
      int legal = 0;
      for (int square = 0; square < 64; ++square)
        legal += check_move(p.board, side, square / 8, square % 8) == 'T';
      pruned += static_cast<int>(moves.size()) < legal;
      kept_whole += legal >= 10 && static_cast<int>(moves.size()) == legal;
      small += legal > 0 && legal < 10;
      with_corner += !moves.empty() && corner(moves[0].first, moves[0].second);
    }
  }
  // The sample must reach every branch of the rule.
  EXPECT_GT(pruned, 20);
  EXPECT_GT(kept_whole, 5);
  EXPECT_GT(small, 20);
  EXPECT_GT(with_corner, 5);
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
  const Moves want = {{0, 4}, {4, 0}, {7, 4}};
  EXPECT_EQ(want, listed(generate_moves_pruned, board, WHITE));
  EXPECT_EQ(3u, listed(generate_moves_ordered, board, WHITE).size());
}

}  // namespace
