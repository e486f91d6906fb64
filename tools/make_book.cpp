// Writes the opening book "AAA.dat" from its source, a plain list of lines.
//
//   make_book SOURCE OUTPUT      check SOURCE and write the book to OUTPUT
//   make_book --check SOURCE     check SOURCE only (no search)
//
// The source holds one opening line per text line: squares in book notation
// (the frame in which black opens f5), spaces between them allowed; '#'
// starts a comment. Every line must be a legal game from the initial
// position that begins f5, has no pass and at most 25 moves, and neither
// repeats another line nor is the beginning of one (it would serve nothing
// that the longer line does not).
//
// The value of a line is the game's own midgame search, search_midgame at
// depth VALUE_DEPTH (beyond play's 6 and 7, and even, so that both sides make
// as many moves before the horizon whichever side is to move), run from
// the line's last position for the side to move, at the
// number of the move that follows and the full window. The score (from
// black's side, as all scores) becomes the line's value at columns 52-53:
// sign '+' for a score of 0 or more, '-' below; digit |score| / VALUE_UNIT,
// at most 9. With VALUE_UNIT 6, digit 0 covers -5 to 5, the scores that the
// game's own remarks call even or close; 6, where they begin to speak of an
// advantage, is the first score that the disfavoured side refuses.
// The raw score follows at column 56 for whoever reads the book.
//
// Order: the lines form a tree of shared beginnings. A node's value is the
// best of its children's for the side to move there (black at an even number
// of moves played, white at odd), a line's own value at its end. Children
// are written best first for that side, ties in source order. The book
// takes the first acceptable line that continues the game, so at every
// point of the tree the computer first tries the move the search rates best
// for it, assuming both sides keep to the book afterwards.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "search/midgame.h"
#include "search/search_context.h"

namespace {

constexpr int VALUE_DEPTH = 8;
constexpr Score VALUE_UNIT = 6;
constexpr std::size_t MAX_MOVES_IN_LINE = 25;
constexpr std::size_t VALUE_COLUMN = 52;

struct BookLine {
  std::string moves;  // squares back to back, "f5d6c3..."
  int source_line = 0;
  Score score = 0;
};

// Plays moves from the initial position; on success leaves the position and
// the side to move, otherwise returns what is wrong.
std::string replay(const std::string& moves, Board& board, int& side) {
  board = INITIAL_BOARD;
  side = BLACK;
  if (moves.size() % 2 != 0) return "odd number of characters";
  for (std::size_t i = 0; i < moves.size(); i += 2) {
    const int col = moves[i] - 'a';
    const int row = moves[i + 1] - '1';
    const std::string square = moves.substr(i, 2);
    if (on_board(row, col) == 0) return "'" + square + "' is not a square";
    if (turn_status(board, side) != 1)
      return "a pass or the end of the game before move " + std::to_string(i / 2 + 1);
    if (check_move(board, side, row, col) != 'T')
      return "move " + std::to_string(i / 2 + 1) + " " + square + " is illegal";
    place_disc(side, row, col, board);
    side = -side;
  }
  return "";
}

// Reads and checks the source; false (with messages) when anything is wrong.
bool read_source(const char* path, std::vector<BookLine>& lines) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", path);
    return false;
  }
  bool ok = true;
  std::map<std::string, int> seen;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::string moves;
    for (char c : text.substr(0, text.find('#')))
      if (c != ' ' && c != '\t' && c != '\r') moves += c;
    if (moves.empty()) continue;
    std::string error;
    Board board;
    int side = 0;
    if (moves.compare(0, 2, "f5") != 0)
      error = "does not begin f5";
    else if (moves.size() > 2 * MAX_MOVES_IN_LINE)
      error = "more than 25 moves";
    else if (seen.count(moves) != 0)
      error = "repeats line " + std::to_string(seen[moves]);
    else
      error = replay(moves, board, side);
    if (!error.empty()) {
      std::fprintf(stderr, "%s:%d: %s\n", path, number, error.c_str());
      ok = false;
    }
    seen.emplace(moves, number);
    lines.push_back({moves, number, 0});
  }
  // Sorted, a line that begins another comes right before one that it begins.
  for (auto it = seen.begin(); it != seen.end(); ++it) {
    auto next = std::next(it);
    if (next != seen.end() && next->first.compare(0, it->first.size(), it->first) == 0) {
      std::fprintf(stderr, "%s:%d: only the beginning of line %d\n", path, it->second,
                   next->second);
      ok = false;
    }
  }
  return ok;
}

