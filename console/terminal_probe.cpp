#include "console/terminal_probe.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string_view>

#include "console/cursor_report.h"

namespace {

// What the signal handler needs to put the terminal back; one probe at a time.
int probe_fd = -1;
termios saved_settings;
constexpr std::array<int, 4> ENDING_SIGNALS = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
std::array<struct sigaction, ENDING_SIGNALS.size()> saved_actions;
std::array<bool, ENDING_SIGNALS.size()> handler_installed;

void restore_and_reraise(int signal_number) {
  tcsetattr(probe_fd, TCSANOW, &saved_settings);
  for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i)
    if (ENDING_SIGNALS[i] == signal_number) sigaction(signal_number, &saved_actions[i], nullptr);
  // Blocked until the handler returns, then handled as it would have been.
  raise(signal_number);
}

void install_handlers() {
  struct sigaction action = {};
  action.sa_handler = restore_and_reraise;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
    sigaction(ENDING_SIGNALS[i], nullptr, &saved_actions[i]);
    // A signal the caller ignores (nohup, a background job) stays ignored.
    handler_installed[i] = saved_actions[i].sa_handler == SIG_DFL;
    if (handler_installed[i]) sigaction(ENDING_SIGNALS[i], &action, nullptr);
  }
}

void remove_handlers() {
  for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i)
    if (handler_installed[i]) sigaction(ENDING_SIGNALS[i], &saved_actions[i], nullptr);
}

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(n);
  }
}

// Moves the complete reports out of pending into columns and the bytes
// before them into other; an unfinished report stays in pending.
void take_reports(std::string& pending, std::array<int, 2>& columns, int& reports,
                  std::string& other) {
  std::size_t i = 0;
  while (i < pending.size()) {
    int column = 0;
    const int length =
        pending[i] == '\x1b' ? cursor_report_length(std::string_view(pending).substr(i), column) : 0;
    if (length < 0) break;
    if (length > 0 && reports < 2) {
      columns[reports++] = column;
      i += length;
    } else {
      other += pending[i++];
    }
  }
  pending.erase(0, i);
}

// The bytes the user typed, as a canonical read would have delivered them:
// the end-of-file character ends the input at a line start and otherwise
// only hands over the line typed so far.
void keep_typeahead(const std::string& typed, cc_t end_of_file, ProbeResult& result) {
  for (const char c : typed) {
    if (result.input_ended) return;
    if (end_of_file != _POSIX_VDISABLE && static_cast<cc_t>(c) == end_of_file) {
      result.input_ended = result.typeahead.empty() || result.typeahead.back() == '\n';
      continue;
    }
    result.typeahead += c;
  }
}

}  // namespace

ProbeResult probe_ambiguous_width(int in_fd, int out_fd, int timeout_ms) {
  ProbeResult result;
  termios settings;
  if (tcgetattr(in_fd, &settings) != 0) return result;
  saved_settings = settings;
  probe_fd = in_fd;
  install_handlers();

  // Replies must not wait for a line end nor show up on the screen; Ctrl-C
  // still raises SIGINT.
  termios quiet = settings;
  quiet.c_lflag &= ~(ICANON | ECHO);
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  tcsetattr(in_fd, TCSANOW, &quiet);
  write_all(out_fd, "\x1b[6n─\x1b[6n");

  std::array<int, 2> columns = {0, 0};
  int reports = 0;
  std::string pending, typed;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (reports < 2) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd in = {in_fd, POLLIN, 0};
    const int ready = poll(&in, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    std::array<char, 256> buffer;
    const ssize_t n = read(in_fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      result.input_ended = true;  // the terminal hung up
      break;
    }
    pending.append(buffer.data(), n);
    take_reports(pending, columns, reports, typed);
  }
  typed += pending;
  keep_typeahead(typed, settings.c_cc[VEOF], result);

  // Back to where the glyph began, or to the line start if that is unknown.
  std::array<char, 32> erase;
  if (reports > 0)
    std::snprintf(erase.data(), erase.size(), "\x1b[%dG\x1b[K", columns[0]);
  else
    std::snprintf(erase.data(), erase.size(), "\r\x1b[K");
  write_all(out_fd, erase.data());

  tcsetattr(in_fd, TCSANOW, &settings);
  remove_handlers();
  probe_fd = -1;

  result.answered = reports == 2;
  if (result.answered && columns[1] - columns[0] == 1) result.width = 1;
  return result;
}
