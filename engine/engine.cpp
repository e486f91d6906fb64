/*
 * Turns a board and a side into a move with a value and an expected line, and builds the engines
 * that do so. A position goes to the book first, then to the learned search if the engine has one,
 * and otherwise to the exact solver or the midgame search, as the policy and the move's number
 * decide. Each route leaves its cost in nodes_ and depth_, which the next answer overwrites. The
 * functions at the end read the weights and the book, and hand on nothing from a file that failed
 * to load.
 */
#include "engine/engine.h"

#include <cassert>
#include <climits>
#include <ctime>
#include <thread>

#include "board/bitboard.h"
#include "book/strong_book.h"
#include "console/platform.h"
#include "eval/final_margin.h"
#include "learned/pattern_eval.h"
#include "search/endgame.h"
#include "search/learned_search.h"
#include "search/midgame.h"
#include "search/principal_line.h"
#include "search/search_context.h"

namespace {

// A move of the learned search or of the book as the front ends read it:
// its value, kept in EVAL_SCALE units for the mover, rounded to the nearest
// disc and turned to BLACK's side.
EngineMove engine_move(int square, int value, bool solved, int side, bool from_book) {
  // Integer division cuts toward zero, so the half added must have the sign of value. Were
  // EVAL_SCALE 100, 250 would become 300 / 100 = 3 and -250 would become -3; adding +50 to both
  // would turn -250 into -2.
  const int half = value >= 0 ? EVAL_SCALE / 2 : -(EVAL_SCALE / 2);
  return {square / 8, square % 8,
          {solved ? ValueUnit::EXACT_DISCS : ValueUnit::EXPECTED_DISCS,
           side * ((value + half) / EVAL_SCALE)},
          from_book,
          {square}};
}

// The line after mover's square, by the book's best moves.
std::vector<int> book_line(const StrongBook& book, Bitboard mover, Bitboard opponent, int square,
                           int length) {
  const Bitboard flips = flipped_discs(square, mover, opponent);
  // The other side is to move after square is played, so the two boards change places: the
  // opponent, less the flipped discs, comes first.
  return follow_line(opponent & ~flips, mover | flips | square_bit(square), length,
                     [&](Bitboard m, Bitboard o) {
                       const std::vector<StrongBookMove> moves = strong_book_moves(book, m, o);
                       return moves.empty() ? NO_SQUARE : moves.front().square;
                     });
}

void extend(std::vector<int>& line, const std::vector<int>& more) {
  line.insert(line.end(), more.begin(), more.end());
}

// The move about to be played in board, as its discs tell it: every move
// adds one disc to the four of the start, and a pass none.
int number_of_move(const Board& board) {
  const Discs discs = discs_from_board(board);
  // The 4 discs of the start give move 1, and 63 discs give move 60.
  return std::popcount(discs.black | discs.white) - 3;
}

}  // namespace

// thread_ is built on *context_, so context_ must stay declared before it in the class: members
// are initialized in the order of their declaration, not of this list.
Engine::Engine(const PlayPolicy& policy)
    : policy_(policy),
      context_(std::make_unique<SearchContext>()),
      thread_(std::make_unique<SearchThread>(*context_)) {
  assert(!policy.learned);
}

// learned_ is built from *weights_, not from the parameter, which has been moved from by then.
// This needs weights_ declared before learned_.
Engine::Engine(const PlayPolicy& policy, std::unique_ptr<const PatternWeights> weights)
    : policy_(policy),
      weights_(std::move(weights)),
      learned_(std::make_unique<LearnedSearch>(*weights_)) {
  assert(policy.learned);
}

// Defined here because the header only forward-declares the classes behind the unique_ptr members,
// and deleting them needs their full definitions.
Engine::~Engine() = default;

