// First step of training the learned evaluation: positions from the game's
// own play. Each game opens with a random number of random moves (2 to
// OPENING), then the game's searches play it out, with a random move now
// and then: levels 1 and 2, drawn per game, or with --weights the learned
// search on those weights to DEPTH moves, whose games look like strong
// players' (the positions the strong levels meet). Every position where the
// side to move can move is kept once: a position and its symmetric images
// count as one, and all of them go to the same file, the training set or
// the held-out set. Games are journalled (TRAIN_OUT.journal.N): a stopped
// run goes on where it was.
//
// Usage: learn_positions [--games N] [--seed S] [--jobs J] [--noise PERCENT]
//                        [--opening OPENING] [--weights FILE --depth DEPTH]
//                        [--held-out PERCENT] TRAIN_OUT HELD_OUT_OUT
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

#include "board/bitboard.h"
#include "board/board.h"
#include "learned/patterns.h"
#include "learned/weights.h"
#include "search/learned_search.h"
#include "engine/engine.h"
#include "testing/jobs.h"
#include "testing/random_game.h"
#include "tools/training_data.h"

namespace {

constexpr const char* USAGE =
    "learn_positions [--games N] [--seed S] [--jobs J] [--noise PERCENT] [--opening OPENING] "
    "[--weights FILE --depth DEPTH] [--held-out PERCENT] TRAIN_OUT HELD_OUT_OUT";

struct Settings {
  long games = 2000, seed = 1, jobs = 1, noise = 10, held_out = HELD_OUT_PERCENT, opening = 24,
       depth = 0;
  const char* weights = nullptr;
};

// One game; returns each position before a move as "mover opponent ",
// all on one line. learned plays the game when there are weights.
std::string play_game(const Settings& settings, long game, LearnedSearch* learned) {
  std::uint64_t state = static_cast<std::uint64_t>(settings.seed) * 0x100000001b3ULL + game;
  const int opening = 2 + static_cast<int>(next_random(state) % (settings.opening - 1));
  const int level = 1 + static_cast<int>(next_random(state) % 2);
  Board board = INITIAL_BOARD;
  int side = BLACK;
  std::string positions;
  for (int ply = 0;; ++ply) {
    const int status = turn_status(board, side);
    if (status == 0) return positions;
    if (status == -1) side = -side;
    const Discs discs = discs_from_board(board);
    char text[40];
    std::snprintf(text, sizeof text, "%016" PRIx64 " %016" PRIx64 " ", discs_of(discs, side),
                  discs_of(discs, -side));
    positions += text;
    int square;
    if (ply < opening || static_cast<long>(next_random(state) % 100) < settings.noise) {
      square = pick_move(board, side, EMPTY, state);
    } else if (learned != nullptr) {
      square = learned->best_move({.depth = static_cast<int>(settings.depth)}, discs_of(discs, side),
                                  discs_of(discs, -side)).square;
    } else {
      move_number = std::popcount(discs.black | discs.white) - 3;
      Engine engine(policy_for_level(level));
      const EngineMove move = engine.choose_move(board, side);
      square = move.row * 8 + move.col;
    }
    place_disc(side, square / 8, square % 8, board);
    side = -side;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  std::vector<const char*> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--games") == 0) settings.games = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--seed") == 0) settings.seed = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--jobs") == 0) settings.jobs = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--noise") == 0) settings.noise = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--opening") == 0)
      settings.opening = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc) settings.weights = argv[++i];
    else if (std::strcmp(argv[i], "--depth") == 0) settings.depth = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--held-out") == 0)
      settings.held_out = option_number(i, argc, argv, USAGE);
    else paths.push_back(argv[i]);
  }
  if (paths.size() != 2 || settings.games < 1 || settings.jobs < 1 || settings.jobs > 64 ||
      settings.opening < 2 || (settings.weights != nullptr) != (settings.depth > 0)) {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }
  auto weights = std::make_unique<PatternWeights>();
  if (settings.weights != nullptr) {
    const WeightsStatus status = load_weights(settings.weights, *weights);
    if (status != WeightsStatus::ok) {
      std::fprintf(stderr, "learn_positions: %s: %s\n", settings.weights, weights_status_text(status));
      return 2;
    }
  }
  char players[300];
  if (settings.weights != nullptr)
    std::snprintf(players, sizeof players, "the learned search to %ld moves on %s", settings.depth,
                  settings.weights);
  else
    std::snprintf(players, sizeof players, "levels 1 and 2");
  std::printf("learn_positions: %ld games by %s, seed %ld, openings of 2 to %ld moves, noise %ld%%, "
              "held out %ld%%, %ld jobs\n",
              settings.games, players, settings.seed, settings.opening, settings.noise,
              settings.held_out, settings.jobs);
  elapsed_seconds();
  const std::string journal = std::string(paths[0]) + ".journal";
  char run_key[512];
  std::snprintf(run_key, sizeof run_key, "%s, seed %ld, openings to %ld, noise %ld", players, settings.seed,
                settings.opening, settings.noise);
  // Made in each job's process at its first game.
  std::unique_ptr<LearnedSearch> learned;
  long played = 0;
  const std::vector<std::string> games =
      run_journalled_jobs(static_cast<int>(settings.jobs), journal, run_key, settings.games, [&](long game) {
        if (settings.weights != nullptr && learned == nullptr)
          learned = std::make_unique<LearnedSearch>(*weights);
        if (++played % 1000 == 0)
          std::fprintf(stderr, "learn_positions: %ld more games by this job, %.0f s\n", played,
                       elapsed_seconds());
        return play_game(settings, game, learned.get());
      });
  std::unordered_set<std::uint64_t> seen;
  std::vector<Sample> train, held_out;
  long total = 0;
  std::array<long, STAGE_COUNT> per_stage{};
  for (const std::string& text : games) {
    for (const char* at = text.c_str(); *at != '\0';) {
      char* end = nullptr;
      const Bitboard mover = std::strtoull(at, &end, 16);
      const Bitboard opponent = std::strtoull(end, &end, 16);
      at = end + 1;
      ++total;
      const std::uint64_t key = symmetry_key(mover, opponent);
      if (!seen.insert(key).second) continue;
      ++per_stage[stage_of(mover, opponent)];
      (is_held_out(key, settings.held_out) ? held_out : train).push_back({mover, opponent, 0});
    }
  }
  write_samples(paths[0], train, false);
  write_samples(paths[1], held_out, false);
  remove_journal(journal);
  std::printf("learn_positions: %ld positions played, %zu distinct: %zu to train, %zu held out, %.0f s\n",
              total, seen.size(), train.size(), held_out.size(), elapsed_seconds());
  std::printf("learn_positions: distinct per stage:");
  for (const long count : per_stage) std::printf(" %ld", count);
  std::printf("\n");
  return 0;
}
