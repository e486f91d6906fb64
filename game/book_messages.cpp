/*
 * Turns a book report into console text: print_book_report picks the message by event and, for a
 * file error it is asked to explain, passes the report to explain_file_problem, which picks a
 * second line by cause. Both only read the report.
 */
#include "game/book_messages.h"

#include "console/console.h"
#include "game/texts.h"

namespace {

void explain_file_problem(const BookReport& report) {
  // The switch has no default, so a value outside its cases would print this text.
  Text why = Text::FILE_MISSING;
  switch (report.problem) {
    case FileProblem::NONE:
      // With no cause recorded, the general error line stands alone.
      return;
    case FileProblem::MISSING:
      why = Text::FILE_MISSING;
      break;
    case FileProblem::NOT_REGULAR:
      why = Text::FILE_NOT_REGULAR;
      break;
    case FileProblem::IN_USE:
      why = Text::FILE_IN_USE;
      break;
    case FileProblem::NOT_WRITABLE:
      why = Text::FILE_NOT_WRITABLE;
      break;
    case FileProblem::NOT_READABLE:
      why = Text::FILE_NOT_READABLE;
      break;
    case FileProblem::LINKED:
      why = Text::FILE_LINKED;
      break;
    case FileProblem::TOO_LARGE:
      why = Text::FILE_TOO_LARGE;
      break;
  }
  console_write(format_text(why, report.file.c_str(), BOOK_FILE_LIMIT_TEXT).c_str());
}

}  // namespace

void print_book_report(const BookReport& report, bool explain) {
  switch (report.event) {
    case BookEvent::QUIET:
      return;
    case BookEvent::LINE_FOUND:
      // The value columns are printed as read, whatever they hold, a NUL too:
      // console_printf writes every byte it formats.
      console_printf(text(Text::BOOK_LINE_VALUE), report.line_index, report.value_sign,
                     report.value_digit);
      return;
    case BookEvent::FILE_ERROR:
      console_write(text(Text::BOOK_FILE_ERROR));
      // The cause comes second, so the general line reads the same with or without it.
      if (explain) explain_file_problem(report);
      return;
    case BookEvent::BOOK_ENDED:
      console_write(text(Text::BOOK_ENDED));
      return;
  }
}
