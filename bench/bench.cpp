// Times the searches on the fixed position sets of this folder and on whole
// games against scripted opponents, next to the plain reference searches on
// the same positions: median and worst time per search, nodes, nodes per
// second, and how many times faster the product is.
//
// Usage: othello_bench [--reference-all] [folder with the sets]
//        othello_bench --levels [folder with the sets]
//        othello_bench --signature [learned] [folder with the sets]
//        othello_bench [--weights FILE] ...
//        othello_bench --only random15 [folder with the sets]
//
// --levels times only the games, at every level of the computer.
// --signature prints one number, the nodes of the product's searches over
// every set and game: a change meant to alter no search leaves it as it was.
// --signature learned prints the same for the learned levels (6 to 10) over
// the games; it moves with the weights file as well as with the search.
// The learned levels read the weights file of the source tree, or the one
// given after --weights.
// --only random15 runs the 240 recorded endgame positions alone, for timing
// the endgame solver as a whole process.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/bitboard.h"
#include "board/board_text.h"
#include "engine/engine.h"
#include "reference/rules.h"
#include "search/endgame.h"
#include "search/midgame.h"
#include "search/node_count.h"
#include "testing/play_out.h"
#include "testing/random_game.h"

namespace {

struct Position {
  Board board;
  int side, number, depth;
  bool exact;  // the endgame search, else the midgame search
  Engine* learned = nullptr;  // a learned level's engine instead
};

struct Result {
  Score value = 0;
  int row = -1, col = -1;
  double elapsed_ms = 0;
  double cpu_ms = 0;  // processor time, learned levels only
  std::uint64_t nodes = 0;
  bool same_move(const Result& other) const {
    return value == other.value && row == other.row && col == other.col;
  }
};

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The thread's processor time in ms: on a shared machine it stays steady
// where wall-clock time does not.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

const char* weights_path = OTHELLO_WEIGHTS_FILE;

// A learned level's engine, made when first needed and kept: each reads
// the weights file once.
Engine& learned_engine(int level) {
  static std::array<std::unique_ptr<Engine>, HIGHEST_LEVEL + 1> engines;
  std::unique_ptr<Engine>& engine = engines[level];
  if (engine == nullptr) {
    MadeEngine made = make_engine(policy_for_level(level), weights_path);
    if (made.engine == nullptr) {
      std::fprintf(stderr, "othello_bench: %s: %s\n", weights_path, weights_status_text(made.status));
      std::exit(2);
    }
    engine = std::move(made.engine);
  }
  return *engine;
}

Result search_fast(const Position& p) {
  move_number = p.number;
  Result r;
  if (p.learned) {
    const double start = cpu_ms();
    const auto wall_start = Clock::now();
    const EngineMove move = p.learned->choose_move(p.board, p.side);
    r.elapsed_ms = ms_since(wall_start);
    r.cpu_ms = cpu_ms() - start;
    r.value = move.value.for_black;
    r.row = move.row;
    r.col = move.col;
    r.nodes = p.learned->nodes();
    return r;
  }
  const auto start = Clock::now();
  r.value =
      p.exact ? search_endgame(p.board, r.row, r.col, p.side, p.depth, INT_MIN, INT_MAX, p.number)
          : search_midgame(p.board, r.row, r.col, p.side, p.depth, INT_MIN, INT_MAX, 0, p.number);
  r.elapsed_ms = ms_since(start);
  r.nodes = search_nodes;
  return r;
}

Result search_reference(const Position& p) {
  move_number = p.number;
  Result r;
  const std::uint64_t nodes_before = reference::nodes;
  const auto start = Clock::now();
  r.value = p.exact ? reference::search_endgame(p.board, r.row, r.col, p.side, p.depth, INT_MIN,
                                            INT_MAX, p.number)
                : reference::search_midgame(p.board, r.row, r.col, p.side, p.depth, INT_MIN,
                                            INT_MAX, 0, p.number);
  r.elapsed_ms = ms_since(start);
  r.nodes = reference::nodes - nodes_before;
  return r;
}

// Calls parse on the fields of every line of a set's file that is neither
// blank nor a '#' comment.
template <typename Parse>
void for_each_entry(const std::string& path, Parse parse) {
  std::ifstream in(path);
  if (!in) std::fprintf(stderr, "cannot read %s\n", path.c_str());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    parse(fields);
  }
}

