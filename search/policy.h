// The play policy: which search chooses the computer's move at a given move
// number, and how deep it looks. The driver, the bench, self-play and the
// book tools all read it here, so a change of depth is made once.
#ifndef OTHELLO_SEARCH_POLICY_H_
#define OTHELLO_SEARCH_POLICY_H_

#include <array>

struct PlayPolicy {
  int level;
  int exact_from;            // from this move the exact solver plays to the end
  int exact_depth;           // the solver's depth (the empty squares at exact_from)
  int midgame_depth;         // the midgame search's depth before deeper_from
  int deeper_from;           // from this move the midgame search looks deeper
  int deeper_midgame_depth;  // its depth from deeper_from on
};

// One row per level. Level 3 is how the game plays without options.
constexpr std::array<PlayPolicy, 1> PLAY_POLICIES = {{
    {3, 46, 15, 6, 39, 7},
}};

constexpr const PlayPolicy& DEFAULT_POLICY = PLAY_POLICIES[0];

// true when the exact solver chooses the move numbered number.
constexpr bool uses_exact_solver(const PlayPolicy& policy, int number) {
  return number >= policy.exact_from;
}

// The depth of the search that chooses the move numbered number.
constexpr int search_depth(const PlayPolicy& policy, int number) {
  if (uses_exact_solver(policy, number)) return policy.exact_depth;
  return number < policy.deeper_from ? policy.midgame_depth : policy.deeper_midgame_depth;
}

#endif  // OTHELLO_SEARCH_POLICY_H_
