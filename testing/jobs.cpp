#include "testing/jobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

std::vector<std::string> run_jobs(int jobs, const std::function<void(int job, std::FILE* out)>& work) {
  std::vector<std::FILE*> files;
  std::vector<pid_t> children;
  std::fflush(nullptr);
  for (int job = 0; job < jobs; ++job) {
    // An unnamed temporary file each: a child never waits on the parent.
    std::FILE* file = std::tmpfile();
    if (file == nullptr) std::exit(2);
    const pid_t pid = fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
      work(job, file);
      std::fflush(file);
      std::fflush(stderr);
      _exit(0);
    }
    files.push_back(file);
    children.push_back(pid);
  }
  bool failed = false;
  for (const pid_t pid : children) {
    int status = 0;
    failed |= waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  if (failed) {
    std::fprintf(stderr, "a job failed\n");
    std::exit(2);
  }
  std::vector<std::string> outputs;
  for (std::FILE* file : files) {
    std::rewind(file);
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    outputs.push_back(std::move(text));
  }
  return outputs;
}
