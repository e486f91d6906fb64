// The solver for any x86-64 processor (and any other).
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

namespace endgame_solver_portable {
#include "search/endgame_solver.inc"
}  // namespace endgame_solver_portable
