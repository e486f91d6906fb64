#include "game/commentary.h"

#include <array>

#include "console/console.h"
#include "eval/final_margin.h"

namespace {

struct Remark {
  int above;  // the remark applies when the advantage is greater than this
  const char* text;
};

constexpr std::array<Remark, 5> GOOD = {{
    {50, "「勝利が見えました。」\n"},
    {25, "「見える……手が見える!!」\n"},
    {10, "「そろそろ本気だしてくださいよ～」\n"},
    {5, "「有利なんだな、これが。」\n"},
    {2, "「終盤で挽回出来るなんて考えてない？」\n"},
}};

// Here the remark applies when the advantage is below -above.
constexpr std::array<Remark, 5> BAD = {{
    {50, "「敗戦のようです。」\n"},
    {25, "「もう、ダメなのか…？」\n"},
    {10, "「むぅ、負けそうです。」\n"},
    {5, "「不利です…、くっ！」\n"},
    {2, "「なかなか良い手を打ちますねぇ。」\n"},
}};

const char* remark_for(long long advantage) {
  for (const Remark& remark : GOOD)
    if (advantage > remark.above) return remark.text;
  for (const Remark& remark : BAD)
    if (advantage < -remark.above) return remark.text;
  return "「今のところは互角ですね。」\n";
}

}  // namespace

void print_comment(Score score, int computer_side, int mode) {
  // Widened so that negating the most negative score cannot overflow.
  const long long advantage = computer_side == BLACK ? score : -static_cast<long long>(score);
  if (mode == COMMENT_ENDGAME) {
    const long long margin = advantage / MARGIN_SCALE;
    if (margin > 0)
      console_printf("私の %lld 石勝ち見込み\n", margin);
    else if (margin < 0)
      console_printf("私の %lld 石負け見込み\n", -margin);
    else
      console_write("引き分けになる見こみ\n");
    return;
  }
  console_write(remark_for(advantage));
}
