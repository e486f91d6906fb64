// Training positions from game records: every position before a move,
// labelled by what the record says of it, kept once under the board's
// symmetries, and split into training and held-out sets by game, so that
// no held-out position has a twin in training.
//
// A record is one game a line: its moves ("f5d6c3...", two characters a
// move, column a-h then row 1-8, passes left out), then optionally the
// engine's value of each position before a move ("VALUES": integers in
// discs for the side to move, separated by commas, "." where none was
// searched, a trailing "e" where the value is proved), then optionally the
// final result (black's discs minus white's). A record with no result
// takes the one its finished game shows. Records end in ".xz" are read
// through xz; "-" is the standard input.
//
// Labels, in 1/64 discs for the side to move: the engine's value where the
// record has one, blended with the game's result by --result PERCENT
// (proved values stay as they are); the result alone in a record with no
// values. Positions the engine did not search (".") are left out. Where a
// position appears more than once, its labels are averaged (a proved value,
// or one from --exact, wins). A game is held out by a hash of its moves
// (--held-out PERCENT of them); a position of a held-out game that also
// appears in a training game goes to training.
//
// --exact FILE (any number): positions solved exactly, one a line as
// "BOARD SIDE EMPTIES VALUE" (64 squares a1..h8 of X, O and -, the side to
// move, its empty squares, the margin for it): their value replaces the
// records' where the position appears. --held-out-exact OUT writes the
// held-out positions whose label is proved, the set that measures a fit.
//
// --games N reads the first N games only (a small run of the same pipeline).
//
// Usage: learn_games [--held-out PERCENT] [--result PERCENT] [--exact FILE]...
//                    [--held-out-exact OUT] [--games N] TRAIN_OUT HELD_OUT_OUT RECORDS...
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/bitboard.h"
#include "learned/pattern_eval.h"
#include "learned/patterns.h"
#include "tools/games_file.h"
#include "tools/training_data.h"

namespace {

constexpr const char* USAGE =
    "learn_games [--held-out PERCENT] [--result PERCENT] [--exact FILE]... [--held-out-exact OUT] "
    "[--games N] TRAIN_OUT HELD_OUT_OUT RECORDS...";

// One labelled position of one game.
struct Seen {
  std::uint64_t key;
  Bitboard mover, opponent;
  int value;
  bool proved, held_out;
};

struct Solved {
  std::uint64_t key;
  int value;
};

std::vector<Solved> read_solved(const char* path) {
  std::FILE* in = open_records(path);
  std::vector<Solved> solved;
  char line[256];
  long number = 0;
  while (std::fgets(line, sizeof line, in) != nullptr) {
    ++number;
    char board[80], side = 0;
    int empties = 0, value = 0;
    Bitboard black = 0, white = 0;
    bool good = std::sscanf(line, "%70s %c %d %d", board, &side, &empties, &value) == 4 &&
                std::strlen(board) == 64 && (side == 'X' || side == 'O');
    for (int square = 0; good && square < 64; ++square) {
      if (board[square] == 'X') black |= square_bit(square);
      else if (board[square] == 'O') white |= square_bit(square);
      else good = board[square] == '-';
    }
    if (!good || std::popcount(~(black | white)) != empties) {
      std::fprintf(stderr, "learn_games: %s: bad line %ld\n", path, number);
      std::exit(2);
    }
    const Bitboard mover = side == 'X' ? black : white, opponent = side == 'X' ? white : black;
    solved.push_back({symmetry_key(mover, opponent), value * EVAL_SCALE});
  }
  close_records(path, in);
  std::sort(solved.begin(), solved.end(),
            [](const Solved& a, const Solved& b) { return a.key < b.key; });
  return solved;
}

// The 64-bit FNV-1a hash of the moves, mixed: which side of the split a
// game falls on, the same whatever file or order it comes in.
std::uint64_t game_hash(const std::vector<int>& moves) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const int square : moves) h = (h ^ static_cast<std::uint64_t>(square + 1)) * 0x100000001b3ULL;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  return h ^ (h >> 33);
}

}  // namespace

