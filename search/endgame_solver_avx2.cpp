// The solver for processors with AVX2 and the bit instructions that came
// with it (BMI, BMI2, popcnt): the same code, but the legal moves,
// which move ordering asks for at every inner node, are found for the four
// directions at once in one vector. As in the popcnt build, the shared
// headers come first and keep their portable code, and the build has a
// namespace of its own.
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
#include <immintrin.h>
// clang has no target pragma; it sets the same target on every function
// defined until the pop at the end.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,popcnt"))), \
                             apply_to = function)
#else
#pragma GCC target("avx2,bmi,bmi2,popcnt")
#endif
#define ENDGAME_SOLVER_VECTOR_MOVES
#endif

namespace endgame_solver_avx2 {
#include "search/endgame_solver.inc"
}  // namespace endgame_solver_avx2

#if defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#pragma clang attribute pop
#endif