EngineMove Engine::choose_move(const Board& board, int side,
                               std::optional<std::chrono::steady_clock::duration> time_limit) {
  const Discs discs = discs_from_board(board);
  if (const std::vector<StrongBookMove> moves = book_moves(board, side); !moves.empty()) {
    // The moves close enough to the best to vary among, best first; the
    // margin is judged on the book's own values, not on rounded discs.
    const int lowest = moves.front().value - policy_.strong_book_margin * EVAL_SCALE / 100;
    // The best move always counts, and the scan may stop at the first move too low because the
    // list is sorted best first. strong_book_margin is in hundredths of a disc: 50 lets in moves
    // up to half a disc worse.
    std::size_t close = 1;
    while (close < moves.size() && moves[close].value >= lowest) ++close;
    nodes_ = 0;
    depth_ = 0;
    // With a single candidate the random source is not called, so such a position does not shift
    // the later draws of a seeded engine.
    const StrongBookMove& drawn =
        moves[close == 1 ? 0 : static_cast<std::size_t>(book_draws_()) % close];
    EngineMove move = engine_move(drawn.square, drawn.value, drawn.solved, side, true);
    extend(move.line, book_line(*book_, discs_of(discs, side), discs_of(discs, -side),
                                drawn.square, LINE_LENGTH - 1));
    return move;
  }
  if (learned_) return choose_learned(board, side, 1, time_limit).front();
  const int number = number_of_move(board);
  const int depth = search_depth(policy_, number);
  EngineMove move;
  if (uses_exact_solver(policy_, number)) {
    // The search writes its choice into move.row and move.col, which are read below. The window is
    // fully open, so no narrower bound cuts the score short.
    const Score score =
        search_endgame(*thread_, board, move.row, move.col, side, depth, INT_MIN, INT_MAX, number);
    move.value = {ValueUnit::EXACT_DISCS, score / MARGIN_SCALE};
    // The solver's table holds the proved line.
    const int square = move.row * 8 + move.col;
    // The position after the move, where -side is to play; the line is followed from there.
    const Discs after = with_move(
        discs, side, square, flipped_discs(square, discs_of(discs, side), discs_of(discs, -side)));
    move.line = {square};
    extend(move.line, follow_line(discs_of(after, -side), discs_of(after, side), LINE_LENGTH - 1,
                                  [&](Bitboard mover, Bitboard opponent) {
                                    return solver_table_move(context_->table, mover, opponent);
                                  }));
  } else {
    const Score score = search_midgame(*thread_, board, move.row, move.col, side, depth, INT_MIN,
                                       INT_MAX, 0, number);
    move.value = {ValueUnit::POINTS, score};
    move.line = {move.row * 8 + move.col};
    extend(move.line,
           midgame_line(*thread_, board, side, move.row * 8 + move.col, depth, LINE_LENGTH - 1));
  }
  nodes_ = thread_->nodes;
  depth_ = depth;
  return move;
}

std::vector<EngineMove> Engine::best_moves(const Board& board, int side, int count) {
  assert(count >= 1);
  // Unlike choose_move, this draws nothing: the moves come in the book's own order, fewer than
  // count if the book has fewer.
  if (const std::vector<StrongBookMove> found = book_moves(board, side); !found.empty()) {
    std::vector<EngineMove> moves;
    const Discs discs = discs_from_board(board);
    for (std::size_t i = 0; i < found.size() && i < static_cast<std::size_t>(count); ++i) {
      moves.push_back(engine_move(found[i].square, found[i].value, found[i].solved, side, true));
      extend(moves.back().line, book_line(*book_, discs_of(discs, side), discs_of(discs, -side),
                                          found[i].square, LINE_LENGTH - 1));
    }
    nodes_ = 0;
    depth_ = 0;
    return moves;
  }
  if (learned_) return choose_learned(board, side, count, {});
  return {choose_move(board, side)};
}

