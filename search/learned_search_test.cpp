// The learned search against a plain negamax over the same tree, and its
// exact solves against the rules' endgame search.
#include "search/learned_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <memory>
#include <vector>

#include "learned/pattern_eval.h"
#include "learned/weights.h"
#include "search/endgame.h"
#include "search/search_context.h"
#include "testing/move_number_guard.h"
#include "testing/random_game.h"

namespace {

// Seeded weights, small enough that no evaluation reaches a finished
// game's margins: the search's order and cut-offs then have something to
// disagree on, and the values are checked to the unit.
std::unique_ptr<PatternWeights> seeded_weights(std::uint64_t seed) {
  auto weights = std::make_unique<PatternWeights>();
  std::uint64_t state = seed;
  for (auto& value : weights->values) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    value = static_cast<std::int16_t>(static_cast<int>(state >> 59) - 16);
  }
  return weights;
}

// Negamax without cut-offs, with the conventions the search promises.
int plain_value(const PatternWeights& weights, Bitboard mover, Bitboard opponent, int depth) {
  const Bitboard moves = legal_moves(mover, opponent);
  if (moves == 0) {
    if (legal_moves(opponent, mover) == 0)
      return (std::popcount(mover) - std::popcount(opponent)) * EVAL_SCALE;
    return -plain_value(weights, opponent, mover, depth);
  }
  if (depth == 0) return evaluate_pattern(weights, mover, opponent);
  int best = INT_MIN;
  for (Bitboard b = moves; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard flips = flipped_discs(square, mover, opponent);
    best = std::max(best, -plain_value(weights, opponent & ~flips,
                                       mover | flips | square_bit(square), depth - 1));
  }
  return best;
}

struct Sides {
  Bitboard mover, opponent;
};

Sides sides_of(const RandomPosition& p) {
  const Discs discs = discs_from_board(p.board);
  return {discs_of(discs, p.side), discs_of(discs, -p.side)};
}

TEST(LearnedSearch, ValueIsTheMinimaxOfTheTree) {
  const auto weights = seeded_weights(3);
  // Midgame positions, and late ones whose lines reach the end within the
  // depth, so that finished games and passes are scored too.
  for (const int empties : {40, 24, 9, 5})
    for (std::uint64_t seed = 1; seed <= 6; ++seed)
      for (int depth = 0; depth <= (empties > 20 ? 4 : 6); ++depth) {
        const Sides s = sides_of(random_position(seed * 31 + empties, empties));
        EXPECT_EQ(plain_value(*weights, s.mover, s.opponent, depth),
                  LearnedSearch(*weights).value(s.mover, s.opponent, depth))
            << "empties " << empties << " seed " << seed << " depth " << depth;
      }
}

TEST(LearnedSearch, LopsidedGamesWithPasses) {
  const auto weights = seeded_weights(5);
  LearnedSearch search(*weights);
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const RandomPosition p = lopsided_position(seed, 14, seed % 2 ? BLACK : WHITE);
    const Sides s = sides_of(p);
    for (const int depth : {1, 3, 5})
      EXPECT_EQ(plain_value(*weights, s.mover, s.opponent, depth),
                search.value(s.mover, s.opponent, depth))
          << "seed " << seed << " depth " << depth;
  }
}

TEST(LearnedSearch, RootMoveHoldsTheRootValue) {
  const auto weights = seeded_weights(13);
  LearnedSearch search(*weights);
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    const Sides s = sides_of(random_position(seed + 50, 36));
    // A single move is played without a search.
    ASSERT_GT(std::popcount(legal_moves(s.mover, s.opponent)), 1) << seed;
    for (const int depth : {1, 2, 5}) {
      const LearnedMove move = search.best_move({.depth = depth}, s.mover, s.opponent);
      EXPECT_FALSE(move.solved);
      EXPECT_EQ(search.value(s.mover, s.opponent, depth), move.value)
          << seed << " " << depth;
      const Bitboard flips = flipped_discs(move.square, s.mover, s.opponent);
      ASSERT_NE(0u, flips);
      EXPECT_EQ(move.value, -search.value(s.opponent & ~flips,
                                          s.mover | flips | square_bit(move.square), depth - 1))
          << seed << " " << depth;
    }
  }
}

