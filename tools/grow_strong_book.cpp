// Grows the learned levels' book (make strong-book). From the start
// position, the book's positions nearest its main lines are expanded, a
// batch at a time: one learned search of each gives every move its value
// (each move searched with an open window, as the hint's best moves are),
// and the positions after the moves join the book as leaves. Values are
// then carried back to the start by negamax.
//
// Nearness is a cost: a move costs one, plus --loss-weight for each disc it
// gives up against the best move there (a move more than --margin discs
// worse is never followed). So the main lines grow deepest and the moves
// a learned level may vary into are covered around them.
//
// Before any of that, the opening is covered for a player of either
// colour (--cover-plies N, default 8): every position within the first N
// moves that a game can reach, where the player's every move is followed
// and the computer's own moves only within --cover-margin discs of the
// best (the widest of the learned levels' margins), is expanded, so that
// the computer answers from the book whatever the player tries there.
//
// Every batch's results go to a journal as they are made, and the book is
// written after each batch (under another name, then moved into place): a
// run stopped at any moment goes on from where it was when started again,
// on any number of jobs, and the book keeps growing over several sittings.
//
// Usage: grow_strong_book BOOK [--positions N] [--jobs J] [--batch K]
//                         [--weights FILE] [--level L] [--node-budget N]
//                         [--loss-weight W] [--margin D]
//                         [--cover-plies N] [--cover-margin D]
//        grow_strong_book BOOK --report
//        grow_strong_book BOOK --check N [--jobs J] [--weights FILE] [--node-budget N]
// --report prints the book's size, its depth by moves played and its main
// line, and changes nothing. --check takes N of the book's expanded
// positions, spread over it, and prints the time level 10 takes to answer
// there from the book, and how far the book's value is from a search four
// times as deep in nodes as the book's own (the --node-budget it was grown
// with).
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "book/strong_book.h"
#include "engine/engine.h"
#include "engine/policy.h"
#include "learned/pattern_eval.h"
#include "learned/weights.h"
#include "search/learned_search.h"
#include "testing/jobs.h"
#include "tools/training_data.h"

