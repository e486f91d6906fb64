// The board as two 64-bit sets, one per colour, for the searches' hot path.
// Bit row * 8 + col stands for square (row, col), as in Board. The rules are
// the ones of board.h; board.cpp answers its array questions through these.
#ifndef OTHELLO_BOARD_BITBOARD_H_
#define OTHELLO_BOARD_BITBOARD_H_

#include <algorithm>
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
// discs off columns 0 and 7 can be inside a run, so no step wraps. A run
// holds at most six discs: two single steps reach two, then two double
// steps through pairs of opponent discs reach six.
constexpr Bitboard moves_along(Bitboard mover, Bitboard opponent, int step) {
  const Bitboard inner = step == 8 ? opponent : opponent & 0x7e7e7e7e7e7e7e7eULL;
  Bitboard up = (mover << step) & inner, down = (mover >> step) & inner;
  up |= (up << step) & inner;
  down |= (down >> step) & inner;
  const Bitboard pairs_up = inner & (inner << step), pairs_down = pairs_up >> step;
  up |= (up << 2 * step) & pairs_up;
  down |= (down >> 2 * step) & pairs_down;
  up |= (up << 2 * step) & pairs_up;
  down |= (down >> 2 * step) & pairs_down;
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

// The diagonals through each square, as masks: RISING[row + col] runs from
// bottom left to top right, FALLING[row - col + 7] from top left to bottom
// right.
constexpr std::array<Bitboard, 15> diagonal_masks(bool rising) {
  std::array<Bitboard, 15> lines{};
  for (int square = 0; square < 64; ++square) {
    const int row = square / 8, col = square % 8;
    lines[rising ? row + col : row - col + 7] |= square_bit(square);
  }
  return lines;
}
inline constexpr std::array<Bitboard, 15> RISING = diagonal_masks(true);
inline constexpr std::array<Bitboard, 15> FALLING = diagonal_masks(false);

// The two diagonals through each square, looked up by square on the hot
// path rather than indexed by row and column.
struct SquareDiagonals {
  Bitboard rising, falling;
};
inline constexpr std::array<SquareDiagonals, 64> SQUARE_DIAGONALS = [] {
  std::array<SquareDiagonals, 64> table{};
  for (int square = 0; square < 64; ++square)
    table[square] = {RISING[square / 8 + square % 8], FALLING[square / 8 - square % 8 + 7]};
  return table;
}();

namespace bitboard_detail {

constexpr Bitboard COLUMN_0 = 0x0101010101010101ULL;

// Flips are found line by line: each of the four lines through the square
// is gathered into one byte (cell i of a row or diagonal is its column i,
// of a column its row i), looked up, and the flipped cells are put back.

constexpr int row_byte(Bitboard b, int row) {
  return static_cast<int>((b >> (8 * row)) & 0xff);
}
// The multiplication brings bit 8r to bit 56 + r, no two products meeting.
constexpr int column_byte(Bitboard b, int col) {
  return static_cast<int>((((b >> col) & COLUMN_0) * 0x0102040810204080ULL) >> 56);
}
// b holds only a diagonal's squares: every row is added into the top byte,
// where each column is met once.
constexpr int diagonal_byte(Bitboard b) {
  return static_cast<int>((b * COLUMN_0) >> 56);
}

// OUTFLANK[x][inner]: for a disc on cell x of a line whose cells 1 to 6
// hold the opponent's discs given by inner (cell i as bit i - 1), the cells
// that end a run of at least one of them on either side: the first cell
// that is not the opponent's, or cell 0 or 7. The mover flips the run when
// it owns that cell.
inline constexpr std::array<std::array<std::uint8_t, 64>, 8> OUTFLANK = [] {
  std::array<std::array<std::uint8_t, 64>, 8> table{};
  for (int x = 0; x < 8; ++x)
    for (int inner = 0; inner < 64; ++inner) {
      const int line = inner << 1;
      int ends = 0;
      for (const int step : {-1, 1}) {
        int cell = x + step;
        while (cell > 0 && cell < 7 && (line >> cell & 1)) cell += step;
        if (cell != x + step && cell >= 0 && cell <= 7) ends |= 1 << cell;
      }
      table[x][inner] = static_cast<std::uint8_t>(ends);
    }
  return table;
}();

// FLIPPED[x][ends]: the cells strictly between x and each cell of ends.
inline constexpr std::array<std::array<std::uint8_t, 256>, 8> FLIPPED = [] {
  std::array<std::array<std::uint8_t, 256>, 8> table{};
  for (int x = 0; x < 8; ++x)
    for (int ends = 0; ends < 256; ++ends) {
      int cells = 0;
      for (int end = 0; end < 8; ++end)
        if (ends >> end & 1)
          for (int cell = std::min(x, end) + 1; cell < std::max(x, end); ++cell) cells |= 1 << cell;
      table[x][ends] = static_cast<std::uint8_t>(cells);
    }
  return table;
}();

// The cells of a line that a disc on cell x flips.
constexpr Bitboard line_flips(int x, int mover_line, int opponent_line) {
  return FLIPPED[x][OUTFLANK[x][(opponent_line >> 1) & 63] & mover_line];
}

}  // namespace bitboard_detail

// The opponent discs that mover's disc on square flanks, in every direction.
// The square itself is not tested for emptiness, as place_disc does not.
constexpr Bitboard flipped_discs(int square, Bitboard mover, Bitboard opponent) {
  using namespace bitboard_detail;
  // Unsigned, so that row and column are a shift and a mask.
  const unsigned row = static_cast<unsigned>(square) >> 3, col = static_cast<unsigned>(square) & 7;
  const Bitboard rising = SQUARE_DIAGONALS[square].rising;
  const Bitboard falling = SQUARE_DIAGONALS[square].falling;
  // A column's flips never hold its end cells, so the multiplication that
  // takes bit r to bit 8r has no two products on the same bit.
  const Bitboard column =
      line_flips(row, column_byte(mover, col), column_byte(opponent, col)) * 0x0002040810204081ULL;
  const Bitboard rising_line =
      line_flips(col, diagonal_byte(mover & rising), diagonal_byte(opponent & rising)) * COLUMN_0;
  const Bitboard falling_line =
      line_flips(col, diagonal_byte(mover & falling), diagonal_byte(opponent & falling)) * COLUMN_0;
  return line_flips(col, row_byte(mover, row), row_byte(opponent, row)) << (8 * row) |
         (column & COLUMN_0) << col | (rising_line & rising) | (falling_line & falling);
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
