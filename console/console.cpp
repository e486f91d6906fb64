#include "console/console.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/cursor_report.h"
#include "console/platform.h"
#include "console/terminal_probe.h"

namespace {

std::FILE* console_in = stdin;
std::FILE* console_out = stdout;
ConsoleEncoding console_encoding = ConsoleEncoding::UTF8;
ConsoleExit exit_hook = nullptr;
int ambiguous_width = 2;
bool input_held = false;  // console_hold_input is in force

// A terminal that has not answered by then is taken to draw two columns; a
// remote session can take most of a second.
constexpr int PROBE_TIMEOUT_MS = 1000;
constexpr int STANDARD_INPUT = 0, STANDARD_OUTPUT = 1;  // file descriptors

// Bytes read before the console's reads began, taken first.
std::string typeahead;
std::size_t typeahead_at = 0;
bool typeahead_ends_input = false;
bool last_from_typeahead = false;

// A console that hands over characters is read a line at a time into the
// typeahead, where the reads take it as bytes; the end-of-input key ends
// the input there as it does in a byte stream.
void read_console_text() {
  std::string text;
  switch (platform_read_console_text(console_in, text)) {
    case ConsoleRead::NOT_A_CONSOLE:
      return;
    case ConsoleRead::ENDED:
      console_add_typeahead("", true);
      return;
    case ConsoleRead::TEXT:
      const int end_byte = platform_input_end_byte();
      const std::size_t end = end_byte < 0 ? text.npos : text.find(static_cast<char>(end_byte));
      console_add_typeahead(text.substr(0, end), end != text.npos);
      return;
  }
}

int raw_char() {
  if (typeahead_at == typeahead.size() && !typeahead_ends_input) read_console_text();
  last_from_typeahead = typeahead_at < typeahead.size();
  if (last_from_typeahead) return static_cast<unsigned char>(typeahead[typeahead_at++]);
  if (typeahead_ends_input) return EOF;
  const int c = std::getc(console_in);
  if (c == EOF || c != platform_input_end_byte()) return c;
  // Nothing after the end-of-input key is read.
  typeahead_ends_input = true;
  return EOF;
}

// The next input byte, with every cursor-position report left out: a
// terminal that answers the probe late puts its report among the keys.
int next_char() {
  for (;;) {
    const int c = raw_char();
    if (c != '\x1b') return c;
    // The ESC and what follows it go to the typeahead, so that bytes that do
    // not make a report are read from there again, in order.
    if (last_from_typeahead) {
      --typeahead_at;
    } else {
      typeahead.assign(1, '\x1b');
      typeahead_at = 0;
    }
    std::size_t end = typeahead_at + 1;
    int column = 0, length;
    while ((length = cursor_report_length(
                std::string_view(typeahead).substr(typeahead_at, end - typeahead_at), column)) < 0) {
      if (end == typeahead.size()) {
        const int more = typeahead_ends_input ? EOF : std::getc(console_in);
        if (more == EOF) break;
        typeahead += static_cast<char>(more);
      }
      ++end;
    }
    if (length <= 0) return raw_char();
    typeahead_at += length;
  }
}

// Undoes the last next_char(), wherever its character came from.
void put_back(int c) {
  if (c == EOF) return;
  if (last_from_typeahead)
    --typeahead_at;
  else
    std::ungetc(c, console_in);
}

void write_utf8_to(std::FILE* stream, const char* text, std::size_t length) {
  if (platform_write_console_text(stream, std::string_view(text, length))) return;
  if (console_encoding == ConsoleEncoding::UTF8) {
    std::fwrite(text, 1, length, stream);
    return;
  }
  std::string converted;
  platform_utf8_to_cp932(std::string_view(text, length), converted);
  std::fwrite(converted.data(), 1, converted.size(), stream);
}

void write_utf8(const char* text, std::size_t length) {
  write_utf8_to(console_out, text, length);
}

}  // namespace

void console_init() {
  platform_prepare_streams();
  console_encoding = platform_console_encoding();
}

