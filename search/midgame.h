// The midgame search: depth-limited alpha-beta over board copies. A horizon
// position scores the move scores along its path plus mobility and edges; a
// move that ends the game scores its exact final margin. BLACK maximises.
#ifndef OTHELLO_SEARCH_MIDGAME_H_
#define OTHELLO_SEARCH_MIDGAME_H_

#include <vector>

#include "board/board.h"

class SearchThread;

// One node. r_othello is the position before the incoming move (row, col),
// which -turn made; at the root (counter == the move number of r_othello,
// its discs less 3) it is the current position, the incoming move is
// ignored and the best move is written into row and col. accumulated is the sum of the move scores
// from the root down to the parent's incoming move. r_othello is never changed. The search starts
// thread's context afresh and counts its nodes in thread.nodes.
Score search_midgame(SearchThread& thread, const Board& r_othello, int& row, int& col, int turn,
                     int depth, Score alpha, Score beta, Score accumulated, int counter);

// The best line after turn's square at the root of the last search_midgame
// to depth that thread's context ran on board: at most length moves, each a
// square or PASS_SQUARE (search/principal_line.h), read from its table
// while the table holds a legal move (the horizon's nodes keep none).
// Changes nothing a later search finds.
std::vector<int> midgame_line(const SearchThread& thread, const Board& board, int turn,
                              int square, int depth, int length);

#endif  // OTHELLO_SEARCH_MIDGAME_H_
