// First step of training the learned evaluation: positions from the game's
// own play. Each game opens with a random number of random moves, then the
// game's searches (levels 1 and 2, drawn per game) play it out, with a
// random move now and then. Every position where the side to move can move
// is kept once: a position and its symmetric images count as one, and all
// of them go to the same file, the training set or the held-out set.
//
// Usage: learn_positions [--games N] [--seed S] [--jobs J] [--noise PERCENT]
//                        [--held-out PERCENT] TRAIN_OUT HELD_OUT_OUT
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "board/bitboard.h"
#include "board/board.h"
#include "learned/patterns.h"
#include "engine/engine.h"
#include "testing/jobs.h"
#include "testing/random_game.h"
#include "tools/training_data.h"

namespace {

constexpr const char* USAGE =
    "learn_positions [--games N] [--seed S] [--jobs J] [--noise PERCENT] [--held-out PERCENT] "
    "TRAIN_OUT HELD_OUT_OUT";

struct Settings {
  long games = 2000, seed = 1, jobs = 1, noise = 10, held_out = 10;
};

// One game; writes each position before a move as "mover opponent".
void play_game(const Settings& settings, long game, std::FILE* out) {
  std::uint64_t state = static_cast<std::uint64_t>(settings.seed) * 0x100000001b3ULL + game;
  const int opening = 2 + static_cast<int>(next_random(state) % 23);
  const int level = 1 + static_cast<int>(next_random(state) % 2);
  Board board = INITIAL_BOARD;
  int side = BLACK;
  for (int ply = 0;; ++ply) {
    const int status = turn_status(board, side);
    if (status == 0) return;
    if (status == -1) side = -side;
    const Discs discs = discs_from_board(board);
    std::fprintf(out, "%016" PRIx64 " %016" PRIx64 "\n", discs_of(discs, side), discs_of(discs, -side));
    int row, col;
    if (ply < opening || static_cast<long>(next_random(state) % 100) < settings.noise) {
      const int square = pick_move(board, side, EMPTY, state);
      row = square / 8;
      col = square % 8;
    } else {
      move_number = std::popcount(discs.black | discs.white) - 3;
      Engine engine(policy_for_level(level));
      const EngineMove move = engine.choose_move(board, side);
      row = move.row;
      col = move.col;
    }
    place_disc(side, row, col, board);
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
    else if (std::strcmp(argv[i], "--held-out") == 0)
      settings.held_out = option_number(i, argc, argv, USAGE);
    else paths.push_back(argv[i]);
  }
  if (paths.size() != 2 || settings.games < 1 || settings.jobs < 1 || settings.jobs > 64) {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }
  std::printf("learn_positions: %ld games, seed %ld, noise %ld%%, held out %ld%%, %ld jobs\n",
              settings.games, settings.seed, settings.noise, settings.held_out, settings.jobs);
  elapsed_seconds();
  const auto outputs = run_jobs(static_cast<int>(settings.jobs), [&](int job, std::FILE* out) {
    long played = 0;
    for (long game = job; game < settings.games; game += settings.jobs) {
      play_game(settings, game, out);
      if (++played % 1000 == 0)
        std::fprintf(stderr, "learn_positions: job %d: %ld games, %.0f s\n", job, played, elapsed_seconds());
    }
  });
  std::unordered_set<std::uint64_t> seen;
  std::vector<Sample> train, held_out;
  long total = 0;
  std::array<long, STAGE_COUNT> per_stage{};
  for (const std::string& text : outputs) {
    for (const char* at = text.c_str(); *at != '\0';) {
      char* end = nullptr;
      const Bitboard mover = std::strtoull(at, &end, 16);
      const Bitboard opponent = std::strtoull(end, &end, 16);
      at = end + 1;
      ++total;
      const std::uint64_t key = symmetry_key(mover, opponent);
      if (!seen.insert(key).second) continue;
      ++per_stage[stage_of(mover, opponent)];
      (static_cast<long>(key % 100) < settings.held_out ? held_out : train).push_back({mover, opponent, 0});
    }
  }
  write_samples(paths[0], train, false);
  write_samples(paths[1], held_out, false);
  std::printf("learn_positions: %ld positions played, %zu distinct: %zu to train, %zu held out, %.0f s\n",
              total, seen.size(), train.size(), held_out.size(), elapsed_seconds());
  std::printf("learn_positions: distinct per stage:");
  for (const long count : per_stage) std::printf(" %ld", count);
  std::printf("\n");
  return 0;
}
