// The learned search's tree (see learned_tree.h and learned_search.h). This
// one source is compiled once for each kind of processor, like the exact
// solver: search/CMakeLists.txt gives each compile its namespace and the
// instructions it may use (search/build_target.h).
#include "search/learned_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <memory>

#include "learned/feature_kernel.h"
#include "learned/pattern_eval.h"
#include "learned/weights.h"
#include "search/endgame_solver.h"
#include "search/movegen.h"
#include "search/principal_line.h"
#include "search/probcut.h"
#include "search/search_context.h"
#include "search/table.h"

// Only the code below may use the build's instructions: the headers above
// keep their portable code (see search/build_target.h for why), and
// build_moves.h gives this build's legal moves.
#include "search/build_target.h"
BUILD_TARGET_PUSH
#include "search/build_moves.h"

namespace BUILD_NAMESPACE {

namespace {

// Beyond any value: a margin of 64 discs and any evaluation.
constexpr int INFINITE = 1 << 24;
// Evaluations stay inside the margins of finished games.
constexpr int MAX_EVAL = 64 * EVAL_SCALE - 1;
// Below this depth a node looks nothing up in the table.
constexpr int TABLE_DEPTH = 2;
// From this many empty squares up, an exact solve orders its moves by a
// shallow search on the weights (ORDER_SOLVE_DEPTH) rather than by the
// solver's own counts: few nodes, each ahead of a large tree.
constexpr int ORDERED_SOLVE_EMPTIES = 20;
constexpr int ORDER_SOLVE_DEPTH = 2;
// From this depth, threads that search together spread over the moves.
constexpr int SHARED_FROM_DEPTH = 4;
// From this depth the moves are ordered by a shallow search of each.
constexpr int SEARCH_ORDER_DEPTH = 5;
// Nodes that reach the end of the game within their depth are solved
// exactly when this few squares are empty.
constexpr int SOLVE_EMPTIES = 14;
// The exact solve of the root's first move looks this close to the
// evaluation's guess first.
constexpr int ASPIRATION = 4 * EVAL_SCALE;
// A new iteration starts only while the nodes spent are below this share of
// the budget: each iteration costs about twice the ones before it together.
constexpr std::uint64_t ITERATION_SHARE = 3;
// Under a clock the search looks at it once every this many of its nodes: a
// few milliseconds at most.
constexpr std::uint64_t CLOCK_CHECK_NODES = 4096;

// The exact solver of this processor, chosen at its first use.
int solve_wide(SearchThread& thread, Bitboard mover, Bitboard opponent, int depth, int alpha,
               int beta) {
  static const SolveWide solve = fastest_solve_wide();
  return solve(thread, mover, opponent, depth, alpha, beta);
}

int final_value(Bitboard mover, Bitboard opponent) {
  return (std::popcount(mover) - std::popcount(opponent)) * EVAL_SCALE;
}

// The solver on a window in evaluation units, rounded outwards to discs.
int solve_scaled(SearchThread& thread, Bitboard mover, Bitboard opponent, int alpha, int beta) {
  const int low = std::clamp(alpha, -65 * EVAL_SCALE, 65 * EVAL_SCALE);
  const int high = std::clamp(beta, -65 * EVAL_SCALE, 65 * EVAL_SCALE);
  const int low_discs = low >= 0 ? low / EVAL_SCALE : -((-low + EVAL_SCALE - 1) / EVAL_SCALE);
  const int high_discs = high >= 0 ? (high + EVAL_SCALE - 1) / EVAL_SCALE : -(-high / EVAL_SCALE);
  const int empties = std::popcount(~(mover | opponent));
  return solve_wide(thread, mover, opponent, empties, low_discs,
                    std::max(high_discs, low_discs + 1)) *
         EVAL_SCALE;
}

// One move of a node, with its ordering key.
struct Child {
  int square;
  Bitboard flips;
  int key;
};

// The root's moves, best first after each iteration.
struct RootMove {
  int square;
  Bitboard flips;
  int value;
};

int root_moves(Bitboard mover, Bitboard opponent, std::array<RootMove, MAX_MOVES>& list) {
  int n = 0;
  for (Bitboard b = moves_of(mover, opponent); b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    list[n++] = {square, flipped_discs(square, mover, opponent), 0};
  }
  return n;
}

// One pass over the root's moves at depth, principal variation first;
// sorts the list by value (a stable sort, so ties keep their order) and
// returns the best value. The first count moves of the list come out with
// exact values: until count moves have one, a move gets the whole window,
// and after that a move must beat the count-th best value so far, or it
// keeps the bound it fell to.
template <class ChildValue>
int search_root(std::array<RootMove, MAX_MOVES>& list, int n, int count, ChildValue child_value) {
  assert(count >= 1);
  // The best values so far, best first: at most count of them.
  std::array<int, MAX_MOVES> top;
  int held = 0;
  for (int i = 0; i < n; ++i) {
    RootMove& m = list[i];
    if (held < count) {
      m.value = child_value(m, -INFINITE, INFINITE);
    } else {
      const int alpha = top[count - 1];
      m.value = child_value(m, alpha, alpha + 1);
      if (m.value <= alpha) continue;
      m.value = child_value(m, m.value - 1, INFINITE);
      if (m.value <= alpha) continue;
    }
    int j = std::min(held, count - 1);
    held = std::min(held + 1, count);
    for (; j > 0 && top[j - 1] < m.value; --j) top[j] = top[j - 1];
    top[j] = m.value;
  }
  std::stable_sort(list.begin(), list.begin() + n,
                   [](const RootMove& x, const RootMove& y) { return x.value > y.value; });
  return list[0].value;
}

}  // namespace

// Everything the search keeps between its nodes.
class Tree final : public LearnedTree {
 public:
  Tree(const PatternWeights& weights, SearchTable& table, SearchThread& thread)
      : weights_(weights), table_(table), thread_(thread) {}

