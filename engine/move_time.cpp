/*
 * Works out the limit for one move and the clock that follows it. Both calculations first pass
 * their seconds and stones through the two clamps, so the divisions and the conversion to
 * milliseconds see only bounded numbers.
 */
#include "engine/move_time.h"

#include <algorithm>
#include <cmath>

double clock_seconds(double seconds) {
  // NaN compares false with both bounds, so the clamp alone would let it through.
  if (std::isnan(seconds)) return 0;
  return std::clamp(seconds, 0.0, MAX_CLOCK_SECONDS);
}

int clock_stones(long long stones) {
  // Clamped while still long long: 4294967297 becomes 1000, where narrowing first could wrap.
  return static_cast<int>(std::clamp<long long>(stones, 0, MAX_CLOCK_STONES));
}

std::chrono::milliseconds move_time_limit(const TimeLeft& clock, const Overtime& extra,
                                          int empties) {
  const TimeLeft left = {clock_seconds(clock.seconds), clock_stones(clock.stones)};
  const Overtime overtime = {clock_seconds(extra.seconds), clock_stones(extra.stones)};
  // At least 1, since it divides below and a full board leaves no moves.
  const int to_make = std::max(1, moves_to_make(std::clamp(empties, 0, 60)));
  double share = 0;
  if (left.stones > 0) {
    // In a period: its moves, or the game's, whichever end first.
    share = std::max(0.0, left.seconds) / std::min(left.stones, to_make);
  } else {
    share = std::max(0.0, left.seconds) / std::max(to_make, MAIN_TIME_SHARES);
    if (overtime.stones > 0) share += overtime.seconds / overtime.stones;
  }
  // The 50 ms outweighs the tenth for shares under half a second; a share below 50 ms goes
  // negative here and the floor lifts it.
  const double limit = share - std::max(share / 10, 0.05);
  const auto ms = std::chrono::milliseconds(static_cast<long long>(std::floor(limit * 1000)));
  return std::max(ms, MIN_MOVE_TIME);
}

TimeLeft time_after_move(const TimeLeft& clock, const Overtime& extra, double seconds) {
  const TimeLeft left = {clock_seconds(clock.seconds), clock_stones(clock.stones)};
  const Overtime overtime = {clock_seconds(extra.seconds), clock_stones(extra.stones)};
  TimeLeft after = left;
  after.seconds -= clock_seconds(seconds);
  if (after.stones > 0) --after.stones;
  // Zero stones also marks main time, so the count before the move tells the two apart.
  const bool period_made = left.stones > 0 && after.stones == 0;
  const bool main_time_out = left.stones == 0 && after.seconds <= 0;
  if ((period_made || main_time_out) && overtime.stones > 0)
    after = {overtime.seconds, overtime.stones};
  return after;
}
