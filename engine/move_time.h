// A player's clock as the GUIs keep it, and how long the engine's next move
// may take on it. GTP's clock is a main time and then overtime periods
// (byo-yomi: so many seconds for so many moves); an NBoard game's is a main
// time with, perhaps, an increment for every move made, which reads here as
// an overtime of that many seconds a move.
#ifndef OTHELLO_ENGINE_MOVE_TIME_H_
#define OTHELLO_ENGINE_MOVE_TIME_H_

#include <chrono>

// What one side has left.
struct TimeLeft {
  double seconds = 0;  // in the current period
  int stones = 0;      // moves due within those seconds; 0 in the main time
};

// The periods that follow the main time: seconds for every stones moves
// (0 stones: none, the main time is all there is).
struct Overtime {
  double seconds = 0;
  int stones = 0;
};

// The longest a clock is taken to hold, a week, and the most moves a period
// is taken to ask for: every time and count a protocol reads is clamped into
// range (a NaN to 0) before any arithmetic, so no value a GUI sends
// overflows a sum or a conversion.
constexpr double MAX_CLOCK_SECONDS = 7 * 24 * 60 * 60;
constexpr int MAX_CLOCK_STONES = 1000;
double clock_seconds(double seconds);  // into [0, MAX_CLOCK_SECONDS]
int clock_stones(long long stones);    // into [0, MAX_CLOCK_STONES]

// The moves the side to move still makes at most, with empties empty
// squares: every other one.
constexpr int moves_to_make(int empties) { return (empties + 1) / 2; }

// How long the next move may take: the time left shared evenly over the
// moves due in it (the moves still to make, in the main time at least
// MAIN_TIME_SHARES of them, so that no move takes all that is left), plus
// the overtime's time per move, less a margin of a tenth and at least 50 ms
// for the pipes and the GUI; never less than MIN_MOVE_TIME, which a move's
// first iterations fit in.
std::chrono::milliseconds move_time_limit(const TimeLeft& left, const Overtime& overtime,
                                          int empties);

constexpr int MAIN_TIME_SHARES = 4;
constexpr std::chrono::milliseconds MIN_MOVE_TIME{10};

// The clock after a move that took seconds: the period's time goes down,
// and a period whose moves are made, or a main time that ran out, gives way
// to a fresh overtime period when there is one.
TimeLeft time_after_move(const TimeLeft& left, const Overtime& overtime, double seconds);

#endif  // OTHELLO_ENGINE_MOVE_TIME_H_
