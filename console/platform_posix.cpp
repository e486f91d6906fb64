// Linux and other POSIX systems: the locale names the console's encoding,
// iconv converts, termios switches the terminal for the width probe.
#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/platform.h"

namespace {

iconv_t to_cp932 = reinterpret_cast<iconv_t>(-1);

// What the signal handler needs to put the terminal back; one probe at a time.
int raw_fd = -1;
termios saved_settings;
constexpr std::array<int, 4> ENDING_SIGNALS = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
std::array<struct sigaction, ENDING_SIGNALS.size()> saved_actions;
std::array<bool, ENDING_SIGNALS.size()> handler_installed;
bool handlers_in_place = false;
volatile std::sig_atomic_t action_ran = 0;
EndingAction ending_action = nullptr;
int holds = 0;  // EndingHeld nested

sigset_t ending_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : ENDING_SIGNALS) sigaddset(&set, signal_number);
  return set;
}

// Runs with every ending signal blocked, so once however many arrive.
void end_by_signal(int signal_number) {
  if (ending_action != nullptr && action_ran == 0) {
    action_ran = 1;
    ending_action();
  }
  if (raw_fd >= 0) tcsetattr(raw_fd, TCSANOW, &saved_settings);
  for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i)
    if (ENDING_SIGNALS[i] == signal_number) sigaction(signal_number, &saved_actions[i], nullptr);
  // Blocked until the handler returns, then handled as it would have been.
  raise(signal_number);
}

// The handlers are there while the terminal is switched or an action waits.
void update_handlers() {
  const bool wanted = raw_fd >= 0 || ending_action != nullptr;
  if (wanted == handlers_in_place) return;
  handlers_in_place = wanted;
  if (!wanted) {
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i)
      if (handler_installed[i]) sigaction(ENDING_SIGNALS[i], &saved_actions[i], nullptr);
    return;
  }
  struct sigaction action = {};
  action.sa_handler = end_by_signal;
  action.sa_mask = ending_set();
  for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
    sigaction(ENDING_SIGNALS[i], nullptr, &saved_actions[i]);
    // A signal the caller ignores (nohup, a background job) stays ignored.
    handler_installed[i] = saved_actions[i].sa_handler == SIG_DFL;
    if (handler_installed[i]) sigaction(ENDING_SIGNALS[i], &action, nullptr);
  }
}

// The terminal whose echo is off, or -1; its settings are saved_settings.
int quiet_fd = -1;
bool restore_at_exit_registered = false;

void restore_typing() {
  if (quiet_fd < 0) return;
  tcsetattr(quiet_fd, TCSANOW, &saved_settings);
  quiet_fd = raw_fd = -1;
  update_handlers();
}

}  // namespace

void platform_prepare_streams() {
  // Were a standard stream closed, "log.dat" would be opened on its number
  // and the console's text would land in the game record.
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
  std::signal(SIGPIPE, SIG_IGN);
}

ConsoleEncoding platform_console_encoding() {
  return encoding_from_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

int platform_input_end_byte() {
  return -1;
}

void platform_utf8_to_cp932(std::string_view utf8, std::string& out) {
  if (to_cp932 == reinterpret_cast<iconv_t>(-1)) to_cp932 = iconv_open("CP932", "UTF-8");
  if (to_cp932 == reinterpret_cast<iconv_t>(-1)) {
    out += utf8;
    return;
  }
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  while (in_left > 0) {
    std::array<char, 1024> buffer;
    char* converted = buffer.data();
    std::size_t out_left = buffer.size();
    const std::size_t done = iconv(to_cp932, &in, &in_left, &converted, &out_left);
    out.append(buffer.data(), buffer.size() - out_left);
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += '?';
      ++in;
      --in_left;
    }
  }
  iconv(to_cp932, nullptr, nullptr, nullptr, nullptr);
}

// A terminal here takes bytes; the locale's encoding is the terminal's.
bool platform_write_console_text(std::FILE*, std::string_view) {
  return false;
}

ConsoleRead platform_read_console_text(std::FILE*, std::string&) {
  return ConsoleRead::NOT_A_CONSOLE;
}

int platform_glyph_columns(std::FILE*, std::string_view) {
  return 0;
}

std::FILE* platform_open_regular_file(const char* name, FileAccess access) {
  int flags = O_NONBLOCK | O_CLOEXEC;
  const char* mode = "r";
  switch (access) {
    case FileAccess::READ:
      flags |= O_RDONLY;
      break;
    case FileAccess::APPEND:
      flags |= O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
      mode = "a";
      break;
    case FileAccess::REWRITE:
      // Emptied only once it is known to be a regular file.
      flags |= O_WRONLY | O_CREAT | O_NOFOLLOW;
      mode = "w";
      break;
  }
  const int fd = open(name, flags, 0666);
  if (fd < 0) return nullptr;
  struct stat status;
  std::FILE* file = nullptr;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      (access == FileAccess::READ || status.st_nlink == 1) &&
      (access != FileAccess::REWRITE || ftruncate(fd, 0) == 0) &&
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
    file = fdopen(fd, mode);
  if (file == nullptr) close(fd);
  return file;
}

