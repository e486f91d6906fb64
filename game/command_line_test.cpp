// The built program's command line: the usage, the version and refused
// arguments end it at once, with nothing played and no file written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/platform.h"
#include "game/options.h"
#include "testing/book_files.h"
#include "testing/drawn_board.h"
#include "testing/game_run.h"
#include "testing/japanese_text.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public testing::Test {
 protected:
  // Settings files go beside the game's folder, inside the scratch folder.
  void write_settings(const std::string& text) {
    fs::create_directories(settings_file_for(folder_).parent_path());
    write_file(settings_file_for(folder_), text);
  }

  // A whole game (the computer plays black, so its moves do not hang on the
  // clock) and what it left: output, errors, status and record.
  std::string whole_game(const std::vector<std::string>& arguments) {
    fs::remove(folder_ / "log.dat");
    fs::remove(folder_ / "games.txt");
    const GameRun r = run(arguments, "C.UTF-8", scripted_game(-1));
    // The record's date is the clock's; the rest must match.
    std::string record = read_file(folder_ / "games.txt");
    if (const std::size_t date = record.find(" date="); date != record.npos)
      record.erase(date, record.find('\n', date) - date);
    return std::to_string(r.exit_status) + "\n" + r.output + "\nerrors:\n" + r.errors +
           "\nrecord:\n" + record;
  }

  GameRun run(std::vector<std::string> arguments, const std::string& lc_all = "C.UTF-8",
              const std::string& input = "1\n2 3\n") {
    GameSetup setup;
    setup.arguments = std::move(arguments);
    setup.lc_all = lc_all;
    setup.input = input;  // by default would play a move, were a game started
    setup.capture_errors = true;
    return run_game(OTHELLO_BINARY, folder_, setup);
  }

  bool folder_empty() const { return fs::is_empty(folder_); }

  TempFolder temp_;
  const fs::path folder_ = temp_.make_folder("game");
};

// Held to facts of their own, not to the text the program builds: both
// spellings end at once with status 0, before the game's first question and
// with nothing read or written; the usage starts with its fixed first line,
// names every option of the option table with its letter, and ends its last
// line; the version is the name and the version the build was given.
TEST_F(CommandLineTest, HelpAndVersionEndAtOnce) {
  struct Case {
    const char* spelling;
    bool version;
  };
  std::string help;
  for (const auto [spelling, version] :
       {Case{"--help", false}, Case{"-h", false}, Case{"--version", true}, Case{"-V", true}}) {
    const GameRun r = run({spelling});
    EXPECT_EQ(0, r.exit_status) << spelling;
    EXPECT_EQ("", r.errors) << spelling;
    EXPECT_TRUE(folder_empty()) << spelling;
    EXPECT_EQ(std::string::npos, r.output.find("先手／後手")) << spelling;
    if (version) {
      EXPECT_EQ("othello " PROJECT_VERSION "\n", r.output) << spelling;
      continue;
    }
    if (help.empty()) help = r.output;
    EXPECT_EQ(help, r.output) << spelling;
  }
  EXPECT_TRUE(help.starts_with("使い方: othello [オプション]\n")) << help.substr(0, 40);
  EXPECT_NE(std::string::npos, help.find("\n強さ（--level）:\n"));
  EXPECT_TRUE(help.ends_with("\n"));
  for (const OptionSpec& option : game_options()) {
    const std::string name = std::string("--") + option.long_name;
    const std::string listed =
        option.short_name != '\0' ? std::string("\n  -") + option.short_name + ", " + name
                                  : "\n      " + name;
    EXPECT_NE(std::string::npos, help.find(listed)) << listed;
  }
}

TEST_F(CommandLineTest, HelpIsWrittenInTheConsolesEncoding) {
  const GameRun r = run({"--help"}, "ja_JP.SJIS");
  EXPECT_EQ(0, r.exit_status);
  // "使い方: othello" in CP932, then the rest as the converter gives it.
  EXPECT_TRUE(r.output.starts_with("\x8e\x67\x82\xa2\x95\xfb: othello")) << r.output.substr(0, 20);
  std::string want;
  platform_utf8_to_cp932(usage_text(), want);
  EXPECT_EQ(want, r.output);
}

