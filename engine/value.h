// What the computer thinks a position is worth, with the unit that says how
// to read it: the default evaluation's points are no disc margin, the
// learned evaluation's values are the margin it expects, and the exact
// solver's are the margin it proved.
#ifndef OTHELLO_ENGINE_VALUE_H_
#define OTHELLO_ENGINE_VALUE_H_

#include <cassert>

enum class ValueUnit {
  POINTS,          // the default evaluation's score: openness, patterns, mobility
  EXPECTED_DISCS,  // the final disc margin the learned evaluation expects
  EXACT_DISCS,     // the final disc margin with best play from both sides
};

struct MoveValue {
  ValueUnit unit = ValueUnit::POINTS;
  int for_black = 0;  // from BLACK's side (positive is good for BLACK), in unit

  // true when the value is a final disc margin, expected or exact.
  bool is_margin() const { return unit != ValueUnit::POINTS; }
  // The final margin in discs for side (BLACK or WHITE). REQUIRES: is_margin().
  int margin_for(int side) const {
    assert(is_margin());
    return side * for_black;
  }
  // The value from side's point of view, in unit.
  int for_side(int side) const { return side * for_black; }
};

#endif  // OTHELLO_ENGINE_VALUE_H_
