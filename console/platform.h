// What differs between the systems the game runs on, behind one set of
// calls: one implementation file per system (platform_posix.cpp,
// platform_windows.cpp), chosen by the build. Nothing else in the game
// depends on the system it is built for.
#ifndef OTHELLO_CONSOLE_PLATFORM_H_
#define OTHELLO_CONSOLE_PLATFORM_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/encoding.h"

// The encoding named by the first of LC_ALL, LC_CTYPE, LANG that is set and
// not empty; each argument is that variable's value or nullptr. Where the
// system keeps its encoding in the locale, its platform file asks this.
ConsoleEncoding encoding_from_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// Makes the standard streams safe to use whatever state the game was started
// in: a closed standard stream is put on the null device (so that no file
// the game opens lands on its number), a write to a pipe whose reader has
// gone fails instead of ending the process, and the streams carry bytes
// unchanged ("\n" stays "\n" both ways). Call once, first.
void platform_prepare_streams();

// The encoding the console's output is to be written in when it is written
// as bytes (always on a POSIX system; to a file or a pipe on Windows).
ConsoleEncoding platform_console_encoding();

// Writes utf8 to stream as text, in one piece, when the stream is a console
// that takes characters rather than bytes (a Windows console, written through
// its wide-character interface, whatever its code page), and returns true;
// returns false, having written nothing, when the stream takes bytes (a file,
// a pipe, a POSIX terminal).
bool platform_write_console_text(std::FILE* stream, std::string_view utf8);

// What platform_read_console_text found.
enum class ConsoleRead { NOT_A_CONSOLE, TEXT, ENDED };

// Reads what the user typed, up to and including the line end (Enter), as
// UTF-8 into text, when the stream is a console that hands over characters
// rather than bytes (a Windows console, through its wide-character
// interface): TEXT, or ENDED when the console has gone. NOT_A_CONSOLE, with
// nothing read, when the stream is read as bytes.
ConsoleRead platform_read_console_text(std::FILE* stream, std::string& text);

// The byte that ends the input when it is read (Ctrl-Z, which a Windows
// console hands over when it is typed before Enter), or -1 when only the
// end of the stream ends it.
int platform_input_end_byte();

// Appends utf8, converted to CP932, to out. A character CP932 lacks becomes
// '?', and the rest is still converted.
void platform_utf8_to_cp932(std::string_view utf8, std::string& out);

// How a data file is opened.
enum class FileAccess {
  READ,     // from its start; it must exist
  APPEND,   // writes go to its end; created if missing
  REWRITE,  // emptied, or created if missing
};

// Opens the file name as a stream only when it is a regular file: the name
// is opened without waiting (a FIFO without a writer, a device) and checked
// before anything is read, written or emptied, so a folder, a FIFO, a device
// or a socket is refused. To append or rewrite, a symbolic link at the name
// is not followed and a file with other names (hard links) is refused: the
// game writes only files that are its own. nullptr when it is refused or
// cannot be opened.
std::FILE* platform_open_regular_file(const char* name, FileAccess access);

// The size in bytes of the open file, or -1 when it cannot be known.
long long platform_file_size(std::FILE* file);

// Reads the rest of the open file into text when the file holds at most
// limit bytes: its size is checked before anything is read, and the read
// stops past the limit should the file grow meanwhile.
enum class BoundedRead { OK, TOO_LARGE, FAILED };
BoundedRead platform_read_bounded(std::FILE* file, std::size_t limit, std::string& text);

// The descriptor of an open file, for platform_append_whole.
int platform_file_descriptor(std::FILE* file);

// Appends size bytes to the file open on fd (opened with FileAccess::APPEND)
// in one write, then has them synced to the disk. When not all of them could
// be written the file is cut back to where it ended, so that a line is there
// whole or not at all: false then, and when the sync fails. Safe to call from
// platform_on_ending's action.
bool platform_append_whole(int fd, const char* bytes, std::size_t size);

