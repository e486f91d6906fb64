// The exact solver below the root, the value of a position in discs from
// the mover's side. search_endgame (levels 1 to 5) and the learned levels'
// tree (learned_tree.cpp, for its exact solves of the end) call it. One
// source, endgame_solver.cpp, is built three times: for any processor, for
// those with the popcnt instruction (most of its work is counting discs),
// and for those with AVX2 and the bit instructions that came with it (BMI,
// BMI2, popcnt), whose legal moves take the four directions at once in one
// vector.
// Both run the fastest build the processor has (fastest_solve_wide).
#ifndef OTHELLO_SEARCH_ENDGAME_SOLVER_H_
#define OTHELLO_SEARCH_ENDGAME_SOLVER_H_

#include "board/bitboard.h"

class SearchThread;

// The value for mover of the position, with at most depth more moves (a
// line cut short scores 0): exact inside (alpha, beta), otherwise a bound
// on the side it fell. The three builds give the same values. Counts its
// nodes in thread.nodes and keeps what it finds in the thread's context's
// tables; a stopped search (thread.stopped after the call) returns no
// value.
namespace endgame_solver_portable {
int solve_wide(SearchThread& thread, Bitboard mover, Bitboard opponent, int depth, int alpha,
               int beta);
}
namespace endgame_solver_popcnt {
int solve_wide(SearchThread& thread, Bitboard mover, Bitboard opponent, int depth, int alpha,
               int beta);
}
namespace endgame_solver_avx2 {
int solve_wide(SearchThread& thread, Bitboard mover, Bitboard opponent, int depth, int alpha,
               int beta);
}

// The builds, slowest first: a processor that runs one runs those before it.
enum class SolverBuild { PORTABLE, POPCNT, AVX2 };

// The fastest build this processor runs, asked of the processor once.
SolverBuild fastest_solver_build();

// solve_wide of that build.
using SolveWide = int (*)(SearchThread& thread, Bitboard mover, Bitboard opponent, int depth,
                          int alpha, int beta);
SolveWide fastest_solve_wide();

#endif  // OTHELLO_SEARCH_ENDGAME_SOLVER_H_
