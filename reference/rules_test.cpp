// The rules twice over. One parameterised suite runs the same cases, written
// out by hand, on both implementations: the product's, answered from
// bitboards and tables, and the plain reference. A second one compares an
// implementation with the reference, operation by operation through the
// same tables, on every square of many random positions and on every edge
// pattern.
#include "reference/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/board_text.h"
#include "eval/board_api.h"
#include "search/movegen_api.h"
#include "testing/move_number_guard.h"
#include "testing/random_game.h"

namespace {

// One implementation of the rules, by its functions.
struct Rules {
  const char* name;
  // Plain function pointers, so a case written once can be run on either implementation.
  char (*check_move)(const Board&, int, int, int);
  void (*place_disc)(int, int, int, Board&);
  void (*count_discs)(const Board&, int&, int&);
  int (*turn_status)(const Board&, int);
  int (*count_empty_neighbours)(int, int, const Board&);
  int (*openness)(const Board&, const Board&);
  Score (*move_score)(const Board&, int, int, int);
  Score (*edge_score)(const EdgeLine&, const EdgeLine&);
  Score (*mobility_term)(const Board&);
  Score (*edge_rows_score)(const Board&);
  Score (*edge_cols_score)(const Board&);
  Score (*final_margin_score)(const Board&, int, int, int);
  int (*status_after_move)(const Board&, int, int, int);
  void (*generate_moves_ordered)(const Board&, int, MoveArray&, MoveArray&, int&);
  void (*generate_moves_pruned)(const Board&, int, MoveArray&, MoveArray&, int&);
};

// The unqualified names are the product's functions. The entries are matched to the fields by
// position, and some neighbours, such as the edge rows and edge columns scores, have the same
// type, so a swap of those would still compile.
const Rules PRODUCT = {"Product",
                       check_move,
                       place_disc,
                       count_discs,
                       turn_status,
                       count_empty_neighbours,
                       openness,
                       move_score,
                       edge_score,
                       mobility_term,
                       edge_rows_score,
                       edge_cols_score,
                       final_margin_score,
                       status_after_move,
                       generate_moves_ordered,
                       generate_moves_pruned};
const Rules REFERENCE = {"Reference",
                         reference::check_move,
                         reference::place_disc,
                         reference::count_discs,
                         reference::turn_status,
                         reference::count_empty_neighbours,
                         reference::openness,
                         reference::move_score,
                         reference::edge_score,
                         reference::mobility_term,
                         reference::edge_rows_score,
                         reference::edge_cols_score,
                         reference::final_margin_score,
                         reference::status_after_move,
                         reference::generate_moves_ordered,
                         reference::generate_moves_pruned};

// googletest puts this into the test names, so each table needs a name of its own made of letters
// and digits.
std::string name_of(const testing::TestParamInfo<const Rules*>& info) {
  return info.param->name;
}

// For failure messages.
void PrintTo(const Rules* rules, std::ostream* out) {
  *out << rules->name;
}

// Runs each case below once for every table in the instantiation. The cases reach the rules
// through rules() alone, never by a direct call.
class EachImplementation : public testing::TestWithParam<const Rules*> {
 protected:
  const Rules& rules() const { return *GetParam(); }

  // Positions reachable in exactly `plies` moves (a forced pass is a ply).
  long perft(const Board& board, int side, int plies) const {
    // Every line of play adds one, so a position reached by two orders of moves is counted twice.
    if (plies == 0) return 1;
    long total = 0;
    bool moved = false;
    for (int square = 0; square < 64; ++square) {
      if (rules().check_move(board, side, square / 8, square % 8) != 'T') continue;
      Board child = board;
      rules().place_disc(side, square / 8, square % 8, child);
      total += perft(child, -side, plies - 1);
      moved = true;
    }
    // Reached when no square was legal. A pass uses up a ply and leaves the board alone, while a
    // game that is over before the plies are used up adds nothing.
    if (!moved && rules().turn_status(board, side) == -1) return perft(board, -side, plies - 1);
    return total;
  }

