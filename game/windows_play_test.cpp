// The Windows build, othello.exe, played under wine against this Linux
// build: whole games, input endings, the command line and lost output must
// give the same bytes on both, "log.dat" included, in UTF-8 and in CP932.
// `make test-windows` runs it with OTHELLO_WINDOWS_BUILD naming the Windows
// build folder and WINEPREFIX a booted wine prefix.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "console/platform.h"
#include "testing/book_files.h"
#include "testing/game_run.h"
#include "testing/temp_folder.h"
#include "testing/tmux_game.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* WINE = "/usr/bin/wine";

// One console language, as each build is told it: wine takes the code page
// from LANG, the Linux build the codeset from LC_ALL.
struct Language {
  const char* name;
  const char* wine_lang;
  const char* linux_lc_all;
};
constexpr Language UTF8{"UTF-8", "C.UTF-8", "C.UTF-8"};
constexpr Language CP932{"CP932", "ja_JP.UTF-8", "ja_JP.SJIS"};

// What one run left behind.
struct Outcome {
  GameRun run;
  bool has_log = false;
  std::string log;
};

class WindowsPlayTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* build = std::getenv("OTHELLO_WINDOWS_BUILD");
    if (build == nullptr) return;
    windows_build_ = build;
  }

  void SetUp() override {
    if (windows_build_.empty()) GTEST_FAIL() << "OTHELLO_WINDOWS_BUILD is not set";
  }

  // Runs the game of one build in a fresh folder of its own.
  Outcome play(bool on_windows, const Language& language, GameSetup setup, bool with_book) {
    const fs::path folder = folder_ / (on_windows ? "windows" : "linux");
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (with_book) fs::copy_file(SHIPPED_BOOK, folder / "AAA.dat");
    Outcome outcome;
    if (on_windows) {
      setup.lc_all.clear();
      setup.lang = language.wine_lang;
      setup.arguments.insert(setup.arguments.begin(),
                             (windows_build_ / "game" / "othello.exe").string());
      outcome.run = run_game(WINE, folder, setup);
    } else {
      setup.lc_all = language.linux_lc_all;
      outcome.run = run_game(OTHELLO_BINARY, folder, setup);
    }
    outcome.has_log = fs::exists(folder / "log.dat");
    if (outcome.has_log) outcome.log = read_file(folder / "log.dat");
    return outcome;
  }

  // Plays both builds on the same input. The computer's first reply as
  // white is drawn from the clock with each system's own rand(), so the two
  // builds may choose differently in the same second: the pair is played
  // again until they made the same reply, and compared only then.
  void expect_same(const Language& language, const GameSetup& linux_setup,
                   const GameSetup& windows_setup, bool with_book, const std::string& what) {
    const std::string where =
        what + " in " + language.name + (with_book ? " with" : " without") + " the book";
    Outcome on_linux, on_windows;
    bool same_reply = false;
    for (int attempt = 0; attempt < 12 && !same_reply; ++attempt) {
      on_linux = play(false, language, linux_setup, with_book);
      on_windows = play(true, language, windows_setup, with_book);
      same_reply = on_linux.log.substr(0, 4) == on_windows.log.substr(0, 4);
    }
    if (!same_reply) {
      std::cout << "not compared, the replies never agreed: " << where << "\n";
      return;
    }
    ++compared_;
    EXPECT_FALSE(on_windows.run.timed_out) << where;
    EXPECT_EQ(on_linux.run.exit_status, on_windows.run.exit_status) << where;
    EXPECT_EQ(on_linux.run.output, on_windows.run.output) << where;
    EXPECT_EQ(on_linux.run.errors, on_windows.run.errors) << where;
    EXPECT_EQ(on_linux.has_log, on_windows.has_log) << where;
    EXPECT_EQ(on_linux.log, on_windows.log) << where;
  }

  void expect_same(const Language& language, const GameSetup& setup, bool with_book,
                   const std::string& what) {
    expect_same(language, setup, setup, with_book, what);
  }

  static fs::path windows_build_;
  TempFolder temp_;
  const fs::path folder_ = temp_.path();
  int compared_ = 0;  // pairs of runs compared
};

fs::path WindowsPlayTest::windows_build_;

GameSetup with_input(const std::string& input) {
  GameSetup setup;
  setup.input = input;
  setup.capture_errors = true;
  return setup;
}

