// Fits the learned search's probabilistic cut-offs: on positions from noisy
// self-play, the value of a plain search of each depth d from 3 up is paired
// with the value of its shallow partner (probcut_shallow_depth(d)); per
// stage of the game and depth, a least-squares line deep = a * shallow + b
// and the standard deviation of what it misses. Writes the weights again,
// with these fits, to the output file (which may be the input): the fits
// belong to the weights they were measured on.
//
// Usage: fit_probcut --weights FILE [--games N] [--depth D] [--seed S]
//                    [--jobs J] --out FILE
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/bitboard.h"
#include "learned/pattern_eval.h"
#include "learned/weights.h"
#include "search/learned_search.h"
#include "search/probcut.h"
#include "testing/jobs.h"
#include "testing/random_game.h"

namespace {

constexpr const char* FITS_LINE = "cut-offs: ";

struct Sample {
  Bitboard mover, opponent;
};

// Positions from one game: two to eight random moves, then a shallow
// search's choice with one move in eight random, keeping every third
// position with 12 to 59 empty squares.
void play_game(LearnedSearch& search, std::uint64_t seed, std::vector<Sample>& out) {
  std::uint64_t state = seed * 0x9e3779b97f4a7c15ULL + 1;
  Bitboard mover = 0x0000000810000000ULL, opponent = 0x0000001008000000ULL;  // black to move
  const int random_plies = 2 + static_cast<int>(seed % 7);
  for (int ply = 0;; ++ply) {
    Bitboard moves = legal_moves(mover, opponent);
    if (moves == 0) {
      if (legal_moves(opponent, mover) == 0) return;
      std::swap(mover, opponent);
      continue;
    }
    const int empties = std::popcount(~(mover | opponent));
    if (empties >= 12 && empties <= 59 && next_random(state) % 3 == 0)
      out.push_back({mover, opponent});
    int square;
    if (ply < random_plies || next_random(state) % 8 == 0) {
      int pick = static_cast<int>(next_random(state) % std::popcount(moves));
      for (; pick > 0; --pick) moves &= moves - 1;
      square = std::countr_zero(moves);
    } else {
      square = search.best_move({.depth = 2}, mover, opponent).square;
    }
    const Bitboard flips = flipped_discs(square, mover, opponent);
    const Bitboard next_mover = opponent & ~flips;
    opponent = mover | flips | square_bit(square);
    mover = next_mover;
  }
}

// The values of each depth 0 to max_depth, in discs, one line per sample:
// "empties v0 v1 ...".
void measure(const PatternWeights& weights, const std::vector<Sample>& samples, int max_depth,
             int job, int jobs, std::FILE* out) {
  LearnedSearch search(weights);
  for (std::size_t i = job; i < samples.size(); i += jobs) {
    const Sample& s = samples[i];
    std::fprintf(out, "%d", std::popcount(~(s.mover | s.opponent)));
    for (int d = 0; d <= max_depth; ++d)
      std::fprintf(out, " %.4f",
                   search.value(s.mover, s.opponent, d) /
                       static_cast<double>(EVAL_SCALE));
    std::fprintf(out, "\n");
  }
}

struct Fit {
  double a = 0, b = 0, sigma = 0;
  int count = 0;
};

Fit fit_line(const std::vector<double>& x, const std::vector<double>& y) {
  Fit f;
  f.count = static_cast<int>(x.size());
  if (f.count < 20) return f;  // too few to trust: no cut-off there
  double mx = 0, my = 0;
  for (int i = 0; i < f.count; ++i) mx += x[i], my += y[i];
  mx /= f.count;
  my /= f.count;
  double sxx = 0, sxy = 0;
  for (int i = 0; i < f.count; ++i) sxx += (x[i] - mx) * (x[i] - mx), sxy += (x[i] - mx) * (y[i] - my);
  if (sxx <= 0) return f;
  f.a = sxy / sxx;
  f.b = my - f.a * mx;
  double sse = 0;
  for (int i = 0; i < f.count; ++i) {
    const double r = y[i] - (f.a * x[i] + f.b);
    sse += r * r;
  }
  f.sigma = std::sqrt(sse / (f.count - 2));
  return f;
}

int number_after(int& i, int argc, char** argv) {
  if (i + 1 >= argc) {
    std::fprintf(stderr, "%s needs a value\n", argv[i]);
    std::exit(2);
  }
  return std::atoi(argv[++i]);
}

}  // namespace