void console_settle_ambiguous_width(int given_width) {
  if (given_width != 0) {
    if (platform_is_terminal(console_out)) ambiguous_width = given_width;
    return;
  }
  if (!platform_is_terminal(console_out)) return;
  if (const int columns = platform_glyph_columns(console_out, "─"); columns != 0) {
    ambiguous_width = columns;
    return;
  }
  if (!platform_on_one_terminal()) return;
  // The glyph in the bytes the board will be written in: a Shift-JIS
  // terminal may draw it one column wide as well.
  std::string glyph = "─";
  if (console_encoding == ConsoleEncoding::CP932) {
    glyph.clear();
    platform_utf8_to_cp932("─", glyph);
  }
  const ProbeResult probe =
      probe_ambiguous_width(STANDARD_INPUT, STANDARD_OUTPUT, PROBE_TIMEOUT_MS, glyph);
  ambiguous_width = probe.width;
  console_add_typeahead(probe.typeahead, probe.input_ended);
}

void console_set_streams(std::FILE* in, std::FILE* out, ConsoleEncoding encoding) {
  console_in = in;
  console_out = out;
  console_encoding = encoding;
  ambiguous_width = 2;
  typeahead.clear();
  typeahead_at = 0;
  typeahead_ends_input = false;
  last_from_typeahead = false;
}

int console_ambiguous_width() {
  return ambiguous_width;
}

void console_set_ambiguous_width(int columns) {
  ambiguous_width = columns;
}

bool console_output_is_terminal() {
  return platform_is_terminal(console_out);
}

void console_add_typeahead(const std::string& bytes, bool input_ended) {
  typeahead.erase(0, typeahead_at);
  typeahead_at = 0;
  typeahead += bytes;
  typeahead_ends_input = typeahead_ends_input || input_ended;
}

void console_hold_input() {
  if (input_held || !platform_is_terminal(console_in)) return;
  platform_show_typing(console_in, false);
  input_held = true;
}

void console_release_input() {
  if (!input_held) return;
  platform_discard_typed_input(console_in);
  platform_show_typing(console_in, true);
  input_held = false;
}

void console_write(const char* text) {
  write_utf8(text, std::strlen(text));
  std::fflush(console_out);
}

void console_write_error(const char* text) {
  write_utf8_to(stderr, text, std::strlen(text));
  std::fflush(stderr);
}

void console_printf(const char* format, ...) {
  std::array<char, 4096> buffer;
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  if (length < 0) return;
  write_utf8(buffer.data(), std::min<std::size_t>(length, buffer.size() - 1));
  std::fflush(console_out);
}

int console_peek() {
  int c = next_char();
  if (c != EOF) put_back(c);
  return c;
}

ReadResult console_read_int(int& value) {
  int c;
  do c = next_char();
  while (c != EOF && std::isspace(c));
  if (c == EOF) return ReadResult::END;
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = next_char();
  }
  if (c == EOF || !std::isdigit(c)) {
    if (c != EOF) put_back(c);
    return ReadResult::BAD;
  }
  // The magnitude is capped one past INT_MAX, so that INT_MIN still fits.
  long long magnitude = 0;
  bool overflow = false;
  for (; c != EOF && std::isdigit(c); c = next_char()) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) {
      overflow = true;
      magnitude = static_cast<long long>(INT_MAX) + 1;
    }
  }
  if (c != EOF) put_back(c);
  if (overflow || (!negative && magnitude > INT_MAX)) return ReadResult::BAD;
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return ReadResult::OK;
}

bool console_discard_line() {
  int c;
  do c = next_char();
  while (c != EOF && c != '\n');
  return c != EOF;
}

void console_exit(int status) {
  if (exit_hook != nullptr) exit_hook(status);
  std::exit(status);
}

void console_set_exit(ConsoleExit exit_function) {
  exit_hook = exit_function;
}

bool console_read_word(std::string& word, std::size_t limit) {
  word.clear();
  int c;
  do c = next_char();
  while (c != EOF && std::isspace(c));
  if (c == EOF) return false;
  for (; c != EOF && !std::isspace(c); c = next_char())
    if (word.size() < limit) word += static_cast<char>(c);
  if (c != EOF) put_back(c);
  return true;
}

bool console_read_line(std::string& line, std::size_t limit) {
  line.clear();
  int c = next_char();
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = next_char())
    if (line.size() < limit) line += static_cast<char>(c);
  return true;
}

bool console_read_word() {
  int c;
  do c = next_char();
  while (c != EOF && std::isspace(c));
  if (c == EOF) return false;
  while (c != EOF && !std::isspace(c)) c = next_char();
  if (c != EOF) put_back(c);
  return true;
}
