// The weights file the game ships: it loads, it was made by tools/train, and
// it gives every symmetric image of a position one value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "learned/pattern_eval.h"
#include "learned/weights.h"

namespace {

TEST(ShippedWeights, LoadsAndJudgesPlainPositions) {
  auto weights = std::make_unique<PatternWeights>();
  ASSERT_EQ(WeightsStatus::ok, load_weights(SHIPPED_WEIGHTS, *weights));
  EXPECT_NE(std::string::npos, weights->description.find("tools/train with"));
  // The start is even: within a few discs.
  const Bitboard black = 0x0000000810000000ULL, white = 0x0000001008000000ULL;
  EXPECT_LT(std::abs(evaluate_pattern(*weights, black, white)), 4 * EVAL_SCALE);
  // Weights shared across the symmetries: every image of a position, here
  // one after a few opening moves, has the same value.
  const Bitboard mover = 0x0000083c18080000ULL, opponent = 0x0000100020100000ULL;
  const int value = evaluate_pattern(*weights, mover, opponent);
  for (int symmetry = 1; symmetry < 8; ++symmetry)
    EXPECT_EQ(value, evaluate_pattern(*weights, symmetric_bitboard(mover, symmetry),
                                      symmetric_bitboard(opponent, symmetry)))
        << symmetry;
}

}  // namespace