// The rules' endgame search gives the exact margin x 100 from BLACK's side.
int exact_margin(const RandomPosition& p) {
  SearchContext context;
  SearchThread thread(context);
  int row = -1, col = -1;
  const int empties = 61 - p.number;
  return p.side *
         search_endgame(thread, p.board, row, col, p.side, empties, INT_MIN, INT_MAX, p.number) /
         100;
}

TEST(LearnedSearch, SolvedMovesAreExact) {
  const auto weights = seeded_weights(7);
  LearnedSearch search(*weights);
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    const RandomPosition p = random_position(seed, 12);
    const Sides s = sides_of(p);
    const int want = exact_margin(p);
    const LearnedMove move = search.best_move({.depth = 6, .exact_empties = 12}, s.mover, s.opponent);
    EXPECT_TRUE(move.solved);
    EXPECT_EQ(want * EVAL_SCALE, move.value) << seed;
    EXPECT_EQ(12, search.depth()) << seed;
    // The move played keeps that margin.
    const Bitboard flips = flipped_discs(move.square, s.mover, s.opponent);
    ASSERT_NE(0u, flips) << seed;
    const Bitboard next_mover = s.opponent & ~flips;
    const Bitboard next_opponent = s.mover | flips | square_bit(move.square);
    EXPECT_EQ(want * EVAL_SCALE, -search.value(next_mover, next_opponent, 12))
        << seed;
  }
}

// From 20 empty squares the exact solve orders its moves by the weights
// above the solver: its values are still the exact margins, with one
// thread and with several.
TEST(LearnedSearch, SolvesOrderedByTheWeightsAreExactOnOneAndTwoThreads) {
  const auto weights = seeded_weights(11);
  LearnedSearch search(*weights);
  for (std::uint64_t seed = 1; seed <= 2; ++seed) {
    const RandomPosition p = random_position(seed + 900, 21);
    const Sides s = sides_of(p);
    const int want = exact_margin(p);
    for (const int threads : {1, 2}) {
      const LearnedMove move = search.best_move(
          {.depth = 6, .exact_empties = 21, .threads = threads}, s.mover, s.opponent);
      EXPECT_TRUE(move.solved) << seed;
      EXPECT_EQ(want * EVAL_SCALE, move.value) << seed << " " << threads;
    }
  }
}

// A node budget stops the deepening: the move and value are those of the
// last whole iteration, which is a plain search of that depth, and the same
// call gives the same answer. A budget never reached changes nothing.
TEST(LearnedSearch, NodeBudgetKeepsTheLastWholeIteration) {
  auto weights = seeded_weights(17);
  // Cut-offs as the shipped weights have them, so that they stop searches too.
  weights->probcut.fitted_depth = 8;
  for (auto& stage : weights->probcut.fits) stage.fill({1.0f, 0.0f, 2.0f});
  LearnedSearch search(*weights);
  constexpr int DEPTH = 7;
  int cut_short = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const Sides s = sides_of(random_position(seed + 200, 40));
    // by_depth[d]: the plain search of depth d, which iterates 1 to d.
    std::vector<LearnedMove> by_depth(DEPTH + 1);
    for (int d = 1; d <= DEPTH; ++d)
      by_depth[d] = search.best_move({.depth = d, .probcut_width = 150}, s.mover, s.opponent);
    const auto depth_of = [&](const LearnedMove& m) {
      for (int d = 1; d <= DEPTH; ++d)
        if (by_depth[d].square == m.square && by_depth[d].value == m.value) return d;
      return 0;
    };
    const LearnedMove ample = search.best_move(
        {.depth = DEPTH, .probcut_width = 150, .node_budget = 1ULL << 40}, s.mover, s.opponent);
    EXPECT_EQ(by_depth[DEPTH].square, ample.square) << seed;
    EXPECT_EQ(by_depth[DEPTH].value, ample.value) << seed;
    for (const std::uint64_t budget : {100ULL, 1'000ULL, 10'000ULL}) {
      const LearnedSearchSettings tight{.depth = DEPTH, .probcut_width = 150, .node_budget = budget};
      const LearnedMove stopped = search.best_move(tight, s.mover, s.opponent);
      const LearnedMove again = search.best_move(tight, s.mover, s.opponent);
      EXPECT_EQ(stopped.square, again.square) << seed << " " << budget;
      EXPECT_EQ(stopped.value, again.value) << seed << " " << budget;
      const int depth = depth_of(stopped);
      EXPECT_GT(depth, 0) << seed << " " << budget << ": no whole depth gives this move and value";
      cut_short += depth > 0 && depth < DEPTH;
    }
  }
  // The small budgets must have stopped some searches early.
  EXPECT_GT(cut_short, 6);
}

