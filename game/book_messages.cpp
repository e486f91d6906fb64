#include "game/book_messages.h"

#include "console/console.h"
#include "game/texts.h"

void print_book_report(const BookReport& report) {
  switch (report.event) {
    case BookEvent::QUIET:
      return;
    case BookEvent::LINE_FOUND:
      // The value columns are printed as read, whatever they hold.
      console_write(format_text(Text::BOOK_LINE_VALUE, report.line_index, report.value_sign,
                                report.value_digit)
                        .c_str());
      return;
    case BookEvent::FILE_ERROR:
      console_write(text(Text::BOOK_FILE_ERROR));
      return;
    case BookEvent::BOOK_ENDED:
      console_write(text(Text::BOOK_ENDED));
      return;
  }
}
