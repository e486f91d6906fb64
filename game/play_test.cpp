// Plays whole games through the built program, as a user at a console would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testing/book_files.h"
#include "testing/drawn_board.h"
#include "testing/game_run.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Shares its name with the harness function it calls; the argument types tell them apart. The
// locale given here decides the encoding of the output, UTF-8 or CP932 in these tests.
GameRun run_game(const fs::path& folder, const std::string& input, const std::string& lc_all) {
  GameSetup setup;
  setup.input = input;
  setup.lc_all = lc_all;
  return run_game(OTHELLO_BINARY, folder, setup);
}

class PlayTest : public testing::Test {
 protected:
  // Must stay ahead of folder_: members are initialised in order of declaration, and folder_ is
  // made with this one.
  TempFolder temp_;
  const fs::path folder_ = temp_.make_folder("game");
};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Searching on from at + 1 would count overlapping matches too.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(PlayTest, WholeGameInEachOrder) {
  for (int side : {1, -1}) {
    const GameRun run = run_game(folder_, scripted_game(side), "C.UTF-8");
    EXPECT_EQ(1, run.exit_status) << side;
    const std::string& out = run.output;
    // Found at 0, the text must open the output, with the board's heading right behind the side
    // prompt. The answer that was read is therefore not echoed.
    EXPECT_EQ(0u, out.find("先手／後手（1/-1）     0   1   2"));
    EXPECT_NE(std::string::npos, out.find("ゲーム結果は ")) << side;
    EXPECT_TRUE(out.ends_with("何か入力して下さい")) << side;
    // The two counts must add up to 1: one verdict, printed once.
    EXPECT_TRUE(count(out, "あなたの勝ちです!!\n") + count(out, "あなたの負けです..\n") == 1);
    // The computer searched its moves to the end and forecast the margin.
    EXPECT_NE(std::string::npos, out.find("見込み\n") + out.find("見こみ\n") + 1) << side;
    EXPECT_GE(count(out, " 打った個所 "), 10u) << side;
    // With -1 the computer moves first and opens from its book; with 1 the player has black and is
    // asked for move 1.
    if (side == -1)
      EXPECT_NE(std::string::npos, out.find("(1)定石通りです 打った箇所 4 5\n"));
    else
      EXPECT_NE(std::string::npos, out.find("(1)次は黒の番です　縦/横 を入力 "));
  }
}

TEST_F(PlayTest, ShiftJisLocaleWritesCp932) {
  const GameRun run = run_game(folder_, scripted_game(1), "ja_JP.SJIS");
  EXPECT_EQ(1, run.exit_status);
  // "何か入力して下さい" in CP932, and no UTF-8 box drawing anywhere.
  EXPECT_TRUE(run.output.ends_with(
      "\x89\xbd\x82\xa9\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2"));
  EXPECT_EQ(std::string::npos, run.output.find("\xe2\x94"));
  EXPECT_NE(std::string::npos, run.output.find("  \x84\xa1\x84\x9f\x84\xa6"));
}

TEST_F(PlayTest, EndOfInputAtEachPrompt) {
  struct Case {
    const char* input;
    const char* ends_with;
  };
  // The inputs stop at different points: before a side, after two refused sides, before a move,
  // after a row without its column, and after text that is no number. In the fourth the player's 2
  // 3 was move 1 and the computer's answer move 2, so the prompt says (3).
  for (const Case c : {
           Case{"", "先手／後手（1/-1）\n"},
           Case{"0\n2\n", "先手／後手（1/-1）\n"},
           Case{"1\n", "(1)次は黒の番です　縦/横 を入力 \n"},
           Case{"1\n2 3\n9", "(3)次は黒の番です　縦/横 を入力 \n"},
           Case{"-1\nxyz", "(2)次は白の番です　縦/横 を入力 \n"},
       }) {
    const GameRun run = run_game(folder_, c.input, "C.UTF-8");
    EXPECT_EQ(1, run.exit_status) << c.input;
    EXPECT_TRUE(run.output.ends_with(c.ends_with)) << c.input << "\n" << run.output;
  }
}

