// The best line a search found, read back from its table once it is done:
// from a position, the move each entry holds, played while it is legal.
// Reading never changes a search's nodes or moves; a line ends early where
// the table holds no move for the position reached (a node too shallow to
// keep one, an entry pushed out, or the end of the game), but for the last
// few moves, which exact play finds.
#ifndef OTHELLO_SEARCH_PRINCIPAL_LINE_H_
#define OTHELLO_SEARCH_PRINCIPAL_LINE_H_

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "board/bitboard.h"
#include "search/table.h"

// A pass in a line.
constexpr int PASS_SQUARE = -1;

// With this many empty squares or fewer a line the table no longer holds is
// played out to the end by exact play: a few hundred leaves at most.
constexpr int EXACT_TAIL_EMPTIES = 6;

namespace principal_line_detail {

// The final disc margin for mover with best play from both sides, within
// (alpha, beta): a plain alpha-beta, for positions this close to the end.
inline int exact_margin(Bitboard mover, Bitboard opponent, int alpha, int beta) {
  const Bitboard moves = legal_moves(mover, opponent);
  if (moves == 0) {
    if (legal_moves(opponent, mover) == 0)
      return std::popcount(mover) - std::popcount(opponent);
    return -exact_margin(opponent, mover, -beta, -alpha);
  }
  int best = -65;
  for (Bitboard b = moves; b != 0 && best < beta; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard flips = flipped_discs(square, mover, opponent);
    const int value = -exact_margin(opponent & ~flips, mover | flips | square_bit(square), -beta,
                                    -std::max(alpha, best));
    best = std::max(best, value);
  }
  return best;
}

// mover's first move of best play. REQUIRES: mover has a legal move.
inline int exact_move(Bitboard mover, Bitboard opponent) {
  int best = -65, best_square = NO_SQUARE;
  for (Bitboard b = legal_moves(mover, opponent); b != 0; b &= b - 1) {
    const int square = std::countr_zero(b);
    const Bitboard flips = flipped_discs(square, mover, opponent);
    const int value =
        -exact_margin(opponent & ~flips, mover | flips | square_bit(square), -65, -best);
    if (value > best) best = value, best_square = square;
  }
  return best_square;
}

}  // namespace principal_line_detail

// At most length moves from the position where mover is to move, each a
// square (row * 8 + col) or PASS_SQUARE when the side to move must pass;
// best_of(mover, opponent) gives the table's move there or NO_SQUARE. Where
// it gives none within EXACT_TAIL_EMPTIES of the end, exact play goes on.
template <class BestOf>
std::vector<int> follow_line(Bitboard mover, Bitboard opponent, int length, BestOf best_of) {
  std::vector<int> line;
  while (static_cast<int>(line.size()) < length) {
    const Bitboard moves = legal_moves(mover, opponent);
    if (moves == 0) {
      if (legal_moves(opponent, mover) == 0) break;
      line.push_back(PASS_SQUARE);
      std::swap(mover, opponent);
      continue;
    }
    int square = best_of(mover, opponent);
    if (square < 0 || square >= 64 || (moves & square_bit(square)) == 0) {
      if (std::popcount(~(mover | opponent)) > EXACT_TAIL_EMPTIES) break;
      square = principal_line_detail::exact_move(mover, opponent);
    }
    line.push_back(square);
    const Bitboard flips = flipped_discs(square, mover, opponent);
    const Bitboard next_mover = opponent & ~flips;
    opponent = mover | flips | square_bit(square);
    mover = next_mover;
  }
  // A line does not end on a pass.
  while (!line.empty() && line.back() == PASS_SQUARE) line.pop_back();
  return line;
}

// The exact solver's move for the position, from its table of the last
// solve (every solve there looks to the end: its key is the empties).
inline int solver_table_move(const SearchTable& table, Bitboard mover, Bitboard opponent) {
  TableEntry hit;
  return table.probe(mover, opponent, std::popcount(~(mover | opponent)), hit) ? hit.best
                                                                               : NO_SQUARE;
}

#endif  // OTHELLO_SEARCH_PRINCIPAL_LINE_H_
