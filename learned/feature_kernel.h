// The evaluation's inner loop as inline code, read by pattern_features and
// evaluate_pattern and by the learned search's tree, which is built once
// per kind of processor (search/learned_tree.cpp): inlined there, the same
// code runs with that processor's popcount and wider vectors. Callers
// outside those two places use learned/patterns.h and pattern_eval.h.
#ifndef OTHELLO_LEARNED_FEATURE_KERNEL_H_
#define OTHELLO_LEARNED_FEATURE_KERNEL_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "board/bitboard.h"
#include "learned/patterns.h"

// Pattern instances rounded up to whole vectors.
constexpr int FEATURE_LANES = 48;
static_assert(FEATURE_LANES >= PATTERN_INSTANCE_COUNT && power_of_3(10) < 65536);

// The configurations of all instances are sums of one row per half-row of
// the board: for each of the 16 nibbles of a bitboard and each of their 16
// values, what those discs add to every instance (a disc of the mover adds
// its square's power of three, the opponent's twice that). 16 lookups of
// one small table per side instead of a loop over discs; the table is 24
// KiB, so it stays in the fastest cache.
struct FeatureTables {
  alignas(32) std::array<std::array<std::array<std::uint16_t, FEATURE_LANES>, 16>, 16> nibbles;
  std::array<std::uint32_t, PATTERN_INSTANCE_COUNT> instance_offsets;  // each table's start
  std::array<std::uint32_t, GLOBAL_KIND_COUNT> global_offsets;
};

// Built once, from the layout of learned/patterns.cpp.
const FeatureTables& feature_tables();

namespace feature_kernel {

// Sixteen 16-bit lanes that add as one (the compiler's vector extension:
// one instruction where the processor has 256-bit vectors, two or plain
// code elsewhere).
using Lanes = std::uint16_t __attribute__((vector_size(32)));
constexpr int LANES_PER_VECTOR = sizeof(Lanes) / sizeof(std::uint16_t);
constexpr int VECTORS = FEATURE_LANES / LANES_PER_VECTOR;

// The global terms' entries, after the patterns'.
[[gnu::always_inline]] inline void global_features(const FeatureTables& tables, Bitboard mover,
                                                   Bitboard opponent, Bitboard mover_moves,
                                                   FeatureIndices& indices) {
  const Bitboard empties = ~(mover | opponent);
  const auto global = [&](GlobalKind kind, int value) {
    indices[PATTERN_INSTANCE_COUNT + kind] = tables.global_offsets[kind] + static_cast<std::uint32_t>(value);
  };
  global(MOVER_MOBILITY, std::min(std::popcount(mover_moves), MOBILITY_TABLE_SIZE - 1));
  global(OPPONENT_MOBILITY,
         std::min(std::popcount(legal_moves(opponent, mover)), MOBILITY_TABLE_SIZE - 1));
  global(MOVER_POTENTIAL,
         std::min(std::popcount(empties & neighbours(opponent)), POTENTIAL_TABLE_SIZE - 1));
  global(OPPONENT_POTENTIAL,
         std::min(std::popcount(empties & neighbours(mover)), POTENTIAL_TABLE_SIZE - 1));
  global(PARITY, std::popcount(empties) & 1);
  global(CONSTANT, 0);
}

// pattern_features. REQUIRES: mover_moves == legal_moves(mover, opponent).
[[gnu::always_inline]] inline void features(const FeatureTables& tables, Bitboard mover,
                                            Bitboard opponent, Bitboard mover_moves,
                                            FeatureIndices& indices) {
  std::array<Lanes, VECTORS> mine{}, theirs{};
  for (int nibble = 0; nibble < 16; ++nibble) {
    const std::uint16_t* m = tables.nibbles[nibble][(mover >> (4 * nibble)) & 15].data();
    const std::uint16_t* o = tables.nibbles[nibble][(opponent >> (4 * nibble)) & 15].data();
    for (int k = 0; k < VECTORS; ++k) {
      Lanes a, b;
      std::memcpy(&a, m + k * LANES_PER_VECTOR, sizeof a);
      std::memcpy(&b, o + k * LANES_PER_VECTOR, sizeof b);
      mine[k] += a;
      theirs[k] += b;
    }
  }
  for (int k = 0; k < VECTORS; ++k) {
    const Lanes configs = mine[k] + theirs[k] + theirs[k];
    for (int lane = 0; lane < LANES_PER_VECTOR; ++lane) {
      const int instance = k * LANES_PER_VECTOR + lane;
      if (instance < PATTERN_INSTANCE_COUNT)
        indices[instance] = tables.instance_offsets[instance] + configs[lane];
    }
  }
  global_features(tables, mover, opponent, mover_moves, indices);
}

// evaluate_pattern, on the weights of the position's stage.
// REQUIRES: mover_moves == legal_moves(mover, opponent).
[[gnu::always_inline]] inline int evaluate(const FeatureTables& tables,
                                           const std::int16_t* all_weights, Bitboard mover,
                                           Bitboard opponent, Bitboard mover_moves) {
  FeatureIndices indices;
  features(tables, mover, opponent, mover_moves, indices);
  const std::int16_t* table = all_weights + stage_of(mover, opponent) * WEIGHTS_PER_STAGE;
  int value = 0;
  for (const std::uint32_t index : indices) value += table[index];
  return value;
}

}  // namespace feature_kernel

#endif  // OTHELLO_LEARNED_FEATURE_KERNEL_H_