// The moves of a game, read off the boards it printed: each new disc is a move.
std::vector<std::pair<int, int>> moves_from_boards(const std::string& out) {
  std::vector<Board> boards;
  EXPECT_EQ("", read_boards_in_output(out, boards));
  std::vector<std::pair<int, int>> moves;
  // A disc that was merely turned over is on both boards and is not counted, and the four starting
  // discs are on the first board already.
  for (std::size_t k = 1; k < boards.size(); ++k)
    for (int square = 0; square < 64; ++square)
      if (boards[k - 1][square] == EMPTY && boards[k][square] != EMPTY)
        moves.emplace_back(square / 8, square % 8);
  return moves;
}

// A square in book notation under an orientation code (0 to 4).
std::string book_square(int row, int col, int code) {
  // Without a code the column gives the letter and the row the digit, so row 4, column 5 is f5.
  // The other codes turn or mirror the board: under code 1, row 5, column 4 is f5 as well, and
  // under code 2 so is row 3, column 2.
  int letter = col, digit = row;
  if (code == 1 || code == 4) std::swap(letter, digit);
  if (code == 2) letter = 7 - col, digit = 7 - row;
  if (code == 3) letter = 7 - row, digit = 7 - col;
  return {static_cast<char>('a' + letter), static_cast<char>('1' + digit)};
}

TEST_F(PlayTest, ShippedBookOpensThenSearchTakesOver) {
  for (int side : {-1, 1}) {
    // Both sides play in the same folder, so the second copy has to replace the first.
    fs::copy_file(SHIPPED_BOOK, folder_ / "AAA.dat", fs::copy_options::overwrite_existing);
    const GameRun run = run_game(folder_, scripted_game(side), "C.UTF-8");
    EXPECT_EQ(1, run.exit_status) << side;
    const std::string& out = run.output;
    const std::size_t finished = out.find("定石は終了しました ..\n");
    ASSERT_NE(std::string::npos, finished) << side;
    EXPECT_LT(out.find("定石通りです 打った箇所 "), finished) << side;
    EXPECT_NE(std::string::npos, out.find("評価値は ")) << side;
    // The search chooses right after the book's last word, in the same half-turn.
    const std::size_t searched = out.find(" 打った個所 ", finished);
    ASSERT_NE(std::string::npos, searched);
    // The move number stands in brackets ahead of the message, so the search runs backwards to its
    // "(" and stoi stops at the ")".
    const int ended_at = std::stoi(out.substr(out.rfind('(', searched) + 1));
    EXPECT_EQ(finished + std::string("定石は終了しました ..\n").size(), out.rfind('(', searched));

    // The record holds every move before the one the book could not answer.
    const auto moves = moves_from_boards(out);
    // The loop below reads this many moves, so a shorter list has to stop the test here.
    ASSERT_GE(static_cast<int>(moves.size()), ended_at - 1);
    int code = 0;
    if (side == 1) {
      const auto [row, col] = moves[0];
      // Black has four legal first moves, and the code is the one that turns the move played into
      // f5; what is left for 3 is row 2, column 3.
      code = row == 4 && col == 5 ? 0 : row == 5 && col == 4 ? 1 : row == 3 && col == 2 ? 2 : 3;
    }
    std::string want;
    // ended_at is the number, counted from 1, of the move the search chose. If it is 7, the record
    // holds the six moves before it, twelve characters.
    for (int k = 0; k < ended_at - 1; ++k) {
      // When the computer opened, the notation may change at the fourth move: from a reply at row
      // 5, column 3 on, rows and columns are swapped, while the three moves already written keep
      // code 0.
      if (side == -1 && k == 3 && moves[3] == std::make_pair(5, 3)) code = 4;
      want += book_square(moves[k].first, moves[k].second, code);
    }
    const std::string record = read_file(folder_ / "log.dat");
    EXPECT_EQ(want, record) << side;
    EXPECT_TRUE(record.starts_with("f5")) << side;
  }
}

}  // namespace
