// The computer player: an Engine is made from one level's row of the play
// policy and, for the levels on the learned evaluation, its own weights. It
// owns everything its searches keep (the weights, the tables, the counters,
// the clock and the random source of its book draws), so two engines, with
// different weights or on different threads, can play at once in one
// process. Front ends (the game, its hints, the
// review, the match tool, the bench) ask it for a move and read the value
// that comes with it; none of them sees a raw search score.
#ifndef OTHELLO_ENGINE_ENGINE_H_
#define OTHELLO_ENGINE_ENGINE_H_

#include <cassert>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/board.h"
#include "engine/policy.h"
#include "engine/value.h"
#include "learned/weights.h"

class LearnedSearch;
class SearchContext;
class SearchThread;
class StrongBook;
struct StrongBookMove;

// The most moves a best line holds.
constexpr int LINE_LENGTH = 12;

// A chosen move and what the engine thinks of the position after it.
struct EngineMove {
  int row = -1, col = -1;
  MoveValue value;
  bool from_book = false;  // the learned levels' book gave the move and its value
  // The best line the search (or the book) found: this move first, then the
  // replies it expects, each a square (row * 8 + col) or PASS_SQUARE; at
  // most LINE_LENGTH moves, fewer where its table kept none (the midgame
  // search of levels 1 to 5 keeps none at its horizon).
  std::vector<int> line;
};

class Engine {
 public:
  // An engine on the default evaluation. REQUIRES: !policy.learned.
  explicit Engine(const PlayPolicy& policy);
  // An engine on the learned evaluation, with these weights and the
  // cut-offs fitted on them. REQUIRES: policy.learned, weights != nullptr.
  Engine(const PlayPolicy& policy, std::unique_ptr<const PatternWeights> weights);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // side's move in board; every level takes the move's number from the
  // discs. REQUIRES: side has a legal move.
  //
  // time_limit is for an engine that plays on a clock: the learned levels'
  // search stops once it has run that long, keeping the last iteration it
  // finished (an exact solve not done by then gives way to the midgame
  // search's move). Without one, the level's own depth and node budget
  // decide alone, and the same position always gets the same move. Levels
  // 1 to 5 take no limit: their fixed depths cost a second at most.
  EngineMove choose_move(const Board& board, int side,
                         std::optional<std::chrono::steady_clock::duration> time_limit = {});

  // Bounds every exact solve of the learned levels made without a clock:
  // one not done within budget is given up, and the move is the midgame
  // search's, to its node budget, as if the solve had not been tried. An
  // engine for a GUI sets this, since a position set up by hand can arrive
  // at any depth; the game's own levels set none, for their solves come
  // where their games reach them (and so each move repeats exactly).
  void bound_exact_solves(std::chrono::steady_clock::duration budget) { solve_budget_ = budget; }

  // The count best of side's moves, best first, each with its value, from
  // the learned levels' search (values exact at the depth it reached). The
  // default evaluation's search finds one move and bounds for the rest, so
  // levels 1 to 5 give their choice alone. REQUIRES: side has a legal move,
  // count >= 1.
  //
  // With a book (set_book), a position the book has expanded is answered
  // from it without a search: choose_move draws its move among the book's
  // moves within the policy's strong_book_margin of the best, so that games
  // vary, and best_moves gives the book's best first. The draws come from
  // the engine's own random source (seed_book_draws; a fixed seed until
  // then).
  std::vector<EngineMove> best_moves(const Board& board, int side, int count);

  // The learned levels' opening book from now on (nullptr: none).
  // REQUIRES: policy().learned, or book == nullptr.
  void set_book(std::shared_ptr<const StrongBook> book) {
    assert(book == nullptr || policy_.learned);
    book_ = std::move(book);
  }

