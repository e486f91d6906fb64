#include "game/book_messages.h"

#include "console/console.h"
#include "game/texts.h"

namespace {

void explain_file_problem(const BookReport& report) {
  const char* text = nullptr;
  switch (report.problem) {
    case FileProblem::NONE:
      return;
    case FileProblem::MISSING:
      text = TEXT_FILE_MISSING;
      break;
    case FileProblem::NOT_REGULAR:
      text = TEXT_FILE_NOT_REGULAR;
      break;
    case FileProblem::IN_USE:
      text = TEXT_FILE_IN_USE;
      break;
    case FileProblem::NOT_WRITABLE:
      text = TEXT_FILE_NOT_WRITABLE;
      break;
    case FileProblem::NOT_READABLE:
      text = TEXT_FILE_NOT_READABLE;
      break;
  }
  console_printf(text, report.file.c_str());
}

}  // namespace

void print_book_report(const BookReport& report, bool explain) {
  switch (report.event) {
    case BookEvent::QUIET:
      return;
    case BookEvent::LINE_FOUND:
      // The value columns are printed as read, whatever they hold.
      console_printf("評価値は %d: %c%c \n", report.line_index, report.value_sign,
                     report.value_digit);
      return;
    case BookEvent::FILE_ERROR:
      console_printf("File Open Error\n");
      if (explain) explain_file_problem(report);
      return;
    case BookEvent::BOOK_ENDED:
      console_printf("定石は終了しました ..\n");
      return;
  }
}
