// The fast searches against the plain reference: for every sample the root
// value and the move written must be the same, each search called through
// its implementation's table. Samples are seeded random positions from every
// move number, both sides to move, at the depths the game uses, plus
// lopsided positions whose trees are full of passes. Positions the reference
// takes minutes for were searched by it once, and their results are written
// here.
#include <gtest/gtest.h>

#include "testing/move_number_guard.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "board/bitboard.h"
#include "board/board_text.h"
#include "reference/rules.h"
#include "search/endgame.h"
#include "search/endgame_solver.h"
#include "search/midgame.h"
#include "search/search_context.h"
#include "testing/random_game.h"

namespace {

// An optimised build runs every sample; a sanitised debug build, several
// times slower, every SAMPLE_STEP-th one.
#ifdef NDEBUG
constexpr int SAMPLE_STEP = 1;
#else
constexpr int SAMPLE_STEP = 4;
#endif

// Whether to run the next sample of a test; count starts at 0 in each test.
bool sampled(int& count) {
  return count++ % SAMPLE_STEP == 0;
}

struct Outcome {
  Score value;
  int row, col;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << o.value << " at " << o.row << "," << o.col;
}

std::string describe(const RandomPosition& p, int depth) {
  return board_to_text(p.board) + " side " + std::to_string(p.side) + " move_number " +
         std::to_string(p.number) + " depth " + std::to_string(depth);
}

// One implementation of the searches, by its functions.
struct Searches {
  const char* name;
  Score (*search_midgame)(const Board&, int&, int&, int, int, Score, Score, Score, int);
  Score (*search_endgame)(const Board&, int&, int&, int, int, Score, Score, int);
};

// The product's searches with the rules' arguments, on the test's one
// context (its tests run one at a time).
SearchContext& test_context() {
  static SearchContext context;
  return context;
}
Score product_midgame(const Board& board, int& row, int& col, int turn, int depth, Score alpha,
                      Score beta, Score accumulated, int counter) {
  SearchThread thread(test_context());
  return search_midgame(thread, board, row, col, turn, depth, alpha, beta, accumulated, counter);
}
Score product_endgame(const Board& board, int& row, int& col, int turn, int depth, Score alpha,
                      Score beta, int counter) {
  SearchThread thread(test_context());
  return search_endgame(thread, board, row, col, turn, depth, alpha, beta, counter);
}

const Searches PRODUCT = {"Product", product_midgame, product_endgame};
const Searches REFERENCE = {"Reference", reference::search_midgame, reference::search_endgame};

// For failure messages.
void PrintTo(const Searches* searches, std::ostream* out) {
  *out << searches->name;
}

// A root search as the driver calls it, at the sample's move number.
Outcome midgame(const Searches& searches, const RandomPosition& p, int depth,
                Score alpha = INT_MIN, Score beta = INT_MAX) {
  MoveNumberGuard guard(p.number);
  Outcome o{0, -1, -1};
  const Board before = p.board;
  o.value =
      searches.search_midgame(p.board, o.row, o.col, p.side, depth, alpha, beta, 0, move_number);
  EXPECT_EQ(before, p.board) << searches.name;
  return o;
}

Outcome endgame(const Searches& searches, const RandomPosition& p, int depth) {
  MoveNumberGuard guard(p.number);
  Outcome o{0, -1, -1};
  const Board before = p.board;
  o.value =
      searches.search_endgame(p.board, o.row, o.col, p.side, depth, INT_MIN, INT_MAX, move_number);
  EXPECT_EQ(before, p.board) << searches.name;
  return o;
}

// An implementation against the reference on the same samples.
class AgainstReference : public testing::TestWithParam<const Searches*> {
 protected:
  const Searches& tested() const { return *GetParam(); }
};

// Counts the samples by side to move, so that a test can show it had both.
struct Tally {
  int black = 0, white = 0;
  void add(int side) { (side == BLACK ? black : white)++; }
};

TEST_P(AgainstReference, MidgameDepthSixAtEveryMoveNumber) {
  int count = 0;
  Tally sides;
  for (int number = 1; number <= 60; ++number)
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      if (!sampled(count)) continue;
      const RandomPosition p = random_position(seed * 1000 + number, 61 - number);
      ASSERT_EQ(midgame(REFERENCE, p, 6), midgame(tested(), p, 6)) << describe(p, 6);
      sides.add(p.side);
    }
  EXPECT_GT(sides.black, 0);
  EXPECT_GT(sides.white, 0);
}

