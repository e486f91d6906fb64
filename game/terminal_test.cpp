// Plays a game in a real terminal, as a new user would: tmux with its default
// settings and a UTF-8 locale. Most tmux builds draw the frame and disc
// glyphs one column wide, some two; the test asks tmux which and reads every
// board shown on the human's turn at that width: each must line up, and the
// result must match the last board. A wide terminal is also played against a
// pseudo-terminal that answers for one.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "game/display.h"
#include "game/drawn_board.h"

namespace {

namespace fs = std::filesystem;

// Each wait gives the game this long; a sanitized build needs far more time
// than an optimised one.
constexpr auto PATIENCE = std::chrono::seconds(240);

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A tmux server of our own, on a socket in the test's folder and without any
// user's configuration file, so that its settings are the defaults.
class Tmux {
 public:
  explicit Tmux(const fs::path& socket)
      : command_("tmux -S '" + socket.string() + "' -f /dev/null") {}
  ~Tmux() { run("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // True when the tmux command exited with status 0.
  bool run(const std::string& arguments) const {
    return std::system((command_ + " " + arguments + " >/dev/null 2>&1").c_str()) == 0;
  }

  // What the tmux command prints.
  std::string output(const std::string& arguments) const {
    std::string text;
    if (std::FILE* pipe = popen((command_ + " " + arguments + " 2>/dev/null").c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
      pclose(pipe);
    }
    return text;
  }

  // The visible screen of the game's pane, trailing blanks dropped.
  std::vector<std::string> screen() const { return split_lines(output("capture-pane -p -t game")); }

  // Columns this tmux gives "─": a session of its own prints the glyph at
  // the start of a line, and the cursor stops after it. 0 if tmux never says.
  int glyph_width() const {
    if (!run("new-session -d -x 20 -y 3 -s width \"printf '─'; exec sleep 600\"")) return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int column = 0;
    while (column == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      column = std::atoi(output("display-message -p -t width '#{cursor_x}'").c_str());
    }
    run("kill-session -t width");
    return column;
  }

  // Types text (digits, letters, blanks) and presses Enter.
  bool type_line(const std::string& text) const {
    return run("send-keys -t game -l '" + text + "'") && run("send-keys -t game Enter");
  }

  // Polls the screen until done(screen) holds; false after PATIENCE.
  bool wait_for(const std::function<bool(const std::vector<std::string>&)>& done,
                std::vector<std::string>& screen) const {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    for (;;) {
      screen = this->screen();
      if (done(screen)) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

 private:
  std::string command_;
};

// Index of the last line that is not empty, or -1.
int last_line(const std::vector<std::string>& screen) {
  for (int i = static_cast<int>(screen.size()) - 1; i >= 0; --i)
    if (!screen[i].empty()) return i;
  return -1;
}

// The move number of the black prompt waiting on the last line, or 0.
int waiting_prompt(const std::vector<std::string>& screen) {
  const int i = last_line(screen);
  int number = 0;
  if (i < 0 || std::sscanf(screen[i].c_str(), "(%d)次は黒の番です", &number) != 1) return 0;
  return screen[i].ends_with("縦/横 を入力") ? number : 0;
}

bool game_over(const std::vector<std::string>& screen) {
  const int i = last_line(screen);
  return i >= 0 && screen[i].ends_with("何か入力して下さい");
}

// The 19 lines that end just above line `end`.
std::vector<std::string> board_above(const std::vector<std::string>& screen, int end) {
  if (end < 19) return {};
  return std::vector<std::string>(screen.begin() + end - 19, screen.begin() + end);
}

std::string show(const std::vector<std::string>& screen) {
  std::string text;
  for (const std::string& line : screen) text += line + "\n";
  return text;
}

class TerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    // CI installs tmux (`make deps`), so there a skip would hide a lost test.
    if (std::system("tmux -V >/dev/null 2>&1") != 0) {
      if (std::getenv("CI") != nullptr) FAIL() << "tmux is missing; `make deps` installs it";
      GTEST_SKIP() << "tmux cannot run here; `make deps` installs it";
    }
    folder_ = fs::temp_directory_path() / ("othello_terminal_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The terminal's settings before and after the game, and the exit status.
    std::ofstream(folder_ / "run.sh") << "stty -g > before\n\"$1\"\nstatus=$?\nstty -g > after\n"
                                         "echo $status > status\nexec sleep 600\n";
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LC_CTYPE");
    unsetenv("LANG");
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  fs::path folder_;
};

TEST_F(TerminalTest, BoardLinesUpAndAGameReachesTheResult) {
  Tmux tmux(folder_ / "tmux");
  if (!tmux.run("new-session -d -x 80 -y 50 -s game -c '" + folder_.string() + "' 'sh run.sh " +
                OTHELLO_BINARY + "'")) {
    if (std::getenv("CI") != nullptr) FAIL() << "tmux cannot start a session here";
    GTEST_SKIP() << "tmux cannot start a session here";
  }

  // The game must pad the board exactly when tmux draws the glyph narrow.
  const int width = tmux.glyph_width();
  ASSERT_TRUE(width == 1 || width == 2) << "tmux puts the cursor at " << width << " after ─";

  std::vector<std::string> screen;
  const std::string question = "先手／後手（1/-1）";
  ASSERT_TRUE(tmux.wait_for(
      [&](const auto& s) { return last_line(s) >= 0 && s[last_line(s)].ends_with(question); },
      screen))
      << show(screen);
  // The probe's glyph is gone: the question stands alone at the top.
  ASSERT_EQ(question, screen[0]) << show(screen);
  ASSERT_TRUE(tmux.type_line("1"));

  int answered = 0, boards = 0;
  for (;;) {
    ASSERT_TRUE(tmux.wait_for(
        [&](const auto& s) { return waiting_prompt(s) > answered || game_over(s); }, screen))
        << show(screen);
    if (game_over(screen)) break;
    const int prompt = last_line(screen);
    Board board{};
    const std::string fault = read_drawn_board(board_above(screen, prompt), width, board);
    ASSERT_EQ("", fault) << show(screen);
    ++boards;
    int row = 0, col = 0;
    while (row < 8 && check_move(board, BLACK, row, col) != 'T') {
      col = (col + 1) % 8;
      if (col == 0) ++row;
    }
    ASSERT_LT(row, 8) << "prompted without a legal move\n" << show(screen);
    answered = waiting_prompt(screen);
    ASSERT_TRUE(tmux.type_line(std::to_string(row) + " " + std::to_string(col)));
  }
  EXPECT_GE(boards, 10);

  // The verdict and the counts stand between the last board and the wait.
  const int wait = last_line(screen);
  ASSERT_GE(wait, 21) << show(screen);
  Board board{};
  ASSERT_EQ("", read_drawn_board(board_above(screen, wait - 2), width, board)) << show(screen);
  int black = 0, white = 0, shown_black = -1, shown_white = -1;
  count_discs(board, black, white);
  ASSERT_EQ(
      2, std::sscanf(screen[wait - 1].c_str(), "ゲーム結果は %d vs %d", &shown_black, &shown_white))
      << show(screen);
  EXPECT_EQ(black, shown_black);
  EXPECT_EQ(white, shown_white);
  EXPECT_EQ(black > white ? "あなたの勝ちです!!" : "あなたの負けです..", screen[wait - 2]);

  ASSERT_TRUE(tmux.type_line("bye"));
  const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
  while (read_file(folder_ / "status").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ("1\n", read_file(folder_ / "status"));
  EXPECT_FALSE(read_file(folder_ / "before").empty());
  EXPECT_EQ(read_file(folder_ / "before"), read_file(folder_ / "after"));
}

// The same program on a pseudo-terminal whose far end answers the cursor
// requests as a wide terminal would, or not at all: either way the board
// comes out exactly as in a CP932 console, with no padding.
TEST(WideTerminal, GetsTheBoardUnpadded) {
  for (const bool answers : {true, false}) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(0, grantpt(master));
    ASSERT_EQ(0, unlockpt(master));
    const std::string slave_name = ptsname(master);
    const pid_t child = fork();
    if (child == 0) {
      setsid();
      const int slave = open(slave_name.c_str(), O_RDWR);
      if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(100);
      dup2(slave, 0);
      dup2(slave, 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("TERM", "xterm", 1);
      if (chdir(testing::TempDir().c_str()) != 0) _exit(101);
      execl(OTHELLO_BINARY, OTHELLO_BINARY, static_cast<char*>(nullptr));
      _exit(102);
    }
    std::string screen;
    std::size_t requests = 0;
    bool side_given = false;
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (screen.find("縦/横 を入力") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd out = {master, POLLIN, 0};
      if (poll(&out, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      screen.append(buffer, n);
      // The glyph moves the cursor from column 1 to column 3.
      for (std::size_t at; answers && (at = screen.find("\x1b[6n", requests)) != std::string::npos;
           requests = at + 1) {
        const std::string report = requests == 0 ? "\x1b[1;1R" : "\x1b[1;3R";
        EXPECT_EQ(write(master, report.data(), report.size()), ssize_t(report.size()));
      }
      if (!side_given && screen.find("先手／後手（1/-1）") != std::string::npos) {
        EXPECT_EQ(2, write(master, "1\n", 2));
        side_given = true;
      }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(master);

    std::string board;  // as the terminal receives it, line ends turned into CR LF
    for (const char c : board_text(INITIAL_BOARD))
      board += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(screen.starts_with("\x1b[6n─\x1b[6n")) << answers;
    EXPECT_NE(std::string::npos, screen.find("（1/-1）1\r\n" + board + "(1)次は黒の番です"))
        << answers << "\n"
        << screen;
  }
}

}  // namespace
