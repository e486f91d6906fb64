/*
 * Tests the console's output conversion, its scanf-like reads, the typeahead and the dropping of
 * cursor reports, on input given as strings. Apart from the locale table, each test builds a
 * ConsoleStreams with its input and encoding, calls the console functions, then compares what they
 * returned, stored or wrote. The order of calls within a test matters, since a read starts where
 * the one before it stopped. Typeahead is added after the streams are set up, because
 * console_set_streams drops it.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "console/platform.h"
#include "testing/console_capture.h"

namespace {

// An empty variable counts as unset, so "" in LC_ALL lets LC_CTYPE decide, but "ja_JP.UTF-8" in
// LC_ALL wins over SJIS in LC_CTYPE. The codeset must follow a dot and match whole: plain "SJIS"
// and "ja_JP.SJISX" both give UTF8.
TEST(EncodingFromLocale, FirstSetVariableDecides) {
  using E = ConsoleEncoding;
  struct Case {
    const char *lc_all, *lc_ctype, *lang;
    E want;
  };
  for (const Case c : {
           Case{"ja_JP.SJIS", nullptr, nullptr, E::CP932},
           Case{"ja_JP.sjis", nullptr, nullptr, E::CP932},
           Case{"ja_JP.Shift_JIS", nullptr, nullptr, E::CP932},
           Case{"ja_JP.shift-jis", nullptr, nullptr, E::CP932},
           Case{"ja_JP.ShiftJIS@euro", nullptr, nullptr, E::CP932},
           Case{"ja_JP.cp932", nullptr, nullptr, E::CP932},
           Case{"ja_JP.MS932", nullptr, nullptr, E::CP932},
           Case{"ja_JP.Windows-31J", nullptr, nullptr, E::CP932},
           Case{"ja_JP.UTF-8", "ja_JP.SJIS", nullptr, E::UTF8},
           Case{"", "ja_JP.SJIS", "C.UTF-8", E::CP932},
           Case{nullptr, "", "ja_JP.SJIS", E::CP932},
           Case{nullptr, nullptr, "ja_JP.eucJP", E::UTF8},
           Case{nullptr, nullptr, "SJIS", E::UTF8},
           Case{"ja_JP.SJISX", nullptr, nullptr, E::UTF8},
           Case{nullptr, nullptr, nullptr, E::UTF8},
       })
    EXPECT_EQ(c.want, encoding_from_locale(c.lc_all, c.lc_ctype, c.lang))
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
}

using ConsoleStreams = ConsoleCapture;

TEST(ConsoleWrite, Cp932TurnsFullwidthTildeIntoItsWindowsCode) {
  ConsoleStreams streams("", ConsoleEncoding::CP932);
  console_printf("(%d)%s", 7, "よ～─○●");
  // After the ASCII "(7)" each character takes two bytes: 82 e6 for "よ", then 81 60 for the tilde.
  EXPECT_EQ(std::string("(7)\x82\xe6\x81\x60\x84\x9f\x81\x9b\x81\x9c"), streams.output());
}

TEST(ConsoleWrite, Utf8PassesThrough) {
  ConsoleStreams streams("", ConsoleEncoding::UTF8);
  console_printf("%d %s", -3, "黒");
  EXPECT_EQ("-3 黒", streams.output());
}

TEST(ConsoleReadInt, ReadsAsPercentD) {
  ConsoleStreams streams(" 12\n\t-7 +3 2147483647 -2147483648 5x", ConsoleEncoding::UTF8);
  int value = 0;
  // Both ends of the int range still fit, and the final 5 ends at the "x" without taking it.
  for (int want : {12, -7, 3, INT_MAX, INT_MIN, 5}) {
    ASSERT_EQ(ReadResult::OK, console_read_int(value));
    EXPECT_EQ(want, value);
  }
  EXPECT_EQ('x', console_peek());
  EXPECT_EQ(ReadResult::BAD, console_read_int(value));
  EXPECT_TRUE(console_read_word());  // the "x" is still there
  EXPECT_EQ(ReadResult::END, console_read_int(value));
}

// A digit must follow the sign directly, so "+ 1" is BAD, and 2147483648 is one more than INT_MAX.
// A BAD read must leave value as it was, here 42.
TEST(ConsoleReadInt, RejectsNonNumbersAndOverflow) {
  for (const char* input :
       {"abc", "-", "+ 1", "2147483648", "-2147483649", "99999999999999999999"}) {
    ConsoleStreams streams(input, ConsoleEncoding::UTF8);
    int value = 42;
    EXPECT_EQ(ReadResult::BAD, console_read_int(value)) << input;
    EXPECT_EQ(42, value) << input;
  }
}

TEST(ConsoleDiscardLine, StopsAfterLineEndOrAtEnd) {
  ConsoleStreams streams("junk 1 2\n3", ConsoleEncoding::UTF8);
  EXPECT_TRUE(console_discard_line());
  int value = 0;
  ASSERT_EQ(ReadResult::OK, console_read_int(value));
  EXPECT_EQ(3, value);
  // Nothing is left after the 3, so the discard meets the end of input before a line end.
  EXPECT_FALSE(console_discard_line());
}

// The first read skips the blanks and the newline and takes all 100000 letters; only a space
// remains, which is no word.
TEST(ConsoleReadWord, LongWordAndEnd) {
  ConsoleStreams streams("  \n" + std::string(100000, 'w') + " ", ConsoleEncoding::UTF8);
  EXPECT_TRUE(console_read_word());
  EXPECT_FALSE(console_read_word());
}

TEST(ConsoleReadLine, OneLineAtATimeCutAtTheLimit) {
  ConsoleStreams streams("2 3 4\n\n  d3\r\n" + std::string(300, 'x') + "\nlast", ConsoleEncoding::UTF8);
  console_add_typeahead("typed ", false);
  std::string line;
  // The typeahead joins the stream's first line. Only "\n" ends a line, so the "\r" is kept. Of
  // the 300 letters 16 are stored and the rest dropped, so the next read starts at "last", which
  // counts as a line although no newline follows it.
  const std::string lines[] = {"typed 2 3 4", "", "  d3\r", std::string(16, 'x'), "last"};
  for (const std::string& want : lines) {
    ASSERT_TRUE(console_read_line(line, 16)) << want;
    EXPECT_EQ(want, line);
  }
  EXPECT_FALSE(console_read_line(line, 16));
  // A read that fails at the end empties line instead of leaving "last" in it.
  EXPECT_EQ("", line);
}

TEST(ConsoleTypeahead, ReadBeforeTheStreamAsOneInput) {
  ConsoleStreams streams("5 6\n", ConsoleEncoding::UTF8);
  console_add_typeahead("1 2\n3", false);
  int value = 0;
  for (int want : {1, 2}) {
    ASSERT_EQ(ReadResult::OK, console_read_int(value));
    EXPECT_EQ(want, value);
  }
  // Peeking leaves the newline for the next read, which skips it as white space.
  EXPECT_EQ('\n', console_peek());
  // The typed "3" and the stream's "5" are one number, as they were typed.
  for (int want : {35, 6}) {
    ASSERT_EQ(ReadResult::OK, console_read_int(value));
    EXPECT_EQ(want, value);
  }
  EXPECT_EQ(ReadResult::END, console_read_int(value));
}

TEST(ConsoleTypeahead, InputThatEndedEndsAfterIt) {
  ConsoleStreams streams("5 6\n", ConsoleEncoding::UTF8);
  console_add_typeahead("7 x", true);
  int value = 0;
  ASSERT_EQ(ReadResult::OK, console_read_int(value));
  EXPECT_EQ(7, value);
  EXPECT_EQ(ReadResult::BAD, console_read_int(value));
  EXPECT_TRUE(console_read_word());  // the "x", put back by the failed read
  EXPECT_EQ(ReadResult::END, console_read_int(value));
  EXPECT_FALSE(console_discard_line());
  // With input_ended set, the reads stop after the typeahead and the stream is left untouched.
  EXPECT_EQ("5 6\n", streams.rest());
}

// Every number the input holds, in order, "?" for a word that is none.
std::string numbers_read() {
  std::string seen;
  for (;;) {
    int value = 0;
    switch (console_read_int(value)) {
      case ReadResult::OK:
        seen += std::to_string(value) + " ";
        break;
      case ReadResult::BAD:
        seen += "? ";
        // A BAD read leaves the offending character unread, so without taking the word the loop
        // would never get past it.
        console_read_word();
        break;
      case ReadResult::END:
        return seen + "end";
    }
  }
}

// A terminal that answers the width probe late puts its cursor-position
// reports among the keys, in the typeahead or in the stream or across both.
TEST(ConsoleCursorReport, IsDroppedWhereverItTurnsUp) {
  struct Case {
    const char* what;
    std::string typeahead, stream;
    std::string read;
  };
  // A whole report vanishes even inside a number: "1", report, "2" reads as 12. Anything else
  // stays input, so "ESC [1;2 3" gives "?" for the broken word and then 3. After a lone ESC the
  // report is still dropped, which joins the 5 to that ESC as one bad word.
  for (const Case& c : {
           Case{"before an answer", "", "\x1b[12;1R1\n", "1 end"},
           Case{"both reports, then a move", "", "\x1b[1;1R\x1b[1;3R2 3\n", "2 3 end"},
           Case{"inside a number typed around it", "", "1\x1b[3;40R2 3\n", "12 3 end"},
           Case{"after the line end", "", "4\n\x1b[99999;99999R\n5", "4 5 end"},
           Case{"split between typeahead and stream", "4 \x1b[1;", "2R5\n", "4 5 end"},
           Case{"wholly in the typeahead", "\x1b[1;1R\x1b[1;2R6", "7", "67 end"},
           Case{"after an ESC that starts nothing", "", "\x1b\x1b[1;1R5", "? end"},
           Case{"an arrow key is input", "", "\x1b[A 8", "? 8 end"},
           Case{"cut off by the end of input", "", "9 \x1b[1;2", "9 ? end"},
           Case{"six digits are no report", "", "\x1b[123456;1R 3", "? 3 end"},
           Case{"no semicolon is no report", "", "\x1b[12R 3", "? 3 end"},
           Case{"a report that breaks off is read as typed", "", "\x1b[1;2 3 \x1b[4 5", "? 3 ? 5 end"},
       }) {
    ConsoleStreams streams(c.stream, ConsoleEncoding::UTF8);
    if (!c.typeahead.empty()) console_add_typeahead(c.typeahead, false);
    EXPECT_EQ(c.read, numbers_read()) << c.what;
  }
}

// Only white space is left once both reports are dropped, so no word begins before the input ends.
TEST(ConsoleCursorReport, IsNeverTheFinalWord) {
  ConsoleStreams streams("\n\x1b[1;1R \x1b[1;2R\n", ConsoleEncoding::UTF8);
  EXPECT_FALSE(console_read_word());
}

}  // namespace
