#include "game/book_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/console_capture.h"

namespace {

using std::string_literals::operator""s;

TEST(PrintBookReport, EachEventAndItsText) {
  struct Case {
    BookReport report;
    std::string want;
  };
  for (const Case& c : {
           Case{{BookEvent::QUIET}, ""},
           Case{{BookEvent::LINE_FOUND, 0, '+', '0'}, "評価値は 0: +0 \n"},
           Case{{BookEvent::LINE_FOUND, 31, '-', '5'}, "評価値は 31: -5 \n"},
           // A short line's value columns hold zero bytes, printed as they are.
           Case{{BookEvent::LINE_FOUND, 1, '\0', '\0'}, "評価値は 1: \0\0 \n"s},
           Case{{BookEvent::FILE_ERROR}, "File Open Error\n"},
           Case{{BookEvent::BOOK_ENDED}, "定石は終了しました ..\n"},
       }) {
    ConsoleCapture console("", ConsoleEncoding::UTF8);
    print_book_report(c.report);
    EXPECT_EQ(c.want, console.output()) << static_cast<int>(c.report.event);
  }
}

}  // namespace
