// Writes an endgame bench set: random_position(seed, 15) for each seed of a
// range, searched as from move 46 by the plain reference implementation,
// one line per position with the value and move it found. The reference
// takes seconds per position, so a set is recorded once and committed.
//
// Usage: record_endgame_set FIRST_SEED LAST_SEED > bench/FILE
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "board/board_text.h"
#include "reference/rules.h"
#include "testing/random_game.h"

namespace {

constexpr int EMPTIES = 15;
constexpr int DEPTH = 15;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: record_endgame_set FIRST_SEED LAST_SEED\n");
    return 2;
  }
  const unsigned long long first = std::strtoull(argv[1], nullptr, 10);
  const unsigned long long last = std::strtoull(argv[2], nullptr, 10);
  std::printf("# random_position(seed, %d) for seeds %llu to %llu, searched as from move %d\n",
              EMPTIES, first, last, 61 - EMPTIES);
  std::printf("# by reference::search_endgame.\n");
  std::printf("# board (row 0 first, X black, O white, - empty), side to move, move_number, "
              "depth, value, row, col\n");
  for (unsigned long long seed = first; seed <= last; ++seed) {
    const RandomPosition p = random_position(seed, EMPTIES);
    move_number = p.number;
    int row = -1, col = -1;
    const Score value = reference::search_endgame(p.board, row, col, p.side, DEPTH, INT_MIN,
                                                  INT_MAX, p.number);
    std::printf("%s %c %d %d %d %d %d\n", board_to_text(p.board).c_str(),
                p.side == BLACK ? 'X' : 'O', p.number, DEPTH, value, row, col);
    std::fflush(stdout);
  }
}
