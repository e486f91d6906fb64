// The endgame search: alpha-beta to the end of the game, scoring finished
// games only, by their final disc margin x 100. BLACK maximises.
#ifndef OTHELLO_SEARCH_ENDGAME_H_
#define OTHELLO_SEARCH_ENDGAME_H_

#include "board/board.h"

class SearchThread;

// One node, with the arguments of search_midgame less the accumulated score.
// A node whose depth has run out while the game goes on returns 0.
Score search_endgame(SearchThread& thread, const Board& r_othello, int& row, int& col, int turn,
                     int depth, Score alpha, Score beta, int counter);

#endif  // OTHELLO_SEARCH_ENDGAME_H_
