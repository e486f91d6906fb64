#include "search/table.h"

#include <array>
#include <bit>

namespace {

// 2^16 entries of 32 bytes: 2 MiB, in buckets of two that each fill one
// cache line. Small on purpose: the first touch of a memory page is dear,
// and a search needs far fewer entries than this.
constexpr int TABLE_BITS = 16;
constexpr std::uint64_t INDEX_MASK = (1ULL << TABLE_BITS) - 2;  // even: two-entry buckets
constexpr int DEPTH_BITS = 0x3f;

alignas(64) std::array<TableEntry, 1ULL << TABLE_BITS> entries;
std::uint8_t generation = 0;

// Writes every page of the table once at start-up, so that no search pays
// for the first touch of its memory.
const bool table_touched = [] {
  entries.fill(TableEntry{});
  return true;
}();

std::uint64_t bucket_of(Bitboard first, Bitboard second, int tag) {
  std::uint64_t h = first * 0x9e3779b97f4a7c15ULL;
  h ^= std::rotl(second * 0xc2b2ae3d27d4eb4fULL, 29);
  h ^= static_cast<std::uint64_t>(tag) * 0x165667b19e3779f9ULL;
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 29;
  return h & INDEX_MASK;
}

bool matches(const TableEntry& e, Bitboard first, Bitboard second, int tag) {
  return e.generation == generation && e.first == first && e.second == second && e.tag == tag;
}

}  // namespace

void new_table_generation() {
  if (++generation == 0) {
    // After 255 calls the stamps come round again: forget everything.
    entries.fill(TableEntry{});
    generation = 1;
  }
}

void prefetch_table(Bitboard first, Bitboard second, int tag) {
  __builtin_prefetch(&entries[bucket_of(first, second, tag)]);
}

const TableEntry* probe_table(Bitboard first, Bitboard second, int tag) {
  const std::uint64_t i = bucket_of(first, second, tag);
  if (matches(entries[i], first, second, tag)) return &entries[i];
  if (matches(entries[i + 1], first, second, tag)) return &entries[i + 1];
  return nullptr;
}

void store_table(const TableEntry& entry) {
  const std::uint64_t i = bucket_of(entry.first, entry.second, entry.tag);
  TableEntry* slot = &entries[i];
  if (!matches(*slot, entry.first, entry.second, entry.tag)) {
    TableEntry& other = entries[i + 1];
    const bool other_is_cheaper =
        other.generation != generation || (other.tag & DEPTH_BITS) < (slot->tag & DEPTH_BITS);
    if (matches(other, entry.first, entry.second, entry.tag) ||
        (slot->generation == generation && other_is_cheaper))
      slot = &other;
  }
  *slot = entry;
  slot->generation = generation;
}
