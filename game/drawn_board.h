// Test support: reads the board back off the screen as a person sees it,
// column by column, and says whether it lines up. Used on board_text and on
// what a real terminal shows.
#ifndef OTHELLO_GAME_DRAWN_BOARD_H_
#define OTHELLO_GAME_DRAWN_BOARD_H_

#include <string>
#include <vector>

#include "board/board.h"

// lines: the 19 lines of a drawn board in UTF-8, trailing blanks optional, as
// shown by a terminal that draws the frame and disc glyphs ambiguous_width
// columns wide (other characters are ASCII, one column). Returns "" and the
// position in board when every frame line and row has its vertical strokes
// in the same columns, four apart, frame lines run unbroken, rows end where
// frame lines do, each disc fills its cell and each column number stands
// over the second column of its cell; otherwise what is wrong.
std::string read_drawn_board(const std::vector<std::string>& lines, int ambiguous_width,
                             Board& board);

// text split at its line ends (a final line end starts no line).
std::vector<std::string> split_lines(const std::string& text);

#endif  // OTHELLO_GAME_DRAWN_BOARD_H_