TEST_P(AgainstReference, MidgameDepthSeven) {
  int count = 0;
  Tally sides;
  for (int number = 1; number <= 60; ++number) {
    // The game searches depth 7 from move 39: more samples there.
    const std::uint64_t seeds = number >= 39 && number <= 45 ? 4 : 1;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
      if (!sampled(count)) continue;
      const RandomPosition p = random_position(seed * 7000 + number, 61 - number);
      ASSERT_EQ(midgame(REFERENCE, p, 7), midgame(tested(), p, 7)) << describe(p, 7);
      sides.add(p.side);
    }
  }
  EXPECT_GT(sides.black, 0);
  EXPECT_GT(sides.white, 0);
}

// Lopsided games: one side keeps passing while the other moves again and
// again, and the midgame rules extend the search along those chains.
TEST_P(AgainstReference, MidgameLopsidedGamesWithPassChains) {
  int count = 0;
  const std::uint64_t passes = reference::passes, chained = reference::chained_passes;
  int samples = 0;
  for (int empties = 12; empties <= 32; ++empties)
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      if (!sampled(count)) continue;
      // This one takes the reference minutes; RecordedPassChains has it.
      if (empties == 25 && seed == 1) continue;
      const int favoured = seed % 2 ? BLACK : WHITE;
      const int depth = seed % 4 < 2 ? 6 : 7;
      const RandomPosition p = lopsided_position(seed * 31 + empties, empties, favoured);
      ASSERT_EQ(midgame(REFERENCE, p, depth), midgame(tested(), p, depth)) << describe(p, depth);
      ++samples;
    }
  EXPECT_GT(samples, 0);
  EXPECT_GT(reference::passes - passes, 1000u);
  EXPECT_GT(reference::chained_passes - chained, 100u);
}

// Boards whose pass chains take the reference minutes: their results were
// computed once with reference::search_midgame in an optimised build and
// are written here. The first is black to move at move 41, where the
// reference took 333,602,289 nodes at depth 7 (about 5 minutes alone on
// this machine, 22 minutes under load), and the colours exchanged gave the
// negated value and the same move; depths 1 to 6 took 1.6 million to 138
// million nodes. The second is lopsided_position(56, 25, BLACK): 162,754,734
// nodes, 4 minutes.
TEST(Differential, RecordedPassChains) {
  const Board chain = board_from_text(
      "--------"
      "-O-OOO--"
      "-O--X---"
      "-OXOXXOO"
      "XXXXXXXX"
      "-XXXXXXX"
      "OXXXXXXX"
      "XXXXXXXX");
  struct Case {
    int depth;
    Outcome want;
  };
  for (const Case c :
       {Case{1, {5400, 5, 0}}, Case{2, {5400, 5, 0}}, Case{3, {5700, 0, 6}}, Case{4, {5800, 0, 4}},
        Case{5, {6000, 0, 6}}, Case{6, {6100, 0, 4}}, Case{7, {6200, 0, 6}}}) {
    const RandomPosition p{chain, BLACK, 41};
    EXPECT_EQ(c.want, midgame(PRODUCT, p, c.depth)) << "depth " << c.depth;
    // The same game with the colours exchanged: white to move, value negated.
    RandomPosition mirrored = p;
    for (int& cell : mirrored.board) cell = -cell;
    mirrored.side = WHITE;
    const Outcome want_mirrored{-c.want.value, c.want.row, c.want.col};
    EXPECT_EQ(want_mirrored, midgame(PRODUCT, mirrored, c.depth)) << "mirrored, depth " << c.depth;
  }
  const RandomPosition second = lopsided_position(56, 25, BLACK);
  ASSERT_EQ(board_from_text("X-X-O-X-XXXXXXXXX-X-XOX---XXOXXO--XOX-X--OOXXXOO----X-X------OOO"),
            second.board);
  EXPECT_EQ((Outcome{-23, 6, 1}), midgame(PRODUCT, second, 6));
}

