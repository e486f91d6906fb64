// Reads the board back off the screen as a person sees it, column by column,
// and says whether it lines up: the one reader of drawn boards, for what the
// display writes, what a real terminal shows and whole games' output.
#ifndef OTHELLO_TESTING_DRAWN_BOARD_H_
#define OTHELLO_TESTING_DRAWN_BOARD_H_

#include <string>
#include <string_view>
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

// The first line of a board drawn for a console that shows the glyphs two
// columns wide (as when the output is no terminal).
constexpr std::string_view BOARD_HEADER = "     0   1   2   3   4   5   6   7";

// Every board drawn in a game's output (glyphs two columns wide), in order.
// A board starts at a line that ends with BOARD_HEADER (the first follows
// the side question on its line). Returns "" or what is wrong with the first
// board that does not read; boards holds those before it.
std::string read_boards_in_output(const std::string& output, std::vector<Board>& boards);

// text split at its line ends (a final line end starts no line).
std::vector<std::string> split_lines(const std::string& text);

#endif  // OTHELLO_TESTING_DRAWN_BOARD_H_
