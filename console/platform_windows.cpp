// Windows: a console is written and read as text through its wide-character
// interface and measures the glyphs itself; files and pipes carry bytes,
// whose encoding the code pages name, and the Windows API converts.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/platform.h"

namespace {

constexpr UINT CP932_CODE_PAGE = 932;
constexpr int CTRL_Z = 0x1a;

// The console input whose echo is off while the computer thinks, and its
// mode before; INVALID_HANDLE_VALUE when typing shows.
HANDLE quiet_in = INVALID_HANDLE_VALUE;
DWORD saved_in_mode = 0;
bool restore_at_exit_registered = false;

// Files carry bytes unchanged, as on Linux, so that "log.dat" is the same
// bytes on both: the C runtime's default mode is binary from before main on,
// in every program that links the console.
const bool files_are_binary = (_fmode = _O_BINARY) != 0;

void restore_typing() {
  if (quiet_in == INVALID_HANDLE_VALUE) return;
  SetConsoleMode(quiet_in, saved_in_mode);
  quiet_in = INVALID_HANDLE_VALUE;
}

// Ctrl-C, Ctrl-Break or closing the window ends the process without running
// atexit handlers: the console is put back first. FALSE lets the default
// handling go on.
BOOL WINAPI restore_on_exit(DWORD) {
  restore_typing();
  return FALSE;
}

// The ending action and the lock that EndingHeld takes: the console's
// handler runs on a thread of its own, while the game goes on.
EndingAction ending_action = nullptr;
bool action_ran = false;
struct EndingLock {
  CRITICAL_SECTION section;
  EndingLock() { InitializeCriticalSection(&section); }
};
EndingLock& ending_lock() {
  static EndingLock lock;
  return lock;
}

// Runs the action, then lets the default handling end the process.
BOOL WINAPI run_ending_action(DWORD) {
  EnterCriticalSection(&ending_lock().section);
  if (ending_action != nullptr && !action_ran) {
    action_ran = true;
    ending_action();
  }
  LeaveCriticalSection(&ending_lock().section);
  return FALSE;
}

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool is_console(HANDLE handle) {
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

std::wstring wide_from_utf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int wide_length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(wide_length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wide_length);
  return wide;
}

void append_utf8(std::wstring_view wide, std::string& out) {
  if (wide.empty()) return;
  const int wide_length = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  const std::size_t start = out.size();
  out.resize(start + length);
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, out.data() + start, length, nullptr,
                      nullptr);
}

// The console behind stream, or INVALID_HANDLE_VALUE when it is no console.
HANDLE console_of(std::FILE* stream) {
  const int fd = _fileno(stream);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  const HANDLE handle = handle_of(fd);
  return is_console(handle) ? handle : INVALID_HANDLE_VALUE;
}

}  // namespace

void platform_prepare_streams() {
  // Were a standard stream closed, "log.dat" would be opened on its number
  // and the console's text would land in the game record.
  for (int fd = 0; fd <= 2; ++fd) {
    const intptr_t handle = _get_osfhandle(fd);
    if (handle != -1 && handle != -2) continue;
    const int null_fd = _open("NUL", _O_RDWR | _O_BINARY);
    if (null_fd >= 0 && null_fd != fd) {
      _dup2(null_fd, fd);
      _close(null_fd);
    }
  }
  // Bytes pass unchanged: "\n" is written as "\n", and a "\r" typed before a
  // line end is white space to the reads. A pipe whose reader has gone only
  // makes writes fail here; there is no signal to ignore.
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

ConsoleEncoding platform_console_encoding() {
  // A console itself is written as text (platform_write_console_text); this
  // is the encoding of the bytes that go to a file or a pipe.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const UINT code_page = is_console(out) ? GetConsoleOutputCP() : GetACP();
  return code_page == CP932_CODE_PAGE ? ConsoleEncoding::CP932 : ConsoleEncoding::UTF8;
}

int platform_input_end_byte() {
  return CTRL_Z;
}

bool platform_write_console_text(std::FILE* stream, std::string_view utf8) {
  const HANDLE console = console_of(stream);
  if (console == INVALID_HANDLE_VALUE) return false;
  // The C library would hand a console its bytes one at a time, and no
  // console host sees a whole character of a multibyte encoding that way.
  std::fflush(stream);
  const std::wstring wide = wide_from_utf8(utf8);
  std::wstring_view left = wide;
  while (!left.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(console, left.data(), static_cast<DWORD>(left.size()), &written, nullptr) ||
        written == 0)
      break;
    left.remove_prefix(written);
  }
  return true;
}

