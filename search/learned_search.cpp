#include "search/learned_search.h"

#include <bit>
#include <cassert>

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

LearnedSearch::LearnedSearch(const PatternWeights& weights, SolverBuild build)
    : context_(std::make_unique<SearchContext>()),
      table_(std::make_unique<SearchTable>(TABLE_BITS, false)),
      thread_(std::make_unique<SearchThread>(*context_)),
      tree_(tree_for(weights, build, *table_, *thread_)) {}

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
  context_->start(settings.deadline);
  table_->new_generation();
  thread_->restart();
  std::vector<LearnedMove> moves = tree_->best_moves(settings, mover, opponent, count);
  nodes_ = thread_->nodes;
  depth_ = moves.front().solved ? std::popcount(~(mover | opponent)) : tree_->completed_depth();
  return moves;
}

std::vector<int> LearnedSearch::line_after(Bitboard mover, Bitboard opponent, int square,
                                           bool solved, int length) const {
  const Bitboard flips = flipped_discs(square, mover, opponent);
  return tree_->line(opponent & ~flips, mover | flips | square_bit(square), solved, length);
}
