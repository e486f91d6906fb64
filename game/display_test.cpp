/*
 * Checks the drawn board against texts written out by hand, in UTF-8 and CP932 and for glyphs one
 * or two columns wide. One position, SAMPLE, runs through nearly all the tests: its exact text and
 * padded text are the expected output, and read_drawn_board turns drawn text back into a board to
 * compare with it. That reader is itself tested on lines broken on purpose, because the alignment
 * tests rest on its verdict. A change to the layout must be made in both texts.
 */
#include "game/display.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/board_text.h"
#include "testing/console_capture.h"
#include "testing/drawn_board.h"

namespace {

// X is black and drawn "○", O is white and drawn "●". The first and last squares hold discs of
// different colours, so a board drawn upside down or with its colours swapped would not match.
const Board SAMPLE = board_from_text(
    "X-------"
    "--------"
    "--------"
    "---OX---"
    "---XO---"
    "--------"
    "--------"
    "-------O");

// The blank that ends each row's line and the last line of a single blank are part of the expected
// text.
const std::string SAMPLE_TEXT =
    "     0   1   2   3   4   5   6   7\n"
    "  ┌─┬─┬─┬─┬─┬─┬─┬─┐\n"
    " 0│○│  │  │  │  │  │  │  │ \n"
    "  ├─┼─┼─┼─┼─┼─┼─┼─┤\n"
    " 1│  │  │  │  │  │  │  │  │ \n"
    "  ├─┼─┼─┼─┼─┼─┼─┼─┤\n"
    " 2│  │  │  │  │  │  │  │  │ \n"
    "  ├─┼─┼─┼─┼─┼─┼─┼─┤\n"
    " 3│  │  │  │●│○│  │  │  │ \n"
    "  ├─┼─┼─┼─┼─┼─┼─┼─┤\n"
    " 4│  │  │  │○│●│  │  │  │ \n"
    "  ├─┼─┼─┼─┼─┼─┼─┼─┤\n"
    " 5│  │  │  │  │  │  │  │  │ \n"
    "  ├─┼─┼─┼─┼─┼─┼─┼─┤\n"
    " 6│  │  │  │  │  │  │  │  │ \n"
    "  ├─┼─┼─┼─┼─┼─┼─┼─┤\n"
    " 7│  │  │  │  │  │  │  │●│ \n"
    "  └─┴─┴─┴─┴─┴─┴─┴─┘\n"
    " \n";

// The frame and disc glyphs in the console's Shift-JIS code page.
std::string to_cp932(const std::string& utf8) {
  // Has no entry for "▲" or "・", so only boards without a last move or marks can be converted;
  // at() throws for a glyph that is not listed.
  const std::map<std::string, std::string> codes = {
      {"─", "\x84\x9f"}, {"│", "\x84\xa0"}, {"┌", "\x84\xa1"}, {"┬", "\x84\xa6"}, {"┐", "\x84\xa2"},
      {"├", "\x84\xa5"}, {"┼", "\x84\xa9"}, {"┤", "\x84\xa7"}, {"└", "\x84\xa4"}, {"┴", "\x84\xa8"},
      {"┘", "\x84\xa3"}, {"○", "\x81\x9b"}, {"●", "\x81\x9c"}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    // Every glyph in the table takes three bytes in UTF-8, so the text is cut in threes outside
    // ASCII.
    const std::string glyph = utf8.substr(i, 3);
    out += codes.at(glyph);
    i += 3;
  }
  return out;
}

TEST(PrintBoard, ExactTextInBothEncodings) {
  {
    // Unpadded text is expected in both blocks, so this holds only while the console's ambiguous
    // width is not 1.
    ConsoleCapture console("", ConsoleEncoding::UTF8);
    print_board(SAMPLE);
    EXPECT_EQ(SAMPLE_TEXT, console.output());
  }
  {
    ConsoleCapture console("", ConsoleEncoding::CP932);
    print_board(SAMPLE);
    EXPECT_EQ(to_cp932(SAMPLE_TEXT), console.output());
  }
}

// SAMPLE_TEXT for a terminal that draws the glyphs one column wide.
const std::string SAMPLE_PADDED =
    "     0   1   2   3   4   5   6   7\n"
    "  ┌───┬───┬───┬───┬───┬───┬───┬───┐ \n"
    " 0│ ○ │   │   │   │   │   │   │   │  \n"
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤ \n"
    " 1│   │   │   │   │   │   │   │   │  \n"
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤ \n"
    " 2│   │   │   │   │   │   │   │   │  \n"
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤ \n"
    " 3│   │   │   │ ● │ ○ │   │   │   │  \n"
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤ \n"
    " 4│   │   │   │ ○ │ ● │   │   │   │  \n"
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤ \n"
    " 5│   │   │   │   │   │   │   │   │  \n"
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤ \n"
    " 6│   │   │   │   │   │   │   │   │  \n"
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤ \n"
    " 7│   │   │   │   │   │   │   │ ● │  \n"
    "  └───┴───┴───┴───┴───┴───┴───┴───┘ \n"
    " \n";

TEST(PadAmbiguous, EveryGlyphFillsTwoColumns) {
  EXPECT_EQ(SAMPLE_PADDED, pad_ambiguous(SAMPLE_TEXT));
  // Japanese text without frame or disc glyphs must come back byte for byte, and an empty string
  // stays empty.
  for (const char* text : {"(1)次は黒の番です　縦/横 を入力 ", "ゲーム結果は 33 vs 31 \n", ""})
    EXPECT_EQ(text, pad_ambiguous(text));
}

// Counted column by column: the exact text lines up where the glyphs are two
// columns wide, the padded one where they are one; crossed over, neither does.
TEST(PadAmbiguous, LinesUpOnlyInItsOwnWidth) {
  struct Case {
    const std::string* text;
    int width;
    bool lines_up;
  };
  for (const Case c : {Case{&SAMPLE_TEXT, 2, true}, Case{&SAMPLE_PADDED, 1, true},
                       Case{&SAMPLE_TEXT, 1, false}, Case{&SAMPLE_PADDED, 2, false}}) {
    Board seen{};
    const std::string fault = read_drawn_board(split_lines(*c.text), c.width, seen);
    // An empty fault means that the reader found everything in line; the board it read is compared
    // only then.
    EXPECT_EQ(c.lines_up, fault.empty()) << c.width << " " << fault;
    if (c.lines_up) {
      EXPECT_EQ(SAMPLE, seen);
    }
  }
}

// The last move's mark sits in the frame right under its square, in either
// width, and changes nothing else.
TEST(PrintBoard, LastMoveIsPointedAtFromTheFrameUnderIt) {
  // A square in the middle, then the last one, whose frame line is the bottom edge, then the
  // first.
  for (const int last : {3 * 8 + 3, 7 * 8 + 7, 0}) {
    const std::string text = drawn_board_text(SAMPLE, 0, last);
    const std::vector<std::string> lines = split_lines(text);
    const std::vector<std::string> plain = split_lines(SAMPLE_TEXT);
    ASSERT_EQ(plain.size(), lines.size());
    const std::size_t under = 3 + 2 * (last / 8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i != under) {
        EXPECT_EQ(plain[i], lines[i]) << last;
        continue;
      }
      // "  ├" or "  └", then six bytes (a "─" and a cross) per square
      // before it.
      std::string want = plain[i];
      // Square 27 is in column 3, so the mark starts at byte 2 + 3 + 18 = 23. Both glyphs are
      // three bytes long, so the rest of the line stays where it was.
      want.replace(2 + 3 + 6 * (last % 8), 3, "▲");
      EXPECT_EQ(want, lines[i]) << last;
    }
    // At width 1 the mark must be padded like the stroke it replaces, or the frame line would come
    // out a column short.
    for (const int width : {2, 1}) {
      Board seen{};
      EXPECT_EQ("", read_drawn_board(split_lines(width == 2 ? text : pad_ambiguous(text)), width,
                                     seen))
          << last << " " << width;
      EXPECT_EQ(SAMPLE, seen);
    }
  }
}

