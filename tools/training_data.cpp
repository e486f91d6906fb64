/*
 * Moves positions between memory and text files, and reduces a position to one key shared by its
 * eight images. What write_samples prints, read_samples parses back, with or without values. Bad
 * lines, failed writes and malformed options end the process with status 2, so callers have no
 * error result to check.
 */
#include "tools/training_data.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "learned/patterns.h"
#include "tools/games_file.h"

std::vector<Sample> read_samples(const char* path) {
  std::FILE* in = open_records(path);
  std::vector<Sample> samples;
  char line[128];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    Sample s;
    unsigned long long mover = 0, opponent = 0;
    const int fields = std::sscanf(line, "%llx %llx %d", &mover, &opponent, &s.value);
    // Two fields are enough: an unlabelled line leaves the value at 0. No square may hold both
    // sides' discs.
    if (fields < 2 || (mover & opponent) != 0) {
      // Each good line adds one sample, so the count plus one is the current line's number.
      std::fprintf(stderr, "%s: bad line %zu\n", path, samples.size() + 1);
      std::exit(2);
    }
    s.mover = mover;
    s.opponent = opponent;
    samples.push_back(s);
  }
  close_records(path, in);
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
  // Output is buffered, so a full disk may show up only at the close.
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path);
    std::exit(2);
  }
}

// Hashes all eight images and keeps the smallest hash. Every image yields the same eight hashes,
// so the order they come in doesn't matter.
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

long option_number(int& i, int argc, char** argv, const char* usage) {
  char* end = nullptr;
  const long value = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
  // The first test must stay first: without a next argument, end is still null. "12x" fails
  // because parsing stops at the x.
  if (i + 1 >= argc || end == argv[i + 1] || *end != '\0') {
    std::fprintf(stderr, "usage: %s\n", usage);
    std::exit(2);
  }
  // Steps past the value so that the caller's loop goes on to the next option.
  ++i;
  return value;
}

double elapsed_seconds() {
  // Set on the first call, which therefore returns about 0; later calls measure from there.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
