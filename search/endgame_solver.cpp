// The exact endgame solver (see endgame_solver.h). This one source is
// compiled once for each kind of processor, by search/CMakeLists.txt, which
// gives each compile its namespace and, but for the portable build, the
// instructions its code may use (search/build_target.h), and the AVX2
// build's legal moves (search/build_moves.h).
//
// The search works in discs from the mover's side (negamax): every value of
// the rules is a margin x 100, or 0 where a shortened depth runs out. Moves
// are tried with the opponent's fewest replies first, under null windows,
// and positions met again are answered from the table. Close to the end,
// solvers of their own try the empty squares directly.
#include "search/endgame_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "board/bitboard.h"
#include "search/movegen.h"
#include "search/search_context.h"
#include "search/table.h"

// Only the code below may use the build's instructions, build_moves.h's
// legal moves among it.
#include "search/build_target.h"
BUILD_TARGET_PUSH
#include "search/build_moves.h"

namespace BUILD_NAMESPACE {

// Beyond any disc margin.
constexpr int NO_MARGIN = 65;
// With fewer empties than this the table costs more than it saves.
constexpr int TABLE_FROM_EMPTIES = 7;
// From this many empties a node first looks up its children in the table.
constexpr int CHILD_CUT_FROM_EMPTIES = 9;
// Up to this many empties, every line played to the end: the small solver.
constexpr int SMALL_EMPTIES = 6;
// With this many empties the small solver keeps its results in the small
// table: fewer, and the lookups cost more than they save.
constexpr int SMALL_TABLE_EMPTIES = 6;
// Beyond any remaining depth, above or below 0: a pass never spends depth.
constexpr int DEPTH_LIMIT = 64;
// From this many empties, threads that search together spread over the
// moves (see SearchContext::busy); below, a node is over too soon to pay.
constexpr int SHARED_FROM_EMPTIES = 12;

int solve(SearchThread& t, Bitboard mover, Bitboard opponent, Bitboard moves, int depth, int alpha,
          int beta);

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

// The four quadrants of the board; QUADRANT_SETS[parity] joins those whose
// bit is set in parity.
constexpr std::array<Bitboard, 4> QUADRANTS = {0x000000000f0f0f0fULL, 0x00000000f0f0f0f0ULL,
                                               0x0f0f0f0f00000000ULL, 0xf0f0f0f000000000ULL};
constexpr std::array<Bitboard, 16> QUADRANT_SETS = [] {
  std::array<Bitboard, 16> sets{};
  for (int parity = 0; parity < 16; ++parity)
    for (int q = 0; q < 4; ++q)
      if (parity >> q & 1) sets[parity] |= QUADRANTS[q];
  return sets;
}();

// The quadrants holding an odd number of empty squares.
Bitboard odd_quadrants(Bitboard empties) {
  Bitboard odd = 0;
  for (const Bitboard q : QUADRANTS)
    if (std::popcount(empties & q) & 1) odd |= q;
  return odd;
}

// The bit of square's quadrant in a parity mask.
int quadrant_bit(int square) {
  return 1 << (((square >> 4) & 2) | ((square >> 2) & 1));
}

// The children in the order to try them, with the replies open to the
// opponent after each; returns their number. The table slots of children
// that will look there (child_tag >= 0 for the table, child_small for the
// small table) start loading meanwhile.
int order_moves(const SearchContext& context, Bitboard mover, Bitboard opponent, Bitboard moves,
                int child_tag, bool child_small, std::array<int, MAX_MOVES>& squares,
                std::array<Bitboard, MAX_MOVES>& flips,
                std::array<Bitboard, MAX_MOVES>& replies_after) {
  std::array<int, MAX_MOVES> keys;
  const Bitboard odd = odd_quadrants(~(mover | opponent));
  int n = 0;
  for (Bitboard b = moves; b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard f = flipped_discs(square, mover, opponent);
    const Bitboard next_mover = mover | f | square_bit(square), next_opponent = opponent & ~f;
    if (child_tag >= 0) context.table.prefetch(next_opponent, next_mover, child_tag);
    if (child_small) context.small_table.prefetch(next_opponent, next_mover);
    // Fewest replies first, a reply on a corner counting one and a half;
    // a corner of one's own is worth a reply.
    const Bitboard replies = moves_of(next_opponent, next_mover);
    int key = -16 * std::popcount(replies) - 8 * std::popcount(replies & CORNERS);
    if (CORNERS & square_bit(square)) key += 16;
    // A move into a quadrant with an odd number of empties is worth half a reply.
    if (odd & square_bit(square)) key += 8;
    // The empty squares next to one's own discs are where the opponent may
    // move later: fewer is better.
    key -= 6 * std::popcount(neighbours(next_mover) & ~(next_mover | next_opponent));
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
int solve_moves(SearchThread& t, Bitboard mover, Bitboard opponent, Bitboard moves, int depth,
                int alpha, int beta) {
  assert(alpha < beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  const int empties = std::popcount(~(mover | opponent));
  // Depths beyond the empties all mean the same: every line ends the game.
  const int tag = std::clamp(depth, 0, empties);
  const bool use_table = empties >= TABLE_FROM_EMPTIES;
  // The mover ends with at most 64 discs less the opponent's that never
  // flip; when that cannot beat alpha, the node fails low. Only worth
  // computing when alpha is high enough to be beaten by no more than
  // every opponent disc.
  if (depth >= empties && alpha >= 64 - 2 * std::popcount(opponent)) {
    const int bound = 64 - 2 * std::popcount(stable_discs(opponent, mover | opponent));
    if (bound <= alpha) return bound;
  }
  int hint = NO_SQUARE;
  if (use_table) {
    if (TableEntry hit; t.context.table.probe(mover, opponent, tag, hit)) {
      if (hit.lower >= beta) return hit.lower;
      if (hit.upper <= alpha) return hit.upper;
      if (hit.lower == hit.upper) return hit.lower;
      hint = hit.best;
    }
  }

  const int alpha_in = alpha;
  int best = -NO_MARGIN, best_square = NO_SQUARE;
  // Searches one child; the first with the whole window, the others with a
  // null window first. True when the node is cut off.
  const auto try_move = [&](int square, Bitboard flips, Bitboard replies) {
    const Bitboard next_mover = opponent & ~flips;
    const Bitboard next_opponent = mover | flips | square_bit(square);
    int value;
    if (best == -NO_MARGIN) {
      value = -solve(t, next_mover, next_opponent, replies, depth - 1, -beta, -alpha);
    } else {
      value = -solve(t, next_mover, next_opponent, replies, depth - 1, -alpha - 1, -alpha);
      if (value > alpha && value < beta)
        value = -solve(t, next_mover, next_opponent, replies, depth - 1, -beta, -value + 1);
    }
    // A stopped search leaves at once: its values are no values.
    if (t.stopped) return true;
    if (value > best) {
      best = value;
      best_square = square;
      alpha = std::max(alpha, best);
    }
    return alpha >= beta;
  };

  // The table's move first, before the others are ordered: it often ends
  // the node alone.
  bool cut = false;
  if (hint != NO_SQUARE && (moves & square_bit(hint))) {
    const Bitboard f = flipped_discs(hint, mover, opponent);
    cut = try_move(hint, f, moves_of(opponent & ~f, mover | f | square_bit(hint)));
    moves &= ~square_bit(hint);
  }
  if (!cut) {
    std::array<int, MAX_MOVES> squares;
    std::array<Bitboard, MAX_MOVES> flips, replies;
    // A child's table key, if it has one (a pass keeps the depth, but that
    // child only misses its early load).
    const int child_tag =
        empties - 1 >= TABLE_FROM_EMPTIES ? std::clamp(depth - 1, 0, empties - 1) : -1;
    // A child left to the small solver keeps every line to the end.
    const bool child_small = empties - 1 == SMALL_TABLE_EMPTIES && depth - 1 >= empties - 1;
    const int n = order_moves(t.context, mover, opponent, moves, child_tag, child_small, squares,
                              flips, replies);
    // A child whose table bound already beats the window ends the node
    // before any child is searched.
    if (child_tag >= 0 && empties >= CHILD_CUT_FROM_EMPTIES) {
      for (int i = 0; i < n && !cut; ++i) {
        TableEntry hit;
        if (t.context.table.probe(opponent & ~flips[i], mover | flips[i] | square_bit(squares[i]),
                                  child_tag, hit) &&
            -hit.upper >= beta) {
          best = -hit.upper;
          best_square = squares[i];
          cut = true;
        }
      }
    }
    if (t.context.shared() && empties >= SHARED_FROM_EMPTIES) {
      // Beside other threads: a move whose position another thread is
      // searching waits until the others are done (the first move never
      // waits), by when its value is most likely in the table.
      std::array<int, MAX_MOVES> later;
      int waiting = 0;
      const auto search_child = [&](int i) {
        const Bitboard next_mover = opponent & ~flips[i];
        const Bitboard next_opponent = mover | flips[i] | square_bit(squares[i]);
        t.context.enter(next_mover, next_opponent);
        cut = try_move(squares[i], flips[i], replies[i]);
        t.context.leave(next_mover, next_opponent);
      };
      for (int i = 0; i < n && !cut; ++i) {
        if (best != -NO_MARGIN &&
            t.context.busy(opponent & ~flips[i], mover | flips[i] | square_bit(squares[i])))
          later[waiting++] = i;
        else
          search_child(i);
      }
      for (int k = 0; k < waiting && !cut; ++k) search_child(later[k]);
    } else {
      for (int i = 0; i < n && !cut && !try_move(squares[i], flips[i], replies[i]); ++i) {
      }
    }
  }

  if (t.stopped) return 0;
  if (use_table) {
    TableEntry entry;
    entry.first = mover;
    entry.second = opponent;
    entry.tag = static_cast<std::uint8_t>(tag);
    entry.depth = static_cast<std::uint8_t>(tag);
    entry.lower = best > alpha_in ? best : -NO_MARGIN;
    entry.upper = best < beta ? best : NO_MARGIN;
    entry.best = static_cast<std::uint8_t>(best_square);
    t.context.table.store(entry);
  }
  return best;
}

// LAST_FLIPS[x][line]: the discs that a disc placed on cell x of a full line
// of eight flips, the bits of line being the mover's cells and every other
// cell the opponent's (bit x is ignored). A line shorter than eight, read
// with zeros beyond its end, gets the right count: a run that reaches the
// end flips nothing.
constexpr std::array<std::array<std::uint8_t, 256>, 8> LAST_FLIPS = [] {
  std::array<std::array<std::uint8_t, 256>, 8> table{};
  for (int x = 0; x < 8; ++x)
    for (int line = 0; line < 256; ++line) {
      int count = 0;
      for (const int step : {-1, 1}) {
        int run = 0, cell = x + step;
        while (cell >= 0 && cell < 8 && !(line >> cell & 1)) ++run, cell += step;
        if (cell >= 0 && cell < 8) count += run;
      }
      table[x][line] = static_cast<std::uint8_t>(count);
    }
  return table;
}();

// The discs that a disc of the side whose discs are `own` flips on square,
// the only empty square, line by line as flipped_discs finds them.
int last_flip_count(int square, Bitboard own) {
  using namespace bitboard_detail;
  const unsigned row = static_cast<unsigned>(square) >> 3, col = static_cast<unsigned>(square) & 7;
  return LAST_FLIPS[col][row_byte(own, row)] + LAST_FLIPS[row][column_byte(own, col)] +
         LAST_FLIPS[col][diagonal_byte(own & SQUARE_DIAGONALS[square].rising)] +
         LAST_FLIPS[col][diagonal_byte(own & SQUARE_DIAGONALS[square].falling)];
}

// One empty square left: at most one more disc, by either side. Only the
// mover's discs are needed, the board being full otherwise. When the mover
// cannot play it ends with no more than its margin now, so the opponent's
// move is looked at only if that margin beats alpha.
int solve_last(SearchThread& t, Bitboard mover, int square, int alpha) {
  assert(std::popcount(mover) <= 63 && !(mover & square_bit(square)));
  ++t.nodes;
  const int margin = 2 * std::popcount(mover) - 63;
  if (const int flips = last_flip_count(square, mover)) return margin + 2 * flips + 1;
  if (margin <= alpha) return margin;
  if (const int flips = last_flip_count(square, ~mover)) return margin - 2 * flips - 1;
  return margin;
}

// Below, the small solvers search null windows only: (alpha, alpha + 1).
// A value above alpha is a lower bound, one at or below it an upper bound.
// alpha may lie beyond every margin: the root's window in discs rounds the
// int range outwards, to -66 and 66, and a child's alpha is -beta.
constexpr bool null_window_alpha(int alpha) {
  return alpha >= -NO_MARGIN - 1 && alpha <= NO_MARGIN;
}

// Two empty squares: the mover tries each; if neither is legal, it passes.
int solve_two(SearchThread& t, Bitboard mover, Bitboard opponent, int first, int second, int alpha,
              bool passed) {
  assert(null_window_alpha(alpha));
  ++t.nodes;
  int best = -NO_MARGIN;
  if (NEIGHBOURS[first] & opponent) {
    if (const Bitboard flips = flipped_discs(first, mover, opponent)) {
      best = -solve_last(t, opponent & ~flips, second, -alpha - 1);
      if (best > alpha) return best;
    }
  }
  if (NEIGHBOURS[second] & opponent) {
    if (const Bitboard flips = flipped_discs(second, mover, opponent))
      best = std::max(best, -solve_last(t, opponent & ~flips, first, -alpha - 1));
  }
  if (best > -NO_MARGIN) return best;
  if (passed) return disc_margin(mover, opponent);
  return -solve_two(t, opponent, mover, first, second, -alpha - 1, true);
}

// Three empty squares, tried in the order given; the two left after a move
// keep their order.
int solve_three(SearchThread& t, Bitboard mover, Bitboard opponent, int first, int second,
                int third, int alpha, bool passed) {
  assert(null_window_alpha(alpha));
  ++t.nodes;
  int best = -NO_MARGIN;
  // Plays square; true when the value beats alpha.
  const auto play = [&](int square, int next, int last) {
    if ((NEIGHBOURS[square] & opponent) == 0) return false;
    const Bitboard flips = flipped_discs(square, mover, opponent);
    if (flips == 0) return false;
    const int value = -solve_two(t, opponent & ~flips, mover | flips | square_bit(square), next,
                                 last, -alpha - 1, false);
    best = std::max(best, value);
    return value > alpha;
  };
  if (play(first, second, third) || play(second, first, third) || play(third, first, second))
    return best;
  if (best > -NO_MARGIN) return best;
  if (passed) return disc_margin(mover, opponent);
  return -solve_three(t, opponent, mover, first, second, third, -alpha - 1, true);
}

// Four empty squares, tried in the order given (the parity order of this
// node); each child keeps the other three in that order rather than sorting
// them again.
int solve_four(SearchThread& t, Bitboard mover, Bitboard opponent,
               const std::array<int, 4>& squares, int alpha, bool passed) {
  assert(null_window_alpha(alpha));
  ++t.nodes;
  int best = -NO_MARGIN;
  // Plays squares[i]; true when the value beats alpha.
  const auto play = [&](int i) {
    const int square = squares[i];
    if ((NEIGHBOURS[square] & opponent) == 0) return false;
    const Bitboard flips = flipped_discs(square, mover, opponent);
    if (flips == 0) return false;
    const int a = squares[i == 0 ? 1 : 0], b = squares[i <= 1 ? 2 : 1], c = squares[i <= 2 ? 3 : 2];
    const int value = -solve_three(t, opponent & ~flips, mover | flips | square_bit(square), a, b,
                                   c, -alpha - 1, false);
    best = std::max(best, value);
    return value > alpha;
  };
  if (play(0) || play(1) || play(2) || play(3)) return best;
  if (best > -NO_MARGIN) return best;
  if (passed) return disc_margin(mover, opponent);
  return -solve_four(t, opponent, mover, squares, -alpha - 1, true);
}

// A few empty squares left (empty_count of them), every line to the end: no
// move generation, the empty squares are tried directly, those in quadrants
// with an odd number of empties first. parity has a bit for each such
// quadrant; passed: the opponent has just passed.
int solve_small(SearchThread& t, Bitboard mover, Bitboard opponent, int empty_count, int parity,
                int alpha, bool passed) {
  assert(null_window_alpha(alpha));
  assert(std::popcount(~(mover | opponent)) == empty_count);
  const Bitboard empties = ~(mover | opponent);
  if (empty_count == 2)
    return solve_two(t, mover, opponent, std::countr_zero(empties), 63 - std::countl_zero(empties),
                     alpha, passed);
  const Bitboard odd = QUADRANT_SETS[parity];
  if (empty_count <= 4) {
    std::array<int, 4> squares;
    int n = 0;
    for (const Bitboard part : {empties & odd, empties & ~odd})
      for (Bitboard b = part; b != 0; b &= b - 1) squares[n++] = std::countr_zero(b);
    if (empty_count == 4) return solve_four(t, mover, opponent, squares, alpha, passed);
    return solve_three(t, mover, opponent, squares[0], squares[1], squares[2], alpha, passed);
  }
  const bool kept = empty_count == SMALL_TABLE_EMPTIES;
  if (int lower, upper; kept && t.context.small_table.probe(mover, opponent, lower, upper)) {
    if (lower > alpha) return lower;
    if (upper <= alpha) return upper;
  }
  // Every way out of the node: the value, kept in the small table first.
  const auto result = [&](int value) {
    if (kept) t.context.small_table.store(mover, opponent, alpha, alpha + 1, value);
    return value;
  };
  ++t.nodes;
  int best = -NO_MARGIN;
  for (const Bitboard part : {empties & odd, empties & ~odd}) {
    for (Bitboard b = part; b != 0; b &= b - 1) {
      const int square = std::countr_zero(b);
      if ((NEIGHBOURS[square] & opponent) == 0) continue;
      const Bitboard flips = flipped_discs(square, mover, opponent);
      if (flips == 0) continue;
      const Bitboard next_mover = opponent & ~flips;
      const Bitboard next_opponent = mover | flips | square_bit(square);
      const int value = -solve_small(t, next_mover, next_opponent, empty_count - 1,
                                     parity ^ quadrant_bit(square), -alpha - 1, false);
      if (value > best) {
        best = value;
        if (value > alpha) return result(best);
      }
    }
  }
  if (best > -NO_MARGIN) return result(best);
  if (passed) return result(disc_margin(mover, opponent));
  return result(-solve_small(t, opponent, mover, empty_count, parity, -alpha - 1, true));
}

// The small solver's way in: the parity of each quadrant counted once, and
// a wider window closed in on by null windows from below (windows here are
// at most two wide).
int solve_few(SearchThread& t, Bitboard mover, Bitboard opponent, int empty_count, int alpha,
              int beta) {
  const Bitboard empties = ~(mover | opponent);
  if (empty_count == 0) {
    ++t.nodes;
    return disc_margin(mover, opponent);
  }
  if (empty_count == 1) return solve_last(t, mover, std::countr_zero(empties), alpha);
  int parity = 0;
  for (int q = 0; q < 4; ++q)
    if (std::popcount(empties & QUADRANTS[q]) & 1) parity |= 1 << q;
  int value = solve_small(t, mover, opponent, empty_count, parity, alpha, false);
  // value > alpha is a lower bound: exact once a test fails to beat it.
  while (value > alpha && value < beta) {
    const int above = solve_small(t, mover, opponent, empty_count, parity, value, false);
    if (above <= value) break;
    value = above;
  }
  return value;
}

// The node reached after the opponent's move, mover to move; moves are
// mover's legal moves.
int solve(SearchThread& t, Bitboard mover, Bitboard opponent, Bitboard moves, int depth, int alpha,
          int beta) {
  assert(alpha < beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  const int empty_count = std::popcount(~(mover | opponent));
  if (empty_count <= SMALL_EMPTIES && depth >= empty_count)
    return solve_few(t, mover, opponent, empty_count, alpha, beta);
  ++t.nodes;
  // The order to stop (search/search_context.h), looked for only under a
  // clock or beside other threads.
  if (t.nodes >= t.check_at && t.checkpoint()) [[unlikely]]
    return 0;
  if (moves == 0) {
    const Bitboard replies = moves_of(opponent, mover);
    if (replies == 0) return disc_margin(mover, opponent);
    // A pass never tests the depth: the side that moved moves again.
    return -solve_moves(t, opponent, mover, replies, depth, -beta, -alpha);
  }
  if (depth <= 0) return 0;
  return solve_moves(t, mover, opponent, moves, depth, alpha, beta);
}

// solve() for a wide window, as a series of null-window searches that close
// in on the value from a guess (each answered partly from the table), which
// costs less than one search with the wide window.
int solve_wide(SearchThread& t, Bitboard mover, Bitboard opponent, int depth, int alpha, int beta) {
  assert(alpha < beta);
  const Bitboard moves = moves_of(mover, opponent);
  if (beta - alpha <= 2) return solve(t, mover, opponent, moves, depth, alpha, beta);
  int lower = alpha, upper = beta;
  // A window open on one side only comes from a root move that has just
  // beaten the best so far: its value most likely lies close to that
  // bound. Otherwise the guess is half the disc margin.
  int test = std::clamp(disc_margin(mover, opponent) / 2, alpha + 1, beta - 1);
  if (alpha <= -NO_MARGIN && beta < NO_MARGIN)
    test = beta - 1;
  else if (alpha > -NO_MARGIN && beta >= NO_MARGIN)
    test = alpha + 1;
  while (lower < upper && lower < beta && upper > alpha) {
    const int value = solve(t, mover, opponent, moves, depth, test - 1, test);
    if (t.stopped) return 0;
    // Each test asks whether the value reaches test. Margins are mostly
    // even, so after a rise the next test skips the odd value above.
    if (value < test) {
      upper = value;
      test = std::max(upper - 1, lower + 1);
    } else {
      lower = value;
      test = std::min(lower + 2, upper);
    }
  }
  return lower >= beta ? lower : upper;
}

}  // namespace BUILD_NAMESPACE

BUILD_TARGET_POP
