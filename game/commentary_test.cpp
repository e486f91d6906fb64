/*
 * Fixes the exact remark printed for a score or an engine value, mostly at the edges of the
 * thresholds. A row is printed into a ConsoleCapture of its own and the output compared with the
 * full Japanese line. Scores and values are given from black's point of view, so a row for WHITE
 * expects the remark for the negated number. The first test calls print_comment directly; the
 * second goes through print_remark, which picks the scale from the value's unit.
 */
#include "game/commentary.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "testing/console_capture.h"

namespace {

struct Case {
  Score score;
  // A mode of 0 is COMMENT_ENDGAME and 1 is COMMENT_MIDGAME; side is the computer's colour.
  int side, mode;
  const char* want;
};

// Thresholds are strict, so they are tested in pairs: 51 is above 50 and gets the top remark,
// while 50 falls to the next one. In the endgame rows the division drops the fraction towards
// zero, so 99 and -99 both give a draw and -150 a loss by 1. The INT_MIN rows for WHITE need the
// score widened before it is negated: 2147483648 does not fit an int, and divided by 100 it gives
// the 21474836 expected.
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

// An engine's value is judged by its unit: an exact margin is forecast and
// the default evaluation's points are judged as print_comment judges them,
// while an expected margin in discs has thresholds of its own (points would
// call a 30-disc lead merely "ahead").
TEST(PrintRemark, EachUnitByItsOwnScale) {
  // The number in value counts for black, whatever side is: an exact -3 with WHITE is scaled to
  // -300, negated to 300 and forecast as a win by 3.
  struct Remark { MoveValue value; int side; const char* want; };
  // The expected-disc rows sit near the limits 24, 12, 6, 3 and 1. For example, 24 is not above 24
  // but is above 12, so it gets the second remark, and 7 seen from WHITE is -7, below -6, so it
  // gets the third of the losing ones.
  for (const Remark r : {
           Remark{{ValueUnit::EXACT_DISCS, -3}, WHITE, "私の 3 石勝ち見込み\n"},
           Remark{{ValueUnit::EXACT_DISCS, 0}, BLACK, "引き分けになる見こみ\n"},
           Remark{{ValueUnit::POINTS, 51}, BLACK, "「勝利が見えました。」\n"},
           Remark{{ValueUnit::POINTS, 30}, WHITE, "「もう、ダメなのか…？」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 25}, BLACK, "「勝利が見えました。」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 24}, BLACK, "「見える……手が見える!!」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 12}, BLACK, "「そろそろ本気だしてくださいよ～」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 4}, BLACK, "「有利なんだな、これが。」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 2}, BLACK, "「終盤で挽回出来るなんて考えてない？」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 1}, BLACK, "「今のところは互角ですね。」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 1}, WHITE, "「今のところは互角ですね。」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 2}, WHITE, "「なかなか良い手を打ちますねぇ。」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, 7}, WHITE, "「むぅ、負けそうです。」\n"},
           Remark{{ValueUnit::EXPECTED_DISCS, -25}, BLACK, "「敗戦のようです。」\n"},
       }) {
    ConsoleCapture console("", ConsoleEncoding::UTF8);
    print_remark(r.value, r.side);
    EXPECT_EQ(r.want, console.output())
        << static_cast<int>(r.value.unit) << " " << r.value.for_black << " " << r.side;
  }
}

}  // namespace
