// The engine: the unit its values carry, the one way it is made (and
// refused), and engines on different weights side by side in one process.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "board/bitboard.h"
#include "book/strong_book.h"
#include "learned/pattern_eval.h"
#include "testing/move_number_guard.h"
#include "testing/random_game.h"
#include "testing/seeded_weights.h"
#include "testing/temp_folder.h"

namespace {

TEST(MoveValue, MarginForEitherSide) {
  struct Case { MoveValue value; int side; int want; };
  for (const Case c : {Case{{ValueUnit::EXACT_DISCS, 6}, BLACK, 6},
                       Case{{ValueUnit::EXACT_DISCS, 6}, WHITE, -6},
                       Case{{ValueUnit::EXPECTED_DISCS, -3}, WHITE, 3},
                       Case{{ValueUnit::EXPECTED_DISCS, 0}, BLACK, 0}}) {
    ASSERT_TRUE(c.value.is_margin());
    EXPECT_EQ(c.want, c.value.margin_for(c.side)) << c.value.for_black << " " << c.side;
  }
  EXPECT_FALSE((MoveValue{ValueUnit::POINTS, 40}).is_margin());
  EXPECT_EQ(-40, (MoveValue{ValueUnit::POINTS, 40}).for_side(WHITE));
}

// The default evaluation's values are points until its exact solver takes
// over, whose value is an exact margin: the one a fresh engine, solving the
// position after the move for the opponent, finds too.
TEST(Engine, DefaultLevelsSayWhenTheirValueIsAMargin) {
  Engine engine(DEFAULT_POLICY);
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const RandomPosition midgame = random_position(seed, 30);
    {
      const MoveNumberGuard at(midgame.number);
      EXPECT_EQ(ValueUnit::POINTS, engine.choose_move(midgame.board, midgame.side).value.unit);
    }
    const RandomPosition late = random_position(seed, 12);
    const MoveNumberGuard at(late.number);
    const EngineMove move = engine.choose_move(late.board, late.side);
    ASSERT_EQ(ValueUnit::EXACT_DISCS, move.value.unit) << seed;
    EXPECT_EQ(check_move(late.board, late.side, move.row, move.col), 'T');
    // The margin after the move, solved by a fresh engine for the opponent.
    Board after = late.board;
    place_disc(late.side, move.row, move.col, after);
    if (turn_status(after, -late.side) != 1) continue;
    const MoveNumberGuard next(late.number + 1);
    EXPECT_EQ(move.value.margin_for(late.side),
              Engine(DEFAULT_POLICY).choose_move(after, -late.side).value.margin_for(late.side))
        << seed;
  }
}

class MakeEngineTest : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return (folder_.path() / name).string(); }
  void write(const std::string& file, const std::string& bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  TempFolder folder_;
};

TEST_F(MakeEngineTest, LearnedLevelsReadTheirWeightsFileAndRefuseABadOne) {
  const std::string good = path("good.dat"), damaged = path("damaged.dat");
  std::string bytes = serialize_weights(*seeded_weights(1, 8));
  write(good, bytes);
  bytes[bytes.size() / 2] ^= 0x20;
  write(damaged, bytes);
  struct Case { std::string file; WeightsStatus want; };
  for (const Case& c : {Case{good, WeightsStatus::ok}, Case{damaged, WeightsStatus::bad_checksum},
                        Case{path("missing.dat"), WeightsStatus::missing},
                        Case{folder_.path().string(), WeightsStatus::not_regular_file}}) {
    const MadeEngine made = make_engine(policy_for_level(7), c.file);
    EXPECT_EQ(c.want, made.status) << c.file;
    EXPECT_EQ(c.want == WeightsStatus::ok, made.engine != nullptr) << c.file;
    EXPECT_EQ(c.file, made.weights_path);
  }
}

