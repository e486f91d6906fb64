#include "search/endgame.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "eval/final_margin.h"
#include "search/endgame_solver.h"
#include "search/movegen.h"
#include "search/root_search.h"
#include "search/search_context.h"

namespace {

// Beyond any disc margin.
constexpr int NO_MARGIN = 65;
// Beyond any remaining depth, above or below 0: a pass never spends depth.
constexpr int DEPTH_LIMIT = 64;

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

SolveWide fastest_solve_wide() {
  switch (fastest_solver_build()) {
    case SolverBuild::AVX2:
      return endgame_solver_avx2::solve_wide;
    case SolverBuild::POPCNT:
      return endgame_solver_popcnt::solve_wide;
    case SolverBuild::PORTABLE:
      break;
  }
  return endgame_solver_portable::solve_wide;
}

SolverBuild fastest_solver_build() {
  static const SolverBuild build = [] {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt"))
      return SolverBuild::AVX2;
    if (__builtin_cpu_supports("popcnt")) return SolverBuild::POPCNT;
#endif
    return SolverBuild::PORTABLE;
  }();
  return build;
}

Score search_endgame(SearchThread& thread, const Board& r_othello, int& row, int& col, int turn,
                     int depth, Score alpha, Score beta, int counter) {
  static const SolveWide solve_wide = fastest_solve_wide();  // chosen once
  assert(alpha <= beta);
  assert(depth > -DEPTH_LIMIT && depth < DEPTH_LIMIT);
  Discs discs = discs_from_board(r_othello);
  // counter is the root's move number plus the plies below it, so the call
  // is the root at ply 0; the root's number is its discs less the four of
  // the start, less one.
  const int ply = counter - (std::popcount(discs.black | discs.white) - 3);
  assert(ply >= 0);
  thread.context.start();
  thread.restart();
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
    const int value = solve_wide(thread, mover, opponent, depth - 1, -turn == BLACK ? low : -high,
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
