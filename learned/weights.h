// The learned evaluation's weights and the one file format they are kept
// in. The file, little-endian throughout:
//   8 bytes  "OTHWGHT\n"
//   u32      format version (WEIGHTS_FORMAT_VERSION)
//   u32      layout: a hash of the features' tables, which must match the code
//   u32      description length, at most 4096, then the description (text:
//            how the weights were made)
//   u32      weight count (STAGE_COUNT * WEIGHTS_PER_STAGE)
//   i16      the weights, stage by stage
//   u32      the cut-offs' fitted depth D, at most MAX_PROBCUT_FIT_DEPTH
//            (0: none fitted)
//   f32      a, b and sigma of each fit, PROBCUT_STAGES x (D + 1) of them,
//            stage by stage, depth by depth
//   u32      CRC-32 of every byte before it
// Nothing follows. The training tools write it with save_weights; the game
// reads it with load_weights and never half-uses a file that fails a check.
#ifndef OTHELLO_LEARNED_WEIGHTS_H_
#define OTHELLO_LEARNED_WEIGHTS_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/data_files.h"
#include "learned/patterns.h"

// The shipped file's name, looked for as the book is (data_file_path in
// console/platform.h).
constexpr const char* WEIGHTS_FILE_NAME = data_file_name(DataFile::WEIGHTS);
// Version 2 carries the cut-offs fitted on the weights; version 1 files
// had them compiled into the search and are refused.
constexpr std::uint32_t WEIGHTS_FORMAT_VERSION = 2;
constexpr int MAX_DESCRIPTION_LENGTH = 4096;

// The learned search's probabilistic cut-offs predict the value of a
// search of depth d from a shallower one as a * shallow + b, with an error
// of standard deviation sigma, per stage of the game. They are measured on
// one set of weights (tools/fit_probcut), so they travel in its file.
// b and sigma are in discs; sigma 0 means no fit, no cut-off.
struct ProbCutFit {
  float a = 0, b = 0, sigma = 0;
};
// Stages by empty squares: 0-9, 10-19, ..., 50-60.
constexpr int PROBCUT_STAGES = 6;
constexpr int probcut_stage(int empties) { return empties < 60 ? empties / 10 : 5; }
constexpr int MAX_PROBCUT_FIT_DEPTH = 16;
struct ProbCutFits {
  int fitted_depth = 0;  // fits[stage][d] for d up to this; 0: none
  std::array<std::array<ProbCutFit, MAX_PROBCUT_FIT_DEPTH + 1>, PROBCUT_STAGES> fits{};
};

// About 4 MB: allocate it once (static storage or the heap), never on the
// stack, and never while searching.
struct PatternWeights {
  // Stage s's tables start at s * WEIGHTS_PER_STAGE; EVAL_SCALE units.
  std::array<std::int16_t, STAGE_COUNT * WEIGHTS_PER_STAGE> values{};
  std::string description;
  ProbCutFits probcut;
};

enum class WeightsStatus {
  ok,
  missing,           // no file of that name
  not_regular_file,  // a folder, a FIFO, a device: never opened for reading
  unreadable,        // there, but it cannot be opened or read
  truncated,         // shorter than its header says
  bad_header,        // not a weights file, or trailing bytes
  bad_version,       // another format version
  bad_layout,        // made for other features
  bad_checksum,      // damaged
};

// Reads path into weights. On any failure weights is left as it was.
WeightsStatus load_weights(const char* path, PatternWeights& weights);
// Reads at most limit bytes of the data file at path into data, telling a
// missing file from one that is there but cannot be used (a dangling link,
// a folder, a device, a read error). The strong book is read the same way.
WeightsStatus read_data_file(const char* path, std::size_t limit, std::vector<std::uint8_t>& data);

// The same checks on a file's bytes already in memory.
WeightsStatus parse_weights(const std::uint8_t* data, std::size_t size, PatternWeights& weights);

// The file's bytes for weights (with their description). For the tools.
std::string serialize_weights(const PatternWeights& weights);

// Writes the file; false when it cannot be written.
bool save_weights(const char* path, const PatternWeights& weights);

// The layout hash the code expects.
std::uint32_t weights_layout_hash();

// CRC-32 (the common reflected polynomial 0xedb88320).
std::uint32_t crc32_of(const std::uint8_t* data, std::size_t size);

// The cause in a few English words, for the tools' messages (the game says
// it in the player's language).
const char* weights_status_text(WeightsStatus status);

#endif  // OTHELLO_LEARNED_WEIGHTS_H_
