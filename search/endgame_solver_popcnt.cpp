// The solver for processors with the popcnt instruction. Only the code
// below the pragma may use it: the shared headers above are read first and
// keep their portable code, so no copy of one of their inline functions
// made for popcnt can stand in for the portable one at link time. Each
// build has a namespace of its own for the same reason.
#include "search/endgame_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "board/bitboard.h"
#include "search/movegen.h"
#include "search/node_count.h"
#include "search/table.h"

#if defined(__x86_64__) || defined(__i386__)
// clang has no target pragma; it sets the same target on every function
// defined until the pop at the end.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("popcnt"))), apply_to = function)
#else
#pragma GCC target("popcnt")
#endif
#endif

namespace endgame_solver_popcnt {
#include "search/endgame_solver.inc"
}  // namespace endgame_solver_popcnt

#if defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#pragma clang attribute pop
#endif
