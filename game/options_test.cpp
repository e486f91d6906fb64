/*
 * Checks the option parser, the settings-file entry and the usage text by feeding them small
 * tables of input and comparing the results. The first two tests go through parse, which runs
 * parse_options_with on a three-row table made here, so they do not depend on the game's own
 * options. The later parser tests call parse_options and apply_setting on the game's table, and
 * the last two read usage_text. A refusal is judged by the false result, and in places by the
 * exact message or by the field keeping its default.
 */
#include "game/options.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A stand-in table with an option that takes a value, so that every path of
// the parser is exercised whatever the game's own table holds.
int level = 0;
// The lambdas capture nothing, so they convert to the plain function pointer that apply is. The
// third can still store its number because level stands at namespace scope. The two switches
// return the value of their assignment, true, which tells the parser that the option was accepted.
constexpr std::array<OptionSpec, 3> TEST_TABLE = {
    OptionSpec{"help", 'h', nullptr, Text::HELP_HELP,
               [](Options& options, const char*) { return options.help = true; }},
    OptionSpec{"version", 'V', nullptr, Text::HELP_VERSION,
               [](Options& options, const char*) { return options.version = true; }},
    OptionSpec{"level", 'l', "N", Text::HELP_LEVEL,
               [](Options&, const char* value) {
                 // The whole string is compared, so an empty value, "3" and "x" are refused before
                 // the first character is used as a digit below.
                 if (std::string(value) != "1" && std::string(value) != "2") return false;
                 level = value[0] - '0';
                 return true;
               }},
};

// What one run left behind. The level is copied in because the next call to parse sets the shared
// variable back to 0.
struct Parsed {
  bool ok;
  std::string error;
  bool help = false, version = false;
  int level = 0;
};

// Runs the parser on args alone. The program's name is put in front because the parser starts
// reading at argv[1]; without it the first argument of a case would be skipped.
Parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "othello");
  Options options;
  std::string error;
  // Without this reset, a case that gives no level would see the one stored by the case before it.
  level = 0;
  // The parser has to run before the return statement reads options and level, since it is what
  // fills them.
  const bool ok =
      parse_options_with(TEST_TABLE, static_cast<int>(args.size()), args.data(), options, error);
  return {ok, error, options.help, options.version, level};
}

TEST(ParseOptions, AcceptedSpellings) {
  struct Case {
    std::vector<const char*> args;
    bool help, version;
    int level;
  };
  // Each row gives the arguments and what must be set afterwards. In "-Vl1" the parser takes V as
  // a switch, then l as an option whose value is the rest of the word, so version is true and
  // level is 1. The empty row and "--" must be accepted and set nothing.
  for (const Case& c : std::vector<Case>{
           {{}, false, false, 0},
           {{"--help"}, true, false, 0},
           {{"-h"}, true, false, 0},
           {{"--version"}, false, true, 0},
           {{"-V"}, false, true, 0},
           {{"-hV"}, true, true, 0},
           {{"--level", "2"}, false, false, 2},
           {{"--level=2"}, false, false, 2},
           {{"-l", "1"}, false, false, 1},
           {{"-l2"}, false, false, 2},
           {{"-Vl1"}, false, true, 1},
           {{"-l", "1", "-h"}, true, false, 1},
           {{"--"}, false, false, 0},
       }) {
    const Parsed p = parse(c.args);
    // The row without arguments has no first element to name in a failure message.
    const std::string where = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_TRUE(p.ok) << where << ": " << p.error;
    EXPECT_EQ(c.help, p.help) << where;
    EXPECT_EQ(c.version, p.version) << where;
    EXPECT_EQ(c.level, p.level) << where;
  }
}

TEST(ParseOptions, RefusalsNameTheArgument) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // The message names just the part at fault: "--frob=1" is reported without its value, and "-hx"
  // as -x, since h is known. "--level=" has a value, the empty one, and so gets another message
  // than "--level", which has none. After "--", even "-h" counts as a superfluous argument.
  for (const Case& c : std::vector<Case>{
           {{"--frobnicate"}, "知らないオプションです: --frobnicate"},
           {{"--frob=1"}, "知らないオプションです: --frob"},
           {{"--HELP"}, "知らないオプションです: --HELP"},
           {{"-x"}, "知らないオプションです: -x"},
           {{"-hx"}, "知らないオプションです: -x"},
           {{"-h", "--bogus", "-V"}, "知らないオプションです: --bogus"},
           {{"--help=yes"}, "オプション --help は値を取りません"},
           {{"--level"}, "オプション --level には値 N が要ります"},
           {{"-l"}, "オプション -l には値 N が要ります"},
           {{"--level=3"}, "オプション --level の値 \"3\" は使えません"},
           {{"-l", "x"}, "オプション -l の値 \"x\" は使えません"},
           {{"--level="}, "オプション --level の値 \"\" は使えません"},
           {{"game"}, "余分な引数です: game"},
           {{"-"}, "余分な引数です: -"},
           {{"--", "-h"}, "余分な引数です: -h"},
           {{"-h", "1"}, "余分な引数です: 1"},
       }) {
    const Parsed p = parse(c.args);
    EXPECT_FALSE(p.ok) << c.args[0];
    // Comparing the whole text also holds the parser to giving no line end.
    EXPECT_EQ(c.error, p.error) << c.args[0];
  }
}

TEST(ParseOptions, GameTableKnowsHelpAndVersion) {
  for (const char* arg : {"--help", "-h", "--version", "-V"}) {
    const std::array<const char*, 2> argv = {"othello", arg};
    Options options;
    std::string error;
    EXPECT_TRUE(parse_options(2, argv.data(), options, error)) << arg << ": " << error;
    // One of the two must be set, so a row that is accepted but stores nothing fails here.
    EXPECT_TRUE(options.help || options.version) << arg;
  }
}

