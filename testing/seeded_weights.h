// Weights for the learned evaluation drawn from a seed, for tests that need
// the learned search without the shipped file: any sound weights must do.
#ifndef OTHELLO_TESTING_SEEDED_WEIGHTS_H_
#define OTHELLO_TESTING_SEEDED_WEIGHTS_H_

#include <cstdint>
#include <memory>

#include "learned/weights.h"

// Each weight drawn evenly from -spread to spread - 1 (EVAL_SCALE units).
std::unique_ptr<PatternWeights> seeded_weights(std::uint64_t seed, int spread);

#endif  // OTHELLO_TESTING_SEEDED_WEIGHTS_H_