namespace {

constexpr const char* USAGE =
    "grow_strong_book BOOK [--positions N] [--jobs J] [--batch K] [--weights FILE] [--level L]\n"
    "                      [--node-budget N] [--loss-weight W] [--margin D]\n"
    "                      [--cover-plies N] [--cover-margin D] | BOOK --report\n"
    "       grow_strong_book BOOK --check N [--jobs J] [--weights FILE] [--node-budget N]";

// The widest margin any learned level varies its book moves within, in discs.
double widest_book_margin() {
  int widest = 0;
  for (const PlayPolicy& policy : PLAY_POLICIES) widest = std::max(widest, policy.strong_book_margin);
  return widest / 100.0;
}

constexpr Bitboard START_MOVER = (1ULL << 28) | (1ULL << 35);     // black: e4, d5
constexpr Bitboard START_OPPONENT = (1ULL << 27) | (1ULL << 36);  // white: d4, e5

struct Settings {
  long positions = 10'000;
  int jobs = 2;
  int batch = 32;
  std::string weights = "learned/weights.dat";
  int level = HIGHEST_LEVEL;
  // Twice level 10's budget: the book's values look deeper than the level's own play.
  long node_budget = 20'000'000;
  double loss_weight = 4;
  double margin = 4;
  int cover_plies = 8;
  double cover_margin = widest_book_margin();
};

using Key = std::pair<Bitboard, Bitboard>;

// The book as the tool grows it: a map, turned into the file's sorted
// vector when written.
using Tree = std::map<Key, StrongBookEntry>;

int discs_of(const Key& key) {
  return std::popcount(key.first | key.second);
}

// A position's moves whose positions the tree holds: where each leads and
// its value for the position's mover. A move that ends the game is never
// met this early and is left out.
struct TreeMove {
  Key next;
  int value;
  bool solved;
  bool passed;  // the opponent passes after it: the same side moves next
};
std::vector<TreeMove> tree_moves(const Tree& tree, const Key& key) {
  std::vector<TreeMove> moves;
  for (Bitboard legal = legal_moves(key.first, key.second); legal != 0; legal &= legal - 1) {
    const auto child = book_child(key.first, key.second, std::countr_zero(legal));
    if (!child) continue;
    const Key next = canonical_position(child->next_mover, child->next_opponent);
    const auto it = tree.find(next);
    if (it == tree.end()) continue;
    moves.push_back({next, child->sign * it->second.value,
                     (it->second.flags & STRONG_BOOK_SOLVED) != 0, child->sign > 0});
  }
  return moves;
}

// Every expanded position's value from its moves, deepest first, so that
// each is the negamax of what lies below it.
void back_up(Tree& tree) {
  std::vector<StrongBookEntry*> expanded;
  for (auto& [key, entry] : tree)
    if (entry.flags & STRONG_BOOK_EXPANDED) expanded.push_back(&entry);
  std::stable_sort(
      expanded.begin(), expanded.end(), [](const StrongBookEntry* a, const StrongBookEntry* b) {
        return std::popcount(a->mover | a->opponent) > std::popcount(b->mover | b->opponent);
      });
  // Every move, with or without the pass after it, adds a disc: the
  // positions below one are all settled before it.
  for (StrongBookEntry* entry : expanded) {
    const std::vector<TreeMove> moves = tree_moves(tree, {entry->mover, entry->opponent});
    if (moves.empty()) continue;
    int best = moves.front().value;
    bool solved = true;
    for (const TreeMove& move : moves) {
      best = std::max(best, move.value);
      solved = solved && move.solved;
    }
    entry->value = static_cast<std::int16_t>(best);
    entry->flags = STRONG_BOOK_EXPANDED | (solved ? STRONG_BOOK_SOLVED : 0);
  }
}

// Each reachable position's cost from the start (see the top of the file),
// by discs played: a move adds one disc, so every way into a position is
// seen before it is followed.
std::map<Key, double> costs(const Tree& tree, const Settings& settings) {
  std::map<Key, double> cost;
  cost[canonical_position(START_MOVER, START_OPPONENT)] = 0;
  std::vector<std::vector<Key>> by_discs(65);
  by_discs[4].push_back(canonical_position(START_MOVER, START_OPPONENT));
  for (int discs = 4; discs <= 64; ++discs) {
    std::sort(by_discs[discs].begin(), by_discs[discs].end());
    by_discs[discs].erase(std::unique(by_discs[discs].begin(), by_discs[discs].end()),
                          by_discs[discs].end());
    for (const Key& key : by_discs[discs]) {
      const auto it = tree.find(key);
      if (it == tree.end() || !(it->second.flags & STRONG_BOOK_EXPANDED)) continue;
      const std::vector<TreeMove> moves = tree_moves(tree, key);
      int best = INT_MIN;
      for (const TreeMove& move : moves) best = std::max(best, move.value);
      for (const auto& [next, value, solved, passed] : moves) {
        const double loss = double(best - value) / EVAL_SCALE;
        if (loss > settings.margin) continue;
        const double c = cost[key] + 1 + settings.loss_weight * loss;
        const auto known = cost.find(next);
        if (known == cost.end() || c < known->second) cost[next] = c;
        by_discs[discs_of(next)].push_back(next);
      }
    }
  }
  return cost;
}

// The positions of the opening's cover (see the top of the file) that are
// not expanded yet, fewest discs first. Each position is reached as the
// player's (every move followed) or the computer's (moves within the cover
// margin followed), in the game where the player is black and in the one
// where the player is white; a position is expanded when the computer is
// to move there within the first cover-plies moves, or the player is to
// move before the last of them. At most limit of them; covered counts the
// cover's positions met so far, expanded or not.
std::vector<Key> cover_leaves(const Tree& tree, const Settings& settings, std::size_t limit,
                              long* covered = nullptr) {
  // Bit 0: reached with the player to move; bit 1: with the computer to move.
  std::map<Key, int> roles;
  const Key start = canonical_position(START_MOVER, START_OPPONENT);
  roles[start] = 3;
  std::vector<Key> leaves;
  for (int plies = 0; plies <= settings.cover_plies; ++plies) {
    std::map<Key, int> next_roles;
    for (const auto& [key, role] : roles) {
      const bool computer = (role & 2) != 0;
      const bool player = (role & 1) != 0 && plies < settings.cover_plies;
      if (!computer && !player) continue;
      const auto it = tree.find(key);
      if (it == tree.end() || (it->second.flags & STRONG_BOOK_SOLVED)) continue;
      if (covered != nullptr) ++*covered;
      if (!(it->second.flags & STRONG_BOOK_EXPANDED)) {
        if (leaves.size() < limit) leaves.push_back(key);
        continue;
      }
      const std::vector<TreeMove> moves = tree_moves(tree, key);
      int best = INT_MIN;
      for (const TreeMove& move : moves) best = std::max(best, move.value);
      for (const TreeMove& move : moves) {
        // After the player's move the computer is to move, and the other
        // way round, unless the other side has to pass.
        const int after_player = move.passed ? 1 : 2, after_computer = move.passed ? 2 : 1;
        int next = 0;
        if (player) next |= after_player;
        if (computer && double(best - move.value) / EVAL_SCALE <= settings.cover_margin)
          next |= after_computer;
        if (next) next_roles[move.next] |= next;
      }
    }
    roles = std::move(next_roles);
  }
  return leaves;
}

// The leaves to expand next once the opening is covered: the cheapest,
// ties by position.
std::vector<Key> next_batch(const Tree& tree, const Settings& settings) {
  std::vector<std::pair<double, Key>> leaves;
  for (const auto& [key, c] : costs(tree, settings)) {
    const StrongBookEntry& entry = tree.at(key);
    if (!(entry.flags & (STRONG_BOOK_EXPANDED | STRONG_BOOK_SOLVED))) leaves.push_back({c, key});
  }
  std::sort(leaves.begin(), leaves.end());
  std::vector<Key> batch;
  for (std::size_t i = 0; i < leaves.size() && i < static_cast<std::size_t>(settings.batch); ++i)
    batch.push_back(leaves[i].second);
  return batch;
}

// One leaf's moves by the search: "square value solved" for each, blank
// apart.
std::string expand(LearnedSearch& search, const LearnedSearchSettings& settings, const Key& key) {
  const int count = std::popcount(legal_moves(key.first, key.second));
  std::string line;
  for (const LearnedMove& move : search.best_moves(settings, key.first, key.second, count)) {
    if (!line.empty()) line += ' ';
    line += std::to_string(move.square) + ' ' + std::to_string(move.value) + ' ' +
            (move.solved ? '1' : '0');
  }
  return line;
}

// Adds a leaf's searched moves to the tree: the leaf is expanded, and each
// position after a move joins as a leaf unless the book has it already.
void merge(Tree& tree, const Key& key, const std::string& line) {
  std::istringstream in(line);
  int square = 0, value = 0, solved = 0;
  while (in >> square >> value >> solved) {
    const auto child = book_child(key.first, key.second, square);
    if (!child) continue;
    const Key next = canonical_position(child->next_mover, child->next_opponent);
    if (tree.count(next)) continue;
    tree[next] = {next.first, next.second, static_cast<std::int16_t>(child->sign * value),
                  static_cast<std::uint8_t>(solved ? STRONG_BOOK_SOLVED : 0)};
  }
  tree[key].flags |= STRONG_BOOK_EXPANDED;
}

StrongBook book_of(const Tree& tree, const std::string& description) {
  std::vector<StrongBookEntry> entries;
  entries.reserve(tree.size());
  for (const auto& [key, entry] : tree) entries.push_back(entry);
  return StrongBook(std::move(entries), description);
}

std::string square_name(int square) {
  return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

// The line of best moves from the start while the book is expanded.
std::string main_line(const StrongBook& book, int& plies) {
  Bitboard mover = START_MOVER, opponent = START_OPPONENT;
  std::string line;
  plies = 0;
  for (;;) {
    const std::vector<StrongBookMove> moves = strong_book_moves(book, mover, opponent);
    if (moves.empty()) return line;
    line += square_name(moves.front().square);
    ++plies;
    const auto child = book_child(mover, opponent, moves.front().square);
    mover = child->next_mover;
    opponent = child->next_opponent;
  }
}

void report(const StrongBook& book, const Settings& settings) {
  std::array<long, 65> by_discs{}, expanded_by_discs{};
  long expanded = 0;
  for (const StrongBookEntry& entry : book.entries()) {
    const int discs = std::popcount(entry.mover | entry.opponent);
    ++by_discs[discs];
    if (entry.flags & STRONG_BOOK_EXPANDED) ++expanded, ++expanded_by_discs[discs];
  }
  int plies = 0;
  const std::string line = main_line(book, plies);
  std::printf("%zu positions, %ld expanded\n", book.entries().size(), expanded);
  std::printf("main line, %d moves: %s\n", plies, line.c_str());
  const StrongBookEntry* start = book.find(START_MOVER, START_OPPONENT);
  if (start)
    std::printf("start position: %+.2f discs for black\n", double(start->value) / EVAL_SCALE);
  Tree tree;
  for (const StrongBookEntry& entry : book.entries()) tree[{entry.mover, entry.opponent}] = entry;
  long covered = 0;
  const std::size_t open = cover_leaves(tree, settings, SIZE_MAX, &covered).size();
  std::printf("first %d moves (the computer's within %g discs): %ld of %ld positions met expanded\n",
              settings.cover_plies, settings.cover_margin, covered - static_cast<long>(open), covered);
  std::printf("moves played  positions  expanded\n");
  for (int discs = 4; discs <= 64; ++discs)
    if (by_discs[discs] > 0)
      std::printf("%12d  %9ld  %8ld\n", discs - 4, by_discs[discs], expanded_by_discs[discs]);
  std::printf("%s\n", book.description().c_str());
}

// The sampled positions' lines: "microseconds book_value deep_value".
void check(const StrongBook& book, const PatternWeights& weights, const LearnedSearchSettings& deep,
           long samples, int jobs) {
  std::vector<StrongBookEntry> expanded;
  for (const StrongBookEntry& entry : book.entries())
    if (entry.flags & STRONG_BOOK_EXPANDED) expanded.push_back(entry);
  // Spread by a hash of the position, not by the file's order (which is by
  // the discs of the side to move).
  std::sort(expanded.begin(), expanded.end(),
            [](const StrongBookEntry& a, const StrongBookEntry& b) {
              return symmetry_key(a.mover, a.opponent) < symmetry_key(b.mover, b.opponent);
            });
  if (static_cast<long>(expanded.size()) > samples) expanded.resize(samples);
  auto shared = std::make_shared<const StrongBook>(book);
  const std::vector<std::string> outputs = run_jobs(jobs, [&](int job, std::FILE* out) {
    auto copy = std::make_unique<PatternWeights>(weights);
    Engine engine(policy_for_level(HIGHEST_LEVEL), std::move(copy));
    engine.set_book(shared);
    static LearnedSearch search(weights);
    for (std::size_t i = job; i < expanded.size(); i += jobs) {
      const StrongBookEntry& entry = expanded[i];
      Board board{};
      for (int square = 0; square < 64; ++square)
        board[square] = entry.mover >> square & 1      ? BLACK
                        : entry.opponent >> square & 1 ? WHITE
                                                       : EMPTY;
      const auto start = std::chrono::steady_clock::now();
      const EngineMove move = engine.choose_move(board, BLACK);
      const double us =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count();
      if (!move.from_book) std::exit(2);
      const LearnedMove searched = search.best_move(deep, entry.mover, entry.opponent);
      std::fprintf(out, "%.1f %d %d\n", us, entry.value, searched.value);
    }
  });
  std::vector<double> times;
  double sum = 0, sum_abs = 0;
  long n = 0;
  for (const std::string& text : outputs) {
    std::istringstream in(text);
    double us = 0;
    int book_value = 0, deep_value = 0;
    while (in >> us >> book_value >> deep_value) {
      times.push_back(us);
      const double difference = double(book_value - deep_value) / EVAL_SCALE;
      sum += difference;
      sum_abs += std::abs(difference);
      ++n;
    }
  }
  if (n == 0) return;
  std::sort(times.begin(), times.end());
  std::printf("%ld of the book's expanded positions\n", n);
  std::printf("level 10's answer from the book: median %.0f us, slowest %.0f us\n",
              times[times.size() / 2], times.back());
  std::printf("book value less a search to %" PRIu64
              " nodes: mean %+.2f discs, mean absolute %.2f discs\n",
              deep.node_budget, sum / n, sum_abs / n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }
  const std::string path = argv[1];
  Settings settings;
  bool report_only = false;
  long check_samples = 0;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--report") == 0) {
      report_only = true;
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check_samples = option_number(i, argc, argv, USAGE);
    } else if (std::strcmp(argv[i], "--positions") == 0) {
      settings.positions = option_number(i, argc, argv, USAGE);
    } else if (std::strcmp(argv[i], "--jobs") == 0) {
      settings.jobs = static_cast<int>(option_number(i, argc, argv, USAGE));
    } else if (std::strcmp(argv[i], "--batch") == 0) {
      settings.batch = static_cast<int>(option_number(i, argc, argv, USAGE));
    } else if (std::strcmp(argv[i], "--level") == 0) {
      settings.level = static_cast<int>(option_number(i, argc, argv, USAGE));
    } else if (std::strcmp(argv[i], "--node-budget") == 0) {
      settings.node_budget = option_number(i, argc, argv, USAGE);
    } else if (std::strcmp(argv[i], "--loss-weight") == 0 && i + 1 < argc) {
      settings.loss_weight = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--margin") == 0 && i + 1 < argc) {
      settings.margin = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--cover-plies") == 0) {
      settings.cover_plies = static_cast<int>(option_number(i, argc, argv, USAGE));
    } else if (std::strcmp(argv[i], "--cover-margin") == 0 && i + 1 < argc) {
      settings.cover_margin = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc) {
      settings.weights = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s\n", USAGE);
      return 2;
    }
  }
  if (settings.jobs < 1 || settings.batch < 1 || settings.level < LEARNED_LEVEL ||
      settings.level > HIGHEST_LEVEL || settings.node_budget < 0 || !(settings.loss_weight >= 0) ||
      !(settings.margin >= 0) || settings.cover_plies < 0 || settings.cover_plies > 8 ||
      !(settings.cover_margin >= 0)) {
    std::fprintf(stderr, "usage: %s\n", USAGE);
    return 2;
  }

