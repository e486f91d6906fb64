#include "testing/seeded_weights.h"

#include <bit>

std::unique_ptr<PatternWeights> seeded_weights(std::uint64_t seed, int spread) {
  auto weights = std::make_unique<PatternWeights>();
  // The top bits of a linear congruential generator, enough of them for spread.
  const int shift = 64 - std::bit_width(static_cast<unsigned>(2 * spread - 1));
  std::uint64_t state = seed;
  for (auto& value : weights->values) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    value = static_cast<std::int16_t>(static_cast<int>(state >> shift) - spread);
  }
  weights->description = "seeded, for the tests";
  return weights;
}
