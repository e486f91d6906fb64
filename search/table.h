// The searches' table of positions already searched within one entry call:
// one type for the exact solver, the default midgame search and the learned
// search, each search with a table of its own size. Entries of earlier
// calls are ignored (the X-square weight and the pruning of the midgame
// rules change with the move number, and a learned value must not depend
// on what was searched before).
//
// The threads of one search share its table without a lock: an entry is
// four 64-bit words, each written and read whole, and its two key words are
// kept XORed with its two data words, so an entry torn by two writes at
// once no longer matches its key and reads as missing.
#ifndef OTHELLO_SEARCH_TABLE_H_
#define OTHELLO_SEARCH_TABLE_H_

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>

#include "board/bitboard.h"

constexpr int NO_SQUARE = 64;

struct TableEntry {
  Bitboard first = 0, second = 0;  // the position, in the searcher's own order
  std::int32_t lower = 0, upper = 0;
  std::int32_t anchor = 0;  // midgame: the path sum the bounds were found at (24 bits)
  std::uint8_t flags = 0;   // searcher's own bits
  std::uint8_t tag = 0;     // searcher's extra key (0 when it has none)
  std::uint8_t depth = 0;   // the depth searched: a bucket keeps the deeper entry
  std::uint8_t best = NO_SQUARE;
};

namespace table_detail {

// The words of a slot are read and written one by one, atomically but
// without ordering: a plain move on the processors the game runs on.
inline std::uint64_t load_word(std::uint64_t& word) {
  return std::atomic_ref<std::uint64_t>(word).load(std::memory_order_relaxed);
}
inline void store_word(std::uint64_t& word, std::uint64_t value) {
  std::atomic_ref<std::uint64_t>(word).store(value, std::memory_order_relaxed);
}

struct FreeWords {
  bool aligned;  // from the aligned new, else from calloc
  void operator()(std::uint64_t* words) const;
};
using Words = std::unique_ptr<std::uint64_t[], FreeWords>;

// Zeroed words: with touch written now and aligned on a cache line,
// otherwise as calloc gives them, its pages handed over as first used.
Words allocate_words(std::size_t count, bool touch);

}  // namespace table_detail

class SearchTable {
 public:
  // 2^bits entries in buckets of two, each bucket one 64-byte cache line.
  // touch: every page written now, so that no search pays for its first
  // touch (for a small table); otherwise pages come as first used.
  SearchTable(int bits, bool touch);

  // Starts an entry call's generation, which it returns: entries stored
  // before stop matching. Only while no search runs on the table.
  std::uint8_t new_generation();

  // Starts loading the key's bucket into the cache, for a probe soon after.
  void prefetch(Bitboard first, Bitboard second, int tag) const {
    __builtin_prefetch(&words_[4 * bucket_of(first, second, tag)]);
  }

  // The entry of this generation stored for the key into found, or false.
  bool probe(Bitboard first, Bitboard second, int tag, TableEntry& found) const {
    const std::uint64_t i = bucket_of(first, second, tag);
    return read(i, first, second, tag, found) || read(i + 1, first, second, tag, found);
  }

  // Stores an entry, replacing the same key or, in its bucket, an entry of
  // an older call or one of less depth.
  void store(const TableEntry& entry);

 private:
  std::uint64_t bucket_of(Bitboard first, Bitboard second, int tag) const {
    std::uint64_t h = first * 0x9e3779b97f4a7c15ULL;
    h ^= std::rotl(second * 0xc2b2ae3d27d4eb4fULL, 29);
    h ^= static_cast<std::uint64_t>(tag) * 0x165667b19e3779f9ULL;
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 29;
    return h & mask_;
  }

