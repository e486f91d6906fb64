/*
 * Fills the weights from one seeded generator, so equal arguments give equal weights.
 */
#include "testing/seeded_weights.h"

#include "testing/random_game.h"

std::unique_ptr<PatternWeights> seeded_weights(std::uint64_t seed, int spread) {
  auto weights = std::make_unique<PatternWeights>();
  std::uint64_t state = seed;
  // Must not be 0, being the divisor; spread 100 maps remainders 0 to 199 onto -100 to 99.
  const auto range = static_cast<std::uint64_t>(2 * spread);
  for (auto& value : weights->values)
    value = static_cast<std::int16_t>(static_cast<int>(next_random(state) % range) - spread);
  weights->description = "seeded, for the tests";
  return weights;
}