// The first fields of a set's line: board, side to move, move number, depth.
Position parse_position(std::istringstream& fields) {
  std::string text, side;
  Position p;
  fields >> text >> side >> p.number >> p.depth;
  p.board = board_from_text(text);
  p.side = side == "X" ? BLACK : WHITE;
  p.exact = uses_exact_solver(DEFAULT_POLICY, p.number);
  return p;
}

std::vector<Position> read_positions(const std::string& path) {
  std::vector<Position> positions;
  for_each_entry(path,
                 [&](std::istringstream& fields) { positions.push_back(parse_position(fields)); });
  return positions;
}

// A set whose reference results were recorded once (the reference takes
// seconds a position): each line ends with the value, row and column.
struct Recorded {
  std::vector<Position> positions;
  std::vector<Result> want;
};

Recorded read_recorded(const std::string& path) {
  Recorded set;
  for_each_entry(path, [&](std::istringstream& fields) {
    set.positions.push_back(parse_position(fields));
    Result r;
    fields >> r.value >> r.row >> r.col;
    set.want.push_back(r);
  });
  return set;
}

struct Summary {
  double median_ms = 0, worst_ms = 0, total_ms = 0;
  std::uint64_t nodes = 0;
};

Summary summarise(const std::vector<Result>& results) {
  Summary s;
  std::vector<double> times;
  for (const Result& r : results) {
    times.push_back(r.elapsed_ms);
    s.total_ms += r.elapsed_ms;
    s.nodes += r.nodes;
  }
  if (times.empty()) return s;
  std::sort(times.begin(), times.end());
  s.median_ms = times[times.size() / 2];
  s.worst_ms = times.back();
  return s;
}

void print_header() {
  std::printf("%-28s %8s %10s %10s %12s %10s | %10s %10s %12s %8s %s\n", "set", "searches",
              "median ms", "worst ms", "nodes", "Mnodes/s", "ref median", "ref worst", "ref nodes",
              "speed-up", "same moves");
}

void print_row(const std::string& name, const std::vector<Result>& fast,
               const std::vector<Result>& ref, const std::string& note) {
  const Summary f = summarise(fast);
  std::printf("%-28s %8zu %10.2f %10.2f %12llu %10.2f |", name.c_str(), fast.size(), f.median_ms,
              f.worst_ms, static_cast<unsigned long long>(f.nodes),
              f.total_ms > 0 ? f.nodes / f.total_ms / 1000.0 : 0.0);
  if (ref.empty()) {
    std::printf(" %s\n", note.c_str());
    return;
  }
  const Summary r = summarise(ref);
  int same = 0;
  for (std::size_t i = 0; i < fast.size(); ++i) same += fast[i].same_move(ref[i]);
  std::printf(" %10.2f %10.2f %12llu %7.0fx %d/%zu\n", r.median_ms, r.worst_ms,
              static_cast<unsigned long long>(r.nodes), r.total_ms / f.total_ms, same, fast.size());
}

void run_set(const std::string& name, const std::vector<Position>& positions, bool reference) {
  std::vector<Result> fast, ref;
  for (const Position& p : positions) fast.push_back(search_fast(p));
  if (reference)
    for (const Position& p : positions) ref.push_back(search_reference(p));
  print_row(name, fast, ref, "reference skipped (see the set's file)");
}

// The recorded endgame set: processor time per position, nodes per position
// and the cost of a node, and whether every value and move is the recorded
// one.
void run_recorded(const std::string& name, const Recorded& set) {
  std::vector<Result> fast;
  for (const Position& p : set.positions) {
    const double start = cpu_ms();
    fast.push_back(search_fast(p));
    fast.back().elapsed_ms = cpu_ms() - start;
  }
  const Summary f = summarise(fast);
  int same = 0;
  for (std::size_t i = 0; i < fast.size(); ++i) same += fast[i].same_move(set.want[i]);
  const double positions = static_cast<double>(std::max<std::size_t>(fast.size(), 1));
  std::printf("%s: %zu positions, %d/%zu value and move as recorded\n", name.c_str(), fast.size(),
              same, fast.size());
  std::printf("  processor time per position: median %.2f ms, worst %.2f ms, mean %.2f ms, %.0f nodes\n",
              f.median_ms, f.worst_ms, f.total_ms / positions, f.nodes / positions);
  std::printf("  all: %.1f ms, %llu nodes, %.1f ns per node\n", f.total_ms,
              static_cast<unsigned long long>(f.nodes),
              f.nodes > 0 ? f.total_ms * 1e6 / static_cast<double>(f.nodes) : 0.0);
}

