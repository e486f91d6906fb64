// The plain implementation of the board rules, the evaluation, the move
// generators and both searches, written as the rules read: 64-int arrays,
// one board copy per node, no table of positions. Tests and the benchmark
// compare the product against it; the game never links it, and it uses
// nothing of the product above board/.
#ifndef OTHELLO_REFERENCE_RULES_H_
#define OTHELLO_REFERENCE_RULES_H_

#include <array>
#include <cstdint>

#include "board/board.h"

namespace reference {

// Its own small types, so that the oracle stands on board/ alone.
constexpr int MAX_MOVES = 60;
using MoveArray = std::array<int, MAX_MOVES>;
struct MoveList {
  MoveArray array_row;
  MoveArray array_col;
  int child_count = 0;
};
// An edge line (e) or the line next to it (f), eight cells from one corner.
using EdgeLine = std::array<int, 8>;

char check_move(const Board& board, int side, int row, int col);
void place_disc(int side, int row, int col, Board& board);
void count_discs(const Board& board, int& black, int& white);
int turn_status(const Board& board, int side);

int count_empty_neighbours(int row, int col, const Board& board);
int openness(const Board& before, const Board& after);
Score move_score(const Board& board, int row, int col, int side);

Score edge_score(const EdgeLine& e, const EdgeLine& f);
Score mobility_term(const Board& board);
Score edge_rows_score(const Board& board);
Score edge_cols_score(const Board& board);

Score final_margin_score(const Board& board, int row, int col, int side);
int status_after_move(const Board& board, int row, int col, int side);

void generate_moves_ordered(const Board& board, int side, MoveArray& array_row,
                            MoveArray& array_col, int& child_count);
void generate_moves_pruned(const Board& board, int side, MoveArray& array_row, MoveArray& array_col,
                           int& child_count);

Score search_midgame(const Board& r_othello, int& row, int& col, int turn, int depth, Score alpha,
                     Score beta, Score accumulated, int counter);
Score search_endgame(const Board& r_othello, int& row, int& col, int turn, int depth, Score alpha,
                     Score beta, int counter);

// Counters of both searches, for tests and the benchmark, never reset by
// them: nodes (calls), pass nodes, and pass nodes whose parent was a pass
// node too (a side that moves again and again while the other passes).
extern std::uint64_t nodes;
extern std::uint64_t passes;
extern std::uint64_t chained_passes;

}  // namespace reference

#endif  // OTHELLO_REFERENCE_RULES_H_