  // The learned levels search on this many threads from now on (1 at
  // first): with 1 every move repeats exactly, with more the level answers
  // sooner, to the same depth and node budget, but its move may differ
  // where equal values or the table's contents decide it. Levels 1 to 5
  // always search on one. REQUIRES: threads >= 1.
  void set_threads(int threads) {
    assert(threads >= 1);
    threads_ = threads;
  }
  int threads() const { return threads_; }

  // The book's draws from now on repeat those of every engine given seed.
  void seed_book_draws(unsigned seed) { book_draws_.seed(seed); }

  const PlayPolicy& policy() const { return policy_; }
  // Searches by another row from now on (another depth, say), with the same
  // weights and tables. REQUIRES: policy.learned == policy().learned.
  void set_policy(const PlayPolicy& policy) {
    assert(policy.learned == policy_.learned);
    policy_ = policy;
  }
  // The learned levels' weights; nullptr for the default evaluation.
  const PatternWeights* weights() const { return weights_.get(); }
  // The nodes of the last choose_move.
  std::uint64_t nodes() const { return nodes_; }
  // How deep the last choose_move looked, for the bench: on the learned
  // evaluation the last whole iteration of its deepening (a node budget can
  // stop the next) or the empty squares of an exact solve; on the default
  // evaluation the level's fixed depth for that move.
  int depth() const { return depth_; }

 private:
  std::vector<EngineMove> choose_learned(const Board& board, int side, int count,
                                         std::optional<std::chrono::steady_clock::duration> time_limit);

  // The book's moves in board, best first; empty when it has none there.
  std::vector<StrongBookMove> book_moves(const Board& board, int side) const;

  PlayPolicy policy_;
  std::shared_ptr<const StrongBook> book_;
  std::unique_ptr<const PatternWeights> weights_;
  std::unique_ptr<LearnedSearch> learned_;
  // The default evaluation's searches' own (none for a learned engine,
  // whose search keeps its own).
  std::unique_ptr<SearchContext> context_;
  std::unique_ptr<SearchThread> thread_;
  std::minstd_rand book_draws_;
  int threads_ = 1;
  std::uint64_t nodes_ = 0;
  int depth_ = 0;
  std::optional<std::chrono::steady_clock::duration> solve_budget_;
};

// The exact solve an engine for a GUI allows itself without a clock: well
// inside the few seconds a GUI waits, with the midgame search after it.
constexpr std::chrono::seconds SET_UP_SOLVE_BUDGET{2};

// The threads the learned levels search on where the player asks for no
// number: the machine's cores, at least 1.
int machine_threads();

// An engine, or why there is none: the weights file it needed and what is
// wrong with it.
struct MadeEngine {
  std::unique_ptr<Engine> engine;  // nullptr when it could not be made
  WeightsStatus status = WeightsStatus::ok;
  std::string weights_path;  // the file read; "" when the policy needs none
};

// The one place an engine is made: for a learned policy it reads the
// weights file at weights_path, or when that is empty the one the game
// finds as it finds its book (the current folder, beside the program, the
// installed data folder). Never half-uses a bad file.
MadeEngine make_engine(const PlayPolicy& policy, const std::string& weights_path = "");

// make_engine, and for a learned level the book load_engine_book finds,
// when it can be read (a front end that must say why not reads it itself).
MadeEngine make_engine_with_book(const PlayPolicy& policy);

// The learned levels' book, or why there is none.
struct LoadedBook {
  std::shared_ptr<const StrongBook> book;  // nullptr when it could not be read
  WeightsStatus status = WeightsStatus::ok;
  std::string path;  // the file read
};

// Reads the book at path, or when that is empty the one the game finds as
// it finds its weights. Never half-uses a bad file.
LoadedBook load_engine_book(const std::string& path = "");

// Gives engine (a learned one) the book load_engine_book finds, when it can
// be read, and seeds its book draws from the clock so that each game draws
// its own book moves; says what was read, or why nothing was.
LoadedBook give_engine_book(Engine& engine);

#endif  // OTHELLO_ENGINE_ENGINE_H_
