#include "search/endgame.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "eval/terminal.h"
#include "search/movegen.h"
#include "search/node_count.h"
#include "search/root_search.h"
#include "search/table.h"

// Below the root the search works in discs from the mover's side (negamax):
// every value of the rules is a margin x 100, or 0 where a shortened depth
// runs out. Moves are tried with the opponent's fewest replies first, under
// null windows, and positions met again are answered from the table.

namespace {

// Beyond any disc margin.
constexpr int NO_MARGIN = 65;
// With fewer empties than this the table costs more than it saves.
constexpr int TABLE_FROM_EMPTIES = 6;
// Up to this many empties, every line played to the end: the small solver.
constexpr int SMALL_EMPTIES = 5;
// Beyond any remaining depth, above or below 0: a pass never spends depth.
constexpr int DEPTH_LIMIT = 64;

int solve(Bitboard mover, Bitboard opponent, Bitboard moves, int depth, int alpha, int beta);

int disc_margin(Bitboard mover, Bitboard opponent) {
  return std::popcount(mover) - std::popcount(opponent);
}

// Lines of each kind through every square that are full (no empty square).
Bitboard full_rows(Bitboard filled) {
  Bitboard full = 0;
  for (int row = 0; row < 8; ++row)
    if (((filled >> (8 * row)) & 0xff) == 0xff) full |= 0xffULL << (8 * row);
  return full;
}

Bitboard full_columns(Bitboard filled) {
  Bitboard full = 0;
  for (int col = 0; col < 8; ++col) {
    const Bitboard column = 0x0101010101010101ULL << col;
    if ((filled & column) == column) full |= column;
  }
  return full;
}

// The diagonals of each direction, as masks.
constexpr std::array<Bitboard, 15> diagonals(bool rising) {
  std::array<Bitboard, 15> lines{};
  for (int square = 0; square < 64; ++square) {
    const int row = square / 8, col = square % 8;
    lines[rising ? row + col : row - col + 7] |= square_bit(square);
  }
  return lines;
}
constexpr std::array<Bitboard, 15> RISING = diagonals(true), FALLING = diagonals(false);

Bitboard full_diagonals(Bitboard filled, const std::array<Bitboard, 15>& lines) {
  Bitboard full = 0;
  for (const Bitboard line : lines)
    if ((filled & line) == line) full |= line;
  return full;
}

// Discs of `discs` that no move can ever flip: along each of the four lines
// through it, the line is full, or a neighbour on it is off the board or
// such a disc of the same colour.
Bitboard stable_discs(Bitboard discs, Bitboard filled) {
  constexpr Bitboard SIDE_COLUMNS = 0x8181818181818181ULL, TOP_BOTTOM = 0xff000000000000ffULL;
  const Bitboard rows = full_rows(filled) | SIDE_COLUMNS;
  const Bitboard columns = full_columns(filled) | TOP_BOTTOM;
  const Bitboard rising = full_diagonals(filled, RISING) | BORDER;
  const Bitboard falling = full_diagonals(filled, FALLING) | BORDER;
  Bitboard stable = discs & rows & columns & rising & falling;
  for (;;) {
    const Bitboard grown = discs & (rows | shift<0>(stable) | shift<1>(stable)) &
                           (columns | shift<2>(stable) | shift<5>(stable)) &
                           (rising | shift<3>(stable) | shift<4>(stable)) &
                           (falling | shift<6>(stable) | shift<7>(stable));
    if (grown == stable) return stable;
    stable = grown;
  }
}

// The children in the order to try them, with the replies open to the
// opponent after each; returns their number.
int order_moves(Bitboard mover, Bitboard opponent, Bitboard moves, int hint,
                std::array<int, MAX_MOVES>& squares, std::array<Bitboard, MAX_MOVES>& flips,
                std::array<Bitboard, MAX_MOVES>& replies_after) {
  std::array<int, MAX_MOVES> keys;
  int n = 0;
  for (Bitboard b = moves; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard f = flipped_discs(square, mover, opponent);
    const Bitboard next_mover = mover | f | square_bit(square), next_opponent = opponent & ~f;
    // Fewest replies first, a reply on a corner counting one and a half;
    // a corner of one's own is worth a reply.
    const Bitboard replies = legal_moves(next_opponent, next_mover);
    int key = -16 * std::popcount(replies) - 8 * std::popcount(replies & CORNERS);
    if (CORNERS & square_bit(square)) key += 16;
    if (square == hint) key = 1 << 20;
    assert(n < MAX_MOVES);
    int j = n++;
    for (; j > 0 && keys[j - 1] < key; --j) {
      keys[j] = keys[j - 1];
      squares[j] = squares[j - 1];
      flips[j] = flips[j - 1];
      replies_after[j] = replies_after[j - 1];
    }
    keys[j] = key;
    squares[j] = square;
    flips[j] = f;
    replies_after[j] = replies;
  }
  return n;
}

// The node where mover moves, moves being its legal moves; the children
// get depth - 1.
int solve_moves(Bitboard mover, Bitboard opponent, Bitboard moves, int depth, int alpha, int beta) {
  assert(alpha < beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  const int empties = std::popcount(~(mover | opponent));
  // Depths beyond the empties all mean the same: every line ends the game.
  const int tag = std::clamp(depth, 0, empties);
  // The mover ends with at most 64 discs less the opponent's that never
  // flip; when that cannot beat alpha, the node fails low. Only worth
  // computing when alpha is high enough to be beaten by no more than
  // every opponent disc.
  if (depth >= empties && alpha >= 64 - 2 * std::popcount(opponent)) {
    const int bound = 64 - 2 * std::popcount(stable_discs(opponent, mover | opponent));
    if (bound <= alpha) return bound;
  }
  const bool use_table = empties >= TABLE_FROM_EMPTIES;
  int hint = NO_SQUARE;
  if (use_table) {
    if (const TableEntry* hit = probe_table(mover, opponent, tag)) {
      if (hit->lower >= beta) return hit->lower;
      if (hit->upper <= alpha) return hit->upper;
      if (hit->lower == hit->upper) return hit->lower;
      hint = hit->best;
    }
  }

  std::array<int, MAX_MOVES> squares;
  std::array<Bitboard, MAX_MOVES> flips, replies;
  const int n = order_moves(mover, opponent, moves, hint, squares, flips, replies);

  const int alpha_in = alpha;
  int best = -NO_MARGIN, best_square = NO_SQUARE;
  for (int i = 0; i < n && alpha < beta; ++i) {
    const Bitboard next_mover = opponent & ~flips[i];
    const Bitboard next_opponent = mover | flips[i] | square_bit(squares[i]);
    int value;
    if (i == 0) {
      value = -solve(next_mover, next_opponent, replies[i], depth - 1, -beta, -alpha);
    } else {
      value = -solve(next_mover, next_opponent, replies[i], depth - 1, -alpha - 1, -alpha);
      if (value > alpha && value < beta)
        value = -solve(next_mover, next_opponent, replies[i], depth - 1, -beta, -value + 1);
    }
    if (value > best) {
      best = value;
      best_square = squares[i];
      alpha = std::max(alpha, best);
    }
  }

  if (use_table) {
    TableEntry entry;
    entry.first = mover;
    entry.second = opponent;
    entry.tag = static_cast<std::uint8_t>(tag);
    entry.lower = best > alpha_in ? best : -NO_MARGIN;
    entry.upper = best < beta ? best : NO_MARGIN;
    entry.best = static_cast<std::uint8_t>(best_square);
    store_table(entry);
  }
  return best;
}

// One empty square left: at most one more disc, by either side.
int solve_last(Bitboard mover, Bitboard opponent, int square) {
  assert(((mover | opponent) & square_bit(square)) == 0);
  ++search_nodes;
  const int margin = disc_margin(mover, opponent);
  if (const Bitboard flips = flipped_discs(square, mover, opponent))
    return margin + 2 * std::popcount(flips) + 1;
  if (const Bitboard flips = flipped_discs(square, opponent, mover))
    return margin - 2 * std::popcount(flips) - 1;
  return margin;
}

// Two empty squares: the mover tries each; if neither is legal, it passes.
int solve_two(Bitboard mover, Bitboard opponent, int first, int second, int alpha, int beta,
              bool passed) {
  assert(alpha < beta);
  ++search_nodes;
  // The mover's value after playing square, or -NO_MARGIN if it cannot.
  const auto play = [&](int square, int other) {
    if ((NEIGHBOURS[square] & opponent) == 0) return -NO_MARGIN;
    const Bitboard flips = flipped_discs(square, mover, opponent);
    if (flips == 0) return -NO_MARGIN;
    return -solve_last(opponent & ~flips, mover | flips | square_bit(square), other);
  };
  int best = play(first, second);
  if (best >= beta) return best;
  best = std::max(best, play(second, first));
  if (best > -NO_MARGIN) return best;
  if (passed) return disc_margin(mover, opponent);
  return -solve_two(opponent, mover, first, second, -beta, -alpha, true);
}

constexpr std::array<Bitboard, 4> QUADRANTS = {0x000000000f0f0f0fULL, 0x00000000f0f0f0f0ULL,
                                               0x0f0f0f0f00000000ULL, 0xf0f0f0f000000000ULL};

// A few empty squares left, every line to the end: no move generation, the
// empty squares are tried directly, those in quadrants with an odd number of
// empties first. passed: the opponent has just passed.
int solve_small(Bitboard mover, Bitboard opponent, int alpha, int beta, bool passed) {
  assert(alpha < beta);
  const Bitboard empties = ~(mover | opponent);
  if (std::popcount(empties) == 2)
    return solve_two(mover, opponent, std::countr_zero(empties), 63 - std::countl_zero(empties),
                     alpha, beta, passed);
  ++search_nodes;
  Bitboard odd = 0;
  for (const Bitboard q : QUADRANTS)
    if (std::popcount(empties & q) & 1) odd |= q;
  int best = -NO_MARGIN;
  for (const Bitboard part : {empties & odd, empties & ~odd}) {
    for (Bitboard b = part; b != 0; b &= b - 1) {
      const int square = std::countr_zero(b);
      if ((NEIGHBOURS[square] & opponent) == 0) continue;
      const Bitboard flips = flipped_discs(square, mover, opponent);
      if (flips == 0) continue;
      const Bitboard next_mover = opponent & ~flips;
      const Bitboard next_opponent = mover | flips | square_bit(square);
      const int value = -solve_small(next_mover, next_opponent, -beta, -alpha, false);
      if (value > best) {
        best = value;
        if (value > alpha && (alpha = value) >= beta) return best;
      }
    }
  }
  if (best > -NO_MARGIN) return best;
  if (passed) return disc_margin(mover, opponent);
  return -solve_small(opponent, mover, -beta, -alpha, true);
}

// The node reached after the opponent's move, mover to move; moves are
// mover's legal moves.
int solve(Bitboard mover, Bitboard opponent, Bitboard moves, int depth, int alpha, int beta) {
  assert(alpha < beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  const int empty_count = std::popcount(~(mover | opponent));
  if (empty_count <= SMALL_EMPTIES && depth >= empty_count) {
    if (empty_count == 0) {
      ++search_nodes;
      return disc_margin(mover, opponent);
    }
    if (empty_count == 1) return solve_last(mover, opponent, std::countr_zero(~(mover | opponent)));
    return solve_small(mover, opponent, alpha, beta, false);
  }
  ++search_nodes;
  if (moves == 0) {
    const Bitboard replies = legal_moves(opponent, mover);
    if (replies == 0) return disc_margin(mover, opponent);
    // A pass never tests the depth: the side that moved moves again.
    return -solve_moves(opponent, mover, replies, depth, -beta, -alpha);
  }
  if (depth <= 0) return 0;
  return solve_moves(mover, opponent, moves, depth, alpha, beta);
}

// solve() for a wide window, as a series of null-window searches that close
// in on the value from a guess (each answered partly from the table), which
// costs less than one search with the wide window.
int solve_wide(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta) {
  assert(alpha < beta);
  const Bitboard moves = legal_moves(mover, opponent);
  if (beta - alpha <= 2) return solve(mover, opponent, moves, depth, alpha, beta);
  int lower = alpha, upper = beta;
  int guess = std::clamp(disc_margin(mover, opponent) / 4, alpha + 1, beta - 1);
  while (lower < upper && lower < beta && upper > alpha) {
    const int test = guess == lower ? guess + 1 : guess;
    guess = solve(mover, opponent, moves, depth, test - 1, test);
    if (guess < test)
      upper = guess;
    else
      lower = guess;
  }
  return lower >= beta ? lower : upper;
}

// Disc bounds for a window in points, so that a disc value beyond them is
// beyond the window too.
int floor_discs(Score points) {
  return std::clamp(points, -NO_MARGIN * 100, NO_MARGIN * 100) / 100 -
         (points < 0 && points % 100 != 0);
}
int ceil_discs(Score points) {
  return std::clamp(points, -NO_MARGIN * 100, NO_MARGIN * 100) / 100 +
         (points > 0 && points % 100 != 0);
}

}  // namespace

Score search_endgame(const Board& r_othello, int& row, int& col, int turn, int depth, Score alpha,
                     Score beta, int counter) {
  assert(alpha <= beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  // counter is the root's move number plus the plies below it, so the call
  // is the root at ply 0.
  const int ply = counter - move_number;
  assert(ply >= 0);
  search_nodes = 0;
  new_table_generation();
  Discs discs = discs_from_board(r_othello);
  if (ply != 0) {
    // Asked about the node after an incoming move: take that move first.
    const int mover = -turn, square = row * 8 + col;
    const Bitboard flips = flipped_discs(square, discs_of(discs, mover), discs_of(discs, turn));
    discs = with_move(discs, mover, square, flips);
    const int status = turn_status_of(discs_of(discs, turn), discs_of(discs, -turn));
    if (status == 0) return final_margin_of(discs);
    if (status == 1 && depth <= 0) return 0;
    if (status == -1) turn = -turn;
  }
  CandidateList list;
  list_moves(discs, turn, false, list);
  const auto child = [&](int i, Score a, Score b) {
    const Candidate& m = list.moves[i];
    const Discs next = with_move(discs, turn, m.square, m.flips);
    // The child's mover is -turn; its window and value are turned to match.
    const int low = floor_discs(a), high = ceil_discs(b);
    const Bitboard mover = discs_of(next, -turn), opponent = discs_of(next, turn);
    const int value = solve_wide(mover, opponent, depth - 1, -turn == BLACK ? low : -high,
                                 -turn == BLACK ? high : -low);
    return -turn * value * MARGIN_SCALE;
  };
  // Guess: fewest replies for the opponent first.
  const auto guess = [&](int i) {
    const Discs next = with_move(discs, turn, list.moves[i].square, list.moves[i].flips);
    return -std::popcount(legal_moves(discs_of(next, -turn), discs_of(next, turn)));
  };
  return search_root_list(list, turn, alpha, beta, row, col, child, guess);
}
