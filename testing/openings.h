// Distinct random openings, for the tools and the bench that play whole
// games between engines: the same seed gives the same openings.
#ifndef OTHELLO_TESTING_OPENINGS_H_
#define OTHELLO_TESTING_OPENINGS_H_

#include <cstdint>
#include <vector>

#include "testing/random_game.h"

// count positions after `plies` random moves, random_position(s, 60 -
// plies) for s = seed, seed + 1, ..., skipping any that repeats an earlier
// one turned by a symmetry of the initial position, since it is the same
// opening seen another way round.
std::vector<RandomPosition> distinct_openings(int count, int plies, std::uint64_t seed);

#endif  // OTHELLO_TESTING_OPENINGS_H_
