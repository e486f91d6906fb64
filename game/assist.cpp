/*
 * Reads the player's answers at the prompt and writes the hints, counts and notices around them.
 * read_assisted_move loops until it has a legal move or a command, explaining each refusal on the
 * way, while the print functions only write and leave the game unchanged. Wording comes from the
 * text table, and squares are spelled by square_name, which line_text also uses for whole lines.
 * Nothing is remembered between calls.
 */
#include "game/assist.h"

#include "board/bitboard.h"
#include "console/console.h"
#include "game/display.h"
#include "game/move_entry.h"
#include "game/texts.h"
#include "search/principal_line.h"

namespace {

// Longer than any answer; a longer line is refused for its extra words.
constexpr std::size_t LINE_LIMIT = 256;

}  // namespace

// Row 2, column 3 gives "d3". The range is not checked, so callers pass squares on the board. The
// braces build a string of two characters; parentheses would mean a count and a fill character.
std::string square_name(int row, int col) {
  return {static_cast<char>('a' + col), static_cast<char>('1' + row)};
}

std::string line_text(const std::vector<int>& line, std::size_t count) {
  std::string written;
  for (std::size_t k = 0; k < line.size() && k < count; ++k) {
    if (k > 0) written += ' ';
    // The pass is tested first because it is not a square and must not be split into row and
    // column.
    written += line[k] == PASS_SQUARE ? text(Text::LINE_PASS) : square_name(line[k] / 8, line[k] % 8);
  }
  return written;
}

std::uint64_t legal_squares(const Board& board, int side) {
  const Discs discs = discs_from_board(board);
  // The side to move goes first and its opponent second; swapping them would give the opponent's
  // moves.
  return legal_moves(discs_of(discs, side), discs_of(discs, -side));
}

// row and col are also overwritten by refused moves, so they mean something only when MOVE is
// returned.
PlayerAnswer read_assisted_move(int& row, int& col, const Board& board, int side) {
  for (;;) {
    console_release_input();
    print_move_prompt(side);
    std::string line;
    if (!console_read_line(line, LINE_LIMIT)) end_of_input();
    // A line that reaches the limit is not parsed, since it may be incomplete: 255 characters are
    // still read as an answer, 256 are refused.
    const Answer answer =
        line.size() < LINE_LIMIT ? parse_answer(line) : Answer{AnswerKind::EXTRA_WORDS};
    // In these cases continue goes on to the next turn of the outer loop and a new prompt; only
    // MOVE breaks out of the switch to the legality check.
    switch (answer.kind) {
      case AnswerKind::TAKE_BACK: return PlayerAnswer::TAKE_BACK;
      case AnswerKind::HINT: return PlayerAnswer::HINT;
      case AnswerKind::RESIGN: return PlayerAnswer::RESIGN;
      case AnswerKind::NOT_A_MOVE: console_write(text(Text::ASSIST_NOT_A_MOVE)); continue;
      case AnswerKind::EXTRA_WORDS: console_write(text(Text::ASSIST_ONE_ANSWER_PER_LINE)); continue;
      case AnswerKind::NAME_OFF_BOARD: console_write(text(Text::ASSIST_NAME_OFF_BOARD)); continue;
      case AnswerKind::MOVE: break;
    }
    row = answer.row;
    col = answer.col;
    if (check_move(board, side, row, col) == 'T') return PlayerAnswer::MOVE;
    // This test must come before the board is indexed: "8 8" would give index 72 on a board of 64
    // squares. A move that is on the board and on an empty square can then only have failed
    // because it turns nothing.
    if (!on_board(row, col))
      console_write(text(Text::ASSIST_NUMBER_OFF_BOARD));
    else if (board[row * 8 + col] != EMPTY)
      console_write(text(Text::ASSIST_SQUARE_TAKEN));
    else
      console_write(text(Text::ASSIST_NOTHING_TURNS));
  }
}

void print_sides(int human_side, bool resumed) {
  // A game taken up has said the sides already.
  if (!resumed)
    console_write(text(human_side == BLACK ? Text::ASSIST_SIDES_BLACK : Text::ASSIST_SIDES_WHITE));
  console_write(text(Text::ASSIST_KEYS));
}

void print_position(const Board& board, int computer_row, int computer_col) {
  int black, white;
  count_discs(board, black, white);
  // A negative row alone marks that the computer has not moved; the column is not looked at.
  if (computer_row >= 0)
    console_write(format_text(Text::ASSIST_COMPUTER_MOVE, computer_row, computer_col,
                              square_name(computer_row, computer_col).c_str())
                      .c_str());
  console_write(format_text(Text::ASSIST_COUNTS, black, white).c_str());
}

void print_player_pass() { console_write(text(Text::ASSIST_PLAYER_PASSES)); }

void print_hint(int row, int col, const MoveValue& value, int side, bool from_book) {
  // A score in points says only that the move is the search's choice; a
  // margin says what the move is worth, exact or as the computer expects.
  console_write(format_text(value.is_margin() ? Text::ASSIST_HINT_BEST : Text::ASSIST_HINT, row,
                            col, square_name(row, col).c_str())
                    .c_str());
  if (from_book) console_write(text(Text::HINT_FROM_BOOK));
  if (value.is_margin()) {
    // Seen from the player's side, so the sign alone picks win, loss or draw. A loss is passed on
    // negated, as its text already says who loses: -10 is shown as 10.
    const int margin = value.margin_for(side);
    const bool exact = value.unit == ValueUnit::EXACT_DISCS;
    if (margin == 0)
      console_write(text(exact ? Text::HINT_DRAW : Text::HINT_EXPECTED_DRAW));
    else if (margin > 0)
      console_write(format_text(exact ? Text::HINT_WIN : Text::HINT_EXPECTED_WIN, margin).c_str());
    else
      console_write(format_text(exact ? Text::HINT_LOSS : Text::HINT_EXPECTED_LOSS, -margin).c_str());
  }
  // The hint's pieces share one line, which ends here whichever of them were written.
  console_write("\n");
}

void print_best_line(const std::vector<int>& line) {
  // The line starts with the hinted square itself, so a single move would add nothing to the hint.
  if (line.size() > 1)
    console_write(format_text(Text::HINT_LINE, line_text(line, HINT_LINE_MOVES).c_str()).c_str());
}

void print_nothing_to_take_back() { console_write(text(Text::ASSIST_NOTHING_TO_TAKE_BACK)); }

void print_taken_back() { console_write(text(Text::ASSIST_TAKEN_BACK)); }

void print_resigned() { console_write(text(Text::ASSIST_RESIGNED)); }
