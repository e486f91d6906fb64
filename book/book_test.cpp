#include "book/book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "board/board.h"
#include "testing/book_files.h"
#include "testing/move_number_guard.h"

// For failure messages.
void PrintTo(const BookReport& report, std::ostream* out) {
  *out << "event " << static_cast<int>(report.event) << ", line " << report.line_index
       << ", value bytes " << static_cast<int>(report.value_sign) << " "
       << static_cast<int>(report.value_digit) << ", file problem "
       << static_cast<int>(report.problem) << " with \"" << report.file << "\"";
}

namespace {

using std::string_literals::operator""s;

const BookReport QUIET{BookEvent::QUIET};
const BookReport BOOK_ENDED{BookEvent::BOOK_ENDED};

// A file the book could not use, and why.
BookReport file_error(FileProblem problem, const char* file) {
  BookReport report{BookEvent::FILE_ERROR};
  report.problem = problem;
  report.file = file;
  return report;
}

BookReport line_found(int index, char sign, char digit) {
  return {BookEvent::LINE_FOUND, index, sign, digit};
}

class BookTest : public testing::Test {
 protected:
  ScratchFolder folder_;
  MoveNumberGuard move_number_guard_{1};

  // Runs the book for the computer at a move number, as the driver does;
  // report_ holds what the call reported.
  int ask_book(int side, int number, int& row, int& col, BookOrientation& state) {
    move_number = number;
    report_ = {BookEvent::LINE_FOUND, -1, '?', '?'};  // nothing a call leaves behind
    return book_move(row, col, state, side, report_);
  }
  // book_lookup on a given record.
  int lookup(const std::string& record, int number, std::string& move, BookOrientation& state) {
    write_file("log.dat", record);
    move_number = number;
    char letter = 0;
    char digit = 0;
    report_ = {BookEvent::LINE_FOUND, -1, '?', '?'};
    const int found = book_lookup(letter, digit, state, report_);
    move = {letter, digit};
    return found;
  }

  BookReport report_;
};

Board board_after(std::initializer_list<std::pair<int, int>> moves) {
  Board board = INITIAL_BOARD;
  int side = BLACK;
  for (const auto& [row, col] : moves) {
    EXPECT_EQ('T', check_move(board, side, row, col)) << row << "," << col;
    place_disc(side, row, col, board);
    side = -side;
  }
  return board;
}

TEST_F(BookTest, BlackOpensF5AndStartsTheRecordAfresh) {
  write_file("log.dat", "f5f6e6f4e3");  // the previous game's record
  int row = -7, col = -7;
  BookOrientation state = 0;
  EXPECT_EQ(1, ask_book(BLACK, 1, row, col, state));
  EXPECT_EQ(std::make_pair(4, 5), std::make_pair(row, col));
  EXPECT_EQ(0, state);
  EXPECT_EQ("f5", read_file("log.dat"));
  EXPECT_EQ(QUIET, report_);  // the book file is not even looked for
}

TEST_F(BookTest, WhiteRepliesToEachFirstMoveByParity) {
  struct Case {
    int row, col, drawn;
    BookOrientation state;
    const char* record;
    int reply_row, reply_col;
  };
  for (const Case c : {Case{4, 5, 0, 0, "f5f6", 5, 5}, Case{4, 5, 7, 0, "f5d6", 5, 3},
                       Case{5, 4, 2, 1, "f5f6", 5, 5}, Case{5, 4, 1, 1, "f5d6", 3, 5},
                       Case{3, 2, 1234, 2, "f5f6", 2, 2}, Case{3, 2, 99, 2, "f5d6", 2, 4},
                       Case{2, 3, 8, 3, "f5f6", 2, 2}, Case{2, 3, 2147483647, 3, "f5d6", 4, 2}}) {
    write_file("log.dat", "stale");
    int row = c.row, col = c.col;
    BookOrientation state = 0;
    BookReport report{BookEvent::BOOK_ENDED};
    ASSERT_EQ(1, book_reply_as_white(row, col, state, c.drawn, report));
    EXPECT_EQ(QUIET, report);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.record, read_file("log.dat"));
    EXPECT_EQ(std::make_pair(c.reply_row, c.reply_col), std::make_pair(row, col));
    EXPECT_EQ('T', check_move(board_after({{c.row, c.col}}), WHITE, row, col));
  }
}