int main(int argc, char** argv) {
  const char* weights_path = nullptr;
  const char* out_path = nullptr;
  int games = 60, max_depth = 10, jobs = 1;
  std::uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc)
      weights_path = argv[++i];
    else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
      out_path = argv[++i];
    else if (std::strcmp(argv[i], "--games") == 0)
      games = number_after(i, argc, argv);
    else if (std::strcmp(argv[i], "--depth") == 0)
      max_depth = number_after(i, argc, argv);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = number_after(i, argc, argv);
    else if (std::strcmp(argv[i], "--jobs") == 0)
      jobs = number_after(i, argc, argv);
    else
      weights_path = nullptr, i = argc;
  }
  if (weights_path == nullptr || out_path == nullptr || games < 1 || jobs < 1 ||
      max_depth < PROBCUT_MIN_DEPTH || max_depth > MAX_PROBCUT_FIT_DEPTH) {
    std::fprintf(stderr, "usage: fit_probcut --weights FILE [--games N] [--depth D] [--seed S] "
                         "[--jobs J] --out FILE\n");
    return 2;
  }
  auto weights = std::make_unique<PatternWeights>();
  const WeightsStatus status = load_weights(weights_path, *weights);
  if (status != WeightsStatus::ok) {
    std::fprintf(stderr, "fit_probcut: %s: %s\n", weights_path, weights_status_text(status));
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<Sample> samples;
  {
    LearnedSearch search(*weights);
    for (int g = 0; g < games; ++g) play_game(search, seed + g, samples);
  }
  std::printf("fit_probcut: %d games (seed %llu), %zu positions, depths 0 to %d, %d jobs\n", games,
              static_cast<unsigned long long>(seed), samples.size(), max_depth, jobs);
  std::fflush(stdout);

  // Each job measures its share in a child process and sends back lines.
  const std::vector<std::string> outputs = run_jobs(jobs, [&](int job, std::FILE* out) {
    measure(*weights, samples, max_depth, job, jobs, out);
  });
  // x[stage][d]: shallow values, y[stage][d]: deep values.
  std::vector<std::vector<std::vector<double>>> xs(PROBCUT_STAGES,
                                                   std::vector<std::vector<double>>(max_depth + 1));
  auto ys = xs;
  int measured = 0;
  for (const std::string& text : outputs) {
    std::istringstream in(text);
    int empties;
    while (in >> empties) {
      std::vector<double> v(max_depth + 1);
      for (double& value : v)
        if (!(in >> value)) return 2;
      const int stage = probcut_stage(empties);
      for (int d = PROBCUT_MIN_DEPTH; d <= max_depth; ++d) {
        xs[stage][d].push_back(v[probcut_shallow_depth(d)]);
        ys[stage][d].push_back(v[d]);
      }
      ++measured;
    }
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ProbCutFits& fits = weights->probcut;
  fits = ProbCutFits{};
  fits.fitted_depth = max_depth;
  std::printf("stage  depth  shallow  positions      a        b    sigma\n");
  for (int stage = 0; stage < PROBCUT_STAGES; ++stage)
    for (int d = PROBCUT_MIN_DEPTH; d <= max_depth; ++d) {
      const Fit f = fit_line(xs[stage][d], ys[stage][d]);
      std::printf("%5d  %5d  %7d  %9d  %6.3f  %+6.2f  %6.2f\n", stage, d, probcut_shallow_depth(d),
                  f.count, f.a, f.b, f.sigma);
      fits.fits[stage][d] = {static_cast<float>(f.a), static_cast<float>(f.b),
                             static_cast<float>(f.sigma)};
    }
  // The description's last line says how the fits were made; a refit
  // replaces it.
  std::string& description = weights->description;
  if (const std::size_t at = description.find(FITS_LINE); at != std::string::npos)
    description.resize(at);
  if (!description.empty() && description.back() != '\n') description += '\n';
  description += FITS_LINE + std::string("tools/fit_probcut --games ") + std::to_string(games) +
                 " --depth " + std::to_string(max_depth) + " --seed " + std::to_string(seed) +
                 ", " + std::to_string(measured) + " positions\n";
  if (!save_weights(out_path, *weights)) {
    std::fprintf(stderr, "fit_probcut: cannot write %s\n", out_path);
    return 2;
  }
  std::printf("fit_probcut: wrote %s in %.0f s\n", out_path, seconds);
}