TEST_F(MakeEngineTest, DefaultLevelsReadNoFile) {
  for (int level = LOWEST_LEVEL; level < LEARNED_LEVEL; ++level) {
    const MadeEngine made = make_engine(policy_for_level(level), path("missing.dat"));
    ASSERT_NE(nullptr, made.engine) << level;
    EXPECT_EQ(nullptr, made.engine->weights());
    EXPECT_EQ("", made.weights_path);
    EXPECT_EQ(level, made.engine->policy().level);
  }
}

// What an engine answers over a few positions: each move with its nodes.
struct Answer {
  EngineMove move;
  std::uint64_t nodes;
};

std::vector<Answer> answers_of(Engine& engine, const std::vector<RandomPosition>& positions) {
  std::vector<Answer> answers;
  for (const RandomPosition& p : positions)
    answers.push_back({engine.choose_move(p.board, p.side), engine.nodes()});
  return answers;
}

bool same(const EngineMove& a, const EngineMove& b) {
  return a.row == b.row && a.col == b.col && a.value.unit == b.value.unit &&
         a.value.for_black == b.value.for_black;
}

// The same moves and values, found with the same nodes.
void expect_same(const std::vector<Answer>& want, const std::vector<Answer>& got,
                 const std::string& who) {
  ASSERT_EQ(want.size(), got.size()) << who;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_TRUE(same(want[i].move, got[i].move)) << who << " position " << i;
    EXPECT_EQ(want[i].nodes, got[i].nodes) << who << " position " << i;
  }
}

// Middle-game positions, and positions that level 6 (and level 3) solve
// exactly, so that both the midgame search's table and the solver's are
// used.
std::vector<RandomPosition> midgame_and_exact_positions() {
  std::vector<RandomPosition> positions;
  for (std::uint64_t seed = 1; seed <= 4; ++seed) positions.push_back(random_position(seed, 36));
  for (std::uint64_t seed = 5; seed <= 8; ++seed) positions.push_back(random_position(seed, 15));
  return positions;
}

// Each engine owns its weights and tables: two on different weights, asked
// in turn, answer as each does alone, with the same nodes, and they do not
// all agree. Half the positions are solved exactly: the solver's table is
// each engine's own too.
TEST(Engine, TwoEnginesOnDifferentWeightsKeepToTheirOwn) {
  const std::vector<RandomPosition> positions = midgame_and_exact_positions();
  const PlayPolicy& policy = policy_for_level(6);
  Engine alone_a(policy, seeded_weights(21, 64)), alone_b(policy, seeded_weights(22, 64));
  const std::vector<Answer> want_a = answers_of(alone_a, positions);
  const std::vector<Answer> want_b = answers_of(alone_b, positions);
  Engine a(policy, seeded_weights(21, 64)), b(policy, seeded_weights(22, 64));
  std::vector<Answer> got_a, got_b;
  int differ = 0, solved = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const RandomPosition& p = positions[i];
    got_b.push_back({b.choose_move(p.board, p.side), b.nodes()});
    got_a.push_back({a.choose_move(p.board, p.side), a.nodes()});
    differ += !same(want_a[i].move, want_b[i].move) || want_a[i].nodes != want_b[i].nodes;
    solved += want_a[i].move.value.unit == ValueUnit::EXACT_DISCS;
  }
  expect_same(want_a, got_a, "a");
  expect_same(want_b, got_b, "b");
  EXPECT_GT(differ, 0);
  EXPECT_EQ(4, solved);
}