// The human's answer, then every square in reverse board order, over and over.
std::string reversed_game(int side) {
  std::string input = std::to_string(side) + "\n";
  for (int round = 0; round < 40; ++round)
    for (int square = 63; square >= 0; --square)
      input += std::to_string(square / 8) + " " + std::to_string(square % 8) + "\n";
  return input + "end\n";
}

TEST_F(WindowsPlayTest, WholeGamesGiveTheSameBytes) {
  struct Script {
    const char* name;
    std::string input;
  };
  const std::vector<Script> scripts = {{"board order as black", scripted_game(1)},
                                       {"board order as white", scripted_game(-1)},
                                       {"reverse order as black", reversed_game(1)},
                                       {"reverse order as white", reversed_game(-1)}};
  for (const Language& language : {UTF8, CP932})
    for (const bool with_book : {true, false})
      for (const Script& script : scripts)
        expect_same(language, with_input(script.input), with_book, script.name);
  // Only the games in which the human moves first can be left out, and only
  // by a run of bad luck.
  EXPECT_GE(compared_, 12);
}

TEST_F(WindowsPlayTest, CrLfLineEndsPlayAsLf) {
  const std::string input = scripted_game(-1);
  std::string crlf;
  for (const char c : input) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const Language& language : {UTF8, CP932})
    expect_same(language, with_input(input), with_input(crlf), true, "CRLF input");
}

TEST_F(WindowsPlayTest, CtrlZThenEnterEndsTheInput) {
  struct Case {
    const char* name;
    std::string linux_input;  // the input ending where Ctrl-Z stands
    std::string windows_input;
  };
  const std::string game = scripted_game(-1, "");
  for (const Case& c : std::vector<Case>{
           {"at the side question", "", "\x1a\r\n1\r\n"},
           {"after a move", "1\n2 3\n", "1\n2 3\n\x1a\n4 5\n"},
           {"inside a move", "1\n2", "1\n2\x1a\n3\n"},
           {"at the final prompt", game, game + "\x1a\r\nbye\r\n"},
       })
    for (const Language& language : {UTF8, CP932})
      expect_same(language, with_input(c.linux_input), with_input(c.windows_input), true, c.name);
}

TEST_F(WindowsPlayTest, CommandLineGivesTheSameBytesAndStatus) {
  for (const char* argument : {"--help", "-h", "--version", "-V", "--bogus", "-x", "extra"})
    for (const Language& language : {UTF8, CP932}) {
      GameSetup setup = with_input("1\n2 3\n");
      setup.arguments = {argument};
      expect_same(language, setup, false, argument);
    }
}

TEST_F(WindowsPlayTest, EnglishGivesTheSameBytes) {
  for (const Language& language : {UTF8, CP932}) {
    GameSetup setup = with_input(scripted_game(-1));
    setup.arguments = {"--language", "en", "--assist"};
    expect_same(language, setup, true, "a game in English");
    setup = with_input("");
    setup.arguments = {"--language=en", "--help"};
    expect_same(language, setup, false, "the usage in English");
  }
}

TEST_F(WindowsPlayTest, LostOutputStillPlaysToTheEnd) {
  for (const GameOutput output : {GameOutput::CLOSED, GameOutput::CLOSED_PIPE}) {
    GameSetup setup = with_input(scripted_game(-1));
    setup.output = output;
    expect_same(UTF8, setup, true, output == GameOutput::CLOSED ? "closed output" : "closed pipe");
  }
}

// Ctrl-C, which wine hands othello.exe as the console's Ctrl-C event,
// writes the game's line as the end of input does, and the Linux build
// takes the game up from it.
TEST_F(WindowsPlayTest, CtrlCLeavesTheGameToContinue) {
  const fs::path folder = folder_ / "ctrl-c";
  fs::create_directories(folder);
  GameSetup setup;
  setup.lang = UTF8.wine_lang;
  setup.lc_all.clear();
  setup.arguments = {(windows_build_ / "game" / "othello.exe").string(), "--level", "1",
                     "--record", "rec.txt"};
  GameSession game(WINE, folder, setup);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  std::string shown;
  const auto shows = [](const std::string& what) {
    return [what](const std::string& text) { return text.find(what) != std::string::npos; };
  };
  game.write_input("1\n5 4\n");
  ASSERT_TRUE(game.read_until(shown, shows("(3)次は黒の番です"), deadline)) << shown;
  game.send_signal(SIGINT);
  EXPECT_NE(-1, game.wait_for_exit(deadline));
  const std::string record = read_file(folder / "rec.txt");
  EXPECT_TRUE(std::regex_match(record, std::regex("e6[a-h][1-8] 3-3 black=player white=computer:1 "
                                                  "assist=no end=unfinished date=\\S+\r?\n")))
      << record;
  GameSetup again;
  again.arguments = {"--continue", "rec.txt"};
  EXPECT_NE(std::string::npos,
            run_game(OTHELLO_BINARY, folder, again).output.find("rec.txt の 1 行目の対局を 3 手目から"));
}

