/*
 * Scores a position by passing the shared feature tables and the weight array to
 * feature_kernel::evaluate; the shorter overload generates the mover's legal moves first.
 */
#include "learned/pattern_eval.h"

#include "learned/feature_kernel.h"

int evaluate_pattern(const PatternWeights& weights, Bitboard mover, Bitboard opponent) {
  return evaluate_pattern(weights, mover, opponent, legal_moves(mover, opponent));
}

int evaluate_pattern(const PatternWeights& weights, Bitboard mover, Bitboard opponent,
                     Bitboard mover_moves) {
  static const FeatureTables& tables = feature_tables();
  return feature_kernel::evaluate(tables, weights.values.data(), mover, opponent, mover_moves);
}
