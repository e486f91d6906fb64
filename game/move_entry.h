// The human's answers on the console: the side at the start and each move.
#ifndef OTHELLO_GAME_MOVE_ENTRY_H_
#define OTHELLO_GAME_MOVE_ENTRY_H_

#include "board/board.h"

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

// What end_of_input does first (the driver writes the record of the game
// left unfinished); nullptr for nothing.
void set_end_of_input_action(void (*action)());

#endif  // OTHELLO_GAME_MOVE_ENTRY_H_
