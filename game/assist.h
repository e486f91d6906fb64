// The help that --assist gives the player: the sides at the start, the
// legal squares and the position before each move, a reason for every
// refused answer, the player's pass, and the commands u (take back), h
// (hint) and q (resign) at the move prompt.
#ifndef OTHELLO_GAME_ASSIST_H_
#define OTHELLO_GAME_ASSIST_H_

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"
#include "engine/value.h"
#include "game/answer.h"

// A square in the usual notation: column letter a-h for columns 0-7, row
// digit 1-8 for rows 0-7 ("f5" is row 4, column 5).
std::string square_name(int row, int col);

// A best line (squares row * 8 + col, or PASS_SQUARE) as "f5 d6 c3", its
// first count moves at most; a pass is the current language's word.
std::string line_text(const std::vector<int>& line, std::size_t count);

// Bit row * 8 + col set for each square where side may move.
std::uint64_t legal_squares(const Board& board, int side);

enum class PlayerAnswer { MOVE, TAKE_BACK, HINT, RESIGN };


// Prompts as read_human_move does, one line per answer, until the player
// types a legal move (left in row and col) or one of the commands. Each
// refused line is followed by a line saying why, and the next line is a
// fresh answer. At the end of input the process ends (see end_of_input).
PlayerAnswer read_assisted_move(int& row, int& col, const Board& board, int side);

// Which colour and glyph is whose (unless a game taken up has said so) and
// the commands, once at the start.
void print_sides(int human_side, bool resumed);

// The computer's last move (row < 0 when it has not moved yet) and the disc
// counts, before each of the player's moves.
void print_position(const Board& board, int computer_row, int computer_col);

void print_player_pass();
// The hinted square and, when the engine's value is a final margin, the
// margin in discs it expects for side (the player) after it, said to come
// from the book when the learned levels' book gave it.
void print_hint(int row, int col, const MoveValue& value, int side, bool from_book = false);
// The hint's best line, its first HINT_LINE_MOVES moves, on a line of its own.
constexpr std::size_t HINT_LINE_MOVES = 6;
void print_best_line(const std::vector<int>& line);
void print_nothing_to_take_back();
void print_taken_back();
void print_resigned();

#endif  // OTHELLO_GAME_ASSIST_H_
