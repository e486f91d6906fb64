// The command line. Every option is one row of a table (options.cpp) that
// gives its long name, its short letter, its value and its line in the usage;
// the same parser runs on every system.
#ifndef OTHELLO_GAME_OPTIONS_H_
#define OTHELLO_GAME_OPTIONS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/play_settings.h"
#include "game/texts.h"

// The program's name, as its messages and usage begin.
constexpr const char* PROGRAM_NAME = "othello";

// What the command line asked for. With no arguments nothing is set and the
// game plays as it always has.
struct Options {
  bool help = false;
  bool version = false;
  bool no_config = false;  // --no-config: the settings files are not read
  int glyph_width = 0;     // --glyph-width: 1 or 2; 0 asks the terminal
  std::optional<Language> language;  // --language; Japanese unless given
  PlaySettings play;    // --assist, --record, --level
  bool level_given = false;
  // --variety: the learned levels draw their book moves within this many
  // discs of the best; -1 leaves each level its own margin.
  int variety = -1;
  // --threads: the learned levels' threads (their hints' and the review's
  // too); 0: the machine's cores, for a review one. Levels 1 to 5 think on
  // one.
  int threads = 0;
  std::string resume;  // --continue FILE
  std::string review;  // --review FILE[:N] or a move string
  std::string analyse;  // --analyse POSITION
  bool gtp = false;     // --gtp: an engine speaking GTP instead of a game
  bool nboard = false;  // --nboard: the same with the NBoard protocol
};

// One row of the table. apply stores the option into the options; value is
// nullptr for an option without one. It returns false when the value is not
// acceptable.
struct OptionSpec {
  const char* long_name;   // without the leading "--"
  char short_name;         // '\0' when there is none
  const char* value_name;  // shown in the usage; nullptr: the option takes no value
  Text help;               // its line in the usage
  bool (*apply)(Options& options, const char* value);
  // The settings file may set it too (as "long_name = value"; a switch
  // without a value as "on" or "off").
  bool in_settings = true;
};

// The game's options, in the usage's order (for the test that holds the
// manuals and the zip's README.txt to them).
std::span<const OptionSpec> game_options();

// Reads the arguments that follow the program's name (argv[1] to
// argv[argc - 1]): "--name", "--name=value" or "--name value" for a long
// option, "-x", "-xvalue" or "-x value" for a short one, short letters
// bundled as in "-hV", and "--" ending the options. False on the first
// argument that is not accepted, with error holding the line that names it
// (no line end).
bool parse_options(int argc, const char* const argv[], Options& options, std::string& error);

// The same, with the options of table instead of the game's.
bool parse_options_with(std::span<const OptionSpec> table, int argc, const char* const argv[],
                        Options& options, std::string& error);

// Applies one line of a settings file, "name = value" already split and
// trimmed, through the table. False when the option is unknown, cannot be
// set there or its value is not acceptable, with error saying which.
bool apply_setting(std::string_view name, std::string_view value, Options& options,
                   std::string& error);

// The usage that --help prints: what the game is, its options, its files
// and how to end it.
std::string usage_text();

// The name and version that --version prints, with its line end.
std::string version_text();

#endif  // OTHELLO_GAME_OPTIONS_H_
