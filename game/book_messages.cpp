#include "game/book_messages.h"

#include "console/console.h"

void print_book_report(const BookReport& report) {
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
      return;
    case BookEvent::BOOK_ENDED:
      console_printf("定石は終了しました ..\n");
      return;
  }
}
