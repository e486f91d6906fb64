/*
 * Turns two bitboards into table indices by reading each pattern instance as a base-3 number: 0
 * for empty, 1 for the mover's disc, 2 for the opponent's. build_layout generates the instances as
 * symmetric images of BASE_PATTERNS and records, per square, which instances read it and with what
 * power of 3. LAYOUT holds the result; feature_tables expands it once into the lookup tables given
 * to feature_kernel, while pattern_features_by_discs sums the same powers disc by disc. The
 * instance numbering must agree with the offsets in patterns.h, which the assertions in
 * build_layout check.
 */
#include "learned/patterns.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "learned/feature_kernel.h"

namespace {

// Squares as row * 8 + col; unused places are -1.
using SquareList = std::array<int, 10>;

// At most ten squares fit. The order given is the digit order, the first square carrying 3^0, so
// reordering a list changes what existing weights mean.
constexpr SquareList square_list(std::initializer_list<int> squares) {
  SquareList list{};
  list.fill(-1);
  std::size_t i = 0;
  for (const int square : squares) list[i++] = square;
  return list;
}

// One instance of each pattern, the others are its symmetric images.
constexpr std::array<SquareList, PATTERN_KIND_COUNT> BASE_PATTERNS = {{
    square_list({0, 1, 2, 3, 4, 5, 6, 7, 9, 14}),       // edge and X-squares
    square_list({0, 1, 2, 8, 9, 10, 16, 17, 18}),       // 3x3 corner
    square_list({0, 1, 2, 3, 4, 8, 9, 10, 11, 12}),     // 2x5 corner
    square_list({8, 9, 10, 11, 12, 13, 14, 15}),        // second line
    square_list({16, 17, 18, 19, 20, 21, 22, 23}),      // third line
    square_list({24, 25, 26, 27, 28, 29, 30, 31}),      // fourth line
    square_list({0, 9, 18, 27, 36, 45, 54, 63}),        // diagonals of 8 to 4
    square_list({1, 10, 19, 28, 37, 46, 55}),
    square_list({2, 11, 20, 29, 38, 47}),
    square_list({3, 12, 21, 30, 39}),
    square_list({4, 13, 22, 31}),
}};

// Bit 0 mirrors the columns, bit 1 the rows, bit 2 swaps rows and columns
// first.
constexpr int symmetric_square(int square, int symmetry) {
  // Square 1 under symmetry 5 is (0, 1), swapped to (1, 0), then mirrored to (1, 7), which is
  // square 15. The swap has to come first, or the mirror bits would act on the other axis.
  int row = square / 8, col = square % 8;
  if (symmetry & 4) std::swap(row, col);
  if (symmetry & 1) col = 7 - col;
  if (symmetry & 2) row = 7 - row;
  return row * 8 + col;
}

struct Instance {
  PatternKind kind;
  SquareList squares;
};

struct Layout {
  std::array<Instance, PATTERN_INSTANCE_COUNT> instances{};
  // Both offset arrays have one extra slot holding the end of the last table, so a kind's table
  // ends where the next entry begins.
  std::array<int, PATTERN_KIND_COUNT + 1> pattern_offsets{};
  std::array<int, GLOBAL_KIND_COUNT + 1> global_offsets{};
  // Per square, the instances that read it and the weight of its digit.
  struct Term {
    std::uint8_t instance;
    std::uint32_t power;
  };
  std::array<std::array<Term, 12>, 64> terms{};
  std::array<int, 64> term_counts{};
  // Per kind, the orders of its squares under the symmetries that keep the
  // pattern's square set: permutation[i] is where digit i goes.
  std::array<std::vector<std::array<int, 10>>, PATTERN_KIND_COUNT> self_maps;
};

Bitboard set_of(const SquareList& list) {
  Bitboard set = 0;
  for (const int square : list)
    if (square >= 0) set |= square_bit(square);
  return set;
}

Layout build_layout() {
  Layout layout;
  int count = 0, offset = 0;
  for (int kind = 0; kind < PATTERN_KIND_COUNT; ++kind) {
    const SquareList& base = BASE_PATTERNS[kind];
    const int size = PATTERN_SQUARES[kind];
    std::vector<Bitboard> seen;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
      SquareList image = base;
      for (int i = 0; i < size; ++i) image[i] = symmetric_square(base[i], symmetry);
      const Bitboard set = set_of(image);
      // For the edge, mirroring the columns gives 7, 6, ..., 0, 14, 9, the same set, so map
      // becomes 7, 6, ..., 0, 9, 8. The 2x5 corner has eight distinct images and therefore no
      // maps.
      if (set == set_of(base) && symmetry != 0) {
        // A symmetry of the pattern itself: digit i lands on the square
        // that image[i] names in the base order.
        std::array<int, 10> map{};
        for (int i = 0; i < size; ++i)
          map[i] = static_cast<int>(std::find(base.begin(), base.begin() + size, image[i]) - base.begin());
        layout.self_maps[kind].push_back(map);
      }
      // Two symmetries can give the same squares in different orders. The first fixes the digit
      // order and later ones add no instance, which keeps a line from being counted twice.
      if (std::find(seen.begin(), seen.end(), set) != seen.end()) continue;
      seen.push_back(set);
      assert(count < PATTERN_INSTANCE_COUNT);
      // The instances are numbered as patterns.h counts them.
      assert(INSTANCE_TABLE_OFFSETS[count] == static_cast<std::uint32_t>(offset));
      layout.instances[count] = {static_cast<PatternKind>(kind), image};
      for (int i = 0, power = 1; i < size; ++i, power *= 3) {
        const int square = image[i];
        layout.terms[square][layout.term_counts[square]++] = {static_cast<std::uint8_t>(count),
                                                               static_cast<std::uint32_t>(power)};
      }
      ++count;
    }
    layout.pattern_offsets[kind] = offset;
    offset += power_of_3(size);
  }
  assert(count == PATTERN_INSTANCE_COUNT);
  layout.pattern_offsets[PATTERN_KIND_COUNT] = offset;
  for (int kind = 0; kind < GLOBAL_KIND_COUNT; ++kind) {
    layout.global_offsets[kind] = offset;
    assert(GLOBAL_TABLE_OFFSETS[kind] == static_cast<std::uint32_t>(offset));
    offset += GLOBAL_TABLE_SIZES[kind];
  }
  layout.global_offsets[GLOBAL_KIND_COUNT] = offset;
  assert(offset == WEIGHTS_PER_STAGE);
  return layout;
}