TEST_P(AgainstReference, EndgameToTheEnd) {
  int count = 0;
  Tally sides;
  const std::uint64_t passes = reference::passes;
  // Many cheap positions near the end; the reference needs about a second
  // for one at 15 empties, so those are few.
  struct Range {
    int empties, seeds;
  };
  for (const Range r : {Range{1, 30}, Range{2, 60}, Range{3, 80}, Range{4, 100}, Range{5, 120},
                        Range{6, 120}, Range{7, 120}, Range{8, 120}, Range{9, 100}, Range{10, 60},
                        Range{11, 30}, Range{12, 16}, Range{13, 6}, Range{14, 2}, Range{15, 3}})
    for (int seed = 1; seed <= r.seeds; ++seed) {
      if (!sampled(count)) continue;
      const RandomPosition p = seed % 3 == 0 ? lopsided_position(seed * 53 + r.empties, r.empties,
                                                                 seed % 2 ? BLACK : WHITE)
                                             : random_position(seed * 97 + r.empties, r.empties);
      ASSERT_EQ(endgame(REFERENCE, p, 15), endgame(tested(), p, 15)) << describe(p, 15);
      sides.add(p.side);
    }
  EXPECT_GT(sides.black, 0);
  EXPECT_GT(sides.white, 0);
  EXPECT_GT(reference::passes - passes, 1000u);
}

// The bench's endgame set: random_position(seed, 15) for seeds 1001 to
// 1240, searched as from move 46. The reference takes seconds a position, so
// its value and move were recorded once (tools/record_endgame_set) and are
// read from the set's file.
TEST(Differential, RecordedEndgameSet) {
  std::ifstream in(OTHELLO_BENCH_DIR "/random15.txt");
  ASSERT_TRUE(in) << "cannot read the set";
  std::uint64_t seed = 1001;
  int count = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string text, side;
    int number, depth;
    Outcome want;
    ASSERT_TRUE(fields >> text >> side >> number >> depth >> want.value >> want.row >> want.col)
        << line;
    const RandomPosition p = random_position(seed++, 15);
    // The file must hold the positions its seeds give.
    ASSERT_EQ(board_to_text(p.board), text);
    ASSERT_EQ(p.side == BLACK ? "X" : "O", side);
    ASSERT_EQ(p.number, number);
    if (!sampled(count)) continue;
    EXPECT_EQ(want, endgame(PRODUCT, p, depth)) << describe(p, depth) << " seed " << seed - 1;
  }
  EXPECT_EQ(1241u, seed);
}

// The solver is built three times and the game runs the fastest build the
// processor has; every build this processor runs is checked here against the
// portable one on the same positions and windows, from a table emptied
// before each call so that none answers from what another stored.
TEST(Differential, EndgameSolverBuildsAgree) {
  const SolverBuild fastest = fastest_solver_build();
  const bool popcnt = fastest >= SolverBuild::POPCNT, avx2 = fastest >= SolverBuild::AVX2;
  if (!popcnt) GTEST_SKIP() << "only the portable build runs here";
  int count = 0, compared = 0;
  for (int empties = 6; empties <= 13; ++empties)
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      if (!sampled(count)) continue;
      const RandomPosition p = random_position(seed * 389 + empties, empties);
      const Discs discs = discs_from_board(p.board);
      const Bitboard mover = discs_of(discs, p.side), opponent = discs_of(discs, -p.side);
      for (const auto& [alpha, beta] : {std::pair{-64, 64}, std::pair{-1, 0}, std::pair{0, 1},
                                        std::pair{-9, -8}, std::pair{8, 9}, std::pair{-3, 20}}) {
        // A thread on a context started afresh for each call.
        const auto fresh = [] {
          test_context().start();
          return SearchThread(test_context());
        };
        SearchThread on_portable = fresh();
        const int portable =
            endgame_solver_portable::solve_wide(on_portable, mover, opponent, 60, alpha, beta);
        if (popcnt) {
          SearchThread thread = fresh();
          EXPECT_EQ(portable,
                    endgame_solver_popcnt::solve_wide(thread, mover, opponent, 60, alpha, beta))
              << "popcnt build: " << describe(p, 60) << " window " << alpha << ", " << beta;
        }
        if (avx2) {
          SearchThread thread = fresh();
          EXPECT_EQ(portable,
                    endgame_solver_avx2::solve_wide(thread, mover, opponent, 60, alpha, beta))
              << "AVX2 build: " << describe(p, 60) << " window " << alpha << ", " << beta;
        }
        ++compared;
      }
    }
  EXPECT_GT(compared, 0);
}

