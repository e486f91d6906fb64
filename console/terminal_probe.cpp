#include "console/terminal_probe.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "console/cursor_report.h"
#include "console/platform.h"

namespace {

// Moves the complete reports out of pending into columns and the bytes
// before them into other; an unfinished report stays in pending.
void take_reports(std::string& pending, std::array<int, 2>& columns, int& reports,
                  std::string& other) {
  std::size_t i = 0;
  while (i < pending.size()) {
    int column = 0;
    const int length =
        pending[i] == '\x1b' ? cursor_report_length(std::string_view(pending).substr(i), column) : 0;
    if (length < 0) break;
    if (length > 0 && reports < 2) {
      columns[reports++] = column;
      i += length;
    } else {
      other += pending[i++];
    }
  }
  pending.erase(0, i);
}

// The bytes the user typed, as a canonical read would have delivered them:
// the end-of-file character ends the input at a line start and otherwise
// only hands over the line typed so far; the erase key takes back the last
// character of the line (all the bytes of a UTF-8 one).
void keep_typeahead(const std::string& typed, const RawTerminal& terminal, ProbeResult& result) {
  std::string& kept = result.typeahead;
  for (const char c : typed) {
    if (result.input_ended) return;
    const int key = static_cast<unsigned char>(c);
    if (key == terminal.end_of_input) {
      result.input_ended = kept.empty() || kept.back() == '\n';
      continue;
    }
    if (key == terminal.erase) {
      while (!kept.empty() && kept.back() != '\n' && (kept.back() & 0xC0) == 0x80) kept.pop_back();
      if (!kept.empty() && kept.back() != '\n') kept.pop_back();
      continue;
    }
    kept += c;
  }
}

}  // namespace

ProbeResult probe_ambiguous_width(int in_fd, int out_fd, int timeout_ms, std::string_view glyph) {
  ProbeResult result;
  RawTerminal terminal;
  if (!platform_raw_begin(in_fd, out_fd, terminal)) return result;
  const std::string request = "\x1b[6n" + std::string(glyph) + "\x1b[6n";
  platform_raw_write(terminal, request);

  std::array<int, 2> columns = {0, 0};
  int reports = 0;
  std::string pending, typed;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (reports < 2) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    std::array<char, 256> buffer;
    const int n =
        platform_raw_read(terminal, buffer.data(), buffer.size(), static_cast<int>(left.count()));
    if (n < 0) {
      result.input_ended = true;  // the terminal hung up
      break;
    }
    pending.append(buffer.data(), n);
    take_reports(pending, columns, reports, typed);
  }
  typed += pending;
  keep_typeahead(typed, terminal, result);

  // Back to where the glyph began, or to the line start if that is unknown.
  std::array<char, 32> erase;
  if (reports > 0)
    std::snprintf(erase.data(), erase.size(), "\x1b[%dG\x1b[K", columns[0]);
  else
    std::snprintf(erase.data(), erase.size(), "\r\x1b[K");
  platform_raw_write(terminal, erase.data());
  platform_raw_end(terminal);

  result.answered = reports == 2;
  if (result.answered && columns[1] - columns[0] == 1) result.width = 1;
  return result;
}
