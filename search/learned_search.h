// The search of the levels that play on the learned pattern evaluation:
// iterative deepening to a fixed depth (or as far as a fixed node budget
// goes, which repeats as exactly), a principal-variation search on
// bitboards, a table of positions of its own, move ordering from the table,
// shallower searches and the evaluation, probabilistic cut-offs, and the
// exact solver near the end. Values are for the side to move, in EVAL_SCALE units per
// disc of final margin; a finished game scores its exact margin.
//
// The tables live in static storage: one search at a time per process (to
// use several cores, run several processes).
#ifndef OTHELLO_SEARCH_LEARNED_SEARCH_H_
#define OTHELLO_SEARCH_LEARNED_SEARCH_H_

#include <cstdint>

#include "board/bitboard.h"

struct PatternWeights;

// The value for mover after a plain depth-limited search whose leaves are
// scored by weights: exact minimax of that tree (no selective cut-off), a
// pass spending no depth, a finished game its exact margin x EVAL_SCALE.
// REQUIRES: depth >= 0.
int learned_search_value(const PatternWeights& weights, Bitboard mover, Bitboard opponent,
                         int depth);

// How deep and how selectively one level searches.
struct LearnedSearchSettings {
  int depth;           // midgame depth, in moves
  int exact_empties;   // with this many empty squares or fewer: exact solve
  int wld_empties;     // with this many or fewer: win/loss/draw solve first
  int probcut_width;   // the cut-offs' margin in hundredths of the fitted
                       // error (0: none)
  std::uint64_t node_budget = 0;  // the midgame search's own nodes at most (0: no
                                  // limit); the move and value are then those
                                  // of the last iteration it finished
};

struct LearnedMove {
  int square;     // row * 8 + col
  int value;      // for mover, EVAL_SCALE units (exact x EVAL_SCALE when solved)
  bool solved;    // the value is the exact final margin
};

// mover's move by the level's search. REQUIRES: mover has a legal move.
LearnedMove learned_search_move(const PatternWeights& weights,
                                const LearnedSearchSettings& settings, Bitboard mover,
                                Bitboard opponent);

#endif  // OTHELLO_SEARCH_LEARNED_SEARCH_H_
