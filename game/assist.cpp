#include "game/assist.h"

#include "board/bitboard.h"
#include "console/console.h"
#include "game/display.h"
#include "game/move_entry.h"
#include "game/texts.h"

namespace {

// Long enough for any command; a longer word is no command anyway.
constexpr std::size_t COMMAND_LIMIT = 8;

PlayerAnswer command_of(const std::string& word) {
  if (word == "u") return PlayerAnswer::TAKE_BACK;
  if (word == "h") return PlayerAnswer::HINT;
  if (word == "q") return PlayerAnswer::RESIGN;
  return PlayerAnswer::MOVE;  // not a command
}

}  // namespace

std::string square_name(int row, int col) {
  return {static_cast<char>('a' + col), static_cast<char>('1' + row)};
}

std::uint64_t legal_squares(const Board& board, int side) {
  const Discs discs = discs_from_board(board);
  return legal_moves(discs_of(discs, side), discs_of(discs, -side));
}

PlayerAnswer read_assisted_move(int& row, int& col, const Board& board, int side) {
  for (;;) {
    print_move_prompt(side);
    ReadResult result = console_read_int(row);
    if (result == ReadResult::BAD) {
      // A word where the row should be: a command, or not a number at all.
      std::string word;
      console_read_word(word, COMMAND_LIMIT);
      const PlayerAnswer command = command_of(word);
      console_discard_line();
      if (command != PlayerAnswer::MOVE) return command;
      console_write(text(Text::ASSIST_NOT_TWO_NUMBERS));
      continue;
    }
    if (result == ReadResult::OK) result = console_read_int(col);
    if (result == ReadResult::END) end_of_input();
    if (result == ReadResult::BAD) {
      console_discard_line();
      console_write(text(Text::ASSIST_NOT_TWO_NUMBERS));
      continue;
    }
    if (check_move(board, side, row, col) == 'T') return PlayerAnswer::MOVE;
    if (!on_board(row, col))
      console_write(text(Text::ASSIST_OFF_THE_BOARD));
    else if (board[row * 8 + col] != EMPTY)
      console_write(text(Text::ASSIST_OCCUPIED));
    else
      console_write(text(Text::ASSIST_NOTHING_TURNS));
  }
}

void print_sides(int human_side) {
  console_write(text(human_side == BLACK ? Text::ASSIST_SIDES_BLACK : Text::ASSIST_SIDES_WHITE));
}

void print_position(const Board& board, int computer_row, int computer_col) {
  int black, white;
  count_discs(board, black, white);
  if (computer_row >= 0)
    console_write(format_text(Text::ASSIST_COMPUTER_MOVE, computer_row, computer_col,
                              square_name(computer_row, computer_col).c_str())
                      .c_str());
  console_write(format_text(Text::ASSIST_COUNTS, black, white).c_str());
}

void print_player_pass() { console_write(text(Text::ASSIST_PLAYER_PASSES)); }

void print_hint(int row, int col) {
  console_write(
      format_text(Text::ASSIST_HINT, row, col, square_name(row, col).c_str()).c_str());
}

void print_nothing_to_take_back() { console_write(text(Text::ASSIST_NOTHING_TO_TAKE_BACK)); }

void print_taken_back() { console_write(text(Text::ASSIST_TAKEN_BACK)); }

void print_resigned() { console_write(text(Text::ASSIST_RESIGNED)); }
