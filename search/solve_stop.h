// A deadline for the exact solver, for an engine that plays on a clock. The
// solver keeps no state of its own across a call but its table, which holds
// only finished results, so a solve can be abandoned anywhere: it throws
// SolveStopped, and the caller that armed the deadline catches it. Without
// an armed deadline the solver never looks at the clock, and nothing it
// does depends on the time.
#ifndef OTHELLO_SEARCH_SOLVE_STOP_H_
#define OTHELLO_SEARCH_SOLVE_STOP_H_

#include <chrono>
#include <cstdint>
#include <optional>

// What the solver throws once the armed deadline has passed.
struct SolveStopped {};

// The value of search_nodes at which the solver next looks at the clock:
// never while no deadline is armed.
extern std::uint64_t solve_check_at;

// The solver's look at the clock, at solve_check_at: throws SolveStopped
// past the deadline, otherwise sets the next look a few thousand nodes on.
void solve_checkpoint();

// Arms the deadline for the solves of its lifetime (none: nothing armed);
// one at a time, as the solver's table is the process's one.
class SolveDeadline {
 public:
  explicit SolveDeadline(std::optional<std::chrono::steady_clock::time_point> deadline);
  ~SolveDeadline();
  SolveDeadline(const SolveDeadline&) = delete;
  SolveDeadline& operator=(const SolveDeadline&) = delete;
};

#endif  // OTHELLO_SEARCH_SOLVE_STOP_H_
