// The computer's remark on its standing after a searched move.
#ifndef OTHELLO_GAME_COMMENTARY_H_
#define OTHELLO_GAME_COMMENTARY_H_

#include "board/board.h"
#include "engine/value.h"

// Mode after the endgame search: a forecast of the final disc margin.
constexpr int COMMENT_ENDGAME = 0;
// Mode after the midgame search: one of eleven remarks by advantage.
constexpr int COMMENT_MIDGAME = 1;

// Completes the move line with a remark on score, seen from computer_side.
void print_comment(Score score, int computer_side, int mode);

// The same for an engine's value, by its unit: an exact margin is
// forecast, the default evaluation's points are judged as print_comment
// judges them, and an expected margin by thresholds in discs.
void print_remark(const MoveValue& value, int computer_side);

#endif  // OTHELLO_GAME_COMMENTARY_H_
