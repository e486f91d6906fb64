// A GTP session at level 1 on arbitrary bytes as its whole input. What GUIs
// rely on: the session ends with status 0, every reply is "=" or "?" framed
// by a blank line and holds no blank line itself, a line gets at most one
// reply, and the board keeps the discs of a game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/policy.h"
#include "fuzz/fuzz_check.h"
#include "protocol/gtp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::ostringstream out;
  GtpSession session(std::move(make_engine(policy_for_level(1)).engine), out);
  require(session.run(in) == 0, "the session ends with status 0");
  const std::string replies = out.str();
  std::size_t lines = 1, frames = 0;
  for (const char c : input) lines += c == '\n';
  for (std::size_t at = 0, end; at < replies.size(); at = end + 2, ++frames) {
    end = replies.find("\n\n", at);
    require(end != std::string::npos, "every reply ends with a blank line");
    require(replies[at] == '=' || replies[at] == '?', "every reply begins with = or ?");
  }
  require(frames <= lines, "at most one reply a line");
  int black = 0, white = 0;
  count_discs(session.board(), black, white);
  require(black + white >= 4 && black + white <= 64, "a board of the game");
  require(session.side_to_move() == BLACK || session.side_to_move() == WHITE, "a side to move");
  return 0;
}
