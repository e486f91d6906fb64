// The learned evaluation: a sum of table entries, one per feature of
// learned/patterns.h, from the weights of the position's stage.
#ifndef OTHELLO_LEARNED_PATTERN_EVAL_H_
#define OTHELLO_LEARNED_PATTERN_EVAL_H_

#include "board/bitboard.h"
#include "learned/weights.h"

// Evaluation units per disc of final margin.
constexpr int EVAL_SCALE = 64;

// The value of the position for mover (the side to move), in EVAL_SCALE
// units per disc of final margin. Reads only; allocates nothing.
int evaluate_pattern(const PatternWeights& weights, Bitboard mover, Bitboard opponent);
// The same when the mover's legal moves are known already.
// REQUIRES: mover_moves == legal_moves(mover, opponent).
int evaluate_pattern(const PatternWeights& weights, Bitboard mover, Bitboard opponent,
                     Bitboard mover_moves);

#endif  // OTHELLO_LEARNED_PATTERN_EVAL_H_
