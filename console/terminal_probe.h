// Asks a terminal how wide it draws an East-Asian ambiguous-width character
// such as "─": two columns in a CP932 console or an East-Asian terminal, one
// in most UTF-8 terminals. The board is laid out for two.
#ifndef OTHELLO_CONSOLE_TERMINAL_PROBE_H_
#define OTHELLO_CONSOLE_TERMINAL_PROBE_H_

#include <string>
#include <string_view>

struct ProbeResult {
  int width = 2;             // 1 or 2; 2 unless the terminal answered 1
  bool answered = false;     // both cursor-position reports came back in time
  std::string typeahead;     // what the user typed meanwhile, in order, to be read first
  bool input_ended = false;  // the user ended the input (or the terminal hung up)
};

// Prints glyph ("─" in the console's encoding) between two cursor-position
// requests on out_fd and reads the reports from in_fd, with the terminal in non-canonical, no-echo mode, for
// at most timeout_ms; then erases the glyph and restores the terminal's
// settings exactly, also when SIGINT, SIGQUIT, SIGTERM or SIGHUP ends the
// process meanwhile. REQUIRES: in_fd is a terminal and out_fd writes to it.
ProbeResult probe_ambiguous_width(int in_fd, int out_fd, int timeout_ms, std::string_view glyph);

#endif  // OTHELLO_CONSOLE_TERMINAL_PROBE_H_
