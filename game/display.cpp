#include "game/display.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"

namespace {

const char* cell_text(int cell) {
  if (cell == WHITE) return "●│";
  if (cell == BLACK) return "○│";
  return "  │";
}

// After a number, only white space or the end of input makes it a whole answer.
bool number_ends_here() {
  const int next = console_peek();
  return next == EOF || std::isspace(next);
}

}  // namespace

std::string board_text(const Board& board, std::uint64_t marks) {
  std::string text = "     0   1   2   3   4   5   6   7\n";
  text += "  ┌─┬─┬─┬─┬─┬─┬─┬─┐\n ";
  for (int r = 0; r < 8; ++r) {
    text += std::to_string(r) + "│";
    for (int c = 0; c < 8; ++c)
      text += (marks >> (r * 8 + c) & 1) && board[r * 8 + c] == EMPTY ? "・│"
                                                                       : cell_text(board[r * 8 + c]);
    text += " \n ";
    text += r < 7 ? " ├─┼─┼─┼─┼─┼─┼─┼─┤\n " : " └─┴─┴─┴─┴─┴─┴─┴─┘\n ";
  }
  text += "\n";
  return text;
}

std::string pad_ambiguous(std::string_view text) {
  struct Glyph {
    std::string_view glyph, pad;
  };
  // A stroke that runs on to the right continues into the pad.
  static constexpr std::array<Glyph, 13> GLYPHS = {{{"─", "─"},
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
                                                    {"●", " "}}};
  std::string padded;
  while (!text.empty()) {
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

void print_board(const Board& board, std::uint64_t marks) {
  const std::string text = board_text(board, marks);
  console_write(console_ambiguous_width() == 1 ? pad_ambiguous(text).c_str() : text.c_str());
}

void end_of_input() {
  console_write("\n");
  console_exit(1);
}

void print_move_prompt(int side) {
  if (side == BLACK)
    console_printf("(%d)次は黒の番です　縦/横 を入力 ", move_number);
  else if (side == WHITE)
    console_printf("(%d)次は白の番です　縦/横 を入力 ", move_number);
}

void read_human_move(int& row, int& col, const Board& board, const int& side) {
  for (;;) {
    print_move_prompt(side);
    ReadResult result = console_read_int(row);
    if (result == ReadResult::OK) result = console_read_int(col);
    if (result == ReadResult::END) end_of_input();
    if (result == ReadResult::BAD) {
      console_discard_line();
      continue;
    }
    if (check_move(board, side, row, col) == 'T') return;
  }
}

int read_side() {
  for (;;) {
    console_printf("先手／後手（1/-1）");
    int side = 0;
    const ReadResult result = console_read_int(side);
    if (result == ReadResult::END) end_of_input();
    if (result == ReadResult::OK && (side == 1 || side == -1) && number_ends_here()) return side;
    console_discard_line();
  }
}
