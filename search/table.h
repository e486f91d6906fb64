// The fast searches' table of positions already searched within one entry
// call, fixed in size. It lives in static storage, so nothing is allocated
// while a search runs; entries of earlier calls are ignored, since the
// X-square weight and the pruning of the midgame rules change with
// move_number.
#ifndef OTHELLO_SEARCH_TABLE_H_
#define OTHELLO_SEARCH_TABLE_H_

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

// Starts loading the key's bucket into the cache, for a probe soon after.
void prefetch_table(Bitboard first, Bitboard second, int tag);

// The entry stored for the key, or nullptr.
const TableEntry* probe_table(Bitboard first, Bitboard second, int tag);

// Stores an entry, replacing the same key or, in its bucket, an entry of an
// older call or one that took less work (lower tag depth bits).
void store_table(const TableEntry& entry);

#endif  // OTHELLO_SEARCH_TABLE_H_
