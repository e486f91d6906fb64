// The fast searches' table of positions already searched within one entry
// call, fixed in size. It lives in static storage, so nothing is allocated
// while a search runs; entries of earlier calls are ignored, since the
// X-square weight and the pruning of the midgame rules change with
// move_number.
#ifndef OTHELLO_SEARCH_TABLE_H_
#define OTHELLO_SEARCH_TABLE_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "board/bitboard.h"

constexpr int NO_SQUARE = 64;

// 32 bytes, so that a bucket of two fills one 64-byte cache line.
struct TableEntry {
  Bitboard first = 0, second = 0;  // the position, in the searcher's own order
  std::int32_t lower = 0, upper = 0;
  std::int32_t anchor = 0;  // midgame: the path sum the bounds were found at
  std::uint8_t generation = 0;
  std::uint8_t tag = 0;    // searcher's extra key: side and remaining depth
  std::uint8_t flags = 0;  // searcher's own bits
  std::uint8_t best = NO_SQUARE;
};
static_assert(sizeof(TableEntry) == 32);

// Starts an entry call's generation: entries stored before stop matching.
void new_table_generation();

namespace table_detail {

// 2^16 entries of 32 bytes: 2 MiB, in buckets of two that each fill one
// cache line. Small on purpose: the first touch of a memory page is dear,
// and a search needs far fewer entries than this.
constexpr int TABLE_BITS = 16;
constexpr std::uint64_t INDEX_MASK = (1ULL << TABLE_BITS) - 2;  // even: two-entry buckets

extern std::array<TableEntry, 1ULL << TABLE_BITS> entries;
extern std::uint8_t generation;

// The first entry of the key's bucket. Inline, as are the probes below:
// the searches call them at every node that uses the table.
inline std::uint64_t bucket_of(Bitboard first, Bitboard second, int tag) {
  std::uint64_t h = first * 0x9e3779b97f4a7c15ULL;
  h ^= std::rotl(second * 0xc2b2ae3d27d4eb4fULL, 29);
  h ^= static_cast<std::uint64_t>(tag) * 0x165667b19e3779f9ULL;
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 29;
  return h & INDEX_MASK;
}

inline bool matches(const TableEntry& e, Bitboard first, Bitboard second, int tag) {
  return e.generation == generation && e.first == first && e.second == second && e.tag == tag;
}

}  // namespace table_detail

// Starts loading the key's bucket into the cache, for a probe soon after.
inline void prefetch_table(Bitboard first, Bitboard second, int tag) {
  __builtin_prefetch(&table_detail::entries[table_detail::bucket_of(first, second, tag)]);
}

// The entry stored for the key, or nullptr.
inline const TableEntry* probe_table(Bitboard first, Bitboard second, int tag) {
  using namespace table_detail;
  const std::uint64_t i = bucket_of(first, second, tag);
  if (matches(entries[i], first, second, tag)) return &entries[i];
  if (matches(entries[i + 1], first, second, tag)) return &entries[i + 1];
  return nullptr;
}

// Stores an entry, replacing the same key or, in its bucket, an entry of an
// older call or one that took less work (lower tag depth bits).
void store_table(const TableEntry& entry);

// The exact solver's second table, for positions so close to the end that
// every line is played out: their bounds hold for any depth, so the key is
// the discs alone. Its entries are small and many, and kept apart so that
// they never push out the dearer entries above.
struct SmallEntry {
  Bitboard mover = 0, opponent = 0;
  std::int8_t lower = 0, upper = 0;  // in discs
  std::uint8_t generation = 0;
};

namespace table_detail {

// 2^14 entries of 24 bytes: small enough to stay in the processor's
// second-level cache.
constexpr int SMALL_TABLE_BITS = 14;

extern std::array<SmallEntry, 1ULL << SMALL_TABLE_BITS> small_entries;

}  // namespace table_detail

// The position's slot, which may hold another position.
inline SmallEntry& small_table_slot(Bitboard mover, Bitboard opponent) {
  using namespace table_detail;
  std::uint64_t h = mover * 0x9e3779b97f4a7c15ULL ^ std::rotl(opponent * 0xc2b2ae3d27d4eb4fULL, 29);
  h ^= h >> 32;
  return small_entries[h & ((1ULL << SMALL_TABLE_BITS) - 1)];
}

// true when the slot holds bounds on the position from this entry call.
inline bool small_table_holds(const SmallEntry& slot, Bitboard mover, Bitboard opponent) {
  return slot.generation == table_detail::generation && slot.mover == mover &&
         slot.opponent == opponent;
}

// Adds to the slot the bounds of a search of the position with the window
// (alpha, beta) that returned value.
inline void store_small_table(SmallEntry& slot, Bitboard mover, Bitboard opponent, int alpha,
                              int beta, int value) {
  if (!small_table_holds(slot, mover, opponent)) {
    slot.mover = mover;
    slot.opponent = opponent;
    slot.lower = -64;
    slot.upper = 64;
    slot.generation = table_detail::generation;
  }
  if (value > alpha) slot.lower = static_cast<std::int8_t>(std::max<int>(slot.lower, value));
  if (value < beta) slot.upper = static_cast<std::int8_t>(std::min<int>(slot.upper, value));
}

#endif  // OTHELLO_SEARCH_TABLE_H_