TEST_F(CommandLineTest, RefusedArgumentsExitWithStatus2) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  for (const Case& c : std::vector<Case>{{{"--bogus"}, "--bogus"},
                                         {{"-x"}, "-x"},
                                         {{"-h", "--bogus"}, "--bogus"},
                                         {{"extra"}, "extra"},
                                         {{"--help=1"}, "--help"},
                                         {{"--glyph-width", "3"}, "--glyph-width"},
                                         {{"--glyph-width=0"}, "--glyph-width"},
                                         {{"--glyph-width", "1x"}, "--glyph-width"},
                                         {{"--glyph-width"}, "--glyph-width"}}) {
    const GameRun r = run(c.arguments);
    const std::string& named = c.named;
    EXPECT_EQ(2, r.exit_status) << named;
    EXPECT_EQ("", r.output) << named;
    // One line that names the argument and points at --help.
    EXPECT_EQ(1, std::count(r.errors.begin(), r.errors.end(), '\n')) << r.errors;
    EXPECT_TRUE(r.errors.ends_with("\n")) << r.errors;
    EXPECT_TRUE(r.errors.starts_with("othello: ")) << r.errors;
    EXPECT_NE(std::string::npos, r.errors.find(named)) << r.errors;
    EXPECT_NE(std::string::npos, r.errors.find("othello --help")) << r.errors;
    EXPECT_TRUE(folder_empty()) << named;
  }
}

// The width is for a terminal; output into a file is the same bytes whatever
// it says. The computer plays black, so that its moves do not depend on the
// clock.
TEST_F(CommandLineTest, GlyphWidthLeavesRedirectedOutputAsItIs) {
  const std::string input = "-1\n3 5\n";
  for (const std::string lc_all : {"C.UTF-8", "ja_JP.SJIS"}) {
    const GameRun plain = run({}, lc_all, input);
    ASSERT_EQ(1, plain.exit_status) << lc_all;
    std::string frame = "├─┼";  // boards were drawn, in the console's encoding
    if (lc_all == "ja_JP.SJIS") {
      frame.clear();
      platform_utf8_to_cp932("├─┼", frame);
    }
    ASSERT_NE(std::string::npos, plain.output.find(frame)) << lc_all;
    for (const char* width : {"1", "2"}) {
      std::filesystem::remove(folder_ / "log.dat");
      const GameRun given = run({"--glyph-width", width}, lc_all, input);
      EXPECT_EQ(1, given.exit_status) << lc_all << " " << width;
      EXPECT_EQ(plain.output, given.output) << lc_all << " " << width;
    }
  }
}

TEST_F(CommandLineTest, RefusalIsInCp932ForAShiftJisConsole) {
  const GameRun r = run({"--bogus"}, "ja_JP.SJIS");
  EXPECT_EQ(2, r.exit_status);
  // "知らない" in CP932.
  EXPECT_TRUE(r.errors.starts_with("othello: \x92\x6d\x82\xe7\x82\xc8\x82\xa2")) << r.errors;
  std::string want;
  platform_utf8_to_cp932("知らないオプションです: --bogus", want);
  EXPECT_NE(std::string::npos, r.errors.find(want)) << r.errors;
}

TEST_F(CommandLineTest, SettingsFilePlaysAsTheSameOptionsGiven) {
  struct Case {
    std::string settings;
    std::vector<std::string> arguments;
    std::vector<std::string> same_as;  // on the command line, with no settings file
  };
  for (const Case& c : std::vector<Case>{
           {"assist = on\nlevel = 1\nrecord = games.txt\n", {},
            {"--assist", "--level", "1", "--record", "games.txt"}},
           {"# mine\n\nlevel = 5\nassist = on\n", {"--level", "2"}, {"--assist", "--level", "2"}},
           {"assist = on\nassist = off\nglyph-width = 1\n", {}, {}},
           {"level = 1\n", {"--no-config"}, {}},
           {"colour = red\n", {"--no-config"}, {}},
           {read_file(SAMPLE_SETTINGS), {}, {}},
       }) {
    fs::remove_all(settings_file_for(folder_).parent_path());
    const std::string want = whole_game(c.same_as);
    write_settings(c.settings);
    EXPECT_EQ(want, whole_game(c.arguments)) << c.settings;
  }
}

// Settings are for games: a review given a move string plays none and
// takes them as no clash, while the same options on the command line are.
TEST_F(CommandLineTest, SettingsGiveWayToAReview) {
  fs::copy_file(SHIPPED_WEIGHTS, folder_ / "weights.dat");
  const GameRun plain = run({"--no-config", "--review", "f5d6c3"});
  ASSERT_EQ(0, plain.exit_status) << plain.errors;
  write_settings("assist = on\nlevel = 4\nrecord = games.txt\n");
  const GameRun with_settings = run({"--review", "f5d6c3"});
  EXPECT_EQ(plain.exit_status, with_settings.exit_status) << with_settings.errors;
  EXPECT_EQ(plain.output, with_settings.output);
  EXPECT_EQ(2, run({"--review", "f5d6c3", "--level", "4"}).exit_status);
}