// Engines on two threads at once answer as each does alone, with the same
// nodes: nothing a search keeps is shared between engines (a table, a
// count or a clock shared would change the nodes, if not the moves). One
// pair on the learned evaluation with different weights, one of level 3
// (the default evaluation) and a learned level.
TEST(Engine, EnginesOnTwoThreadsAtOnceAnswerAsEachAlone) {
  const std::vector<RandomPosition> positions = midgame_and_exact_positions();
  struct Pair {
    int level_a, level_b;
  };
  for (const Pair pair : {Pair{6, 6}, Pair{3, 6}}) {
    const auto make = [](int level, std::uint64_t seed) {
      const PlayPolicy& policy = policy_for_level(level);
      return policy.learned ? std::make_unique<Engine>(policy, seeded_weights(seed, 64))
                            : std::make_unique<Engine>(policy);
    };
    const std::vector<Answer> want_a = answers_of(*make(pair.level_a, 31), positions);
    const std::vector<Answer> want_b = answers_of(*make(pair.level_b, 32), positions);
    std::unique_ptr<Engine> a = make(pair.level_a, 31), b = make(pair.level_b, 32);
    // Several rounds each, so that the searches overlap whatever the
    // threads' start.
    constexpr int ROUNDS = 2;
    std::vector<std::vector<Answer>> got_a(ROUNDS), got_b(ROUNDS);
    std::thread other([&] {
      for (std::vector<Answer>& round : got_b) round = answers_of(*b, positions);
    });
    for (std::vector<Answer>& round : got_a) round = answers_of(*a, positions);
    other.join();
    for (int r = 0; r < ROUNDS; ++r) {
      expect_same(want_a, got_a[r], "level " + std::to_string(pair.level_a));
      expect_same(want_b, got_b[r], "level " + std::to_string(pair.level_b));
    }
  }
}

// The cut-offs come with the weights: the shipped file carries the fits
// made on it, and weights without fits search as a level without cut-offs,
// never with fits of other weights.
TEST(Engine, CutOffsComeOnlyFromTheWeightsOwnFits) {
  auto shipped = std::make_unique<PatternWeights>();
  ASSERT_EQ(WeightsStatus::ok, load_weights(SHIPPED_WEIGHTS, *shipped));
  EXPECT_GE(shipped->probcut.fitted_depth, 3);
  EXPECT_NE(std::string::npos, shipped->description.find("cut-offs: tools/fit_probcut"));

  auto unfitted = std::make_unique<PatternWeights>(*shipped);
  unfitted->probcut = ProbCutFits{};
  PlayPolicy without = policy_for_level(7);
  without.probcut_width = 0;
  Engine fitted(policy_for_level(7), std::make_unique<PatternWeights>(*shipped));
  Engine plain(without, std::move(shipped));
  Engine bare(policy_for_level(7), std::move(unfitted));
  std::uint64_t fitted_nodes = 0, plain_nodes = 0;
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    const RandomPosition p = random_position(seed + 40, 40);
    const EngineMove with_none = bare.choose_move(p.board, p.side);
    EXPECT_TRUE(same(plain.choose_move(p.board, p.side), with_none)) << seed;
    EXPECT_EQ(plain.nodes(), bare.nodes()) << seed;
    plain_nodes += plain.nodes();
    fitted.choose_move(p.board, p.side);
    fitted_nodes += fitted.nodes();
  }
  EXPECT_LT(fitted_nodes, plain_nodes);
}

// A time limit stops the learned levels' search: with none to spare the
// move is still legal and comes from a small part of the search (the depth
// and budget decide alone without one). Levels 1 to 5 play their own moves
// whatever the limit; best_moves gives them their choice alone.
TEST(Engine, TimeLimitStopsTheLearnedSearchOnly) {
  std::vector<RandomPosition> positions;
  for (std::uint64_t seed = 1; seed <= 3; ++seed) positions.push_back(random_position(seed + 60, 36));
  // Level 10's row with a smaller budget, for the test's time.
  PlayPolicy policy = policy_for_level(10);
  policy.node_budget = 300'000;
  Engine learned(policy, seeded_weights(23, 64));
  for (const RandomPosition& p : positions) {
    const EngineMove free = learned.choose_move(p.board, p.side);
    const std::uint64_t free_nodes = learned.nodes();
    const EngineMove hurried = learned.choose_move(p.board, p.side, std::chrono::seconds(0));
    EXPECT_EQ('T', check_move(p.board, p.side, hurried.row, hurried.col));
    EXPECT_LT(learned.nodes(), free_nodes / 10);
    EXPECT_TRUE(same(free, learned.choose_move(p.board, p.side)));
  }
  for (int level = LOWEST_LEVEL; level < LEARNED_LEVEL; ++level) {
    Engine engine(policy_for_level(level));
    for (const RandomPosition& p : positions) {
      const MoveNumberGuard at(p.number);
      const EngineMove free = engine.choose_move(p.board, p.side);
      EXPECT_TRUE(same(free, engine.choose_move(p.board, p.side, std::chrono::seconds(0))))
          << level;
      const std::vector<EngineMove> ranked = engine.best_moves(p.board, p.side, 5);
      ASSERT_EQ(1u, ranked.size()) << level;
      EXPECT_TRUE(same(free, ranked[0])) << level;
    }
  }
}