  StrongBook book;
  const WeightsStatus status = load_strong_book(path.c_str(), book);
  if (report_only) {
    if (status != WeightsStatus::ok) {
      std::fprintf(stderr, "grow_strong_book: %s: %s\n", path.c_str(), weights_status_text(status));
      return 2;
    }
    report(book, settings);
    return 0;
  }
  if (status != WeightsStatus::ok && (status != WeightsStatus::missing || check_samples > 0)) {
    std::fprintf(stderr, "grow_strong_book: %s: %s\n", path.c_str(), weights_status_text(status));
    return 2;
  }

  static PatternWeights weights;
  if (const WeightsStatus w = load_weights(settings.weights.c_str(), weights);
      w != WeightsStatus::ok) {
    std::fprintf(stderr, "grow_strong_book: %s: %s\n", settings.weights.c_str(),
                 weights_status_text(w));
    return 2;
  }
  const PlayPolicy& policy = policy_for_level(settings.level);
  LearnedSearchSettings search_settings = {
      .depth = policy.midgame_depth,
      .exact_empties = 61 - policy.exact_from,
      .probcut_width = policy.probcut_width,
      .node_budget = settings.node_budget > 0 ? static_cast<std::uint64_t>(settings.node_budget)
                                              : policy.node_budget};

  if (check_samples > 0) {
    LearnedSearchSettings deep = search_settings;
    deep.node_budget *= 4;
    check(book, weights, deep, check_samples, settings.jobs);
    return 0;
  }

