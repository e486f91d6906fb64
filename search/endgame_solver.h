// The exact solver behind search_endgame, below the root: the value of a
// position in discs from the mover's side. It is built twice, once for any
// x86-64 processor and once for those with the popcnt instruction (most of
// its work is counting discs); search_endgame picks one at start.
#ifndef OTHELLO_SEARCH_ENDGAME_SOLVER_H_
#define OTHELLO_SEARCH_ENDGAME_SOLVER_H_

#include "board/bitboard.h"

// The value for mover of the position, with at most depth more moves (a
// line cut short scores 0): exact inside (alpha, beta), otherwise a bound
// on the side it fell. The two builds give the same values.
namespace endgame_solver_portable {
int solve_wide(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta);
}
namespace endgame_solver_popcnt {
int solve_wide(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta);
}
namespace endgame_solver_avx2 {
int solve_wide(Bitboard mover, Bitboard opponent, int depth, int alpha, int beta);
}

#endif  // OTHELLO_SEARCH_ENDGAME_SOLVER_H_
