#include "search/table.h"

#include <array>
#include <bit>

namespace table_detail {

// Each bucket starts on a cache line.
alignas(64) std::array<TableEntry, 1ULL << TABLE_BITS> entries;
alignas(64) std::array<SmallEntry, 1ULL << SMALL_TABLE_BITS> small_entries;
std::uint8_t generation = 0;

}  // namespace table_detail

using namespace table_detail;

namespace {

constexpr int DEPTH_BITS = 0x3f;

// Writes every page of the table once at start-up, so that no search pays
// for the first touch of its memory.
const bool table_touched = [] {
  entries.fill(TableEntry{});
  small_entries.fill(SmallEntry{});
  return true;
}();

}  // namespace

void new_table_generation() {
  if (++generation == 0) {
    // After 255 calls the stamps come round again: forget everything.
    entries.fill(TableEntry{});
    small_entries.fill(SmallEntry{});
    generation = 1;
  }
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
