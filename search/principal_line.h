// The best line a search found, read back from its table once it is done:
// from a position, the move each entry holds, played while it is legal.
// Reading never changes a search's nodes or moves; a line ends early where
// the table holds no move for the position reached (a node too shallow to
// keep one, an entry pushed out, or the end of the game).
#ifndef OTHELLO_SEARCH_PRINCIPAL_LINE_H_
#define OTHELLO_SEARCH_PRINCIPAL_LINE_H_

#include <utility>
#include <vector>

#include "board/bitboard.h"
#include "search/table.h"

// A pass in a line.
constexpr int PASS_SQUARE = -1;

// At most length moves from the position where mover is to move, each a
// square (row * 8 + col) or PASS_SQUARE when the side to move must pass;
// best_of(mover, opponent) gives the table's move there or NO_SQUARE.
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
    const int square = best_of(mover, opponent);
    if (square < 0 || square >= 64 || (moves & square_bit(square)) == 0) break;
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