  std::vector<LearnedMove> best_moves(const LearnedSearchSettings& settings, Bitboard mover,
                                      Bitboard opponent, int count) override {
    helper_ = 0;
    start(settings.probcut_width);
    watch_clock();
    return choose(settings, mover, opponent, count);
  }
  void help(const LearnedSearchSettings& settings, Bitboard mover, Bitboard opponent, int count,
            int helper) override {
    helper_ = helper;
    start(settings.probcut_width);
    watch_clock();
    choose(settings, mover, opponent, count);
  }
  int value(Bitboard mover, Bitboard opponent, int depth) override;
  std::vector<int> line(Bitboard mover, Bitboard opponent, bool solved,
                        int length) const override;

  // Starts an entry call (the caller has started the tables): no node
  // spent, no limit on them, no cut-off unless probcut_width says so (and
  // the weights have fits).
  void start(int probcut_width) {
    probcut_width_ = weights_.probcut.fitted_depth >= PROBCUT_MIN_DEPTH ? probcut_width : 0;
    nodes_ = 0;
    node_budget_ = UINT64_MAX;
    node_limit_ = UINT64_MAX;
    watching_ = false;
    stopped_ = false;
  }

  // The search stops at its context's deadline, if it has one, or when
  // told to, from now on.
  void watch_clock() {
    watching_ = thread_.check_at != UINT64_MAX;
    started_ = std::chrono::steady_clock::now();
    set_node_limit();
  }

  // The midgame search stops once it has spent node_budget nodes (0: never).
  void limit_nodes(std::uint64_t node_budget) {
    if (node_budget > 0) node_budget_ = node_budget;
    set_node_limit();
  }

  std::vector<LearnedMove> choose(const LearnedSearchSettings& settings, Bitboard mover,
                                  Bitboard opponent, int count);

  // configs: the position's pattern configurations, carried from the root.
  int search(Bitboard mover, Bitboard opponent, const Configurations& configs, int depth,
             int alpha, int beta);
  int deepen(Bitboard mover, Bitboard opponent, const Configurations& configs, int depth,
             std::array<RootMove, MAX_MOVES>& list, int n, int count);
  // The depth of the last iteration deepen finished: only read, never
  // steers the search.
  int completed_depth() const override { return completed_depth_; }