// depth() is the last iteration the deepening finished. With the nodes each
// whole depth costs known, the rules of the budget say which that is: an
// iteration is begun only while the nodes spent are at most a third of the
// budget, and finishes only if its last node is within the budget.
TEST(LearnedSearch, DepthIsTheLastWholeIteration) {
  auto weights = seeded_weights(17);
  weights->probcut.fitted_depth = 8;
  for (auto& stage : weights->probcut.fits) stage.fill({1.0f, 0.0f, 2.0f});
  LearnedSearch search(*weights);
  constexpr int DEPTH = 7;
  int stopped_inside = 0, not_begun = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    // 40 empty squares: no exact solve, so every node counts to the budget.
    const Sides s = sides_of(random_position(seed + 300, 40));
    // spent[d]: the nodes of iterations 1 to d, which a deeper search repeats.
    std::vector<std::uint64_t> spent(DEPTH + 1, 0);
    std::vector<LearnedMove> by_depth(DEPTH + 1);
    for (int d = 1; d <= DEPTH; ++d) {
      by_depth[d] = search.best_move({.depth = d, .probcut_width = 150}, s.mover, s.opponent);
      spent[d] = search.nodes();
      EXPECT_EQ(d, search.depth()) << seed;
    }
    std::vector<std::uint64_t> budgets = {10, 100, 1'000, 10'000};
    for (int d = 2; d <= DEPTH; ++d)
      for (const std::uint64_t b : {spent[d], spent[d] - 1, 3 * spent[d - 1], 3 * spent[d - 1] + 3})
        budgets.push_back(b);
    for (const std::uint64_t budget : budgets) {
      int want = 0;
      for (int d = 1; d <= DEPTH; ++d) {
        if (d > 1 && spent[d - 1] > budget / 3) {
          ++not_begun;
          break;
        }
        if (spent[d] > budget) {
          ++stopped_inside;
          break;
        }
        want = d;
      }
      const LearnedMove move = search.best_move(
          {.depth = DEPTH, .probcut_width = 150, .node_budget = budget}, s.mover, s.opponent);
      EXPECT_EQ(want, search.depth()) << seed << " " << budget;
      if (want > 0) {
        EXPECT_EQ(by_depth[want].square, move.square) << seed << " " << budget;
        EXPECT_EQ(by_depth[want].value, move.value) << seed << " " << budget;
      }
    }
  }
  // Both ways of stopping were met.
  EXPECT_GT(stopped_inside, 6);
  EXPECT_GT(not_begun, 6);
}

