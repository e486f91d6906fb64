#include "learned/pattern_eval.h"

int evaluate_pattern(const PatternWeights& weights, Bitboard mover, Bitboard opponent) {
  return evaluate_pattern(weights, mover, opponent, legal_moves(mover, opponent));
}

int evaluate_pattern(const PatternWeights& weights, Bitboard mover, Bitboard opponent,
                     Bitboard mover_moves) {
  FeatureIndices indices;
  pattern_features(mover, opponent, mover_moves, indices);
  const std::int16_t* table = weights.values.data() + stage_of(mover, opponent) * WEIGHTS_PER_STAGE;
  int value = 0;
  for (const std::uint32_t index : indices) value += table[index];
  return value;
}