std::vector<std::string> platform_installed_paths(const char* name) {
  std::array<char, 4096> path;
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  std::string folder(path.data(), length);
  folder.erase(folder.rfind('/') + 1);
  return {folder + name, folder + "../share/games/othello/" + name};
}

std::vector<std::string> platform_settings_paths() {
  // As the XDG base directories have it, a relative XDG_CONFIG_HOME is
  // ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return {std::string(config) + "/othello/othello.conf"};
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return {std::string(home) + "/.config/othello/othello.conf"};
}

bool platform_lock_file(std::FILE* file) {
  int result;
  do result = flock(fileno(file), LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

bool platform_is_terminal(std::FILE* stream) {
  const int fd = fileno(stream);
  return fd >= 0 && isatty(fd);
}

bool platform_on_one_terminal() {
  struct stat in, out;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  if (fstat(STDIN_FILENO, &in) != 0 || fstat(STDOUT_FILENO, &out) != 0) return false;
  const char* term = std::getenv("TERM");
  return in.st_rdev == out.st_rdev && !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

void platform_show_typing(std::FILE* in, bool on) {
  if (on) return restore_typing();
  const int fd = fileno(in);
  termios settings;
  if (quiet_fd >= 0 || raw_fd >= 0 || fd < 0 || !isatty(fd) || tcgetattr(fd, &settings) != 0)
    return;
  saved_settings = settings;
  quiet_fd = raw_fd = fd;
  update_handlers();
  if (!restore_at_exit_registered) restore_at_exit_registered = std::atexit(restore_typing) == 0;
  // Still a line at a time, so that Ctrl-C and Ctrl-D keep their meaning.
  settings.c_lflag &= ~ECHO;
  tcsetattr(fd, TCSANOW, &settings);
}

void platform_discard_typed_input(std::FILE* in) {
  const int fd = fileno(in);
  if (fd >= 0 && isatty(fd)) tcflush(fd, TCIFLUSH);
}

bool platform_raw_begin(int in_fd, int out_fd, RawTerminal& terminal) {
  termios settings;
  if (tcgetattr(in_fd, &settings) != 0) return false;
  saved_settings = settings;
  raw_fd = in_fd;
  update_handlers();
  // Replies must not wait for a line end nor show up on the screen; Ctrl-C
  // still raises SIGINT.
  termios quiet = settings;
  quiet.c_lflag &= ~(ICANON | ECHO);
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  tcsetattr(in_fd, TCSANOW, &quiet);
  terminal.in_fd = in_fd;
  terminal.out_fd = out_fd;
  terminal.end_of_input =
      settings.c_cc[VEOF] == _POSIX_VDISABLE ? -1 : static_cast<unsigned char>(settings.c_cc[VEOF]);
  terminal.erase = settings.c_cc[VERASE] == _POSIX_VDISABLE
                       ? -1
                       : static_cast<unsigned char>(settings.c_cc[VERASE]);
  return true;
}

void platform_raw_write(const RawTerminal& terminal, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(terminal.out_fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(n);
  }
}

int platform_raw_read(const RawTerminal& terminal, char* buffer, std::size_t size, int timeout_ms) {
  // A signal that interrupts the wait counts as nothing yet; the caller
  // waits again for what is left of its time.
  pollfd in = {terminal.in_fd, POLLIN, 0};
  const int ready = poll(&in, 1, timeout_ms);
  if (ready <= 0) return 0;
  const ssize_t n = read(terminal.in_fd, buffer, size);
  if (n < 0 && errno == EINTR) return 0;
  return n <= 0 ? -1 : static_cast<int>(n);
}

void platform_raw_end(const RawTerminal& terminal) {
  tcsetattr(terminal.in_fd, TCSANOW, &saved_settings);
  raw_fd = -1;
  update_handlers();
}

void platform_on_ending(EndingAction action) {
  const EndingHeld held;
  ending_action = action;
  update_handlers();
}

EndingHeld::EndingHeld() {
  if (holds++ > 0) return;
  const sigset_t set = ending_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

EndingHeld::~EndingHeld() {
  if (--holds > 0) return;
  const sigset_t set = ending_set();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

long long platform_file_size(std::FILE* file) {
  struct stat status;
  return fstat(fileno(file), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

int platform_file_descriptor(std::FILE* file) {
  return fileno(file);
}

bool platform_append_whole(int fd, const char* bytes, std::size_t size) {
  struct stat before;
  if (fstat(fd, &before) != 0) return false;
  ssize_t written;
  do written = write(fd, bytes, size);
  while (written < 0 && errno == EINTR);
  if (written != static_cast<ssize_t>(size)) {
    if (written > 0) {
      // The part written is taken back; the append has failed either way.
      [[maybe_unused]] const int undone = ftruncate(fd, before.st_size);
    }
    return false;
  }
  return fsync(fd) == 0;
}
