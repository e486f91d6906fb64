// --analyse POSITION: every legal move of a position given as text, each
// with its value and best line at the chosen level's depth, exact where the
// level's solver reaches.
#ifndef OTHELLO_GAME_ANALYSE_H_
#define OTHELLO_GAME_ANALYSE_H_

#include <string>
#include <vector>

#include "board/board.h"
#include "engine/engine.h"

// One legal move and what the engine makes of it.
struct AnalysedMove {
  int square = 0;  // row * 8 + col
  MoveValue value;   // of the position after it
  int depth = 0;     // the search's depth (the empty squares when solved)
  std::vector<int> line;  // the move first, then the replies expected
};

// Every legal move of side in board, best first for side. The learned
// levels rank every move with one search and exact values at its depth;
// levels 1 to 5 search the position after each move at the level's depth.
// REQUIRES: side has a legal move; engine has no book, so that every move
// is searched.
std::vector<AnalysedMove> analyse_position(Engine& engine, const Board& board, int side);

// --analyse TEXT at level: prints the analysis and returns 0, or prints one
// line saying why TEXT is no position (or why the engine cannot be made)
// and returns 2.
int analyse_from_command_line(const std::string& text, int level);

#endif  // OTHELLO_GAME_ANALYSE_H_
