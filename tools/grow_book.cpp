// Grows opening stems into book lines with the game's own search, to write
// a book's source (see make_book for the book itself).
//
//   grow_book STEMS LENGTH BRANCHES > SOURCE
//
// STEMS has the source's format (squares in book notation, '#' comments,
// which are copied through). Each stem is a legal game from f5. At its end
// the moves of the side to move are ranked by the midgame search at play's
// depth (each move scored as the search's root scores it, its own move
// score included), and the best BRANCHES of them each begin a line. Each
// line is then played on by the search as play uses it (play's depth,
// the move number its own) for both sides until it has LENGTH moves or someone would
// have to pass. A stem already LENGTH moves long is copied as it is.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "engine/policy.h"
#include "search/midgame.h"
#include "search/search_context.h"

namespace {

std::string square_name(int row, int col) {
  return {static_cast<char>('a' + col), static_cast<char>('1' + row)};
}

// Plays a stem; false when a move is not legal for the side to move.
bool play_moves(const std::string& moves, Board& board, int& side) {
  board = INITIAL_BOARD;
  side = BLACK;
  for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
    const int col = moves[i] - 'a', row = moves[i + 1] - '1';
    if (turn_status(board, side) != 1 || check_move(board, side, row, col) != 'T') return false;
    place_disc(side, row, col, board);
    side = -side;
  }
  return true;
}

struct RankedMove {
  int row, col;
  Score score;  // from the mover's side
};

// The tool's searches, one at a time.
SearchContext& search_context() {
  static SearchContext context;
  return context;
}

std::vector<RankedMove> rank_moves(const Board& board, int side, int played) {
  std::vector<RankedMove> ranked;
  SearchThread thread(search_context());
  const int number = played + 1;
  const int depth = search_depth(DEFAULT_POLICY, number);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      if (check_move(board, side, row, col) != 'T') continue;
      int r = row, c = col;
      const Score score =
          search_midgame(thread, board, r, c, -side, depth - 1, INT_MIN, INT_MAX, 0, number + 1);
      ranked.push_back({row, col, side == BLACK ? score : -score});
    }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const RankedMove& a, const RankedMove& b) { return a.score > b.score; });
  return ranked;
}

std::string play_on(std::string moves, std::size_t length) {
  Board board;
  int side = 0;
  play_moves(moves, board, side);
  while (moves.size() < 2 * length && turn_status(board, side) == 1) {
    const int number = static_cast<int>(moves.size() / 2) + 1;
    SearchThread thread(search_context());
    int row = 0, col = 0;
    search_midgame(thread, board, row, col, side, search_depth(DEFAULT_POLICY, number), INT_MIN,
                   INT_MAX, 0, number);
    moves += square_name(row, col);
    place_disc(side, row, col, board);
    side = -side;
  }
  return moves;
}

std::string spaced(const std::string& moves) {
  std::string text;
  for (std::size_t i = 0; i < moves.size(); i += 2) {
    if (i != 0) text += ' ';
    text.append(moves, i, 2);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: grow_book STEMS LENGTH BRANCHES\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  const std::size_t length = std::strtoul(argv[2], nullptr, 10);
  const std::size_t branches = std::strtoul(argv[3], nullptr, 10);
  std::printf("# Grown by tools/grow_book from %s to %zu moves, %zu branches a stem.\n", argv[1],
              length, branches);
  std::set<std::string> written;  // two stems can grow into the same line
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const std::size_t hash = text.find('#');
    std::string moves;
    for (char c : text.substr(0, hash))
      if (c != ' ' && c != '\t' && c != '\r') moves += c;
    if (moves.empty()) {
      std::printf("%s\n", text.c_str());
      continue;
    }
    Board board;
    int side = 0;
    if (!play_moves(moves, board, side)) {
      std::fprintf(stderr, "%s:%d: not a legal game\n", argv[1], number);
      return 1;
    }
    if (hash != std::string::npos) std::printf("%s\n", text.substr(hash).c_str());
    if (moves.size() >= 2 * length || turn_status(board, side) != 1) {
      if (written.insert(moves).second) std::printf("%s\n", spaced(moves).c_str());
      continue;
    }
    const std::vector<RankedMove> ranked =
        rank_moves(board, side, static_cast<int>(moves.size() / 2));
    for (std::size_t i = 0; i < ranked.size() && i < branches; ++i) {
      const std::string line = play_on(moves + square_name(ranked[i].row, ranked[i].col), length);
      if (written.insert(line).second) std::printf("%s\n", spaced(line).c_str());
    }
  }
  return 0;
}
