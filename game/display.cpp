/*
 * Builds the board as one UTF-8 string and writes it to the console in a single call.
 * drawn_board_text lays out the rows with cell_text and the frame lines with frame_under, counting
 * on glyphs two columns wide. When the console reports a width of one, print_board passes the
 * finished text through pad_ambiguous, so the layout is written only once.
 */
#include "game/display.h"

#include <array>

#include "console/console.h"

namespace {

const char* cell_text(int cell) {
  // A disc glyph counts as two columns, so an empty cell takes two blanks to keep the strokes in
  // line.
  if (cell == WHITE) return "●│";
  if (cell == BLACK) return "○│";
  return "  │";
}

// The frame line under row r: left, cross and right corners, "─" under each
// square but the last move's.
std::string frame_under(int r, int last) {
  std::string line = r < 7 ? "├" : "└";
  for (int c = 0; c < 8; ++c) {
    if (c > 0) line += r < 7 ? "┼" : "┴";
    // For last = 27 the mark falls under row 3, column 3; -1 equals no square, so no mark is
    // drawn.
    line += last == r * 8 + c ? "▲" : "─";
  }
  return line += r < 7 ? "┤" : "┘";
}

}  // namespace

std::string drawn_board_text(const Board& board, std::uint64_t marks, int last) {
  std::string text = "     0   1   2   3   4   5   6   7\n";
  text += "  ┌─┬─┬─┬─┬─┬─┬─┬─┐\n ";
  for (int r = 0; r < 8; ++r) {
    text += std::to_string(r) + "│";
    for (int c = 0; c < 8; ++c)
      text += (marks >> (r * 8 + c) & 1) && board[r * 8 + c] == EMPTY ? "・│"
                                                                       : cell_text(board[r * 8 + c]);
    // The blank after the line break opens the next row's line; after row 7 it stays alone on the
    // nineteenth line.
    text += " \n  " + frame_under(r, last) + "\n ";
  }
  text += "\n";
  return text;
}

std::string pad_ambiguous(std::string_view text) {
  struct Glyph {
    std::string_view glyph, pad;
  };
  // A stroke that runs on to the right continues into the pad.
  static constexpr std::array<Glyph, 14> GLYPHS = {{{"─", "─"},
                                                    {"┌", "─"},
                                                    {"┬", "─"},
                                                    {"├", "─"},
                                                    {"┼", "─"},
                                                    {"└", "─"},
                                                    {"┴", "─"},
                                                    {"│", " "},
                                                    {"┐", " "},
                                                    {"┤", " "},
                                                    {"┘", " "},
                                                    {"○", " "},
                                                    {"●", " "},
                                                    {"▲", "─"}}};
  std::string padded;
  while (!text.empty()) {
    // Anything unlisted is copied byte by byte. This cannot split or mistake a character, since a
    // glyph's first byte never occurs inside another UTF-8 character.
    std::size_t length = 1;
    std::string_view pad;
    for (const Glyph& g : GLYPHS)
      if (text.starts_with(g.glyph)) {
        length = g.glyph.size();
        pad = g.pad;
        break;
      }
    padded += text.substr(0, length);
    padded += pad;
    text.remove_prefix(length);
  }
  return padded;
}

void print_board(const Board& board) { print_board(board, 0); }

void print_board(const Board& board, std::uint64_t marks, int last) {
  const std::string text = drawn_board_text(board, marks, last);
  // The padded temporary lives until the whole statement ends, so its c_str() stays valid during
  // the call.
  console_write(console_ambiguous_width() == 1 ? pad_ambiguous(text).c_str() : text.c_str());
}
