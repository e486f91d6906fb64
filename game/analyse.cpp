/*
 * Values each legal move of one position and prints them as a table, best first. The command-line
 * entry reads the position, opens an engine, deals with a finished game or a forced pass, and
 * hands a side that can move to analyse_position, whose result print_analysis writes. Learned
 * engines rank the moves in one search; for the others each move is played on a copy of the board
 * and the position after it is searched. The global move_number must match the position before
 * each search, so both paths set it from the disc count.
 */
#include "game/analyse.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <memory>

#include "board/bitboard.h"
#include "board/board_text.h"
#include "console/console.h"
#include "game/assist.h"
#include "game/level_engine.h"
#include "game/texts.h"
#include "search/principal_line.h"

namespace {

int empty_squares(const Board& board) {
  return static_cast<int>(std::count(board.begin(), board.end(), EMPTY));
}

int discs_on(const Board& board) { return 64 - empty_squares(board); }

// The value of the position after side's square, by the engine's search of
// it (the side to move there found by the rules), with its line.
AnalysedMove searched_after(Engine& engine, const Board& board, int side, int square) {
  AnalysedMove analysed;
  analysed.square = square;
  analysed.line = {square};
  Board next = board;
  place_disc(side, square / 8, square % 8, next);
  // turn_status is asked about the opponent, who would normally reply: 0 means neither side can
  // move, -1 that the opponent must pass and side moves again.
  int mover = -side;
  const int status = turn_status(next, mover);
  if (status == 0) {
    int black, white;
    count_discs(next, black, white);
    // Kept as Black's margin whoever moved: 20 black and 44 white give -24, which margin_for turns
    // into +24 for White. The depth stays 0, as nothing was searched.
    analysed.value = {ValueUnit::EXACT_DISCS, black - white};
    return analysed;
  }
  if (status == -1) {
    mover = side;
    analysed.line.push_back(PASS_SQUARE);
  }
  // The default evaluation's levels read the move number.
  move_number = discs_on(next) - 3;
  const EngineMove reply = engine.choose_move(next, mover);
  analysed.value = reply.value;
  analysed.depth = engine.depth();
  analysed.line.insert(analysed.line.end(), reply.line.begin(), reply.line.end());
  // The move and a possible pass already stand before the reply's line, so the joined line can
  // exceed the limit even when the reply's alone does not.
  if (analysed.line.size() > LINE_LENGTH) analysed.line.resize(LINE_LENGTH);
  return analysed;
}

const char* side_name(int side) {
  return text(side == BLACK ? Text::REVIEW_BLACK : Text::REVIEW_WHITE);
}

void print_analysis(const std::vector<AnalysedMove>& moves, int side) {
  console_write(text(Text::ANALYSE_HEADER));
  for (const AnalysedMove& move : moves) {
    std::string value, how;
    if (move.value.is_margin()) {
      // A win gets an explicit plus sign, a loss has its own minus, and a draw is a bare 0.
      const int margin = move.value.margin_for(side);
      value = std::to_string(margin);
      if (margin > 0) value.insert(0, 1, '+');
      how = move.value.unit == ValueUnit::EXACT_DISCS ? text(Text::REVIEW_EXACT)
                                                      : format_text(Text::REVIEW_ESTIMATE, move.depth);
    } else {
      value = std::to_string(move.value.for_side(side));
      how = format_text(Text::ANALYSE_POINTS, move.depth);
    }
    console_write(format_text(Text::ANALYSE_ROW, square_name(move.square / 8, move.square % 8).c_str(),
                              value.c_str(), line_text(move.line, LINE_LENGTH).c_str(), how.c_str())
                      .c_str());
  }
}

}  // namespace

std::vector<AnalysedMove> analyse_position(Engine& engine, const Board& board, int side) {
  // Must not be empty. The command-line caller makes sure of it by handling turn_status's 0 and -1
  // first.
  const std::uint64_t legal = legal_squares(board, side);
  assert(legal != 0);
  std::vector<AnalysedMove> moves;
  if (engine.policy().learned) {
    // Asking for as many moves as there are legal bits keeps any from being left out.
    for (const EngineMove& move : engine.best_moves(board, side, std::popcount(legal)))
      moves.push_back({move.row * 8 + move.col, move.value, engine.depth(), move.line});
    return moves;
  }
  // Takes the lowest set bit, then clears it, so squares come in ascending order: d3, c4, f5, e6
  // are 19, 26, 37, 44. The stable sort below relies on this order for ties.
  for (std::uint64_t b = legal; b != 0; b &= b - 1)
    moves.push_back(searched_after(engine, board, side, std::countr_zero(b)));
  // Best first for side; among equals the lower square, as listed.
  std::stable_sort(moves.begin(), moves.end(), [side](const AnalysedMove& a, const AnalysedMove& b) {
    return a.value.for_side(side) > b.value.for_side(side);
  });
  return moves;
}

int analyse_from_command_line(const std::string& position, int level) {
  Board board;
  int side = BLACK;
  if (!position_from_text(position, board, side)) {
    console_write_error(format_text(Text::ANALYSE_NOT_A_POSITION, position.c_str()).c_str());
    return 2;
  }
  std::unique_ptr<Engine> engine;
  // Here a negative status means carry on; zero or more is the exit status to return at once.
  if (const int status = open_level_engine(policy_for_level(level), engine, false); status >= 0)
    return status;
  console_write(format_text(Text::ANALYSE_TITLE, side_name(side), empty_squares(board), level).c_str());
  const int status = turn_status(board, side);
  if (status == 0) {
    int black, white;
    count_discs(board, black, white);
    console_write(format_text(Text::ANALYSE_GAME_OVER, black, white).c_str());
    return 0;
  }
  // The message needs the side that passes, so side is flipped only afterwards. The other side
  // then has a move, as analyse_position requires.
  if (status == -1) {
    console_write(format_text(Text::ANALYSE_PASS, side_name(side), side_name(-side)).c_str());
    side = -side;
  }
  // The four starting discs give move 1, and each disc played adds one; passes do not count.
  // Without a learned engine, searched_after overwrites this for each move.
  move_number = discs_on(board) - 3;
  print_analysis(analyse_position(*engine, board, side), side);
  return 0;
}
