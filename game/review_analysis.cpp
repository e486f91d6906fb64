#include "game/review_analysis.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <span>

#include "board/replay.h"
#include "game/assist.h"

namespace {

// A position's value for its mover, the move that reaches it and its line.
struct Appraisal {
  int best_square = 0;
  int value = 0;
  ValueKind kind = ValueKind::EXACT;
  std::vector<int> line;
};

int empty_squares(const Board& board) {
  return static_cast<int>(std::count(board.begin(), board.end(), EMPTY));
}

// REQUIRES: side can move.
Appraisal appraise(Engine& engine, const Board& board, int side, const ReviewSettings& settings) {
  engine.set_policy(review_policy(settings));
  // The best move: a book's choice is drawn for variety only in play.
  EngineMove move = engine.best_moves(board, side, 1).front();
  const ValueKind kind = move.value.unit == ValueUnit::EXACT_DISCS ? ValueKind::EXACT
                         : move.from_book                          ? ValueKind::BOOK
                                                                   : ValueKind::ESTIMATE;
  return {move.row * 8 + move.col, move.value.margin_for(side), kind, std::move(move.line)};
}

// The value for side of the position where mover is to move (passes found
// here): a finished game's margin, or the appraisal turned to side, by a
// search to review_depth for its empty squares.
Appraisal value_for(Engine& engine, const Board& board, int mover, int side,
                    const ReviewSettings& settings) {
  const int status = turn_status(board, mover);
  if (status == 0) {
    int black, white;
    count_discs(board, black, white);
    return {0, side * (black - white), ValueKind::EXACT, {}};
  }
  if (status == -1) mover = -mover;
  const std::uint64_t legal = legal_squares(board, mover);
  if (std::popcount(legal) == 1 && empty_squares(board) > settings.exact_empties) {
    // A forced move's value is the one after it, by the same search as that
    // position's own: the learned search gives a position with one move
    // only a shallow look.
    const int square = std::countr_zero(legal);
    Board next = board;
    place_disc(mover, square / 8, square % 8, next);
    Appraisal appraisal = value_for(engine, next, -mover, side, settings);
    appraisal.best_square = square;
    appraisal.line.insert(appraisal.line.begin(), square);
    if (appraisal.line.size() > LINE_LENGTH) appraisal.line.resize(LINE_LENGTH);
    return appraisal;
  }
  ReviewSettings at = settings;
  at.search_depth = review_depth(settings, empty_squares(board));
  Appraisal appraisal = appraise(engine, board, mover, at);
  if (mover != side) appraisal.value = -appraisal.value;
  return appraisal;
}

}  // namespace

int review_depth(const ReviewSettings& settings, int empties) {
  return empties % 2 == 0 ? settings.search_depth : std::max(1, settings.search_depth - 1);
}

PlayPolicy review_policy(const ReviewSettings& settings) {
  PlayPolicy policy = policy_for_level(settings.search_level);
  policy.exact_from = 61 - settings.exact_empties;
  policy.exact_depth = settings.exact_empties;
  policy.midgame_depth = policy.deeper_midgame_depth = settings.search_depth;
  // Every value to its whole depth: the move played and the best one are
  // compared one move apart, which a budget cut short in one would skew.
  policy.node_budget = 0;
  return policy;
}

std::vector<ReviewedMove> review_game(Engine& engine, const std::vector<int>& squares,
                                      int player_side, const ReviewSettings& settings,
                                      void (*progress)(int done, int total)) {
  assert(engine.policy().learned);
  // Every position of the game, from the start to after the last move,
  // valued once, for BLACK, to the depth review_depth gives it.
  const int total = static_cast<int>(squares.size());
  const std::vector<int> movers = replay_moves(squares).movers;
  assert(movers.size() == squares.size());
  std::vector<Appraisal> values;
  for (int k = 0; k <= total; ++k) {
    // The position before move k + 1; a side that must pass is found by value_for.
    const Replay before = replay_moves(std::span(squares).first(k));
    values.push_back(
        value_for(engine, before.board, k < total ? movers[k] : before.side, BLACK, settings));
    if (progress != nullptr) progress(k, total);
  }
  std::vector<ReviewedMove> moves;
  for (int k = 0; k < total; ++k) {
    const Appraisal& before = values[k];
    const Appraisal& after = values[k + 1];
    ReviewedMove move;
    move.number = k + 1;
    move.side = movers[k];
    move.square = squares[k];
    move.best_square = before.best_square;
    move.best_line = before.line;
    move.reviewed = player_side == 0 || player_side == move.side;
    const bool exact = before.kind == ValueKind::EXACT && after.kind == ValueKind::EXACT;
    // The book's values are one tree's, consistent from move to move; a
    // move out of it is compared with a search's.
    const bool book = before.kind == ValueKind::BOOK && after.kind == ValueKind::BOOK;
    move.kind = exact ? ValueKind::EXACT : book ? ValueKind::BOOK : ValueKind::ESTIMATE;
    move.best_value = move.side * before.value;
    move.played_value = move.side * after.value;
    // A search's cut-offs can value the position after the move above the
    // one before it: that move lost nothing, and was as good as the best.
    move.cost = std::max(0, move.best_value - move.played_value);
    if (move.cost == 0 || move.best_square == move.square) {
      move.cost = 0;
      move.best_square = move.square;
    }
    moves.push_back(move);
  }
  return moves;
}

int turning_move(const std::vector<ReviewedMove>& moves, bool& changed_result) {
  // The move after which the outcome for BLACK last changed.
  int last_change = -1;
  for (int k = 0; k < static_cast<int>(moves.size()); ++k) {
    const ReviewedMove& move = moves[k];
    if (result_of(move.side * move.best_value) != result_of(move.side * move.played_value))
      last_change = k;
  }
  changed_result = last_change >= 0 && moves[last_change].is_mistake() &&
                   result_of(moves[last_change].played_value) <
                       result_of(moves[last_change].best_value);
  if (changed_result) return last_change;
  int costliest = -1;
  for (int k = 0; k < static_cast<int>(moves.size()); ++k)
    if (moves[k].is_mistake() && (costliest < 0 || moves[k].cost > moves[costliest].cost))
      costliest = k;
  return costliest;
}
