#include "search/learned_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "learned/pattern_eval.h"
#include "learned/weights.h"
#include "search/endgame_solver.h"
#include "search/movegen.h"
#include "search/node_count.h"
#include "search/probcut.h"
#include "search/probcut_fits.h"
#include "search/table.h"

namespace {

// Beyond any value: a margin of 64 discs and any evaluation.
constexpr int INFINITE = 1 << 24;
// Evaluations stay inside the margins of finished games.
constexpr int MAX_EVAL = 64 * EVAL_SCALE - 1;
// Below this depth a node looks nothing up in the table.
constexpr int TABLE_DEPTH = 2;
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

// The exact solver of this processor, chosen at its first use.
int solve_wide(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta) {
  static const SolveWide solve = fastest_solve_wide();
  return solve(mover, opponent, depth, alpha, beta);
}

// The search's own table: 2^20 entries of 32 bytes (32 MiB) in buckets of
// two, written afresh by every entry call so that a value never depends on
// what was searched before.
struct Entry {
  Bitboard mover = 0, opponent = 0;
  std::int32_t lower = 0, upper = 0;
  std::uint8_t depth = 0, best = NO_SQUARE, generation = 0, pad = 0;
};
static_assert(sizeof(Entry) == 32);

constexpr int ENTRY_BITS = 20;
constexpr std::uint64_t BUCKET_MASK = (1ULL << ENTRY_BITS) - 2;
alignas(64) std::array<Entry, 1ULL << ENTRY_BITS> entries;
std::uint8_t generation = 0;

void new_generation() {
  if (++generation == 0) {
    entries.fill(Entry{});
    generation = 1;
  }
  new_table_generation();  // the solver's
}

std::uint64_t bucket_of(Bitboard mover, Bitboard opponent) {
  std::uint64_t h = mover * 0x9e3779b97f4a7c15ULL ^ std::rotl(opponent * 0xc2b2ae3d27d4eb4fULL, 31);
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 32;
  return h & BUCKET_MASK;
}

const Entry* probe(Bitboard mover, Bitboard opponent) {
  const std::uint64_t i = bucket_of(mover, opponent);
  for (int k = 0; k < 2; ++k) {
    const Entry& e = entries[i + k];
    if (e.generation == generation && e.mover == mover && e.opponent == opponent) return &e;
  }
  return nullptr;
}

// Keeps the same position's entry or, in its bucket, one of an older call
// or of less depth.
void store(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta, int value,
           int best) {
  const std::uint64_t i = bucket_of(mover, opponent);
  Entry* slot = &entries[i];
  Entry& other = entries[i + 1];
  const auto same = [&](const Entry& e) {
    return e.generation == generation && e.mover == mover && e.opponent == opponent;
  };
  if (!same(*slot)) {
    if (same(other) || (slot->generation == generation &&
                        (other.generation != generation || other.depth < slot->depth)))
      slot = &other;
  }
  if (!same(*slot)) {
    slot->mover = mover;
    slot->opponent = opponent;
    slot->lower = -INFINITE;
    slot->upper = INFINITE;
    slot->generation = generation;
    slot->depth = 0;
  } else if (depth > slot->depth) {
    // Bounds of a shallower search no longer hold at this depth.
    slot->lower = -INFINITE;
    slot->upper = INFINITE;
  } else if (depth < slot->depth) {
    return;
  }
  slot->depth = static_cast<std::uint8_t>(depth);
  if (value > alpha) slot->lower = std::max<std::int32_t>(slot->lower, value);
  if (value < beta) slot->upper = std::min<std::int32_t>(slot->upper, value);
  slot->best = static_cast<std::uint8_t>(best);
}

struct Search {
  const PatternWeights* weights = nullptr;
  int probcut_width = 0;  // hundredths of sigma; 0 none
  // The midgame search's own nodes (not the solver's), and the count at
  // which it stops: a count, not a clock, so a stopped search still
  // repeats exactly. stopped tells every caller to leave at once without
  // storing what it found.
  std::uint64_t nodes = 0;
  std::uint64_t node_limit = UINT64_MAX;
  bool stopped = false;
};

Search search_state;

int final_value(Bitboard mover, Bitboard opponent) {
  return (std::popcount(mover) - std::popcount(opponent)) * EVAL_SCALE;
}

int evaluate(Bitboard mover, Bitboard opponent) {
  return std::clamp(evaluate_pattern(*search_state.weights, mover, opponent), -MAX_EVAL, MAX_EVAL);
}

// The solver on a window in evaluation units, rounded outwards to discs.
int solve_scaled(Bitboard mover, Bitboard opponent, int alpha, int beta) {
  const int low = std::clamp(alpha, -65 * EVAL_SCALE, 65 * EVAL_SCALE);
  const int high = std::clamp(beta, -65 * EVAL_SCALE, 65 * EVAL_SCALE);
  const int low_discs = low >= 0 ? low / EVAL_SCALE : -((-low + EVAL_SCALE - 1) / EVAL_SCALE);
  const int high_discs = high >= 0 ? (high + EVAL_SCALE - 1) / EVAL_SCALE : -(-high / EVAL_SCALE);
  const int empties = std::popcount(~(mover | opponent));
  return solve_wide(mover, opponent, empties, low_discs, std::max(high_discs, low_discs + 1)) *
         EVAL_SCALE;
}

int search(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta);

// One move of a node, with its ordering key.
struct Child {
  int square;
  Bitboard flips;
  int key;
};

// The children of a node in the order to try them: the table's move, then
// by a shallow search (deep nodes) or the evaluation, and fewer replies.
int order_children(Bitboard mover, Bitboard opponent, Bitboard moves, int depth, int hint,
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
      key = -search(next_mover, next_opponent, order_depth, -INFINITE, INFINITE);
    } else {
      const Bitboard replies = legal_moves(next_mover, next_opponent);
      key = -evaluate(next_mover, next_opponent) -
            EVAL_SCALE * (std::popcount(replies) + std::popcount(replies & CORNERS));
    }
    int j = n++;
    for (; j > 0 && children[j - 1].key < key; --j) children[j] = children[j - 1];
    children[j] = {square, flips, key};
  }
  return n;
}

