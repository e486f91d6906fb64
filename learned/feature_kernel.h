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
// KiB, so it stays in the fastest cache. The search, which knows the move
// that made a position, adds only the rows of the squares the move changed
// (squares, 6 KiB).
struct FeatureTables {
  alignas(32) std::array<std::array<std::array<std::uint16_t, FEATURE_LANES>, 16>, 16> nibbles;
  // What a disc of the mover on each square adds to every instance.
  alignas(32) std::array<std::array<std::uint16_t, FEATURE_LANES>, 64> squares;
};

// Built once, from the layout of learned/patterns.cpp.
const FeatureTables& feature_tables();

// The configuration of every instance as each side sees it: lane i of
// mover counts the mover's discs as digit 1 and the opponent's as 2, lane
// i of opponent the other way round (the opponent's view when it is to
// move). A move changes only the instances through the squares it turns,
// so a search carries these from node to node instead of summing them
// anew at every leaf, and a pass is a swap. Plain arrays, read and written
// as vectors, so that nothing on the stack asks for more than the
// platform's own alignment.
using ConfigurationLanes = std::array<std::uint16_t, FEATURE_LANES>;
struct Configurations {
  ConfigurationLanes mover, opponent;
};

namespace feature_kernel {

// Sixteen 16-bit lanes that add as one (the compiler's vector extension:
// one instruction where the processor has 256-bit vectors, two or plain
// code elsewhere).
using Lanes = std::uint16_t __attribute__((vector_size(32)));
constexpr int LANES_PER_VECTOR = sizeof(Lanes) / sizeof(std::uint16_t);
constexpr int VECTORS = FEATURE_LANES / LANES_PER_VECTOR;

// Vector k of 48 lanes. The vectors go in and out through references: a
// vector passed by value would change the calling convention between the
// builds.
[[gnu::always_inline]] inline void load(Lanes& v, const std::uint16_t* lanes, int k) {
  std::memcpy(&v, lanes + k * LANES_PER_VECTOR, sizeof v);
}
[[gnu::always_inline]] inline void store(std::uint16_t* lanes, int k, const Lanes& v) {
  std::memcpy(lanes + k * LANES_PER_VECTOR, &v, sizeof v);
}

// Both views of a position, summed from the nibble rows.
[[gnu::always_inline]] inline void configurations(const FeatureTables& tables, Bitboard mover,
                                                  Bitboard opponent, Configurations& out) {
  std::array<Lanes, VECTORS> mine{}, theirs{};
  for (int nibble = 0; nibble < 16; ++nibble) {
    const std::uint16_t* m = tables.nibbles[nibble][(mover >> (4 * nibble)) & 15].data();
    const std::uint16_t* o = tables.nibbles[nibble][(opponent >> (4 * nibble)) & 15].data();
    for (int k = 0; k < VECTORS; ++k) {
      Lanes a, b;
      load(a, m, k);
      load(b, o, k);
      mine[k] += a;
      theirs[k] += b;
    }
  }
  for (int k = 0; k < VECTORS; ++k) {
    store(out.mover.data(), k, mine[k] + theirs[k] + theirs[k]);
    store(out.opponent.data(), k, theirs[k] + mine[k] + mine[k]);
  }
}

// The rows of square (the disc placed) and of flips (the discs turned),
// each summed over the vectors, for after.
struct MoveRows {
  std::array<Lanes, VECTORS> placed, flipped;
};
[[gnu::always_inline]] inline void move_rows(const FeatureTables& tables, int square,
                                             Bitboard flips, MoveRows& rows) {
  for (int k = 0; k < VECTORS; ++k) {
    load(rows.placed[k], tables.squares[square].data(), k);
    rows.flipped[k] = Lanes{};
  }
  for (Bitboard b = flips; b != 0; b &= b - 1) {
    const std::uint16_t* row = tables.squares[std::countr_zero(b)].data();
    for (int k = 0; k < VECTORS; ++k) {
      Lanes v;
      load(v, row, k);
      rows.flipped[k] += v;
    }
  }
}

// The child's configurations after the mover's disc on square turned
// flips: its mover is the parent's opponent. The placed disc becomes a 1
// in the parent mover's view and a 2 in the other; each turned disc goes
// from 2 to 1 in the first and from 1 to 2 in the second. The lanes wrap
// modulo 2^16, and every sum ends in range, so the order does not matter.
[[gnu::always_inline]] inline void after_move(const FeatureTables& tables,
                                              const Configurations& parent, int square,
                                              Bitboard flips, Configurations& child) {
  MoveRows rows;
  move_rows(tables, square, flips, rows);
  for (int k = 0; k < VECTORS; ++k) {
    Lanes mover, opponent;
    load(mover, parent.mover.data(), k);
    load(opponent, parent.opponent.data(), k);
    store(child.opponent.data(), k, mover + rows.placed[k] - rows.flipped[k]);
    store(child.mover.data(), k, opponent + rows.placed[k] + rows.placed[k] + rows.flipped[k]);
  }
}

// The child's own view alone, all a leaf reads.
[[gnu::always_inline]] inline void mover_after_move(const FeatureTables& tables,
                                                    const Configurations& parent, int square,
                                                    Bitboard flips, ConfigurationLanes& child) {
  MoveRows rows;
  move_rows(tables, square, flips, rows);
  for (int k = 0; k < VECTORS; ++k) {
    Lanes opponent;
    load(opponent, parent.opponent.data(), k);
    store(child.data(), k, opponent + rows.placed[k] + rows.placed[k] + rows.flipped[k]);
  }
}

// The same position for the other side to move.
inline Configurations swapped(const Configurations& c) { return {c.opponent, c.mover}; }

// The global terms' counts, by kind.
// REQUIRES: mover_moves == legal_moves(mover, opponent) and
// opponent_moves == legal_moves(opponent, mover).
[[gnu::always_inline]] inline std::array<int, GLOBAL_KIND_COUNT> global_values(
    Bitboard mover, Bitboard opponent, Bitboard mover_moves, Bitboard opponent_moves) {
  const Bitboard empties = ~(mover | opponent);
  std::array<int, GLOBAL_KIND_COUNT> values{};
  values[MOVER_MOBILITY] = std::min(std::popcount(mover_moves), MOBILITY_TABLE_SIZE - 1);
  values[OPPONENT_MOBILITY] = std::min(std::popcount(opponent_moves), MOBILITY_TABLE_SIZE - 1);
  values[MOVER_POTENTIAL] =
      std::min(std::popcount(empties & neighbours(opponent)), POTENTIAL_TABLE_SIZE - 1);
  values[OPPONENT_POTENTIAL] =
      std::min(std::popcount(empties & neighbours(mover)), POTENTIAL_TABLE_SIZE - 1);
  values[PARITY] = std::popcount(empties) & 1;
  values[CONSTANT] = 0;
  return values;
}

// The global terms' entries, after the patterns'.
[[gnu::always_inline]] inline void global_features(Bitboard mover, Bitboard opponent,
                                                   Bitboard mover_moves, FeatureIndices& indices) {
  const std::array<int, GLOBAL_KIND_COUNT> values =
      global_values(mover, opponent, mover_moves, legal_moves(opponent, mover));
  for (int kind = 0; kind < GLOBAL_KIND_COUNT; ++kind)
    indices[PATTERN_INSTANCE_COUNT + kind] =
        GLOBAL_TABLE_OFFSETS[kind] + static_cast<std::uint32_t>(values[kind]);
}

// pattern_features. REQUIRES: mover_moves == legal_moves(mover, opponent).
[[gnu::always_inline]] inline void features(const FeatureTables& tables, Bitboard mover,
                                            Bitboard opponent, Bitboard mover_moves,
                                            FeatureIndices& indices) {
  Configurations configs;
  configurations(tables, mover, opponent, configs);
  for (int instance = 0; instance < PATTERN_INSTANCE_COUNT; ++instance)
    indices[instance] = INSTANCE_TABLE_OFFSETS[instance] + configs.mover[instance];
  global_features(mover, opponent, mover_moves, indices);
}

// evaluate_pattern on the mover's view of the configurations, on the
// weights of the position's stage: one entry per feature, added up.
// REQUIRES: mover_configs are the mover's view of (mover, opponent),
// mover_moves == legal_moves(mover, opponent) and opponent_moves ==
// legal_moves(opponent, mover).
[[gnu::always_inline]] inline int evaluate(const std::int16_t* all_weights,
                                           const ConfigurationLanes& mover_configs, Bitboard mover,
                                           Bitboard opponent, Bitboard mover_moves,
                                           Bitboard opponent_moves) {
  const std::int16_t* table = all_weights + stage_of(mover, opponent) * WEIGHTS_PER_STAGE;
  int value = 0;
  // Unrolled, each table's offset is a constant of its load.
#pragma GCC unroll 48
  for (int instance = 0; instance < PATTERN_INSTANCE_COUNT; ++instance)
    value += table[INSTANCE_TABLE_OFFSETS[instance] + mover_configs[instance]];
  const std::array<int, GLOBAL_KIND_COUNT> values =
      global_values(mover, opponent, mover_moves, opponent_moves);
  for (int kind = 0; kind < GLOBAL_KIND_COUNT; ++kind)
    value += table[GLOBAL_TABLE_OFFSETS[kind] + static_cast<std::uint32_t>(values[kind])];
  return value;
}

// evaluate_pattern from the discs alone.
[[gnu::always_inline]] inline int evaluate(const FeatureTables& tables,
                                           const std::int16_t* all_weights, Bitboard mover,
                                           Bitboard opponent, Bitboard mover_moves) {
  Configurations configs;
  configurations(tables, mover, opponent, configs);
  return evaluate(all_weights, configs.mover, mover, opponent, mover_moves,
                  legal_moves(opponent, mover));
}

}  // namespace feature_kernel

#endif  // OTHELLO_LEARNED_FEATURE_KERNEL_H_