TEST_F(BookTest, BlackFollowsTheBookAndTurnsAtMoveFive) {
  write_file("AAA.dat", book_line("f5f6e6f4e3f2", "+0"));
  int row = 0, col = 0;
  BookOrientation state = 0;
  ASSERT_EQ(1, ask_book(BLACK, 1, row, col, state));
  row = 5, col = 5;  // f6
  ASSERT_EQ(1, ask_book(BLACK, 3, row, col, state));
  EXPECT_EQ(std::make_pair(5, 4), std::make_pair(row, col));
  EXPECT_EQ(line_found(0, '+', '0'), report_);
  EXPECT_EQ("f5f6e6", read_file("log.dat"));
  // White answers d6, the mirror image of the book's f4.
  row = 5, col = 3;
  ASSERT_EQ(1, ask_book(BLACK, 5, row, col, state));
  EXPECT_EQ(4, state);
  EXPECT_EQ("f5f6e6f4e3", read_file("log.dat"));
  EXPECT_EQ(std::make_pair(4, 2), std::make_pair(row, col));  // e3 mirrored
  EXPECT_EQ('T', check_move(board_after({{4, 5}, {5, 5}, {5, 4}, {5, 3}}), BLACK, row, col));
}

TEST_F(BookTest, OnlyBlackAtMoveFiveTurnsOnD6) {
  // With no book the lookup fails, but the move is recorded first, in the
  // frame that the call chose.
  struct Case {
    int side, number, row, col;
    const char* recorded;
    BookOrientation state;
  };
  for (const Case c :
       {Case{BLACK, 5, 5, 3, "f4", 4}, Case{BLACK, 7, 5, 3, "d6", 0}, Case{BLACK, 5, 5, 5, "f6", 0},
        Case{WHITE, 5, 5, 3, "d6", 0}, Case{BLACK, 3, 5, 3, "d6", 0}}) {
    write_file("log.dat", "");
    int row = c.row, col = c.col;
    BookOrientation state = 0;
    EXPECT_EQ(0, ask_book(c.side, c.number, row, col, state));
    EXPECT_EQ(c.recorded, read_file("log.dat")) << c.side << " at move " << c.number;
    EXPECT_EQ(file_error(FileProblem::MISSING, "AAA.dat"), report_);
    EXPECT_EQ(BOOK_FINISHED, state);
  }
}

TEST_F(BookTest, ValueIsJudgedByTheParityOfTheMoveNumber) {
  struct Case {
    std::string line;
    bool black_takes, white_takes;
  };
  for (const Case& c :
       {Case{book_line("f5d6c3", "-3"), false, true}, Case{book_line("f5d6c3", "+3"), true, false},
        Case{book_line("f5d6c3", "+0"), true, true}, Case{book_line("f5d6c3", "-0"), true, true},
        Case{book_line("f5d6c3", " 3"), true, true}, Case{book_line("f5d6c3", "?9"), true, true},
        Case{"f5d6c3 short\n", true, true}}) {
    write_file("AAA.dat", c.line);
    const std::string value =
        c.line.size() > 53 ? c.line.substr(BOOK_VALUE_SIGN_COLUMN, 2) : "\0\0"s;
    const BookReport shown = line_found(0, value[0], value[1]);
    for (int number : {7, 8}) {
      const bool takes = number % 2 != 0 ? c.black_takes : c.white_takes;
      std::string move;
      BookOrientation state = 3;
      EXPECT_EQ(takes ? 1 : 0, lookup("f5d6", number, move, state)) << c.line << number;
      EXPECT_EQ(takes ? 3 : BOOK_FINISHED, state);
      EXPECT_EQ(takes ? shown : BOOK_ENDED, report_);
      EXPECT_EQ(takes ? "f5d6c3" : "f5d6", read_file("log.dat"));
      if (takes) {
        EXPECT_EQ("c3", move);
      }
    }
  }
}