// Probabilistic cut-off: true with value set when a shallow search predicts
// the deep one beyond the window with enough confidence.
bool probcut(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta, int empties,
             int& value) {
  const ProbCutFit& fit =
      PROBCUT_FITS[probcut_stage(empties)][probcut_fit_depth(depth, PROBCUT_FITTED_DEPTH)];
  if (fit.sigma <= 0 || fit.a <= 0) return false;
  const double margin = search_state.probcut_width / 100.0 * fit.sigma * EVAL_SCALE;
  const double offset = fit.b * EVAL_SCALE;
  const int shallow = probcut_shallow_depth(depth);
  // a * v + b >= beta + margin, for v from the shallow search.
  const double high = (beta + margin - offset) / fit.a;
  if (high < MAX_EVAL) {
    const int bound = static_cast<int>(std::ceil(high));
    const int v = search(mover, opponent, shallow, bound - 1, bound);
    if (search_state.stopped) return false;
    if (v >= bound) {
      value = beta;
      return true;
    }
  }
  const double low = (alpha - margin - offset) / fit.a;
  if (low > -MAX_EVAL) {
    const int bound = static_cast<int>(std::floor(low));
    if (search(mover, opponent, shallow, bound, bound + 1) <= bound) {
      value = alpha;
      return true;
    }
  }
  return false;
}