// --threads takes a count from 1 (0 is the default, the machine's cores,
// and never given); anything else is refused.
TEST(ParseOptions, ThreadsTakeACountFromOne) {
  struct Case {
    const char* value;
    bool accepted;
    int threads;
  };
  // A refused value must leave threads at its default of 0. "01" and "2x" show that a value has to
  // be written exactly as the number, and 999 against 1000 marks the upper end.
  for (const Case& c :
       {Case{"1", true, 1}, Case{"2", true, 2}, Case{"16", true, 16}, Case{"999", true, 999},
        Case{"0", false, 0}, Case{"01", false, 0}, Case{"-2", false, 0}, Case{"2x", false, 0},
        Case{"", false, 0}, Case{"1000", false, 0}}) {
    const std::array<const char*, 3> argv = {"othello", "--threads", c.value};
    Options options;
    std::string error;
    EXPECT_EQ(c.accepted, parse_options(3, argv.data(), options, error)) << c.value;
    EXPECT_EQ(c.threads, options.threads) << c.value;
  }
}

// --variety takes a number of discs from 0 to 64 (-1, the levels' own
// margins, is the default and never given), on the command line or in the
// settings file.
TEST(ParseOptions, VarietyTakesDiscsFromNoneToTheWholeBoard) {
  struct Case {
    const char* value;
    bool accepted;
    int variety;
  };
  // Refused rows expect -1, the default, which also shows that "-1" typed by a user is turned down
  // and not stored.
  for (const Case& c :
       {Case{"0", true, 0}, Case{"1", true, 1}, Case{"4", true, 4}, Case{"64", true, 64},
        Case{"65", false, -1}, Case{"01", false, -1}, Case{"-1", false, -1},
        Case{"1.5", false, -1}, Case{"", false, -1}, Case{"100", false, -1}}) {
    const std::array<const char*, 3> argv = {"othello", "--variety", c.value};
    Options options;
    std::string error;
    EXPECT_EQ(c.accepted, parse_options(3, argv.data(), options, error)) << c.value;
    EXPECT_EQ(c.variety, options.variety) << c.value;
    // A fresh Options, so that a value stored by the command line above cannot hide a setting that
    // was not applied.
    Options set;
    EXPECT_EQ(c.accepted, apply_setting("variety", c.value, set, error)) << c.value;
    EXPECT_EQ(c.variety, set.variety) << c.value;
  }
}

// The protocols are switches of the command line only: the settings file
// cannot turn the game into an engine.
TEST(ParseOptions, GameTableKnowsTheProtocolsOnTheCommandLineOnly) {
  for (const char* arg : {"--gtp", "--nboard"}) {
    const std::array<const char*, 2> argv = {"othello", arg};
    Options options;
    std::string error;
    EXPECT_TRUE(parse_options(2, argv.data(), options, error)) << arg << ": " << error;
    EXPECT_EQ(options.gtp, std::string_view(arg) == "--gtp") << arg;
    EXPECT_EQ(options.nboard, std::string_view(arg) == "--nboard") << arg;
    // A switch takes no value, so even "on" after an equals sign has to be refused on the command
    // line.
    const std::array<const char*, 2> with_value = {
        "othello", std::string_view(arg) == "--gtp" ? "--gtp=on" : "--nboard=on"};
    Options refused;
    EXPECT_FALSE(parse_options(2, with_value.data(), refused, error)) << arg;
    // The table's long names carry no dashes, so the leading "--" is cut off: "--gtp" is looked up
    // as "gtp".
    EXPECT_FALSE(apply_setting(std::string_view(arg).substr(2), "on", refused, error)) << arg;
    // Both refused calls were given the same Options, so one check covers them together.
    EXPECT_FALSE(refused.gtp || refused.nboard) << arg;
  }
}

// Columns a terminal takes for a UTF-8 line, counting every character
// beyond ASCII as two (the wide and the ambiguous-width ones may be).
std::size_t columns_of(const std::string& line) {
  std::size_t columns = 0;
  for (const char c : line) {
    // Where char is signed, a byte such as 0xE7 would be negative and pass the ASCII test below;
    // the cast keeps it at 231.
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) add nothing, so a character counts once, at its lead byte. The
    // three bytes E7 9F A5 of one kanji give 2 + 0 + 0 columns.
    if (byte < 0x80)
      columns += 1;
    else if ((byte & 0xc0) != 0x80)
      columns += 2;
  }
  return columns;
}

TEST(UsageText, EveryLineFitsAnEightyColumnTerminal) {
  std::istringstream usage(usage_text());
  std::string line;
  int lines = 0;
  for (; std::getline(usage, line); ++lines) EXPECT_LE(columns_of(line), 80u) << line;
  // An empty usage would pass the loop above without checking a line; the count rules that out.
  EXPECT_GT(lines, 20);
}

TEST(UsageText, ListsEveryOptionOfTheGame) {
  const std::string usage = usage_text();
  // The leading and trailing blanks are part of the search, so a name has to stand in its column
  // of the list and not merely be mentioned in a sentence.
  for (const char* line :
       {"  -h, --help     ", "  -V, --version  ", "      --gtp  ", "      --nboard  ", "AAA.dat", "log.dat", "Ctrl-D", "Ctrl-Z"})
    EXPECT_NE(std::string::npos, usage.find(line)) << line;
}

}  // namespace
