/*
 * Runs each search on one context and one table, which the calling thread's tree and the helpers'
 * trees share. A call first starts the context, opens a new table generation and restarts its
 * thread, then searches and copies out the counters. The calling thread's tree alone supplies the
 * moves returned; helpers contribute only through what they share and their node counts.
 */
#include "search/learned_search.h"

#include <bit>
#include <cassert>
#include <thread>

#include "search/endgame_solver.h"
#include "search/learned_tree.h"
#include "search/search_context.h"

namespace {

std::unique_ptr<LearnedTree> tree_for(const PatternWeights& weights, SolverBuild build,
                                      SearchTable& table, SearchThread& thread) {
  switch (build) {
    case SolverBuild::AVX2:
      return learned_tree_avx2::make_learned_tree(weights, table, thread);
    case SolverBuild::POPCNT:
      return learned_tree_popcnt::make_learned_tree(weights, table, thread);
    case SolverBuild::PORTABLE:
      break;
  }
  return learned_tree_portable::make_learned_tree(weights, table, thread);
}

}  // namespace

LearnedSearch::LearnedSearch(const PatternWeights& weights)
    : LearnedSearch(weights, fastest_solver_build()) {}

// Members are built in the order the class declares them, so tree_ comes before weights_ and
// build_: tree_for must take the parameters, not those members.
LearnedSearch::LearnedSearch(const PatternWeights& weights, SolverBuild build)
    : context_(std::make_unique<SearchContext>()),
      table_(std::make_unique<SearchTable>(TABLE_BITS, false)),
      thread_(std::make_unique<SearchThread>(*context_)),
      tree_(tree_for(weights, build, *table_, *thread_)),
      weights_(weights),
      build_(build) {}

LearnedSearch::~LearnedSearch() = default;

int LearnedSearch::value(Bitboard mover, Bitboard opponent, int depth) {
  assert(depth >= 0);
  context_->start();
  table_->new_generation();
  thread_->restart();
  const int value = tree_->value(mover, opponent, depth);
  nodes_ = thread_->nodes;
  return value;
}

LearnedMove LearnedSearch::best_move(const LearnedSearchSettings& settings, Bitboard mover,
                                     Bitboard opponent) {
  return best_moves(settings, mover, opponent, 1).front();
}

std::vector<LearnedMove> LearnedSearch::best_moves(const LearnedSearchSettings& settings,
                                                   Bitboard mover, Bitboard opponent, int count) {
  assert(count >= 1);
  assert(settings.threads >= 1);
  context_->start(settings.deadline);
  context_->share(settings.threads > 1);
  table_->new_generation();
  thread_->restart();
  const std::size_t helper_count = static_cast<std::size_t>(settings.threads - 1);
  // Helpers stay for later calls. With threads 3, two are used, numbered 1 and 2; a later call
  // with 2 runs and counts only the first.
  while (helpers_.size() < helper_count) {
    Helper helper;
    helper.thread = std::make_unique<SearchThread>(*context_, true);
    helper.tree = tree_for(weights_, build_, *table_, *helper.thread);
    helpers_.push_back(std::move(helper));
  }
  std::vector<std::thread> running;
  for (std::size_t k = 0; k < helper_count; ++k) {
    helpers_[k].thread->restart();
    // k is copied because the loop changes it; the references stay valid because every helper is
    // joined before this function returns.
    running.emplace_back([&, k] {
      helpers_[k].tree->help(settings, mover, opponent, count, static_cast<int>(k) + 1);
    });
  }
  std::vector<LearnedMove> moves = tree_->best_moves(settings, mover, opponent, count);
  // Stopping comes before joining, or the joins would wait on helpers still searching. Their node
  // counts are read only once they have ended.
  context_->stop();
  for (std::thread& helper : running) helper.join();
  nodes_ = thread_->nodes;
  for (std::size_t k = 0; k < helper_count; ++k) nodes_ += helpers_[k].thread->nodes;
  depth_ = moves.front().solved ? std::popcount(~(mover | opponent)) : tree_->completed_depth();
  return moves;
}

std::vector<int> LearnedSearch::line_after(Bitboard mover, Bitboard opponent, int square,
                                           bool solved, int length) const {
  const Bitboard flips = flipped_discs(square, mover, opponent);
  // The sides swap after the move: with 10 discs each and 3 flipped, the new mover has 7 and the
  // other 14.
  return tree_->line(opponent & ~flips, mover | flips | square_bit(square), solved, length);
}
