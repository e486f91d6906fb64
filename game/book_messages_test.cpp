/*
 * Checks the exact console output of print_book_report, first for each event without an
 * explanation, then for file errors with explain off and on. Both tests walk a table of cases and
 * capture the console afresh for each call.
 */
#include "game/book_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/console_capture.h"

namespace {

using std::string_literals::operator""s;

TEST(PrintBookReport, EachEventAndItsText) {
  struct Case {
    BookEvent event;
    int line_index;
    char value_sign, value_digit;
    // A std::string keeps its length, so the case built with the s suffix holds its two zero
    // bytes; a plain literal would be cut at the first.
    std::string want;
  };
  for (const Case& c : {
           Case{BookEvent::QUIET, 0, 0, 0, ""},
           Case{BookEvent::LINE_FOUND, 0, '+', '0', "評価値は 0: +0 \n"},
           Case{BookEvent::LINE_FOUND, 31, '-', '5', "評価値は 31: -5 \n"},
           // A short line's value columns hold zero bytes, printed as they are.
           Case{BookEvent::LINE_FOUND, 1, '\0', '\0', "評価値は 1: \0\0 \n"s},
           Case{BookEvent::FILE_ERROR, 0, 0, 0, "File Open Error\n"},
           Case{BookEvent::BOOK_ENDED, 0, 0, 0, "定石は終了しました ..\n"},
       }) {
    // A new capture for each case keeps earlier output out of the comparison.
    ConsoleCapture console("", ConsoleEncoding::UTF8);
    BookReport report;
    report.event = c.event;
    report.line_index = c.line_index;
    report.value_sign = c.value_sign;
    report.value_digit = c.value_digit;
    print_book_report(report);
    EXPECT_EQ(c.want, console.output()) << static_cast<int>(c.event);
  }
}

TEST(PrintBookReport, FileErrorExplainedOnlyWhenAsked) {
  struct Case {
    FileProblem problem;
    std::string file, line;
  };
  for (const Case& c : {
           // Only the TOO_LARGE line shows the size limit, though every cause is formatted with
           // it. The NOT_READABLE case shows that a path is printed whole, folders included.
           Case{FileProblem::MISSING, "AAA.dat", "（AAA.dat が見つかりません）\n"},
           Case{FileProblem::NOT_REGULAR, "log.dat", "（log.dat は普通のファイルではありません）\n"},
           Case{FileProblem::IN_USE, "log.dat", "（log.dat はこのフォルダの別の対局が使っています）\n"},
           Case{FileProblem::NOT_WRITABLE, "log.dat", "（log.dat をこのフォルダに書けません）\n"},
           Case{FileProblem::TOO_LARGE, "AAA.dat", "（AAA.dat は 64 MiB を超えています）\n"},
           Case{FileProblem::LINKED, "log.dat", "（log.dat はリンクです。リンクの先には書きません）\n"},
           Case{FileProblem::NOT_READABLE, "/usr/share/games/othello/AAA.dat",
                "（/usr/share/games/othello/AAA.dat を読めません）\n"},
       }) {
    BookReport report{BookEvent::FILE_ERROR};
    report.problem = c.problem;
    report.file = c.file;
    for (const bool explain : {false, true}) {
      ConsoleCapture console("", ConsoleEncoding::UTF8);
      print_book_report(report, explain);
      // The conditional yields a std::string, so this joins strings: with explain off it adds
      // nothing and the general line must stand alone.
      EXPECT_EQ("File Open Error\n" + (explain ? c.line : ""), console.output()) << c.line;
    }
  }
}

}  // namespace
