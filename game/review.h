// --review: the command line's way into a game's review. The argument is
// read here, the learned engine made, the game analysed
// (game/review_analysis.h) and the report printed (game/review_report.h).
#ifndef OTHELLO_GAME_REVIEW_H_
#define OTHELLO_GAME_REVIEW_H_

#include <string>

// --review ARGUMENT: a record file, FILE:N for its game N (1 for the first
// line), or a move string. Prints the review and returns 0, or prints one
// line naming the file, the line and the reason and returns 2; the weights
// file is read as for the strongest level, and refused the same way. The
// review searches on threads.
int review_from_command_line(const std::string& argument, int threads);

#endif  // OTHELLO_GAME_REVIEW_H_
