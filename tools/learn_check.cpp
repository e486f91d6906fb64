// Last step of training: how far the weights are from the labels of
// held-out positions, as the mean absolute error in discs, per stage and
// per number of empty squares.
//
// With --depth D, the same after a search of D moves whose leaves the
// weights score. With --require-better, fails unless the weights' error over all positions
// is below that of the best constant (the labels' mean).
//
// Usage: learn_check --weights FILE [--depth D] [--require-better] LABELLED...
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "learned/pattern_eval.h"
#include "learned/patterns.h"
#include "learned/weights.h"
#include "search/learned_search.h"
#include "tools/training_data.h"

namespace {

constexpr const char* USAGE = "learn_check --weights FILE [--depth D] [--require-better] LABELLED...";

struct Tally {
  long count = 0;
  double error = 0, constant_error = 0;
};

// One row of the report: the mean error of a group, and a constant 0's.
void print_tally(const std::string& group, const Tally& t) {
  if (t.count == 0) return;
  std::printf("  %s: %6ld positions, %5.2f (%5.2f)\n", group.c_str(), t.count, t.error / t.count,
              t.constant_error / t.count);
}

}  // namespace

int main(int argc, char** argv) {
  const char* weights_path = nullptr;
  bool require_better = false;
  long depth = 0;
  std::vector<const char*> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc) weights_path = argv[++i];
    else if (std::strcmp(argv[i], "--require-better") == 0) require_better = true;
    else if (std::strcmp(argv[i], "--depth") == 0) depth = option_number(i, argc, argv, USAGE);
    else paths.push_back(argv[i]);
  }
  if (weights_path == nullptr || paths.empty()) {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }
  auto weights = std::make_unique<PatternWeights>();
  const WeightsStatus status = load_weights(weights_path, *weights);
  if (status != WeightsStatus::ok) {
    std::fprintf(stderr, "learn_check: %s: %s\n", weights_path, weights_status_text(status));
    return 2;
  }
  std::vector<Sample> samples;
  for (const char* path : paths) {
    const std::vector<Sample> more = read_samples(path);
    samples.insert(samples.end(), more.begin(), more.end());
  }
  // The value the check compares: static, or after the search.
  LearnedSearch search(*weights);
  const auto value_of = [&](const Sample& s) {
    return depth == 0 ? evaluate_pattern(*weights, s.mover, s.opponent)
                      : search.value(s.mover, s.opponent, static_cast<int>(depth));
  };
  std::vector<int> values;
  for (const Sample& s : samples) values.push_back(value_of(s));
  std::array<Tally, STAGE_COUNT> stages{};
  std::array<Tally, 61> by_empties{};
  // Even positions apart from decided ones: games between strong players
  // stay close to a draw, where the error matters most.
  constexpr int EVEN_DISCS = 8;
  std::array<Tally, 2> by_margin{};  // within EVEN_DISCS of a draw, further
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const Sample& s = samples[i];
    const double error = std::fabs(values[i] - s.value) /
                         static_cast<double>(EVAL_SCALE);
    Tally& margin = by_margin[std::abs(s.value) <= EVEN_DISCS * EVAL_SCALE ? 0 : 1];
    for (Tally* t : {&stages[stage_of(s.mover, s.opponent)],
                     &by_empties[64 - std::popcount(s.mover | s.opponent)], &margin}) {
      ++t->count;
      t->error += error;
      t->constant_error += std::fabs(s.value) / static_cast<double>(EVAL_SCALE);
    }
  }
  std::printf("learn_check: %zu held-out positions, %s; mean absolute error in discs (against 0)\n",
              samples.size(), depth == 0 ? "static" : ("after " + std::to_string(depth) + " moves").c_str());
  char group[40];
  for (int stage = 0; stage < STAGE_COUNT; ++stage) {
    std::snprintf(group, sizeof group, "stage %2d", stage);
    print_tally(group, stages[stage]);
  }
  for (int empties = 0; empties <= 60; ++empties) {
    std::snprintf(group, sizeof group, "%2d empties", empties);
    print_tally(group, by_empties[empties]);
  }
  for (int far = 0; far < 2; ++far) {
    std::snprintf(group, sizeof group, "%s %d discs of a draw", far ? "further than" : "within",
                  EVEN_DISCS);
    print_tally(group, by_margin[far]);
  }
  double mean = 0, error = 0, constant_error = 0;
  for (const Sample& s : samples) mean += s.value / static_cast<double>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    error += std::fabs(values[i] - samples[i].value);
    constant_error += std::fabs(samples[i].value - mean);
  }
  error /= EVAL_SCALE * static_cast<double>(samples.size());
  constant_error /= EVAL_SCALE * static_cast<double>(samples.size());
  std::printf("learn_check: all positions: %.2f discs; the labels' mean (%.2f) as a constant: %.2f\n",
              error, mean / EVAL_SCALE, constant_error);
  if (require_better && !(error < constant_error)) {
    std::fprintf(stderr, "learn_check: the weights do no better than a constant\n");
    return 1;
  }
  return 0;
}