  // Slot i decoded into e; true when it holds the key in this generation.
  bool read(std::uint64_t i, Bitboard first, Bitboard second, int tag, TableEntry& e) const {
    using namespace table_detail;
    std::uint64_t* w = &words_[4 * i];
    const std::uint64_t low = load_word(w[2]), high = load_word(w[3]);
    if (static_cast<std::uint8_t>(high >> 32) != generation_ ||
        static_cast<std::uint8_t>(high >> 40) != tag)
      return false;
    if ((load_word(w[0]) ^ low ^ high) != first || (load_word(w[1]) ^ low ^ high) != second)
      return false;
    e.first = first;
    e.second = second;
    e.lower = static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
    e.upper = static_cast<std::int32_t>(static_cast<std::uint32_t>(low >> 32));
    // The anchor's 24 bits, sign extended.
    e.anchor = static_cast<std::int32_t>(static_cast<std::uint32_t>(high) << 8) >> 8;
    e.flags = static_cast<std::uint8_t>(high >> 24);
    e.tag = static_cast<std::uint8_t>(tag);
    e.depth = static_cast<std::uint8_t>(high >> 48);
    e.best = static_cast<std::uint8_t>(high >> 56);
    return true;
  }

  table_detail::Words words_;
  std::uint64_t mask_;  // even: two-entry buckets
  int bits_;
  std::uint8_t generation_ = 0;
};

// The exact solver's second table, for positions so close to the end that
// every line is played out: their bounds hold for any depth, so the key is
// the discs alone. Its entries are small and many, and kept apart so that
// they never push out the dearer entries above. Shared by threads as the
// table above is: three words, the key words XORed with the data word.
class SmallTable {
 public:
  SmallTable();

  void new_generation(std::uint8_t generation) { generation_ = generation; }

  void prefetch(Bitboard mover, Bitboard opponent) const {
    __builtin_prefetch(&words_[3 * slot_of(mover, opponent)]);
  }

  // The bounds of this entry call on the position, in discs, or false.
  bool probe(Bitboard mover, Bitboard opponent, int& lower, int& upper) const {
    using namespace table_detail;
    std::uint64_t* w = &words_[3 * slot_of(mover, opponent)];
    const std::uint64_t data = load_word(w[2]);
    if (static_cast<std::uint8_t>(data >> 16) != generation_ || (load_word(w[0]) ^ data) != mover ||
        (load_word(w[1]) ^ data) != opponent)
      return false;
    lower = static_cast<std::int8_t>(data);
    upper = static_cast<std::int8_t>(data >> 8);
    return true;
  }

  // Adds to the position's slot the bounds of a search of it with the
  // window (alpha, beta) that returned value.
  void store(Bitboard mover, Bitboard opponent, int alpha, int beta, int value) {
    using namespace table_detail;
    int lower = -64, upper = 64;
    probe(mover, opponent, lower, upper);
    if (value > alpha) lower = std::max(lower, value);
    if (value < beta) upper = std::min(upper, value);
    const std::uint64_t data = static_cast<std::uint8_t>(lower) |
                               static_cast<std::uint64_t>(static_cast<std::uint8_t>(upper)) << 8 |
                               static_cast<std::uint64_t>(generation_) << 16;
    std::uint64_t* w = &words_[3 * slot_of(mover, opponent)];
    store_word(w[0], mover ^ data);
    store_word(w[1], opponent ^ data);
    store_word(w[2], data);
  }

  // Forgets every entry. Only while no search runs on the table.
  void clear();

 private:
  // 2^14 entries of 24 bytes: small enough to stay in the processor's
  // second-level cache.
  static constexpr int BITS = 14;

  static std::uint64_t slot_of(Bitboard mover, Bitboard opponent) {
    std::uint64_t h =
        mover * 0x9e3779b97f4a7c15ULL ^ std::rotl(opponent * 0xc2b2ae3d27d4eb4fULL, 29);
    h ^= h >> 32;
    return h & ((1ULL << BITS) - 1);
  }

  table_detail::Words words_;
  std::uint8_t generation_ = 0;
};

#endif  // OTHELLO_SEARCH_TABLE_H_
