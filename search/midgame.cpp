#include "search/midgame.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "eval/final_margin.h"
#include "eval/leaf.h"
#include "eval/openness.h"
#include "search/movegen.h"
#include "search/principal_line.h"
#include "search/root_search.h"
#include "search/search_context.h"

// The search finds the value of the tree the rules span, not the rules' own
// sequence of calls: below the root, moves are tried best-guess first, with
// null windows, and positions met again (the same discs, side to move and
// remaining depth) are answered from the table.
//
// A node's value depends on the path only through the path sum: every leaf
// below it adds the same amount to that sum, while a finished game scores
// its margin whatever the sum. So the value, as a function of the path sum
// s, never falls as s rises and never rises faster than s. The table keeps
// bounds with the sum they were found at: shifted with the sum when no
// finished game entered the search below, otherwise only carried over as
// far as those two facts allow.

namespace {

constexpr int PRUNED_AT_ROOT_UNTIL = 25;
constexpr int PRUNED_BELOW_ROOT_UNTIL = 20;
// Beyond any score: margins are at most 6400, and a path sum gains at most
// a few hundred per move.
constexpr Score UNBOUNDED = 1 << 28;
// Table entry flag: no finished game entered the bounds.
constexpr std::uint8_t SHIFTS_WITH_SUM = 1;
constexpr int MAX_TAG_DEPTH = 62;
// Beyond any remaining depth, above or below 0: a pass never spends depth,
// so below the horizon it falls by one per disc placed.
constexpr int DEPTH_LIMIT = 64;
constexpr int WHITE_TAG = 64;

// One entry call's state.
struct SearchState {
  SearchThread& thread;
  int weight = 0;             // the X-square weight of this call
  bool pruned_below = false;  // nodes after a move use the pruned generator
  // Finished games met, counting table bounds that rested on one.
  std::uint64_t finishes = 0;
};

struct Child {
  int square;
  Bitboard flips;
  Score score;  // move score
  int order;
};

// Depths at or below 0 all mean a leaf unless the node passes.
int tag_of(int turn, int depth) {
  return std::clamp(depth, 0, MAX_TAG_DEPTH) | (turn == WHITE ? WHITE_TAG : 0);
}

Score leaf_value(const Discs& discs, Bitboard black_moves, Bitboard white_moves, Score sum) {
  return sum + mobility_of(black_moves, white_moves) + edge_rows_of(discs) + edge_cols_of(discs);
}

Score lower_at(const TableEntry& e, Score sum) {
  if (e.lower <= -UNBOUNDED) return -UNBOUNDED;
  return e.lower + ((e.flags & SHIFTS_WITH_SUM) ? sum : std::min(sum, e.anchor));
}

Score upper_at(const TableEntry& e, Score sum) {
  if (e.upper >= UNBOUNDED) return UNBOUNDED;
  return e.upper + ((e.flags & SHIFTS_WITH_SUM) ? sum : std::max(sum, e.anchor));
}

Score node_value(SearchState& state, const Discs& discs, int turn, int depth, Score alpha,
                 Score beta, Score sum);

int gather_children(const SearchState& state, const Discs& discs, int side, Bitboard moves,
                    bool pruned, int hint, std::array<Child, MAX_MOVES>& children) {
  const Bitboard empties = ~(discs.black | discs.white);
  const Bitboard mover = discs_of(discs, side), opponent = discs_of(discs, -side);
  int n = 0;
  const auto add = [&](int square, Bitboard flips) {
    assert(n < MAX_MOVES);
    const Score score = score_of_move(square, flips, empties, side, state.weight);
    // Best guess first: the move the table remembers, then the better move
    // score for the mover.
    const int order = square == hint ? 1 << 20 : side * score;
    children[n++] = {square, flips, score, order};
  };
  if (pruned) {
    CandidateList list;
    list_moves(discs, side, true, list);
    for (int i = 0; i < list.count; ++i) add(list.moves[i].square, list.moves[i].flips);
  } else {
    for (Bitboard b = moves; b != 0; b &= b - 1) {
      const int square = std::countr_zero(b);
      add(square, flipped_discs(square, mover, opponent));
    }
  }
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && children[j].order > children[j - 1].order; --j)
      std::swap(children[j], children[j - 1]);
  return n;
}

