/*
 * Runs a program in a child process and collects how it ended and what it wrote. The parent writes
 * the input file and forks; the child rewires its descriptors, sets its locale variables and turns
 * into the program. The parent polls until the child ends or the time limit passes. Results come
 * back through files named after the folder and through the wait status.
 */
#include "game/game_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

[[noreturn]] void exec_game(const fs::path& binary, const fs::path& folder, const fs::path& in,
                            const fs::path& out, const fs::path& err, const GameSetup& setup,
                            int pipe_write_end) {
  // The paths must be absolute, since after this a relative one is looked up inside the folder.
  // Failures leave by _exit, which skips exit handlers and buffers copied from the parent.
  if (chdir(folder.c_str()) != 0) _exit(127);
  const int in_fd = setup.input_fd >= 0 ? dup(setup.input_fd) : open(in.c_str(), O_RDONLY);
  if (in_fd < 0 || dup2(in_fd, 0) < 0) _exit(127);
  close(in_fd);
  if (setup.capture_errors) {
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err_fd < 0 || dup2(err_fd, 2) < 0) _exit(127);
    close(err_fd);
  }
  switch (setup.output) {
    case GameOutput::CAPTURED: {
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out_fd < 0 || dup2(out_fd, 1) < 0) _exit(127);
      close(out_fd);
      break;
    }
    case GameOutput::CLOSED_PIPE:
      if (dup2(pipe_write_end, 1) < 0) _exit(127);
      close(pipe_write_end);
      break;
    case GameOutput::CLOSED:
      close(1);
      break;
  }
  // LC_CTYPE outranks LANG, so an inherited value would hide setup.lang.
  unsetenv("LC_CTYPE");
  if (setup.lang.empty())
    unsetenv("LANG");
  else
    setenv("LANG", setup.lang.c_str(), 1);
  if (setup.lc_all.empty())
    unsetenv("LC_ALL");
  else
    setenv("LC_ALL", setup.lc_all.c_str(), 1);
  // Whatever the test runner did with SIGPIPE, the game starts as from a shell.
  signal(SIGPIPE, SIG_DFL);
  std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
  for (const std::string& argument : setup.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

}  // namespace

GameRun run_game(const fs::path& binary, const fs::path& folder, const GameSetup& setup) {
  const fs::path in = folder.string() + ".in", out = folder.string() + ".out",
                 err = folder.string() + ".err";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // fork.
  std::ofstream(in, std::ios::binary) << setup.input;
  // Old files go first: without capture nothing recreates them, and read_file turns a missing file
  // into an empty string.
  fs::remove(out);
  fs::remove(err);
  int pipe_ends[2] = {-1, -1};
  if (setup.output == GameOutput::CLOSED_PIPE && pipe(pipe_ends) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // While any read end is open, writing to the pipe raises no SIGPIPE, so the child drops its
    // copy too.
    if (pipe_ends[0] >= 0) close(pipe_ends[0]);
    exec_game(binary, folder, in, out, err, setup, pipe_ends[1]);
  }
  // Nobody reads the pipe: its only read end goes now.
  for (int end : pipe_ends)
    if (end >= 0) close(end);

  GameRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setup.time_limit_s);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timed_out = true;
      kill(pid, SIGKILL);
      // Blocks until the killed child is reaped, which fills status for the checks below.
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

std::string scripted_game(int side, const std::string& last_word) {
  std::string input = std::to_string(side) + "\n";
  // Square 19 becomes the line "2 3"; 40 rounds give 2560 such lines.
  for (int round = 0; round < 40; ++round)
    for (int square = 0; square < 64; ++square)
      input += std::to_string(square / 8) + " " + std::to_string(square % 8) + "\n";
  return input + last_word;
}
