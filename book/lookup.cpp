#include "book/lookup.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "board/board.h"
#include "book/files.h"

namespace {

// One read of at most 99 characters, as both files are read.
using LineBuffer = std::array<char, 100>;

// A read fills at most indices 0 to 98; a continuation whose digit would lie
// beyond that is no continuation.
constexpr std::size_t LAST_CONTINUATION_DIGIT = 98;

bool refused_by_value(const LineBuffer& line) {
  const char sign = line[BOOK_VALUE_SIGN_COLUMN];
  const char digit = line[BOOK_VALUE_DIGIT_COLUMN];
  // Black moves at odd move numbers as long as nobody has passed.
  if (move_number % 2 != 0) return sign == '-' && digit != '0';
  return sign == '+' && digit != '0';
}

bool passed_over(const LineBuffer& line, const LineBuffer& record, std::size_t length) {
  if (book_line_matches(line.data(), record.data()) == 0) return true;
  if (length + 1 > LAST_CONTINUATION_DIGIT) return true;
  if (line[length] == '*' || line[length] == ' ') return true;
  return refused_by_value(line);
}

// Reads the record's first line; false when log.dat is missing or unreadable.
bool read_record(LineBuffer& record) {
  std::FILE* log = open_record(FileAccess::READ);
  if (log == nullptr) return false;
  const bool failed = std::fgets(record.data(), static_cast<int>(record.size()), log) == nullptr &&
                      std::ferror(log);
  std::fclose(log);
  return !failed;
}

}  // namespace

int book_line_matches(const char* line, const char* record) {
  const std::size_t length = std::strlen(record);
  const char* occurrence = std::strchr(line, record[0]);
  if (occurrence == nullptr) return 0;
  return std::strncmp(occurrence, record, length) == 0 ? 1 : 0;
}

int book_file_error(BookOrientation& book_state, BookReport& report) {
  report = {BookEvent::FILE_ERROR};
  report.problem = last_file_problem(report.file);
  book_state = BOOK_FINISHED;
  return 0;
}

int book_lookup(char& letter, char& digit, BookOrientation& book_state, BookReport& report) {
  report = {};
  LineBuffer record{};
  LineBuffer line{};
  if (!read_record(record)) return book_file_error(book_state, report);
  std::FILE* log = open_record(FileAccess::APPEND);
  if (log == nullptr) return book_file_error(book_state, report);
  const std::size_t length = std::strlen(record.data());

  std::FILE* book = open_book_file();
  if (book == nullptr) {
    std::fclose(log);
    return book_file_error(book_state, report);
  }
  int index = 0;
  // Cleared before every read, so a short line is not judged by the bytes
  // an earlier, longer line left behind.
  for (line.fill(0); std::fgets(line.data(), static_cast<int>(line.size()), book) != nullptr;
       line.fill(0)) {
    if (passed_over(line, record, length)) {
      ++index;
      continue;
    }
    letter = line[length];
    digit = line[length + 1];
    std::fprintf(log, "%c%c", letter, digit);
    report = {BookEvent::LINE_FOUND, index, line[BOOK_VALUE_SIGN_COLUMN],
              line[BOOK_VALUE_DIGIT_COLUMN]};
    std::fclose(book);
    std::fclose(log);
    return 1;
  }
  // A book that opens but cannot be read is as unusable as a missing one,
  // and says so.
  const bool unreadable = std::ferror(book) != 0;
  std::fclose(book);
  std::fclose(log);
  if (unreadable) return book_file_error(book_state, report);
  report = {BookEvent::BOOK_ENDED};
  book_state = BOOK_FINISHED;
  return 0;
}
