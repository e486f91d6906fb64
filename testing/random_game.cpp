/*
 * Walks random legal games down to a wanted count of empty squares. The walk plays and passes,
 * asking pick_move for each square, and one generator state runs through all the draws. Equal
 * arguments therefore give equal positions.
 */
#include "testing/random_game.h"

#include <array>

std::uint64_t next_random(std::uint64_t& state) {
  state += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

namespace {

int empty_count(const Board& board) {
  int count = 0;
  for (int cell : board) count += cell == EMPTY;
  return count;
}

RandomPosition walk(std::uint64_t seed, int empties, int favoured) {
  std::uint64_t state = seed;
  for (;;) {
    Board board = INITIAL_BOARD;
    int side = BLACK;
    bool over = false;
    while (empty_count(board) > empties) {
      const int status = turn_status(board, side);
      if (status == 0) {
        over = true;
        break;
      }
      if (status == -1) side = -side;
      const int square = pick_move(board, side, favoured, state);
      place_disc(side, square / 8, square % 8, board);
      side = -side;
    }
    // state carries on from here; seeding it again would replay the same finished game for ever.
    if (over) continue;
    const int status = turn_status(board, side);
    if (status == 0) continue;
    if (status == -1) side = -side;
    // The board has 64 - empties discs, less 3: with 60 empty, move 1.
    return {board, side, 61 - empties};
  }
}

}  // namespace

int pick_move(const Board& board, int side, int favoured, std::uint64_t& state) {
  std::array<int, 64> squares;
  int count = 0, best = 0;
  for (int square = 0; square < 64; ++square) {
    if (check_move(board, side, square / 8, square % 8) != 'T') continue;
    int key = 0;
    if (favoured != EMPTY) {
      Board after = board;
      place_disc(side, square / 8, square % 8, after);
      int black, white;
      count_discs(after, black, white);
      key = favoured * (black - white);
    }
    // A better key discards the squares gathered so far and a tie joins them: keys 2, 5, 5 leave
    // two squares.
    if (count > 0 && key < best) continue;
    if (count == 0 || key > best) count = 0;
    best = key;
    squares[count++] = square;
  }
  // count must not be 0 here, which is why walk changes sides on a pass before it asks.
  return squares[next_random(state) % count];
}

RandomPosition random_position(std::uint64_t seed, int empties) {
  return walk(seed, empties, EMPTY);
}

RandomPosition lopsided_position(std::uint64_t seed, int empties, int favoured) {
  return walk(seed, empties, favoured);
}
