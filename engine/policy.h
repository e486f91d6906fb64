// The levels of the computer: which search chooses its move at a given move
// number, and how deep it looks. Every engine is made from one of these
// rows, so a change of depth is made once.
#ifndef OTHELLO_ENGINE_POLICY_H_
#define OTHELLO_ENGINE_POLICY_H_

#include <array>
#include <cstdint>

struct PlayPolicy {
  int level = 0;
  int exact_from = 61;             // from this move the exact solver plays to the end
  int exact_depth = 0;             // the solver's depth (the empty squares at exact_from)
  int midgame_depth = 1;           // the midgame search's depth before deeper_from
  int deeper_from = 61;            // from this move the midgame search looks deeper
  int deeper_midgame_depth = 1;    // its depth from deeper_from on
  bool book = false;               // the opening comes from the book
  // The levels on the learned evaluation: its own search, which cuts off
  // probabilistically with a margin of probcut_width hundredths of the
  // error fitted on its weights (0: never).
  bool learned = false;
  int probcut_width = 0;
  // The deepest levels stop deepening once their midgame search has spent
  // this many nodes (0: never), so that the rare position where the
  // cut-offs fail costs a bounded time; a count, so games still repeat.
  std::uint64_t node_budget = 0;
  // With the learned levels' own book (book/strong_book.h), the opening
  // move is drawn at random among the book's moves within this many
  // hundredths of a disc of the best: the lower the level, the more it
  // varies its games.
  int strong_book_margin = 0;
};

// One row per level. Level 3 is how the game plays without options. Levels
// 1 to 5 differ in their depths only, and each scores at least 65% against
// the one below it (make match); from level 6 the learned evaluation and its
// search play, without the default book, whose lines were chosen by the old
// evaluation, and with a book of their own when the game gives them one. Every level keeps its moves quick on the bench's games (make
// bench).
constexpr std::array<PlayPolicy, 10> PLAY_POLICIES = {{
    {.level = 1, .exact_from = 50, .exact_depth = 11, .midgame_depth = 2, .deeper_from = 39,
     .deeper_midgame_depth = 3, .book = false},
    {.level = 2, .exact_from = 48, .exact_depth = 13, .midgame_depth = 4, .deeper_from = 39,
     .deeper_midgame_depth = 5, .book = true},
    {.level = 3, .exact_from = 46, .exact_depth = 15, .midgame_depth = 6, .deeper_from = 39,
     .deeper_midgame_depth = 7, .book = true},
    {.level = 4, .exact_from = 44, .exact_depth = 17, .midgame_depth = 7, .deeper_from = 39,
     .deeper_midgame_depth = 8, .book = true},
    {.level = 5, .exact_from = 44, .exact_depth = 17, .midgame_depth = 9, .deeper_from = 39,
     .deeper_midgame_depth = 10, .book = true},
    {.level = 6, .exact_from = 44, .exact_depth = 17, .midgame_depth = 7, .deeper_from = 39,
     .deeper_midgame_depth = 7, .book = false, .learned = true, .probcut_width = 150, .strong_book_margin = 400},
    {.level = 7, .exact_from = 43, .exact_depth = 18, .midgame_depth = 9, .deeper_from = 39,
     .deeper_midgame_depth = 9, .book = false, .learned = true, .probcut_width = 150, .strong_book_margin = 300},
    {.level = 8, .exact_from = 42, .exact_depth = 19, .midgame_depth = 12, .deeper_from = 39,
     .deeper_midgame_depth = 12, .book = false, .learned = true, .probcut_width = 150,
     .node_budget = 2'500'000, .strong_book_margin = 200},
    {.level = 9, .exact_from = 41, .exact_depth = 20, .midgame_depth = 15, .deeper_from = 39,
     .deeper_midgame_depth = 15, .book = false, .learned = true, .probcut_width = 150,
     .node_budget = 3'000'000, .strong_book_margin = 150},
    {.level = 10, .exact_from = 40, .exact_depth = 21, .midgame_depth = 20, .deeper_from = 39,
     .deeper_midgame_depth = 20, .book = false, .learned = true, .probcut_width = 150,
     .node_budget = 10'000'000, .strong_book_margin = 100},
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

#endif  // OTHELLO_ENGINE_POLICY_H_
