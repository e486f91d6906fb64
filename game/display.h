// The board on the console.
#ifndef OTHELLO_GAME_DISPLAY_H_
#define OTHELLO_GAME_DISPLAY_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "board/board.h"

// The board as drawn on the console: column numbers, a frame of box-drawing
// characters, "○" for black and "●" for white, 19 lines in all. UTF-8.
// Empty squares whose bit (row * 8 + col) is set in marks are drawn "・",
// which is two columns wide everywhere. The square last (row * 8 + col, -1
// for none) has "▲" in the frame under it instead of "─", pointing at the
// last move.
std::string drawn_board_text(const Board& board, std::uint64_t marks = 0, int last = -1);

// The board text for a terminal that draws the frame and discs one column
// wide: each of those glyphs is followed by "─" where its stroke runs on to
// the right (─ ┌ ┬ ├ ┼ └ ┴) and by a blank otherwise, so that every glyph
// fills two columns again. Everything else in text is kept as it is.
std::string pad_ambiguous(std::string_view text);

// Writes drawn_board_text(board, marks, last) to the console, padded when
// the console draws ambiguous-width glyphs one column wide.
void print_board(const Board& board);
void print_board(const Board& board, std::uint64_t marks, int last = -1);

#endif  // OTHELLO_GAME_DISPLAY_H_
