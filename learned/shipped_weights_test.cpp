// The weights file the game ships: it loads, it was made by tools/train, and
// it judges the positions a player meets sensibly.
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
  // Late in a game, four corners and both long edges are worth a lot.
  const Bitboard strong = 0xff818181818181ffULL, weak = 0x007e7e7e7e7e7e00ULL & ~0x0000001818000000ULL;
  EXPECT_GT(evaluate_pattern(*weights, strong, weak), 10 * EVAL_SCALE);
  EXPECT_LT(evaluate_pattern(*weights, weak, strong), -10 * EVAL_SCALE);
}

}  // namespace