ConsoleRead platform_read_console_text(std::FILE* stream, std::string& text) {
  const HANDLE console = console_of(stream);
  if (console == INVALID_HANDLE_VALUE) return ConsoleRead::NOT_A_CONSOLE;
  // In the console's line mode a read ends with Enter, or when the buffer
  // is full; a character made of two halves is read whole.
  std::array<wchar_t, 512> buffer;
  std::wstring wide;
  do {
    DWORD count = 0;
    if (!ReadConsoleW(console, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr) ||
        count == 0)
      return ConsoleRead::ENDED;
    wide.append(buffer.data(), count);
  } while (IS_HIGH_SURROGATE(wide.back()));
  append_utf8(wide, text);
  return ConsoleRead::TEXT;
}

void platform_utf8_to_cp932(std::string_view utf8, std::string& out) {
  if (utf8.empty()) return;
  const std::wstring wide = wide_from_utf8(utf8);
  const int wide_length = static_cast<int>(wide.size());
  // No best-fit guesses: a character CP932 lacks becomes '?'.
  const int length = WideCharToMultiByte(CP932_CODE_PAGE, WC_NO_BEST_FIT_CHARS, wide.data(),
                                         wide_length, nullptr, 0, nullptr, nullptr);
  const std::size_t start = out.size();
  out.resize(start + length);
  WideCharToMultiByte(CP932_CODE_PAGE, WC_NO_BEST_FIT_CHARS, wide.data(), wide_length,
                      out.data() + start, length, nullptr, nullptr);
}

