// The time a move may take on a GUI's clock, and the clock after a move.
#include "engine/move_time.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(MoveTime, AShareOfTheTimeLeftLessAMargin) {
  struct Case {
    TimeLeft left;
    Overtime overtime;
    int empties;
    long long want_ms;
  };
  const std::vector<Case> cases = {
      // Main time: the moves still to make share it, a tenth kept back.
      {{300, 0}, {}, 60, 9'000},
      {{300, 0}, {}, 41, 12'857},
      // Near the end no move takes more than a quarter of what is left.
      {{300, 0}, {}, 4, 67'500},
      {{300, 0}, {}, 1, 67'500},
      // With little left the 50 ms margin takes over, then the floor.
      {{2, 0}, {}, 40, 50},
      {{1, 0}, {}, 40, 10},
      {{0, 0}, {}, 40, 10},
      {{-3, 0}, {}, 40, 10},
      // An overtime period: its moves share its time, unless the game ends first.
      {{30, 10}, {30, 10}, 40, 2'700},
      {{30, 10}, {30, 10}, 4, 13'500},
      {{3, 1}, {30, 10}, 40, 2'700},
      // Main time with overtime to come: each move also has the overtime's share.
      {{60, 0}, {30, 10}, 40, 5'400},
      {{0, 0}, {30, 10}, 40, 2'700},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want_ms, move_time_limit(c.left, c.overtime, c.empties).count())
        << c.left.seconds << " s, " << c.left.stones << " stones, overtime " << c.overtime.seconds
        << "/" << c.overtime.stones << ", " << c.empties << " empties";
  }
}

TEST(MoveTime, TheClockAfterAMove) {
  struct Case {
    TimeLeft left;
    Overtime overtime;
    double spent;
    TimeLeft want;
  };
  const std::vector<Case> cases = {
      {{300, 0}, {}, 10, {290, 0}},
      {{300, 0}, {30, 10}, 10, {290, 0}},
      // The main time runs out: overtime if there is any.
      {{3, 0}, {30, 10}, 4, {30, 10}},
      {{3, 0}, {}, 4, {-1, 0}},
      // A period's moves: one fewer, and a fresh period once they are made.
      {{30, 10}, {30, 10}, 2, {28, 9}},
      {{5, 1}, {30, 10}, 2, {30, 10}},
  };
  for (const Case& c : cases) {
    const TimeLeft after = time_after_move(c.left, c.overtime, c.spent);
    EXPECT_DOUBLE_EQ(c.want.seconds, after.seconds) << c.left.seconds << " " << c.spent;
    EXPECT_EQ(c.want.stones, after.stones) << c.left.seconds << " " << c.spent;
  }
}

}  // namespace

namespace {

// Whatever a GUI sends, the limit is a time a move can take: from the floor
// to a quarter of the longest clock, never the result of an overflow.
TEST(MoveTime, HostileClocksClampedBeforeAnyArithmetic) {
  const double largest = std::numeric_limits<double>::max();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const long long longest_ms = static_cast<long long>(MAX_CLOCK_SECONDS * 1000 / MAIN_TIME_SHARES);
  struct Case {
    TimeLeft left;
    Overtime overtime;
    int empties;
    long long want_ms;  // -1: anything in range
  };
  const std::vector<Case> cases = {
      {{largest, 0}, {}, 60, -1},
      {{1e20, 0}, {}, 4, longest_ms - longest_ms / 10},
      {{infinity, 0}, {}, 4, longest_ms - longest_ms / 10},
      {{nan, 0}, {}, 40, MIN_MOVE_TIME.count()},
      {{-largest, 0}, {}, 40, MIN_MOVE_TIME.count()},
      {{0, 0}, {largest, 1}, 40, -1},
      {{nan, 0}, {nan, 1}, 40, MIN_MOVE_TIME.count()},
      {{largest, 2147483647}, {largest, 2147483647}, 40, -1},
      {{30, -5}, {30, -5}, 40, -1},
      {{0.25, 0}, {}, 40, MIN_MOVE_TIME.count()},  // fractional
      {{12.5, 0}, {}, 60, 366},
      {{300, 0}, {}, -7, 67'500},
      {{300, 0}, {}, 1000, 9'000},
  };
  for (const Case& c : cases) {
    const long long ms = move_time_limit(c.left, c.overtime, c.empties).count();
    EXPECT_GE(ms, MIN_MOVE_TIME.count()) << c.left.seconds << " " << c.overtime.seconds;
    EXPECT_LE(ms, static_cast<long long>(MAX_CLOCK_SECONDS * 1000) * 2);
    if (c.want_ms >= 0) {
      EXPECT_EQ(c.want_ms, ms) << c.left.seconds << " " << c.empties;
    }
  }
  for (const double seconds : {largest, -largest, nan, infinity, -infinity, 0.5}) {
    const TimeLeft after = time_after_move({largest, 3}, {nan, 2}, seconds);
    EXPECT_GE(after.seconds, -MAX_CLOCK_SECONDS) << seconds;
    EXPECT_LE(after.seconds, MAX_CLOCK_SECONDS) << seconds;
    EXPECT_EQ(2, after.stones) << seconds;
  }
  EXPECT_EQ(0, clock_seconds(nan));
  EXPECT_EQ(MAX_CLOCK_SECONDS, clock_seconds(infinity));
  EXPECT_EQ(0, clock_seconds(-1));
  EXPECT_EQ(0.5, clock_seconds(0.5));
  EXPECT_EQ(MAX_CLOCK_STONES, clock_stones(4294967297LL));
  EXPECT_EQ(0, clock_stones(-2147483648LL));
}

}  // namespace
