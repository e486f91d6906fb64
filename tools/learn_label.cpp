// Second step of training: a value for each position, for the mover, in
// evaluation units. Near the end of the game the exact solver's final
// margin (--exact); earlier, the value of a fixed-depth search whose leaves
// the weights already learned for later stages score (--weights W --depth D).
// Only positions with MIN to MAX empty squares are labelled, at most
// PER_STAGE of each stage (the first ones of the file). --exact with
// --weights gives the same exact values, found much sooner far from the
// end: the weights' search orders the moves and guesses the value first.
//
// Usage: learn_label (--exact [--weights FILE] | --weights FILE --depth D [--probcut WIDTH])
//                    [--min-empties MIN] [--max-empties MAX] [--per-stage N] [--jobs J] IN OUT
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "board/bitboard.h"
#include "board/board.h"
#include "eval/final_margin.h"
#include "learned/pattern_eval.h"
#include "learned/patterns.h"
#include "learned/weights.h"
#include "search/endgame.h"
#include "search/learned_search.h"
#include "search/search_context.h"
#include "testing/jobs.h"
#include "tools/training_data.h"

namespace {

constexpr const char* USAGE =
    "learn_label (--exact [--weights FILE] | --weights FILE --depth D [--probcut WIDTH]) "
    "[--min-empties MIN] "
    "[--max-empties MAX] [--per-stage N] [--jobs J] IN OUT";

// The exact final margin for the mover, who can move.
int exact_value(const Sample& s) {
  Board board{};
  for (int square = 0; square < 64; ++square)
    board[square] = (s.mover >> square & 1) ? BLACK : (s.opponent >> square & 1) ? WHITE : EMPTY;
  const int empties = 64 - std::popcount(s.mover | s.opponent);
  // One context for the process's solves (each job is a process).
  static SearchContext context;
  static SearchThread thread(context);
  int row = -1, col = -1;
  const Score score =
      search_endgame(thread, board, row, col, BLACK, empties, INT_MIN, INT_MAX, 61 - empties);
  return score / MARGIN_SCALE * EVAL_SCALE;
}

// The same, by the learned levels' exact root: moves ordered and the first
// one's value guessed by a shallow search on weights.
int exact_value_ordered(LearnedSearch& search, const Sample& s) {
  const int empties = 64 - std::popcount(s.mover | s.opponent);
  return search.best_move({.depth = 6, .exact_empties = empties}, s.mover, s.opponent).value;
}

// The value of the levels' search to depth, with its cut-offs.
int cut_value(LearnedSearch& search, const Sample& s, int depth, int probcut_width) {
  return search.best_move({.depth = depth, .probcut_width = probcut_width}, s.mover, s.opponent).value;
}

}  // namespace

int main(int argc, char** argv) {
  bool exact = false;
  const char* weights_path = nullptr;
  long depth = 0, probcut = 0, min_empties = 0, max_empties = 60, per_stage = 1L << 40, jobs = 1;
  std::vector<const char*> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exact") == 0) exact = true;
    else if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc) weights_path = argv[++i];
    else if (std::strcmp(argv[i], "--depth") == 0) depth = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--probcut") == 0) probcut = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--min-empties") == 0) min_empties = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--max-empties") == 0) max_empties = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--per-stage") == 0) per_stage = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--jobs") == 0) jobs = option_number(i, argc, argv, USAGE);
    else paths.push_back(argv[i]);
  }
  if (paths.size() != 2 || (!exact && weights_path == nullptr) || jobs < 1 || jobs > 64 ||
      (!exact && depth < 1) || probcut < 0 || (exact && probcut > 0)) {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }
  // Loaded before the jobs start, so each shares the parent's copy.
  auto weights = std::make_unique<PatternWeights>();
  if (weights_path != nullptr) {
    const WeightsStatus status = load_weights(weights_path, *weights);
    if (status != WeightsStatus::ok) {
      std::fprintf(stderr, "learn_label: %s: %s\n", weights_path, weights_status_text(status));
      return 2;
    }
  }
  elapsed_seconds();
  std::vector<Sample> chosen;
  std::array<long, STAGE_COUNT> taken{};
  for (const Sample& s : read_samples(paths[0])) {
    const int empties = 64 - std::popcount(s.mover | s.opponent);
    const int stage = stage_of(s.mover, s.opponent);
    if (empties < min_empties || empties > max_empties || taken[stage] >= per_stage) continue;
    ++taken[stage];
    chosen.push_back(s);
  }
  std::printf("learn_label: %zu positions with %ld to %ld empties, %s, %ld jobs\n", chosen.size(),
              min_empties, max_empties, exact ? "exact" : "searched", jobs);
  // A long labelling can stop and go on: each value goes to OUT.journal.N
  // as soon as it is found.
  const std::string journal = std::string(paths[1]) + ".journal";
  char key[512];
  std::snprintf(key, sizeof key, "%s %s depth %ld probcut %ld, %ld to %ld empties, %ld a stage, %zu positions of %s",
                exact ? "exact" : "searched", weights_path ? weights_path : "-", depth, probcut, min_empties,
                max_empties, per_stage, chosen.size(), paths[0]);
  // Made in each job's process at its first position.
  std::unique_ptr<LearnedSearch> search;
  long done = 0;
  double shown = 0;
  const auto results = run_journalled_jobs(
      static_cast<int>(jobs), journal, key, static_cast<long>(chosen.size()), [&](long i) {
        if (weights_path != nullptr && search == nullptr) search = std::make_unique<LearnedSearch>(*weights);
        const Sample& s = chosen[i];
        const int value = exact ? (search ? exact_value_ordered(*search, s) : exact_value(s))
                          : probcut > 0 ? cut_value(*search, s, static_cast<int>(depth), static_cast<int>(probcut))
                                        : search->value(s.mover, s.opponent, static_cast<int>(depth));
        ++done;
        if (elapsed_seconds() - shown >= 60) {
          shown = elapsed_seconds();
          std::fprintf(stderr, "learn_label: %ld more labelled by this job, %.0f s\n", done, shown);
        }
        return std::to_string(value);
      });
  for (std::size_t i = 0; i < chosen.size(); ++i)
    chosen[i].value = static_cast<int>(std::strtol(results[i].c_str(), nullptr, 10));
  write_samples(paths[1], chosen, true);
  remove_journal(journal);
  std::printf("learn_label: %zu labelled, %.0f s\n", chosen.size(), elapsed_seconds());
  return 0;
}