TEST_F(WindowsPlayTest, BookBesideTheProgramIsReadFromAnyFolder) {
  // As unpacked from the zip: othello.exe and AAA.dat in one folder, the
  // game started from another.
  const fs::path unpacked = folder_ / "unpacked", elsewhere = folder_ / "elsewhere";
  fs::create_directories(unpacked);
  fs::create_directories(elsewhere);
  fs::copy_file(windows_build_ / "game" / "othello.exe", unpacked / "othello.exe");
  fs::copy_file(SHIPPED_BOOK, unpacked / "AAA.dat");
  GameSetup setup = with_input(scripted_game(1));
  setup.arguments = {(unpacked / "othello.exe").string()};
  const GameRun run = run_game(WINE, elsewhere, setup);
  EXPECT_EQ(1, run.exit_status);
  EXPECT_EQ(std::string::npos, run.output.find("File Open Error"));
  EXPECT_NE(std::string::npos, run.output.find("(4)定石通りです 打った箇所 ")) << run.output;
  EXPECT_TRUE(fs::exists(elsewhere / "log.dat"));
  EXPECT_FALSE(fs::exists(unpacked / "log.dat"));
}

TEST_F(WindowsPlayTest, SettingsBesideTheProgramAreRead) {
  // As unpacked from the zip, with othello.conf beside othello.exe, and the
  // game started from another folder; the computer plays black, so that its
  // moves do not hang on the clock.
  const fs::path unpacked = folder_ / "unpacked", elsewhere = folder_ / "elsewhere";
  fs::create_directories(unpacked);
  fs::create_directories(elsewhere);
  fs::copy_file(windows_build_ / "game" / "othello.exe", unpacked / "othello.exe");
  const auto play = [&](const std::string& settings, const std::vector<std::string>& arguments) {
    write_file(unpacked / "othello.conf", settings);
    fs::remove(elsewhere / "log.dat");
    GameSetup setup = with_input(scripted_game(-1));
    setup.lc_all.clear();
    setup.lang = UTF8.wine_lang;
    setup.arguments = {(unpacked / "othello.exe").string()};
    setup.arguments.insert(setup.arguments.end(), arguments.begin(), arguments.end());
    return run_game(WINE, elsewhere, setup);
  };
  const GameRun plain = play(read_file(SAMPLE_SETTINGS), {});
  const GameRun given = play("", {"--assist", "--level", "1"});
  ASSERT_EQ(1, given.exit_status);
  ASSERT_NE(plain.output, given.output);
  for (const auto& [settings, arguments, want] :
       std::vector<std::tuple<std::string, std::vector<std::string>, const GameRun*>>{
           {"assist = on\r\nlevel = 1\r\n", {}, &given},
           {"assist = on\nlevel = 5\n", {"--level", "1"}, &given},
           {"level = 1\nassist = on\n", {"--no-config"}, &plain},
           {"", {}, &plain},
       }) {
    const GameRun run = play(settings, arguments);
    EXPECT_EQ(want->exit_status, run.exit_status) << settings;
    EXPECT_EQ(want->output, run.output) << settings;
    EXPECT_EQ(want->errors, run.errors) << settings;
  }
  const GameRun bad = play("# mine\nlevel = 11\n", {});
  EXPECT_EQ(2, bad.exit_status);
  EXPECT_EQ("", bad.output);
  EXPECT_TRUE(bad.errors.starts_with("othello: ")) << bad.errors;
  EXPECT_TRUE(bad.errors.ends_with("\\unpacked\\othello.conf:2: level の値 \"11\" は使えません\n"))
      << bad.errors;
}

