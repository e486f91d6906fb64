// The engine: the unit its values carry, the one way it is made (and
// refused), and engines on different weights side by side in one process.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/bitboard.h"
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
// over, whose value is the margin the plain reference solve proves.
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

// The moves a learned engine chooses over a few positions.
std::vector<EngineMove> moves_of(Engine& engine, const std::vector<RandomPosition>& positions) {
  std::vector<EngineMove> moves;
  for (const RandomPosition& p : positions) moves.push_back(engine.choose_move(p.board, p.side));
  return moves;
}

bool same(const EngineMove& a, const EngineMove& b) {
  return a.row == b.row && a.col == b.col && a.value.unit == b.value.unit &&
         a.value.for_black == b.value.for_black;
}

// Each engine owns its weights and tables: two on different weights, asked
// in turn, answer as each does alone, and they do not all agree.
TEST(Engine, TwoEnginesOnDifferentWeightsKeepToTheirOwn) {
  std::vector<RandomPosition> positions;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) positions.push_back(random_position(seed, 36));
  const PlayPolicy& policy = policy_for_level(6);
  Engine alone_a(policy, seeded_weights(21, 64)), alone_b(policy, seeded_weights(22, 64));
  const std::vector<EngineMove> want_a = moves_of(alone_a, positions);
  const std::vector<EngineMove> want_b = moves_of(alone_b, positions);
  Engine a(policy, seeded_weights(21, 64)), b(policy, seeded_weights(22, 64));
  int differ = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const RandomPosition& p = positions[i];
    EXPECT_TRUE(same(want_b[i], b.choose_move(p.board, p.side))) << i;
    EXPECT_TRUE(same(want_a[i], a.choose_move(p.board, p.side))) << i;
    differ += !same(want_a[i], want_b[i]);
  }
  EXPECT_GT(differ, 0);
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

}  // namespace
