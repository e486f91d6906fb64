// Third step of training: the weights of one stage, by regularised least
// squares on the labelled positions of that stage (and, at a lower weight,
// of the two stages beside it, which share much of what they mean). The
// configurations a pattern's own symmetries make equivalent share one
// weight; entries no position reads stay zero. Solved by conjugate
// gradients on the normal equations, from zero: the same data gives the
// same weights. The other stages are copied from --weights when given.
//
// Usage: learn_fit --stage S [--stage S]... [--weights IN] [--lambda L]
//                  [--neighbours PERCENT] [--iterations N] [--jobs J] [--note TEXT]
//                  [--keep-fits] LABELLED... OUT
// Several stages are fitted one after the other on positions read once,
// OUT written again after each (a stop keeps the stages done). J threads sum
// the rows (the machine's cores, at most 8, by default).
// With --keep-fits the input's cut-off fits stay in the output (a labelling
// search on the next stage may cut off with them before fit_probcut fits
// the finished weights); otherwise there are none.
// The weights' description keeps TEXT (how the data was made) as its first
// line and one line per stage fitted.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "learned/pattern_eval.h"
#include "learned/patterns.h"
#include "learned/weights.h"
#include "tools/training_data.h"

namespace {

constexpr const char* USAGE =
    "learn_fit --stage S [--stage S]... [--weights IN] [--lambda L] [--neighbours PERCENT] "
    "[--iterations N] [--jobs J] [--note TEXT] [--keep-fits] LABELLED... OUT";

struct Row {
  std::array<std::uint32_t, FEATURE_COUNT> columns;  // dense parameter numbers
  double target, weight;
};

struct Problem {
  std::vector<Row> rows;
  std::vector<std::uint32_t> entries;  // the canonical entry of each parameter
};

Problem build_problem(const std::vector<Sample>& samples, int stage, double neighbour_weight) {
  std::vector<std::uint32_t> canonical(WEIGHTS_PER_STAGE);
  for (int e = 0; e < WEIGHTS_PER_STAGE; ++e) canonical[e] = canonical_entry(static_cast<std::uint32_t>(e));
  Problem problem;
  std::unordered_map<std::uint32_t, std::uint32_t> column_of;
  for (const Sample& s : samples) {
    const int distance = std::abs(stage_of(s.mover, s.opponent) - stage);
    if (distance > 1 || (distance == 1 && neighbour_weight <= 0)) continue;
    FeatureIndices indices;
    pattern_features(s.mover, s.opponent, indices);
    Row row;
    for (int k = 0; k < FEATURE_COUNT; ++k) {
      const std::uint32_t entry = canonical[indices[k]];
      const auto [it, added] = column_of.emplace(entry, static_cast<std::uint32_t>(problem.entries.size()));
      if (added) problem.entries.push_back(entry);
      row.columns[k] = it->second;
    }
    row.target = static_cast<double>(s.value) / EVAL_SCALE;
    row.weight = distance == 0 ? 1.0 : neighbour_weight;
    problem.rows.push_back(row);
  }
  return problem;
}

// The rows are summed in this many fixed parts, each part's sums kept apart
// and added in order at the end: the same weights whatever the number of
// threads, which only decides how many parts are summed at once.
constexpr int ROW_PARTS = 8;

// out = (A^T W A + lambda I) x, the parts on all cores.
void apply_normal(const Problem& p, double lambda, const std::vector<double>& x, std::vector<double>& out,
                  std::vector<std::vector<double>>& parts, int threads) {
  const std::size_t rows = p.rows.size();
  const auto sum_part = [&](int part) {
    std::vector<double>& sums = parts[part];
    std::fill(sums.begin(), sums.end(), 0.0);
    for (std::size_t i = rows * part / ROW_PARTS; i < rows * (part + 1) / ROW_PARTS; ++i) {
      const Row& row = p.rows[i];
      double sum = 0;
      for (const std::uint32_t c : row.columns) sum += x[c];
      sum *= row.weight;
      for (const std::uint32_t c : row.columns) sums[c] += sum;
    }
  };
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (int part = t; part < ROW_PARTS; part += threads) sum_part(part);
    });
  for (int part = 0; part < ROW_PARTS; part += threads) sum_part(part);
  for (std::thread& worker : workers) worker.join();
  for (std::size_t j = 0; j < x.size(); ++j) {
    double total = lambda * x[j];
    for (const std::vector<double>& sums : parts) total += sums[j];
    out[j] = total;
  }
}

std::vector<double> solve(const Problem& p, double lambda, int iterations, int threads, int stage) {
  const std::size_t n = p.entries.size();
  std::vector<double> x(n, 0.0), r(n, 0.0), d, q(n);
  std::vector<std::vector<double>> parts(ROW_PARTS, std::vector<double>(n));
  for (const Row& row : p.rows)
    for (const std::uint32_t c : row.columns) r[c] += row.weight * row.target;
  d = r;
  double rr = 0;
  for (const double v : r) rr += v * v;
  const double start = rr;
  for (int it = 0; it < iterations && rr > 1e-12 * start; ++it) {
    apply_normal(p, lambda, d, q, parts, threads);
    if ((it + 1) % 50 == 0)
      std::fprintf(stderr, "learn_fit: stage %d, %d of %d steps, %.0f s\n", stage, it + 1, iterations,
                   elapsed_seconds());
    double dq = 0;
    for (std::size_t j = 0; j < n; ++j) dq += d[j] * q[j];
    const double step = rr / dq;
    double next = 0;
    for (std::size_t j = 0; j < n; ++j) {
      x[j] += step * d[j];
      r[j] -= step * q[j];
      next += r[j] * r[j];
    }
    for (std::size_t j = 0; j < n; ++j) d[j] = r[j] + next / rr * d[j];
    rr = next;
  }
  return x;
}

}  // namespace

