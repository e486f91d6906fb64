// Self-play games for training, written as game records (tools/games_file.h)
// that learn_games reads: each game opens with 2 to OPENING moves drawn
// uniformly among the legal ones (their count drawn uniformly too), then
// both sides are LEVEL, each move replaced by a uniformly random legal one
// NOISE% of the time. Before every move after the opening, the engine's
// value of the position (the value of the move it chose, even when a random
// move is then played) is recorded for the side to move, marked proved
// where its exact solver found it. Game g draws from its own generator
// (seeded by SEED and g), so the games are independent and the same
// settings make the same file whatever the number of jobs.
//
// Games are journalled (OUT.journal.N): a stopped run goes on where it was
// when started again with the same settings, with any number of jobs.
//
// Usage: play_games [--games N] [--seed S] [--level L] [--opening OPENING]
//                   [--noise PERCENT] [--weights FILE] [--jobs J] OUT
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "board/bitboard.h"
#include "board/board.h"
#include "engine/engine.h"
#include "engine/policy.h"
#include "testing/jobs.h"
#include "testing/random_game.h"
#include "tools/games_file.h"
#include "tools/training_data.h"

namespace {

constexpr const char* USAGE =
    "play_games [--games N] [--seed S] [--level L] [--opening OPENING] [--noise PERCENT] "
    "[--weights FILE] [--jobs J] OUT";

struct Settings {
  long games = 1000, seed = 1, level = 7, opening = 12, noise = 3, jobs = 1;
  std::string weights;  // "" for the file the game finds
};

GameRecord play_game(const Settings& settings, long game, Engine& engine) {
  std::uint64_t state = static_cast<std::uint64_t>(settings.seed) * 0x9e3779b97f4a7c15ULL + 
                        static_cast<std::uint64_t>(game) * 0x100000001b3ULL + 1;
  next_random(state);
  const int opening = 2 + static_cast<int>(next_random(state) % (settings.opening - 1));
  Board board = INITIAL_BOARD;
  int side = BLACK;
  GameRecord record;
  for (int ply = 0;; ++ply) {
    const int status = turn_status(board, side);
    if (status == 0) break;
    if (status == -1) side = -side;
    RecordValue value;
    int square;
    if (ply < opening) {
      square = pick_move(board, side, EMPTY, state);
    } else {
      const Discs discs = discs_from_board(board);
      move_number = std::popcount(discs.black | discs.white) - 3;
      const EngineMove move = engine.choose_move(board, side);
      square = move.row * 8 + move.col;
      if (move.value.is_margin()) {
        value.known = true;
        value.proved = move.value.unit == ValueUnit::EXACT_DISCS;
        value.value = move.value.margin_for(side);
      }
      if (static_cast<long>(next_random(state) % 100) < settings.noise)
        square = pick_move(board, side, EMPTY, state);
    }
    record.moves.push_back(square);
    record.values.push_back(value);
    place_disc(side, square / 8, square % 8, board);
    side = -side;
  }
  const Discs discs = discs_from_board(board);
  record.has_final = true;
  record.final = std::popcount(discs.black) - std::popcount(discs.white);
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  settings.jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<const char*> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--games") == 0) settings.games = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--seed") == 0) settings.seed = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--level") == 0) settings.level = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--opening") == 0) settings.opening = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--noise") == 0) settings.noise = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--jobs") == 0) settings.jobs = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc) settings.weights = argv[++i];
    else paths.push_back(argv[i]);
  }
  if (paths.size() != 1 || settings.games < 1 || settings.jobs < 1 || settings.jobs > 64 ||
      settings.opening < 2 || settings.opening > 40 || settings.noise < 0 || settings.noise > 100 ||
      settings.level < LOWEST_LEVEL || settings.level > HIGHEST_LEVEL) {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }
  const PlayPolicy& policy = policy_for_level(static_cast<int>(settings.level));
  // The weights are checked once here, before any job starts.
  const MadeEngine checked = make_engine(policy, settings.weights);
  if (checked.engine == nullptr) {
    std::fprintf(stderr, "play_games: %s: %s\n", checked.weights_path.c_str(),
                 weights_status_text(checked.status));
    return 2;
  }
  std::string weights_note = checked.weights_path.empty() ? "" : " on " + checked.weights_path;
  std::printf("play_games: %ld games of level %ld%s, seed %ld, openings of 2 to %ld moves, noise %ld%%, "
              "%ld jobs\n",
              settings.games, settings.level, weights_note.c_str(), settings.seed, settings.opening,
              settings.noise, settings.jobs);
  std::fflush(stdout);
  elapsed_seconds();
  char key[600];
  std::snprintf(key, sizeof key, "level %ld%s, seed %ld, openings to %ld, noise %ld", settings.level,
                weights_note.c_str(), settings.seed, settings.opening, settings.noise);
  const std::string journal = std::string(paths[0]) + ".journal";
  // Made in each job's process at its first game: the searches' tables are the process's own.
  std::unique_ptr<Engine> engine;
  long played = 0;
  const std::vector<std::string> games =
      run_journalled_jobs(static_cast<int>(settings.jobs), journal, key, settings.games, [&](long game) {
        if (engine == nullptr) engine = make_engine(policy, settings.weights).engine;
        if (++played % 100 == 0)
          std::fprintf(stderr, "play_games: %ld more games by this job, %.0f s\n", played, elapsed_seconds());
        return format_game_record(play_game(settings, game, *engine));
      });
  std::FILE* out = std::fopen(paths[0], "w");
  bool good = out != nullptr;
  for (std::size_t i = 0; good && i < games.size(); ++i) good = std::fprintf(out, "%s\n", games[i].c_str()) > 0;
  if (out == nullptr || std::fclose(out) != 0 || !good) {
    std::fprintf(stderr, "play_games: cannot write %s\n", paths[0]);
    return 2;
  }
  remove_journal(journal);
  std::printf("play_games: %zu games written to %s, %.0f s\n", games.size(), paths[0], elapsed_seconds());
  return 0;
}
