// Windows: the console's code page names its encoding, the Windows API
// converts, and the console's virtual-terminal mode answers the width probe.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/platform.h"

namespace {

constexpr UINT CP932_CODE_PAGE = 932;
constexpr int CTRL_Z = 0x1a;

// The console's output code page before the game switched it, or 0.
UINT saved_output_code_page = 0;

// The console modes before the width probe changed them; one probe at a time.
HANDLE raw_in = INVALID_HANDLE_VALUE, raw_out = INVALID_HANDLE_VALUE;
DWORD saved_in_mode = 0, saved_out_mode = 0;

// Files carry bytes unchanged, as on Linux, so that "log.dat" is the same
// bytes on both: the C runtime's default mode is binary from before main on,
// in every program that links the console.
const bool files_are_binary = (_fmode = _O_BINARY) != 0;

void restore_code_page() {
  if (saved_output_code_page != 0) SetConsoleOutputCP(saved_output_code_page);
}

void restore_modes() {
  if (raw_in != INVALID_HANDLE_VALUE) SetConsoleMode(raw_in, saved_in_mode);
  if (raw_out != INVALID_HANDLE_VALUE) SetConsoleMode(raw_out, saved_out_mode);
}

// Ctrl-C, Ctrl-Break or closing the window ends the process without running
// atexit handlers: the console is put back first. FALSE lets the default
// handling go on.
BOOL WINAPI restore_on_exit(DWORD) {
  restore_modes();
  restore_code_page();
  return FALSE;
}

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool is_console(HANDLE handle) {
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool restore_at_exit_registered = false;

void restore_typing() {
  if (raw_in == INVALID_HANDLE_VALUE) return;
  SetConsoleMode(raw_in, saved_in_mode);
  raw_in = INVALID_HANDLE_VALUE;
  if (saved_output_code_page == 0) SetConsoleCtrlHandler(restore_on_exit, FALSE);
}

// A key typed during the probe as the bytes a line-mode read would give.
void append_key(wchar_t key, WORD repeat, std::string& bytes) {
  std::array<char, 8> utf8;
  int length;
  if (key == L'\r') {
    utf8 = {'\r', '\n'};
    length = 2;
  } else {
    length = WideCharToMultiByte(CP_UTF8, 0, &key, 1, utf8.data(), utf8.size(), nullptr, nullptr);
  }
  for (WORD i = 0; i < repeat; ++i) bytes.append(utf8.data(), length);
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
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!is_console(out))
    return GetACP() == CP932_CODE_PAGE ? ConsoleEncoding::CP932 : ConsoleEncoding::UTF8;
  const UINT code_page = GetConsoleOutputCP();
  if (code_page == CP932_CODE_PAGE) return ConsoleEncoding::CP932;
  if (code_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    saved_output_code_page = code_page;
    std::atexit(restore_code_page);
    SetConsoleCtrlHandler(restore_on_exit, TRUE);
  }
  return ConsoleEncoding::UTF8;
}

int platform_input_end_byte() {
  return CTRL_Z;
}

void platform_utf8_to_cp932(std::string_view utf8, std::string& out) {
  if (utf8.empty()) return;
  const int size = static_cast<int>(utf8.size());
  const int wide_length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(wide_length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wide_length);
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
  const HANDLE handle =
      CreateFileA(name, rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (GetFileType(handle) != FILE_TYPE_DISK ||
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

std::vector<std::string> platform_installed_paths(const char* name) {
  std::array<wchar_t, 32768> path;
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), path.size());
  if (length == 0 || length >= path.size()) return {};
  std::wstring file(path.data(), length);
  file.erase(file.find_last_of(L"\\/") + 1);
  for (const char* c = name; *c != '\0'; ++c) file += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  // The files are opened by narrow names, in the ANSI code page.
  const int size = WideCharToMultiByte(CP_ACP, 0, file.data(), static_cast<int>(file.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(size, '\0');
  WideCharToMultiByte(CP_ACP, 0, file.data(), static_cast<int>(file.size()), narrow.data(), size,
                      nullptr, nullptr);
  return {narrow};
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

void platform_show_typing(std::FILE* in, bool on) {
  if (on) return restore_typing();
  const int fd = _fileno(in);
  if (fd < 0 || raw_in != INVALID_HANDLE_VALUE) return;
  const HANDLE handle = handle_of(fd);
  DWORD mode;
  if (!is_console(handle) || !GetConsoleMode(handle, &mode)) return;
  // Still a line at a time, so that Ctrl-C and Ctrl-Z keep their meaning.
  if (!SetConsoleMode(handle, mode & ~ENABLE_ECHO_INPUT)) return;
  raw_in = handle;
  saved_in_mode = mode;
  SetConsoleCtrlHandler(restore_on_exit, TRUE);
  if (!restore_at_exit_registered) restore_at_exit_registered = std::atexit(restore_typing) == 0;
}

void platform_discard_typed_input(std::FILE* in) {
  const int fd = _fileno(in);
  if (fd >= 0 && is_console(handle_of(fd))) FlushConsoleInputBuffer(handle_of(fd));
}

bool platform_raw_begin(int in_fd, int out_fd, RawTerminal& terminal) {
  const HANDLE in = handle_of(in_fd), out = handle_of(out_fd);
  DWORD in_mode, out_mode;
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || !GetConsoleMode(in, &in_mode) ||
      !GetConsoleMode(out, &out_mode))
    return false;
  // Without virtual-terminal processing the console cannot be asked where
  // its cursor is; the board is then drawn as for two columns.
  if (!SetConsoleMode(out, out_mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return false;
  const DWORD quiet = (in_mode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) |
                      ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_PROCESSED_INPUT;
  if (!SetConsoleMode(in, quiet)) {
    SetConsoleMode(out, out_mode);
    return false;
  }
  raw_in = in;
  raw_out = out;
  saved_in_mode = in_mode;
  saved_out_mode = out_mode;
  SetConsoleCtrlHandler(restore_on_exit, TRUE);
  terminal.in_fd = in_fd;
  terminal.out_fd = out_fd;
  terminal.end_of_input = CTRL_Z;
  return true;
}

void platform_raw_write(const RawTerminal& terminal, std::string_view text) {
  const HANDLE out = handle_of(terminal.out_fd);
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0)
      return;
    text.remove_prefix(written);
  }
}

int platform_raw_read(const RawTerminal& terminal, char* buffer, std::size_t size, int timeout_ms) {
  const HANDLE in = handle_of(terminal.in_fd);
  if (WaitForSingleObject(in, static_cast<DWORD>(timeout_ms)) != WAIT_OBJECT_0) return 0;
  // The console also queues focus, mouse and key-release events; only the
  // characters of pressed keys are input.
  std::array<INPUT_RECORD, 64> records;
  const DWORD wanted = static_cast<DWORD>(std::min(records.size(), size / 4 + 1));
  DWORD count = 0;
  if (!ReadConsoleInputW(in, records.data(), wanted, &count)) return -1;
  std::string bytes;
  for (DWORD i = 0; i < count; ++i) {
    const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    if (records[i].EventType == KEY_EVENT && key.bKeyDown && key.uChar.UnicodeChar != 0)
      append_key(key.uChar.UnicodeChar, key.wRepeatCount, bytes);
  }
  // Few records are taken at a time, so only a key held down long enough
  // to repeat could overflow the buffer; its excess is dropped.
  const std::size_t length = std::min(bytes.size(), size);
  bytes.copy(buffer, length);
  return static_cast<int>(length);
}

void platform_raw_end(const RawTerminal&) {
  restore_modes();
  raw_in = raw_out = INVALID_HANDLE_VALUE;
  if (saved_output_code_page == 0) SetConsoleCtrlHandler(restore_on_exit, FALSE);
}
