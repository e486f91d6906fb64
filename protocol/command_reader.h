// The lines a GUI sends an engine, read the same way for every protocol:
// control characters other than tab are dropped (a carriage return among
// them, so CRLF lines read as LF ones), tabs become blanks, the line is
// trimmed, and a line longer than MAX_COMMAND_LINE is reported as such and
// skipped whole instead of growing without bound.
#ifndef OTHELLO_PROTOCOL_COMMAND_READER_H_
#define OTHELLO_PROTOCOL_COMMAND_READER_H_

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

// The longest line, in bytes before anything is dropped, that is taken as a
// command; no command of either protocol comes near it but a GGF game,
// which stays under 2 kB.
constexpr std::size_t MAX_COMMAND_LINE = 4096;

struct CommandLine {
  std::string text;       // cleaned and trimmed; empty when too_long
  bool too_long = false;  // the line was longer than MAX_COMMAND_LINE
};

// Reads the next line of in into line; false at the end of input (a last
// line without its line feed is still read).
bool read_command_line(std::istream& in, CommandLine& line);

// text cleaned as read_command_line cleans a line.
std::string clean_command_line(std::string_view text);

// The words of text, split at blanks.
std::string_view next_word(std::string_view& text);

#endif  // OTHELLO_PROTOCOL_COMMAND_READER_H_
