// Arbitrary "AAA.dat" and "log.dat" in a folder of their own, and the book
// asked for a move as the driver asks, its report printed as the game prints it. The input is laid
// out as
//   byte 0  move number - 1 (mod 60); from 128 on, the console is CP932
//   byte 1  bit 0: the computer plays white; bit 1: no "AAA.dat";
//           bit 2: no "log.dat"; bits 3-7: the book state (mod 5)
//   byte 2  the opponent's last row (mod 8), byte 3 its column (mod 8)
//   byte 4  n, then n bytes of "log.dat"; the rest is "AAA.dat".
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "board/board.h"
#include "book/book.h"
#include "console/console.h"
#include "fuzz/fuzz_check.h"
#include "game/book_messages.h"
#include "testing/book_files.h"
#include "testing/console_capture.h"
#include "testing/move_number_guard.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch_folder;

// A text as the console writes it in an encoding.
std::string encoded(const char* text, ConsoleEncoding encoding) {
  ConsoleCapture console("", encoding);
  console_write(text);
  return console.output();
}

// "評価値は %d: %c%c \n" and nothing else; the two characters are the
// line's value columns, which can be anything, a line end included (in
// CP932 a byte that is no character comes out as '?').
bool shows_one_book_line(std::string_view output, ConsoleEncoding encoding) {
  const std::string head = encoded("評価値は ", encoding);
  if (!output.starts_with(head)) return false;
  std::size_t at = head.size();
  const std::size_t digits_from = at;
  while (at < output.size() && output[at] >= '0' && output[at] <= '9') ++at;
  if (at == digits_from || output.substr(at, 2) != ": ") return false;
  if (encoding == ConsoleEncoding::CP932)  // two bytes can make one character
    return output.size() >= at + 2 + 1 + 2 && output.size() <= at + 2 + 2 + 2 &&
           output.ends_with(" \n");
  return output.size() == at + 2 + 2 + 2 && output.ends_with(" \n");
}

void remove_scratch_folder() {
  fs::remove_all(scratch_folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string name = (fs::temp_directory_path() / "book_fuzz_XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) std::abort();
  scratch_folder = name;
  std::atexit(remove_scratch_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const int number = 1 + data[0] % 60;
  const ConsoleEncoding encoding = data[0] >= 128 ? ConsoleEncoding::CP932 : ConsoleEncoding::UTF8;
  const int side = (data[1] & 1) != 0 ? WHITE : BLACK;
  const bool has_book = (data[1] & 2) == 0;
  const bool has_record = (data[1] & 4) == 0;
  BookOrientation state = (data[1] >> 3) % 5;
  int row = data[2] % 8;
  int col = data[3] % 8;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 5, size - 5);
  const std::string_view record = rest.substr(0, data[4]);
  const std::string_view book = rest.substr(record.size());

  // The book works in the current folder; go there only for this call, so
  // that the fuzzer's own relative paths keep their meaning.
  const fs::path home = fs::current_path();
  fs::current_path(scratch_folder);
  fs::remove("AAA.dat");
  fs::remove("log.dat");
  if (has_book) write_file("AAA.dat", std::string(book));
  if (has_record) write_file("log.dat", std::string(record));
  const std::string before = has_record ? std::string(record) : std::string();

  ConsoleCapture console("", encoding);
  const MoveNumberGuard asked_at(number);
  BookReport report;
  const int found = book_move(row, col, state, side, report);
  print_book_report(report);
  const std::string output = console.output();
  const std::string after = read_file("log.dat");
  fs::current_path(home);

  const bool first_move = (side == BLACK && number == 1) || (side == WHITE && number == 2);
  require(found == 0 || found == 1, "found is 0 or 1");
  if (found == 0) {
    require(state == BOOK_FINISHED, "no move finishes the book");
    require(output == "File Open Error\n" || output == encoded("定石は終了しました ..\n", encoding),
            "no move says why, once");
  } else {
    require(state >= 0 && state <= 4, "a move leaves an orientation");
    require(first_move ? output.empty() : shows_one_book_line(output, encoding),
            "a book move shows its line, once");
  }
  if (first_move) {
    require(after.size() <= 4, "the first move starts the record afresh");
  } else {
    require(after.starts_with(before) && after.size() <= before.size() + 4,
            "a later move only appends at most two moves");
  }
  // The driver tests a book move before placing it; that test must take any
  // square the book can produce.
  if (found == 1) (void)check_move(INITIAL_BOARD, side, row, col);
  return 0;
}
