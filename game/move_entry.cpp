/*
 * Reads the human's side and moves from the console, asking again until an answer is usable. Both
 * readers hand the end of input to end_of_input, which runs the registered action and ends the
 * process.
 */
#include "game/move_entry.h"

#include <cctype>
#include <cstdio>

#include "console/console.h"
#include "game/texts.h"

namespace {

void (*input_end_action)() = nullptr;

// After a number, only white space or the end of input makes it a whole answer.
bool number_ends_here() {
  // Peeking leaves the character for the next read.
  const int next = console_peek();
  return next == EOF || std::isspace(next);
}

}  // namespace

void set_end_of_input_action(void (*action)()) { input_end_action = action; }

void end_of_input() {
  if (input_end_action != nullptr) input_end_action();
  console_write("\n");
  console_exit(1);
}

void print_move_prompt(int side) {
  if (side == BLACK)
    console_write(format_text(Text::BLACK_PROMPT, move_number).c_str());
  else if (side == WHITE)
    console_write(format_text(Text::WHITE_PROMPT, move_number).c_str());
}

void read_human_move(int& row, int& col, const Board& board, const int& side) {
  for (;;) {
    print_move_prompt(side);
    ReadResult result = console_read_int(row);
    // The column is read only after a good row, so one result covers both numbers.
    if (result == ReadResult::OK) result = console_read_int(col);
    if (result == ReadResult::END) end_of_input();
    if (result == ReadResult::BAD) {
      console_discard_line();
      continue;
    }
    // A refused move discards nothing: further numbers on the same line are tried as the next
    // move.
    if (check_move(board, side, row, col) == 'T') return;
  }
}

int read_side() {
  for (;;) {
    console_write(text(Text::SIDE_QUESTION));
    int side = 0;
    const ReadResult result = console_read_int(side);
    if (result == ReadResult::END) end_of_input();
    // For "1 2 3" this returns 1 and leaves "2 3" as the first move.
    if (result == ReadResult::OK && (side == 1 || side == -1) && number_ends_here()) return side;
    console_discard_line();
  }
}
