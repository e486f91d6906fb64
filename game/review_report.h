// The review's report: the table of the moves, the totals, the costliest
// moves, the move where the game turned, the mistakes on the board with the
// better move's line, and a chart of the value over the game, through the console (so in its encoding and language).
#ifndef OTHELLO_GAME_REVIEW_REPORT_H_
#define OTHELLO_GAME_REVIEW_REPORT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "game/review_analysis.h"

// The moves of a mistake's best line shown.
constexpr std::size_t REVIEW_LINE_MOVES = 6;

// title is the first line, already formatted; player_side 0 when both
// sides were reviewed.
void print_review(const std::string& title, const std::vector<ReviewedMove>& moves,
                  int player_side);

#endif  // OTHELLO_GAME_REVIEW_REPORT_H_