// --analyse BOARD: a position written as endgame test files write it is
// analysed at the level asked (every legal move a row, the best first); a
// text that is no position, or a game's option with it, is refused with one
// line, exit status 2, and nothing written.
TEST_F(CommandLineTest, AnalyseTakesAPositionAndRefusesAnythingElse) {
  // White to move, four empty squares in the corner: a legal position.
  const std::string position =
      "XXXXXXXX" "XXXXXXXX" "XXXXXXXX" "XXXXOOOO" "OOOOOOOO" "OOOOOOXX" "OOOOOO--" "OOOOOO--";
  for (const std::string& board : {position + " O", position + "O"}) {
    const GameRun r = run({"--language", "en", "--level", "1", "--analyse", board});
    EXPECT_EQ(0, r.exit_status) << r.errors;
    EXPECT_TRUE(r.output.starts_with("The position with white to move, 4 empty squares, at level 1\n"
                                     "move  value  best line (how)\n"))
        << r.output;
    EXPECT_TRUE(folder_empty());
  }
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--analyse", position},
                                             {"--analyse", position + " Z"},
                                             {"--analyse", position + " O X"},
                                             {"--analyse", position.substr(1) + "q O"}}) {
    const GameRun r = run(arguments);
    EXPECT_EQ(2, r.exit_status) << arguments[1];
    EXPECT_EQ("", r.output);
    EXPECT_TRUE(r.errors.starts_with("othello: --analyse: \"")) << r.errors;
    EXPECT_EQ(1, std::count(r.errors.begin(), r.errors.end(), '\n')) << r.errors;
    EXPECT_TRUE(folder_empty());
  }
  const GameRun with_review = run({"--analyse", position + " O", "--review", "f5"});
  EXPECT_EQ(2, with_review.exit_status);
  EXPECT_EQ("othello: --analyse は --review と一緒には使えません\n", with_review.errors);
}

// --transcript FILE: the game, when it ends, appended to FILE as one GGF
// line, the same moves as --record's line, and the game's output the same
// as without it; refused beside the protocols and for the game's own files.
TEST_F(CommandLineTest, TranscriptAppendsTheGameAsAGgfLine) {
  const GameRun plain = run({"--level", "1", "--record", "games.txt"}, "C.UTF-8", scripted_game(-1));
  const std::string record = read_file(folder_ / "games.txt");
  fs::remove(folder_ / "games.txt");
  const GameRun with = run({"--level", "1", "--record", "games.txt", "--transcript", "t.ggf"},
                           "C.UTF-8", scripted_game(-1));
  EXPECT_EQ(plain.output, with.output);
  EXPECT_EQ(plain.exit_status, with.exit_status);
  const std::string ggf = read_file(folder_ / "t.ggf");
  ASSERT_EQ(1, std::count(ggf.begin(), ggf.end(), '\n')) << ggf;
  EXPECT_TRUE(ggf.starts_with("(;GM[Othello]")) << ggf;
  // The record's moves, written in capitals one by one.
  const std::string moves = record.substr(0, record.find(' '));
  std::string written;
  for (std::size_t at = 0; (at = ggf.find("[", at)) != std::string::npos; ++at) {
    if (at == 0 || (ggf[at - 1] != 'B' && ggf[at - 1] != 'W') || ggf.compare(at + 1, 2, "PA") == 0 ||
        (at > 1 && ggf[at - 2] != ']'))
      continue;
    written += static_cast<char>(ggf[at + 1] - 'A' + 'a');
    written += ggf[at + 2];
  }
  EXPECT_EQ(moves, written) << ggf;
  EXPECT_EQ(2, run({"--gtp", "--transcript", "t.ggf"}).exit_status);
  EXPECT_EQ(2, run({"--transcript", "log.dat"}).exit_status);
}

TEST(SampleSettings, EveryLineIsACommentOrBlank) {
  for (const std::string& line : split_lines(read_file(SAMPLE_SETTINGS)))
    EXPECT_TRUE(line.empty() || line.starts_with("# ") || line == "#") << line;
}

TEST_F(CommandLineTest, BadSettingStopsBeforeTheGameWithOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string settings, error;
  };
  const std::string file = settings_file_for(folder_).string();
  for (const Case& c : std::vector<Case>{
           {{}, "level = 4\nlevel = 11\n", file + ":2: level の値 \"11\" は使えません"},
           {{}, "# mine\ncolour = red\n", file + ":2: 知らない設定です: colour"},
           {{"--level", "2"}, "assist\n", file + ":1: 「オプション = 値」の形ではありません"},
           {{"--help"}, "help = on\n", file + ":1: help はコマンドラインだけのオプションです"},
       }) {
    write_settings(c.settings);
    const GameRun r = run(c.arguments);
    EXPECT_EQ(2, r.exit_status) << c.settings;
    EXPECT_EQ("", r.output) << c.settings;
    EXPECT_EQ("othello: " + c.error + "\n", r.errors);
    EXPECT_TRUE(folder_empty()) << c.settings;
  }
}

