/*
 * Feeds typed lines to parse_answer from tables and compares the kind, and for moves the row and
 * column too. The tests cover the notations of one move, numbers off the board, the commands, and
 * the refusals. Full-width text stands as itself for UTF-8 and as hex escapes for CP932, so both
 * foldings are exercised.
 */
#include "game/answer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using K = AnswerKind;

// Row and column can be left out for a kind that is not a move, as they are then not compared.
struct Case {
  std::string line;
  K kind;
  int row = -1, col = -1;
};

// The EXPECT checks do not stop the test, so the remaining lines of a table still run; the line is
// added to the message to tell which one failed.
void expect_read(const Case& c) {
  const Answer answer = parse_answer(c.line);
  EXPECT_EQ(c.kind, answer.kind) << c.line;
  if (c.kind == K::MOVE) {
    EXPECT_EQ(c.row, answer.row) << c.line;
    EXPECT_EQ(c.col, answer.col) << c.line;
  }
}

// In CP932, 82 63 is 'D' and 82 84 is 'd', each three places into its alphabet.
TEST(ParseAnswer, EveryWayOfWritingOneMove) {
  // d3 is row 2, column 3 in every notation.
  for (const char* line : {"2 3", " 2\t3 ", "23", "d3", "D3", "2 3\r", "+2 3",
                           "２ ３", "２３", "ｄ３", "Ｄ３", "２　３", "　ｄ３　",
                           // the same in CP932: full-width digits, letters, blank
                           "\x82\x51 \x82\x52", "\x82\x51\x82\x52", "\x82\x84\x82\x52",
                           "\x82\x63\x82\x52", "\x82\x51\x81\x40\x82\x52"})
    expect_read({line, K::MOVE, 2, 3});
}

// Eleven nines come back as 1000, the cap, and "34 5" shows that a pair of numbers wins over two
// digits in one word.
TEST(ParseAnswer, MovesOffTheBoardKeepTheirNumbers) {
  for (const Case& c : {Case{"8 8", K::MOVE, 8, 8}, Case{"3 -1", K::MOVE, 3, -1},
                        Case{"－１ ０", K::MOVE, -1, 0}, Case{"99", K::MOVE, 9, 9}, Case{"34 5", K::MOVE, 34, 5},
                        Case{"99999999999 3", K::MOVE, 1000, 3}, Case{"a1", K::MOVE, 0, 0},
                        Case{"h8", K::MOVE, 7, 7}, Case{"H1", K::MOVE, 0, 7}})
    expect_read(c);
}

// The bytes 82 91 are sixteen past the full-width 'a' in CP932, which makes 'q'.
TEST(ParseAnswer, CommandsInEitherCaseAndWidth) {
  for (const Case& c : {Case{"u", K::TAKE_BACK}, Case{"U", K::TAKE_BACK}, Case{" h ", K::HINT},
                        Case{"H", K::HINT}, Case{"ｈ", K::HINT}, Case{"Ｑ", K::RESIGN},
                        Case{"q\r", K::RESIGN}, Case{"\x82\x91", K::RESIGN}})
    expect_read(c);
}

// A lone 82 is a lead byte without its trail, and ff fe is neither UTF-8 nor a CP932 pair; both
// fold to question marks. "2,3" is a single word, since a comma does not separate.
TEST(ParseAnswer, RefusedLines) {
  for (const Case& c : {
           // one answer per line: a second move, a stray number, words after a command
           Case{"2 3 4", K::EXTRA_WORDS}, Case{"34 5 6", K::EXTRA_WORDS},
           Case{"d3 e4", K::EXTRA_WORDS}, Case{"h 2 3", K::EXTRA_WORDS},
           Case{"q now", K::EXTRA_WORDS}, Case{"2 3 x", K::EXTRA_WORDS},
           // not a move at all
           Case{"", K::NOT_A_MOVE}, Case{"   ", K::NOT_A_MOVE}, Case{"3", K::NOT_A_MOVE},
           Case{"345", K::NOT_A_MOVE}, Case{"3 x", K::NOT_A_MOVE}, Case{"x", K::NOT_A_MOVE},
           Case{"help", K::NOT_A_MOVE}, Case{"3d", K::NOT_A_MOVE}, Case{"d", K::NOT_A_MOVE},
           Case{"2,3", K::NOT_A_MOVE}, Case{"d-3", K::NOT_A_MOVE}, Case{"黒", K::NOT_A_MOVE},
           Case{"\x82", K::NOT_A_MOVE}, Case{"\xff\xfe", K::NOT_A_MOVE},
           // square names off the board
           Case{"i1", K::NAME_OFF_BOARD}, Case{"d9", K::NAME_OFF_BOARD},
           Case{"d0", K::NAME_OFF_BOARD}, Case{"a10", K::NAME_OFF_BOARD},
           Case{"ｚ３", K::NAME_OFF_BOARD}})
    expect_read(c);
}

}  // namespace
