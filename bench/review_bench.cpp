// Times the review of whole games (--review, both sides, as for a move
// string) and, on the same games, the exact solve of the position at 18 to
// 24 empty squares, which sets where the review's exact part starts.
//
// Usage: review_bench [games [depth]]
//
// The games, seeded 1 to games (default 4): black at level 2 against
// white's random moves, which makes lopsided games, and close ones, both
// sides at level 2 after CLOSE_OPENING random moves. depth is the review's
// search depth (default the game's). The learned search reads the weights
// file of the source tree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/review_analysis.h"
#include "testing/move_number_guard.h"
#include "testing/random_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int empties_of(const Board& board) {
  return static_cast<int>(std::count(board.begin(), board.end(), EMPTY));
}

// The game's moves, and the position (with its mover and number) at each
// count of empty squares reached with the mover able to move.
struct PlayedGame {
  std::vector<int> squares;
  std::vector<Board> boards;
  std::vector<int> sides, numbers;
};

// Close games open with this many random moves, then both sides search.
constexpr int CLOSE_OPENING = 8;

PlayedGame play(Engine& level_2, std::uint64_t seed, bool close) {
  PlayedGame game;
  Board board = INITIAL_BOARD;
  int side = BLACK;
  std::uint64_t state = seed;
  for (int status; (status = turn_status(board, side)) != 0;) {
    if (status == -1) side = -side;
    const int number = static_cast<int>(game.squares.size()) + 1;
    game.boards.push_back(board);
    game.sides.push_back(side);
    game.numbers.push_back(number);
    int square;
    if (side == BLACK || (close && number > CLOSE_OPENING)) {
      const MoveNumberGuard at(number);
      const EngineMove move = level_2.choose_move(board, side);
      square = move.row * 8 + move.col;
    } else {
      square = pick_move(board, side, EMPTY, state);
    }
    place_disc(side, square / 8, square % 8, board);
    game.squares.push_back(square);
    side = -side;
  }
  return game;
}

// The solve of the game's first position with at most empties empty
// squares, by the review's solver: the strongest level's, from there.
double solve_ms(Engine& engine, const PlayedGame& game, int empties) {
  for (std::size_t k = 0; k < game.boards.size(); ++k) {
    const int left = empties_of(game.boards[k]);
    if (left > empties) continue;
    PlayPolicy policy = policy_for_level(REVIEW_SEARCH_LEVEL);
    policy.exact_from = game.numbers[k];
    policy.exact_depth = left;
    engine.set_policy(policy);
    const auto start = Clock::now();
    engine.choose_move(game.boards[k], game.sides[k]);
    return ms_since(start);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  ReviewSettings settings;
  if (argc > 2) settings.search_depth = std::max(1, std::atoi(argv[2]));
  MadeEngine made = make_engine(review_policy(settings), OTHELLO_WEIGHTS_FILE);
  if (made.engine == nullptr) {
    std::fprintf(stderr, "review_bench: %s: %s\n", OTHELLO_WEIGHTS_FILE,
                 weights_status_text(made.status));
    return 2;
  }
  Engine& engine = *made.engine;
  Engine level_2(policy_for_level(2));
  std::printf("Review of whole games, both sides (exact from %d empties, level %d's search at depth %d before):\n",
              settings.exact_empties, settings.search_level, settings.search_depth);
  std::printf("game        moves  review s (cpu s) | one exact solve at 18, 20, 22, 24 empties, ms\n");
  double worst = 0;
  for (int k = 0; k < 2 * games; ++k) {
    const int seed = k % games + 1;
    const bool close = k >= games;
    const PlayedGame game = play(level_2, static_cast<std::uint64_t>(seed), close);
    const auto start = Clock::now();
    const std::clock_t cpu_start = std::clock();
    review_game(engine, game.squares, 0, settings, nullptr);
    const double review_s = ms_since(start) / 1000;
    const double cpu_s = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    worst = std::max(worst, review_s);
    std::printf("%4d %-6s %5zu  %8.2f (%5.2f) |", seed, close ? "close" : "random",
                game.squares.size(), review_s, cpu_s);
    for (const int empties : {18, 20, 22, 24}) std::printf("%8.0f", solve_ms(engine, game, empties));
    std::printf("\n");
  }
  std::printf("slowest review: %.2f s (wall clock)\n", worst);
}
