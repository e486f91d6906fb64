// Two players of the computer play each other, in this process, through the
// engines the game uses: from each of a set of distinct random openings,
// once with each as black. Prints one row per pair. A player is a level,
// or a level on weights of its own ("10:new.dat"), so that new weights can
// play the old at the same level and search.
//
// A player may also be another GTP engine, "gtp:PROGRAM ARGUMENTS..." (one
// argument, split at blanks), such as "gtp:/usr/games/gtp-rhino --level=3".
// A pair with one is played through the GTP arbiter (testing/gtp_arbiter.h),
// both players as programs: a level as othello --gtp at that level, in a
// folder of its own with its weights file. The arbiter checks every move,
// and each player's time per move is then the time its reply took.
//
// The default game's book is left out: its white reply is drawn from the
// clock, and the random openings already give the variety a book would. So
// the result depends on the levels' depths only, and the same command
// prints the same table. A learned level named with "+book" plays from the
// learned levels' book (learned/strong_book.dat, or --book FILE); its draws
// among the book's moves are seeded per game, so the table still repeats.
// With --plies 0 every game starts from the initial position, and only such
// a book makes the games differ.
//
// A learned level searches on one thread, so that the table repeats, unless
// named with "@N" for N threads ("10@2"); --move-ms MS gives every engine
// in this process a clock of MS milliseconds a move instead of its level's
// fixed depth and budget (the learned levels only: levels 1 to 5 take no
// limit), so that a level on more threads can show what it does with the
// same time.
//
// Usage: match [--openings N] [--plies K] [--seed S] [--jobs J] [--weights FILE]
//              [--weights-a FILE] [--weights-b FILE] [--book FILE] [--move-ms MS]
//              [PLAYER PLAYER]...
// where PLAYER is LEVEL, LEVEL:FILE or gtp:COMMAND, a learned LEVEL or
// LEVEL:FILE followed by "+book" for one with the book, then "@N" for N
// threads. Without players, plays every level
// against the one above it, and the top level against the last one without
// the learned evaluation. The learned levels read the source tree's weights
// file, or --weights FILE; --weights-a and --weights-b give the first and the
// second player of every pair their own.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "engine/engine.h"
#include "testing/gtp_arbiter.h"
#include "testing/jobs.h"
#include "testing/openings.h"
#include "testing/play_out.h"
#include "testing/random_game.h"
#include "testing/temp_folder.h"

