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

// The file's samples; exits with a message when it cannot be read.
std::vector<Sample> read_samples(const char* path);
// Writes them, with values when labelled; exits on failure.
void write_samples(const char* path, const std::vector<Sample>& samples, bool labelled);

// The same for every symmetric image of the position.
std::uint64_t symmetry_key(Bitboard mover, Bitboard opponent);

// Parses "--name value" options: the value after argv[i], as a number;
// exits with the usage when it is not one.
long option_number(int& i, int argc, char** argv, const char* usage);

// Seconds since the tool started.
double elapsed_seconds();

#endif  // OTHELLO_TOOLS_TRAINING_DATA_H_
