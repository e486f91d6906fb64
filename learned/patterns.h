// The features of the learned evaluation, one table entry each: for every
// instance of a pattern on the board, the configuration of its squares
// (empty, mover's, opponent's) indexes its pattern's table; the global
// terms (mobility, potential mobility, parity and a constant) index small
// tables of their own. Every instance of a pattern reads the same table,
// through squares listed in the same order up to the board's symmetries.
// The evaluation and the training tools compute features only here.
#ifndef OTHELLO_LEARNED_PATTERNS_H_
#define OTHELLO_LEARNED_PATTERNS_H_

#include <array>
#include <bit>
#include <cstdint>

#include "board/bitboard.h"

// The patterns: the edge with its two X-squares, the 3x3 and 2x5 corner
// regions, the second to fourth lines and the diagonals of 8 to 4 squares.
enum PatternKind {
  EDGE_2X, CORNER_3X3, CORNER_2X5, LINE_2, LINE_3, LINE_4,
  DIAGONAL_8, DIAGONAL_7, DIAGONAL_6, DIAGONAL_5, DIAGONAL_4,
  PATTERN_KIND_COUNT
};

// The global terms, each a table indexed by a count.
enum GlobalKind {
  MOVER_MOBILITY,      // the mover's legal moves
  OPPONENT_MOBILITY,   // the opponent's legal moves
  MOVER_POTENTIAL,     // empty squares beside the opponent's discs
  OPPONENT_POTENTIAL,  // empty squares beside the mover's discs
  PARITY,              // the number of empty squares is odd
  CONSTANT,            // always index 0
  GLOBAL_KIND_COUNT
};

constexpr int PATTERN_INSTANCE_COUNT = 46;
constexpr int FEATURE_COUNT = PATTERN_INSTANCE_COUNT + GLOBAL_KIND_COUNT;
constexpr int MOBILITY_TABLE_SIZE = 36;  // counts at or above 35 share the last entry
constexpr int POTENTIAL_TABLE_SIZE = 64;

constexpr int power_of_3(int n) { return n == 0 ? 1 : 3 * power_of_3(n - 1); }
// Squares per pattern, in PatternKind order.
constexpr std::array<int, PATTERN_KIND_COUNT> PATTERN_SQUARES = {10, 9, 10, 8, 8, 8, 8, 7, 6, 5, 4};
constexpr std::array<int, GLOBAL_KIND_COUNT> GLOBAL_TABLE_SIZES = {
    MOBILITY_TABLE_SIZE, MOBILITY_TABLE_SIZE, POTENTIAL_TABLE_SIZE, POTENTIAL_TABLE_SIZE, 2, 1};

// The weights of one stage: all tables end to end, patterns first.
constexpr int WEIGHTS_PER_STAGE = [] {
  int total = 0;
  for (const int squares : PATTERN_SQUARES) total += power_of_3(squares);
  for (const int size : GLOBAL_TABLE_SIZES) total += size;
  return total;
}();

// The instances of each pattern on the board (its distinct images under the
// board's symmetries), numbered kind by kind in PatternKind order.
constexpr std::array<int, PATTERN_KIND_COUNT> PATTERN_INSTANCES = {4, 4, 8, 4, 4, 4, 2, 4, 4, 4, 4};

// Where each instance's table and each global table start within a stage,
// known when compiling so that the evaluation reads every table at a fixed
// offset.
constexpr std::array<std::uint32_t, PATTERN_INSTANCE_COUNT> INSTANCE_TABLE_OFFSETS = [] {
  std::array<std::uint32_t, PATTERN_INSTANCE_COUNT> offsets{};
  std::uint32_t offset = 0;
  int instance = 0;
  for (int kind = 0; kind < PATTERN_KIND_COUNT; ++kind) {
    for (int i = 0; i < PATTERN_INSTANCES[kind]; ++i) offsets[instance++] = offset;
    offset += static_cast<std::uint32_t>(power_of_3(PATTERN_SQUARES[kind]));
  }
  return offsets;
}();
constexpr std::array<std::uint32_t, GLOBAL_KIND_COUNT> GLOBAL_TABLE_OFFSETS = [] {
  std::array<std::uint32_t, GLOBAL_KIND_COUNT> offsets{};
  std::uint32_t offset = 0;
  for (const int squares : PATTERN_SQUARES)
    offset += static_cast<std::uint32_t>(power_of_3(squares));
  for (int kind = 0; kind < GLOBAL_KIND_COUNT; ++kind) {
    offsets[kind] = offset;
    offset += static_cast<std::uint32_t>(GLOBAL_TABLE_SIZES[kind]);
  }
  return offsets;
}();

// The stages of the game, by discs on the board: five discs a stage, up to
// 10, 15, ... 60 discs, and the last from 61 to 64. Stages 8 (up to 18
// empty squares) and later are learned from exact values.
constexpr int STAGE_COUNT = 12;
constexpr int stage_of_discs(int discs) {
  const int stage = (discs - 6) / 5;
  return stage < 0 ? 0 : stage >= STAGE_COUNT ? STAGE_COUNT - 1 : stage;
}
constexpr int stage_of(Bitboard mover, Bitboard opponent) {
  return stage_of_discs(std::popcount(mover | opponent));
}

// The table entries a position reads within its stage's weights, one per
// feature: pattern instances first, then the global kinds in order.
using FeatureIndices = std::array<std::uint32_t, FEATURE_COUNT>;
void pattern_features(Bitboard mover, Bitboard opponent, FeatureIndices& indices);
// The same when the mover's legal moves are known already (a search has
// them). REQUIRES: mover_moves == legal_moves(mover, opponent).
void pattern_features(Bitboard mover, Bitboard opponent, Bitboard mover_moves,
                      FeatureIndices& indices);
// The same by a plain loop over the discs, for the tests to check the fast
// one against.
void pattern_features_by_discs(Bitboard mover, Bitboard opponent, FeatureIndices& indices);

// Where each kind's table starts within a stage, and its size.
int pattern_table_offset(PatternKind kind);
int pattern_table_size(PatternKind kind);
int global_table_offset(GlobalKind kind);

// The entry that stands for every configuration the pattern's own
// symmetries make equivalent (an edge read from either end, a corner read
// along its row or its column): offset within the stage of the smallest
// equivalent configuration. For a global entry, the entry itself.
std::uint32_t canonical_entry(std::uint32_t entry);

// The position turned by one of the board's eight symmetries (0 is none).
Bitboard symmetric_bitboard(Bitboard board, int symmetry);

#endif  // OTHELLO_LEARNED_PATTERNS_H_
