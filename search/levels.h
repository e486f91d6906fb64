// The computer's play at each level: whether it opens from the book, how
// deep the midgame search looks and from which move the endgame search
// solves to the end. Level 3 is the game's own play.
#ifndef OTHELLO_SEARCH_LEVELS_H_
#define OTHELLO_SEARCH_LEVELS_H_

#include <array>

#include "board/board.h"

struct PlayPolicy {
  bool book;          // opens from the book
  int midgame_depth;  // midgame depth before deeper_from
  int deeper_from;    // the move from which the midgame searches deeper_depth
  int deeper_depth;
  int exact_from;  // the move from which the endgame search solves to the end
};

constexpr int LOWEST_LEVEL = 1;
constexpr int HIGHEST_LEVEL = 5;
constexpr int DEFAULT_LEVEL = 3;

// Each level scores at least 65% against the one below (tools/match), and
// keeps its moves quick on the bench's games (make bench).
constexpr std::array<PlayPolicy, 5> LEVELS = {{
    {false, 2, 39, 3, 50},
    {true, 4, 39, 5, 48},
    {true, 6, 39, 7, 46},
    {true, 7, 39, 8, 44},
    {true, 9, 39, 10, 44},
}};

// REQUIRES: LOWEST_LEVEL <= level <= HIGHEST_LEVEL.
constexpr const PlayPolicy& level_policy(int level) { return LEVELS[level - 1]; }

// Whether the endgame search chooses at move number, and the depth of the
// search that does: for the endgame, as many plies as empty squares at the
// first exact move, so that every line runs to the end.
constexpr bool solves_exactly(const PlayPolicy& policy, int number) {
  return number >= policy.exact_from;
}
constexpr int search_depth(const PlayPolicy& policy, int number) {
  if (solves_exactly(policy, number)) return 61 - policy.exact_from;
  return number < policy.deeper_from ? policy.midgame_depth : policy.deeper_depth;
}

// The searched move at the global move_number, written into row and col;
// exact says whether the endgame search chose it (its score is then the
// final margin x 100).
struct SearchedMove {
  Score score;
  bool exact;
};
SearchedMove search_move(const PlayPolicy& policy, const Board& board, int side, int& row,
                         int& col);

#endif  // OTHELLO_SEARCH_LEVELS_H_
