// The analysis behind --review: for every move of a game, the best move in
// the position before it and what the move played cost against it, in
// discs of final margin. Near the end the exact solver gives the values;
// before that a learned search at a fixed depth. The analysis prints
// nothing (game/review_report.h does).
#ifndef OTHELLO_GAME_REVIEW_ANALYSIS_H_
#define OTHELLO_GAME_REVIEW_ANALYSIS_H_

#include <vector>

#include "engine/engine.h"

// From this many empty squares down the review solves positions exactly:
// the first solve takes up to a few seconds at 22 and up to half a minute
// at 24 (make review-bench), and each later one less.
constexpr int REVIEW_EXACT_EMPTIES = 22;

// Before that, the strongest level's learned search at a depth of its own,
// shallower than the 20 moves the level plays at, that keeps a whole game's
// review well within 30 s on make review-bench (doc/measurements.md: at
// depth 13 one review took 52 s and at 12 up to 26, measured when the exact
// part still used the solver of levels 1 to 5).
constexpr int REVIEW_SEARCH_LEVEL = HIGHEST_LEVEL;
constexpr int REVIEW_SEARCH_DEPTH = 11;

// Where a move's values come from.
enum class ValueKind {
  EXACT,     // the exact solver: final disc margins
  ESTIMATE,  // a search whose score is the final margin it expects
  BOOK,      // the learned levels' book: deep searches backed up its tree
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
  // The best line from the position before the move, the best move first
  // (squares or PASS_SQUARE, as the engine found it).
  std::vector<int> best_line;

  // A reviewed move that lost at least a disc.
  bool is_mistake() const { return reviewed && cost > 0; }
};

// A mistake the review shows on the board, with the better move's line:
// one that lost at least this many discs, or the turning move when it
// changed the outcome.
constexpr int SHOWN_MISTAKE_DISCS = 3;

// How the review finds values; the game uses the defaults.
struct ReviewSettings {
  int exact_empties = REVIEW_EXACT_EMPTIES;  // solved exactly from here down
  int search_level = REVIEW_SEARCH_LEVEL;    // a learned level: the search before that
  int search_depth = REVIEW_SEARCH_DEPTH;    // its depth, in moves
};

// The depth the review searches a position with this many empty squares to
// before its exact part: the settings' depth or one less, so that every
// search ends at leaves with the same side to move (passes aside). Values
// of successive positions then carry no bias of the evaluation for the side
// to move, and each move's value is the next position's.
int review_depth(const ReviewSettings& settings, int empties);

// The row of the play policy the review's engine searches by: the level's,
// at the review's depths, without a node budget, so that two values a move
// apart are found to the same depth.
PlayPolicy review_policy(const ReviewSettings& settings);

// Every move of the game given by squares (row * 8 + col, legal from the
// start, passes found by the rules), appraised by engine; player_side 0
// reviews both sides. Each position is valued once: a move's best_value is
// the value of the position before it and its played_value the value of
// the position after it, so that along the game the values chain and the
// losses add up to the fall in value (exactly where the values are exact). progress(done, total) is called after each position,
// if given. REQUIRES: engine plays on the learned evaluation; it is left
// searching by review_policy of some depth.
std::vector<ReviewedMove> review_game(Engine& engine, const std::vector<int>& squares,
                                      int player_side, const ReviewSettings& settings,
                                      void (*progress)(int done, int total));

// -1, 0 or 1: the result a final margin means for the side it is for.
constexpr int result_of(int margin) { return (margin > 0) - (margin < 0); }

// The turning move: the move after which the values' outcome (win, draw or
// loss) last changed, when that was a reviewed move that changed it for the
// worse for its own side (win to draw or loss, draw to loss); else the
// costliest reviewed move; -1 when no reviewed move cost a disc.
// changed_result says which of the two it is.
int turning_move(const std::vector<ReviewedMove>& moves, bool& changed_result);

#endif  // OTHELLO_GAME_REVIEW_ANALYSIS_H_
