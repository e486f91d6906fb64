// Checks the book that ships with the game, book/AAA.dat: every line is a
// legal game in the book's format, and the computer keeps to the book for its
// first five moves in either colour whatever book moves the human plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "book/book.h"
#include "testing/book_files.h"
#include "testing/move_number_guard.h"

namespace {

std::vector<std::string> shipped_lines() {
  std::ifstream in(SHIPPED_BOOK);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The moves of a book line: everything before the first ' ' or '*'.
std::string moves_of(const std::string& line) {
  return line.substr(0, line.find_first_of(" *"));
}

// What is wrong with one line of the book, or "" when nothing is.
std::string line_fault(const std::string& line) {
  // One read of the book takes 99 characters, the line end included.
  if (line.size() + 1 > 99) return "longer than one read";
  if (line.size() < BOOK_VALUE_DIGIT_COLUMN + 1) return "no value";
  const std::string moves = moves_of(line);
  if (moves.size() % 2 != 0) return "odd number of characters";
  if (moves.size() > 50) return "more than 25 moves";
  for (std::size_t i = moves.size(); i < BOOK_VALUE_SIGN_COLUMN; ++i)
    if (line[i] != ' ') return "value column out of place";
  const char sign = line[BOOK_VALUE_SIGN_COLUMN], digit = line[BOOK_VALUE_DIGIT_COLUMN];
  if ((sign != '+' && sign != '-') || digit < '0' || digit > '9')
    return "value column out of place";
  if (moves.compare(0, 2, "f5") != 0) return "does not begin f5";
  Board board = INITIAL_BOARD;
  int side = BLACK;
  for (std::size_t i = 0; i < moves.size(); i += 2) {
    const int col = moves[i] - 'a', row = moves[i + 1] - '1';
    const std::string number = std::to_string(i / 2 + 1);
    if (turn_status(board, side) != 1) return "a pass before move " + number;
    if (check_move(board, side, row, col) != 'T') return "illegal move " + number;
    place_disc(side, row, col, board);
    side = -side;
  }
  return "";
}

TEST(ShippedBook, EveryLineIsALegalGameInTheBooksFormat) {
  const std::vector<std::string> lines = shipped_lines();
  EXPECT_GE(lines.size(), 150u);
  std::set<std::string> seen;
  std::set<std::string> second_moves;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ("", line_fault(lines[i])) << "line " << i << ": " << lines[i];
    EXPECT_TRUE(seen.insert(moves_of(lines[i])).second) << "line " << i << " repeats";
    second_moves.insert(lines[i].substr(2, 2));
  }
  EXPECT_EQ((std::set<std::string>{"d6", "f4", "f6"}), second_moves);
}

// One game in progress, with the computer on the book.
struct Game {
  Board board = INITIAL_BOARD;
  BookOrientation state = 0;
  int row = 0, col = 0;  // the last move
  std::string record;    // log.dat
  int book_moves = 0;    // the computer's moves from the book
  BookReport report;     // the book's last report
};

class ShippedBookGames : public testing::Test {
 protected:
  ScratchFolder folder_;
  MoveNumberGuard move_number_guard_{1};

  void SetUp() override {
    std::filesystem::copy_file(SHIPPED_BOOK, "AAA.dat");
    lines_ = shipped_lines();
  }

  // The human's choices: every continuation of the record in the book.
  std::set<std::string> human_moves(const std::string& record) const {
    std::set<std::string> moves;
    for (const std::string& line : lines_) {
      const std::string line_moves = moves_of(line);
      if (line_moves.size() > record.size() && line_moves.compare(0, record.size(), record) == 0)
        moves.insert(line_moves.substr(record.size(), 2));
    }
    return moves;
  }

  // The computer's half-turn as the driver plays it; false when the book
  // gave no move.
  bool computer_turn(Game& game, int side) {
    write_file("log.dat", game.record);
    if (book_move(game.row, game.col, game.state, side, game.report) == 0) return false;
    game.record = read_file("log.dat");
    EXPECT_EQ('T', check_move(game.board, side, game.row, game.col)) << game.record;
    place_disc(side, game.row, game.col, game.board);
    ++move_number;
    ++game.book_moves;
    return true;
  }

  // Plays every book move of the human from here; counts the games in which
  // the computer kept to the book for five moves and reports the others.
  void explore(Game game, int computer_side, int& games) {
    const int human_side = -computer_side;
    if (game.book_moves == 5) {
      ++games;
      return;
    }
    for (const std::string& move : human_moves(game.record)) {
      // Black turns the frame at move 5 whenever white played d6 at move 4,
      // as it is only after f5 f6 e6 the mirror image of f4: elsewhere that
      // move ends the book by design.
      if (computer_side == BLACK && move_number == 4 && move == "d6" && game.record != "f5f6e6")
        continue;
      Game next = game;
      const int saved_move_number = move_number;
      next.row = move[0] - '0';
      next.col = move[1] - '0';
      book_to_board(next.row, next.col, next.state);
      ASSERT_EQ('T', check_move(next.board, human_side, next.row, next.col)) << next.record << move;
      place_disc(human_side, next.row, next.col, next.board);
      ++move_number;
      if (computer_turn(next, computer_side))
        explore(next, computer_side, games);
      else
        ADD_FAILURE() << "book left after " << next.record << " at move " << move_number
                      << (next.report.event == BookEvent::FILE_ERROR ? ": a file error" : "");
      move_number = saved_move_number;
    }
  }

  std::vector<std::string> lines_;
};

TEST_F(ShippedBookGames, BlackKeepsToTheBookForFiveMoves) {
  Game game;
  move_number = 1;
  ASSERT_TRUE(computer_turn(game, BLACK));
  int games = 0;
  explore(game, BLACK, games);
  EXPECT_GE(games, 3);
}

TEST_F(ShippedBookGames, WhiteKeepsToTheBookForFiveMoves) {
  struct FirstMove {
    int row, col;
  };
  for (const FirstMove first : {FirstMove{4, 5}, FirstMove{5, 4}, FirstMove{3, 2}, FirstMove{2, 3}})
    for (int drawn : {0, 1}) {
      Game game;
      game.row = first.row;
      game.col = first.col;
      place_disc(BLACK, first.row, first.col, game.board);
      move_number = 2;
      ASSERT_EQ(1, book_reply_as_white(game.row, game.col, game.state, drawn, game.report));
      game.record = read_file("log.dat");
      place_disc(WHITE, game.row, game.col, game.board);
      move_number = 3;
      game.book_moves = 1;
      int games = 0;
      explore(game, WHITE, games);
      EXPECT_GE(games, 3) << first.row << "," << first.col << " drawn " << drawn;
    }
}

}  // namespace
