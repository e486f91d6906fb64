// Plays a game in a real terminal, as a new user would: tmux with its default
// settings and a UTF-8 locale. Most tmux builds draw the frame and disc
// glyphs one column wide, some two; the test asks tmux which and reads every
// board shown on the human's turn at that width: each must line up, and the
// result must match the last board. A wide terminal is also played against a
// pseudo-terminal that answers for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "game/display.h"
#include "console/platform.h"
#include "testing/drawn_board.h"
#include "testing/game_run.h"
#include "testing/temp_folder.h"
#include "testing/tmux_game.h"

namespace {

// Each wait gives the game this long; a sanitized build needs far more time
// than an optimised one.
constexpr auto PATIENCE = std::chrono::seconds(240);

TEST(TerminalTest, BoardLinesUpAndAGameReachesTheResult) {
  // CI installs tmux (`make deps`), so there a skip would hide a lost test.
  if (!GameInTmux::available()) {
    if (std::getenv("CI") != nullptr) FAIL() << "tmux is missing; `make deps` installs it";
    GTEST_SKIP() << "tmux cannot run here; `make deps` installs it";
  }
  TempFolder folder;
  GameInTmux tmux(OTHELLO_BINARY, folder.path(), GameSetup{}, 80, 50);
  if (!tmux.started()) {
    if (std::getenv("CI") != nullptr) FAIL() << "tmux cannot start a session here";
    GTEST_SKIP() << "tmux cannot start a session here";
  }

  // The game must pad the board exactly when tmux draws the glyph narrow.
  const int width = tmux.columns_taken("─");
  ASSERT_TRUE(width == 1 || width == 2) << "tmux puts the cursor at " << width << " after ─";

  const TmuxGameResult game = play_game_in_tmux(tmux, width, PATIENCE);
  ASSERT_EQ("", game.fault);
  // The probe's glyph is gone: the question stands alone at the top.
  ASSERT_FALSE(game.opening.empty());
  EXPECT_EQ("先手／後手（1/-1）", game.opening[0]) << screen_text(game.opening);
  EXPECT_GE(game.boards, 10);
  EXPECT_EQ(1, game.exit_status);
  EXPECT_FALSE(tmux.settings_before().empty());
  EXPECT_EQ(tmux.settings_before(), tmux.settings_after());
}

// The game on a pseudo-terminal whose far end the test plays, in a folder of
// its own. screen is every byte the game writes and the terminal's echo of
// what is typed, as one stream.
class TerminalGame {
 public:
  explicit TerminalGame(const std::string& lc_all, const std::vector<std::string>& arguments = {})
      : session_(OTHELLO_BINARY, folder_.path(), on_terminal(lc_all, arguments)) {}

  const std::string& screen() const { return screen_; }

  // Keys the user presses, or the terminal's answers.
  void type(const std::string& bytes) { EXPECT_TRUE(session_.write_input(bytes)) << bytes; }

  // Collects what the game shows until done(screen) holds (true) or the
  // deadline passes (false).
  bool read_until(const std::function<bool(const std::string&)>& done,
                  std::chrono::steady_clock::time_point deadline) {
    return session_.read_until(screen_, done, deadline);
  }
  bool read_until(const std::string& text) {
    return read_until([&](const std::string& s) { return s.find(text) != std::string::npos; },
                      std::chrono::steady_clock::now() + PATIENCE);
  }
  // Collects what comes until the moment.
  void read_on(std::chrono::steady_clock::time_point until) {
    read_until([](const std::string&) { return false; }, until);
  }

  // The exit status once the game has ended by itself, or -1. The read
  // ends when the terminal reports that the game's side has closed, so
  // what it wrote last is on the screen too.
  int exit_status() {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    read_on(deadline);
    return session_.wait_for_exit(deadline);
  }

 private:
  static GameSetup on_terminal(const std::string& lc_all,
                               const std::vector<std::string>& arguments) {
    GameSetup setup;
    setup.pseudo_terminal = true;
    setup.lc_all = lc_all;
    setup.arguments = arguments;
    return setup;
  }

