/*
 * Feeds scripted text to read_human_move and read_side and checks the numbers they deliver, how
 * often they prompt and what input they leave unread. ConsoleCapture supplies the input and
 * collects the output for one case at a time. Running out of input is tested in two ways: as a
 * real exit with status 1 in a death test, and with console_set_exit swapping in a function that
 * throws, which lets one process go through several inputs.
 */
#include "game/move_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/console_capture.h"
#include "testing/move_number_guard.h"

namespace {

const std::string BLACK_PROMPT = "(1)次は黒の番です　縦/横 を入力 ";

struct EntryCase {
  const char* input;
  int row, col;
  int prompts;
  const char* left;  // what the next read finds
};

TEST(ReadHumanMove, AsksUntilLegal) {
  // A refused pair costs one more prompt: "3 4" is occupied and "8 0" is off the board, so the
  // third case prompts three times. Text that is no number takes the rest of its line with it,
  // which is why "abc 2 3" does not yield 2 3, while the pair after "-1 0" on the same line still
  // counts.
  for (const EntryCase c : {
           EntryCase{"2 3\n", 2, 3, 1, "\n"},
           EntryCase{"2\n3\n", 2, 3, 1, "\n"},
           EntryCase{"3 4\n8 0\n2 3 4 5\n", 2, 3, 3, " 4 5\n"},
           EntryCase{"-1 0 2 3", 2, 3, 2, ""},
           EntryCase{"abc 2 3\n4 5\n", 4, 5, 2, "\n"},
           EntryCase{"2 x 9\n2 3", 2, 3, 2, ""},
           EntryCase{"99999999999 3\n3 2", 3, 2, 2, ""},
           EntryCase{"2 3abc", 2, 3, 1, "abc"},
           EntryCase{"; 2 3\n\n  5\n4\n", 5, 4, 2, "\n"},
       }) {
    ConsoleCapture console(c.input, ConsoleEncoding::UTF8);
    // -7 is off the board, so a call that stored nothing cannot match an expected square.
    int row = -7, col = -7;
    const int side = BLACK;
    read_human_move(row, col, INITIAL_BOARD, side);
    EXPECT_EQ(c.row, row) << c.input;
    EXPECT_EQ(c.col, col) << c.input;
    std::string prompts;
    for (int i = 0; i < c.prompts; ++i) prompts += BLACK_PROMPT;
    EXPECT_EQ(prompts, console.output()) << c.input;
    EXPECT_EQ(c.left, console.rest()) << c.input;
  }
}

TEST(ReadHumanMove, WhitePromptShowsTheMoveNumber) {
  ConsoleCapture console("2 4", ConsoleEncoding::UTF8);
  const MoveNumberGuard second_move(2);
  int row, col;
  const int side = WHITE;
  read_human_move(row, col, INITIAL_BOARD, side);
  EXPECT_EQ("(2)次は白の番です　縦/横 を入力 ", console.output());
}

void read_white_move_from(const char* input) {
  ConsoleCapture console(input, ConsoleEncoding::UTF8);
  int row, col;
  const int side = WHITE;
  read_human_move(row, col, INITIAL_BOARD, side);
}

TEST(ReadHumanMoveDeathTest, EndOfInputEndsWithStatusOne) {
  for (const char* input : {"", "2", "3 4\n", "abc", "2 3x\n"})
    EXPECT_EXIT(read_white_move_from(input), testing::ExitedWithCode(1), "") << input;
}

// The fuzzers read many inputs in one process by turning the exit into a throw.
struct ExitStatus {
  int status;
};
[[noreturn]] void throw_exit(int status) {
  throw ExitStatus{status};
}

TEST(EndOfInput, ExitCanBeReplacedAndIsStillReachedAtEveryPrompt) {
  console_set_exit(throw_exit);
  for (const char* input : {"", "0\n", "1\n", "1\n2", "-1\nabc", "1\n3 4\n"}) {
    ConsoleCapture console(input, ConsoleEncoding::UTF8);
    // Stays 0 if nothing is thrown, which fails the check for 1 below.
    int status = 0;
    try {
      const int side = read_side();
      int row, col;
      read_human_move(row, col, INITIAL_BOARD, side);
    } catch (const ExitStatus& e) {
      status = e.status;
    }
    EXPECT_EQ(1, status) << input;
    // The move prompt ends in a space and the side prompt in a full-width bracket; either way a
    // line end must follow before the exit.
    EXPECT_TRUE(console.output().ends_with(" \n") || console.output().ends_with("）\n")) << input;
  }
  console_set_exit(nullptr);
}

TEST(ReadSide, OnlyOneOrMinusOne) {
  struct Case {
    const char* input;
    int side, prompts;
  };
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so it must be refused and not
  // wrapped. The -1 after -2147483649 goes with its refused line, leaving the 1 on the third line
  // for the third prompt.
  for (const Case c : {
           Case{"1\n", 1, 1},
           Case{"-1", -1, 1},
           Case{"+1 2 3", 1, 1},
           Case{"0\n2\n1.5\nabc\n-1\n", -1, 5},
           Case{"1x 1\n 1", 1, 2},
           Case{"4294967297\n-2147483649 -1\n1", 1, 3},
       }) {
    ConsoleCapture console(c.input, ConsoleEncoding::UTF8);
    EXPECT_EQ(c.side, read_side()) << c.input;
    std::string prompts;
    for (int i = 0; i < c.prompts; ++i) prompts += "先手／後手（1/-1）";
    EXPECT_EQ(prompts, console.output()) << c.input;
  }
}

}  // namespace
