// The model behind the learned search's probabilistic cut-offs: the value of
// a search of depth d is predicted from a shallower one as
// a * shallow + b, with an error of standard deviation sigma, per stage of
// the game. tools/fit_probcut measures the pairs and writes the fits
// (search/probcut_fits.h).
#ifndef OTHELLO_SEARCH_PROBCUT_H_
#define OTHELLO_SEARCH_PROBCUT_H_

// b and sigma are in discs; sigma 0 means no fit, no cut-off.
struct ProbCutFit {
  float a, b, sigma;
};

// The depth from which a node tries a cut-off.
constexpr int PROBCUT_MIN_DEPTH = 3;
// Stages by empty squares: 0-9, 10-19, ..., 50-60.
constexpr int PROBCUT_STAGES = 6;

constexpr int probcut_stage(int empties) { return empties < 60 ? empties / 10 : 5; }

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