int main(int argc, char** argv) {
  long held_out_percent = HELD_OUT_PERCENT, result_percent = 0, most_games = -1;
  std::vector<const char*> exact_paths, paths;
  const char* held_out_exact_path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--held-out") == 0) held_out_percent = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--result") == 0) result_percent = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--exact") == 0 && i + 1 < argc) exact_paths.push_back(argv[++i]);
    else if (std::strcmp(argv[i], "--games") == 0) most_games = option_number(i, argc, argv, USAGE);
    else if (std::strcmp(argv[i], "--held-out-exact") == 0 && i + 1 < argc) held_out_exact_path = argv[++i];
    else paths.push_back(argv[i]);
  }
  if (paths.size() < 3 || held_out_percent < 0 || held_out_percent > 100 || result_percent < 0 ||
      result_percent > 100) {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }
  elapsed_seconds();
  std::vector<Solved> solved;
  for (const char* path : exact_paths) {
    const std::vector<Solved> more = read_solved(path);
    solved.insert(solved.end(), more.begin(), more.end());
  }
  std::sort(solved.begin(), solved.end(), [](const Solved& a, const Solved& b) { return a.key < b.key; });

  std::vector<Seen> seen;
  long games = 0, held_out_games = 0, unlabelled = 0;
  for (std::size_t p = 2; p < paths.size() && games != most_games; ++p) {
    std::FILE* in = open_records(paths[p]);
    GameRecord record;
    long line = 0;
    std::string error;
    while (games != most_games && read_game_record(in, record, error)) {
      ++line;
      if (!error.empty()) {
        std::fprintf(stderr, "learn_games: %s: line %ld: %s\n", paths[p], line, error.c_str());
        return 2;
      }
      const bool held_out = static_cast<long>(game_hash(record.moves) % 100) < held_out_percent;
      ++games;
      held_out_games += held_out;
      Discs discs = discs_from_board(INITIAL_BOARD);
      int side = BLACK;
      for (std::size_t m = 0; m < record.moves.size(); ++m) {
        if (legal_moves(discs_of(discs, side), discs_of(discs, -side)) == 0) side = -side;
        const Bitboard mover = discs_of(discs, side), opponent = discs_of(discs, -side);
        const RecordValue& v = record.values.empty() ? RecordValue{} : record.values[m];
        int label = 0;
        bool labelled = true;
        if (v.known && v.proved) {
          label = v.value * EVAL_SCALE;
        } else if (v.known) {
          const double result = record.has_final ? record.final * side : v.value;
          label = static_cast<int>(std::lround(
              EVAL_SCALE * ((100 - result_percent) * v.value + result_percent * result) / 100.0));
        } else if (record.values.empty() && record.has_final) {
          label = record.final * side * EVAL_SCALE;
        } else {
          labelled = false;
        }
        if (labelled) seen.push_back({symmetry_key(mover, opponent), mover, opponent, label, v.proved, held_out});
        else ++unlabelled;
        const int square = record.moves[m];
        discs = with_move(discs, side, square, flipped_discs(square, mover, opponent));
        side = -side;
      }
      if (games % 50000 == 0)
        std::fprintf(stderr, "learn_games: %ld games, %zu positions, %.0f s\n", games, seen.size(),
                     elapsed_seconds());
    }
    close_records(paths[p], in, games != most_games);
  }
  std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.mover != b.mover) return a.mover < b.mover;
    return a.opponent < b.opponent;
  });
  std::vector<Sample> train, held_out, held_out_exact;
  std::array<long, STAGE_COUNT> train_per_stage{}, held_out_per_stage{};
  long proved = 0, from_exact = 0;
  auto exact = solved.begin();
  for (std::size_t i = 0; i < seen.size();) {
    std::size_t end = i;
    bool in_training = false, is_proved = false;
    double sum = 0;
    int proved_value = 0;
    for (; end < seen.size() && seen[end].key == seen[i].key; ++end) {
      in_training |= !seen[end].held_out;
      sum += seen[end].value;
      if (seen[end].proved) {
        is_proved = true;
        proved_value = seen[end].value;
      }
    }
    while (exact != solved.end() && exact->key < seen[i].key) ++exact;
    if (exact != solved.end() && exact->key == seen[i].key) {
      is_proved = true;
      proved_value = exact->value;
      ++from_exact;
    }
    const int value = is_proved ? proved_value : static_cast<int>(std::lround(sum / static_cast<double>(end - i)));
    const Sample sample{seen[i].mover, seen[i].opponent, value};
    const int stage = stage_of(sample.mover, sample.opponent);
    proved += is_proved;
    if (in_training) {
      train.push_back(sample);
      ++train_per_stage[stage];
    } else {
      held_out.push_back(sample);
      ++held_out_per_stage[stage];
      if (is_proved) held_out_exact.push_back(sample);
    }
    i = end;
  }
  write_samples(paths[0], train, true);
  write_samples(paths[1], held_out, true);
  if (held_out_exact_path != nullptr) write_samples(held_out_exact_path, held_out_exact, true);
  std::printf("learn_games: %ld games (%ld held out), %zu labelled positions (%ld not searched), %zu distinct: "
              "%zu to train, %zu held out (%zu proved), %ld proved in all (%ld from --exact), %.0f s\n",
              games, held_out_games, seen.size(), unlabelled, train.size() + held_out.size(), train.size(),
              held_out.size(), held_out_exact.size(), proved, from_exact, elapsed_seconds());
  std::printf("learn_games: per stage, to train:");
  for (const long count : train_per_stage) std::printf(" %ld", count);
  std::printf("\nlearn_games: per stage, held out:");
  for (const long count : held_out_per_stage) std::printf(" %ld", count);
  std::printf("\n");
  return 0;
}
