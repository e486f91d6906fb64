// Two levels of the computer play each other, in this process, through the
// searches the game uses: from each of a set of distinct random openings,
// once with each level as black. Prints one row per pair of levels.
//
// The book is left out: its white reply is drawn from the clock, and the
// random openings already give the variety a book would. So the result
// depends on the levels' depths only, and the same command prints the same
// table.
//
// Usage: match [--openings N] [--plies K] [--seed S] [--jobs J] [--weights FILE]
//              [LEVEL LEVEL]...
// Without levels, plays every level against the one above it, and the top
// level against the last one without the learned evaluation. The learned
// levels read the source tree's weights file, or FILE.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_text.h"
#include "learned/weights.h"
#include "search/policy.h"
#include "testing/jobs.h"
#include "testing/play_out.h"
#include "testing/random_game.h"

namespace {

struct Opening {
  Board board;
  int side, number;
};

// The four symmetries that keep the initial position: the same opening
// seen another way round is the same opening.
Board turned(const Board& board, int symmetry) {
  Board out{};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const int rr = symmetry == 1 ? c : symmetry == 2 ? 7 - c : symmetry == 3 ? 7 - r : r;
      const int cc = symmetry == 1 ? r : symmetry == 2 ? 7 - r : symmetry == 3 ? 7 - c : c;
      out[rr * 8 + cc] = board[r * 8 + c];
    }
  return out;
}

std::vector<Opening> distinct_openings(int count, int plies, std::uint64_t seed) {
  std::vector<Opening> openings;
  std::set<std::string> seen;
  for (std::uint64_t s = seed; static_cast<int>(openings.size()) < count; ++s) {
    const RandomPosition p = random_position(s, 60 - plies);
    std::string key;
    for (int symmetry = 0; symmetry < 4; ++symmetry) {
      const std::string text = board_to_text(turned(p.board, symmetry)) + (p.side == BLACK ? "X" : "O");
      if (key.empty() || text < key) key = text;
    }
    if (seen.insert(key).second) openings.push_back({p.board, p.side, p.number});
  }
  return openings;
}

// One game's outcome and the time each level spent per move.
struct GameResult {
  int black_level = 0, black = 0, white = 0;
  std::vector<double> ms[2];  // [0] the first level's moves, [1] the second's
};

GameResult play(const Opening& o, int black_level, int white_level, int first_level) {
  GameResult g;
  g.black_level = black_level;
  const auto level_of = [&](int side) { return side == BLACK ? black_level : white_level; };
  const PlayedOut end = play_out(o.board, o.side, o.number, [&](const Board& board, int side) {
    const int level = level_of(side);
    int row = -1, col = -1;
    const auto start = std::chrono::steady_clock::now();
    search_move(policy_for_level(level), board, side, row, col);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g.ms[level == first_level ? 0 : 1].push_back(ms);
    return row * 8 + col;
  });
  if (end.illegal_side != EMPTY) {
    std::fprintf(stderr, "level %d chose an illegal move at move %d\n", level_of(end.illegal_side),
                 move_number);
    std::exit(2);
  }
  g.black = end.black;
  g.white = end.white;
  return g;
}

