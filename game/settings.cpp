/*
 * Turns settings text into option values. A file's contents are cut into lines, and each line that
 * is not blank or a comment is split into a name and a value for apply_setting. Everything writes
 * straight into the caller's options, so a failure leaves the lines before the bad one applied.
 */
#include "game/settings.h"

#include <cstdio>

#include "console/platform.h"
#include "game/texts.h"

namespace {

// The result is a view into the caller's bytes and must not outlive them. Dropping \r lets files
// with CR LF line ends work.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view BLANKS = " \t\r";
  const std::size_t start = text.find_first_not_of(BLANKS);
  if (start == text.npos) return {};
  return text.substr(start, text.find_last_not_of(BLANKS) - start + 1);
}

// Applies one line; false with error when it is bad.
bool apply_line(std::string_view line, Options& options, std::string& error) {
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return true;
  // The first = splits the line, so a value may hold others, and a # after it is part of the
  // value.
  const std::size_t equals = line.find('=');
  const std::string_view name = equals == line.npos ? line : trimmed(line.substr(0, equals));
  if (equals == line.npos || name.empty()) {
    error = text(Text::ERROR_NOT_A_SETTING_LINE);
    return false;
  }
  return apply_setting(name, trimmed(line.substr(equals + 1)), options, error);
}

}  // namespace

bool apply_settings_text(std::string_view text, const std::string& name, Options& options,
                         std::string& error) {
  // Some editors begin a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    if (!apply_line(text.substr(start, end - start), options, error)) {
      error = name + ":" + std::to_string(number) + ": " + error;
      return false;
    }
    // Without a final newline, end is text.size(), so start lands one past it and the loop ends.
    start = end + 1;
  }
  return true;
}

bool read_settings_files(Options& options, std::string& error) {
  for (const std::string& name : platform_settings_paths()) {
    std::FILE* file = platform_open_regular_file(name.c_str(), FileAccess::READ);
    if (file == nullptr) continue;
    std::string text;
    const BoundedRead read = platform_read_bounded(file, SETTINGS_FILE_LIMIT, text);
    // Closed before the result is looked at, so the early return below leaks no handle.
    std::fclose(file);
    if (read == BoundedRead::TOO_LARGE) {
      error = name + ": " + format_text(Text::READ_TOO_LARGE, SETTINGS_FILE_LIMIT_TEXT);
      return false;
    }
    if (!apply_settings_text(text, name, options, error)) return false;
  }
  return true;
}
