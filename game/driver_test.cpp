#include "game/driver.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/console_capture.h"

namespace {

struct ExitStatus {
  int status;
};
[[noreturn]] void throw_exit(int status) {
  throw ExitStatus{status};
}

// Runs finish_game_as or finish_game on input with the exit turned into a
// throw, so that the game's end can be watched in this process.
template <class End>
std::string ended_output(const char* input, End end) {
  ConsoleCapture console(input, ConsoleEncoding::UTF8);
  console_set_exit(throw_exit);
  int status = 0;
  try {
    end();
  } catch (const ExitStatus& e) {
    status = e.status;
  }
  console_set_exit(nullptr);
  EXPECT_EQ(1, status) << input;
  return console.output();
}

TEST(FinishGame, EndsThroughTheReplaceableExitWithStatusOne) {
  struct Case {
    int black, white, human_side;
    bool assist;
    const char* verdict;
  };
  for (const Case c : {
           Case{40, 24, BLACK, false, "あなたの勝ちです!!\n"},
           Case{40, 24, WHITE, false, "あなたの負けです..\n"},
           Case{20, 44, WHITE, false, "あなたの勝ちです!!\n"},
           Case{32, 32, BLACK, false, "あなたの負けです..\n"},  // a draw is the human's loss
           Case{32, 32, WHITE, false, "あなたの負けです..\n"},
           // ...but with --assist a draw is said to be one.
           Case{32, 32, WHITE, true, "引き分けです\n"},
           Case{33, 31, WHITE, true, "あなたの負けです..\n"},
           Case{33, 31, BLACK, true, "あなたの勝ちです!!\n"},
       }) {
    const std::string output =
        ended_output("bye\n", [&] { finish_game(c.black, c.white, c.human_side, c.assist); });
    EXPECT_EQ(std::string(c.verdict) + "ゲーム結果は " + std::to_string(c.black) + " vs " +
                  std::to_string(c.white) + " \n何か入力して下さい",
              output)
        << c.black << "-" << c.white << " side " << c.human_side;
  }
}

TEST(FinishGame, ResignedGameIsLostWhateverTheCountsAndEndsAtTheEndOfInput) {
  EXPECT_EQ("あなたの負けです..\nゲーム結果は 50 vs 3 \n何か入力して下さい",
            ended_output("", [] { finish_game_as(false, 50, 3); }));
}

}  // namespace
