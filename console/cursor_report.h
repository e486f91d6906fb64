// The terminal's answer to a cursor-position request ("ESC [ 6 n"): the
// report "ESC [ row ; column R". The probe reads it, and the console's reads
// drop one that arrives late, so that it is never taken for typed input.
#ifndef OTHELLO_CONSOLE_CURSOR_REPORT_H_
#define OTHELLO_CONSOLE_CURSOR_REPORT_H_

#include <string_view>

// Length of the report at the start of text, which starts with ESC, with its
// column in column; 0 when text does not start with one, -1 when text is a
// report cut short (more bytes could still make one). Row and column are 1
// to 5 digits each.
int cursor_report_length(std::string_view text, int& column);

#endif  // OTHELLO_CONSOLE_CURSOR_REPORT_H_