TEST_F(BookTest, FirstAcceptableLineWinsAndEveryLineReadIsCounted) {
  write_file("AAA.dat", book_line("f5f4e3", "+0") +     // another game
                            book_line("f5d6", "+0") +   // ends at the record
                            book_line("f5d6*", "+0") +  // ends at the record
                            book_line("f5d6c3d3", "-5") + book_line("f5d6c5f4", "+9") +
                            book_line("f5d6c3", "+0"));
  struct Case {
    int number;
    BookReport shown;
    const char* move;
  };
  for (const Case& c :
       {Case{5, line_found(4, '+', '9'), "c5"}, Case{6, line_found(3, '-', '5'), "c3"}}) {
    std::string move;
    BookOrientation state = 0;
    ASSERT_EQ(1, lookup("f5d6", c.number, move, state));
    EXPECT_EQ(c.move, move);
    EXPECT_EQ(c.shown, report_);
    EXPECT_EQ("f5d6"s + c.move, read_file("log.dat"));
  }
}

TEST_F(BookTest, EmptyRecordMatchesEveryLine) {
  write_file("AAA.dat", book_line("f5d6", "+0"));
  std::string move;
  BookOrientation state = 0;
  ASSERT_EQ(1, lookup("", 3, move, state));
  EXPECT_EQ("f5", move);
  EXPECT_EQ("f5", read_file("log.dat"));
}

TEST(BookLineMatches, ComparesFromTheFirstCharacterOfTheRecord) {
  struct Case {
    const char* line;
    const char* record;
    int want;
  };
  for (const Case c :
       {Case{"f5f6e6 +0\n", "f5f6", 1}, Case{"f5f6e6", "f5d6", 0}, Case{"f5", "f5f6", 0},
        Case{"f5f6", "f5f6", 1}, Case{"", "f5", 0}, Case{"anything", "", 1}, Case{"", "", 1},
        Case{"xxf5f6", "f5", 1}, Case{"e6f5f6", "f5f6", 1}, Case{"f4f5f6", "f5d6", 0}})
    EXPECT_EQ(c.want, book_line_matches(c.line, c.record)) << c.line << " / " << c.record;
}

// A missing book, and one that opens but cannot be read (a folder opens for
// reading on this system; only the read fails), finish the book after the
// opponent's move is recorded.
TEST_F(BookTest, MissingOrUnreadableBookFinishesAfterRecordingTheOpponentsMove) {
  for (const bool folder : {false, true}) {
    std::filesystem::remove_all("AAA.dat");
    if (folder) std::filesystem::create_directory("AAA.dat");
    write_file("log.dat", "f5");
    int row = 5, col = 5;
    BookOrientation state = 0;
    EXPECT_EQ(0, ask_book(BLACK, 3, row, col, state)) << folder;
    EXPECT_EQ(BOOK_FINISHED, state) << folder;
    EXPECT_EQ(file_error(folder ? FileProblem::NOT_REGULAR : FileProblem::MISSING, "AAA.dat"),
              report_)
        << folder;
    EXPECT_EQ("f5f6", read_file("log.dat")) << folder;
    EXPECT_EQ(std::make_pair(5, 5), std::make_pair(row, col)) << folder;
  }
}

TEST_F(BookTest, UnusableRecordActsAsAMissingBook) {
  write_file("AAA.dat", book_line("f5d6c3d3c4", "+0"));
  std::filesystem::create_directory("log.dat");  // cannot be written or read
  struct Case {
    int side, number;
  };
  for (const Case c : {Case{BLACK, 1}, Case{WHITE, 2}, Case{BLACK, 3}, Case{WHITE, 4}}) {
    int row = 4, col = 5;
    BookOrientation state = 0;
    EXPECT_EQ(0, ask_book(c.side, c.number, row, col, state)) << c.number;
    EXPECT_EQ(BOOK_FINISHED, state);
    EXPECT_EQ(file_error(FileProblem::NOT_REGULAR, "log.dat"), report_);
  }
  // The lookup on its own: the record opens but cannot be read.
  char letter = 0, digit = 0;
  BookOrientation state = 0;
  BookReport report;
  EXPECT_EQ(0, book_lookup(letter, digit, state, report));
  EXPECT_EQ(BOOK_FINISHED, state);
  EXPECT_EQ(file_error(FileProblem::NOT_REGULAR, "log.dat"), report);
  // No record at all.
  std::filesystem::remove("log.dat");
  state = 0;
  report = {};
  EXPECT_EQ(0, book_lookup(letter, digit, state, report));
  EXPECT_EQ(BOOK_FINISHED, state);
  EXPECT_EQ(file_error(FileProblem::MISSING, "log.dat"), report);
}

