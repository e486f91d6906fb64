// Squares as both protocols write them: a column letter a-h and a row digit
// 1-8, a1 the top-left corner and row 1 at the top, as the game's own move
// notation has them; read in either case, written in capitals.
#ifndef OTHELLO_PROTOCOL_SQUARES_H_
#define OTHELLO_PROTOCOL_SQUARES_H_

#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"

// row * 8 + col for a square such as "d3" or "D3"; -1 for anything else.
int parse_square(std::string_view text);

// "D3" for row 2, column 3.
std::string square_text(int row, int col);

// A best line (squares row * 8 + col, or PASS_SQUARE) with each move as
// square_text writes it and a pass as "PA", joined by separator: "D3C3C4"
// with none.
std::string line_text(const std::vector<int>& line, std::string_view separator);

#endif  // OTHELLO_PROTOCOL_SQUARES_H_
