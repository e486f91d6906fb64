// Times the searches on the fixed position sets of this folder and on whole
// games against scripted opponents, next to the plain reference searches on
// the same positions: median and worst time per search, nodes, nodes per
// second, and how many times faster the product is.
//
// Usage: othello_bench [--reference-all] [folder with the sets]
//        othello_bench --levels [folder with the sets]
//        othello_bench --signature [learned|balanced|solver] [folder with the sets]
//        othello_bench [--weights FILE] ...
//        othello_bench --only random15 [folder with the sets]
//        othello_bench [--threads N] --balanced | --balanced-set [folder with the sets]
//        othello_bench [--threads N] --classic FIRST[-LAST]
//        othello_bench --write-balanced FILE
//
// --levels times only the games, at every level of the computer.
// --signature prints one number, the nodes of the product's searches over
// every set and game: a change meant to alter no search leaves it as it was.
// --signature learned prints the same for the learned levels (6 to 10) over
// the games; it moves with the weights file as well as with the search.
// --signature balanced prints the nodes of the balanced set's fixed-depth
// searches (the learned search on one thread, a few seconds; it moves with
// the weights too), --signature solver those of the 240 recorded endgame
// positions (the exact solver, under a second): with --signature, one per
// search family, each pinned by a test.
// The learned levels read the weights file of the source tree, or the one
// given after --weights.
// --only random15 runs the 240 recorded endgame positions alone, for timing
// the endgame solver as a whole process.
// --balanced runs the balanced part alone (make bench-balanced; it ends the
// whole run too): each learned level playing itself from a few random
// openings, then the positions of balanced.txt searched to a fixed depth,
// the workload that measures the cost of a node and whose node count is its
// signature, then the same set on two threads and the classic endgame
// positions 40 to 44 on one and on two. --balanced-set runs that set alone.
// --threads N gives the learned levels N threads (1 unless given).
// --classic FIRST-LAST solves the classic endgame positions FIRST to LAST
// (40 to 59) of ../shared/bench/ffo40-59.txt. --write-balanced FILE
// writes the set afresh (the one here was written by
// `othello_bench --write-balanced bench/balanced.txt`).
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <bit>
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
#include "search/search_context.h"
#include "testing/openings.h"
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
// The learned levels' threads (--threads N).
int search_threads = 1;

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
    engine->set_threads(search_threads);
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
  // The bench's own context for the default searches, one search at a time.
  static SearchContext context;
  static SearchThread thread(context);
  const auto start = Clock::now();
  r.value = p.exact ? search_endgame(thread, p.board, r.row, r.col, p.side, p.depth, INT_MIN,
                                     INT_MAX, p.number)
                    : search_midgame(thread, p.board, r.row, r.col, p.side, p.depth, INT_MIN,
                                     INT_MAX, 0, p.number);
  r.elapsed_ms = ms_since(start);
  r.nodes = thread.nodes;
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

// Balanced play: each learned level plays itself, one engine for both
// sides, from the same few distinct random openings. Against the lopsided
// games above the cut-offs rarely bite at once, so these are the times a
// player feels. Few openings: a level-10 move can take seconds.
constexpr int BALANCED_OPENINGS = 3;
constexpr int BALANCED_PLIES = 8;
constexpr std::uint64_t BALANCED_SEED = 2024;

// The positions of bench/balanced.txt come from more such games, of a
// quick level, from move 10 to 44, one move in three (both sides to move);
// a position with one legal move is left out, since the search only glances
// at it. Each is searched to BALANCED_DEPTH.
constexpr int BALANCED_SET_OPENINGS = 25;
constexpr int BALANCED_SET_LEVEL = 7;
constexpr int BALANCED_SET_FIRST = 10, BALANCED_SET_LAST = 44, BALANCED_SET_STEP = 3;
constexpr int BALANCED_DEPTH = 11;

struct BalancedMove {
  int number;
  bool solved;  // the exact solver's move, else the midgame search's
  double cpu_ms;
  std::uint64_t nodes;
  int depth;
};

// One game from opening in which engine plays both sides; seen is called
// after every move with the position it was chosen in.
template <typename Seen>
void self_play(const RandomPosition& opening, Engine& engine, Seen seen) {
  const PlayedOut end =
      play_out(opening.board, opening.side, opening.number, [&](const Board& board, int side) {
        const int number = move_number;
        const double start = cpu_ms();
        const EngineMove move = engine.choose_move(board, side);
        const BalancedMove m{number, move.value.unit == ValueUnit::EXACT_DISCS, cpu_ms() - start,
                             engine.nodes(), engine.depth()};
        seen(board, side, m);
        return move.row * 8 + move.col;
      });
  if (end.illegal_side != EMPTY) {
    std::fprintf(stderr, "othello_bench: an illegal move at move %d\n", move_number);
    std::exit(2);
  }
}

