#include "game/commentary.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "testing/console_capture.h"

namespace {

struct Case {
  Score score;
  int side, mode;
  const char* want;
};

TEST(PrintComment, EveryRemarkAndItsBoundaries) {
  for (const Case c : {
           Case{-300, WHITE, 0, "私の 3 石勝ち見込み\n"},
           Case{300, WHITE, 0, "私の 3 石負け見込み\n"},
           Case{0, BLACK, 0, "引き分けになる見こみ\n"},
           Case{99, BLACK, 0, "引き分けになる見こみ\n"},
           Case{-99, BLACK, 0, "引き分けになる見こみ\n"},
           Case{-150, BLACK, 0, "私の 1 石負け見込み\n"},
           Case{6400, BLACK, 0, "私の 64 石勝ち見込み\n"},
           Case{51, BLACK, 1, "「勝利が見えました。」\n"},
           Case{50, BLACK, 1, "「見える……手が見える!!」\n"},
           Case{26, BLACK, 1, "「見える……手が見える!!」\n"},
           Case{25, BLACK, 1, "「そろそろ本気だしてくださいよ～」\n"},
           Case{11, BLACK, 1, "「そろそろ本気だしてくださいよ～」\n"},
           Case{10, BLACK, 1, "「有利なんだな、これが。」\n"},
           Case{6, BLACK, 1, "「有利なんだな、これが。」\n"},
           Case{5, BLACK, 1, "「終盤で挽回出来るなんて考えてない？」\n"},
           Case{3, BLACK, 1, "「終盤で挽回出来るなんて考えてない？」\n"},
           Case{2, BLACK, 1, "「今のところは互角ですね。」\n"},
           Case{-2, BLACK, 1, "「今のところは互角ですね。」\n"},
           Case{-3, BLACK, 1, "「なかなか良い手を打ちますねぇ。」\n"},
           Case{-5, BLACK, 1, "「なかなか良い手を打ちますねぇ。」\n"},
           Case{-6, BLACK, 1, "「不利です…、くっ！」\n"},
           Case{-10, BLACK, 1, "「不利です…、くっ！」\n"},
           Case{-11, BLACK, 1, "「むぅ、負けそうです。」\n"},
           Case{-25, BLACK, 1, "「むぅ、負けそうです。」\n"},
           Case{-26, BLACK, 1, "「もう、ダメなのか…？」\n"},
           Case{-50, BLACK, 1, "「もう、ダメなのか…？」\n"},
           Case{-51, BLACK, 1, "「敗戦のようです。」\n"},
           Case{-30, WHITE, 1, "「見える……手が見える!!」\n"},
           Case{30, WHITE, 1, "「もう、ダメなのか…？」\n"},
           Case{-6400, WHITE, 1, "「勝利が見えました。」\n"},
           Case{INT_MIN, WHITE, 1, "「勝利が見えました。」\n"},
           Case{INT_MIN, BLACK, 1, "「敗戦のようです。」\n"},
           Case{INT_MIN, WHITE, 0, "私の 21474836 石勝ち見込み\n"},
       }) {
    ConsoleCapture console("", ConsoleEncoding::UTF8);
    print_comment(c.score, c.side, c.mode);
    EXPECT_EQ(c.want, console.output()) << c.score << " " << c.side << " " << c.mode;
  }
}

}  // namespace
