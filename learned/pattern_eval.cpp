#include "learned/pattern_eval.h"

int evaluate_pattern(const PatternWeights& weights, Bitboard mover, Bitboard opponent) {
  FeatureIndices indices;
  pattern_features(mover, opponent, indices);
  const std::int16_t* table = weights.values.data() + stage_of(mover, opponent) * WEIGHTS_PER_STAGE;
  int value = 0;
  for (const std::uint32_t index : indices) value += table[index];
  return value;
}