// The principal-variation search: the value for mover, exact inside
// (alpha, beta), otherwise a bound on the side it fell.
int search(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta) {
  assert(alpha < beta);
  ++search_nodes;
  if (++search_state.nodes > search_state.node_limit) {
    search_state.stopped = true;
    return 0;
  }
  const Bitboard moves = legal_moves(mover, opponent);
  if (moves == 0) {
    if (legal_moves(opponent, mover) == 0) return final_value(mover, opponent);
    // A pass spends no depth.
    return -search(opponent, mover, depth, -beta, -alpha);
  }
  if (depth <= 0) return evaluate(mover, opponent);
  const int empties = std::popcount(~(mover | opponent));
  if (depth >= empties && empties <= SOLVE_EMPTIES)
    return solve_scaled(mover, opponent, alpha, beta);

  int hint = NO_SQUARE;
  if (depth >= TABLE_DEPTH) {
    if (const Entry* hit = probe(mover, opponent); hit && hit->depth >= depth) {
      if (hit->lower >= beta) return hit->lower;
      if (hit->upper <= alpha) return hit->upper;
      if (hit->lower == hit->upper) return hit->lower;
      hint = hit->best;
    } else if (hit) {
      hint = hit->best;
    }
  }
  if (search_state.probcut_width > 0 && depth >= PROBCUT_MIN_DEPTH) {
    int value;
    if (probcut(mover, opponent, depth, alpha, beta, empties, value)) return value;
    if (search_state.stopped) return 0;
  }

  std::array<Child, MAX_MOVES> children;
  const int n = order_children(mover, opponent, moves, depth, hint, children);
  if (search_state.stopped) return 0;
  const int alpha_in = alpha;
  int best = -INFINITE, best_square = NO_SQUARE;
  for (int i = 0; i < n; ++i) {
    const Child& c = children[i];
    const Bitboard next_mover = opponent & ~c.flips;
    const Bitboard next_opponent = mover | c.flips | square_bit(c.square);
    int value;
    if (i == 0) {
      value = -search(next_mover, next_opponent, depth - 1, -beta, -alpha);
    } else {
      value = -search(next_mover, next_opponent, depth - 1, -alpha - 1, -alpha);
      if (value > alpha && value < beta)
        value = -search(next_mover, next_opponent, depth - 1, -beta, -value);
    }
    if (search_state.stopped) return 0;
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

// The root's moves, best first after each iteration.
struct RootMove {
  int square;
  Bitboard flips;
  int value;
};

int root_moves(Bitboard mover, Bitboard opponent, std::array<RootMove, MAX_MOVES>& list) {
  int n = 0;
  for (Bitboard b = legal_moves(mover, opponent); b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    list[n++] = {square, flipped_discs(square, mover, opponent), 0};
  }
  return n;
}

// One pass over the root's moves at depth, principal variation first;
// sorts the list by value (a stable sort, so ties keep their order) and
// returns the best value.
template <class ChildValue>
int search_root(std::array<RootMove, MAX_MOVES>& list, int n, ChildValue child_value) {
  int alpha = -INFINITE;
  for (int i = 0; i < n; ++i) {
    RootMove& m = list[i];
    if (i == 0) {
      m.value = child_value(m, -INFINITE, INFINITE);
    } else {
      m.value = child_value(m, alpha, alpha + 1);
      if (m.value > alpha) m.value = child_value(m, m.value - 1, INFINITE);
    }
    alpha = std::max(alpha, m.value);
  }
  std::stable_sort(list.begin(), list.begin() + n,
                   [](const RootMove& x, const RootMove& y) { return x.value > y.value; });
  return list[0].value;
}

int midgame_child(const RootMove& m, Bitboard mover, Bitboard opponent, int depth, int alpha,
                  int beta) {
  return -search(opponent & ~m.flips, mover | m.flips | square_bit(m.square), depth - 1, -beta,
                 -alpha);
}

// Iterative deepening to depth; the list comes back best first. Each
// iteration looks for the first move's value near the last one's first.
int deepen(Bitboard mover, Bitboard opponent, int depth, std::array<RootMove, MAX_MOVES>& list,
           int n) {
  int value = 0;
  for (int d = 1; d <= depth; ++d) {
    // An iteration that is unlikely to finish within the budget is not begun.
    if (d > 1 && search_state.nodes > search_state.node_limit / ITERATION_SHARE) break;
    const std::array<RootMove, MAX_MOVES> last = list;
    const int guess = value;
    const int found = search_root(list, n, [&](const RootMove& m, int alpha, int beta) {
      if (d < 3 || alpha > -INFINITE || beta < INFINITE)
        return midgame_child(m, mover, opponent, d, alpha, beta);
      const int low = guess - ASPIRATION, high = guess + ASPIRATION;
      const int v = midgame_child(m, mover, opponent, d, low, high);
      if (v >= high) return midgame_child(m, mover, opponent, d, v - 1, INFINITE);
      if (v <= low) return midgame_child(m, mover, opponent, d, -INFINITE, v + 1);
      return v;
    });
    if (search_state.stopped) {
      // The budget ran out inside the iteration: the last whole one stands.
      list = last;
      break;
    }
    value = found;
  }
  return value;
}

}  // namespace

int learned_search_value(const PatternWeights& weights, Bitboard mover, Bitboard opponent,
                         int depth) {
  assert(depth >= 0);
  search_state = {&weights, 0};
  new_generation();
  search_nodes = 0;
  // Iterative deepening fills the table with moves to try first.
  int value = 0;
  for (int d = std::min(depth, 1); d <= depth; ++d)
    value = search(mover, opponent, d, -INFINITE, INFINITE);
  return value;
}

LearnedMove learned_search_move(const PatternWeights& weights,
                                const LearnedSearchSettings& settings, Bitboard mover,
                                Bitboard opponent) {
  search_state = {&weights, settings.probcut_width};
  new_generation();
  search_nodes = 0;
  std::array<RootMove, MAX_MOVES> list;
  const int n = root_moves(mover, opponent, list);
  assert(n > 0);
  const int empties = std::popcount(~(mover | opponent));
  if (n == 1 && empties > settings.exact_empties) {
    // Nothing to choose: the value of a shallow look is enough for the remark.
    return {list[0].square, deepen(mover, opponent, std::min(settings.depth, 2), list, n), false};
  }
  if (empties <= settings.exact_empties) {
    // The evaluation orders the root's moves; the solver then finds each
    // value, the first with the whole window, the others against the best.
    deepen(mover, opponent, std::min(settings.depth, 6), list, n);
    const int value = search_root(list, n, [&](const RootMove& m, int alpha, int beta) {
      const Bitboard next_mover = opponent & ~m.flips;
      const Bitboard next_opponent = mover | m.flips | square_bit(m.square);
      if (alpha > -INFINITE || beta < INFINITE)
        return -solve_scaled(next_mover, next_opponent, -beta, -alpha);
      // The whole window: first a narrow one around the evaluation's guess,
      // then the side the value fell on.
      const int low = m.value - ASPIRATION, high = m.value + ASPIRATION;
      const int v = -solve_scaled(next_mover, next_opponent, -high, -low);
      if (v >= high) return -solve_scaled(next_mover, next_opponent, -INFINITE, -(v - 1));
      if (v <= low) return -solve_scaled(next_mover, next_opponent, -(v + 1), INFINITE);
      return v;
    });
    return {list[0].square, value, true};
  }
  if (settings.node_budget > 0) search_state.node_limit = settings.node_budget;
  const int value = deepen(mover, opponent, settings.depth, list, n);
  if (empties > settings.wld_empties) return {list[0].square, value, false};
  // Win, draw or loss: the search's order, the first move that wins, else
  // the first that draws, else the search's choice.
  int best = -1, best_class = -2;
  for (int i = 0; i < n && best_class < 1; ++i) {
    const RootMove& m = list[i];
    const Bitboard next_mover = opponent & ~m.flips;
    const Bitboard next_opponent = mover | m.flips | square_bit(m.square);
    // Only a better outcome than the best so far is worth proving.
    const int v = -solve_wide(next_mover, next_opponent, empties, -1, best_class < 0 ? 1 : 0);
    const int outcome = v > 0 ? 1 : v == 0 ? 0 : -1;
    if (outcome > best_class) best_class = outcome, best = i;
  }
  if (best_class < 0) return {list[0].square, value, false};
  return {list[best].square, best_class == 0 ? 0 : std::max(value, EVAL_SCALE), false};
}