  // Runs one of the two generators and pairs up its rows and columns, in the order in which they
  // were listed.
  std::vector<std::pair<int, int>> listed(bool pruned, const Board& board, int side) const {
    MoveArray rows{}, cols{};
    // If a generator did not set the count, the loop below would not run and the list would come
    // out empty.
    int count = -1;
    (pruned ? rules().generate_moves_pruned : rules().generate_moves_ordered)(board, side, rows,
                                                                              cols, count);
    std::vector<std::pair<int, int>> moves;
    for (int k = 0; k < count; ++k) moves.emplace_back(rows[k], cols[k]);
    return moves;
  }
};

TEST_P(EachImplementation, PerftFromTheStart) {
  // Indexed by plies. Black has 4 first moves and white 3 replies to each, which makes the 12.
  const long want[] = {1, 4, 12, 56, 244, 1396};
  for (int plies = 0; plies < 6; ++plies)
    EXPECT_EQ(want[plies], perft(INITIAL_BOARD, BLACK, plies)) << plies << " plies";
}

TEST_P(EachImplementation, CheckMove) {
  struct Case {
    int side, row, col;
    char want;
  };
  // The last three lie off the board. Column 8 in row 2 would be index 2 * 8 + 8 = 24, a real cell
  // in the next row, so the column has to be checked by itself and not through the index.
  for (const Case c : {Case{BLACK, 2, 3, 'T'}, Case{BLACK, 5, 4, 'T'}, Case{WHITE, 2, 3, 'F'},
                       Case{WHITE, 2, 4, 'T'}, Case{BLACK, 3, 3, 'F'}, Case{BLACK, 0, 0, 'F'},
                       Case{BLACK, -1, 0, 'F'}, Case{BLACK, 8, 3, 'F'}, Case{BLACK, 2, 8, 'F'}})
    EXPECT_EQ(c.want, rules().check_move(INITIAL_BOARD, c.side, c.row, c.col))
        << c.side << " at " << c.row << "," << c.col;
}

TEST_P(EachImplementation, PlaceDiscFlipsEveryFlankedRun) {
  // Black at (3,3) flanks east, south and south-east, but not north (no
  // black disc behind) nor west (a gap).
  Board board = board_from_text(
      "---O----"
      "---O----"
      "--------"
      "-O--OOX-"
      "---OO---"
      "---O-O--"
      "---X--X-"
      "--------");
  // Two discs turn in each of the three directions, six in all, besides the one placed.
  rules().place_disc(BLACK, 3, 3, board);
  // Compared as text, so that a failure shows the boards.
  EXPECT_EQ(board_to_text(board_from_text("---O----"
                                          "---O----"
                                          "--------"
                                          "-O-XXXX-"
                                          "---XX---"
                                          "---X-X--"
                                          "---X--X-"
                                          "--------")),
            board_to_text(board));
}

TEST_P(EachImplementation, FinishedGamesAndPasses) {
  // Black fills (0,0), flipping (0,1): 34 black against 30 white.
  std::string rows = "-OXXXXXXXXOOOOOO";
  // The first 16 cells and these 48 fill the board. Black ends with 1 + 1 + 8 + 24 = 34 and white
  // with 6 + 24 = 30.
  for (int k = 0; k < 24; ++k) rows += 'X';
  for (int k = 0; k < 24; ++k) rows += 'O';
  const Board last = board_from_text(rows);
  // WHITE is the side to move after the move, so it is black that plays. The same holds for the
  // calls below.
  EXPECT_EQ(0, rules().status_after_move(last, 0, 0, WHITE));
  // 34 - 30 = 4 discs, at 100 a disc.
  EXPECT_EQ(400, rules().final_margin_score(last, 0, 0, WHITE));
  // Empty squares go to neither side.
  const Board wipe = board_from_text("XO" + std::string(62, '-'));
  EXPECT_EQ(0, rules().status_after_move(wipe, 0, 2, WHITE));
  // Black has three discs and white none, so the 61 empty squares add nothing.
  EXPECT_EQ(300, rules().final_margin_score(wipe, 0, 2, WHITE));
  // After black's (0,2) white cannot move, while black still can.
  const Board pass = board_from_text("XO------" + std::string(48, '-') + "XOO-----");
  // Black's disc leaves the top row all black, and in the bottom row white has no square from
  // which to flank the corner. Black can still take (7,3).
  EXPECT_EQ(-1, rules().status_after_move(pass, 0, 2, WHITE));
  EXPECT_EQ(-1, rules().turn_status(board_from_text("XO" + std::string(62, '-')), WHITE));
  EXPECT_EQ(1, rules().status_after_move(INITIAL_BOARD, 2, 3, WHITE));
}

TEST_P(EachImplementation, MoveScoreByPhase) {
  // Black's (6,6) flips (5,5), whose empty neighbours are (4,5), (4,6),
  // (5,6) and (6,6) itself: openness 4, plus the X-square weight.
  std::string rows(32, 'X');
  rows +=
      "XXXXX--X"
      "XXXXXO-X"
      "XXXXXX-X"
      "XXXXXXXX";
  const Board board = board_from_text(rows);
  struct Case {
    int number;
    Score want;
  };
  // Move 25 is the last of the first phase, 26 the first of the second and 36 is in the third. The
  // weights -100, -5 and -2 less the openness of 4 give the three scores.
  for (const Case c : {Case{25, -104}, Case{26, -9}, Case{36, -6}}) {
    // Sets the global move number that the X-square weight reads, for this case.
    MoveNumberGuard guard(c.number);
    EXPECT_EQ(c.want, rules().move_score(board, 6, 6, WHITE)) << c.number;
  }
}

TEST_P(EachImplementation, GeneratorsOnTheInitialBoard) {
  // Both generators must give the four opening moves in this very order.
  const std::vector<std::pair<int, int>> want = {{2, 3}, {3, 2}, {4, 5}, {5, 4}};
  EXPECT_EQ(want, listed(false, INITIAL_BOARD, BLACK));
  EXPECT_EQ(want, listed(true, INITIAL_BOARD, BLACK));
  const Board nobody = board_from_text(std::string(64, 'X'));
  EXPECT_TRUE(listed(false, nobody, WHITE).empty());
  EXPECT_TRUE(listed(true, nobody, WHITE).empty());
}

// The parameters are pointers to the tables, so every case runs on the same two objects.
INSTANTIATE_TEST_SUITE_P(Both, EachImplementation, testing::Values(&PRODUCT, &REFERENCE),
                         name_of);

// Random and lopsided positions from the start to the last empty square.
Board sample(int i) {
  // Every sample follows from i alone, so a failure can be repeated. The empties run from 1 to 60
  // and start again. Every fourth position is lopsided, with black and white named in turn.
  const int empties = 1 + i % 60;
  if (i % 4 == 3) return lopsided_position(i, empties, i % 8 == 3 ? BLACK : WHITE).board;
  return random_position(i, empties).board;
}

// An implementation against the reference: each operation is called through
// both tables with the same arguments and must give the same answer.
class AgainstReference : public testing::TestWithParam<const Rules*> {
 protected:
  const Rules& tested() const { return *GetParam(); }
};

TEST_P(AgainstReference, BoardOperationsOnEverySquare) {
  // 600 samples go through the 60 numbers of empties ten times.
  for (int i = 0; i < 600; ++i) {
    const Board board = sample(i);
    const std::string text = board_to_text(board);
    // 0 and 2 are no colours. The reference finds no move for them, as no run of -side cells is
    // ever closed by a cell equal to side, and the tested implementation must say the same.
    for (int side : {BLACK, WHITE, 0, 2}) {
      ASSERT_EQ(REFERENCE.turn_status(board, side), tested().turn_status(board, side))
          << text << side;
      for (int square = 0; square < 64; ++square) {
        const int row = square / 8, col = square % 8;
        ASSERT_EQ(REFERENCE.check_move(board, side, row, col),
                  tested().check_move(board, side, row, col))
            << text << " side " << side << " at " << row << "," << col;
      }
    }
    // The two pairs start from different values, so counts that were never written could not match
    // by chance.
    int black = -1, white = -1, want_black = -2, want_white = -2;
    tested().count_discs(board, black, white);
    REFERENCE.count_discs(board, want_black, want_white);
    ASSERT_EQ(want_black, black) << text;
    ASSERT_EQ(want_white, white) << text;
  }
}

// Every legal move, and the square-by-square helpers, at the three phases
// of the X-square weight.
TEST_P(AgainstReference, MovesAndTheirScores) {
  int moves = 0;
  for (int i = 0; i < 600; ++i) {
    const Board board = sample(i);
    const std::string text = board_to_text(board);
    // 20, 30 and 40 fall in the three phases of the X-square weight, which change after moves 25
    // and 35.
    MoveNumberGuard guard(i % 3 == 0 ? 20 : i % 3 == 1 ? 30 : 40);
    for (int square = 0; square < 64; ++square) {
      const int row = square / 8, col = square % 8;
      ASSERT_EQ(REFERENCE.count_empty_neighbours(row, col, board),
                tested().count_empty_neighbours(row, col, board))
          << text << " at " << row << "," << col;
      for (int side : {BLACK, WHITE}) {
        // Only legal moves are played, as placing a disc does not check the move.
        if (REFERENCE.check_move(board, side, row, col) != 'T') continue;
        ++moves;
        Board after = board, want = board;
        tested().place_disc(side, row, col, after);
        REFERENCE.place_disc(side, row, col, want);
        ASSERT_EQ(board_to_text(want), board_to_text(after)) << text << " " << row << "," << col;
        // Both get the same board after the move, so a difference comes from openness and not from
        // the flipping.
        ASSERT_EQ(REFERENCE.openness(board, after), tested().openness(board, after)) << text;
        // The side is negated here and below because these functions take the one to move next.
        ASSERT_EQ(REFERENCE.move_score(board, row, col, -side),
                  tested().move_score(board, row, col, -side))
            << text << " side " << side << " at " << row << "," << col;
        ASSERT_EQ(REFERENCE.final_margin_score(board, row, col, -side),
                  tested().final_margin_score(board, row, col, -side))
            << text;
        ASSERT_EQ(REFERENCE.status_after_move(board, row, col, -side),
                  tested().status_after_move(board, row, col, -side))
            << text;
      }
    }
    ASSERT_EQ(REFERENCE.mobility_term(board), tested().mobility_term(board)) << text;
    ASSERT_EQ(REFERENCE.edge_rows_score(board), tested().edge_rows_score(board)) << text;
    ASSERT_EQ(REFERENCE.edge_cols_score(board), tested().edge_cols_score(board)) << text;
  }
  // A floor that shows the samples did hold plenty of legal moves, since the loops would also pass
  // with none.
  EXPECT_GT(moves, 5000);
}

TEST_P(AgainstReference, GeneratorLists) {
  for (int i = 0; i < 1000; ++i) {
    const Board board = sample(i);
    // Pointers to members pick the same generator from both tables, so one body checks both kinds.
    for (const auto generate : {&Rules::generate_moves_ordered, &Rules::generate_moves_pruned})
      for (int side : {BLACK, WHITE}) {
        MoveList got, want;
        (tested().*generate)(board, side, got.array_row, got.array_col, got.child_count);
        (REFERENCE.*generate)(board, side, want.array_row, want.array_col, want.child_count);
        // The count is compared first, and a difference ends the test. Up to that count the
        // entries must match in their order as well, while whatever lies beyond it is not looked
        // at.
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
TEST_P(AgainstReference, EveryEdgePattern) {
  constexpr std::array<int, 3> CELL = {EMPTY, BLACK, WHITE};
  for (int pattern = 0; pattern < 6561; ++pattern)
    for (int inner = 0; inner < 9; ++inner) {
      EdgeLine e{}, f{};
      // The pattern is read as a number in base 3, lowest digit first. Pattern 5 is 2 + 1 * 3, so
      // e[0] is white, e[1] black and the rest empty.
      for (int k = 0, rest = pattern; k < 8; ++k, rest /= 3) e[k] = CELL[rest % 3];
      // The nine values of inner cover each pair of cells: 7 / 3 = 2 makes f[2] white and 7 % 3 =
      // 1 makes f[5] black.
      f[2] = CELL[inner / 3];
      f[5] = CELL[inner % 3];
      ASSERT_EQ(REFERENCE.edge_score(e, f), tested().edge_score(e, f)) << pattern << " " << inner;
      // The edge lies on the rim and the inner line next to it: rows 7 and 6 at the bottom,
      // columns 7 and 6 on the right.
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
      // Rows and columns are both scored on every board, because a disc in a corner belongs to an
      // edge of each kind.
      for (const Board& board : {top, bottom, left, right}) {
        ASSERT_EQ(REFERENCE.edge_rows_score(board), tested().edge_rows_score(board))
            << board_to_text(board);
        ASSERT_EQ(REFERENCE.edge_cols_score(board), tested().edge_cols_score(board))
            << board_to_text(board);
      }
    }
}

// The product is the one implementation checked so far; the reference
// against itself would prove nothing.
INSTANTIATE_TEST_SUITE_P(Rules, AgainstReference, testing::Values(&PRODUCT), name_of);

}  // namespace
