#include "tools/training_data.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdlib>

#include "learned/patterns.h"

std::vector<Sample> read_samples(const char* path) {
  std::FILE* in = std::fopen(path, "r");
  if (in == nullptr) {
    std::fprintf(stderr, "cannot read %s\n", path);
    std::exit(2);
  }
  std::vector<Sample> samples;
  char line[128];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    Sample s;
    unsigned long long mover = 0, opponent = 0;
    const int fields = std::sscanf(line, "%llx %llx %d", &mover, &opponent, &s.value);
    if (fields < 2 || (mover & opponent) != 0) {
      std::fprintf(stderr, "%s: bad line %zu\n", path, samples.size() + 1);
      std::exit(2);
    }
    s.mover = mover;
    s.opponent = opponent;
    samples.push_back(s);
  }
  std::fclose(in);
  return samples;
}

void write_samples(const char* path, const std::vector<Sample>& samples, bool labelled) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", path);
    std::exit(2);
  }
  for (const Sample& s : samples) {
    std::fprintf(out, "%016" PRIx64 " %016" PRIx64, s.mover, s.opponent);
    if (labelled) std::fprintf(out, " %d", s.value);
    std::fputc('\n', out);
  }
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path);
    std::exit(2);
  }
}

std::uint64_t symmetry_key(Bitboard mover, Bitboard opponent) {
  std::uint64_t key = ~0ULL;
  for (int symmetry = 0; symmetry < 8; ++symmetry) {
    std::uint64_t h = symmetric_bitboard(mover, symmetry) * 0x9e3779b97f4a7c15ULL;
    h ^= (h >> 29) ^ symmetric_bitboard(opponent, symmetry);
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    if (h < key) key = h;
  }
  return key;
}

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

std::uint64_t next_random(std::uint64_t& state) {
  state += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

long option_number(int& i, int argc, char** argv, const char* usage) {
  char* end = nullptr;
  const long value = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
  if (i + 1 >= argc || end == argv[i + 1] || *end != '\0') {
    std::fprintf(stderr, "usage: %s\n", usage);
    std::exit(2);
  }
  ++i;
  return value;
}

double elapsed_seconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