struct GameScript {
  int computer;
  int favoured;  // EMPTY for a random opponent, else the computer's side
  std::uint64_t seed;
};

std::vector<GameScript> read_games(const std::string& path) {
  std::vector<GameScript> games;
  for_each_entry(path, [&](std::istringstream& fields) {
    std::string side, opponent;
    GameScript g;
    fields >> side >> opponent >> g.seed;
    g.computer = side == "X" ? BLACK : WHITE;
    g.favoured = opponent == "beginner" ? g.computer : EMPTY;
    games.push_back(g);
  });
  return games;
}

// Plays one game as the driver does at a level, without the book; returns
// the positions the computer searched, with the level's depths.
std::vector<Position> play(const GameScript& g, const PlayPolicy& policy, std::vector<Result>& fast,
                           int& black, int& white) {
  std::vector<Position> searched;
  std::uint64_t state = g.seed;
  const PlayedOut end = play_out(INITIAL_BOARD, BLACK, 1, [&](const Board& board, int side) {
    if (side != g.computer) return pick_move(board, side, g.favoured, state);
    const int number = move_number;
    const Position p{board, side, number, search_depth(policy, number),
                     uses_exact_solver(policy, number),
                     policy.learned ? &learned_engine(policy.level) : nullptr};
    const Result r = search_fast(p);
    fast.push_back(r);
    searched.push_back(p);
    return r.row * 8 + r.col;
  });
  black = end.black;
  white = end.white;
  return searched;
}

std::uint64_t nodes_of(const std::vector<Result>& results) {
  std::uint64_t nodes = 0;
  for (const Result& r : results) nodes += r.nodes;
  return nodes;
}

// The product's searches only, over the same sets and games as the table.
std::uint64_t signature(const std::string& folder) {
  std::vector<Result> fast;
  for (const char* set : {"endgame15", "midgame22", "midgame26", "midgame40", "pass_chains"})
    for (const Position& p : read_positions(folder + "/" + set + ".txt"))
      fast.push_back(search_fast(p));
  for (const GameScript& g : read_games(folder + "/games.txt")) {
    int black, white;
    play(g, DEFAULT_POLICY, fast, black, white);
  }
  return nodes_of(fast);
}

void run_games(const std::vector<GameScript>& games, bool reference) {
  std::vector<Result> all_fast, all_ref;
  for (std::size_t i = 0; i < games.size(); ++i) {
    std::vector<Result> fast, ref;
    int black, white;
    const std::vector<Position> searched =
        play(games[i], DEFAULT_POLICY, fast, black, white);
    if (reference)
      for (const Position& p : searched) ref.push_back(search_reference(p));
    char name[64];
    std::snprintf(name, sizeof name, "game %zu (%c, %s) %d-%d", i + 1,
                  games[i].computer == BLACK ? 'X' : 'O',
                  games[i].favoured == EMPTY ? "random" : "beginner", black, white);
    print_row(name, fast, ref, "reference skipped (--reference-all runs it)");
    all_fast.insert(all_fast.end(), fast.begin(), fast.end());
    all_ref.insert(all_ref.end(), ref.begin(), ref.end());
  }
  print_row("all computer moves", all_fast, all_ref, "");
}