  TempFolder folder_;
  GameSession session_;
  std::string screen_;
};

const std::string CURSOR_REQUEST = "\x1b[6n";

// text as the terminal receives it: in the console's encoding, line ends
// turned into CR LF by the terminal.
std::string as_shown(const std::string& utf8, bool cp932) {
  std::string encoded;
  if (cp932)
    platform_utf8_to_cp932(utf8, encoded);
  else
    encoded = utf8;
  std::string shown;
  for (const char c : encoded) shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return shown;
}

// The start position as the game draws it for that width, up to the black
// prompt that follows it.
std::string first_board(int width, bool cp932) {
  const std::string board = drawn_board_text(INITIAL_BOARD);
  return as_shown((width == 1 ? pad_ambiguous(board) : board) + "(1)次は黒の番です", cp932);
}

size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A terminal that answers the width probe late, or never, while the player
// types: "1" and a line end and the row of the first move before the answer,
// the column after it. The answer is taken only within a second; the side
// question is asked once, the move is read whole, and the board is padded
// exactly when an answer in time says the glyph took one column.
TEST(SlowTerminal, AnswerIsConsumedAndTypingKept) {
  struct Case {
    const char* what;
    const char* lc_all;
    int answer_ms;  // after the request; -1: never
    int columns;    // the glyph's width in the answer
    int drawn;      // the width the board must be drawn for
  };
  for (const Case& c : {
           Case{"0.05 s, narrow", "C.UTF-8", 50, 1, 1},
           Case{"0.05 s, wide", "C.UTF-8", 50, 2, 2},
           Case{"0.7 s, narrow", "C.UTF-8", 700, 1, 1},
           Case{"0.7 s, wide", "C.UTF-8", 700, 2, 2},
           Case{"never", "C.UTF-8", -1, 0, 2},
           Case{"1.5 s is too late", "C.UTF-8", 1500, 1, 2},
           Case{"Shift-JIS, 0.05 s, narrow", "ja_JP.SJIS", 50, 1, 1},
           Case{"Shift-JIS, 0.7 s, narrow", "ja_JP.SJIS", 700, 1, 1},
           Case{"Shift-JIS, 0.7 s, wide", "ja_JP.SJIS", 700, 2, 2},
           Case{"Shift-JIS, never", "ja_JP.SJIS", -1, 0, 2},
       }) {
    const bool cp932 = std::string(c.lc_all) == "ja_JP.SJIS";
    TerminalGame game(c.lc_all);
    ASSERT_TRUE(game.read_until(CURSOR_REQUEST)) << c.what;
    const auto requested = std::chrono::steady_clock::now();
    const auto at = [&](int ms) { return requested + std::chrono::milliseconds(ms); };
    game.read_on(at(20));
    game.type("1\n2");
    if (c.answer_ms >= 0) {
      game.read_on(at(c.answer_ms));
      game.type("\x1b[1;1R");
      game.read_on(at(c.answer_ms + 5));
      game.type("\x1b[1;" + std::to_string(1 + c.columns) + "R");
    }
    game.read_on(at(std::max(c.answer_ms, 1000) + 50));
    game.type(" 3\n");
    ASSERT_TRUE(game.read_until(as_shown("(3)次は黒の番です", cp932)))
        << c.what << "\n"
        << game.screen();

    const std::string& screen = game.screen();
    EXPECT_TRUE(screen.starts_with(CURSOR_REQUEST + as_shown("─", cp932) + CURSOR_REQUEST))
        << c.what;
    EXPECT_EQ(1u, count(screen, as_shown("先手／後手（1/-1）", cp932))) << c.what;
    EXPECT_EQ(1u, count(screen, as_shown("(1)次は黒の番です", cp932))) << c.what;
    EXPECT_NE(std::string::npos, screen.find(first_board(c.drawn, cp932))) << c.what << "\n"
                                                                           << screen;
    // An answer in time is read by the game with the echo off; only one
    // that comes after the second is echoed by the terminal.
    if (c.answer_ms < 1000) {
      EXPECT_EQ(std::string::npos, screen.find("[1;")) << c.what;
    }
  }
}

// --glyph-width draws the board for that width without asking the terminal.
TEST(SlowTerminal, GlyphWidthSkipsTheProbe) {
  for (const int width : {1, 2})
    for (const bool cp932 : {false, true}) {
      TerminalGame game(cp932 ? "ja_JP.SJIS" : "C.UTF-8", {"--glyph-width", std::to_string(width)});
      ASSERT_TRUE(game.read_until(as_shown("先手／後手（1/-1）", cp932))) << width;
      game.type("1\n");
      ASSERT_TRUE(game.read_until(as_shown("縦/横 を入力 ", cp932))) << width;
      EXPECT_EQ(std::string::npos, game.screen().find(CURSOR_REQUEST)) << width;
      EXPECT_NE(std::string::npos, game.screen().find(first_board(width, cp932)))
          << width << "\n"
          << game.screen();
    }
}

// The reads of a drawn board on a terminal: the 19 lines above the prompt
// that ends screen.
std::vector<std::string> board_before_prompt(const std::string& screen) {
  std::string text;
  for (const char c : screen.substr(0, screen.rfind('\n') + 1))
    if (c != '\r') text += c;
  const std::vector<std::string> lines = split_lines(text);
  if (lines.size() < 19) return {};
  return std::vector<std::string>(lines.end() - 19, lines.end());
}

// A whole game on a wide terminal, and Ctrl-D at the final wait: the game
// ends the line for the shell's prompt and exits with status 1.
TEST(SlowTerminal, EndOfInputAtTheFinalWaitEndsTheLine) {
  TerminalGame game("C.UTF-8");
  ASSERT_TRUE(game.read_until(CURSOR_REQUEST));
  game.type("\x1b[1;1R\x1b[1;3R");
  ASSERT_TRUE(game.read_until("先手／後手（1/-1）"));
  game.type("1\n");
  const std::string last_wait = "何か入力して下さい";
  for (int moves = 0;; ++moves) {
    // A prompt after what was typed last.
    const std::size_t seen = game.screen().size();
    ASSERT_TRUE(game.read_until(
        [&](const std::string& s) {
          return s.size() > seen && (s.ends_with("縦/横 を入力 ") || s.ends_with(last_wait));
        },
        std::chrono::steady_clock::now() + PATIENCE))
        << game.screen();
    if (game.screen().ends_with(last_wait)) break;
    Board board{};
    ASSERT_EQ("", read_drawn_board(board_before_prompt(game.screen()), 2, board))
        << game.screen();
    int square = 0;
    while (square < 64 && check_move(board, BLACK, square / 8, square % 8) != 'T') ++square;
    ASSERT_LT(square, 64) << game.screen();
    game.type(std::to_string(square / 8) + " " + std::to_string(square % 8) + "\n");
    ASSERT_LT(moves, 60);
  }
  game.type("\x04");
  EXPECT_EQ(1, game.exit_status());
  EXPECT_TRUE(game.screen().ends_with(last_wait + "\r\n")) << game.screen();
}

// Under --assist, keys typed while the computer thinks are neither shown nor
// taken as answers. Ctrl-S typed with the move stops the terminal's output,
// so the game waits inside the computer's half-turn, at its first write,
// while more keys are typed; Ctrl-Q lets it go on to the next prompt.
TEST(TypingAhead, KeysTypedWhileTheComputerThinksAreDropped) {
  TerminalGame game("C.UTF-8", {"--assist", "--glyph-width", "2", "--level", "1"});
  ASSERT_TRUE(game.read_until("先手／後手（1/-1）"));
  game.type("1\n");
  ASSERT_TRUE(game.read_until("(1)次は黒の番です　縦/横 を入力 "));
  // A pasted line of answers after the move goes too.
  game.type("d3\nq\n\x13");
  // Time for the game to take the move and stop at its first write.
  game.read_on(std::chrono::steady_clock::now() + std::chrono::seconds(1));
  game.type("zz\nh\n");
  game.read_on(std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
  game.type("\x11");
  const std::string next_prompt = "(3)次は黒の番です　縦/横 を入力 ";
  ASSERT_TRUE(game.read_until(next_prompt)) << game.screen();
  game.read_on(std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
  // Typing shows again at the prompt, and the answer there is the one taken.
  game.type("q\n");
  ASSERT_TRUE(game.read_until("何か入力して下さい")) << game.screen();
  game.type("bye\n");
  EXPECT_EQ(1, game.exit_status());
  const std::string& screen = game.screen();
  EXPECT_EQ(std::string::npos, screen.find("zz")) << screen;
  EXPECT_EQ(std::string::npos, screen.find("ヒント: ")) << screen;
  EXPECT_EQ(std::string::npos, screen.find("入力してください")) << screen;
  EXPECT_NE(std::string::npos, screen.find(next_prompt + "q\r\n投了しました")) << screen;
  EXPECT_EQ(1u, count(screen, "投了しました"));
}

// A Shift-JIS terminal sends full-width characters in CP932: "Ｄ３" is d3.
TEST(TypingAhead, FullWidthMoveFromAShiftJisTerminal) {
  TerminalGame game("ja_JP.SJIS", {"--assist", "--glyph-width", "2", "--level", "1"});
  ASSERT_TRUE(game.read_until(as_shown("先手／後手（1/-1）", true)));
  game.type("1\n");
  ASSERT_TRUE(game.read_until(as_shown("(1)次は黒の番です　縦/横 を入力 ", true)));
  game.type("\x82\x63\x82\x52\n");
  ASSERT_TRUE(game.read_until(as_shown("(3)次は黒の番です", true))) << game.screen();
  game.type("q\n");
  ASSERT_TRUE(game.read_until(as_shown("何か入力して下さい", true)));
  game.type("bye\n");
  EXPECT_EQ(1, game.exit_status());
}

}  // namespace