std::FILE* platform_open_regular_file(const char* name, FileAccess access) {
  DWORD rights = GENERIC_READ, disposition = OPEN_EXISTING;
  int flags = _O_RDONLY | _O_BINARY;
  const char* mode = "rb";
  switch (access) {
    case FileAccess::READ:
      break;
    case FileAccess::APPEND:
      // Without the right to write elsewhere every write lands at the end;
      // reading is the right a lock needs.
      rights = GENERIC_READ | FILE_APPEND_DATA;
      disposition = OPEN_ALWAYS;
      flags = _O_WRONLY | _O_APPEND | _O_BINARY;
      mode = "ab";
      break;
    case FileAccess::REWRITE:
      // Emptied only once it is known to be a file on a disk.
      rights = GENERIC_WRITE;
      disposition = OPEN_ALWAYS;
      flags = _O_WRONLY | _O_BINARY;
      mode = "wb";
      break;
  }
  // A folder does not open without backup semantics; a device (CON, NUL, a
  // printer port) or a pipe opens at once and is refused by its type. Other
  // handles on the file, the record's lock among them, stay usable.
  // A file written is opened as itself, a link (a reparse point) too, and
  // refused below when it is one or has other names.
  const bool writing = access != FileAccess::READ;
  const HANDLE handle =
      CreateFileA(name, rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  disposition,
                  FILE_ATTRIBUTE_NORMAL | (writing ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION information;
  const bool own = !writing || (GetFileInformationByHandle(handle, &information) &&
                                !(information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                                information.nNumberOfLinks == 1);
  if (!own || GetFileType(handle) != FILE_TYPE_DISK ||
      (access == FileAccess::REWRITE && !SetEndOfFile(handle))) {
    CloseHandle(handle);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, mode);
  if (file == nullptr) _close(fd);
  return file;
}

namespace {

// The folder othello.exe is in, with its final separator; empty when unknown.
std::wstring program_folder() {
  std::array<wchar_t, 32768> path;
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), path.size());
  if (length == 0 || length >= path.size()) return L"";
  std::wstring folder(path.data(), length);
  folder.erase(folder.find_last_of(L"\\/") + 1);
  return folder;
}

// The files are opened by narrow names, in the ANSI code page.
std::string narrow_name(const std::wstring& name) {
  const int size = WideCharToMultiByte(CP_ACP, 0, name.data(), static_cast<int>(name.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(size, '\0');
  WideCharToMultiByte(CP_ACP, 0, name.data(), static_cast<int>(name.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

}  // namespace

std::vector<std::string> platform_installed_paths(const char* name) {
  std::wstring file = program_folder();
  if (file.empty()) return {};
  for (const char* c = name; *c != '\0'; ++c) file += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return {narrow_name(file)};
}

std::vector<std::string> platform_settings_paths() {
  std::vector<std::string> paths;
  if (const std::wstring folder = program_folder(); !folder.empty())
    paths.push_back(narrow_name(folder + L"othello.conf"));
  const wchar_t* app_data = _wgetenv(L"APPDATA");
  if (app_data != nullptr && app_data[0] != L'\0')
    paths.push_back(narrow_name(std::wstring(app_data) + L"\\othello\\othello.conf"));
  return paths;
}

bool platform_lock_file(std::FILE* file) {
  // Windows locks keep other handles from the bytes they cover, so the lock
  // covers one byte far past any record instead: only another lock on it
  // collides, and reading and writing go on as usual.
  OVERLAPPED far_past_the_end = {};
  far_past_the_end.OffsetHigh = 0x7fffffff;
  return LockFileEx(handle_of(_fileno(file)), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                    0, 1, 0, &far_past_the_end) != 0;
}

bool platform_is_terminal(std::FILE* stream) {
  // _isatty would also say yes for the NUL device.
  const int fd = _fileno(stream);
  return fd >= 0 && is_console(handle_of(fd));
}

bool platform_on_one_terminal() {
  return is_console(GetStdHandle(STD_INPUT_HANDLE)) && is_console(GetStdHandle(STD_OUTPUT_HANDLE));
}

int platform_glyph_columns(std::FILE* stream, std::string_view glyph) {
  if (console_of(stream) == INVALID_HANDLE_VALUE) return 0;
  // A screen buffer that is never made active lays the glyph out as the
  // visible one would, and nothing of it shows.
  const HANDLE hidden =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (hidden == INVALID_HANDLE_VALUE) return 0;
  const std::wstring wide = wide_from_utf8(glyph);
  CONSOLE_SCREEN_BUFFER_INFO before, after;
  DWORD written = 0;
  const bool measured =
      GetConsoleScreenBufferInfo(hidden, &before) &&
      WriteConsoleW(hidden, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
      GetConsoleScreenBufferInfo(hidden, &after) &&
      after.dwCursorPosition.Y == before.dwCursorPosition.Y;
  CloseHandle(hidden);
  if (!measured) return 0;
  const int columns = after.dwCursorPosition.X - before.dwCursorPosition.X;
  return columns == 1 || columns == 2 ? columns : 0;
}

void platform_show_typing(std::FILE* in, bool on) {
  if (on) {
    restore_typing();
    SetConsoleCtrlHandler(restore_on_exit, FALSE);
    return;
  }
  const int fd = _fileno(in);
  if (fd < 0 || quiet_in != INVALID_HANDLE_VALUE) return;
  const HANDLE handle = handle_of(fd);
  DWORD mode;
  if (!is_console(handle) || !GetConsoleMode(handle, &mode)) return;
  // Still a line at a time, so that Ctrl-C and Ctrl-Z keep their meaning.
  if (!SetConsoleMode(handle, mode & ~ENABLE_ECHO_INPUT)) return;
  quiet_in = handle;
  saved_in_mode = mode;
  SetConsoleCtrlHandler(restore_on_exit, TRUE);
  if (!restore_at_exit_registered) restore_at_exit_registered = std::atexit(restore_typing) == 0;
}

void platform_discard_typed_input(std::FILE* in) {
  const int fd = _fileno(in);
  if (fd >= 0 && is_console(handle_of(fd))) FlushConsoleInputBuffer(handle_of(fd));
}

// The console measures the glyphs itself (platform_glyph_columns), so it is
// never asked through its input: a console that does not answer the cursor
// request, as a console inside another terminal may not, would show the
// terminal's answers as typed text.
bool platform_raw_begin(int, int, RawTerminal&) {
  return false;
}

void platform_raw_write(const RawTerminal&, std::string_view) {}

int platform_raw_read(const RawTerminal&, char*, std::size_t, int) {
  return -1;
}

void platform_raw_end(const RawTerminal&) {}

void platform_on_ending(EndingAction action) {
  const EndingHeld held;
  if ((action != nullptr) != (ending_action != nullptr))
    SetConsoleCtrlHandler(run_ending_action, action != nullptr);
  ending_action = action;
}

EndingHeld::EndingHeld() {
  EnterCriticalSection(&ending_lock().section);
}

EndingHeld::~EndingHeld() {
  LeaveCriticalSection(&ending_lock().section);
}

long long platform_file_size(std::FILE* file) {
  struct _stati64 status;
  return _fstati64(_fileno(file), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

int platform_file_descriptor(std::FILE* file) {
  return _fileno(file);
}

bool platform_append_whole(int fd, const char* bytes, std::size_t size) {
  const __int64 before = _lseeki64(fd, 0, SEEK_END);
  if (before < 0) return false;
  const int written = _write(fd, bytes, static_cast<unsigned>(size));
  if (written != static_cast<int>(size)) {
    if (written > 0) _chsize_s(fd, before);
    return false;
  }
  return FlushFileBuffers(handle_of(fd)) != 0;
}