// Plays every opening both ways in jobs processes; each child sends its games
// back as text lines: black level, the two counts, then the times.
std::vector<GameResult> play_all(const std::vector<Opening>& openings, int a, int b, int jobs) {
  const std::vector<std::string> outputs = run_jobs(jobs, [&](int job, std::FILE* out) {
    for (std::size_t i = job; i < openings.size(); i += jobs)
      for (const int black_level : {a, b}) {
        const GameResult g = play(openings[i], black_level, black_level == a ? b : a, a);
        std::fprintf(out, "%d %d %d", g.black_level, g.black, g.white);
        for (int k = 0; k < 2; ++k) {
          std::fprintf(out, " %zu", g.ms[k].size());
          for (double t : g.ms[k]) std::fprintf(out, " %.3f", t);
        }
        std::fprintf(out, "\n");
      }
  });
  std::vector<GameResult> games;
  for (const std::string& text : outputs) {
    std::istringstream in(text);
    GameResult g;
    while (in >> g.black_level >> g.black >> g.white) {
      for (int k = 0; k < 2; ++k) {
        std::size_t n = 0;
        if (!(in >> n)) std::exit(2);
        g.ms[k].resize(n);
        for (double& t : g.ms[k])
          if (!(in >> t)) std::exit(2);
      }
      games.push_back(g);
    }
  }
  return games;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void print_pair(const std::vector<GameResult>& games, int a, int b) {
  int wins = 0, draws = 0, losses = 0;
  long margin = 0;
  std::vector<double> ms_a, ms_b;
  for (const GameResult& g : games) {
    const int own = g.black_level == b ? g.black - g.white : g.white - g.black;  // for b
    wins += own > 0;
    draws += own == 0;
    losses += own < 0;
    margin += own;
    ms_a.insert(ms_a.end(), g.ms[0].begin(), g.ms[0].end());
    ms_b.insert(ms_b.end(), g.ms[1].begin(), g.ms[1].end());
  }
  const double score = games.empty() ? 0 : 100.0 * (wins + 0.5 * draws) / games.size();
  const double worst_a = ms_a.empty() ? 0 : *std::max_element(ms_a.begin(), ms_a.end());
  const double worst_b = ms_b.empty() ? 0 : *std::max_element(ms_b.begin(), ms_b.end());
  std::printf("%d vs %d %6zu %5d %5d %6d %6.1f%% %+7.1f | %7.2f %8.1f ms | %7.2f %8.1f ms\n", b, a,
              games.size(), wins, draws, losses, score,
              games.empty() ? 0.0 : static_cast<double>(margin) / games.size(), median(ms_b),
              worst_b, median(ms_a), worst_a);
}

// Reads the weights the learned levels play on; exits on a bad file.
void load_learned_weights(const char* path) {
  static PatternWeights weights;
  const WeightsStatus status = load_weights(path, weights);
  if (status != WeightsStatus::ok) {
    std::fprintf(stderr, "match: %s: %s\n", path, weights_status_text(status));
    std::exit(2);
  }
  set_learned_weights(&weights);
}

int number_after(int& i, int argc, char** argv) {
  if (i + 1 >= argc) {
    std::fprintf(stderr, "%s needs a number\n", argv[i]);
    std::exit(2);
  }
  return std::atoi(argv[++i]);
}

}  // namespace

int main(int argc, char** argv) {
  int count = 50, plies = 6, jobs = 1;
  std::uint64_t seed = 1;
  const char* weights_path = OTHELLO_WEIGHTS_FILE;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--openings") == 0)
      count = number_after(i, argc, argv);
    else if (std::strcmp(argv[i], "--plies") == 0)
      plies = number_after(i, argc, argv);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = number_after(i, argc, argv);
    else if (std::strcmp(argv[i], "--jobs") == 0)
      jobs = number_after(i, argc, argv);
    else if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc)
      weights_path = argv[++i];
    else
      levels.push_back(std::atoi(argv[i]));
  }
  const auto valid = [](int level) { return level >= LOWEST_LEVEL && level <= HIGHEST_LEVEL; };
  if (count < 1 || plies < 1 || plies > 20 || jobs < 1 || levels.size() % 2 != 0 ||
      !std::all_of(levels.begin(), levels.end(), valid)) {
    std::fprintf(stderr, "usage: match [--openings N] [--plies K] [--seed S] [--jobs J] "
                         "[--weights FILE] [LEVEL LEVEL]...\n");
    return 2;
  }
  std::vector<std::pair<int, int>> pairs;
  if (levels.empty()) {
    for (int level = LOWEST_LEVEL; level < HIGHEST_LEVEL; ++level) pairs.push_back({level, level + 1});
    pairs.push_back({LEARNED_LEVEL - 1, HIGHEST_LEVEL});
  }
  for (std::size_t i = 0; i < levels.size(); i += 2) pairs.push_back({levels[i], levels[i + 1]});
  if (std::any_of(pairs.begin(), pairs.end(),
                  [](const auto& p) { return std::max(p.first, p.second) >= LEARNED_LEVEL; }))
    load_learned_weights(weights_path);

  const std::vector<Opening> openings = distinct_openings(count, plies, seed);
  std::printf("%d distinct openings of %d random moves (seed %llu), each played with either level "
              "as black; no book.\n",
              count, plies, static_cast<unsigned long long>(seed));
  std::printf("For the first level of each pair: wins, draws, losses, score (wins and half the "
              "draws, in %% of the games)\nand mean disc margin; then each level's time per move.\n\n");
  std::printf("%-6s %6s %5s %5s %6s %7s %7s | %-19s | %-19s\n", "pair", "games", "wins", "draws",
              "losses", "score", "margin", "first: median, max", "second: median, max");
  for (const auto& [a, b] : pairs) {
    print_pair(play_all(openings, a, b, jobs), a, b);
    std::fflush(stdout);
  }
}
