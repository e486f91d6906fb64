// The probe against a pseudo-terminal whose far end plays the terminal.
#include "console/terminal_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each table case runs the probe on the slave side of a fresh pseudo-terminal while a second
// thread, holding the master side, waits for the request and sends back scripted reports and keys.
// The result, the text on the screen and the terminal settings are then compared with what the
// case expects. A second test forks a child that probes with no answer coming, ends it by a signal
// and checks the settings from the parent.
const std::string GLYPH = "─";
const std::string REQUEST = "\x1b[6n" + GLYPH + "\x1b[6n";

// Owns both descriptors. The slave stays open here for the object's lifetime, so the settings can
// still be read after a child using the same terminal has died.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    // O_NOCTTY keeps the pair from becoming the test process's own controlling terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened only after grantpt and unlockpt, in that order.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) std::abort();
    slave_name_ = ptsname(master_);
    slave_ = open(slave_name_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) std::abort();
    // Values a canonical terminal ignores, so only an exact restore keeps them.
    termios settings = this->settings();
    settings.c_cc[VMIN] = 3;
    settings.c_cc[VTIME] = 7;
    tcsetattr(slave_, TCSANOW, &settings);
  }
  ~PseudoTerminal() {
    close(slave_);
    close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int slave() const { return slave_; }
  const std::string& slave_name() const { return slave_name_; }

  termios settings() const {
    termios settings;
    tcgetattr(slave_, &settings);
    return settings;
  }

  // Keys the user presses, or the terminal's answers.
  void type(const std::string& bytes) const {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
  }

  // What the program has shown, read until it contains `until` or a second
  // has passed.
  std::string read_screen(const std::string& until) {
    // One deadline for the whole call: output that trickles in does not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // The search covers everything read since construction, so text that an earlier call took in
    // is found without another read.
    while (screen_.find(until) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd out = {master_, POLLIN, 0};
      if (left.count() <= 0 || poll(&out, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      screen_.append(buffer, n);
    }
    // On a timeout this is whatever arrived, so the caller has to check for the text itself.
    return screen_;
  }

 private:
  int master_, slave_;
  std::string slave_name_;
  std::string screen_;
};

// Compares field by field, since a memcmp of the whole struct could also compare padding.
bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

struct Case {
  const char* what;
  std::string typed_before;          // typed while the terminal was still canonical
  // Splitting a report over several entries, as in "\x1b[2" and ";1R 5", exercises the probe's
  // holding back of an unfinished report.
  std::vector<std::string> answers;  // sent, one write each, once the request is seen
  // 1 only when the reported columns differ by exactly 1. Columns 5 and 7 give 2, and so do
  // differences of 3 (1 to 4) and 0 (80 to 80), although those count as answered.
  int width;
  bool answered;
  // In the erase-key case the first 2 is taken back, "1\n" stays because an erase at a line start
  // does nothing, and the three bytes of "１" go together before 3 is kept: "1\n3".
  std::string typeahead;
  // An end-of-file character counts only at a line start: after "7\n" it ends the input and the
  // later 9 is dropped, while after "3" it just disappears.
  bool input_ended;
  std::string erase;  // how the probe takes the glyph off the screen
  std::string glyph = GLYPH;  // as the console's encoding writes it
};

TEST(ProbeAmbiguousWidth, ReadsTheTerminalsAnswer) {
  // The column is the one in the first report, so a single report is enough to expect this
  // sequence; with none the probe falls back to "\r".
  const std::string from_column_1 = "\x1b[1G\x1b[K";
  for (const Case& c : {
           Case{"one column", "", {"\x1b[3;1R", "\x1b[3;2R"}, 1, true, "", false, from_column_1},
           Case{"two columns, glyph after a prompt",
                "",
                {"\x1b[7;5R\x1b[7;7R"},
                2,
                true,
                "",
                false,
                "\x1b[5G\x1b[K"},
           Case{"no answer", "", {}, 2, false, "", false, "\r\x1b[K"},
           Case{"only one report", "", {"\x1b[2;1R"}, 2, false, "", false, from_column_1},
           Case{"an answer cut off is kept as typed",
                "",
                {"\x1b[1;1R\x1b[1;"},
                2,
                false,
                "\x1b[1;",
                false,
                from_column_1},
           Case{"three columns is no answer to trust",
                "",
                {"\x1b[1;1R\x1b[1;4R"},
                2,
                true,
                "",
                false,
                from_column_1},
           Case{"a glyph at the last column does not move the cursor",
                "",
                {"\x1b[1;80R\x1b[1;80R"},
                2,
                true,
                "",
                false,
                "\x1b[80G\x1b[K"},
           Case{"reports split, keys typed around them",
                "",
                {"4", "\x1b[2", ";1R 5", "\x1b[2;2", "R\n"},
                1,
                true,
                "4 5\n",
                false,
                from_column_1},
           Case{"a line typed ahead of the probe",
                "2 3\n",
                {"\x1b[1;1R\x1b[1;2R"},
                1,
                true,
                "2 3\n",
                false,
                from_column_1},
           Case{"an arrow key is kept, not taken for a report",
                "",
                {"\x1b[A", "\x1b[1;1R\x1b[1;2R"},
                1,
                true,
                "\x1b[A",
                false,
                from_column_1},
           Case{"Ctrl-D at a line start ends the input",
                "",
                {"7\n\x04", "9\x1b[1;1R\x1b[1;3R"},
                2,
                true,
                "7\n",
                true,
                from_column_1},
           Case{"Ctrl-D before anything else ends the input",
                "",
                {"\x04\x1b[1;1R\x1b[1;2R"},
                1,
                true,
                "",
                true,
                from_column_1},
           Case{"Shift-JIS glyph, one column",
                "",
                {"\x1b[1;1R\x1b[1;2R"},
                1,
                true,
                "",
                false,
                from_column_1,
                "\x84\x9f"},
           Case{"the erase key takes back what it follows, within the line",
                "",
                {"2\x7f" "1\n\x7f", "１\x7f" "3\x1b[1;1R\x1b[1;2R"},
                1,
                true,
                "1\n3",
                false,
                from_column_1},
           Case{"Ctrl-D after a number only hands it over",
                "",
                {"3\x04", "\x1b[1;1R\x1b[1;2R"},
                1,
                true,
                "3",
                false,
                from_column_1},
       }) {
    PseudoTerminal terminal;
    const termios before = terminal.settings();
    terminal.type(c.typed_before);
    const std::string request = "\x1b[6n" + c.glyph + "\x1b[6n";
    // The probe blocks the calling thread until it is answered or times out, so the answers must
    // come from another one.
    std::thread far_end([&] {
      terminal.read_screen(request);
      for (const std::string& answer : c.answers) {
        terminal.type(answer);
        // The pause makes it likely that each answer reaches the probe in a read of its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
    // Generous when an answer comes, since the probe stops at the second report.
    const int timeout_ms = c.answered ? 5000 : 200;
    const ProbeResult result =
        probe_ambiguous_width(terminal.slave(), terminal.slave(), timeout_ms, c.glyph);
    // Both threads use the unlocked screen text, so the join has to come before the next
    // read_screen.
    far_end.join();
    const std::string screen = terminal.read_screen(request + c.erase);

    EXPECT_EQ(c.width, result.width) << c.what;
    EXPECT_EQ(c.answered, result.answered) << c.what;
    EXPECT_EQ(c.typeahead, result.typeahead) << c.what;
    EXPECT_EQ(c.input_ended, result.input_ended) << c.what;
    // Only the end is compared, because the echo of keys typed before the probe may precede the
    // request.
    EXPECT_TRUE(screen.ends_with(request + c.erase)) << c.what;
    EXPECT_TRUE(same_settings(before, terminal.settings())) << c.what;
  }
}

// Ctrl-C, or a kill, while the probe waits: the process ends by that signal
// and the terminal is left as it was found.
TEST(ProbeAmbiguousWidth, SignalRestoresTheTerminal) {
  for (const bool control_c : {true, false}) {
    PseudoTerminal terminal;
    const termios before = terminal.settings();
    const pid_t child = fork();
    if (child == 0) {
      // A session of its own with the pseudo-terminal as its terminal, so
      // that Ctrl-C there sends it SIGINT.
      setsid();
      const int fd = open(terminal.slave_name().c_str(), O_RDWR);
      // _exit skips the exit handlers and buffered output inherited from the test process. Codes
      // 100 (setup failed) and 101 (the probe returned) both fail the WIFSIGNALED check below.
      if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0) _exit(100);
      // Ten seconds outlasts the parent's one-second wait for the request, so the signal arrives
      // while the probe is still waiting.
      probe_ambiguous_width(fd, fd, 10000, GLYPH);
      _exit(101);
    }
    // The probe writes its request after changing the terminal's mode, so seeing it shows that
    // there is something to restore.
    ASSERT_NE(std::string::npos, terminal.read_screen(REQUEST).find(REQUEST)) << control_c;
    // Without this difference the last comparison would pass even if nothing had been restored.
    EXPECT_FALSE(same_settings(before, terminal.settings())) << "not probing yet";
    if (control_c)
      terminal.type("\x03");
    else
      kill(child, SIGTERM);
    int status = 0;
    // Once the child has been reaped it can change the settings no more, so the comparison below
    // sees their final state.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << control_c << " status " << status;
    EXPECT_EQ(control_c ? SIGINT : SIGTERM, WTERMSIG(status));
    EXPECT_TRUE(same_settings(before, terminal.settings())) << control_c;
  }
}

}  // namespace
