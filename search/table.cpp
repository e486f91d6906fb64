#include "search/table.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace table_detail {

// 64 bytes, so that each bucket fills one cache line.
constexpr std::align_val_t LINE{64};

void FreeWords::operator()(std::uint64_t* words) const {
  if (aligned)
    ::operator delete(words, LINE);
  else
    std::free(words);
}

Words allocate_words(std::size_t count, bool touch) {
  // Zero bytes are entries of generation 0, which no search uses. Without
  // touch, a large block comes zeroed from calloc, which the system hands
  // over page by page as it is first used: an engine that plays a few
  // quick moves never pays for all of its table.
  if (!touch) {
    void* memory = std::calloc(count, sizeof(std::uint64_t));
    if (memory == nullptr) throw std::bad_alloc();
    return Words(static_cast<std::uint64_t*>(memory), FreeWords{false});
  }
  void* memory = ::operator new(count * sizeof(std::uint64_t), LINE);
  std::memset(memory, 0, count * sizeof(std::uint64_t));
  return Words(static_cast<std::uint64_t*>(memory), FreeWords{true});
}

}  // namespace table_detail

SearchTable::SearchTable(int bits, bool touch)
    : words_(table_detail::allocate_words(std::size_t{4} << bits, touch)),
      mask_((1ULL << bits) - 2),
      bits_(bits) {}

std::uint8_t SearchTable::new_generation() {
  if (++generation_ == 0) {
    // After 255 calls the stamps come round again: forget everything.
    std::memset(words_.get(), 0, (std::size_t{4} << bits_) * sizeof(std::uint64_t));
    generation_ = 1;
  }
  return generation_;
}

void SearchTable::store(const TableEntry& entry) {
  using namespace table_detail;
  const std::uint64_t i = bucket_of(entry.first, entry.second, entry.tag);
  TableEntry slot, other;
  std::uint64_t chosen = i;
  if (!read(i, entry.first, entry.second, entry.tag, slot)) {
    // Only the stamps and depths of the bucket's two entries matter here.
    const std::uint64_t slot_high = load_word(words_[4 * i + 3]);
    const std::uint64_t other_high = load_word(words_[4 * i + 7]);
    const auto generation_of = [](std::uint64_t high) {
      return static_cast<std::uint8_t>(high >> 32);
    };
    const auto depth_of = [](std::uint64_t high) { return static_cast<std::uint8_t>(high >> 48); };
    const bool other_is_cheaper =
        generation_of(other_high) != generation_ || depth_of(other_high) < depth_of(slot_high);
    if (read(i + 1, entry.first, entry.second, entry.tag, other) ||
        (generation_of(slot_high) == generation_ && other_is_cheaper))
      chosen = i + 1;
  }
  const std::uint64_t low = static_cast<std::uint32_t>(entry.lower) |
                            static_cast<std::uint64_t>(static_cast<std::uint32_t>(entry.upper))
                                << 32;
  const std::uint64_t high =
      (static_cast<std::uint32_t>(entry.anchor) & 0xffffffU) |
      static_cast<std::uint64_t>(entry.flags) << 24 |
      static_cast<std::uint64_t>(generation_) << 32 | static_cast<std::uint64_t>(entry.tag) << 40 |
      static_cast<std::uint64_t>(entry.depth) << 48 | static_cast<std::uint64_t>(entry.best) << 56;
  std::uint64_t* w = &words_[4 * chosen];
  store_word(w[0], entry.first ^ low ^ high);
  store_word(w[1], entry.second ^ low ^ high);
  store_word(w[2], low);
  store_word(w[3], high);
}

SmallTable::SmallTable() : words_(table_detail::allocate_words(std::size_t{3} << BITS, true)) {}

void SmallTable::clear() {
  std::memset(words_.get(), 0, (std::size_t{3} << BITS) * sizeof(std::uint64_t));
}