TEST_F(CommandLineTest, EnglishGamePlaysTheSameMovesInEnglish) {
  const GameRun japanese =
      run({"--assist", "--record", "games.txt"}, "C.UTF-8", scripted_game(-1));
  // The record's date is the clock's; the moves and the rest must match.
  const auto undated = [](std::string record) {
    if (const std::size_t date = record.find(" date="); date != record.npos)
      record.erase(date, record.find('\n', date) - date);
    return record;
  };
  const std::string japanese_record = undated(read_file(folder_ / "games.txt"));
  fs::remove(folder_ / "games.txt");
  const GameRun english = run({"--language", "en", "--assist", "--record", "games.txt"}, "C.UTF-8",
                              scripted_game(-1));
  EXPECT_EQ(1, english.exit_status);
  EXPECT_FALSE(japanese_record.empty());
  EXPECT_EQ(japanese_record, undated(read_file(folder_ / "games.txt")));
  EXPECT_TRUE(has_japanese(japanese.output));
  for (const std::string& line : split_lines(english.output))
    EXPECT_FALSE(has_japanese(line)) << line;
  for (const char* line : {"Do you move first?", ") I play ", "Type any word to close"})
    EXPECT_NE(std::string::npos, english.output.find(line)) << line;
  // The same boards, in the same places.
  std::vector<Board> japanese_boards, english_boards;
  EXPECT_EQ("", read_boards_in_output(japanese.output, japanese_boards));
  EXPECT_EQ("", read_boards_in_output(english.output, english_boards));
  EXPECT_EQ(japanese_boards, english_boards);

  // In a Shift-JIS console the same text in CP932; from the settings file
  // the same game.
  fs::remove(folder_ / "games.txt");
  const GameRun cp932 = run({"--language=en", "--assist", "--record", "games.txt"}, "ja_JP.SJIS",
                            scripted_game(-1));
  std::string want;
  platform_utf8_to_cp932(english.output, want);
  EXPECT_EQ(want, cp932.output);
  write_settings("language = en\nassist = on\nrecord = games.txt\n");
  EXPECT_EQ(whole_game({"--language", "en", "--assist", "--record", "games.txt"}),
            whole_game({"--no-config", "--language", "en", "--assist", "--record", "games.txt"}));
  write_settings("language = en\nassist = on\n");
  EXPECT_EQ(whole_game({"--no-config", "--language", "en", "--assist"}), whole_game({}));
  // The command line's language wins over the file's.
  EXPECT_EQ(whole_game({"--no-config", "--assist"}), whole_game({"--language", "ja"}));
}

TEST_F(CommandLineTest, EnglishHelpAndRefusals) {
  const GameRun help = run({"--language", "en", "--help"});
  EXPECT_EQ(0, help.exit_status);
  EXPECT_TRUE(help.output.starts_with("Usage: othello [options]\n")) << help.output;
  EXPECT_NE(std::string::npos, help.output.find("--language ja|en")) << help.output;
  EXPECT_FALSE(has_japanese(help.output)) << help.output;
  // Every line fits a terminal of 80 columns (each character one column).
  for (const std::string& line : split_lines(help.output))
    EXPECT_LE(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }), 80)
        << line;
  struct Case {
    std::vector<std::string> arguments;
    std::string settings, error;
  };
  const std::string file = settings_file_for(folder_).string();
  for (const Case& c : std::vector<Case>{
           {{"--language", "en", "--bogus"}, "",
            "unknown option: --bogus (othello --help shows the usage)"},
           // The language comes from anywhere on the line, or from the file.
           {{"--bogus", "--language=en"}, "",
            "unknown option: --bogus (othello --help shows the usage)"},
           {{"--level", "11", "--language", "en"}, "",
            "option --level cannot take the value \"11\" (othello --help shows the usage)"},
           {{"--bogus"}, "language = en\n",
            "unknown option: --bogus (othello --help shows the usage)"},
           {{"--no-config", "--bogus"}, "language = en\n",
            "知らないオプションです: --bogus（使い方は othello --help で表示します）"},
           {{"--language", "fr"}, "",
            "オプション --language の値 \"fr\" は使えません（使い方は othello --help で表示します）"},
           {{"--language", "en"}, "level = 0\n", file + ":1: level cannot take the value \"0\""},
           {{}, "language = en\nassist = maybe\n",
            file + ":2: assist cannot take the value \"maybe\" (on or off)"},
           {{"--language", "ja"}, "language = en\nlevel\n",
            file + ":2: 「オプション = 値」の形ではありません"},
       }) {
    fs::remove_all(settings_file_for(folder_).parent_path());
    if (!c.settings.empty()) write_settings(c.settings);
    const GameRun r = run(c.arguments);
    EXPECT_EQ(2, r.exit_status) << c.error;
    EXPECT_EQ("othello: " + c.error + "\n", r.errors);
  }
}

}  // namespace
