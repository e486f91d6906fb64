// legal_moves for a source built once per kind of processor (search/
// build_target.h): moves_of, in the build's own namespace. The AVX2 build
// (BUILD_VECTOR_MOVES, given by add_processor_builds) finds the same set
// with the same steps as board/bitboard.h, two single steps and then two
// double steps through pairs of opponent discs, one direction in each of
// a vector's four lanes; the others use legal_moves itself.
//
// Included after BUILD_TARGET_PUSH, so that the code below is compiled with
// the build's instructions.
#ifndef OTHELLO_SEARCH_BUILD_MOVES_H_
#define OTHELLO_SEARCH_BUILD_MOVES_H_

#include "board/bitboard.h"

#if defined(BUILD_VECTOR_MOVES) && \
    !(defined(BUILD_TARGET) && (defined(__x86_64__) || defined(__i386__)))
#undef BUILD_VECTOR_MOVES
#endif
#ifdef BUILD_VECTOR_MOVES
#include <immintrin.h>
#endif

namespace BUILD_NAMESPACE {

#ifdef BUILD_VECTOR_MOVES
inline Bitboard moves_of(Bitboard mover, Bitboard opponent) {
  // Directions by lane: 1, 8, 9 and 7 bits; every lane but the vertical
  // one keeps its runs off columns 0 and 7, so that no step wraps.
  const __m256i step = _mm256_set_epi64x(7, 9, 8, 1);
  const __m256i double_step = _mm256_add_epi64(step, step);
  const __m256i inner_mask = _mm256_set_epi64x(0x7e7e7e7e7e7e7e7eLL, 0x7e7e7e7e7e7e7e7eLL, -1LL,
                                               0x7e7e7e7e7e7e7e7eLL);
  const __m256i own = _mm256_set1_epi64x(static_cast<long long>(mover));
  const __m256i inner =
      _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(opponent)), inner_mask);
  __m256i up = _mm256_and_si256(inner, _mm256_sllv_epi64(own, step));
  __m256i down = _mm256_and_si256(inner, _mm256_srlv_epi64(own, step));
  up = _mm256_or_si256(up, _mm256_and_si256(inner, _mm256_sllv_epi64(up, step)));
  down = _mm256_or_si256(down, _mm256_and_si256(inner, _mm256_srlv_epi64(down, step)));
  const __m256i pairs_up = _mm256_and_si256(inner, _mm256_sllv_epi64(inner, step));
  const __m256i pairs_down = _mm256_srlv_epi64(pairs_up, step);
  up = _mm256_or_si256(up, _mm256_and_si256(pairs_up, _mm256_sllv_epi64(up, double_step)));
  down = _mm256_or_si256(down, _mm256_and_si256(pairs_down, _mm256_srlv_epi64(down, double_step)));
  up = _mm256_or_si256(up, _mm256_and_si256(pairs_up, _mm256_sllv_epi64(up, double_step)));
  down = _mm256_or_si256(down, _mm256_and_si256(pairs_down, _mm256_srlv_epi64(down, double_step)));
  const __m256i ends =
      _mm256_or_si256(_mm256_sllv_epi64(up, step), _mm256_srlv_epi64(down, step));
  __m128i half = _mm_or_si128(_mm256_castsi256_si128(ends), _mm256_extracti128_si256(ends, 1));
  half = _mm_or_si128(half, _mm_unpackhi_epi64(half, half));
  return static_cast<Bitboard>(_mm_cvtsi128_si64(half)) & ~(mover | opponent);
}
#else
inline Bitboard moves_of(Bitboard mover, Bitboard opponent) {
  return legal_moves(mover, opponent);
}
#endif

}  // namespace BUILD_NAMESPACE

#endif  // OTHELLO_SEARCH_BUILD_MOVES_H_