// The same games at every level; the note says where the slowest move was.
void run_levels(const std::vector<GameScript>& games, int only_level) {
  std::uint64_t learned_nodes = 0;
  for (int level = LOWEST_LEVEL; level <= HIGHEST_LEVEL; ++level) {
    if (only_level != 0 && level != only_level) continue;
    const PlayPolicy& policy = policy_for_level(level);
    std::vector<Result> fast;
    std::vector<Position> searched;
    for (const GameScript& g : games) {
      int black, white;
      const std::vector<Position> more = play(g, policy, fast, black, white);
      searched.insert(searched.end(), more.begin(), more.end());
    }
    std::size_t worst = 0;
    for (std::size_t k = 0; k < fast.size(); ++k)
      if (fast[k].elapsed_ms > fast[worst].elapsed_ms) worst = k;
    char name[64], note[160] = "";
    std::snprintf(name, sizeof name, "level %d, all games", level);
    if (!searched.empty())
      std::snprintf(note, sizeof note, "slowest: move %d, %s depth %d", searched[worst].number,
                    searched[worst].exact ? "exact" : "midgame", searched[worst].depth);
    if (policy.learned) {
      // Processor time too: the wall clock of a shared machine swells.
      std::vector<double> cpu;
      for (const Result& r : fast) cpu.push_back(r.cpu_ms);
      std::sort(cpu.begin(), cpu.end());
      const std::size_t used = std::strlen(note);
      if (!cpu.empty())
        std::snprintf(note + used, sizeof note - used, "; processor median %.2f, worst %.2f ms",
                      cpu[cpu.size() / 2], cpu.back());
      learned_nodes += nodes_of(fast);
    }
    print_row(name, fast, {}, note);
    std::fflush(stdout);
  }
  std::printf("signature of the learned levels (--signature learned): %llu\n",
              static_cast<unsigned long long>(learned_nodes));
}

// The learned levels' nodes over the games.
std::uint64_t learned_signature(const std::vector<GameScript>& games) {
  std::vector<Result> fast;
  for (int level = LOWEST_LEVEL; level <= HIGHEST_LEVEL; ++level) {
    if (!policy_for_level(level).learned) continue;
    for (const GameScript& g : games) {
      int black, white;
      play(g, policy_for_level(level), fast, black, white);
    }
  }
  return nodes_of(fast);
}

}  // namespace

int main(int argc, char** argv) {
  bool reference_all = false, levels_only = false, signature_only = false, only_recorded = false;
  bool learned_only = false;
  int only_level = 0;
  std::string folder = OTHELLO_BENCH_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--reference-all") {
      reference_all = true;
    } else if (arg == "--levels") {
      levels_only = true;
      if (i + 1 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0])))
        only_level = std::atoi(argv[++i]);
    } else if (arg == "--signature" && i + 1 < argc && std::string(argv[i + 1]) == "learned") {
      learned_only = true;
      ++i;
    } else if (arg == "--signature") {
      signature_only = true;
    } else if (arg == "--weights" && i + 1 < argc) {
      weights_path = argv[++i];
    } else if (arg == "--only" && i + 1 < argc && std::string(argv[i + 1]) == "random15") {
      only_recorded = true;
      ++i;
    } else {
      folder = arg;
    }
  }
  const char* const recorded_name = "endgame, 240 random positions, 15 empties";
  if (only_recorded) {
    run_recorded(recorded_name, read_recorded(folder + "/random15.txt"));
    return 0;
  }
  if (learned_only) {
    std::printf("%llu\n", static_cast<unsigned long long>(
                              learned_signature(read_games(folder + "/games.txt"))));
    return 0;
  }
  if (signature_only) {
    std::printf("%llu\n", static_cast<unsigned long long>(signature(folder)));
    return 0;
  }
  std::printf("Wall-clock time per search; the reference runs the same positions after.\n\n");
  print_header();
  const std::vector<GameScript> games = read_games(folder + "/games.txt");
  if (levels_only) {
    run_levels(games, only_level);
    return 0;
  }
  run_set("endgame, 15 empties", read_positions(folder + "/endgame15.txt"), true);
  run_set("midgame d7, 22 empties", read_positions(folder + "/midgame22.txt"), true);
  run_set("midgame d6, 26 empties", read_positions(folder + "/midgame26.txt"), true);
  run_set("midgame d6, 40 empties", read_positions(folder + "/midgame40.txt"), true);
  const std::vector<Position> chains = read_positions(folder + "/pass_chains.txt");
  for (std::size_t i = 0; i < chains.size(); ++i)
    run_set("pass chains, board " + std::to_string(i + 1), {chains[i]}, reference_all);
  run_games(games, reference_all);
  std::printf("\nThe same games at each level of the computer (level 3 is the game's own play):\n");
  run_levels(games, 0);
  std::printf("\n");
  run_recorded(recorded_name, read_recorded(folder + "/random15.txt"));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("\npeak memory (resident): %.1f MiB\n", usage.ru_maxrss / 1024.0);
}