// The count best moves come with the values a plain search of each gives
// them, and no move left out is worth more than the last one shown; the
// first is best_move's. Midgame positions, and late ones the solver ranks.
TEST(LearnedSearch, BestMovesAreTheTopMovesWithExactValues) {
  const auto weights = seeded_weights(23);
  LearnedSearch search(*weights);
  int ranked = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed)
    for (const int empties : {36, 12}) {
      const Sides s = sides_of(random_position(seed + 400, empties));
      const bool solve = empties <= 12;
      const int depth = solve ? 12 : 4;
      const LearnedSearchSettings settings{.depth = solve ? 6 : depth, .exact_empties = 12};
      // Every move's own value by the plain search of the same depth.
      std::vector<std::pair<int, int>> values;  // square, value
      for (Bitboard b = legal_moves(s.mover, s.opponent); b != 0; b &= b - 1) {
        const int square = std::countr_zero(b);
        const Bitboard flips = flipped_discs(square, s.mover, s.opponent);
        values.push_back({square, -search.value(s.opponent & ~flips,
                                                s.mover | flips | square_bit(square), depth - 1)});
      }
      for (const int count : {1, 3, 40}) {
        const std::vector<LearnedMove> best = search.best_moves(settings, s.mover, s.opponent, count);
        ASSERT_EQ(best.size(), std::min<std::size_t>(count, values.size())) << seed;
        int worst_shown = INT_MAX;
        for (std::size_t i = 0; i < best.size(); ++i) {
          const auto own = std::find_if(values.begin(), values.end(),
                                        [&](const auto& v) { return v.first == best[i].square; });
          ASSERT_NE(own, values.end()) << seed << ": not a legal move";
          EXPECT_EQ(own->second, best[i].value) << seed << " " << count << " " << i;
          EXPECT_EQ(solve, best[i].solved);
          if (i > 0) {
            EXPECT_LE(best[i].value, best[i - 1].value) << seed << " " << count;
          }
          worst_shown = std::min(worst_shown, best[i].value);
        }
        for (const auto& [square, value] : values) {
          if (std::none_of(best.begin(), best.end(),
                           [&](const LearnedMove& m) { return m.square == square; })) {
            EXPECT_LE(value, worst_shown) << seed << " " << count << " square " << square;
          }
        }
        // best_move's move is as good, if not the same of two as good.
        const LearnedMove one = search.best_move(settings, s.mover, s.opponent);
        EXPECT_EQ(one.value, best[0].value) << seed;
        const auto own = std::find_if(values.begin(), values.end(),
                                      [&](const auto& v) { return v.first == one.square; });
        ASSERT_NE(own, values.end()) << seed;
        EXPECT_EQ(own->second, best[0].value) << seed;
        ranked += best.size() > 1;
      }
    }
  EXPECT_GT(ranked, 16);
}

// Threads beside the search: an exact solve on several threads gives the
// values one thread gives, a midgame search on several reaches the same
// depth with a legal move, and a search on one thread afterwards repeats
// what it gave before, to the node: the helpers leave nothing behind.
TEST(LearnedSearch, SeveralThreadsSolveAlikeAndLeaveNothingBehind) {
  const auto weights = seeded_weights(31);
  LearnedSearch search(*weights);
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const Sides late = sides_of(random_position(seed + 700, 16));
    const Sides middle = sides_of(random_position(seed + 700, 36));
    const LearnedSearchSettings exact{.depth = 6, .exact_empties = 16};
    const LearnedSearchSettings midgame{.depth = 7, .exact_empties = 16, .probcut_width = 150};
    const std::vector<LearnedMove> solved = search.best_moves(exact, late.mover, late.opponent, 3);
    const std::uint64_t solved_nodes = search.nodes();
    const LearnedMove searched = search.best_move(midgame, middle.mover, middle.opponent);
    const std::uint64_t searched_nodes = search.nodes();
    for (const int threads : {2, 3}) {
      LearnedSearchSettings on_threads = exact;
      on_threads.threads = threads;
      const std::vector<LearnedMove> many =
          search.best_moves(on_threads, late.mover, late.opponent, 3);
      ASSERT_EQ(solved.size(), many.size()) << seed;
      for (std::size_t i = 0; i < many.size(); ++i) {
        EXPECT_TRUE(many[i].solved) << seed;
        EXPECT_EQ(solved[i].value, many[i].value) << seed << " " << threads << " " << i;
      }
      on_threads = midgame;
      on_threads.threads = threads;
      const LearnedMove move = search.best_move(on_threads, middle.mover, middle.opponent);
      EXPECT_NE(0u, legal_moves(middle.mover, middle.opponent) & square_bit(move.square)) << seed;
      EXPECT_EQ(7, search.depth()) << seed;
    }
    const std::vector<LearnedMove> again = search.best_moves(exact, late.mover, late.opponent, 3);
    ASSERT_EQ(solved.size(), again.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
      EXPECT_EQ(solved[i].square, again[i].square) << seed;
      EXPECT_EQ(solved[i].value, again[i].value) << seed;
    }
    EXPECT_EQ(solved_nodes, search.nodes()) << seed;
    const LearnedMove repeated = search.best_move(midgame, middle.mover, middle.opponent);
    EXPECT_EQ(searched.square, repeated.square) << seed;
    EXPECT_EQ(searched.value, repeated.value) << seed;
    EXPECT_EQ(searched_nodes, search.nodes()) << seed;
  }
}