// An engine for a GUI bounds its solves without a clock: one given up is
// the midgame search's move, the same every time; within the budget, or
// with none set, the solve stands. The midgame search has its budget.
TEST(Engine, BoundedSolveGivesWayToTheMidgameSearch) {
  PlayPolicy policy = policy_for_level(10);
  policy.node_budget = 300'000;
  Engine learned(policy, seeded_weights(23, 64));
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    const RandomPosition p = random_position(seed + 80, 61 - policy.exact_from);
    const EngineMove solved = learned.choose_move(p.board, p.side);
    ASSERT_EQ(ValueUnit::EXACT_DISCS, solved.value.unit) << seed;
    learned.bound_exact_solves(std::chrono::hours(1));
    EXPECT_TRUE(same(solved, learned.choose_move(p.board, p.side))) << seed;
    learned.bound_exact_solves(std::chrono::nanoseconds(1));
    const EngineMove given_up = learned.choose_move(p.board, p.side);
    EXPECT_NE(ValueUnit::EXACT_DISCS, given_up.value.unit) << seed;
    EXPECT_EQ('T', check_move(p.board, p.side, given_up.row, given_up.col));
    EXPECT_TRUE(same(given_up, learned.choose_move(p.board, p.side))) << seed;
    EXPECT_NE(ValueUnit::EXACT_DISCS, learned.best_moves(p.board, p.side, 3).front().value.unit);
    // A clock's own limit decides when there is one.
    learned.bound_exact_solves(std::chrono::hours(1));
    EXPECT_TRUE(same(solved, learned.choose_move(p.board, p.side, std::chrono::hours(1)))) << seed;
  }
}

// A book of the position after black's f5: its three replies worth, to
// white, 3, 2.5 and 0 discs.
struct RepliesBook {
  Board board;
  std::vector<int> squares;  // the replies, best first
  std::shared_ptr<const StrongBook> book;
};

RepliesBook replies_book() {
  RepliesBook r;
  init_board(r.board);
  place_disc(BLACK, 4, 5, r.board);
  const Discs discs = discs_from_board(r.board);
  const Bitboard mover = discs_of(discs, WHITE), opponent = discs_of(discs, BLACK);
  std::vector<StrongBookEntry> entries;
  const auto add = [&](Bitboard m, Bitboard o, int value, std::uint8_t flags) {
    const auto [cm, co] = canonical_position(m, o);
    entries.push_back({cm, co, static_cast<std::int16_t>(value), flags});
  };
  add(mover, opponent, 3 * EVAL_SCALE, STRONG_BOOK_EXPANDED);
  const int values[] = {3 * EVAL_SCALE, 5 * EVAL_SCALE / 2, 0};
  int i = 0;
  for (Bitboard legal = legal_moves(mover, opponent); legal != 0; legal &= legal - 1, ++i) {
    const int square = std::countr_zero(legal);
    const BookChild child = *book_child(mover, opponent, square);
    add(child.next_mover, child.next_opponent, -values[i], 0);
    r.squares.push_back(square);
  }
  std::sort(entries.begin(), entries.end(), [](const StrongBookEntry& a, const StrongBookEntry& b) {
    return std::pair{a.mover, a.opponent} < std::pair{b.mover, b.opponent};
  });
  r.book = std::make_shared<const StrongBook>(entries, "");
  return r;
}

