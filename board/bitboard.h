// The board as two 64-bit sets, one per colour, for the searches' hot path.
// Bit row * 8 + col stands for square (row, col), as in Board. The rules are
// the ones of board.h; board.cpp answers its array questions through these.
#ifndef OTHELLO_BOARD_BITBOARD_H_
#define OTHELLO_BOARD_BITBOARD_H_

#include <array>
#include <bit>
#include <cstdint>

#include "board/board.h"

using Bitboard = std::uint64_t;

// The discs of each colour.
struct Discs {
  Bitboard black = 0;
  Bitboard white = 0;
};

constexpr Bitboard NOT_COLUMN_0 = 0xfefefefefefefefeULL;
constexpr Bitboard NOT_COLUMN_7 = 0x7f7f7f7f7f7f7f7fULL;
constexpr Bitboard X_SQUARES = (1ULL << 9) | (1ULL << 14) | (1ULL << 49) | (1ULL << 54);
constexpr Bitboard CORNERS = (1ULL << 0) | (1ULL << 7) | (1ULL << 56) | (1ULL << 63);
// Rows 0 and 7 and columns 0 and 7, corners included.
constexpr Bitboard BORDER = 0xff818181818181ffULL;

constexpr Bitboard square_bit(int square) {
  return 1ULL << square;
}

// The eight directions of board.h, numbered the same way. A step that
// changes the column masks off the column it would wrap into.
template <int D>
constexpr Bitboard shift(Bitboard b) {
  static_assert(D >= 0 && D < 8);
  if constexpr (D == 0) return (b >> 1) & NOT_COLUMN_7;  // left
  if constexpr (D == 1) return (b << 1) & NOT_COLUMN_0;  // right
  if constexpr (D == 2) return b >> 8;                   // up
  if constexpr (D == 3) return (b >> 7) & NOT_COLUMN_0;  // up and right
  if constexpr (D == 4) return (b << 7) & NOT_COLUMN_7;  // down and left
  if constexpr (D == 5) return b << 8;                   // down
  if constexpr (D == 6) return (b << 9) & NOT_COLUMN_0;  // down and right
  if constexpr (D == 7) return (b >> 9) & NOT_COLUMN_7;  // up and left
  return 0;
}

namespace bitboard_detail {

// Squares reached from mover through a run of opponent discs, stepping by
// `step` bits both ways. For steps that change the column, only opponent
// discs off columns 0 and 7 can be inside a run, so no step wraps.
constexpr Bitboard moves_along(Bitboard mover, Bitboard opponent, int step) {
  const Bitboard inner = step == 8 ? opponent : opponent & 0x7e7e7e7e7e7e7e7eULL;
  Bitboard up = (mover << step) & inner, down = (mover >> step) & inner;
  for (int k = 0; k < 5; ++k) {
    up |= (up << step) & inner;
    down |= (down >> step) & inner;
  }
  return (up << step) | (down >> step);
}

}  // namespace bitboard_detail

// Every empty square where mover flanks at least one opponent disc.
constexpr Bitboard legal_moves(Bitboard mover, Bitboard opponent) {
  using bitboard_detail::moves_along;
  const Bitboard moves = moves_along(mover, opponent, 1) | moves_along(mover, opponent, 8) |
                         moves_along(mover, opponent, 7) | moves_along(mover, opponent, 9);
  return moves & ~(mover | opponent);
}

// turn_status on bitboards: 1 mover can move, -1 mover passes, 0 game over.
constexpr int turn_status_of(Bitboard mover, Bitboard opponent) {
  if (legal_moves(mover, opponent) != 0) return 1;
  if (legal_moves(opponent, mover) != 0) return -1;
  return 0;
}

// The squares of every neighbour of any square in b.
constexpr Bitboard neighbours(Bitboard b) {
  return shift<0>(b) | shift<1>(b) | shift<2>(b) | shift<3>(b) | shift<4>(b) | shift<5>(b) |
         shift<6>(b) | shift<7>(b);
}

// NEIGHBOURS[square]: the up to eight squares around square.
inline constexpr std::array<Bitboard, 64> NEIGHBOURS = [] {
  std::array<Bitboard, 64> table{};
  for (int square = 0; square < 64; ++square) table[square] = neighbours(square_bit(square));
  return table;
}();

namespace bitboard_detail {

// RAYS[d][square]: the squares met walking from square in direction d.
template <int D>
constexpr Bitboard ray_from(int square) {
  Bitboard ray = 0;
  for (Bitboard b = shift<D>(square_bit(square)); b != 0; b = shift<D>(b)) ray |= b;
  return ray;
}

template <int D>
constexpr std::array<Bitboard, 64> rays_towards() {
  std::array<Bitboard, 64> rays{};
  for (int square = 0; square < 64; ++square) rays[square] = ray_from<D>(square);
  return rays;
}

inline constexpr std::array<std::array<Bitboard, 64>, 8> RAYS = {
    rays_towards<0>(), rays_towards<1>(), rays_towards<2>(), rays_towards<3>(),
    rays_towards<4>(), rays_towards<5>(), rays_towards<6>(), rays_towards<7>()};

// Directions 1, 4, 5 and 6 walk towards higher bits, the others lower, so
// the square that ends a run is the lowest or the highest non-opponent bit.
template <int D>
constexpr Bitboard flips_towards(int square, Bitboard mover, Bitboard opponent) {
  const Bitboard ray = RAYS[D][square];
  const Bitboard stops = ray & ~opponent;
  if (stops == 0) return 0;
  if constexpr (D == 1 || D == 4 || D == 5 || D == 6) {
    const Bitboard first = stops & (~stops + 1);
    return (first & mover) ? ray & (first - 1) : 0;
  } else {
    const Bitboard first = 1ULL << (63 - std::countl_zero(stops));
    return (first & mover) ? ray & ~((first << 1) - 1) : 0;
  }
}

}  // namespace bitboard_detail

// The opponent discs that mover's disc on square flanks, in every direction.
// The square itself is not tested for emptiness, as place_disc does not.
constexpr Bitboard flipped_discs(int square, Bitboard mover, Bitboard opponent) {
  using bitboard_detail::flips_towards;
  return flips_towards<0>(square, mover, opponent) | flips_towards<1>(square, mover, opponent) |
         flips_towards<2>(square, mover, opponent) | flips_towards<3>(square, mover, opponent) |
         flips_towards<4>(square, mover, opponent) | flips_towards<5>(square, mover, opponent) |
         flips_towards<6>(square, mover, opponent) | flips_towards<7>(square, mover, opponent);
}

// The discs of side.
constexpr Bitboard discs_of(const Discs& discs, int side) {
  return side == BLACK ? discs.black : discs.white;
}

// side's disc on square with the given flips, as place_disc leaves it.
constexpr Discs with_move(const Discs& discs, int side, int square, Bitboard flips) {
  const Bitboard placed = square_bit(square) | flips;
  if (side == BLACK) return {discs.black | placed, discs.white & ~placed};
  return {discs.black & ~placed, discs.white | placed};
}

// REQUIRES: every cell is EMPTY, BLACK or WHITE.
Discs discs_from_board(const Board& board);

#endif  // OTHELLO_BOARD_BITBOARD_H_