 private:
  void store(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta, int value, int best);
  // evaluate_pattern's value, by its code inlined here so that it runs
  // with the build's instructions, on the mover's view of the position's
  // configurations.
  int evaluate(const ConfigurationLanes& mover_configs, Bitboard mover,
               Bitboard opponent, Bitboard mover_moves) const {
    assert(mover_configs == configurations_of(mover, opponent).mover);
    const int value = feature_kernel::evaluate(weights_.values.data(), mover_configs, mover,
                                               opponent, mover_moves, moves_of(opponent, mover));
    return std::clamp(value, -MAX_EVAL, MAX_EVAL);
  }
  Configurations configurations_of(Bitboard mover, Bitboard opponent) const {
    Configurations configs;
    feature_kernel::configurations(tables_, mover, opponent, configs);
    return configs;
  }
  int order_children(Bitboard mover, Bitboard opponent, const Configurations& configs,
                     Bitboard moves, int depth, int hint, std::array<Child, MAX_MOVES>& children);
  int search_leaves(Bitboard mover, Bitboard opponent, const Configurations& configs,
                    Bitboard moves, int alpha, int beta);
  bool probcut(Bitboard mover, Bitboard opponent, const Configurations& configs, int depth,
               int alpha, int beta, int empties, int& value);
  // The next node at which the search must ask whether to stop: the budget's
  // end, or under a clock its next look at it, whichever comes first.
  void set_node_limit() {
    node_limit_ = watching_ ? std::min(node_budget_, nodes_ + CLOCK_CHECK_NODES) : node_budget_;
  }
  // Asked once nodes_ has passed node_limit_: true when the search must stop
  // (the budget is spent, or the deadline has passed, or it was told to),
  // otherwise the next look is set. Without a clock the limit is the
  // budget, and this is true.
  bool must_stop() {
    if (nodes_ > node_budget_) return true;
    if (watching_ && thread_.context.must_stop()) return true;
    set_node_limit();
    return false;
  }
  // Whether an iteration begun now is unlikely to finish within the budget
  // or by the deadline.
  bool too_late_for_iteration() const {
    if (nodes_ > node_budget_ / ITERATION_SHARE) return true;
    const auto& deadline = thread_.context.deadline();
    if (!deadline) return false;
    const auto now = std::chrono::steady_clock::now();
    return now - started_ > (*deadline - started_) / ITERATION_SHARE;
  }
  // A helper takes the root's moves after the first in another order than
  // the search whose result counts, each helper its own: while that search
  // is on one move, a helper is on another, and leaves it the value in the
  // table.
  void spread_root(std::array<RootMove, MAX_MOVES>& list, int n) const {
    if (helper_ > 0 && n > 2)
      std::rotate(list.begin() + 1, list.begin() + 1 + helper_ % (n - 1), list.begin() + n);
  }
  // The exact value for mover in discs, exact inside (alpha, beta),
  // otherwise a bound on the side it fell: from ORDERED_SOLVE_EMPTIES up a
  // principal-variation search ordered by the weights, keeping its bounds
  // in the solver's table as the solver does, below that the solver.
  int solve_ordered(Bitboard mover, Bitboard opponent, int alpha, int beta);
  // solve_scaled by solve_ordered.
  int solve_ordered_scaled(Bitboard mover, Bitboard opponent, int alpha, int beta) {
    const int low = std::clamp(alpha, -65 * EVAL_SCALE, 65 * EVAL_SCALE);
    const int high = std::clamp(beta, -65 * EVAL_SCALE, 65 * EVAL_SCALE);
    const int low_discs = low >= 0 ? low / EVAL_SCALE : -((-low + EVAL_SCALE - 1) / EVAL_SCALE);
    const int high_discs =
        high >= 0 ? (high + EVAL_SCALE - 1) / EVAL_SCALE : -(-high / EVAL_SCALE);
    return solve_ordered(mover, opponent, low_discs, std::max(high_discs, low_discs + 1)) *
           EVAL_SCALE;
  }
  int midgame_child(const RootMove& m, Bitboard mover, Bitboard opponent,
                    const Configurations& configs, int depth, int alpha, int beta) {
    Configurations next;
    feature_kernel::after_move(tables_, configs, m.square, m.flips, next);
    return -search(opponent & ~m.flips, mover | m.flips | square_bit(m.square), next, depth - 1,
                   -beta, -alpha);
  }

