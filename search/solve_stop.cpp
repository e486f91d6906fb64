#include "search/solve_stop.h"

#include "search/node_count.h"

namespace {

// The solver's general nodes take a microsecond or so each, counted with
// the small solver's: a look every few thousand costs nothing and overruns
// the deadline by a few milliseconds at most.
constexpr std::uint64_t CHECK_NODES = 4096;

std::optional<std::chrono::steady_clock::time_point> armed;

}  // namespace

std::uint64_t solve_check_at = UINT64_MAX;

void solve_checkpoint() {
  if (!armed) {
    solve_check_at = UINT64_MAX;
    return;
  }
  if (std::chrono::steady_clock::now() >= *armed) throw SolveStopped{};
  solve_check_at = search_nodes + CHECK_NODES;
}

SolveDeadline::SolveDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) {
  armed = deadline;
  // The callers reset search_nodes as they start, so the first look
  // comes from 0.
  solve_check_at = deadline ? search_nodes + CHECK_NODES : UINT64_MAX;
}

SolveDeadline::~SolveDeadline() {
  armed.reset();
  solve_check_at = UINT64_MAX;
}
