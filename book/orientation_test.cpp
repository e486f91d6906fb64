/*
 * Checks the two conversions between board squares and book notation against each other and
 * against squares written out by hand. Two helpers wrap the in-place calls so that cases can
 * compare plain values. A round trip alone would pass if both directions shared the same wrong
 * symmetry, so the fixed tables pin down which map each code stands for.
 */
#include "book/orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The book square of a board square, as two characters.
std::string to_book(int row, int col, BookOrientation code) {
  char letter = static_cast<char>('0' + row);
  char digit = static_cast<char>('0' + col);
  board_to_book(letter, digit, code);
  return {letter, digit};
}

// The board square of a book square, as callers convert it.
std::pair<int, int> to_board(const std::string& square, BookOrientation code) {
  // Only '0' is taken off here; book_to_board removes the remaining 49 and 1. For "f5" that is 54
  // and 5, then 5 and 4, which code 0 swaps to row 4, column 5.
  int row = square[0] - '0';
  int col = square[1] - '0';
  book_to_board(row, col, code);
  return {row, col};
}

TEST(Orientation, EverySquareRoundTripsUnderEveryCode) {
  // 5 and -1 are not orientations but convert as code 1 does.
  for (BookOrientation code : {0, 1, 2, 3, 4, 5, BOOK_FINISHED})
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const std::string square = to_book(row, col, code);
        // Checked apart from the round trip, which could also succeed through characters outside
        // the notation.
        EXPECT_TRUE(square[0] >= 'a' && square[0] <= 'h' && square[1] >= '1' && square[1] <= '8')
            << square;
        EXPECT_EQ(std::make_pair(row, col), to_board(square, code))
            << "code " << code << " square " << square;
      }
}

TEST(Orientation, CodesAreDistinctSymmetries) {
  // Each code's map, written out on two squares that no two maps agree on.
  struct Case {
    BookOrientation code;
    std::string of_0_1, of_2_6;
  };
  // Codes 4 and 7 neither exchange nor mirror, so they share code 1's squares.
  for (const Case& c : {Case{0, "b1", "g3"}, Case{1, "a2", "c7"}, Case{2, "g8", "b6"},
                        Case{3, "h7", "f2"}, Case{4, "a2", "c7"}, Case{7, "a2", "c7"}}) {
    EXPECT_EQ(c.of_0_1, to_book(0, 1, c.code)) << c.code;
    EXPECT_EQ(c.of_2_6, to_book(2, 6, c.code)) << c.code;
  }
}

TEST(Orientation, EachFirstMoveBecomesF5AndInitialDiscsStay) {
  struct Case {
    BookOrientation code;
    int row, col;
  };
  for (const Case c : {Case{0, 4, 5}, Case{1, 5, 4}, Case{2, 3, 2}, Case{3, 2, 3}}) {
    EXPECT_EQ("f5", to_book(c.row, c.col, c.code)) << c.code;
    // White's discs (d4, e5) and black's (e4, d5) go onto their own colour.
    const std::string white_discs = to_book(3, 3, c.code) + to_book(4, 4, c.code);
    const std::string black_discs = to_book(3, 4, c.code) + to_book(4, 3, c.code);
    // Either order is right, since a half turn swaps d4 with e5 while keeping the colour.
    EXPECT_TRUE(white_discs == "d4e5" || white_discs == "e5d4") << c.code << white_discs;
    EXPECT_TRUE(black_discs == "e4d5" || black_discs == "d5e4") << c.code << black_discs;
  }
}

// Codes 0 and 4 read the same square differently: row 5, column 3 is "d6" under 0 but "f4" under
// 4.
TEST(Orientation, CornersAndTheSwitchAtMoveFive) {
  struct Case {
    BookOrientation code;
    int row, col;
    const char* want;
  };
  for (const Case c :
       {Case{0, 0, 0, "a1"}, Case{1, 0, 0, "a1"}, Case{4, 0, 0, "a1"}, Case{2, 0, 0, "h8"},
        Case{3, 0, 0, "h8"}, Case{0, 0, 7, "h1"}, Case{3, 0, 7, "h1"}, Case{1, 0, 7, "a8"},
        Case{2, 0, 7, "a8"}, Case{4, 0, 7, "a8"}, Case{0, 5, 3, "d6"}, Case{4, 5, 3, "f4"}})
    EXPECT_EQ(c.want, to_book(c.row, c.col, c.code)) << c.code << " " << c.row << "," << c.col;
}

TEST(Orientation, WhiteRepliesLandOnLegalSquares) {
  struct Case {
    BookOrientation code;
    const char* reply;
    int row, col;
  };
  for (const Case c :
       {Case{0, "f6", 5, 5}, Case{1, "f6", 5, 5}, Case{2, "f6", 2, 2}, Case{3, "f6", 2, 2},
        Case{0, "d6", 5, 3}, Case{1, "d6", 3, 5}, Case{2, "d6", 2, 4}, Case{3, "d6", 4, 2}})
    EXPECT_EQ(std::make_pair(c.row, c.col), to_board(c.reply, c.code)) << c.code << c.reply;
}

TEST(Orientation, CharactersOutsideTheNotationLeaveTheBoard) {
  for (const char* square : {"z5", "f9", "f0", "A1", "\n\0"}) {
    // The explicit length keeps the NUL as the second character of the last case. Under code 0,
    // "f9" gives row 8 and "f0" row -1.
    const auto [row, col] = to_board(std::string(square, 2), 0);
    EXPECT_FALSE(row >= 0 && row < 8 && col >= 0 && col < 8) << row << "," << col;
  }
}

}  // namespace