  const PatternWeights& weights_;
  SearchTable& table_;    // the midgame search's, shared by the search's threads
  SearchThread& thread_;  // counts every node, the solver's too
  const FeatureTables& tables_ = feature_tables();
  int probcut_width_ = 0;  // hundredths of sigma; 0 none
  // The midgame search's own nodes (not the solver's), and the count at
  // which it stops: a count, not a clock, so a stopped search still
  // repeats exactly. Only an engine on a clock gives a deadline, which the
  // search (watching_) looks at every CLOCK_CHECK_NODES nodes (node_limit_
  // is the next look or the budget's end). stopped_ tells every caller to
  // leave at once without storing what it found.
  std::uint64_t nodes_ = 0;
  std::uint64_t node_budget_ = UINT64_MAX;
  std::uint64_t node_limit_ = UINT64_MAX;
  bool watching_ = false;
  std::chrono::steady_clock::time_point started_;
  bool stopped_ = false;
  int completed_depth_ = 0;
  int helper_ = 0;  // 0 for the search whose result counts, else the helper's number
};

// Keeps the same position's entry or, in its bucket, one of an older call
// or of less depth: a deeper search's bounds replace a shallower one's, and
// bounds at the same depth narrow those already kept.
void Tree::store(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta, int value,
                 int best) {
  TableEntry entry;
  if (!table_.probe(mover, opponent, 0, entry) || depth > entry.depth) {
    entry.first = mover;
    entry.second = opponent;
    entry.lower = -INFINITE;
    entry.upper = INFINITE;
  } else if (depth < entry.depth) {
    return;
  }
  entry.depth = static_cast<std::uint8_t>(depth);
  if (value > alpha) entry.lower = std::max<std::int32_t>(entry.lower, value);
  if (value < beta) entry.upper = std::min<std::int32_t>(entry.upper, value);
  entry.best = static_cast<std::uint8_t>(best);
  table_.store(entry);
}

// The children of a node in the order to try them: the table's move, then
// by a shallow search (deep nodes) or the evaluation, and fewer replies.
int Tree::order_children(Bitboard mover, Bitboard opponent, const Configurations& configs,
                         Bitboard moves, int depth, int hint,
                         std::array<Child, MAX_MOVES>& children) {
  int n = 0;
  for (Bitboard b = moves; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard flips = flipped_discs(square, mover, opponent);
    const Bitboard next_mover = opponent & ~flips, next_opponent = mover | flips | square_bit(square);
    int key;
    if (square == hint) {
      key = INFINITE;
    } else if (depth >= SEARCH_ORDER_DEPTH) {
      const int order_depth = depth >= 9 ? 2 : 1;
      Configurations next;
      feature_kernel::after_move(tables_, configs, square, flips, next);
      key = -search(next_mover, next_opponent, next, order_depth, -INFINITE, INFINITE);
    } else {
      const Bitboard replies = moves_of(next_mover, next_opponent);
      ConfigurationLanes next;
      feature_kernel::mover_after_move(tables_, configs, square, flips, next);
      key = -evaluate(next, next_mover, next_opponent, replies) -
            EVAL_SCALE * (std::popcount(replies) + std::popcount(replies & CORNERS));
    }
    int j = n++;
    for (; j > 0 && children[j - 1].key < key; --j) children[j] = children[j - 1];
    children[j] = {square, flips, key};
  }
  return n;
}

// A node of depth 1, whose children are leaves: each child is evaluated
// once, for its place in the order and for its value alike, where the
// general node evaluates it for the order and again as a leaf. The order,
// the windows and the nodes counted are those of the general node, so
// every value, budget and node count stays as it was.
int Tree::search_leaves(Bitboard mover, Bitboard opponent, const Configurations& configs,
                        Bitboard moves, int alpha, int beta) {
  struct Leaf {
    Bitboard mover, opponent;  // the child, its mover to move
    Bitboard replies;
    int value;  // for the child's mover, when it can move
    int key;
    int square;  // the move that made it
    Bitboard flips;
  };
  std::array<Leaf, MAX_MOVES> leaves;
  int n = 0;
  for (Bitboard b = moves; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard flips = flipped_discs(square, mover, opponent);
    Leaf leaf{opponent & ~flips, mover | flips | square_bit(square), 0, 0, 0, square, flips};
    leaf.replies = moves_of(leaf.mover, leaf.opponent);
    ConfigurationLanes leaf_configs;
    feature_kernel::mover_after_move(tables_, configs, square, flips, leaf_configs);
    leaf.value = evaluate(leaf_configs, leaf.mover, leaf.opponent, leaf.replies);
    leaf.key = -leaf.value -
               EVAL_SCALE * (std::popcount(leaf.replies) + std::popcount(leaf.replies & CORNERS));
    int j = n++;
    for (; j > 0 && leaves[j - 1].key < leaf.key; --j) leaves[j] = leaves[j - 1];
    leaves[j] = leaf;
  }
  // The child's value as search(child, 0, low, high) finds it.
  const auto value_of = [&](const Leaf& leaf, int low, int high) {
    if (leaf.replies == 0) {
      Configurations next;
      feature_kernel::after_move(tables_, configs, leaf.square, leaf.flips, next);
      return search(leaf.mover, leaf.opponent, next, 0, low, high);
    }
    ++thread_.nodes;
    if (++nodes_ > node_limit_ && must_stop()) {
      stopped_ = true;
      return 0;
    }
    return leaf.value;
  };
  int best = -INFINITE;
  for (int i = 0; i < n; ++i) {
    const Leaf& leaf = leaves[i];
    int value;
    if (i == 0) {
      value = -value_of(leaf, -beta, -alpha);
    } else {
      value = -value_of(leaf, -alpha - 1, -alpha);
      if (value > alpha && value < beta) value = -value_of(leaf, -beta, -value);
    }
    if (stopped_) return 0;
    if (value > best) {
      best = value;
      if (value > alpha) {
        alpha = value;
        if (alpha >= beta) break;
      }
    }
  }
  return best;
}

// Probabilistic cut-off: true with value set when a shallow search predicts
// the deep one beyond the window with enough confidence.
bool Tree::probcut(Bitboard mover, Bitboard opponent, const Configurations& configs, int depth,
                   int alpha, int beta, int empties, int& value) {
  const ProbCutFits& fits = weights_.probcut;
  const ProbCutFit& fit =
      fits.fits[probcut_stage(empties)][probcut_fit_depth(depth, fits.fitted_depth)];
  if (fit.sigma <= 0 || fit.a <= 0) return false;
  const double margin = probcut_width_ / 100.0 * fit.sigma * EVAL_SCALE;
  const double offset = fit.b * EVAL_SCALE;
  const int shallow = probcut_shallow_depth(depth);
  // a * v + b >= beta + margin, for v from the shallow search.
  const double high = (beta + margin - offset) / fit.a;
  if (high < MAX_EVAL) {
    const int bound = static_cast<int>(std::ceil(high));
    const int v = search(mover, opponent, configs, shallow, bound - 1, bound);
    if (stopped_) return false;
    if (v >= bound) {
      value = beta;
      return true;
    }
  }
  const double low = (alpha - margin - offset) / fit.a;
  if (low > -MAX_EVAL) {
    const int bound = static_cast<int>(std::floor(low));
    if (search(mover, opponent, configs, shallow, bound, bound + 1) <= bound) {
      value = alpha;
      return true;
    }
  }
  return false;
}

// The principal-variation search: the value for mover, exact inside
// (alpha, beta), otherwise a bound on the side it fell.
int Tree::search(Bitboard mover, Bitboard opponent, const Configurations& configs, int depth,
                 int alpha, int beta) {
  assert(alpha < beta);
  ++thread_.nodes;
  if (++nodes_ > node_limit_ && must_stop()) {
    stopped_ = true;
    return 0;
  }
  const Bitboard moves = moves_of(mover, opponent);
  if (moves == 0) {
    if (moves_of(opponent, mover) == 0) return final_value(mover, opponent);
    // A pass spends no depth.
    return -search(opponent, mover, feature_kernel::swapped(configs), depth, -beta, -alpha);
  }
  if (depth <= 0) return evaluate(configs.mover, mover, opponent, moves);
  const int empties = std::popcount(~(mover | opponent));
  if (depth >= empties && empties <= SOLVE_EMPTIES) {
    const int value = solve_scaled(thread_, mover, opponent, alpha, beta);
    if (thread_.stopped) stopped_ = true;
    return value;
  }
  // Below the table's depth and the cut-offs': the children are leaves.
  static_assert(TABLE_DEPTH > 1 && PROBCUT_MIN_DEPTH > 1 && SEARCH_ORDER_DEPTH > 1);
  if (depth == 1) return search_leaves(mover, opponent, configs, moves, alpha, beta);

  int hint = NO_SQUARE;
  if (depth >= TABLE_DEPTH) {
    if (TableEntry hit; table_.probe(mover, opponent, 0, hit)) {
      if (hit.depth >= depth) {
        if (hit.lower >= beta) return hit.lower;
        if (hit.upper <= alpha) return hit.upper;
        if (hit.lower == hit.upper) return hit.lower;
      }
      hint = hit.best;
    }
  }
  if (probcut_width_ > 0 && depth >= PROBCUT_MIN_DEPTH) {
    int value;
    if (probcut(mover, opponent, configs, depth, alpha, beta, empties, value)) return value;
    if (stopped_) return 0;
  }

  std::array<Child, MAX_MOVES> children;
  const int n = order_children(mover, opponent, configs, moves, depth, hint, children);
  if (stopped_) return 0;
  const int alpha_in = alpha;
  int best = -INFINITE, best_square = NO_SQUARE;
  // Beside other threads, a move whose position another thread is
  // searching waits until after the others (the first move never waits):
  // the threads spread over the tree (see SearchContext::busy).
  const bool spread = thread_.context.shared() && depth >= SHARED_FROM_DEPTH;
  MoveTurns turns(n);
  for (int k = 0; k < turns.count(); ++k) {
    const Child& c = children[turns.move(k)];
    const Bitboard next_mover = opponent & ~c.flips;
    const Bitboard next_opponent = mover | c.flips | square_bit(c.square);
    if (spread && turns.may_wait(k) && thread_.context.busy(next_mover, next_opponent)) {
      turns.put_off(k);
      continue;
    }
    Configurations next;
    feature_kernel::after_move(tables_, configs, c.square, c.flips, next);
    if (spread) thread_.context.enter(next_mover, next_opponent);
    int value;
    if (k == 0) {
      value = -search(next_mover, next_opponent, next, depth - 1, -beta, -alpha);
    } else {
      value = -search(next_mover, next_opponent, next, depth - 1, -alpha - 1, -alpha);
      if (value > alpha && value < beta)
        value = -search(next_mover, next_opponent, next, depth - 1, -beta, -value);
    }
    if (spread) thread_.context.leave(next_mover, next_opponent);
    if (stopped_) return 0;
    if (value > best) {
      best = value;
      best_square = c.square;
      if (value > alpha) {
        alpha = value;
        if (alpha >= beta) break;
      }
    }
  }
  if (depth >= TABLE_DEPTH) store(mover, opponent, depth, alpha_in, beta, best, best_square);
  return best;
}

// Iterative deepening to depth; the list comes back best first, its first
// count moves with exact values. Each iteration looks for the first move's
// value near the last one's first.
int Tree::deepen(Bitboard mover, Bitboard opponent, const Configurations& configs, int depth,
                 std::array<RootMove, MAX_MOVES>& list, int n, int count) {
  int value = 0;
  completed_depth_ = 0;
  for (int d = 1; d <= depth; ++d) {
    // An iteration that is unlikely to finish in time is not begun.
    if (d > 1 && too_late_for_iteration()) break;
    const std::array<RootMove, MAX_MOVES> last = list;
    const int guess = value;
    spread_root(list, n);
    const int found = search_root(list, n, count, [&](const RootMove& m, int alpha, int beta) {
      if (d < 3 || alpha > -INFINITE || beta < INFINITE)
        return midgame_child(m, mover, opponent, configs, d, alpha, beta);
      const int low = guess - ASPIRATION, high = guess + ASPIRATION;
      const int v = midgame_child(m, mover, opponent, configs, d, low, high);
      if (v >= high) return midgame_child(m, mover, opponent, configs, d, v - 1, INFINITE);
      if (v <= low) return midgame_child(m, mover, opponent, configs, d, -INFINITE, v + 1);
      return v;
    });
    if (stopped_) {
      // The budget ran out inside the iteration: the last whole one stands.
      list = last;
      break;
    }
    value = found;
    completed_depth_ = d;
  }
  return value;
}

int Tree::solve_ordered(Bitboard mover, Bitboard opponent, int alpha, int beta) {
  assert(alpha < beta);
  const int empties = std::popcount(~(mover | opponent));
  if (empties < ORDERED_SOLVE_EMPTIES) return solve_wide(thread_, mover, opponent, empties, alpha, beta);
  ++thread_.nodes;
  if (thread_.nodes >= thread_.check_at && thread_.checkpoint()) return 0;
  const Bitboard moves = moves_of(mover, opponent);
  if (moves == 0) {
    if (moves_of(opponent, mover) == 0) return std::popcount(mover) - std::popcount(opponent);
    return -solve_ordered(opponent, mover, -beta, -alpha);
  }
  SearchTable& table = thread_.context.table;
  int hint = NO_SQUARE;
  if (TableEntry hit; table.probe(mover, opponent, empties, hit)) {
    if (hit.lower >= beta) return hit.lower;
    if (hit.upper <= alpha) return hit.upper;
    if (hit.lower == hit.upper) return hit.lower;
    hint = hit.best;
  }
  // The table's move first, then by the shallow search, best first.
  const Configurations configs = configurations_of(mover, opponent);
  std::array<Child, MAX_MOVES> children;
  int n = 0;
  for (Bitboard b = moves; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard flips = flipped_discs(square, mover, opponent);
    int key = INFINITE;
    if (square != hint) {
      Configurations next;
      feature_kernel::after_move(tables_, configs, square, flips, next);
      key = -search(opponent & ~flips, mover | flips | square_bit(square), next, ORDER_SOLVE_DEPTH,
                    -INFINITE, INFINITE);
    }
    int j = n++;
    for (; j > 0 && children[j - 1].key < key; --j) children[j] = children[j - 1];
    children[j] = {square, flips, key};
  }
  if (stopped_) thread_.stopped = true;
  if (thread_.stopped) return 0;
  constexpr int NO_MARGIN = 65;
  const int alpha_in = alpha;
  int best = -NO_MARGIN, best_square = NO_SQUARE;
  // Beside other threads, a move another thread is on waits (see search).
  const bool spread = thread_.context.shared();
  MoveTurns turns(n);
  for (int k = 0; k < turns.count(); ++k) {
    const Child& c = children[turns.move(k)];
    const Bitboard next_mover = opponent & ~c.flips;
    const Bitboard next_opponent = mover | c.flips | square_bit(c.square);
    if (spread && turns.may_wait(k) && thread_.context.busy(next_mover, next_opponent)) {
      turns.put_off(k);
      continue;
    }
    if (spread) thread_.context.enter(next_mover, next_opponent);
    int value;
    if (k == 0) {
      value = -solve_ordered(next_mover, next_opponent, -beta, -alpha);
    } else {
      value = -solve_ordered(next_mover, next_opponent, -alpha - 1, -alpha);
      if (value > alpha && value < beta)
        value = -solve_ordered(next_mover, next_opponent, -beta, -value + 1);
    }
    if (spread) thread_.context.leave(next_mover, next_opponent);
    if (thread_.stopped) return 0;
    if (value > best) {
      best = value;
      best_square = c.square;
      alpha = std::max(alpha, best);
      if (alpha >= beta) break;
    }
  }
  TableEntry entry;
  entry.first = mover;
  entry.second = opponent;
  entry.tag = static_cast<std::uint8_t>(empties);
  entry.depth = static_cast<std::uint8_t>(empties);
  entry.lower = best > alpha_in ? best : -NO_MARGIN;
  entry.upper = best < beta ? best : NO_MARGIN;
  entry.best = static_cast<std::uint8_t>(best_square);
  table.store(entry);
  return best;
}

std::vector<LearnedMove> Tree::choose(const LearnedSearchSettings& settings, Bitboard mover,
                                      Bitboard opponent, int count) {
  Tree& tree = *this;
  std::array<RootMove, MAX_MOVES> list;
  const int n = root_moves(mover, opponent, list);
  assert(n > 0);
  const auto first_moves = [&](bool solved) {
    std::vector<LearnedMove> moves;
    for (int i = 0; i < std::min(n, count); ++i)
      moves.push_back({list[i].square, list[i].value, solved});
    return moves;
  };
  const int empties = std::popcount(~(mover | opponent));
  const Configurations configs = configurations_of(mover, opponent);
  if (n == 1 && empties > settings.exact_empties) {
    // Nothing to choose: the value of a shallow look is enough for the remark.
    tree.deepen(mover, opponent, configs, std::min(settings.depth, 2), list, n, 1);
    return first_moves(false);
  }
  if (empties <= settings.exact_empties) {
    // The evaluation orders the root's moves; the solver then finds each
    // value, the first with the whole window, the others against the best.
    tree.deepen(mover, opponent, configs, std::min(settings.depth, 6), list, n, count);
    const std::array<RootMove, MAX_MOVES> ordered = list;
    search_root(list, n, count, [&](const RootMove& m, int alpha, int beta) {
      const Bitboard next_mover = opponent & ~m.flips;
      const Bitboard next_opponent = mover | m.flips | square_bit(m.square);
      if (thread_.stopped) return 0;
      if (alpha > -INFINITE || beta < INFINITE)
        return -solve_ordered_scaled(next_mover, next_opponent, -beta, -alpha);
      // The whole window: first a narrow one around the evaluation's guess,
      // then the side the value fell on.
      const int low = m.value - ASPIRATION, high = m.value + ASPIRATION;
      const int v = -solve_ordered_scaled(next_mover, next_opponent, -high, -low);
      if (thread_.stopped) return 0;
      if (v >= high) return -solve_ordered_scaled(next_mover, next_opponent, -INFINITE, -(v - 1));
      if (v <= low) return -solve_ordered_scaled(next_mover, next_opponent, -(v + 1), INFINITE);
      return v;
    });
    if (thread_.stopped) {
      // Out of time: the order and values of the evaluation's search stand.
      list = ordered;
      return first_moves(false);
    }
    return first_moves(true);
  }
  // The budget counts the nodes of the thread whose result counts: the
  // helpers only make its nodes go further.
  if (helper_ == 0) tree.limit_nodes(settings.node_budget);
  // The deepening reorders the list: its first move is known only after it.
  tree.deepen(mover, opponent, configs, settings.depth, list, n, count);
  return first_moves(false);
}

int Tree::value(Bitboard mover, Bitboard opponent, int depth) {
  assert(depth >= 0);
  start(0);
  // Iterative deepening fills the table with moves to try first.
  const Configurations configs = configurations_of(mover, opponent);
  int value = 0;
  for (int d = std::min(depth, 1); d <= depth; ++d)
    value = search(mover, opponent, configs, d, -INFINITE, INFINITE);
  return value;
}

std::vector<int> Tree::line(Bitboard mover, Bitboard opponent, bool solved, int length) const {
  return follow_line(mover, opponent, length, [&](Bitboard m, Bitboard o) {
    TableEntry hit;
    const int own = table_.probe(m, o, 0, hit) ? hit.best : NO_SQUARE;
    const int exact = solver_table_move(thread_.context.table, m, o);
    const Bitboard moves = moves_of(m, o);
    const auto legal = [&](int square) { return square < 64 && (moves & square_bit(square)); };
    // Below a solved root the solver's moves are the proved ones; below a
    // midgame search its own table's, and the solver's where it solved.
    if (solved) return legal(exact) ? exact : own;
    return legal(own) ? own : exact;
  });
}

std::unique_ptr<LearnedTree> make_learned_tree(const PatternWeights& weights, SearchTable& table,
                                               SearchThread& thread) {
  return std::make_unique<Tree>(weights, table, thread);
}

}  // namespace BUILD_NAMESPACE

BUILD_TARGET_POP
