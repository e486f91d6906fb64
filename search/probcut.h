// The rules of the learned search's probabilistic cut-offs: which depths
// try one and against which shallower search. The fits themselves belong to
// the weights they were measured on (learned/weights.h, ProbCutFits);
// tools/fit_probcut measures them and writes them into the weights file.
#ifndef OTHELLO_SEARCH_PROBCUT_H_
#define OTHELLO_SEARCH_PROBCUT_H_

#include "learned/weights.h"

// The depth from which a node tries a cut-off.
constexpr int PROBCUT_MIN_DEPTH = 3;
// The shallow partner of depth: about half as deep, and of the same parity,
// since a search ending on the mover's move and one ending on the
// opponent's disagree more than two of the same kind.
constexpr int probcut_shallow_depth(int depth) {
  const int half = depth / 2;
  return (depth - half) % 2 == 0 ? half : half - 1;
}

// The fit to use at depth (>= PROBCUT_MIN_DEPTH) when fits go up to
// fitted_depth: deeper nodes use the deepest fit of the same parity.
constexpr int probcut_fit_depth(int depth, int fitted_depth) {
  return depth <= fitted_depth ? depth : fitted_depth - (depth - fitted_depth) % 2;
}

#endif  // OTHELLO_SEARCH_PROBCUT_H_
