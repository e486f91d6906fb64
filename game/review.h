// The review of a game (--review): for every move of the player, or of
// both sides when the record does not say who the player was, the move
// played, the best move and the discs it cost against the best; then the
// total, the costliest moves, the move where the game turned, and a chart of
// the value over the game. Near the end the exact solver gives the values;
// before that the strongest level's search. Both are the learned levels'.
#ifndef OTHELLO_GAME_REVIEW_H_
#define OTHELLO_GAME_REVIEW_H_

#include <string>
#include <vector>

#include "board/board.h"
#include "search/policy.h"

// From this many empty squares down the review solves positions exactly,
// with the strongest level's solver: the first solve takes up to a few
// seconds at 22 and up to half a minute at 24 (make review-bench), and
// each later one less.
constexpr int REVIEW_EXACT_EMPTIES = 22;

// Where a move's values come from.
enum class ValueKind {
  EXACT,     // the exact solver: final disc margins
  ESTIMATE,  // a search whose score is the final margin it expects
};

struct ReviewedMove {
  int number = 0;  // 1 for the game's first move
  int side = 0;    // who played it
  int square = 0, best_square = 0;  // row * 8 + col
  ValueKind kind = ValueKind::EXACT;
  // For side, after the best move and after the move played: the final
  // margin in discs.
  int best_value = 0, played_value = 0;
  int cost = 0;           // best_value - played_value, at least 0
  bool reviewed = false;  // the player's move (any move when the player is unknown)
};

// Before that, the strongest level's search, on the learned evaluation, at
// a depth that keeps a whole game's review well within 30 s on make
// review-bench: at the level's own 13 one review took 52 s, at 12 up to 26.
constexpr int REVIEW_SEARCH_LEVEL = HIGHEST_LEVEL;
constexpr int REVIEW_SEARCH_DEPTH = 11;

// How the review finds values; the game uses the defaults.
struct ReviewSettings {
  int exact_empties = REVIEW_EXACT_EMPTIES;  // solved exactly from here down
  int search_level = REVIEW_SEARCH_LEVEL;    // a learned level: the search before that
  int search_depth = REVIEW_SEARCH_DEPTH;    // its depth, in moves
};

// Every move of the game given by squares (row * 8 + col, legal from the
// start, passes found by the rules), appraised; player_side 0 reviews both
// sides. progress(done, total) is called after each position, if given.
// REQUIRES: for a learned search_level, set_learned_weights first.
std::vector<ReviewedMove> review_game(const std::vector<int>& squares, int player_side,
                                      const ReviewSettings& settings,
                                      void (*progress)(int done, int total));

// The turning move: the last reviewed move whose value in discs changed its
// side's expected result for the worse (win to draw or loss, draw to loss),
// else the costliest reviewed move; -1 when no reviewed move cost a disc.
// changed_result says which of the two it is.
int turning_move(const std::vector<ReviewedMove>& moves, bool& changed_result);

// The table, the summary and the chart, through the console (so in its
// encoding). title is the first line, already formatted.
void print_review(const std::string& title, const std::vector<ReviewedMove>& moves,
                  int player_side);

// --review ARGUMENT: a record file, FILE:N for its game N (1 for the first
// line), or a move string. Prints the review and returns 0, or prints one
// line naming the file, the line and the reason and returns 2; the weights
// file is read as for the strongest level, and refused the same way.
int review_from_command_line(const std::string& argument);

// The final margin in discs, for side, that score means when policy's
// search returned it at move number; false when its scores are no margin.
bool expected_margin(const PlayPolicy& policy, int number, Score score, int side, int& discs);

#endif  // OTHELLO_GAME_REVIEW_H_
