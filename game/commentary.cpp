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

// The same remarks for an expected final margin in discs: the points
// above are no margin, and 50 discs ahead is a game long over.
constexpr std::array<Remark, 5> GOOD_IN_DISCS = {{
    {24, Text::REMARK_WINNING},
    {12, Text::REMARK_SEES_THE_WAY},
    {6, Text::REMARK_TEASING},
    {3, Text::REMARK_AHEAD},
    {1, Text::REMARK_AHEAD_A_LITTLE},
}};
constexpr std::array<Remark, 5> BAD_IN_DISCS = {{
    {24, Text::REMARK_LOST},
    {12, Text::REMARK_LOSING_PERHAPS},
    {6, Text::REMARK_LOSING_LIKELY},
    {3, Text::REMARK_BEHIND},
    {1, Text::REMARK_BEHIND_A_LITTLE},
}};

Text remark_for(long long advantage, const std::array<Remark, 5>& good,
                const std::array<Remark, 5>& bad) {
  for (const Remark& remark : good)
    if (advantage > remark.above) return remark.text;
  for (const Remark& remark : bad)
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
  console_write(text(remark_for(advantage, GOOD, BAD)));
}

void print_remark(const MoveValue& value, int computer_side) {
  switch (value.unit) {
    case ValueUnit::EXACT_DISCS:
      return print_comment(value.for_black * MARGIN_SCALE, computer_side, COMMENT_ENDGAME);
    case ValueUnit::POINTS:
      return print_comment(value.for_black, computer_side, COMMENT_MIDGAME);
    case ValueUnit::EXPECTED_DISCS:
      console_write(text(remark_for(value.margin_for(computer_side), GOOD_IN_DISCS, BAD_IN_DISCS)));
      return;
  }
}
