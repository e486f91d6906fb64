/*
 * Runs the game's binary as a child process and gives tests three ways to deal with it. run_game
 * feeds it prepared input and collects the result once it has ended; GameSession talks to it while
 * it runs, over two pipes or a pseudo-terminal; GameInTmux runs it on the screen of a tmux server
 * of its own. The first two share exec_game for the child's side, while the third builds a like
 * environment into its shell command. Input, captures and settings go to paths made from the
 * folder's path plus a suffix.
 */
#include "testing/game_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "testing/drawn_board.h"

namespace fs = std::filesystem;

namespace {

// Gives "" for a file that cannot be opened; run_game relies on this for output it did not
// capture, and GameInTmux for a status not yet written.
std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string config_home(const fs::path& folder) {
  return folder.string() + ".config";
}

// The child's side of every run: standard input from in_fd, output to
// out_fd (closed when -1), errors to err_fd (left alone when -1), then the
// game in folder. The descriptors are closed once copied.
[[noreturn]] void exec_game(const fs::path& binary, const fs::path& folder, const GameSetup& setup,
                            int in_fd, int out_fd, int err_fd) {
  // Comes before execv, so a relative binary path is looked up from folder. A failure here leaves
  // by _exit, which neither flushes the stdio buffers copied from the parent nor runs its exit
  // handlers.
  if (chdir(folder.c_str()) != 0) _exit(127);
  if (dup2(in_fd, 0) < 0) _exit(127);
  if (out_fd < 0)
    close(1);
  else if (dup2(out_fd, 1) < 0)
    _exit(127);
  if (err_fd >= 0 && dup2(err_fd, 2) < 0) _exit(127);
  // Standard descriptors stay open. For a pseudo-terminal in_fd and out_fd are the same number,
  // and the second close merely fails.
  for (int fd : {in_fd, out_fd, err_fd})
    if (fd > 2) close(fd);
  // LC_CTYPE overrides LANG, so one inherited from the caller would defeat setup.lang.
  unsetenv("LC_CTYPE");
  setenv("XDG_CONFIG_HOME", config_home(folder).c_str(), 1);
  if (setup.lang.empty())
    unsetenv("LANG");
  else
    setenv("LANG", setup.lang.c_str(), 1);
  if (setup.lc_all.empty())
    unsetenv("LC_ALL");
  else
    setenv("LC_ALL", setup.lc_all.c_str(), 1);
  if (setup.pseudo_terminal) setenv("TERM", "xterm", 1);
  // Whatever the caller did with SIGPIPE, the game starts as from a shell.
  signal(SIGPIPE, SIG_DFL);
  std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
  for (const std::string& argument : setup.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  // execv finds the end of the arguments by this null.
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

int open_for_writing(const fs::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// text as one word for the shell.
std::string shell_word(const std::string& text) {
  // Within single quotes only the quote itself is special: it closes the word, adds an escaped
  // quote and opens the word again, so it's becomes 'it'\''s'.
  std::string word = "'";
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace

fs::path settings_file_for(const fs::path& folder) {
  return fs::path(config_home(folder)) / "othello" / "othello.conf";
}

GameRun run_game(const fs::path& binary, const fs::path& folder, const GameSetup& setup) {
  const fs::path in = folder.string() + ".in", out = folder.string() + ".out",
                 err = folder.string() + ".err";
  std::ofstream(in, std::ios::binary) << setup.input;
  // Captures of an earlier run in the same folder must go, or a run that captures nothing would
  // return them.
  fs::remove(out);
  fs::remove(err);
  // The caller's descriptor is duplicated, so closing in_fd below leaves the caller's own open.
  const int in_fd = setup.input_fd >= 0 ? fcntl(setup.input_fd, F_DUPFD_CLOEXEC, 0)
                                        : open(in.c_str(), O_RDONLY | O_CLOEXEC);
  const int err_fd = setup.capture_errors ? open_for_writing(err) : -1;
  // Left at -1 for an output that is neither captured nor a pipe, which makes exec_game close
  // standard output.
  int out_fd = -1;
  int pipe_ends[2] = {-1, -1};
  if (setup.output == GameOutput::CAPTURED) out_fd = open_for_writing(out);
  // With no reader left once the game has started, its first write to standard output raises
  // SIGPIPE.
  if (setup.output == GameOutput::CLOSED_PIPE) {
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return {};
    out_fd = pipe_ends[1];
  }
  const pid_t pid = fork();
  if (pid == 0) exec_game(binary, folder, setup, in_fd, out_fd, err_fd);
  // Nobody reads the pipe: its only read end goes now.
  for (int fd : {in_fd, out_fd, err_fd, pipe_ends[0]})
    if (fd >= 0) close(fd);

  GameRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setup.time_limit_s);
  int status = 0;
  // The child is asked before the clock, so a game found to have ended is not reported as timed
  // out.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timed_out = true;
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this wait is short; it reaps the child and fills status, and
      // the run then reports both timed_out and the signal.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  // Read only after the child has ended, when all it wrote is in the files.
  run.output = read_file(out);
  run.errors = read_file(err);
  return run;
}

GameSession::GameSession(const fs::path& binary, const fs::path& folder, const GameSetup& setup) {
  if (setup.pseudo_terminal) {
    const int far_end = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (far_end < 0 || grantpt(far_end) != 0 || unlockpt(far_end) != 0)
      throw std::runtime_error("pseudo-terminal");
    // ptsname returns a buffer it may reuse, hence the copy.
    const std::string terminal_name = ptsname(far_end);
    pid_ = fork();
    if (pid_ == 0) {
      // A session of its own with the pseudo-terminal as its terminal, as a
      // shell would start it: Ctrl-C there reaches the game.
      setsid();
      // Opened after setsid, because only a session leader without a terminal can take this one as
      // its controlling terminal.
      const int terminal = open(terminal_name.c_str(), O_RDWR);
      if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) _exit(127);
      exec_game(binary, folder, setup, terminal, terminal, -1);
    }
    in_ = far_end;
    // A second descriptor for the same end lets in_ and out_ be closed separately, as with pipes.
    // Closing in_ alone therefore does not hang up the terminal.
    out_ = fcntl(far_end, F_DUPFD_CLOEXEC, 0);
    terminal_ = true;
    return;
  }
  int to_game[2], from_game[2];
  if (pipe2(to_game, O_CLOEXEC) != 0 || pipe2(from_game, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) exec_game(binary, folder, setup, to_game[0], from_game[1], -1);
  // The parent must drop the game's ends: while it held the writing end of from_game, reading
  // would never reach the end after the game has gone.
  close(to_game[0]);
  close(from_game[1]);
  in_ = to_game[1];
  out_ = from_game[0];
}

GameSession::~GameSession() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  // A reaped pid may already belong to another process, so it must not be signalled.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

GameSession::Read GameSession::read_within(std::string& text, int limit_ms) {
  pollfd ready{out_, POLLIN, 0};
  // The end of the stream also wakes poll, and the read below then tells it from data. After
  // hang_up the descriptor is -1, which poll ignores, so the answer is SILENT and not ENDED.
  if (poll(&ready, 1, limit_ms) <= 0) return Read::SILENT;
  char buffer[65536];
  // A terminal reports with an error that the game's side has closed.
  const ssize_t got = read(out_, buffer, sizeof buffer);
  if (got <= 0) return Read::ENDED;
  // One read takes what is there, up to the buffer's size, so a chunk may end inside a line or a
  // UTF-8 character.
  text.append(buffer, static_cast<std::size_t>(got));
  return Read::SOME;
}

GameSession::Read GameSession::read_some(std::string& text, int silence_limit_s) {
  return read_within(text, silence_limit_s * 1000);
}

bool GameSession::read_until(std::string& text,
                             const std::function<bool(const std::string&)>& done,
                             Clock::time_point deadline) {
  // Tested before the first read, so text left from an earlier call can satisfy done at once.
  while (!done(text)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // Waiting at most a second at a time keeps the cast within int even for a very distant
    // deadline; with 2500 ms left, a silent game is polled for 1000, 1000 and about 500 ms.
    if (read_within(text, static_cast<int>(std::min<long long>(left, 1000))) == Read::ENDED)
      return false;
  }
  return true;
}

bool GameSession::write_input(const std::string& text) {
  // A partial write counts as failure. Writing to a pipe whose reader has gone raises SIGPIPE in
  // this process, so a caller that wants false instead must have the signal ignored.
  return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void GameSession::close_input() {
  // On pipes the game now reads end of input, since no other copy of this end survives an exec.
  if (in_ >= 0) close(in_);
  in_ = -1;
}

void GameSession::hang_up() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  // Marked closed, so the destructor does not close numbers that may since have been given out
  // again.
  in_ = out_ = -1;
}

void GameSession::send_signal(int signal_number) {
  if (pid_ > 0 && !reaped_) kill(pid_, signal_number);
}

int GameSession::wait_for_exit(Clock::time_point deadline) {
  int status = 0;
  if (deadline == Clock::time_point::max()) {
    waitpid(pid_, &status, 0);
  } else {
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      // The game is still running and not reaped, so the caller may wait again or send a signal.
      if (Clock::now() > deadline) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  reaped_ = true;
  // A death by signal is reported the shell's way: SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool GameInTmux::available() {
  return std::system("tmux -V >/dev/null 2>&1") == 0;
}

GameInTmux::GameInTmux(const fs::path& binary, const fs::path& folder, const GameSetup& setup,
                       int columns, int rows)
    : files_(folder.string() + ".tmux") {
  // env takes every -u before the first assignment.
  command_ = "env -u LC_CTYPE";
  if (setup.lang.empty()) command_ += " -u LANG";
  if (setup.lc_all.empty()) command_ += " -u LC_ALL";
  command_ += " XDG_CONFIG_HOME=" + shell_word(config_home(folder));
  if (!setup.lang.empty()) command_ += " LANG=" + shell_word(setup.lang);
  if (!setup.lc_all.empty()) command_ += " LC_ALL=" + shell_word(setup.lc_all);
  // files_ itself is the server's socket, and the empty configuration keeps the user's tmux
  // settings out.
  command_ += " tmux -S " + shell_word(files_) + " -f /dev/null";
  std::string game = shell_word(binary.string());
  for (const std::string& argument : setup.arguments) game.append(" ").append(shell_word(argument));
  // $? is saved at once, as the next stty would overwrite it. The status is written last, so once
  // it can be read the .after file is complete. The final sleep keeps the session and its screen
  // for ten minutes after the game ends.
  std::ofstream(files_ + ".sh") << "stty -g > " << shell_word(files_ + ".before") << "\n"
                                << game << "\nstatus=$?\n"
                                << "stty -g > " << shell_word(files_ + ".after") << "\n"
                                << "echo $status > " << shell_word(files_ + ".status") << "\n"
                                << "exec sleep 600\n";
  // The script's path is quoted twice: once for the shell that tmux starts, and the whole command
  // again for the shell that starts tmux.
  started_ = run("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                 " -s game -c " + shell_word(folder.string()) + " " +
                 shell_word("sh " + shell_word(files_ + ".sh")));
}

GameInTmux::~GameInTmux() {
  // Must come before the files go, as tmux is reached through the socket among them.
  run("kill-server");
  for (const char* suffix : {"", ".sh", ".before", ".after", ".status"})
    fs::remove(files_ + suffix);
}

bool GameInTmux::run(const std::string& arguments) const {
  return std::system((command_ + " " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

std::string GameInTmux::output(const std::string& arguments) const {
  std::string text;
  if (std::FILE* pipe = popen((command_ + " " + arguments + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

int GameInTmux::columns_taken(const std::string& text) const {
  // The cursor starts at column 0, so its column after printing is the text's width: 2 for a glyph
  // shown two columns wide. The text must be narrower than the 20 columns, or it would wrap.
  if (!run("new-session -d -x 20 -y 3 -s width " +
           shell_word("printf %s " + shell_word(text) + "; exec sleep 600")))
    return 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int column = 0;
  // Column 0 is taken as not printed yet, so an empty text waits the full ten seconds and gives 0.
  while (column == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    column = std::atoi(output("display-message -p -t width '#{cursor_x}'").c_str());
  }
  // Frees the session's name for the next call.
  run("kill-session -t width");
  return column;
}

std::vector<std::string> GameInTmux::screen() const {
  return split_lines(output("capture-pane -p -t game"));
}

bool GameInTmux::type_line(const std::string& text) const {
  // With -l the text is typed as it stands, so a word that names a key is not pressed as that key;
  // the line end is then sent as a real Enter.
  return run("send-keys -t game -l " + shell_word(text)) && run("send-keys -t game Enter");
}

int GameInTmux::wait_for_exit(GameSession::Clock::time_point deadline) const {
  for (;;) {
    const std::string status = read_file(files_ + ".status");
    // The shell creates the file before echo fills it, so an empty one means try again.
    if (!status.empty()) return std::atoi(status.c_str());
    if (GameSession::Clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string GameInTmux::settings_before() const {
  return read_file(files_ + ".before");
}

std::string GameInTmux::settings_after() const {
  // In the same form as settings_before, so the two are equal when the game leaves the terminal as
  // it found it; "" until the game has ended.
  return read_file(files_ + ".after");
}

std::string scripted_game(int side, const std::string& last_word) {
  std::string input = std::to_string(side) + "\n";
  // Offers all 64 squares 40 times, 2560 lines, as row and column: square 10 is "1 2". A square
  // that cannot be played yet comes round again 64 lines later.
  for (int round = 0; round < 40; ++round)
    for (int square = 0; square < 64; ++square)
      input += std::to_string(square / 8) + " " + std::to_string(square % 8) + "\n";
  // last_word gets no line end here; the caller adds one if it is wanted.
  return input + last_word;
}