Score line_score(const BookLine& line) {
  Board board;
  int side = 0;
  replay(line.moves, board, side);
  if (turn_status(board, side) == 0) {
    int black = 0, white = 0;
    count_discs(board, black, white);
    return (black - white) * 100;
  }
  if (turn_status(board, side) == -1) side = -side;
  static SearchContext context;
  static SearchThread thread(context);
  int row = 0, col = 0;
  return search_midgame(thread, board, row, col, side, VALUE_DEPTH, INT_MIN, INT_MAX, 0,
                        static_cast<int>(line.moves.size() / 2) + 1);
}

// Appends the lines of one subtree (all share their first `plies` moves) in
// book order and returns the subtree's value.
Score order_subtree(const std::vector<const BookLine*>& lines, std::size_t plies,
                    std::vector<const BookLine*>& out) {
  if (lines.size() == 1) {
    out.push_back(lines.front());
    return lines.front()->score;
  }
  struct Child {
    std::vector<const BookLine*> lines;
    std::vector<const BookLine*> ordered;
    Score value = 0;
  };
  std::vector<Child> children;
  std::map<std::string, std::size_t> child_of_move;
  for (const BookLine* line : lines) {
    const std::string move = line->moves.substr(2 * plies, 2);
    auto [it, added] = child_of_move.emplace(move, children.size());
    if (added) children.emplace_back();
    children[it->second].lines.push_back(line);
  }
  for (Child& child : children) child.value = order_subtree(child.lines, plies + 1, child.ordered);
  const bool black_to_move = plies % 2 == 0;
  std::stable_sort(children.begin(), children.end(), [&](const Child& a, const Child& b) {
    return black_to_move ? a.value > b.value : a.value < b.value;
  });
  for (const Child& child : children)
    out.insert(out.end(), child.ordered.begin(), child.ordered.end());
  return children.front().value;
}

std::string value_text(Score score) {
  const Score digit = std::min<Score>(9, (score < 0 ? -score : score) / VALUE_UNIT);
  return std::string(1, score < 0 ? '-' : '+') + static_cast<char>('0' + digit);
}

bool write_book(const char* path, const std::vector<const BookLine*>& ordered) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "%s: cannot write\n", path);
    return false;
  }
  for (const BookLine* line : ordered) {
    std::string text = line->moves + ' ';
    text.resize(VALUE_COLUMN, ' ');
    text += value_text(line->score) + "  " + std::to_string(line->score);
    std::fprintf(out, "%s\n", text.c_str());
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check_only = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_book SOURCE OUTPUT | make_book --check SOURCE\n");
    return 2;
  }
  std::vector<BookLine> lines;
  if (!read_source(check_only ? argv[2] : argv[1], lines)) return 1;
  std::printf("%zu lines checked\n", lines.size());
  if (check_only) return 0;

  const auto start = std::chrono::steady_clock::now();
  for (BookLine& line : lines) line.score = line_score(line);
  std::vector<const BookLine*> all;
  for (const BookLine& line : lines) all.push_back(&line);
  std::vector<const BookLine*> ordered;
  order_subtree(all, 0, ordered);
  if (!write_book(argv[2], ordered)) return 1;
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s written: depth %d, %.1f s\n", argv[2], VALUE_DEPTH, seconds);
  return 0;
}
