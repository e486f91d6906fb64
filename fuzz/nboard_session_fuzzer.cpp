// An NBoard session at level 1 on arbitrary bytes as its whole input. What
// the GUI relies on: the session ends with status 0, every line it writes
// is one the protocol has, and the GGF reader takes a game or says why not.
// The learned levels are left out (set depth makes no engine for them), for
// they would search for seconds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/policy.h"
#include "fuzz/fuzz_check.h"
#include "protocol/nboard.h"

namespace {

bool known_line(const std::string& line) {
  for (const char* start :
       {"set myname othello", "pong ", "status", "nodestats ", "=== ", "search ", "learned"})
    if (line.starts_with(start)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::ostringstream out;
  const auto no_learned = [](const PlayPolicy& policy) {
    if (!policy.learned) return make_engine(policy);
    MadeEngine none;
    none.status = WeightsStatus::missing;
    return none;
  };
  NboardSession session(std::move(make_engine(policy_for_level(1)).engine), out, no_learned);
  require(session.run(in) == 0, "the session ends with status 0");
  std::istringstream said(out.str());
  for (std::string line; std::getline(said, line);)
    require(known_line(line), "a line of the protocol");
  int black = 0, white = 0;
  count_discs(session.board(), black, white);
  require(black + white <= 64, "a board of 64 squares");
  require(session.side_to_move() == BLACK || session.side_to_move() == WHITE, "a side to move");

  // Each game the reader takes is a board of 64 squares and a side.
  Board board{};
  int side = 0;
  std::string error;
  if (parse_ggf(input, board, side, error)) {
    require(error.empty(), "no error for a game taken");
    require(side == BLACK || side == WHITE, "a side to move after the game");
  } else {
    require(!error.empty(), "a refusal says why");
  }
  return 0;
}
