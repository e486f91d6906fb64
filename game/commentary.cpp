#include "game/commentary.h"

#include <array>

#include "console/console.h"
#include "eval/final_margin.h"
#include "game/texts.h"

namespace {

struct Remark {
  int above;  // the remark applies when the advantage is greater than this
  Text text;
};

constexpr std::array<Remark, 5> GOOD = {{
    {50, Text::REMARK_WINNING},
    {25, Text::REMARK_SEES_THE_WAY},
    {10, Text::REMARK_TEASING},
    {5, Text::REMARK_AHEAD},
    {2, Text::REMARK_AHEAD_A_LITTLE},
}};

// Here the remark applies when the advantage is below -above.
constexpr std::array<Remark, 5> BAD = {{
    {50, Text::REMARK_LOST},
    {25, Text::REMARK_LOSING_PERHAPS},
    {10, Text::REMARK_LOSING_LIKELY},
    {5, Text::REMARK_BEHIND},
    {2, Text::REMARK_BEHIND_A_LITTLE},
}};

Text remark_for(long long advantage) {
  for (const Remark& remark : GOOD)
    if (advantage > remark.above) return remark.text;
  for (const Remark& remark : BAD)
    if (advantage < -remark.above) return remark.text;
  return Text::REMARK_EVEN;
}

}  // namespace

void print_comment(Score score, int computer_side, int mode) {
  // Widened so that negating the most negative score cannot overflow.
  const long long advantage = computer_side == BLACK ? score : -static_cast<long long>(score);
  if (mode == COMMENT_ENDGAME) {
    const long long margin = advantage / MARGIN_SCALE;
    if (margin > 0)
      console_write(format_text(Text::FORECAST_WIN, margin).c_str());
    else if (margin < 0)
      console_write(format_text(Text::FORECAST_LOSS, -margin).c_str());
    else
      console_write(text(Text::FORECAST_DRAW));
    return;
  }
  console_write(text(remark_for(advantage)));
}
