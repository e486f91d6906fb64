// The text console: every string in the source is UTF-8, and leaves the
// program in the console's encoding (CP932 when the locale says Shift-JIS,
// UTF-8 otherwise), or as text, whole strings at a time, to a Windows
// console. Input is read as scanf reads "%d" and "%s".
#ifndef OTHELLO_CONSOLE_CONSOLE_H_
#define OTHELLO_CONSOLE_CONSOLE_H_

#include <cstdio>
#include <string>

#include "console/encoding.h"

// Chooses the output encoding (from the locale on Linux, from the console's
// code page on Windows) and makes a console that has gone away harmless: a
// closed standard stream is put on the null device, and a write to a pipe
// whose reader has gone fails quietly instead of killing the game, which then
// still ends by its input. Call once at start, before anything is printed.
void console_init();

// Settles how wide the console draws ambiguous-width characters, once,
// after console_init and before the first prompt. given_width 1 or 2 is taken
// as it is when standard output is a terminal (a pipe or a file always gets
// the board unpadded); 0 takes the width a Windows console measures itself
// and otherwise asks the terminal (see terminal_probe.h) when standard input
// and output are one terminal, in either encoding.
void console_settle_ambiguous_width(int given_width);

// Redirects the console (tests use memory streams); also sets the encoding,
// the ambiguous width back to 2 and drops any typeahead.
void console_set_streams(std::FILE* in, std::FILE* out, ConsoleEncoding encoding);

// Columns the console draws an East-Asian ambiguous-width character in
// ("─", "○"): 1 or 2. 2 unless the terminal said otherwise.
int console_ambiguous_width();
void console_set_ambiguous_width(int columns);

// True when the console's output goes to a terminal rather than a pipe or
// a file.
bool console_output_is_terminal();

// Input that was read ahead of the console's reads (by the terminal probe):
// the reads take it first; when input_ended, the input ends after it.
void console_add_typeahead(const std::string& bytes, bool input_ended);

// While the computer thinks (--assist): a terminal stops showing what is
// typed. Input from a pipe or a file is untouched.
void console_hold_input();

// At the next prompt: what was typed on the terminal since
// console_hold_input is dropped, unread, and typing shows again. Nothing
// happens when input was not held.
void console_release_input();

// Formats a UTF-8 text, writes it in the console's encoding and flushes, so a
// prompt without a newline is visible before the read that follows.
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes text, already formatted, as console_printf does.
void console_write(const char* text);

// Writes text to standard error in the console's encoding.
void console_write_error(const char* text);

enum class ReadResult { OK, BAD, END };

// Reads a decimal int as "%d" does: white space, an optional sign, digits,
// stopping at the first other character, which stays unread. BAD when no
// digit follows or the number does not fit an int; END at end of input.
ReadResult console_read_int(int& value);

// Peeks at the next character without consuming it; EOF at end of input.
int console_peek();

// Discards input up to and including the next line end. False when it ran
// into the end of input.
bool console_discard_line();

// Ends the process with status, as std::exit does.
[[noreturn]] void console_exit(int status);

// Replaces what console_exit does before it exits, so that a fuzzer can read
// many inputs in one process; the replacement must not return (it throws).
// nullptr restores plain exiting.
using ConsoleExit = void (*)(int status);
void console_set_exit(ConsoleExit exit_function);

// Reads and discards one white-space-delimited word, however long. False
// when the input ended before a word began.
bool console_read_word();

// Reads the rest of the current line into line, without its line end,
// keeping at most limit bytes of it (the rest is read and dropped). False
// when the input ended before a character was read.
bool console_read_line(std::string& line, std::size_t limit);

// Reads one white-space-delimited word into word, keeping at most limit
// bytes of it (the rest is read and dropped). False when the input ended
// before a word began.
bool console_read_word(std::string& word, std::size_t limit);

#endif  // OTHELLO_CONSOLE_CONSOLE_H_