// The reader the terminal test relies on notices each kind of misalignment.
TEST(ReadDrawnBoard, NamesWhatIsOutOfLine) {
  struct Case {
    int line;
    const char* replacement;
    const char* fault;
  };
  for (const Case c : {
           Case{0, "      0   1   2   3   4   5   6   7", "line 0: column number 0 not over"},
           Case{0, "     0   1   2   3   4   5   6", "line 0: column numbers 0 to 7"},
           Case{1, "  ┌───┬───┬───┬── ┬───┬───┬───┬───┐", "line 1: frame broken"},
           Case{3, "  ├───┼───┼───┼───┼───┼───┼───┼────", "line 3: strokes out of line"},
           Case{4, " 1│   │   │   │   │   │   │   │   │ .", "line 4: ends in another column"},
           Case{6, " 2│  ○│   │   │   │   │   │   │   │", "line 6: disc outside its cell"},
           Case{8, " 2│   │   │   │ ● │ ○ │   │   │   │", "line 8: row number"},
           Case{18, " x", "line 18: a blank line"},
       }) {
    // Each case starts from a fresh copy with one line replaced, so the fault reported comes from
    // that line alone.
    std::vector<std::string> lines = split_lines(SAMPLE_PADDED);
    lines[c.line] = c.replacement;
    Board seen{};
    // Only the start of the message is compared, which leaves the reader free to add details after
    // it.
    EXPECT_TRUE(read_drawn_board(lines, 1, seen).starts_with(c.fault)) << c.replacement;
  }
}

TEST(PrintBoard, PaddedOnlyForAOneColumnTerminal) {
  for (const int width : {1, 2}) {
    ConsoleCapture console("", ConsoleEncoding::UTF8);
    // Set before printing, because print_board asks for the width at each call.
    console_set_ambiguous_width(width);
    print_board(SAMPLE);
    EXPECT_EQ(width == 1 ? SAMPLE_PADDED : SAMPLE_TEXT, console.output());
  }
}

}  // namespace