std::vector<EngineMove> Engine::choose_learned(
    const Board& board, int side, int count,
    std::optional<std::chrono::steady_clock::duration> time_limit) {
  const Discs discs = discs_from_board(board);
  const int number = number_of_move(board);
  // Move n is played with 61 - n squares empty, so an exact_from of 45 means solving from 16
  // empties on.
  LearnedSearchSettings settings = {.depth = search_depth(policy_, number),
                                    .exact_empties = 61 - policy_.exact_from,
                                    .probcut_width = policy_.probcut_width,
                                    .node_budget = policy_.node_budget,
                                    .threads = threads_};
  if (time_limit) settings.deadline = std::chrono::steady_clock::now() + *time_limit;
  // A caller's time limit takes precedence: the solve budget applies without one, and just where
  // the policy would solve exactly, so that other searches get no deadline.
  const bool bounded_solve = !time_limit && solve_budget_ && uses_exact_solver(policy_, number);
  if (bounded_solve) settings.deadline = std::chrono::steady_clock::now() + *solve_budget_;
  std::vector<LearnedMove> found =
      learned_->best_moves(settings, discs_of(discs, side), discs_of(discs, -side), count);
  std::uint64_t given_up = 0;  // the nodes of a solve given up
  if (bounded_solve && !found.front().solved) {
    // Read before the second search, so that nodes_ can report the work of both.
    given_up = learned_->nodes();
    // The old deadline has been used up and would cut the second search short; zero exact_empties
    // keeps that search from trying the solve again.
    settings.deadline.reset();
    settings.exact_empties = 0;
    found = learned_->best_moves(settings, discs_of(discs, side), discs_of(discs, -side), count);
  }
  nodes_ = given_up + learned_->nodes();
  depth_ = learned_->depth();
  std::vector<EngineMove> moves;
  for (const LearnedMove& move : found) {
    moves.push_back(engine_move(move.square, move.value, move.solved, side, false));
    extend(moves.back().line,
           learned_->line_after(discs_of(discs, side), discs_of(discs, -side), move.square,
                                move.solved, LINE_LENGTH - 1));
  }
  return moves;
}

// Without a book the list is empty, which callers take as the signal to search.
std::vector<StrongBookMove> Engine::book_moves(const Board& board, int side) const {
  if (book_ == nullptr) return {};
  const Discs discs = discs_from_board(board);
  return strong_book_moves(*book_, discs_of(discs, side), discs_of(discs, -side));
}

// hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
int machine_threads() {
  return std::max(1u, std::thread::hardware_concurrency());
}

MadeEngine make_engine(const PlayPolicy& policy, const std::string& weights_path) {
  MadeEngine made;
  if (!policy.learned) {
    made.engine = std::make_unique<Engine>(policy);
    return made;
  }
  // Stored before loading, so that a failure can still be reported with the file's name.
  made.weights_path = weights_path.empty() ? data_file_path(DataFile::WEIGHTS) : weights_path;
  auto weights = std::make_unique<PatternWeights>();
  made.status = load_weights(made.weights_path.c_str(), *weights);
  if (made.status == WeightsStatus::ok) made.engine = std::make_unique<Engine>(policy, std::move(weights));
  return made;
}

LoadedBook load_engine_book(const std::string& path) {
  LoadedBook loaded;
  loaded.path = path.empty() ? data_file_path(DataFile::STRONG_BOOK) : path;
  auto book = std::make_shared<StrongBook>();
  loaded.status = load_strong_book(loaded.path.c_str(), *book);
  // On a failed load the partly filled book is dropped here, and book stays nullptr beside the
  // status.
  if (loaded.status == WeightsStatus::ok) loaded.book = std::move(book);
  return loaded;
}

LoadedBook give_engine_book(Engine& engine) {
  LoadedBook loaded = load_engine_book();
  if (loaded.book != nullptr) {
    // The engine and the returned LoadedBook share ownership of the book. If loading failed, the
    // engine keeps whatever book and seed it had.
    engine.set_book(loaded.book);
    // The book's draws are seeded by the clock, as the default game's white
    // reply is: each game its own.
    engine.seed_book_draws(static_cast<unsigned>(std::time(nullptr)));
  }
  return loaded;
}

MadeEngine make_engine_with_book(const PlayPolicy& policy) {
  MadeEngine made = make_engine(policy);
  // The load's result is ignored, so a missing book leaves a working engine that searches instead.
  // The policy check keeps set_book's precondition.
  if (made.engine != nullptr && policy.learned) give_engine_book(*made.engine);
  return made;
}