// The node where side moves, with its moves listed by the rules' generator
// (pruned or all). tag keys the node: the side whose turn it was after the
// incoming move, before any pass, and the remaining depth.
Score search_moves(SearchState& state, const Discs& discs, int side, Bitboard moves, int depth,
                   Score alpha, Score beta, Score sum, bool pruned, int tag) {
  assert(alpha < beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  int hint = NO_SQUARE;
  if (TableEntry hit; state.thread.context.table.probe(discs.black, discs.white, tag, hit)) {
    const Score lower = lower_at(hit, sum), upper = upper_at(hit, sum);
    if (lower >= beta || upper <= alpha || lower == upper) {
      if (!(hit.flags & SHIFTS_WITH_SUM)) ++state.finishes;
      return lower >= beta ? lower : upper;
    }
    hint = hit.best;
  }

  std::array<Child, MAX_MOVES> children;
  const int n = gather_children(state, discs, side, moves, pruned, hint, children);
  const Score alpha_in = alpha, beta_in = beta;
  const std::uint64_t finishes_in = state.finishes;
  Score best = side == BLACK ? -UNBOUNDED : UNBOUNDED;
  int best_square = NO_SQUARE;
  for (int i = 0; i < n && alpha < beta; ++i) {
    const Child& c = children[i];
    const Discs next = with_move(discs, side, c.square, c.flips);
    const Score child_sum = sum + c.score;
    Score value;
    if (i == 0) {
      value = node_value(state, next, -side, depth - 1, alpha, beta, child_sum);
    } else if (side == BLACK) {
      value = node_value(state, next, -side, depth - 1, alpha, alpha + 1, child_sum);
      if (value > alpha && value < beta)
        value = node_value(state, next, -side, depth - 1, value - 1, beta, child_sum);
    } else {
      value = node_value(state, next, -side, depth - 1, beta - 1, beta, child_sum);
      if (value < beta && value > alpha)
        value = node_value(state, next, -side, depth - 1, alpha, value + 1, child_sum);
    }
    if (side == BLACK ? value > best : value < best) {
      best = value;
      best_square = c.square;
      if (side == BLACK)
        alpha = std::max(alpha, best);
      else
        beta = std::min(beta, best);
    }
  }

  TableEntry entry;
  entry.first = discs.black;
  entry.second = discs.white;
  entry.tag = static_cast<std::uint8_t>(tag);
  entry.depth = static_cast<std::uint8_t>(tag & ~WHITE_TAG);
  // The table keeps 24 bits of the sum: path sums stay within a few
  // thousand.
  assert(sum > -(1 << 23) && sum < (1 << 23));
  entry.anchor = sum;
  entry.lower = best > alpha_in ? best - sum : -UNBOUNDED;
  entry.upper = best < beta_in ? best - sum : UNBOUNDED;
  entry.flags = state.finishes == finishes_in ? SHIFTS_WITH_SUM : 0;
  entry.best = static_cast<std::uint8_t>(best_square);
  state.thread.context.table.store(entry);
  return best;
}

// The node reached after -turn's move: discs already hold it and sum
// includes its score.
Score node_value(SearchState& state, const Discs& discs, int turn, int depth, Score alpha,
                 Score beta, Score sum) {
  assert(alpha < beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  ++state.thread.nodes;
  const Bitboard mover = discs_of(discs, turn), opponent = discs_of(discs, -turn);
  const Bitboard moves = legal_moves(mover, opponent);
  if (moves == 0) {
    const Bitboard replies = legal_moves(opponent, mover);
    if (replies == 0) {
      ++state.finishes;
      return final_margin_of(discs);
    }
    // A pass never tests the depth: the side that moved moves again.
    return search_moves(state, discs, -turn, replies, depth, alpha, beta, sum, false,
                        tag_of(turn, depth));
  }
  if (depth <= 0) {
    const Bitboard replies = legal_moves(opponent, mover);
    return turn == BLACK ? leaf_value(discs, moves, replies, sum)
                         : leaf_value(discs, replies, moves, sum);
  }
  return search_moves(state, discs, turn, moves, depth, alpha, beta, sum, state.pruned_below,
                      tag_of(turn, depth));
}

}  // namespace

Score search_midgame(SearchThread& thread, const Board& r_othello, int& row, int& col, int turn,
                     int depth, Score alpha, Score beta, Score accumulated, int counter) {
  assert(alpha <= beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  // The phase of the whole search; counter is the root's move number plus
  // the plies below it, so the call is the root at ply 0. The root's move
  // number is its discs less the four of the start, less one.
  Discs discs = discs_from_board(r_othello);
  const int number = std::popcount(discs.black | discs.white) - 3;
  const int ply = counter - number;
  assert(ply >= 0);
  thread.context.start();
  thread.restart();
  SearchState state{thread, x_square_weight(number), number <= PRUNED_BELOW_ROOT_UNTIL, 0};
  CandidateList list;
  if (ply == 0) {
    list_moves(discs, turn, number <= PRUNED_AT_ROOT_UNTIL, list);
  } else {
    // Asked about the node after an incoming move: take that move first.
    const int mover = -turn, square = row * 8 + col;
    const Bitboard empties = ~(discs.black | discs.white);
    const Bitboard flips = flipped_discs(square, discs_of(discs, mover), discs_of(discs, turn));
    const Score score = score_of_move(square, flips, empties, mover, state.weight);
    discs = with_move(discs, mover, square, flips);
    const Bitboard moves = legal_moves(discs_of(discs, turn), discs_of(discs, -turn));
    const Bitboard replies = legal_moves(discs_of(discs, -turn), discs_of(discs, turn));
    if (moves == 0 && replies == 0) return final_margin_of(discs);
    accumulated += score;
    if (moves == 0) {
      turn = -turn;
      list_moves(discs, turn, false, list);
    } else if (depth <= 0) {
      return turn == BLACK ? leaf_value(discs, moves, replies, accumulated)
                           : leaf_value(discs, replies, moves, accumulated);
    } else {
      list_moves(discs, turn, state.pruned_below, list);
    }
  }
  const Bitboard empties = ~(discs.black | discs.white);
  const auto score_of = [&](int i) {
    return score_of_move(list.moves[i].square, list.moves[i].flips, empties, turn, state.weight);
  };
  const auto child = [&](int i, Score a, Score b) {
    const Candidate& m = list.moves[i];
    return node_value(state, with_move(discs, turn, m.square, m.flips), -turn, depth - 1, a, b,
                      accumulated + score_of(i));
  };
  // Guess: the better move score for the mover first.
  const auto guess = [&](int i) { return turn * score_of(i); };
  return search_root_list(list, turn, alpha, beta, row, col, child, guess);
}

std::vector<int> midgame_line(const SearchThread& thread, const Board& board, int turn,
                              int square, int depth, int length) {
  Discs discs = discs_from_board(board);
  discs = with_move(discs, turn, square,
                    flipped_discs(square, discs_of(discs, turn), discs_of(discs, -turn)));
  // The node after each move is keyed by the side whose turn it is there,
  // before any pass, and the depth left, as node_value keys it.
  turn = -turn;
  --depth;
  std::vector<int> line;
  while (static_cast<int>(line.size()) < length && depth > 0) {
    int mover = turn;
    Bitboard moves = legal_moves(discs_of(discs, turn), discs_of(discs, -turn));
    if (moves == 0) {
      mover = -turn;
      moves = legal_moves(discs_of(discs, mover), discs_of(discs, turn));
      if (moves == 0) break;
      line.push_back(PASS_SQUARE);
    }
    TableEntry hit;
    if (!thread.context.table.probe(discs.black, discs.white, tag_of(turn, depth), hit) ||
        hit.best >= 64 || (moves & square_bit(hit.best)) == 0)
      break;
    line.push_back(hit.best);
    discs = with_move(discs, mover, hit.best,
                      flipped_discs(hit.best, discs_of(discs, mover), discs_of(discs, -mover)));
    turn = -mover;
    --depth;
  }
  while (!line.empty() && line.back() == PASS_SQUARE) line.pop_back();
  return line;
}
