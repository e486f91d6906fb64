/*
 * Collects random openings for successive seeds, dropping any that a symmetry of the initial
 * position turns into one already kept.
 */
#include "testing/openings.h"

#include <set>
#include <string>

#include "board/board_text.h"

namespace {

// The four symmetries that keep the initial position.
Board turned(const Board& board, int symmetry) {
  Board out{};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const int rr = symmetry == 1 ? c : symmetry == 2 ? 7 - c : symmetry == 3 ? 7 - r : r;
      const int cc = symmetry == 1 ? r : symmetry == 2 ? 7 - r : symmetry == 3 ? 7 - c : c;
      out[rr * 8 + cc] = board[r * 8 + c];
    }
  return out;
}

}  // namespace

std::vector<RandomPosition> distinct_openings(int count, int plies, std::uint64_t seed) {
  std::vector<RandomPosition> openings;
  std::set<std::string> seen;
  // Ends only at count openings, so that many must exist: after one ply there is just one.
  for (std::uint64_t s = seed; static_cast<int>(openings.size()) < count; ++s) {
    const RandomPosition p = random_position(s, 60 - plies);
    std::string key;
    // The smallest of the four texts stands for all of them, so turned copies share one key.
    for (int symmetry = 0; symmetry < 4; ++symmetry) {
      const std::string text = board_to_text(turned(p.board, symmetry)) + (p.side == BLACK ? "X" : "O");
      if (key.empty() || text < key) key = text;
    }
    if (seen.insert(key).second) openings.push_back(p);
  }
  return openings;
}