double median_of(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Processor time per move, nodes per second (all nodes over all processor
// time) and, for the middle game (the moves before the exact solve), the
// same and the depth its median move completed.
void run_balanced_games() {
  const std::vector<RandomPosition> openings =
      distinct_openings(BALANCED_OPENINGS, BALANCED_PLIES, BALANCED_SEED);
  std::printf("Balanced play: each learned level against itself from %d distinct openings of %d "
              "random moves (seed %llu);\nprocessor time per move, nodes per second over all the "
              "level's moves; middle game: the moves before the exact solve.\n\n",
              BALANCED_OPENINGS, BALANCED_PLIES, static_cast<unsigned long long>(BALANCED_SEED));
  std::printf("%-8s %6s %10s %10s %9s | %6s %10s %10s %9s %s\n", "level", "moves", "median ms",
              "slowest ms", "Mnodes/s", "middle", "median ms", "slowest ms", "Mnodes/s",
              "depth: median (min-max)");
  std::uint64_t all_nodes = 0;
  for (int level = LEARNED_LEVEL; level <= HIGHEST_LEVEL; ++level) {
    Engine& engine = learned_engine(level);
    std::vector<BalancedMove> moves;
    for (const RandomPosition& opening : openings)
      self_play(opening, engine, [&](const Board&, int, const BalancedMove& m) { moves.push_back(m); });
    std::vector<double> all_ms, middle_ms, middle_depths;
    double all_total = 0, middle_total = 0;
    std::uint64_t nodes = 0, middle_nodes = 0;
    for (const BalancedMove& m : moves) {
      all_ms.push_back(m.cpu_ms);
      all_total += m.cpu_ms;
      nodes += m.nodes;
      if (m.solved) continue;
      middle_ms.push_back(m.cpu_ms);
      middle_total += m.cpu_ms;
      middle_nodes += m.nodes;
      middle_depths.push_back(m.depth);
    }
    all_nodes += nodes;
    const auto rate = [](std::uint64_t n, double ms) { return ms > 0 ? n / ms / 1000.0 : 0.0; };
    const auto slowest = [](const std::vector<double>& v) {
      return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    const auto lowest = [](const std::vector<double>& v) {
      return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
    };
    char name[16];
    std::snprintf(name, sizeof name, "level %d", level);
    std::printf("%-8s %6zu %10.1f %10.1f %9.2f | %6zu %10.1f %10.1f %9.2f %.0f (%.0f-%.0f)\n", name,
                moves.size(), median_of(all_ms), slowest(all_ms), rate(nodes, all_total),
                middle_ms.size(), median_of(middle_ms), slowest(middle_ms),
                rate(middle_nodes, middle_total), median_of(middle_depths), lowest(middle_depths),
                slowest(middle_depths));
    std::fflush(stdout);
  }
  std::printf("nodes of the balanced games: %llu\n", static_cast<unsigned long long>(all_nodes));
}

// Writes the balanced set to path: the positions of BALANCED_SET_LEVEL's
// games against itself, in the sets' format, with BALANCED_DEPTH.
int write_balanced(const std::string& path) {
  const std::vector<RandomPosition> openings =
      distinct_openings(BALANCED_SET_OPENINGS, BALANCED_PLIES, BALANCED_SEED);
  std::ofstream out(path);
  if (!out) {
    std::fprintf(stderr, "othello_bench: cannot write %s\n", path.c_str());
    return 2;
  }
  out << "# Positions of level " << BALANCED_SET_LEVEL << " playing itself from "
      << BALANCED_SET_OPENINGS << " distinct openings of " << BALANCED_PLIES
      << " random moves (seed " << BALANCED_SEED << "),\n# moves " << BALANCED_SET_FIRST << " to "
      << BALANCED_SET_LAST << ", one in " << BALANCED_SET_STEP
      << ", not those with one legal move; depth " << BALANCED_DEPTH
      << ". Written by othello_bench --write-balanced.\n"
      << "# board (row 0 first, X black, O white, - empty), side to move, move_number, depth\n";
  Engine& engine = learned_engine(BALANCED_SET_LEVEL);
  int written = 0;
  for (const RandomPosition& opening : openings)
    self_play(opening, engine, [&](const Board& board, int side, const BalancedMove& m) {
      if (m.number < BALANCED_SET_FIRST || m.number > BALANCED_SET_LAST ||
          (m.number - BALANCED_SET_FIRST) % BALANCED_SET_STEP != 0)
        return;
      const Discs discs = discs_from_board(board);
      if (std::popcount(legal_moves(discs_of(discs, side), discs_of(discs, -side))) < 2) return;
      out << board_to_text(board) << ' ' << (side == BLACK ? 'X' : 'O') << ' ' << m.number << ' '
          << BALANCED_DEPTH << '\n';
      ++written;
    });
  std::printf("%d positions written to %s\n", written, path.c_str());
  return out ? 0 : 2;
}

// Level 10's policy with neither the exact solve nor the node budget, so
// that each position is searched to the depth its line gives.
PlayPolicy fixed_depth_policy() {
  PlayPolicy fixed = policy_for_level(HIGHEST_LEVEL);
  fixed.exact_from = 61;
  fixed.exact_depth = 0;
  fixed.node_budget = 0;
  return fixed;
}

// The nodes of level 10's search of every position of the balanced set to
// its fixed depth, on one thread, without the exact solve or the budget.
std::uint64_t balanced_set_nodes(const std::vector<Position>& positions) {
  PlayPolicy fixed = fixed_depth_policy();
  Engine& engine = learned_engine(HIGHEST_LEVEL);
  const PlayPolicy level = engine.policy();
  const int threads = engine.threads();
  engine.set_threads(1);
  std::uint64_t nodes = 0;
  for (const Position& p : positions) {
    fixed.midgame_depth = fixed.deeper_midgame_depth = p.depth;
    engine.set_policy(fixed);
    engine.choose_move(p.board, p.side);
    nodes += engine.nodes();
  }
  engine.set_policy(level);
  engine.set_threads(threads);
  return nodes;
}

// Every position of the balanced set searched to the depth its line gives
// by the learned search, with the learned levels' cut-offs but no node
// budget and no exact solve: a fixed workload, so its time measures the
// cost of a node, and its nodes (the signature) show that a change meant
// only to be faster searched the same trees.
void run_balanced_set(const std::string& path) {
  const std::vector<Position> positions = read_positions(path);
  PlayPolicy fixed = fixed_depth_policy();
  Engine& engine = learned_engine(HIGHEST_LEVEL);
  const PlayPolicy level = engine.policy();
  std::vector<double> ms;
  double total_ms = 0;
  std::uint64_t nodes = 0;
  const auto wall_start = Clock::now();
  for (const Position& p : positions) {
    fixed.midgame_depth = fixed.deeper_midgame_depth = p.depth;
    engine.set_policy(fixed);
    const double start = cpu_ms();
    engine.choose_move(p.board, p.side);
    ms.push_back(cpu_ms() - start);
    total_ms += ms.back();
    nodes += engine.nodes();
  }
  const double wall_ms = ms_since(wall_start);
  engine.set_policy(level);
  std::printf("\nbalanced set (%s): %zu positions searched to their fixed depth\n", path.c_str(),
              positions.size());
  // With helper threads the processor time is the main thread's alone.
  std::printf("  on %d thread%s: %.2f s on the clock\n", engine.threads(),
              engine.threads() == 1 ? "" : "s", wall_ms / 1000.0);
  std::printf("  processor time: %.2f s in all, median %.2f ms, slowest %.2f ms per position\n",
              total_ms / 1000.0, median_of(ms), ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
  std::printf("  nodes: %llu (the signature of this workload), %.2f Mnodes/s\n",
              static_cast<unsigned long long>(nodes), total_ms > 0 ? nodes / total_ms / 1000.0 : 0.0);
}

// The classic endgame positions (CLASSIC_FILE, numbered from
// CLASSIC_FIRST_NUMBER in file order), first to last, solved exactly by
// the learned levels' solver (evaluation order at the root, level 10's
// search) on the engine's threads; each value checked against the file's.
const char* const CLASSIC_FILE = OTHELLO_CLASSIC_SET;
constexpr int CLASSIC_FIRST_NUMBER = 40;
// The last of those make bench solves: a few seconds each.
constexpr int CLASSIC_QUICK_LAST = 44;

void run_classic(int first, int last) {
  std::vector<std::pair<Board, int>> positions;  // board, side
  std::vector<int> values;
  for_each_entry(CLASSIC_FILE, [&](std::istringstream& fields) {
    std::string board, side;
    int empties = 0, value = 0;
    fields >> board >> side >> empties >> value;
    positions.emplace_back(board_from_text(board), side == "X" ? BLACK : WHITE);
    values.push_back(value);
  });
  Engine& engine = learned_engine(HIGHEST_LEVEL);
  const PlayPolicy level = engine.policy();
  PlayPolicy exact = level;
  exact.exact_from = 0;  // solve whatever the empties
  exact.exact_depth = 61;
  engine.set_policy(exact);
  std::printf("\nclassic endgame positions %d to %d (%s) on %d thread%s:\n", first, last,
              CLASSIC_FILE, engine.threads(), engine.threads() == 1 ? "" : "s");
  double total_ms = 0;
  std::uint64_t total_nodes = 0;
  int wrong = 0;
  for (int number = first; number <= last; ++number) {
    const std::size_t i = static_cast<std::size_t>(number - CLASSIC_FIRST_NUMBER);
    if (i >= positions.size()) break;
    const auto start = Clock::now();
    const EngineMove move = engine.choose_move(positions[i].first, positions[i].second);
    const double ms = ms_since(start);
    total_ms += ms;
    total_nodes += engine.nodes();
    const int value = move.value.margin_for(positions[i].second);
    wrong += value != values[i];
    std::printf("  %d: %+d%s in %.2f s, %llu nodes\n", number, value,
                value == values[i] ? "" : " (WRONG)", ms / 1000.0,
                static_cast<unsigned long long>(engine.nodes()));
    std::fflush(stdout);
  }
  engine.set_policy(level);
  std::printf("  all: %.2f s on the clock, %llu nodes%s\n", total_ms / 1000.0,
              static_cast<unsigned long long>(total_nodes), wrong ? ", SOME WRONG" : "");
}

// The balanced games, then the balanced set, and how long both took.
void run_balanced(const std::string& folder) {
  const double start = cpu_ms();
  const auto wall_start = Clock::now();
  run_balanced_games();
  run_balanced_set(folder + "/balanced.txt");
  // The threads: the same set, and the quicker classic endgames, on one
  // thread and on two (the clock's time, side by side).
  Engine& engine = learned_engine(HIGHEST_LEVEL);
  const int threads = engine.threads();
  engine.set_threads(2);
  run_balanced_set(folder + "/balanced.txt");
  for (const int t : {1, 2}) {
    engine.set_threads(t);
    run_classic(CLASSIC_FIRST_NUMBER, CLASSIC_QUICK_LAST);
  }
  engine.set_threads(threads);
  std::printf("  the balanced part took %.0f s of processor time, %.0f s on the clock\n",
              (cpu_ms() - start) / 1000.0, ms_since(wall_start) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  bool reference_all = false, levels_only = false, signature_only = false, only_recorded = false;
  bool learned_only = false, balanced_only = false, balanced_set_only = false;
  int classic_first = 0, classic_last = 0;
  bool solver_signature_only = false, balanced_signature_only = false;
  std::string write_balanced_path;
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
    } else if (arg == "--signature" && i + 1 < argc && std::string(argv[i + 1]) == "solver") {
      solver_signature_only = true;
      ++i;
    } else if (arg == "--signature" && i + 1 < argc && std::string(argv[i + 1]) == "balanced") {
      balanced_signature_only = true;
      ++i;
    } else if (arg == "--signature" && i + 1 < argc && std::string(argv[i + 1]) == "learned") {
      learned_only = true;
      ++i;
    } else if (arg == "--signature") {
      signature_only = true;
    } else if (arg == "--weights" && i + 1 < argc) {
      weights_path = argv[++i];
    } else if (arg == "--threads" && i + 1 < argc) {
      search_threads = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--classic" && i + 1 < argc) {
      // FIRST-LAST, or one number.
      const std::string range = argv[++i];
      classic_first = std::atoi(range.c_str());
      const std::size_t dash = range.find('-');
      classic_last =
          dash == std::string::npos ? classic_first : std::atoi(range.c_str() + dash + 1);
    } else if (arg == "--balanced") {
      balanced_only = true;
    } else if (arg == "--balanced-set") {
      balanced_set_only = true;
    } else if (arg == "--write-balanced" && i + 1 < argc) {
      write_balanced_path = argv[++i];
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
  if (!write_balanced_path.empty()) return write_balanced(write_balanced_path);
  if (classic_first > 0) {
    run_classic(classic_first, classic_last);
    return 0;
  }
  if (balanced_set_only) {
    run_balanced_set(folder + "/balanced.txt");
    return 0;
  }
  if (balanced_only) {
    run_balanced(folder);
    return 0;
  }
  if (solver_signature_only) {
    std::uint64_t nodes = 0;
    for (const Position& p : read_recorded(folder + "/random15.txt").positions)
      nodes += search_fast(p).nodes;
    std::printf("%llu\n", static_cast<unsigned long long>(nodes));
    return 0;
  }
  if (balanced_signature_only) {
    std::printf("%llu\n", static_cast<unsigned long long>(
                              balanced_set_nodes(read_positions(folder + "/balanced.txt"))));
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
  std::printf("\n");
  run_balanced(folder);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("\npeak memory (resident): %.1f MiB\n", usage.ru_maxrss / 1024.0);
}
