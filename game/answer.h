// One line typed at the player's move prompt under --assist, read as a
// move or a command.
#ifndef OTHELLO_GAME_ANSWER_H_
#define OTHELLO_GAME_ANSWER_H_

#include <string_view>

// What one typed line says at the move prompt. A move is "3 4" (row, then
// column), "34" or a square name "d3"/"D3"; u, h and q are the commands in
// either case. Full-width digits, letters and blanks count as their ASCII
// forms, whether the line came in UTF-8 or in CP932.
enum class AnswerKind {
  MOVE,           // row and col hold it, maybe off the board ("8 8", "3 -1")
  TAKE_BACK,
  HINT,
  RESIGN,
  NOT_A_MOVE,     // empty, one number, a word that is none of the above
  EXTRA_WORDS,    // a move or command followed by more on the same line
  NAME_OFF_BOARD, // a square name outside a1-h8 ("i1", "d9")
};
struct Answer {
  AnswerKind kind = AnswerKind::NOT_A_MOVE;
  int row = -1, col = -1;
};
Answer parse_answer(std::string_view line);

#endif  // OTHELLO_GAME_ANSWER_H_
