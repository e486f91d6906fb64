#include "testing/game_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The child's side of every run: standard input from in_fd, output to
// out_fd (closed when -1), errors to err_fd (left alone when -1), then the
// game in folder. The descriptors are closed once copied.
[[noreturn]] void exec_game(const fs::path& binary, const fs::path& folder, const GameSetup& setup,
                            int in_fd, int out_fd, int err_fd) {
  if (chdir(folder.c_str()) != 0) _exit(127);
  if (dup2(in_fd, 0) < 0) _exit(127);
  if (out_fd < 0)
    close(1);
  else if (dup2(out_fd, 1) < 0)
    _exit(127);
  if (err_fd >= 0 && dup2(err_fd, 2) < 0) _exit(127);
  for (int fd : {in_fd, out_fd, err_fd})
    if (fd > 2) close(fd);
  unsetenv("LC_CTYPE");
  if (setup.lang.empty())
    unsetenv("LANG");
  else
    setenv("LANG", setup.lang.c_str(), 1);
  if (setup.lc_all.empty())
    unsetenv("LC_ALL");
  else
    setenv("LC_ALL", setup.lc_all.c_str(), 1);
  // Whatever the caller did with SIGPIPE, the game starts as from a shell.
  signal(SIGPIPE, SIG_DFL);
  std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
  for (const std::string& argument : setup.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

int open_for_writing(const fs::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

GameRun run_game(const fs::path& binary, const fs::path& folder, const GameSetup& setup) {
  const fs::path in = folder.string() + ".in", out = folder.string() + ".out",
                 err = folder.string() + ".err";
  std::ofstream(in, std::ios::binary) << setup.input;
  fs::remove(out);
  fs::remove(err);
  const int in_fd = setup.input_fd >= 0 ? fcntl(setup.input_fd, F_DUPFD_CLOEXEC, 0)
                                        : open(in.c_str(), O_RDONLY | O_CLOEXEC);
  const int err_fd = setup.capture_errors ? open_for_writing(err) : -1;
  int out_fd = -1;
  int pipe_ends[2] = {-1, -1};
  if (setup.output == GameOutput::CAPTURED) out_fd = open_for_writing(out);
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
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timed_out = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.output = read_file(out);
  run.errors = read_file(err);
  return run;
}

GameSession::GameSession(const fs::path& binary, const fs::path& folder, const GameSetup& setup) {
  int to_game[2], from_game[2];
  if (pipe2(to_game, O_CLOEXEC) != 0 || pipe2(from_game, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) exec_game(binary, folder, setup, to_game[0], from_game[1], -1);
  close(to_game[0]);
  close(from_game[1]);
  in_ = to_game[1];
  out_ = from_game[0];
}

GameSession::~GameSession() {
  if (in_ >= 0) close(in_);
  close(out_);
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

GameSession::Read GameSession::read_some(std::string& text, int silence_limit_s) {
  pollfd ready{out_, POLLIN, 0};
  if (poll(&ready, 1, silence_limit_s * 1000) <= 0) return Read::SILENT;
  char buffer[65536];
  const ssize_t got = read(out_, buffer, sizeof buffer);
  if (got <= 0) return Read::ENDED;
  text.append(buffer, static_cast<std::size_t>(got));
  return Read::SOME;
}

bool GameSession::write_input(const std::string& text) {
  return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void GameSession::close_input() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

int GameSession::wait_for_exit() {
  int status = 0;
  waitpid(pid_, &status, 0);
  reaped_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string scripted_game(int side, const std::string& last_word) {
  std::string input = std::to_string(side) + "\n";
  for (int round = 0; round < 40; ++round)
    for (int square = 0; square < 64; ++square)
      input += std::to_string(square / 8) + " " + std::to_string(square % 8) + "\n";
  return input + last_word;
}