// What runs when the game is ended from outside: an interrupt (Ctrl-C), a
// hang-up (the terminal or its window closed), a termination or a quit; on
// Windows Ctrl-C, Ctrl-Break and the console window closed. The action runs
// first, once, in a signal handler (or on the thread Windows calls the
// console's handler on): it may only write through platform_append_whole.
// Then the terminal's settings are put back and the process ends as the
// signal would have ended it. A signal the game was started ignoring (nohup,
// a background job) stays ignored. nullptr: nothing runs first.
using EndingAction = void (*)();
void platform_on_ending(EndingAction action);

// While one lives, an ending from outside waits for it to go: what the main
// program changes for the action (or writes itself instead) is whole by
// the time the action runs.
class EndingHeld {
 public:
  EndingHeld();
  ~EndingHeld();
  EndingHeld(const EndingHeld&) = delete;
  EndingHeld& operator=(const EndingHeld&) = delete;
};

// Where an installed game keeps its data file name (the book, the learned
// weights), found from the running program's own path, in the order they
// are tried: beside the program, then, on systems that keep data apart,
// "../share/games/othello/" from the folder of a program installed in a
// bin-style folder. Empty when the program's path is unknown.
std::vector<std::string> platform_installed_paths(const char* name);

// The settings files, in the order they are read, a later one winning: on a
// POSIX system $XDG_CONFIG_HOME/othello/othello.conf (when that variable
// holds an absolute path), else ~/.config/othello/othello.conf; on Windows
// othello.conf beside othello.exe, then %APPDATA%\othello\othello.conf. A
// path that cannot be known (no home folder) is left out.
std::vector<std::string> platform_settings_paths();

// Takes an exclusive advisory lock on the open file without waiting for it:
// false when another process holds one. The lock lasts while the file stays
// open, at the longest until the process ends; other handles on the same
// file read and write it as usual.
bool platform_lock_file(std::FILE* file);

// The stream is a terminal rather than a pipe, a file or a memory stream.
bool platform_is_terminal(std::FILE* stream);

// Standard input and output are one interactive terminal that can be asked
// where its cursor is.
bool platform_on_one_terminal();

// Columns the console behind stream draws glyph (UTF-8) in, 1 or 2, as the
// console itself measures it, showing nothing and reading no input (a
// Windows console, on a screen buffer of its own that is never shown). 0
// when stream is no such console: a POSIX terminal is asked instead through
// the width probe (terminal_probe.h).
int platform_glyph_columns(std::FILE* stream, std::string_view glyph);

// While the computer thinks, a terminal on in stops showing what is typed
// (on false) and shows it again (on true); what is typed meanwhile stays
// queued. Nothing happens when in is no terminal. A terminal left quiet is
// put back when the process ends, however it ends.
void platform_show_typing(std::FILE* in, bool on);

// Drops what was typed on the terminal in and not read yet; nothing for a
// pipe or a file.
void platform_discard_typed_input(std::FILE* in);

// A terminal switched, for the width probe, to hand over every key at once
// without echo, with its answers to requests arriving as input.
struct RawTerminal {
  int in_fd = -1;
  int out_fd = -1;
  // The key that ends the input when typed at the start of a line (Ctrl-D,
  // Ctrl-Z), or -1 when there is none.
  int end_of_input = -1;
  // The key that takes back the last character typed on the line, or -1.
  int erase = -1;
};

// Switches the terminal on in_fd (written through out_fd) into that mode,
// remembering its settings, which are put back by platform_raw_end and also
// when the process is ended meanwhile by an interrupt or a hang-up. False
// when the terminal cannot be switched or is not to be asked this way (a
// console that measures its glyphs itself); nothing has then changed.
bool platform_raw_begin(int in_fd, int out_fd, RawTerminal& terminal);

// Writes all of text to the terminal.
void platform_raw_write(const RawTerminal& terminal, std::string_view text);

// Waits at most timeout_ms for input and reads what has come, up to size
// bytes: the number of bytes read, 0 when nothing came in time, -1 when the
// terminal has gone (hung up, or its input ended).
int platform_raw_read(const RawTerminal& terminal, char* buffer, std::size_t size, int timeout_ms);

// Puts the terminal's settings back exactly as platform_raw_begin found them.
void platform_raw_end(const RawTerminal& terminal);

#endif  // OTHELLO_CONSOLE_PLATFORM_H_
