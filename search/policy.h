// The play policy: which search chooses the computer's move at a given move
// number, and how deep it looks. The driver, the bench, self-play and the
// book tools all read it here, so a change of depth is made once.
#ifndef OTHELLO_SEARCH_POLICY_H_
#define OTHELLO_SEARCH_POLICY_H_

#include <array>
#include <cstdint>

#include "board/board.h"

struct PatternWeights;

struct PlayPolicy {
  int level;
  int exact_from;            // from this move the exact solver plays to the end
  int exact_depth;           // the solver's depth (the empty squares at exact_from)
  int midgame_depth;         // the midgame search's depth before deeper_from
  int deeper_from;           // from this move the midgame search looks deeper
  int deeper_midgame_depth;  // its depth from deeper_from on
  bool book;                 // the opening comes from the book
  // The levels on the learned evaluation: its own search, which from
  // outcome_from first proves a win or a draw where one exists, and cuts
  // off probabilistically with a margin of probcut_width hundredths of the
  // fitted error (0: never).
  bool learned = false;
  int outcome_from = 61;
  int probcut_width = 0;
  // The deepest levels stop deepening once their midgame search has spent
  // this many nodes (0: never), so that the rare position where the
  // cut-offs fail costs a bounded time; a count, so games still repeat.
  std::uint64_t node_budget = 0;
};

// One row per level. Level 3 is how the game plays without options. Levels
// 1 to 5 differ in their depths only, and each scores at least 65% against
// the one below it (make match); from level 6 the learned evaluation and its
// search play, without the book, whose lines were chosen by the old
// evaluation. Every level keeps its moves quick on the bench's games (make
// bench).
constexpr std::array<PlayPolicy, 10> PLAY_POLICIES = {{
    {1, 50, 11, 2, 39, 3, false},
    {2, 48, 13, 4, 39, 5, true},
    {3, 46, 15, 6, 39, 7, true},
    {4, 44, 17, 7, 39, 8, true},
    {5, 44, 17, 9, 39, 10, true},
    {6, 44, 17, 7, 39, 7, false, true, 44, 150},
    {7, 43, 18, 10, 39, 10, false, true, 43, 150},
    {8, 42, 19, 13, 39, 13, false, true, 42, 150, 2'500'000},
    {9, 41, 20, 15, 39, 15, false, true, 41, 150, 5'000'000},
    {10, 40, 21, 20, 39, 20, false, true, 40, 150, 10'000'000},
}};

// The solver's depth reaches the end of every line; rows are in level order.
static_assert([] {
  for (std::size_t i = 0; i < PLAY_POLICIES.size(); ++i)
    if (PLAY_POLICIES[i].level != static_cast<int>(i) + 1 ||
        PLAY_POLICIES[i].exact_depth != 61 - PLAY_POLICIES[i].exact_from)
      return false;
  return true;
}());

constexpr int LOWEST_LEVEL = 1;
constexpr int HIGHEST_LEVEL = 10;
// The first level that plays on the learned evaluation.
constexpr int LEARNED_LEVEL = 6;
inline constexpr const PlayPolicy& DEFAULT_POLICY = PLAY_POLICIES[2];

// REQUIRES: LOWEST_LEVEL <= level <= HIGHEST_LEVEL.
constexpr const PlayPolicy& policy_for_level(int level) { return PLAY_POLICIES[level - 1]; }

// true when the exact solver chooses the move numbered number.
constexpr bool uses_exact_solver(const PlayPolicy& policy, int number) {
  return number >= policy.exact_from;
}

// The depth of the search that chooses the move numbered number.
constexpr int search_depth(const PlayPolicy& policy, int number) {
  if (uses_exact_solver(policy, number)) return policy.exact_depth;
  return number < policy.deeper_from ? policy.midgame_depth : policy.deeper_midgame_depth;
}

// The weights the learned levels play on, loaded once before the first
// search; nothing else reads them. nullptr until set.
void set_learned_weights(const PatternWeights* weights);

// The searched move for side at the global move_number, by the search and
// depth the policy gives, written into row and col; returns the search's
// score, from BLACK's side: a final margin x 100 when uses_exact_solver,
// on the learned levels otherwise the expected margin in discs. The
// computer's own moves, the player's hints and the match tool all choose
// through here. REQUIRES: for a learned policy, set_learned_weights first.
Score search_move(const PlayPolicy& policy, const Board& board, int side, int& row, int& col);

#endif  // OTHELLO_SEARCH_POLICY_H_
