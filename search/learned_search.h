// The search of the levels that play on the learned pattern evaluation:
// iterative deepening to a fixed depth (or as far as a fixed node budget
// goes, which repeats as exactly), a principal-variation search on
// bitboards, a table of positions of its own, move ordering from the table,
// shallower searches and the evaluation, probabilistic cut-offs fitted on
// the weights (they come in the weights file), and the exact solver near the
// end. Values are for the side to move, in EVAL_SCALE units per disc of
// final margin; a finished game scores its exact margin.
//
// A LearnedSearch owns its tables (its own and the exact solver's), its
// counters and its clock: two of them, on different weights or threads,
// never share a value. Like the exact solver, its tree is built once per
// kind of processor (search/learned_tree.h) and runs the fastest build the
// processor has.
#ifndef OTHELLO_SEARCH_LEARNED_SEARCH_H_
#define OTHELLO_SEARCH_LEARNED_SEARCH_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/bitboard.h"
#include "search/endgame_solver.h"

struct PatternWeights;
class LearnedTree;
class SearchContext;
class SearchTable;
class SearchThread;

// How deep and how selectively one search looks.
struct LearnedSearchSettings {
  int depth = 1;          // midgame depth, in moves
  int exact_empties = 0;  // with this many empty squares or fewer: exact solve
  int probcut_width = 0;  // the cut-offs' margin in hundredths of the fitted
                          // error (0: none)
  std::uint64_t node_budget = 0;  // the midgame search's own nodes at most (0: no
                                  // limit); the move and value are then those
                                  // of the last iteration it finished
  // A clock's deadline (none: the search never looks at the time, and
  // repeats exactly). The midgame search stops at it as at the node budget,
  // keeping the last iteration it finished, and begins no iteration it is
  // unlikely to finish by then; an exact solve that has not ended by then is
  // abandoned for the midgame search's move.
  std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt;
  // The threads that search, sharing the tables (lazy SMP): the thread whose
  // result counts searches as a lone one does, to the same depth and node
  // budget (its own nodes), and the others search beside it until it is
  // done, leaving it entries that make it faster. With 1 the search repeats
  // exactly; with more its move and value may differ where the table's
  // contents decide them, as they do between searches of two depths.
  int threads = 1;
};

struct LearnedMove {
  int square;   // row * 8 + col
  int value;    // for mover, EVAL_SCALE units (exact x EVAL_SCALE when solved)
  bool solved;  // the value is the exact final margin
};

class LearnedSearch {
 public:
  // Allocates the tables (32 MiB and 2 MiB) once. REQUIRES: weights outlive
  // the search.
  explicit LearnedSearch(const PatternWeights& weights);
  // The same on a given build of the tree, which this processor must run
  // (for the tests, which hold every build to the same values).
  LearnedSearch(const PatternWeights& weights, SolverBuild build);
  ~LearnedSearch();
  LearnedSearch(const LearnedSearch&) = delete;
  LearnedSearch& operator=(const LearnedSearch&) = delete;

  // mover's move by the settings' search. REQUIRES: mover has a legal move.
  LearnedMove best_move(const LearnedSearchSettings& settings, Bitboard mover, Bitboard opponent);

  // The count best of mover's moves (fewer when it has fewer), best first,
  // each with its own value by the same search as best_move's: every
  // iteration searches the first count moves with an open window and the
  // others against the count-th best value, so the values of those shown
  // are exact at the depth reached, not bounds. With count 1 it is
  // best_move. REQUIRES: mover has a legal move, count >= 1.
  std::vector<LearnedMove> best_moves(const LearnedSearchSettings& settings, Bitboard mover,
                                      Bitboard opponent, int count);

  // The value for mover after a plain depth-limited search whose leaves are
  // scored by the weights: exact minimax of that tree (no selective
  // cut-off), a pass spending no depth, a finished game its exact margin x
  // EVAL_SCALE. REQUIRES: depth >= 0.
  int value(Bitboard mover, Bitboard opponent, int depth);

  // The best line after mover's square in the position of the last
  // best_moves (mover to move there), read from what that search left in
  // its tables: at most length moves, each a square or PASS_SQUARE
  // (search/principal_line.h), the square itself not among them. solved
  // says the search solved the position. Changes nothing a later search
  // finds.
  std::vector<int> line_after(Bitboard mover, Bitboard opponent, int square, bool solved,
                              int length) const;

  // The nodes of the last call, the exact solver's included, over all its
  // threads.
  std::uint64_t nodes() const { return nodes_; }
  // How deep the last best_move looked, for the bench: the depth of the
  // last iteration of the deepening that finished (a node budget can stop
  // the next one; 0 if even the first did not finish), or the empty
  // squares when it solved the position exactly.
  int depth() const { return depth_; }

 private:
  // The midgame search's table: 2^20 entries of 32 bytes (32 MiB), its
  // pages touched only as the searches reach them.
  static constexpr int TABLE_BITS = 20;

  std::unique_ptr<SearchContext> context_;  // the exact solver's tables, the clock
  std::unique_ptr<SearchTable> table_;
  std::unique_ptr<SearchThread> thread_;
  std::unique_ptr<LearnedTree> tree_;
  // The helper threads' own, made as first needed.
  struct Helper {
    std::unique_ptr<SearchThread> thread;
    std::unique_ptr<LearnedTree> tree;
  };
  std::vector<Helper> helpers_;
  const PatternWeights& weights_;
  SolverBuild build_;
  std::uint64_t nodes_ = 0;
  int depth_ = 0;
};

#endif  // OTHELLO_SEARCH_LEARNED_SEARCH_H_