  Tree tree;
  for (const StrongBookEntry& entry : book.entries()) tree[{entry.mover, entry.opponent}] = entry;
  const Key start = canonical_position(START_MOVER, START_OPPONENT);
  if (tree.empty()) tree[start] = {start.first, start.second, 0, 0};

  char description[512];
  std::snprintf(description, sizeof description,
                "grown by grow_strong_book from the start position: each position's moves by the "
                "level %d search (node budget %" PRIu64 "), loss weight %g, margin %g discs; "
                "the first %d moves covered, the computer's within %g discs",
                settings.level, search_settings.node_budget, settings.loss_weight, settings.margin,
                settings.cover_plies, settings.cover_margin);
  const std::string journal = path + ".journal";
  for (;;) {
    std::vector<Key> batch = cover_leaves(tree, settings, settings.batch);
    if (batch.empty() && static_cast<long>(tree.size()) < settings.positions)
      batch = next_batch(tree, settings);
    if (batch.empty()) break;
    // The batch follows from the book and the settings alone, so a stopped
    // run finds the same batch, and its journal, when started again.
    std::string key = std::string(description) + " batch";
    for (const Key& k : batch)
      key += ' ' + std::to_string(k.first) + '/' + std::to_string(k.second);
    const std::vector<std::string> lines = run_journalled_jobs(
        settings.jobs, journal, key, static_cast<long>(batch.size()), [&](long unit) {
          static LearnedSearch search(weights);
          return expand(search, search_settings, batch[unit]);
        });
    for (std::size_t i = 0; i < batch.size(); ++i) merge(tree, batch[i], lines[i]);
    back_up(tree);
    const StrongBook grown = book_of(tree, description);
    if (!save_strong_book(path.c_str(), grown)) {
      std::fprintf(stderr, "grow_strong_book: cannot write %s\n", path.c_str());
      return 2;
    }
    remove_journal(journal);
    int plies = 0;
    main_line(grown, plies);
    long expanded = 0;
    for (const auto& [k, entry] : tree) expanded += (entry.flags & STRONG_BOOK_EXPANDED) != 0;
    std::printf("%.0f s: %zu positions, %ld expanded, main line %d moves\n", elapsed_seconds(),
                tree.size(), expanded, plies);
    std::fflush(stdout);
  }
  return 0;
}
