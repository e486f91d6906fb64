// The learned search's tree behind LearnedSearch: one source,
// learned_tree.cpp, built once per kind of processor by
// search/CMakeLists.txt as the exact solver is (its popcounts and its
// vectors are most of a node's work), each build in a namespace of its own.
// Only learned_search.cpp uses this.
#ifndef OTHELLO_SEARCH_LEARNED_TREE_H_
#define OTHELLO_SEARCH_LEARNED_TREE_H_

#include <memory>

#include "search/learned_search.h"

class SearchTable;
class SearchThread;

class LearnedTree {
 public:
  virtual ~LearnedTree() = default;
  // As LearnedSearch's, counting nodes in the thread the tree was made
  // with, whose context the caller has started.
  virtual std::vector<LearnedMove> best_moves(const LearnedSearchSettings& settings,
                                              Bitboard mover, Bitboard opponent, int count) = 0;
  // The same search beside the one whose result counts, on the same
  // tables, until its context is told to stop: helper (1 and up) varies
  // what it searches first.
  virtual void help(const LearnedSearchSettings& settings, Bitboard mover, Bitboard opponent,
                    int count, int helper) = 0;
  virtual int value(Bitboard mover, Bitboard opponent, int depth) = 0;
  // As LearnedSearch's line_after, read from the last call's tables.
  virtual std::vector<int> line(Bitboard mover, Bitboard opponent, bool solved,
                                int length) const = 0;
  // The depth of the last iteration of the last best_moves' deepening.
  virtual int completed_depth() const = 0;
};

// Each build's tree on weights, searching on thread with table as its own
// (the exact solver's are the thread's context's); all must outlive it.
namespace learned_tree_portable {
std::unique_ptr<LearnedTree> make_learned_tree(const PatternWeights& weights, SearchTable& table,
                                               SearchThread& thread);
}
namespace learned_tree_popcnt {
std::unique_ptr<LearnedTree> make_learned_tree(const PatternWeights& weights, SearchTable& table,
                                               SearchThread& thread);
}
namespace learned_tree_avx2 {
std::unique_ptr<LearnedTree> make_learned_tree(const PatternWeights& weights, SearchTable& table,
                                               SearchThread& thread);
}

#endif  // OTHELLO_SEARCH_LEARNED_TREE_H_