// A deadline that has passed stops the search at its first look at the
// clock with a legal move, and an exact solve gives way to the midgame
// search's move; one that never comes changes nothing, to the node.
TEST(LearnedSearch, DeadlineStopsTheSearchAndTheSolve) {
  auto weights = seeded_weights(29);
  weights->probcut.fitted_depth = 8;
  for (auto& stage : weights->probcut.fits) stage.fill({1.0f, 0.0f, 2.0f});
  LearnedSearch search(*weights);
  const auto past = std::chrono::steady_clock::now();
  const auto far = std::chrono::steady_clock::now() + std::chrono::hours(1);
  for (std::uint64_t seed = 1; seed <= 4; ++seed)
    for (const int empties : {40, 18}) {
      const Sides s = sides_of(random_position(seed + 500, empties));
      LearnedSearchSettings settings{
          .depth = 10, .exact_empties = 18, .probcut_width = 150, .node_budget = 300'000};
      const LearnedMove free = search.best_move(settings, s.mover, s.opponent);
      const std::uint64_t free_nodes = search.nodes();
      settings.deadline = far;
      const LearnedMove unhurried = search.best_move(settings, s.mover, s.opponent);
      EXPECT_EQ(free.square, unhurried.square) << seed;
      EXPECT_EQ(free.value, unhurried.value) << seed;
      EXPECT_EQ(free.solved, unhurried.solved) << seed;
      EXPECT_EQ(free_nodes, search.nodes()) << seed;

      settings.deadline = past;
      const LearnedMove hurried = search.best_move(settings, s.mover, s.opponent);
      EXPECT_NE(0u, flipped_discs(hurried.square, s.mover, s.opponent)) << seed;
      EXPECT_FALSE(hurried.solved) << seed;
      // The midgame search looks every 4096 of its nodes, the solver every
      // 4096 of all: a few looks' worth at most.
      EXPECT_LT(search.nodes(), 20'000u) << seed << " " << empties;
      EXPECT_LT(search.nodes(), free_nodes) << seed << " " << empties;
      if (empties == 18) {
        EXPECT_TRUE(free.solved) << seed;
      }
    }
}

}  // namespace

namespace {

// Every build of the tree this processor runs searches the same tree: the
// same moves, values and node counts as the portable one.
TEST(LearnedSearch, EveryProcessorBuildSearchesTheSameTree) {
  auto weights = seeded_weights(19);
  weights->probcut.fitted_depth = 8;
  for (auto& stage : weights->probcut.fits) stage.fill({1.0f, 0.0f, 2.0f});
  LearnedSearch portable(*weights, SolverBuild::PORTABLE);
  for (const SolverBuild build : {SolverBuild::POPCNT, SolverBuild::AVX2}) {
    if (build > fastest_solver_build()) continue;
    LearnedSearch other(*weights, build);
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      const Sides s = sides_of(random_position(seed + 300, seed % 2 ? 40 : 16));
      const LearnedSearchSettings settings{
          .depth = 6, .exact_empties = 14, .probcut_width = 150, .node_budget = 20'000};
      const LearnedMove want = portable.best_move(settings, s.mover, s.opponent);
      const LearnedMove got = other.best_move(settings, s.mover, s.opponent);
      EXPECT_EQ(want.square, got.square) << seed;
      EXPECT_EQ(want.value, got.value) << seed;
      EXPECT_EQ(portable.nodes(), other.nodes()) << seed;
      EXPECT_EQ(portable.value(s.mover, s.opponent, 4), other.value(s.mover, s.opponent, 4)) << seed;
    }
  }
}

}  // namespace
