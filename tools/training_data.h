// What the training tools share: the text files that pass positions from
// one tool to the next and the symmetry key that keeps a position and its
// mirror images in one set. Their work is spread over processes by
// testing/jobs.h.
//
// A position file has one position a line: the mover's discs and the
// opponent's as 16 hex digits each, and in a labelled file the value for
// the mover in evaluation units: "0000000810000000 0000001008000000 -128".
#ifndef OTHELLO_TOOLS_TRAINING_DATA_H_
#define OTHELLO_TOOLS_TRAINING_DATA_H_

#include <cstdint>
#include <vector>

#include "board/bitboard.h"

struct Sample {
  Bitboard mover = 0, opponent = 0;
  int value = 0;  // unused in an unlabelled file
};

// The file's samples (read through xz when it ends in ".xz"); exits with a
// message when it cannot be read.
std::vector<Sample> read_samples(const char* path);
// Writes them, with values when labelled; exits on failure.
void write_samples(const char* path, const std::vector<Sample>& samples, bool labelled);

// The same for every symmetric image of the position.
std::uint64_t symmetry_key(Bitboard mover, Bitboard opponent);

// Whether training leaves the position out, by its symmetry key: every run
// holds out the same positions, so a held-out set from one run is unseen by
// the fits of every other.
constexpr long HELD_OUT_PERCENT = 10;
inline bool is_held_out(std::uint64_t key, long percent = HELD_OUT_PERCENT) {
  return static_cast<long>(key % 100) < percent;
}

// Parses "--name value" options: the value after argv[i], as a number;
// exits with the usage when it is not one.
long option_number(int& i, int argc, char** argv, const char* usage);

// Seconds since the tool started.
double elapsed_seconds();

#endif  // OTHELLO_TOOLS_TRAINING_DATA_H_
