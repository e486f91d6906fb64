#include "eval/leaf.h"

#include <array>
#include <cstdint>

#include "eval/board_api.h"

namespace {

constexpr int CORNER_DISC = 5;
constexpr int LONE_C_SQUARE = -3;
constexpr int FULL_SIX = 2;
constexpr int FIVE_WITH_INNER = -2;

constexpr Score corner_run(const EdgeLine& e, int corner, int step) {
  const int v = e[corner];
  int length = 0;
  for (int k = corner; k >= 0 && k < 8 && e[k] == v; k += step) ++length;
  return CORNER_DISC * v * length;
}

constexpr Score edge_with_both_corners_empty(const EdgeLine& e, const EdgeLine& f) {
  if (e[1] == EMPTY && e[6] == EMPTY) return 0;
  if (e[1] != EMPTY && e[2] == EMPTY && e[3] == EMPTY) return LONE_C_SQUARE * e[1];
  if (e[6] != EMPTY && e[5] == EMPTY && e[4] == EMPTY) return LONE_C_SQUARE * e[6];
  int s = 0;
  for (int cell : e) s += cell;
  if (s == 6) return FULL_SIX;
  if (s == -6) return -FULL_SIX;
  if (s == 5 || s == -5) {
    const int d = s / 5;
    if ((e[1] == d && f[5] == d) || (e[6] == d && f[2] == d)) return FIVE_WITH_INNER * d;
  }
  return 0;
}

constexpr Score edge_rule(const EdgeLine& e, const EdgeLine& f) {
  const bool first = e[0] != EMPTY, last = e[7] != EMPTY;
  if (first && last) {
    int sum = 0;
    for (int cell : e) sum += cell;
    return CORNER_DISC * sum;
  }
  if (first) return corner_run(e, 0, 1);
  if (last) return corner_run(e, 7, -1);
  return edge_with_both_corners_empty(e, f);
}

// An edge is looked up by its eight cells as a base-3 number (digit 0
// empty, 1 black, 2 white, e[0] lowest) and by f[2] and f[5], the only
// cells of the inner line that the rule reads.
constexpr int PATTERNS = 6561;

constexpr std::array<int, 256> TERNARY = [] {
  std::array<int, 256> t{};
  for (int bits = 0; bits < 256; ++bits)
    for (int k = 7; k >= 0; --k) t[bits] = t[bits] * 3 + ((bits >> k) & 1);
  return t;
}();

constexpr int cell_of_digit(int digit) {
  return digit == 1 ? BLACK : digit == 2 ? WHITE : EMPTY;
}

// Filled from the rule itself before main runs (too many steps for the
// compiler's constant evaluation).
const std::array<std::int8_t, PATTERNS* 9> EDGE_TABLE = [] {
  std::array<std::int8_t, PATTERNS * 9> table{};
  for (int pattern = 0; pattern < PATTERNS; ++pattern) {
    EdgeLine e{};
    for (int k = 0, rest = pattern; k < 8; ++k, rest /= 3) e[k] = cell_of_digit(rest % 3);
    for (int inner = 0; inner < 9; ++inner) {
      EdgeLine f{};
      f[2] = cell_of_digit(inner / 3);
      f[5] = cell_of_digit(inner % 3);
      table[pattern * 9 + inner] = static_cast<std::int8_t>(edge_rule(e, f));
    }
  }
  return table;
}();

constexpr int digit_at(const Discs& discs, int square) {
  return static_cast<int>((discs.black >> square) & 1) +
         2 * static_cast<int>((discs.white >> square) & 1);
}

// line_black and line_white hold the edge's cells in bits 0 to 7, e[0] first;
// inner_2 and inner_5 are the squares of f[2] and f[5].
Score edge_of(Bitboard line_black, Bitboard line_white, const Discs& discs, int inner_2,
              int inner_5) {
  const int pattern = TERNARY[line_black] + 2 * TERNARY[line_white];
  return EDGE_TABLE[pattern * 9 + digit_at(discs, inner_2) * 3 + digit_at(discs, inner_5)];
}

}  // namespace

Score edge_score(const EdgeLine& e, const EdgeLine& f) {
  return edge_rule(e, f);
}

Score edge_rows_of(const Discs& discs) {
  return edge_of(discs.black & 0xff, discs.white & 0xff, discs, 1 * 8 + 2, 1 * 8 + 5) +
         edge_of(discs.black >> 56, discs.white >> 56, discs, 6 * 8 + 2, 6 * 8 + 5);
}

Score edge_cols_of(const Discs& discs) {
  using bitboard_detail::column_byte;  // row k of the column in bit k
  return edge_of(column_byte(discs.black, 0), column_byte(discs.white, 0), discs, 2 * 8 + 1,
                 5 * 8 + 1) +
         edge_of(column_byte(discs.black, 7), column_byte(discs.white, 7), discs, 2 * 8 + 6,
                 5 * 8 + 6);
}

Score mobility_term(const Board& board) {
  const Discs discs = discs_from_board(board);
  return mobility_of(legal_moves(discs.black, discs.white), legal_moves(discs.white, discs.black));
}

Score edge_rows_score(const Board& board) {
  return edge_rows_of(discs_from_board(board));
}

Score edge_cols_score(const Board& board) {
  return edge_cols_of(discs_from_board(board));
}
