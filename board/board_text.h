// Boards written as text, for tests, benchmarks and tools: 64 cells in row
// order, 'X' (or '*') black, 'O' white, '-' (or '.') empty; white space is
// ignored, so eight rows of eight can be written one per line.
#ifndef OTHELLO_BOARD_BOARD_TEXT_H_
#define OTHELLO_BOARD_BOARD_TEXT_H_

#include <string>
#include <string_view>

#include "board/board.h"

// REQUIRES: text holds exactly 64 cell characters.
Board board_from_text(std::string_view text);

// 64 characters, 'X', 'O' and '-', row 0 first.
std::string board_to_text(const Board& board);

#endif  // OTHELLO_BOARD_BOARD_TEXT_H_
