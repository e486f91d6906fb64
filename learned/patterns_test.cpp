/*
 * Checks the feature indices in several ways: table lookups against a plain loop over the discs,
 * configurations updated move by move against fresh ones, symmetric images against each other, and
 * small positions counted by hand. The random inputs come from generators with fixed seeds, so a
 * failure repeats on the next run. The last two tests cover the evaluation's sum and the rule that
 * picks a stage.
 */
#include "learned/patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/bitboard.h"
#include "learned/feature_kernel.h"
#include "learned/pattern_eval.h"
#include "learned/weights.h"

namespace {

// Positions from random play, with side to move first.
std::vector<std::pair<Bitboard, Bitboard>> random_positions(int count) {
  std::vector<std::pair<Bitboard, Bitboard>> positions;
  // The generator is linear congruential modulo 2^64. Its low bits have short periods, so the
  // shift keeps just the high 31 bits.
  std::uint64_t state = 12345;
  const auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  while (static_cast<int>(positions.size()) < count) {
    Bitboard mover = 0x0000000810000000ULL, opponent = 0x0000001008000000ULL;
    // Between 0 and 57 plies, so the set can hold anything from the starting position to nearly
    // full boards; a game that finishes sooner is kept as it stands.
    const int plies = static_cast<int>(next() % 58);
    for (int ply = 0; ply < plies; ++ply) {
      Bitboard moves = legal_moves(mover, opponent);
      if (moves == 0) {
        // No move means a pass: the sides trade places, and if the other side cannot move either,
        // the game is over.
        std::swap(mover, opponent);
        moves = legal_moves(mover, opponent);
        if (moves == 0) break;
      }
      // Drops the lowest move a random number of times, fewer than there are moves, so at least
      // one is left to pick.
      for (int skip = static_cast<int>(next() % std::popcount(moves)); skip > 0; --skip) moves &= moves - 1;
      const int square = std::countr_zero(moves);
      const Bitboard flips = flipped_discs(square, mover, opponent);
      // The old opponent, less its flipped discs, moves next. next_mover is needed because each
      // new board is made from the other's old value.
      const Bitboard next_mover = opponent & ~flips;
      opponent = mover | flips | square_bit(square);
      mover = next_mover;
    }
    positions.push_back({mover, opponent});
  }
  return positions;
}

std::vector<std::uint32_t> canonical_features(Bitboard mover, Bitboard opponent) {
  FeatureIndices indices;
  pattern_features(mover, opponent, indices);
  std::vector<std::uint32_t> entries;
  // A symmetry moves a pattern to another instance, possibly with its squares read in another
  // order. canonical_entry removes the difference in order and the sort below removes the
  // difference in instance, so the two lists can be compared directly.
  for (const std::uint32_t index : indices) entries.push_back(canonical_entry(index));
  std::sort(entries.begin(), entries.end());
  return entries;
}

TEST(PatternFeatures, EverySymmetricImageReadsTheSameEntries) {
  for (const auto& [mover, opponent] : random_positions(200)) {
    const auto want = canonical_features(mover, opponent);
    for (int symmetry = 1; symmetry < 8; ++symmetry)
      EXPECT_EQ(want, canonical_features(symmetric_bitboard(mover, symmetry),
                                         symmetric_bitboard(opponent, symmetry)))
          << std::hex << mover << " " << opponent << " symmetry " << symmetry;
  }
}

TEST(PatternFeatures, TableLookupsMatchTheLoopOverDiscs) {
  std::vector<std::pair<Bitboard, Bitboard>> positions = random_positions(500);
  // Boards no game reaches too: full of one side, and random squares
  // shared out at random, so that every half-row takes many values.
  positions.push_back({~0ULL, 0});
  positions.push_back({0, ~0ULL});
  positions.push_back({0x5555555555555555ULL, 0xaaaaaaaaaaaaaaaaULL});
  std::uint64_t state = 99;
  for (int i = 0; i < 2000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const Bitboard occupied = state ^ (state >> 29);
    // The second draw splits occupied by a mask and its complement, so no square belongs to both
    // sides.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    positions.push_back({occupied & state, occupied & ~state});
  }
  for (const auto& [mover, opponent] : positions) {
    FeatureIndices fast, plain;
    pattern_features(mover, opponent, fast);
    pattern_features_by_discs(mover, opponent, plain);
    EXPECT_EQ(plain, fast) << std::hex << mover << " " << opponent;
  }
}

// The search carries both views of the configurations from move to move
// (after_move, and a swap for a pass) instead of summing them at each
// leaf: along random games played out to the end, each view must be what
// the plain loop over the discs finds for that side to move.
TEST(PatternFeatures, ConfigurationsKeptMoveByMoveMatchTheDiscs) {
  const FeatureTables& tables = feature_tables();
  const auto expect_view = [&](const ConfigurationLanes& view,
                               Bitboard mover, Bitboard opponent) {
    FeatureIndices plain;
    pattern_features_by_discs(mover, opponent, plain);
    for (int i = 0; i < PATTERN_INSTANCE_COUNT; ++i)
      ASSERT_EQ(plain[i], INSTANCE_TABLE_OFFSETS[i] + view[i])
          << "instance " << i << " of " << std::hex << mover << " " << opponent;
  };
  std::uint64_t state = 777;
  const auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  int passes = 0;
  for (int game = 0; game < 300; ++game) {
    Bitboard mover = 0x0000000810000000ULL, opponent = 0x0000001008000000ULL;
    Configurations configs;
    feature_kernel::configurations(tables, mover, opponent, configs);
    for (;;) {
      expect_view(configs.mover, mover, opponent);
      expect_view(configs.opponent, opponent, mover);
      // A failed ASSERT inside the lambda returns from the lambda alone, so the test has to stop
      // itself here.
      if (HasFatalFailure()) return;
      Bitboard moves = legal_moves(mover, opponent);
      if (moves == 0) {
        if (legal_moves(opponent, mover) == 0) break;
        std::swap(mover, opponent);
        // A pass changes no disc, so exchanging the two views is enough; the boards are swapped
        // along with them to stay in step.
        configs = feature_kernel::swapped(configs);
        ++passes;
        continue;
      }
      for (int skip = static_cast<int>(next() % std::popcount(moves)); skip > 0; --skip)
        moves &= moves - 1;
      const int square = std::countr_zero(moves);
      const Bitboard flips = flipped_discs(square, mover, opponent);
      // The result goes into a separate object because mover_after_move below still needs the
      // configurations from before the move.
      Configurations child;
      feature_kernel::after_move(tables, configs, square, flips, child);
      // What a leaf computes: the child's own view alone.
      ConfigurationLanes leaf;
      feature_kernel::mover_after_move(tables, configs, square, flips, leaf);
      ASSERT_EQ(child.mover, leaf);
      configs = child;
      const Bitboard next_mover = opponent & ~flips;
      opponent = mover | flips | square_bit(square);
      mover = next_mover;
    }
  }
  EXPECT_GT(passes, 10);  // the games did pass, so the swap was checked
}

TEST(PatternFeatures, EmptyBoardReadsEachTablesFirstEntry) {
  FeatureIndices indices;
  pattern_features(0, 0, indices);
  std::vector<std::uint32_t> offsets;
  for (int kind = 0; kind < PATTERN_KIND_COUNT; ++kind)
    offsets.push_back(static_cast<std::uint32_t>(pattern_table_offset(static_cast<PatternKind>(kind))));
  // 4 edges, 4 small corners, 8 large corners, 4 of each line, 2 + 4 x 4 diagonals.
  const std::vector<int> instances = {4, 4, 8, 4, 4, 4, 2, 4, 4, 4, 4};
  // With no discs each configuration is 0, so an instance's index is its table's start. The
  // indices run kind by kind in the order listed above.
  int at = 0;
  for (int kind = 0; kind < PATTERN_KIND_COUNT; ++kind)
    for (int i = 0; i < instances[kind]; ++i) EXPECT_EQ(offsets[kind], indices[at++]) << kind;
  EXPECT_EQ(PATTERN_INSTANCE_COUNT, at);
  EXPECT_EQ(static_cast<std::uint32_t>(global_table_offset(PARITY)), indices[PATTERN_INSTANCE_COUNT + PARITY]);
}

TEST(PatternFeatures, GlobalTermsCountMovesAndFrontier) {
  // The initial position, black to move: four moves each, parity even.
  const Bitboard black = 0x0000000810000000ULL, white = 0x0000001008000000ULL;
  FeatureIndices indices;
  pattern_features(black, white, indices);
  // Global entries follow the pattern instances in enum order: + 1 is the opponent's mobility, + 2
  // the mover's potential and + 4 the parity, which is even with 60 empty squares.
  EXPECT_EQ(global_table_offset(MOVER_MOBILITY) + 4, static_cast<int>(indices[PATTERN_INSTANCE_COUNT]));
  EXPECT_EQ(global_table_offset(OPPONENT_MOBILITY) + 4, static_cast<int>(indices[PATTERN_INSTANCE_COUNT + 1]));
  // Ten empty squares touch the two white discs.
  EXPECT_EQ(global_table_offset(MOVER_POTENTIAL) + 10, static_cast<int>(indices[PATTERN_INSTANCE_COUNT + 2]));
  EXPECT_EQ(global_table_offset(PARITY), static_cast<int>(indices[PATTERN_INSTANCE_COUNT + 4]));
}

TEST(PatternEval, SumsTheStagesEntries) {
  auto weights = std::make_unique<PatternWeights>();
  const Bitboard mover = 0x0000000810000000ULL, opponent = 0x0000001008000000ULL;
  EXPECT_EQ(0, evaluate_pattern(*weights, mover, opponent));
  FeatureIndices indices;
  pattern_features(mover, opponent, indices);
  const int stage = stage_of(mover, opponent);
  // The four edges are empty: their one entry counts four times.
  weights->values[stage * WEIGHTS_PER_STAGE + indices[0]] = 100;
  weights->values[stage * WEIGHTS_PER_STAGE + indices[PATTERN_INSTANCE_COUNT + CONSTANT]] = -30;
  weights->values[(stage + 1) * WEIGHTS_PER_STAGE + indices[0]] = 999;  // another stage's
  // 4 * 100 - 30 = 370. Reading the next stage's block as well, or instead, would bring the 999
  // into the total.
  EXPECT_EQ(370, evaluate_pattern(*weights, mover, opponent));
}

TEST(PatternEval, StagesByDiscs) {
  struct Case { int discs, stage; };
  // Most pairs sit on stage boundaries: 45 discs give 39 / 5 = 7 and 46 give 40 / 5 = 8. With 4
  // discs, -2 / 5 truncates to 0.
  for (const Case c : {Case{4, 0}, Case{10, 0}, Case{11, 1}, Case{45, 7}, Case{46, 8}, Case{50, 8},
                       Case{51, 9}, Case{60, 10}, Case{61, STAGE_COUNT - 1}, Case{64, STAGE_COUNT - 1}})
    EXPECT_EQ(c.stage, stage_of_discs(c.discs)) << c.discs;
}

}  // namespace
