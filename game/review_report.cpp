/*
 * Turns a list of reviewed moves into console text: a move table, a summary, boards for the larger
 * mistakes and a character chart. print_review runs the sections in that order, and they share no
 * state beyond the moves it passes along. Values and costs arrive already computed and are stored
 * from the mover's side, so the table and the chart flip the sign when the mover is not the
 * viewer. The summary and the mistakes section each ask turning_move for the deciding move, so
 * both refer to the same one.
 */
#include "game/review_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "board/bitboard.h"
#include "board/replay.h"
#include "game/assist.h"
#include "game/display.h"
#include "game/texts.h"

namespace {

// The pattern must take exactly one int. Output beyond 127 characters would be cut off, and the
// result is copied into a string before the local buffer goes away.
std::string format(const char* pattern, int value) {
  std::array<char, 128> line;
  std::snprintf(line.data(), line.size(), pattern, value);
  return line.data();
}

// The sign is always printed, so a lead of 6 reads +6 and an even position +0.
std::string value_text(int value) { return format("%+d", value); }

// Squares are numbered row by row from 0: square 19 is row 2, column 3.
std::string square_text(int square) { return square_name(square / 8, square % 8); }

const char* side_name(int side) {
  return text(side == BLACK ? Text::REVIEW_BLACK : Text::REVIEW_WHITE);
}

// The value is read from the side it is given for, so callers must not mix a mover's value with a
// viewer's.
const char* result_name(int value) {
  const int result = result_of(value);
  return text(result > 0 ? Text::REVIEW_WIN : result < 0 ? Text::REVIEW_LOSS : Text::REVIEW_DRAW);
}

// A value for side turned to viewer's.
int for_viewer(int value, int side, int viewer) { return side == viewer ? value : -value; }

// Every move, the computer's too; each value after the move for viewer, so
// that a row's value is the next row's value before its move.
void print_moves(const std::vector<ReviewedMove>& moves, int viewer) {
  // The first move's best_value is the value before anything was played, which no row shows. An
  // empty game has no such move, hence the check.
  if (!moves.empty())
    console_write(format_text(Text::REVIEW_START,
                              value_text(for_viewer(moves.front().best_value, moves.front().side,
                                                    viewer))
                                  .c_str())
                      .c_str());
  console_write(text(Text::REVIEW_HEADER));
  for (const ReviewedMove& move : moves) {
    const std::string how = move.kind == ValueKind::EXACT  ? text(Text::REVIEW_EXACT)
                            : move.kind == ValueKind::BOOK ? text(Text::REVIEW_BOOK)
                                                           : format_text(Text::REVIEW_ESTIMATE, REVIEW_SEARCH_DEPTH);
    console_write(format_text(Text::REVIEW_ROW, move.number, side_name(move.side),
                              square_text(move.square).c_str(),
                              square_text(move.best_square).c_str(),
                              std::to_string(move.cost).c_str(),
                              value_text(for_viewer(move.played_value, move.side, viewer)).c_str(),
                              how.c_str())
                      .c_str());
  }
}

std::string move_text(const ReviewedMove& move) {
  return format_text(Text::REVIEW_COSTLY_MOVE, move.number, square_text(move.square).c_str(),
                     square_text(move.best_square).c_str(), move.cost);
}

void print_summary(const std::vector<ReviewedMove>& moves, int player_side) {
  std::string totals;
  for (const int side : {BLACK, WHITE}) {
    // A player_side of 0 lets both sides through; otherwise only the reviewed player gets a total.
    if (player_side != 0 && side != player_side) continue;
    int lost = 0;
    for (const ReviewedMove& move : moves)
      if (move.reviewed && move.side == side) lost += move.cost;
    if (!totals.empty()) totals += text(Text::REVIEW_LIST_SEPARATOR);
    totals += format_text(Text::REVIEW_TOTAL_SIDE, side_name(side), lost);
  }
  console_write(format_text(Text::REVIEW_TOTAL, totals.c_str()).c_str());

  // Pointers into moves avoid copying each best line; they stay valid because moves is not changed
  // here.
  std::vector<const ReviewedMove*> costly;
  for (const ReviewedMove& move : moves)
    if (move.is_mistake()) costly.push_back(&move);
  // The costliest first; among equal costs the earlier move.
  std::stable_sort(costly.begin(), costly.end(),
                   [](const ReviewedMove* a, const ReviewedMove* b) { return a->cost > b->cost; });
  std::string list;
  for (std::size_t k = 0; k < costly.size() && k < 3; ++k)
    list += (k == 0 ? "" : text(Text::REVIEW_LIST_SEPARATOR)) + move_text(*costly[k]);
  console_write(
      format_text(Text::REVIEW_COSTLIEST, list.empty() ? text(Text::REVIEW_NO_LOSS) : list.c_str())
          .c_str());

  bool changed = false;
  const int turn = turning_move(moves, changed);
  // A negative index means no move qualified, so it must be caught before indexing moves.
  if (turn < 0) {
    console_write(text(Text::REVIEW_NO_TURN));
    return;
  }
  const ReviewedMove& move = moves[turn];
  // Both values are the mover's own: a best value of 2 and a played value of 0 read as a win
  // turned into a draw.
  const std::string why = changed ? format_text(Text::REVIEW_TURN_WHY, result_name(move.best_value),
                                                result_name(move.played_value))
                                  : text(Text::REVIEW_TURN_COSTLIEST);
  console_write(
      format_text(Text::REVIEW_TURNED, move_text(move).c_str(), why.c_str()).c_str());
}

// The mistakes worth a look, in the game's order: each with the board
// before it (the better move marked), the better move and its best line.
void print_mistakes(const std::vector<ReviewedMove>& moves) {
  bool changed = false;
  const int turn = turning_move(moves, changed);
  bool any = false;
  for (int k = 0; k < static_cast<int>(moves.size()); ++k) {
    const ReviewedMove& move = moves[k];
    // A small mistake is still shown when it is the turning move and changed the outcome; being
    // merely the costliest is not enough.
    if (!move.is_mistake() || (move.cost < SHOWN_MISTAKE_DISCS && !(changed && k == turn)))
      continue;
    if (!any) console_write(text(Text::REVIEW_MISTAKES));
    any = true;
    // Only the k moves before this one are replayed, so the board is the one the mover faced. The
    // squares alone suffice, as the replay works out who moved.
    std::vector<int> played(k);
    for (int j = 0; j < k; ++j) played[j] = moves[j].square;
    const Board before = replay_moves(played).board;
    console_write(format_text(Text::REVIEW_MISTAKE, move.number, side_name(move.side),
                              square_text(move.square).c_str(), move.cost,
                              square_text(move.best_square).c_str(), move.best_square / 8,
                              move.best_square % 8,
                              line_text(move.best_line, REVIEW_LINE_MOVES).c_str())
                      .c_str());
    print_board(before, square_bit(move.best_square));
  }
}

// Columns: one per move; rows: the value after it, for viewer, in steps of
// a quarter of the largest value (at least 4 discs a step... of 16 in all).
void print_chart(const std::vector<ReviewedMove>& moves, int player_side) {
  const int viewer = player_side != 0 ? player_side : BLACK;
  constexpr int STEPS = 4;  // rows above the zero line, and below
  // Starting at 4 keeps the divisor below from being zero when every value is 0.
  int largest = STEPS;
  for (const ReviewedMove& move : moves) largest = std::max(largest, std::abs(move.played_value));
  // Rounded up to a multiple of STEPS so that row labels are whole discs: 10 becomes 12, giving
  // rows 3, 6, 9 and 12. No value can then fall outside the chart.
  largest = (largest + STEPS - 1) / STEPS * STEPS;
  std::string viewer_name = side_name(viewer);
  console_write(format_text(Text::REVIEW_CHART_TITLE, viewer_name.c_str()).c_str());
  for (int step = STEPS; step >= -STEPS; --step) {
    std::string line = format("%+4d |", step * largest / STEPS);
    for (const ReviewedMove& move : moves) {
      char mark = step == 0 ? '-' : ' ';
      const int value = move.side == viewer ? move.played_value : -move.played_value;
      // To the nearest row.
      const int row = (2 * value * STEPS + (value >= 0 ? largest : -largest)) / (2 * largest);
      // The mark replaces the zero line's dash, and each column gets exactly one mark.
      if (row == step) mark = move.is_mistake() ? 'X' : '*';
      line += mark;
    }
    console_printf("%s\n", line.c_str());
  }
  // Six characters match the width of a row's label and bar, so move k sits at index 5 + k in
  // every line.
  std::string axis = "     +", numbers = "      ";
  for (std::size_t k = 1; k <= moves.size(); ++k) {
    axis += k % 10 == 0 ? '+' : '-';
    if (k % 10 == 0) {
      const std::string number = std::to_string(k);
      // Pads so that the number's last digit falls under its own move: for move 10 the line grows
      // to 14 characters, then "10" fills indexes 14 and 15.
      numbers.resize(6 + k - number.size(), ' ');
      numbers += number;
    }
  }
  console_printf("%s\n%s %s\n", axis.c_str(), numbers.c_str(), text(Text::REVIEW_CHART_AXIS));
}

}  // namespace

void print_review(const std::string& title, const std::vector<ReviewedMove>& moves,
                  int player_side) {
  // Written as it stands, so the caller supplies the line break.
  console_write(title.c_str());
  if (player_side != 0)
    console_write(
        format_text(Text::REVIEW_PLAYER, side_name(player_side), side_name(player_side)).c_str());
  else
    console_write(format_text(Text::REVIEW_BOTH, side_name(BLACK)).c_str());
  // With both sides reviewed the values are shown for BLACK, the same choice print_chart makes, so
  // table and chart agree in sign.
  print_moves(moves, player_side != 0 ? player_side : BLACK);
  console_write("\n");
  print_summary(moves, player_side);
  print_mistakes(moves);
  print_chart(moves, player_side);
}