// Shorter than the game: lines cut by the depth score 0, so the table and
// the small solver must respect the depth.
TEST_P(AgainstReference, EndgameWithDepthShorterThanTheEmpties) {
  int count = 0;
  for (int empties = 4; empties <= 12; ++empties)
    for (int depth = 1; depth < empties; ++depth) {
      if (!sampled(count)) continue;
      const RandomPosition p = random_position(empties * 100 + depth, empties);
      ASSERT_EQ(endgame(REFERENCE, p, depth), endgame(tested(), p, depth)) << describe(p, depth);
    }
}

// Windows other than the driver's: one that holds the value gives the same
// value and move; one the value cannot beat keeps its bound and the first
// move of the list, as the rules' root does.
TEST_P(AgainstReference, MidgameRootWindows) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const RandomPosition p = random_position(seed * 4243, 20 + static_cast<int>(seed) * 3);
    const Outcome full = midgame(REFERENCE, p, 4);
    const int toward = p.side;  // the bound the root moves is on this side
    for (const auto& [alpha, beta] :
         {std::pair{full.value - 1, full.value + 1}, std::pair{full.value - 300, INT_MAX},
          std::pair{INT_MIN, full.value + 7}, std::pair{full.value, full.value + 1},
          std::pair{full.value - 1, full.value}}) {
      // Keep to windows where the rules' value is not beyond the far bound.
      if (toward == BLACK ? full.value >= beta : full.value <= alpha) continue;
      EXPECT_EQ(midgame(REFERENCE, p, 4, alpha, beta), midgame(tested(), p, 4, alpha, beta))
          << describe(p, 4) << " window " << alpha << ", " << beta;
    }
  }
}

// A call below the root: the node after an incoming move, with the full
// window, including incoming moves that end the game or make a side pass.
TEST_P(AgainstReference, CallsBelowTheRoot) {
  int calls = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const int empties = 4 + static_cast<int>(seed % 11);
    const RandomPosition p = seed % 2 ? random_position(seed * 17, empties)
                                      : lopsided_position(seed * 17, empties, BLACK);
    MoveNumberGuard guard(p.number);
    for (int square = 0; square < 64; ++square) {
      const int row = square / 8, col = square % 8;
      if (check_move(p.board, p.side, row, col) != 'T') continue;
      // The node after the incoming move (row, col), white's turn after
      // black's and so on, with some score already gathered above it.
      const auto midgame_after = [&](const Searches& searches, int depth) {
        Outcome o{0, row, col};
        o.value = searches.search_midgame(p.board, o.row, o.col, -p.side, depth, INT_MIN, INT_MAX,
                                          17, move_number + 1);
        return o;
      };
      const auto endgame_after = [&](const Searches& searches, int depth) {
        Outcome o{0, row, col};
        o.value = searches.search_endgame(p.board, o.row, o.col, -p.side, depth, INT_MIN, INT_MAX,
                                          move_number + 1);
        return o;
      };
      for (int depth : {0, 1}) {
        EXPECT_EQ(midgame_after(REFERENCE, depth), midgame_after(tested(), depth))
            << describe(p, depth) << " midgame after " << row << "," << col;
        EXPECT_EQ(endgame_after(REFERENCE, depth + 3), endgame_after(tested(), depth + 3))
            << describe(p, depth + 3) << " endgame after " << row << "," << col;
        ++calls;
      }
    }
  }
  EXPECT_GT(calls, 100);
}

// The product is the one implementation checked so far; the reference
// against itself would prove nothing.
INSTANTIATE_TEST_SUITE_P(Search, AgainstReference, testing::Values(&PRODUCT),
                         [](const testing::TestParamInfo<const Searches*>& info) {
                           return std::string(info.param->name);
                         });

}  // namespace