int main(int argc, char** argv) {
  long iterations = 300, neighbours = 50;
  long jobs = std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(ROW_PARTS));
  double lambda = 2.0;
  const char* input_weights = nullptr;
  std::string note;
  bool keep_fits = false;
  std::vector<long> stages;
  std::vector<const char*> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stage") == 0) stages.push_back(option_number(i, argc, argv, USAGE));
    else if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc) input_weights = argv[++i];
    else if (std::strcmp(argv[i], "--lambda") == 0 && i + 1 < argc) lambda = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--neighbours") == 0) neighbours = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--note") == 0 && i + 1 < argc) note = argv[++i];
    else if (std::strcmp(argv[i], "--keep-fits") == 0) keep_fits = true;
    else if (std::strcmp(argv[i], "--iterations") == 0) iterations = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--jobs") == 0) jobs = option_number(i, argc, argv, USAGE);
    else paths.push_back(argv[i]);
  }
  const bool stages_good = !stages.empty() && std::all_of(stages.begin(), stages.end(), [](long stage) {
    return stage >= 0 && stage < STAGE_COUNT;
  });
  if (paths.size() < 2 || !stages_good || lambda <= 0 || jobs < 1 || jobs > ROW_PARTS) {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }
  elapsed_seconds();
  auto weights = std::make_unique<PatternWeights>();
  if (input_weights != nullptr) {
    const WeightsStatus status = load_weights(input_weights, *weights);
    if (status != WeightsStatus::ok) {
      std::fprintf(stderr, "learn_fit: %s: %s\n", input_weights, weights_status_text(status));
      return 2;
    }
  }
  std::vector<Sample> samples;
  for (std::size_t i = 0; i + 1 < paths.size(); ++i) {
    const std::vector<Sample> more = read_samples(paths[i]);
    samples.insert(samples.end(), more.begin(), more.end());
  }
  if (stages.size() > 1)
    std::fprintf(stderr, "learn_fit: %zu positions read, %.0f s\n", samples.size(), elapsed_seconds());
  // Cut-offs fitted on the old weights would mislead the levels' search on
  // the new ones: none until tools/fit_probcut measures them.
  if (!keep_fits) weights->probcut = ProbCutFits{};
  for (const long stage : stages) {
    const Problem problem = build_problem(samples, static_cast<int>(stage), neighbours / 100.0);
    long own = 0;
    for (const Row& row : problem.rows) own += row.weight == 1.0;
    if (own == 0) {
      std::fprintf(stderr, "learn_fit: no labelled position in stage %ld\n", stage);
      return 2;
    }
    const std::vector<double> x =
        solve(problem, lambda, static_cast<int>(iterations), static_cast<int>(jobs), static_cast<int>(stage));
    // The stage's tables: every entry takes its canonical entry's weight.
    std::int16_t* table = weights->values.data() + stage * WEIGHTS_PER_STAGE;
    std::unordered_map<std::uint32_t, double> fitted;
    for (std::size_t j = 0; j < x.size(); ++j) fitted[problem.entries[j]] = x[j];
    for (int e = 0; e < WEIGHTS_PER_STAGE; ++e) {
      const auto it = fitted.find(canonical_entry(static_cast<std::uint32_t>(e)));
      const double value = it == fitted.end() ? 0.0 : std::round(it->second * EVAL_SCALE);
      table[e] = static_cast<std::int16_t>(std::clamp(value, -32767.0, 32767.0));
    }
    double error = 0;
    for (const Row& row : problem.rows)
      if (row.weight == 1.0) {
        double sum = 0;
        for (const std::uint32_t c : row.columns) sum += x[c];
        error += std::fabs(sum - row.target);
      }
    char line[200];
    std::snprintf(line, sizeof line,
                  "stage %ld: %ld positions (+%zu beside at %ld%%), %zu weights, lambda %.2f, "
                  "training error %.2f discs\n",
                  stage, own, problem.rows.size() - own, neighbours, x.size(), lambda, error / own);
    std::fputs(line, stdout);
    // The description keeps one line per stage, the newest last.
    std::string description;
    for (std::size_t at = 0; at < weights->description.size();) {
      const std::size_t end = weights->description.find('\n', at);
      const std::string old = weights->description.substr(at, end == std::string::npos ? end : end - at + 1);
      at = end == std::string::npos ? weights->description.size() : end + 1;
      if (old.rfind("stage ", 0) == 0 && old.rfind("stage " + std::to_string(stage) + ":", 0) != 0)
        description += old;
    }
    if (!note.empty()) description = note + "\n" + description;
    weights->description = description + line;
    if (!save_weights(paths.back(), *weights)) {
      std::fprintf(stderr, "learn_fit: cannot write %s\n", paths.back());
      return 2;
    }
    std::printf("learn_fit: stage %ld written to %s, %.0f s\n", stage, paths.back(), elapsed_seconds());
    std::fflush(stdout);
  }
  return 0;
}