// othello.exe in a console, as a player starts it: wine inside tmux, in a
// folder that holds nothing but perhaps the book, in a UTF-8 and in a
// Japanese locale, in Japanese and in English. The screen must show the
// prompts, the board's glyphs and the messages as text, nothing of the
// width probe, a board that lines up as tmux draws it, and a game played to
// its result by typed keys.
TEST_F(WindowsPlayTest, ConsoleShowsTextAndPlaysAGameByTypedKeys) {
  ASSERT_TRUE(GameInTmux::available()) << "tmux is missing; `make deps` installs it";
  constexpr auto PATIENCE = std::chrono::seconds(300);
  struct Run {
    const Language& language;
    bool with_book, english;
  };
  for (const Run& r : {Run{UTF8, true, false}, Run{UTF8, false, false}, Run{CP932, true, false},
                       Run{CP932, false, false}, Run{UTF8, true, true}, Run{CP932, true, true}}) {
    const std::string where = std::string(r.language.name) + (r.with_book ? " with" : " without") +
                              " the book" + (r.english ? " in English" : "");
    const fs::path folder = folder_ / (std::string(r.language.name) + (r.with_book ? "_book" : "") +
                                       (r.english ? "_en" : ""));
    fs::create_directories(folder);
    if (r.with_book) fs::copy_file(SHIPPED_BOOK, folder / "AAA.dat");
    GameSetup setup;
    setup.lc_all.clear();
    setup.lang = r.language.wine_lang;
    setup.arguments = {(windows_build_ / "game" / "othello.exe").string()};
    if (r.english) setup.arguments.insert(setup.arguments.end(), {"--language", "en"});
    const ScreenTexts& texts = r.english ? ENGLISH_SCREEN : JAPANESE_SCREEN;
    GameInTmux tmux(WINE, folder, setup, 100, 60);
    ASSERT_TRUE(tmux.started()) << where;
    const int width = tmux.columns_taken("─");
    ASSERT_TRUE(width == 1 || width == 2) << where << ": tmux puts the cursor at " << width;
    const TmuxGameResult game = play_game_in_tmux(tmux, width, PATIENCE, texts);
    EXPECT_EQ("", game.fault) << where;
    // The question stands alone at the top: no answer to a cursor request
    // and no glyph left over.
    ASSERT_FALSE(game.opening.empty()) << where;
    EXPECT_EQ(texts.question, game.opening[0]) << where << "\n" << screen_text(game.opening);
    EXPECT_GE(game.boards, 10) << where;
    EXPECT_EQ(1, game.exit_status) << where;
  }
}

// Every string literal with a non-ASCII character in the game's own sources,
// as the program holds it (escapes resolved).
std::set<std::string> printed_strings() {
  std::set<std::string> strings;
  const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (const char* folder : {"console", "game", "book"})
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SOURCE_DIR) / folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".cpp" || name.ends_with("_test.cpp")) continue;
      const std::string source = read_file(entry.path());
      for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
        const std::string body = (*it)[1];
        std::string text;
        for (std::size_t i = 0; i < body.size(); ++i) {
          if (body[i] != '\\' || i + 1 == body.size()) {
            text += body[i];
            continue;
          }
          const char escaped = body[++i];
          text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
        for (const char c : text)
          if (static_cast<unsigned char>(c) >= 0x80) {
            strings.insert(text);
            break;
          }
      }
    }
  return strings;
}

TEST_F(WindowsPlayTest, Cp932ConversionMatchesOnEveryPrintedString) {
  const std::set<std::string> strings = printed_strings();
  // The messages of every part of the game are among them.
  for (const char* known :
       {"定石は終了しました ..\n", "(%d)次は黒の番です　縦/横 を入力 ", "あなたの勝ちです!!\n",
        "ゲーム結果は %d vs %d \n", "●│", "知らないオプションです: %s",
        "Discs: black (○) %d, white (●) %d\n"})
    EXPECT_EQ(1u, strings.count(known)) << known;
  GameSetup setup;
  std::string want;
  for (const std::string& text : strings) {
    setup.input += text + '\0';
    platform_utf8_to_cp932(text, want);
    want += '\0';
  }
  setup.arguments = {(windows_build_ / "console" / "cp932_convert.exe").string()};
  fs::create_directories(folder_ / "convert");
  const GameRun run = run_game(WINE, folder_ / "convert", setup);
  EXPECT_EQ(0, run.exit_status);
  ASSERT_EQ(want.size(), run.output.size()) << strings.size() << " strings";
  // String by string, so that a difference names its text.
  std::size_t at = 0;
  for (const std::string& text : strings) {
    std::string one;
    platform_utf8_to_cp932(text, one);
    EXPECT_EQ(one, run.output.substr(at, one.size())) << text;
    at += one.size() + 1;
  }
}

}  // namespace