namespace {

// One game's outcome and the time each level spent per move.
struct GameResult {
  bool first_black = true;  // the pair's first player had black
  int black = 0, white = 0;
  std::vector<double> ms[2];  // [0] the first player's moves, [1] the second's
};

// A player: a level and the weights file its engine reads ("" for none),
// or another GTP engine.
struct Player {
  int level = 0;
  std::string weights;
  std::string name;  // as given on the command line, less "gtp:"
  std::vector<std::string> gtp_command;  // the program and its arguments, for a GTP engine
  std::string book;  // the learned levels' book it plays from ("" for none)
  int threads = 1;
};

// The clock of every engine's move (--move-ms); none: each level's own
// depth and budget.
std::optional<std::chrono::steady_clock::duration> move_time;

// A player as a GTP program, started in folder: othello --gtp at a level,
// with its weights file copied there.
GtpProgram program_for(const Player& player, const std::filesystem::path& folder) {
  if (!player.gtp_command.empty())
    return {player.gtp_command[0], {player.gtp_command.begin() + 1, player.gtp_command.end()}};
  if (!player.weights.empty())
    std::filesystem::copy_file(player.weights, folder / "weights.dat",
                               std::filesystem::copy_options::overwrite_existing);
  return {OTHELLO_BINARY,
          {"--gtp", "--level", std::to_string(player.level), "--threads",
           std::to_string(player.threads)}};
}

// One game through the arbiter, players[0] (the first player) black when
// first_is_black; a broken game ends the match.
GameResult play_gtp(const RandomPosition& o, std::array<std::unique_ptr<GtpPlayer>, 2>& players,
                    bool first_is_black) {
  GameResult g;
  g.first_black = first_is_black;
  GtpPlayer& black = *players[first_is_black ? 0 : 1];
  GtpPlayer& white = *players[first_is_black ? 1 : 0];
  const GtpGame game = play_gtp_game(black, white, moves_to(o), 600);
  if (!game.fault.empty()) {
    std::fprintf(stderr, "match: a game broke: %s\n", game.fault.c_str());
    std::exit(2);
  }
  g.black = game.black;
  g.white = game.white;
  g.ms[first_is_black ? 0 : 1] = game.ms[0];
  g.ms[first_is_black ? 1 : 0] = game.ms[1];
  return g;
}

std::unique_ptr<Engine> engine_for(const Player& player) {
  MadeEngine made = make_engine(policy_for_level(player.level), player.weights);
  if (made.engine == nullptr) {
    std::fprintf(stderr, "match: %s: %s\n", made.weights_path.c_str(), weights_status_text(made.status));
    std::exit(2);
  }
  if (!player.book.empty()) {
    LoadedBook loaded = load_engine_book(player.book);
    if (loaded.book == nullptr) {
      std::fprintf(stderr, "match: %s: %s\n", loaded.path.c_str(), weights_status_text(loaded.status));
      std::exit(2);
    }
    made.engine->set_book(std::move(loaded.book));
  }
  made.engine->set_threads(player.threads);
  return std::move(made.engine);
}

// One game, engines[0] (the first player) black when first_is_black.
GameResult play(const RandomPosition& o, std::array<std::unique_ptr<Engine>, 2>& engines,
                bool first_is_black) {
  GameResult g;
  g.first_black = first_is_black;
  const auto player_of = [&](int side) { return (side == BLACK) == first_is_black ? 0 : 1; };
  const PlayedOut end = play_out(o.board, o.side, o.number, [&](const Board& board, int side) {
    const int player = player_of(side);
    const auto start = std::chrono::steady_clock::now();
    const EngineMove move = engines[player]->choose_move(
        board, side, engines[player]->policy().learned ? move_time : std::nullopt);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g.ms[player].push_back(ms);
    return move.row * 8 + move.col;
  });
  if (end.illegal_side != EMPTY) {
    std::fprintf(stderr, "player %d chose an illegal move at move %d\n",
                 player_of(end.illegal_side) + 1, move_number);
    std::exit(2);
  }
  g.black = end.black;
  g.white = end.white;
  return g;
}

// Plays every opening both ways in jobs processes, each with its own two
// engines; each child sends its games back as text lines: whether the
// first player had black, the two counts, then the times.
std::vector<GameResult> play_all(const std::vector<RandomPosition>& openings, const Player& a,
                                 const Player& b, int jobs) {
  const bool through_gtp = !a.gtp_command.empty() || !b.gtp_command.empty();
  const std::vector<std::string> outputs = run_jobs(jobs, [&](int job, std::FILE* out) {
    std::array<std::unique_ptr<Engine>, 2> engines;
    std::array<std::unique_ptr<GtpPlayer>, 2> programs;
    const TempFolder temp;
    if (through_gtp) {
      const std::filesystem::path folder_a = temp.make_folder("a"), folder_b = temp.make_folder("b");
      programs = {std::make_unique<GtpPlayer>(program_for(a, folder_a), folder_a),
                  std::make_unique<GtpPlayer>(program_for(b, folder_b), folder_b)};
    } else {
      engines = {engine_for(a), engine_for(b)};
    }
    for (std::size_t i = job; i < openings.size(); i += jobs)
      for (const bool first_is_black : {true, false}) {
        // A book's draws, the same for this game whatever the jobs.
        for (const std::unique_ptr<Engine>& engine : engines)
          if (engine != nullptr)
            engine->seed_book_draws(static_cast<unsigned>(2 * i + first_is_black));
        const GameResult g = through_gtp ? play_gtp(openings[i], programs, first_is_black)
                                         : play(openings[i], engines, first_is_black);
        std::fprintf(out, "%d %d %d", g.first_black ? 1 : 0, g.black, g.white);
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
    int first_black = 0;
    while (in >> first_black >> g.black >> g.white) {
      g.first_black = first_black != 0;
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

// The second player's results: the table's rows read "b vs a".
void print_pair(const std::vector<GameResult>& games, const Player& a, const Player& b) {
  int wins = 0, draws = 0, losses = 0;
  long margin = 0;
  std::vector<double> ms_a, ms_b;
  for (const GameResult& g : games) {
    const int own = g.first_black ? g.white - g.black : g.black - g.white;  // for b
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
  const std::string pair = b.name + " vs " + a.name;
  std::printf("%-6s %6zu %5d %5d %6d %6.1f%% %+7.1f | %7.2f %8.1f ms | %7.2f %8.1f ms\n", pair.c_str(),
              games.size(), wins, draws, losses, score,
              games.empty() ? 0.0 : static_cast<double>(margin) / games.size(), median(ms_b),
              worst_b, median(ms_a), worst_a);
}

// LEVEL, LEVEL:FILE or gtp:COMMAND; false when it is none of them.
bool parse_player(std::string text, const std::string& default_weights, const std::string& book,
                  Player& player) {
  if (text.starts_with("gtp:")) {
    player.name = text.substr(4);
    std::istringstream words(player.name);
    for (std::string word; words >> word;) player.gtp_command.push_back(word);
    // The program's own name, without its folder, names it in the table.
    const std::size_t slash = player.name.find_last_of('/', player.name.find(' '));
    if (slash != std::string::npos) player.name.erase(0, slash + 1);
    return !player.gtp_command.empty();
  }
  player.name = text;
  if (const std::size_t at = text.rfind('@'); at != std::string::npos) {
    const std::string threads = text.substr(at + 1);
    if (threads.empty() || threads.size() > 3 ||
        threads.find_first_not_of("0123456789") != std::string::npos)
      return false;
    player.threads = std::atoi(threads.c_str());
    if (player.threads < 1) return false;
    text.erase(at);
  }
  if (text.ends_with("+book")) {
    text.erase(text.size() - 5);
    player.book = book;
  }
  const std::size_t colon = text.find(':');
  const std::string level = text.substr(0, colon);
  if (level.empty() || level.size() > 2 || level.find_first_not_of("0123456789") != std::string::npos)
    return false;
  player.level = std::atoi(level.c_str());
  if (player.level < LOWEST_LEVEL || player.level > HIGHEST_LEVEL) return false;
  player.weights = colon == std::string::npos ? default_weights : text.substr(colon + 1);
  if (player.weights.empty()) return false;
  if (!policy_for_level(player.level).learned) {
    if (!player.book.empty()) return false;  // the book is the learned levels'
    player.weights.clear();
  }
  return true;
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
  std::string weights_path = OTHELLO_WEIGHTS_FILE, weights_a, weights_b;
  std::string book_path = OTHELLO_STRONG_BOOK_FILE;
  std::vector<std::string> names;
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
    else if (std::strcmp(argv[i], "--weights-a") == 0 && i + 1 < argc)
      weights_a = argv[++i];
    else if (std::strcmp(argv[i], "--weights-b") == 0 && i + 1 < argc)
      weights_b = argv[++i];
    else if (std::strcmp(argv[i], "--book") == 0 && i + 1 < argc)
      book_path = argv[++i];
    else if (std::strcmp(argv[i], "--move-ms") == 0)
      move_time = std::chrono::milliseconds(number_after(i, argc, argv));
    else
      names.push_back(argv[i]);
  }
  if (names.empty()) {
    for (int level = LOWEST_LEVEL; level < HIGHEST_LEVEL; ++level)
      for (const int l : {level, level + 1}) names.push_back(std::to_string(l));
    names.push_back(std::to_string(LEARNED_LEVEL - 1));
    names.push_back(std::to_string(HIGHEST_LEVEL));
  }
  std::vector<Player> players(names.size());
  bool valid = count >= 1 && plies >= 0 && plies <= 20 && jobs >= 1 && names.size() % 2 == 0;
  for (std::size_t i = 0; valid && i < names.size(); ++i) {
    const std::string& own = i % 2 == 0 ? weights_a : weights_b;
    valid = parse_player(names[i], own.empty() ? weights_path : own, book_path, players[i]);
    // A player whose weights came from --weights-a or -b says so in the table.
    if (valid && !own.empty() && names[i].find(':') == std::string::npos && !names[i].ends_with("+book") &&
        players[i].gtp_command.empty() &&
        !players[i].weights.empty())
      players[i].name += i % 2 == 0 ? ":a" : ":b";
  }
  if (!valid) {
    std::fprintf(stderr,
                 "usage: match [--openings N] [--plies K] [--seed S] [--jobs J] "
                 "[--weights FILE] [--weights-a FILE] [--weights-b FILE] [--book FILE] "
                 "[--move-ms MS] [PLAYER PLAYER]...\n  PLAYER: LEVEL, LEVEL:FILE or "
                 "gtp:COMMAND; LEVEL or LEVEL:FILE+book with the book; then @N for N "
                 "threads\n");
    return 2;
  }
  // Every weights file is checked before the first game.
  for (const Player& player : players)
    if (player.gtp_command.empty()) engine_for(player);

  const bool any_book = std::any_of(players.begin(), players.end(), [](const Player& p) { return !p.book.empty(); });
  const char* book_note = any_book ? "players named +book open from the learned levels' book" : "no book";
  std::vector<RandomPosition> openings;
  if (plies == 0) {
    RandomPosition start{.board = {}, .side = BLACK, .number = 1};
    init_board(start.board);
    openings.assign(count, start);
    std::printf("%d games from the initial position, either player as black by turns; %s.\n", 2 * count,
                book_note);
  } else {
    openings = distinct_openings(count, plies, seed);
    std::printf("%d distinct openings of %d random moves (seed %llu), each played with either player "
                "as black; %s.\n",
                count, plies, static_cast<unsigned long long>(seed), book_note);
  }
  std::printf("For the player named first in each row: wins, draws, losses, score (wins and half "
              "the draws, in %% of the games)\nand mean disc margin; then each player's time per "
              "move.\n\n");
  std::printf("%-6s %6s %5s %5s %6s %7s %7s | %-19s | %-19s\n", "pair", "games", "wins", "draws",
              "losses", "score", "margin", "first: median, max", "second: median, max");
  for (std::size_t i = 0; i < players.size(); i += 2) {
    print_pair(play_all(openings, players[i], players[i + 1], jobs), players[i], players[i + 1]);
    std::fflush(stdout);
  }
}
