// Boards and moves written as text, for tests, benchmarks and tools. A
// board is 64 cells in row order, 'X' (or '*') black, 'O' white, '-' (or
// '.') empty; white space is ignored, so eight rows of eight can be written
// one per line. Moves are a1-h8 names without separators ("f5d6").
#ifndef OTHELLO_BOARD_BOARD_TEXT_H_
#define OTHELLO_BOARD_BOARD_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"

// REQUIRES: text holds exactly 64 cell characters.
Board board_from_text(std::string_view text);

// A position as endgame test files and other programs write it: the 64
// cells as above, then the side to move, 'X' (or '*') black or 'O' white,
// white space anywhere. false for anything else.
bool position_from_text(std::string_view text, Board& board, int& side);

// 64 characters, 'X', 'O' and '-', row 0 first.
std::string board_to_text(const Board& board);

// The squares (row * 8 + col) of moves in lower case: two characters each,
// a letter a-h and a digit 1-8 (others give squares off the board, which
// replay_moves refuses); a last lone character is left out.
std::vector<int> squares_from_moves(std::string_view moves);

#endif  // OTHELLO_BOARD_BOARD_TEXT_H_
