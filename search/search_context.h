// Everything a search keeps while it runs, owned by whoever searches (an
// engine, a tool) and passed down by reference: no search shares anything
// with another through the process. A SearchContext is the part the
// threads of one search share (the tables, the order to stop and the
// clock); a SearchThread is one thread's own (its node count and when it
// next asks whether to stop).
//
// A search stops through a flag it checks: once the clock's deadline has
// passed or stop() was called, every node returns at once without storing
// what it found, and the caller reads stopped() to know that the value is
// no value.
#ifndef OTHELLO_SEARCH_SEARCH_CONTEXT_H_
#define OTHELLO_SEARCH_SEARCH_CONTEXT_H_

#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "search/movegen.h"
#include "search/table.h"

class SearchContext {
 public:
  // 2^16 entries of 32 bytes (2 MiB), written at once: small on purpose,
  // since the first touch of a memory page is dear, and the default
  // searches and the exact solver need far fewer entries than this.
  static constexpr int TABLE_BITS = 16;

  SearchContext() : table(TABLE_BITS, true) {}
  SearchContext(const SearchContext&) = delete;
  SearchContext& operator=(const SearchContext&) = delete;

  // Starts an entry call: a new generation of both tables, and the clock's
  // deadline (none: the search never looks at the time) with no stop
  // ordered. Only while no thread searches.
  void start(std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt) {
    const std::uint8_t generation = table.new_generation();
    if (generation == 1) small_table.clear();
    small_table.new_generation(generation);
    deadline_ = deadline;
    stop_.store(false, std::memory_order_relaxed);
  }

  // Tells every thread of the search to stop.
  void stop() { stop_.store(true, std::memory_order_relaxed); }
  // Whether the search must stop now: stop() was called or the deadline
  // has passed (then it stops the others too).
  bool must_stop() {
    if (stop_.load(std::memory_order_relaxed)) return true;
    if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
      stop();
      return true;
    }
    return false;
  }
  bool watches_clock() const { return deadline_.has_value(); }

  // Whether several threads search on the context from now on; only while
  // none searches.
  void share(bool shared) {
    if (shared && busy_ == nullptr)
      busy_ = std::make_unique<std::atomic<std::uint64_t>[]>(BUSY_SLOTS);
    shared_ = shared;
  }
  bool shared() const { return shared_; }

  // The positions some thread is searching now, so that another thread
  // that meets one of them among its moves leaves it for last and searches
  // the moves nobody is on first: the threads spread over the tree rather
  // than all searching the same moves. A slot holds one position; another
  // that falls on it only takes its place, which can cost time but never
  // changes a value. Only on a shared context.
  bool busy(Bitboard mover, Bitboard opponent) const {
    const std::uint64_t key = busy_key(mover, opponent);
    return busy_[key & (BUSY_SLOTS - 1)].load(std::memory_order_relaxed) == key;
  }
  void enter(Bitboard mover, Bitboard opponent) {
    const std::uint64_t key = busy_key(mover, opponent);
    busy_[key & (BUSY_SLOTS - 1)].store(key, std::memory_order_relaxed);
  }
  void leave(Bitboard mover, Bitboard opponent) {
    std::uint64_t key = busy_key(mover, opponent);
    busy_[key & (BUSY_SLOTS - 1)].compare_exchange_strong(key, 0, std::memory_order_relaxed);
  }
  const std::optional<std::chrono::steady_clock::time_point>& deadline() const { return deadline_; }

  SearchTable table;
  SmallTable small_table;

 private:
  static constexpr std::size_t BUSY_SLOTS = 1 << 14;
  static std::uint64_t busy_key(Bitboard mover, Bitboard opponent) {
    std::uint64_t h =
        mover * 0x9e3779b97f4a7c15ULL ^ std::rotl(opponent * 0xc2b2ae3d27d4eb4fULL, 23);
    h ^= h >> 31;
    return h | 1;  // never 0, the empty slot
  }

  std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool shared_ = false;
  std::unique_ptr<std::atomic<std::uint64_t>[]> busy_;
  std::atomic<bool> stop_{false};
};

class SearchThread {
 public:
  // A look every few thousand nodes costs nothing and, at a microsecond or
  // so a node, overruns a deadline by a few milliseconds at most.
  static constexpr std::uint64_t CHECK_NODES = 4096;

  // helper: a thread that searches beside the one whose result counts,
  // and so must look for the order to stop even without a clock.
  explicit SearchThread(SearchContext& context, bool helper = false)
      : context(context), helper_(helper) {
    restart();
  }

  // A new entry call on this thread (after context.start()): no node yet.
  void restart() {
    nodes = 0;
    stopped = false;
    check_at = context.watches_clock() || helper_ ? CHECK_NODES : UINT64_MAX;
  }

  // Called once nodes reaches check_at: true when the search must stop.
  // Without a clock or helpers check_at never comes, and nothing the
  // search does depends on the time.
  bool checkpoint() {
    if (stopped || context.must_stop()) {
      stopped = true;
      check_at = 0;
      return true;
    }
    check_at = nodes + CHECK_NODES;
    return false;
  }

  SearchContext& context;
  std::uint64_t nodes = 0;  // every node of the entry call on this thread
  std::uint64_t check_at = UINT64_MAX;
  bool stopped = false;

 private:
  bool helper_;
};

// The turns in which a node's n moves are searched beside other threads: in
// order, but a move after the first whose position another thread is on
// waits once, until after the others, so that the threads spread over the
// moves (see SearchContext::busy).
class MoveTurns {
 public:
  explicit MoveTurns(int n) : n_(n), count_(n) {
    for (int i = 0; i < n; ++i) order_[i] = i;
  }
  // Grows as moves are put off.
  int count() const { return count_; }
  int move(int turn) const { return order_[turn]; }
  // Whether the turn's move may be put off: not the first, not put off before.
  bool may_wait(int turn) const { return turn > 0 && turn < n_; }
  void put_off(int turn) { order_[count_++] = order_[turn]; }

 private:
  int n_, count_;
  std::array<int, 2 * MAX_MOVES> order_;
};

#endif  // OTHELLO_SEARCH_SEARCH_CONTEXT_H_
