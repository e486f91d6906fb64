#include "testing/drawn_board.h"

#include <string_view>

namespace {

// One character on the screen: what it is and the columns it covers.
struct Shown {
  // Points into the line itself for ASCII and into GLYPHS otherwise, so the lines must outlive the
  // layout.
  std::string_view glyph;  // the UTF-8 bytes
  int column, width;
};

// An empty square the player may move to, under --assist: a wide character,
// two columns in every terminal.
constexpr std::string_view MOVE_MARK = "・";

// Under --assist, in the frame under the last move instead of "─" (as wide
// as it).
constexpr std::string_view LAST_MOVE_MARK = "▲";

// "─" is left out: it runs between the strokes and says nothing about where a cell begins.
constexpr std::string_view STROKES[] = {"│", "┌", "┬", "┐", "├", "┼", "┤", "└", "┴", "┘"};
// Every glyph outside ASCII that a board may hold. Each takes three bytes, so none is the
// beginning of another and their order is free.
constexpr std::string_view GLYPHS[] = {"│", "┌", "┬", "┐", "├", "┼", "┤",
                                       "└", "┴", "┘", "─", "○", "●", MOVE_MARK, LAST_MOVE_MARK};

bool is_stroke(std::string_view glyph) {
  for (std::string_view s : STROKES)
    if (glyph == s) return true;
  return false;
}

bool is_frame_glyph(std::string_view glyph) {
  return is_stroke(glyph) || glyph == "─" || glyph == LAST_MOVE_MARK;
}

// Lays a line out in columns from 0; false on a character the board never uses.
bool lay_out(std::string_view line, int ambiguous_width, std::vector<Shown>& shown) {
  int column = 0;
  while (!line.empty()) {
    std::string_view glyph;
    if (static_cast<unsigned char>(line[0]) < 0x80) glyph = line.substr(0, 1);
    for (std::string_view g : GLYPHS)
      if (line.starts_with(g)) glyph = g;
    if (glyph.empty()) return false;
    // With ambiguous_width 2, "│" at column 2 is followed by a glyph at column 4; with 1, by one
    // at column 3.
    const int width = glyph.size() == 1 ? 1 : glyph == MOVE_MARK ? 2 : ambiguous_width;
    shown.push_back({glyph, column, width});
    column += width;
    line.remove_prefix(glyph.size());
  }
  return true;
}

// The column just past the last character that is not a blank.
int ink_end(const std::vector<Shown>& shown) {
  int end = 0;
  for (const Shown& s : shown)
    if (s.glyph != " ") end = s.column + s.width;
  return end;
}

std::string line_fault(int index, const std::string& what) {
  return "line " + std::to_string(index) + ": " + what;
}

}  // namespace

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // "a\n\nb" gives "a", "" and "b"; "a\n" gives "a" alone.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string read_drawn_board(const std::vector<std::string>& lines, int ambiguous_width,
                             Board& board) {
  // The fixed line indices 0 to 18 below rest on this count.
  if (lines.size() != 19) return "19 lines expected, got " + std::to_string(lines.size());
  std::vector<std::vector<Shown>> screen(19);
  for (int i = 0; i < 19; ++i)
    if (!lay_out(lines[i], ambiguous_width, screen[i]))
      return line_fault(i, "unexpected character");

  // Lines 1 to 17 alternate frame lines and rows: their strokes must agree.
  std::vector<int> strokes;
  for (const Shown& s : screen[1])
    if (is_stroke(s.glyph)) strokes.push_back(s.column);
  if (strokes.size() != 9) return line_fault(1, "9 strokes expected");
  for (int k = 0; k < 8; ++k)
    if (strokes[k + 1] - strokes[k] != 4) return line_fault(1, "strokes not four columns apart");
  const int right_end = ink_end(screen[1]);
  for (int i = 1; i <= 17; ++i) {
    std::vector<int> here;
    for (const Shown& s : screen[i])
      if (is_stroke(s.glyph)) here.push_back(s.column);
    // Comparing whole vectors also catches a missing or an extra stroke.
    if (here != strokes) return line_fault(i, "strokes out of line with the top frame line");
    if (ink_end(screen[i]) != right_end) return line_fault(i, "ends in another column");
  }

  for (int i = 1; i <= 17; i += 2) {
    std::vector<bool> covered(right_end, false);
    for (const Shown& s : screen[i])
      if (is_frame_glyph(s.glyph))
        for (int c = s.column; c < s.column + s.width && c < right_end; ++c) covered[c] = true;
    for (int c = strokes[0]; c < right_end; ++c)
      if (!covered[c]) return line_fault(i, "frame broken at column " + std::to_string(c));
  }

  for (int r = 0; r < 8; ++r) {
    const int i = 2 + 2 * r;
    for (int k = 0; k < 8; ++k) board[r * 8 + k] = EMPTY;
    bool numbered = false;
    for (const Shown& s : screen[i]) {
      if (s.glyph == std::to_string(r)) numbered = s.column + 1 == strokes[0];
      if (s.glyph != "○" && s.glyph != "●") continue;
      // With the first stroke at column 2, a disc at column 8 has offset 4 and so lies in cell 1;
      // at column 9 the offset is 5, which is no cell's start.
      const int offset = s.column - strokes[0] - 2;
      // A cell is the two columns after a stroke's two.
      if (offset < 0 || offset % 4 != 0 || offset / 4 > 7)
        return line_fault(i, "disc outside its cell");
      board[r * 8 + offset / 4] = s.glyph == "○" ? BLACK : WHITE;
    }
    if (!numbered) return line_fault(i, "row number not just before the frame");
  }

  std::string numbers;
  for (const Shown& s : screen[0]) {
    if (s.glyph == " ") continue;
    // The count of digits found so far is also the next digit expected.
    const int k = static_cast<int>(numbers.size());
    if (k > 7 || s.glyph != std::to_string(k))
      return line_fault(0, "column numbers 0 to 7 expected");
    if (s.column != strokes[k] + 3)
      return line_fault(0, "column number " + std::to_string(k) + " not over its cell");
    numbers += s.glyph;
  }
  if (numbers.size() != 8) return line_fault(0, "column numbers 0 to 7 expected");
  if (ink_end(screen[18]) != 0) return line_fault(18, "a blank line expected");
  return "";
}

std::string read_boards_in_output(const std::string& output, std::vector<Board>& boards) {
  const std::vector<std::string> lines = split_lines(output);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].ends_with(BOARD_HEADER)) continue;
    if (i + 19 > lines.size()) return "a board cut short at line " + std::to_string(i);
    // The bare header replaces the line found, as a question printed before it would shift its
    // columns.
    std::vector<std::string> board_lines = {std::string(BOARD_HEADER)};
    board_lines.insert(board_lines.end(), lines.begin() + i + 1, lines.begin() + i + 19);
    Board board;
    const std::string fault = read_drawn_board(board_lines, 2, board);
    if (!fault.empty()) return "board at line " + std::to_string(i) + ": " + fault;
    boards.push_back(board);
    // Together with the loop's own step this passes all 19 lines.
    i += 18;
  }
  return "";
}
