/*
 * Recognises a terminal's cursor report in one pass, telling a malformed one from one cut short.
 */
#include "console/cursor_report.h"

int cursor_report_length(std::string_view text, int& column) {
  std::size_t i = 1;
  if (i == text.size()) return -1;
  if (text[i++] != '[') return 0;
  for (const char end : {';', 'R'}) {
    int value = 0, digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
      value = value * 10 + (text[i] - '0');
    if (i == text.size()) return digits <= 5 ? -1 : 0;
    if (digits == 0 || digits > 5 || text[i++] != end) return 0;
    // Holds the row after the first pass; the second overwrites it with the column.
    column = value;
  }
  return static_cast<int>(i);
}