// Built during static initialization and constant afterwards; the functions below that read it
// must not be called before that is done.
const Layout LAYOUT = build_layout();

}  // namespace

void pattern_features(Bitboard mover, Bitboard opponent, FeatureIndices& indices) {
  pattern_features(mover, opponent, legal_moves(mover, opponent), indices);
}

void pattern_features(Bitboard mover, Bitboard opponent, Bitboard mover_moves,
                      FeatureIndices& indices) {
  assert(mover_moves == legal_moves(mover, opponent));
  static const FeatureTables& tables = feature_tables();
  feature_kernel::features(tables, mover, opponent, mover_moves, indices);
}

const FeatureTables& feature_tables() {
  static const FeatureTables tables = [] {
    FeatureTables t{};
    // Entry [nibble][value][instance] sums the powers of the squares set in those four bits:
    // nibble 0 with value 5 covers squares 0 and 2. A sum over a whole instance is at most (3^10 -
    // 1) / 2 = 29524, and even doubled for the opponent it fits in 16 bits.
    for (int nibble = 0; nibble < 16; ++nibble)
      for (int value = 0; value < 16; ++value)
        for (int bit = 0; bit < 4; ++bit) {
          if ((value >> bit & 1) == 0) continue;
          const int square = nibble * 4 + bit;
          const auto& terms = LAYOUT.terms[square];
          for (int k = 0; k < LAYOUT.term_counts[square]; ++k)
            t.nibbles[nibble][value][terms[k].instance] += static_cast<std::uint16_t>(terms[k].power);
        }
    for (int square = 0; square < 64; ++square)
      for (int k = 0; k < LAYOUT.term_counts[square]; ++k)
        t.squares[square][LAYOUT.terms[square][k].instance] =
            static_cast<std::uint16_t>(LAYOUT.terms[square][k].power);
    return t;
  }();
  return tables;
}

void pattern_features_by_discs(Bitboard mover, Bitboard opponent, FeatureIndices& indices) {
  std::array<std::uint32_t, PATTERN_INSTANCE_COUNT> configs{};
  for (Bitboard b = mover; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const auto& terms = LAYOUT.terms[square];
    for (int t = 0; t < LAYOUT.term_counts[square]; ++t) configs[terms[t].instance] += terms[t].power;
  }
  // Digit 2 is the square's power taken twice: a top edge with the mover on square 0 and the
  // opponent on square 1 gives 1 + 2 * 3 = 7.
  for (Bitboard b = opponent; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const auto& terms = LAYOUT.terms[square];
    for (int t = 0; t < LAYOUT.term_counts[square]; ++t)
      configs[terms[t].instance] += 2 * terms[t].power;
  }
  for (int i = 0; i < PATTERN_INSTANCE_COUNT; ++i) indices[i] = INSTANCE_TABLE_OFFSETS[i] + configs[i];
  feature_kernel::global_features(mover, opponent, legal_moves(mover, opponent), indices);
}

int pattern_table_offset(PatternKind kind) { return LAYOUT.pattern_offsets[kind]; }
int pattern_table_size(PatternKind kind) { return power_of_3(PATTERN_SQUARES[kind]); }
int global_table_offset(GlobalKind kind) { return LAYOUT.global_offsets[kind]; }

std::uint32_t canonical_entry(std::uint32_t entry) {
  if (entry >= static_cast<std::uint32_t>(LAYOUT.pattern_offsets[PATTERN_KIND_COUNT])) return entry;
  int kind = 0;
  while (entry >= static_cast<std::uint32_t>(LAYOUT.pattern_offsets[kind + 1])) ++kind;
  const std::uint32_t offset = LAYOUT.pattern_offsets[kind];
  const int size = PATTERN_SQUARES[kind];
  std::array<int, 10> digits{};
  std::uint32_t config = entry - offset;
  for (int i = 0; i < size; ++i, config /= 3) digits[i] = static_cast<int>(config % 3);
  std::uint32_t best = entry - offset;
  // A mover's disc on the first edge square is configuration 1, and one on the eighth is 3^7 =
  // 2187. The mirror map turns each into the other, so both return offset + 1.
  for (const auto& map : LAYOUT.self_maps[kind]) {
    std::uint32_t image = 0;
    std::array<int, 10> moved{};
    for (int i = 0; i < size; ++i) moved[map[i]] = digits[i];
    // The highest digit goes in first so that digit 0 ends with weight 1, undoing the loop that
    // split config.
    for (int i = size - 1; i >= 0; --i) image = image * 3 + static_cast<std::uint32_t>(moved[i]);
    best = std::min(best, image);
  }
  return offset + best;
}

Bitboard symmetric_bitboard(Bitboard board, int symmetry) {
  Bitboard out = 0;
  for (Bitboard b = board; b != 0; b &= b - 1)
    out |= square_bit(symmetric_square(std::countr_zero(b), symmetry));
  return out;
}
