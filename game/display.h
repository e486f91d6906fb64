// The board on the console and the human's move entry.
#ifndef OTHELLO_GAME_DISPLAY_H_
#define OTHELLO_GAME_DISPLAY_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "board/board.h"

// The board as drawn: column numbers, a frame of box-drawing characters,
// "○" for black and "●" for white, 19 lines in all. UTF-8.
// Empty squares whose bit (row * 8 + col) is set in marks are drawn "・",
// which is two columns wide everywhere.
std::string board_text(const Board& board, std::uint64_t marks = 0);

// The board text for a terminal that draws the frame and discs one column
// wide: each of those glyphs is followed by "─" where its stroke runs on to
// the right (─ ┌ ┬ ├ ┼ └ ┴) and by a blank otherwise, so that every glyph
// fills two columns again. Everything else in text is kept as it is.
std::string pad_ambiguous(std::string_view text);

// Writes board_text(board) to the console, padded when the console draws
// ambiguous-width glyphs one column wide.
void print_board(const Board& board);
void print_board(const Board& board, std::uint64_t marks);

// Prompts with the move number until the human types a row and a column
// that check_move accepts for side, and leaves them in row and col. Input
// that is not two integers is discarded up to the line end and prompted for
// again; at the end of input the process ends (see end_of_input).
void read_human_move(int& row, int& col, const Board& board, const int& side);

// The move prompt for side, with the move number.
void print_move_prompt(int side);

// Asks "先手／後手（1/-1）" until the answer is exactly 1 or -1.
int read_side();

// Ends the process with status 1 after moving the shell's prompt to a new
// line; used when the input ends while the game waits for an answer.
[[noreturn]] void end_of_input();

#endif  // OTHELLO_GAME_DISPLAY_H_