// In the book the engine answers at once, among the moves within its
// level's margin only, drawn by its own random source so that a seed
// repeats a game and games otherwise vary; hints and best moves take the
// best.
TEST(Engine, BookMovesVaryWithinTheLevelsMarginAndRepeatFromASeed) {
  const RepliesBook r = replies_book();
  ASSERT_EQ(r.squares.size(), 3u);
  struct Case { int level; std::set<int> allowed; };
  for (const Case& c : {Case{10, {r.squares[0], r.squares[1]}},
                        Case{6, {r.squares[0], r.squares[1], r.squares[2]}}}) {
    Engine engine(policy_for_level(c.level), seeded_weights(3, 64));
    engine.set_book(r.book);
    engine.seed_book_draws(5);
    std::set<int> drawn;
    std::vector<int> first_run;
    for (int i = 0; i < 200; ++i) {
      const EngineMove move = engine.choose_move(r.board, WHITE);
      ASSERT_TRUE(move.from_book);
      EXPECT_EQ(0u, engine.nodes());
      drawn.insert(move.row * 8 + move.col);
      first_run.push_back(move.row * 8 + move.col);
    }
    EXPECT_EQ(c.allowed, drawn) << c.level;
    engine.seed_book_draws(5);
    for (int i = 0; i < 200; ++i) {
      const EngineMove move = engine.choose_move(r.board, WHITE);
      ASSERT_EQ(first_run[i], move.row * 8 + move.col) << i;
    }
    const std::vector<EngineMove> best = engine.best_moves(r.board, WHITE, 2);
    ASSERT_EQ(2u, best.size());
    EXPECT_EQ(r.squares[0], best[0].row * 8 + best[0].col);
    EXPECT_EQ(r.squares[1], best[1].row * 8 + best[1].col);
    // 2.5 discs is shown, like a search's value, to the nearest disc.
    EXPECT_EQ(ValueUnit::EXPECTED_DISCS, best[0].value.unit);
    EXPECT_EQ(3, best[0].value.margin_for(WHITE));
    EXPECT_EQ(3, best[1].value.margin_for(WHITE));
  }
}

// Where the book has expanded nothing, the search plays as without it.
TEST(Engine, OutOfTheBookTheSearchPlaysAsWithout) {
  const RepliesBook r = replies_book();
  Board after = r.board;
  place_disc(WHITE, r.squares[0] / 8, r.squares[0] % 8, after);  // a leaf of the book
  Engine with(policy_for_level(6), seeded_weights(3, 64)), without(policy_for_level(6), seeded_weights(3, 64));
  with.set_book(r.book);
  const EngineMove a = with.choose_move(after, BLACK), b = without.choose_move(after, BLACK);
  EXPECT_FALSE(a.from_book);
  EXPECT_TRUE(same(a, b));
  EXPECT_GT(with.nodes(), 0u);
}

TEST_F(MakeEngineTest, TheBookIsReadWholeOrNotAtAll) {
  const std::string good = path("good.dat"), damaged = path("damaged.dat");
  std::string bytes = serialize_strong_book(*replies_book().book);
  write(good, bytes);
  bytes[bytes.size() / 2] ^= 0x20;
  write(damaged, bytes);
  struct Case { std::string file; WeightsStatus want; };
  for (const Case& c : {Case{good, WeightsStatus::ok}, Case{damaged, WeightsStatus::bad_checksum},
                        Case{path("missing.dat"), WeightsStatus::missing}}) {
    const LoadedBook loaded = load_engine_book(c.file);
    EXPECT_EQ(c.want, loaded.status) << c.file;
    EXPECT_EQ(c.want == WeightsStatus::ok, loaded.book != nullptr) << c.file;
    EXPECT_EQ(c.file, loaded.path);
  }
}

}  // namespace