TEST_F(BookTest, LongLinesAreReadInPiecesEachClearedBeforeReading) {
  // Piece 0 ends at column 98 with "+5" at the value's columns; piece 1 is
  // short, so its value columns hold zero bytes, which white accepts.
  std::string first = book_line("f5f4", "+5");
  first.pop_back();
  first.resize(99, '=');
  write_file("AAA.dat", first + "f5d6c3\n" + book_line("f5d6c5", "+0"));
  std::string move;
  BookOrientation state = 0;
  ASSERT_EQ(1, lookup("f5d6", 6, move, state));
  EXPECT_EQ("c3", move);
  EXPECT_EQ(line_found(1, '\0', '\0'), report_);
}

TEST_F(BookTest, ContinuationMustEndInsideTheLineBuffer) {
  // Records (and book lines) that reach the end of a 99-character read.
  struct Case {
    std::size_t length;
    bool found;
  };
  for (const Case c : {Case{96, true}, Case{97, true}, Case{98, false}, Case{99, false}}) {
    std::string record = "f5";
    record.resize(c.length, 'x');
    write_file("AAA.dat", record + "e3" + "\n" + book_line("f5d6", "+0"));
    std::string move;
    BookOrientation state = 0;
    EXPECT_EQ(c.found ? 1 : 0, lookup(record, 3, move, state)) << c.length;
    if (c.found) {
      EXPECT_EQ("e3", move);
      EXPECT_EQ(line_found(0, 'x', 'x'), report_);
    } else {
      EXPECT_EQ(BOOK_ENDED, report_);
    }
  }
}

TEST_F(BookTest, BadContinuationsAreReturnedForTheDriverToRefuse) {
  // After f5 d6 the book names a square off the board, an occupied square,
  // a square where black flips nothing, or the line end of a line without
  // a value.
  struct Case {
    std::string line;
    std::string recorded;
  };
  for (const Case& c :
       {Case{book_line("f5d6z9", "+0"), "z9"}, Case{book_line("f5d6f5", "+0"), "f5"},
        Case{book_line("f5d6a1", "+0"), "a1"}, Case{"f5d6\n", "\n\0"s}}) {
    write_file("AAA.dat", c.line);
    write_file("log.dat", "f5");
    int row = 5, col = 3;
    BookOrientation state = 0;
    ASSERT_EQ(1, ask_book(BLACK, 3, row, col, state));
    EXPECT_EQ(0, state);
    EXPECT_EQ("f5d6" + c.recorded, read_file("log.dat"));
    EXPECT_EQ('F', check_move(board_after({{4, 5}, {5, 3}}), BLACK, row, col)) << row << "," << col;
  }
}

TEST_F(BookTest, HumansPassRecordsTheComputersMoveAgainAndEndsTheBook) {
  write_file("AAA.dat", book_line("f5f6e6f4", "+0"));
  int row = 0, col = 0;
  BookOrientation state = 0;
  ASSERT_EQ(1, ask_book(BLACK, 1, row, col, state));
  row = 5, col = 5;
  ASSERT_EQ(1, ask_book(BLACK, 3, row, col, state));
  // White passes: the driver still holds black's own e6.
  EXPECT_EQ(0, ask_book(BLACK, 4, row, col, state));
  EXPECT_EQ(BOOK_FINISHED, state);
  EXPECT_EQ("f5f6e6e6", read_file("log.dat"));
  EXPECT_EQ(BOOK_ENDED, report_);
}

TEST_F(BookTest, AfterTheComputersPassOnlyTheLastMoveIsRecordedAndParityDecides) {
  // Black played e6 at move 3, white f4 at 4, black passed, white e3 at 5;
  // black is now asked at move 6 and judges values as white would.
  write_file("log.dat", "f5f6e6");
  write_file("AAA.dat", book_line("f5f6e6e3g5", "+4") + book_line("f5f6e6e3f4", "-2"));
  int row = 2, col = 4;
  BookOrientation state = 0;
  ASSERT_EQ(1, ask_book(BLACK, 6, row, col, state));
  EXPECT_EQ("f5f6e6e3f4", read_file("log.dat"));
  EXPECT_EQ(std::make_pair(3, 5), std::make_pair(row, col));
  EXPECT_EQ(line_found(1, '-', '2'), report_);
}

}  // namespace
