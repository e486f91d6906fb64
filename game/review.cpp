#include "game/review.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "console/console.h"
#include "eval/final_margin.h"
#include "game/assist.h"
#include "game/level_weights.h"
#include "game/record.h"
#include "game/texts.h"

namespace {

// A position's value for its mover and the move that reaches it.
struct Appraisal {
  int best_square = 0;
  int value = 0;
  ValueKind kind = ValueKind::EXACT;
};

// The searches read the move number; it is the game's while they run.
class MoveNumberAt {
 public:
  explicit MoveNumberAt(int number) : saved_(move_number) { move_number = number; }
  ~MoveNumberAt() { move_number = saved_; }
  MoveNumberAt(const MoveNumberAt&) = delete;
  MoveNumberAt& operator=(const MoveNumberAt&) = delete;

 private:
  int saved_;
};

int empty_squares(const Board& board) {
  return static_cast<int>(std::count(board.begin(), board.end(), EMPTY));
}

// The level's search at the review's depth, which leaves the exact part to
// the review's own solve.
PlayPolicy review_policy(const ReviewSettings& settings) {
  PlayPolicy policy = policy_for_level(settings.search_level);
  policy.exact_from = policy.outcome_from = 61 - settings.exact_empties;
  policy.exact_depth = settings.exact_empties;
  policy.midgame_depth = policy.deeper_midgame_depth = settings.search_depth;
  // Every value to its whole depth: the move played and the best one are
  // compared one move apart, which a budget cut short in one would skew.
  policy.node_budget = 0;
  return policy;
}

// REQUIRES: side can move.
Appraisal appraise(const Board& board, int side, int number, const ReviewSettings& settings) {
  const MoveNumberAt at(number);
  int row = -1, col = -1;
  Appraisal appraisal;
  const PlayPolicy policy = review_policy(settings);
  const Score score = search_move(policy, board, side, row, col);
  // The learned search's scores are always a margin.
  [[maybe_unused]] const bool margin = expected_margin(policy, number, score, side, appraisal.value);
  assert(margin);
  appraisal.kind = uses_exact_solver(policy, number) ? ValueKind::EXACT : ValueKind::ESTIMATE;
  appraisal.best_square = row * 8 + col;
  return appraisal;
}

// The same search a move shallower: the value of a move, seen from the
// position before it, looks as far ahead as that position's own value.
ReviewSettings one_move_shallower(const ReviewSettings& settings) {
  ReviewSettings shallower = settings;
  shallower.search_depth = std::max(1, settings.search_depth - 1);
  return shallower;
}

// The value for side of the position where mover is to move (passes found
// here): a finished game's margin, or the appraisal turned to side.
Appraisal value_for(const Board& board, int mover, int number, int side,
                    const ReviewSettings& settings) {
  const int status = turn_status(board, mover);
  if (status == 0) {
    int black, white;
    count_discs(board, black, white);
    return {0, side * (black - white), ValueKind::EXACT};
  }
  if (status == -1) mover = -mover;
  const std::uint64_t legal = legal_squares(board, mover);
  if (std::popcount(legal) == 1 && empty_squares(board) > settings.exact_empties) {
    // A forced move's value is the one after it: the learned search gives a
    // position with one move only a shallow look.
    const int square = std::countr_zero(legal);
    Board next = board;
    place_disc(mover, square / 8, square % 8, next);
    Appraisal appraisal = value_for(next, -mover, number + 1, side, one_move_shallower(settings));
    appraisal.best_square = square;
    return appraisal;
  }
  Appraisal appraisal = appraise(board, mover, number, settings);
  if (mover != side) appraisal.value = -appraisal.value;
  return appraisal;
}

std::string format(const char* pattern, int value) {
  std::array<char, 128> line;
  std::snprintf(line.data(), line.size(), pattern, value);
  return line.data();
}

std::string value_text(int value) { return format("%+d", value); }

std::string square_text(int square) { return square_name(square / 8, square % 8); }

const char* side_name(int side) {
  return text(side == BLACK ? Text::REVIEW_BLACK : Text::REVIEW_WHITE);
}

int result_of(int value) { return (value > 0) - (value < 0); }

const char* result_name(int value) {
  const int result = result_of(value);
  return text(result > 0 ? Text::REVIEW_WIN : result < 0 ? Text::REVIEW_LOSS : Text::REVIEW_DRAW);
}

bool is_mistake(const ReviewedMove& move) { return move.reviewed && move.cost > 0; }

void print_moves(const std::vector<ReviewedMove>& moves) {
  console_write(text(Text::REVIEW_HEADER));
  for (const ReviewedMove& move : moves) {
    if (!move.reviewed) continue;
    const std::string how = move.kind == ValueKind::EXACT
                                ? text(Text::REVIEW_EXACT)
                                : format_text(Text::REVIEW_ESTIMATE, REVIEW_SEARCH_DEPTH);
    console_write(format_text(Text::REVIEW_ROW, move.number, side_name(move.side),
                              square_text(move.square).c_str(),
                              square_text(move.best_square).c_str(),
                              std::to_string(move.cost).c_str(),
                              value_text(move.best_value).c_str(),
                              value_text(move.played_value).c_str(), how.c_str())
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
    if (player_side != 0 && side != player_side) continue;
    int lost = 0;
    for (const ReviewedMove& move : moves)
      if (move.reviewed && move.side == side) lost += move.cost;
    if (!totals.empty()) totals += text(Text::REVIEW_LIST_SEPARATOR);
    totals += format_text(Text::REVIEW_TOTAL_SIDE, side_name(side), lost);
  }
  console_write(format_text(Text::REVIEW_TOTAL, totals.c_str()).c_str());

  std::vector<const ReviewedMove*> costly;
  for (const ReviewedMove& move : moves)
    if (is_mistake(move)) costly.push_back(&move);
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
  if (turn < 0) {
    console_write(text(Text::REVIEW_NO_TURN));
    return;
  }
  const ReviewedMove& move = moves[turn];
  const std::string why = changed ? format_text(Text::REVIEW_TURN_WHY, result_name(move.best_value),
                                                result_name(move.played_value))
                                  : text(Text::REVIEW_TURN_COSTLIEST);
  console_write(
      format_text(Text::REVIEW_TURNED, move_text(move).c_str(), why.c_str()).c_str());
}

// Columns: one per move; rows: the value after it, for viewer, in steps of
// a quarter of the largest value (at least 4 discs a step... of 16 in all).
void print_chart(const std::vector<ReviewedMove>& moves, int player_side) {
  const int viewer = player_side != 0 ? player_side : BLACK;
  constexpr int STEPS = 4;  // rows above the zero line, and below
  int largest = STEPS;
  for (const ReviewedMove& move : moves) largest = std::max(largest, std::abs(move.played_value));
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
      if (row == step) mark = is_mistake(move) ? 'X' : '*';
      line += mark;
    }
    console_printf("%s\n", line.c_str());
  }
  std::string axis = "     +", numbers = "      ";
  for (std::size_t k = 1; k <= moves.size(); ++k) {
    axis += k % 10 == 0 ? '+' : '-';
    if (k % 10 == 0) {
      const std::string number = std::to_string(k);
      numbers.resize(6 + k - number.size(), ' ');
      numbers += number;
    }
  }
  console_printf("%s\n%s %s\n", axis.c_str(), numbers.c_str(), text(Text::REVIEW_CHART_AXIS));
}

void show_progress(int done, int total) {
  console_write(format_text(Text::REVIEW_PROGRESS, done, total).c_str());
}

// Prints the refusal to standard error; 2.
int refuse(const std::string& line) {
  console_write_error(line.c_str());
  return 2;
}

bool is_regular_file(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

// Reviews read (from title) and prints it: 0, or 2 when the weights file
// cannot be used.
int review_and_print(const std::string& title, const ReadGame& read) {
  if (const int status = load_level_weights(REVIEW_SEARCH_LEVEL); status >= 0) return status;
  const int player = read.sides_known ? read.game.human_side : 0;
  const bool terminal = console_output_is_terminal();
  const std::vector<ReviewedMove> moves =
      review_game(read.squares, player, ReviewSettings{}, terminal ? show_progress : nullptr);
  if (terminal) console_write("\r                                        \r");
  print_review(title, moves, player);
  return 0;
}

}  // namespace

std::vector<ReviewedMove> review_game(const std::vector<int>& squares, int player_side,
                                      const ReviewSettings& settings,
                                      void (*progress)(int done, int total)) {
  // Every position of the game, from the start to after the last move,
  // appraised with its values turned to BLACK's side: as the position to
  // move from, and before the exact part also a move shallower, as the
  // position after the move before it. Compared at one depth, the values of
  // a position and of the next would differ by the evaluation's bias for
  // the side to move, and a lost disc would hide in it.
  const int total = static_cast<int>(squares.size());
  std::vector<Appraisal> values, values_after;
  std::vector<int> movers;
  Board board = INITIAL_BOARD;
  int side = BLACK;
  for (int k = 0; k <= total; ++k) {
    if (turn_status(board, side) == -1) side = -side;
    if (k < total) values.push_back(value_for(board, side, k + 1, BLACK, settings));
    if (k > 0)
      values_after.push_back(k < total && empty_squares(board) <= settings.exact_empties
                                 ? values.back()
                                 : value_for(board, side, k + 1, BLACK, one_move_shallower(settings)));
    movers.push_back(side);
    if (progress != nullptr) progress(k, total);
    if (k == total) break;
    assert(check_move(board, side, squares[k] / 8, squares[k] % 8) == 'T');
    place_disc(side, squares[k] / 8, squares[k] % 8, board);
    side = -side;
  }
  std::vector<ReviewedMove> moves;
  for (int k = 0; k < total; ++k) {
    const Appraisal& before = values[k];
    const Appraisal& after = values_after[k];
    ReviewedMove move;
    move.number = k + 1;
    move.side = movers[k];
    move.square = squares[k];
    move.best_square = before.best_square;
    move.reviewed = player_side == 0 || player_side == move.side;
    const bool exact = before.kind == ValueKind::EXACT && after.kind == ValueKind::EXACT;
    move.kind = exact ? ValueKind::EXACT : ValueKind::ESTIMATE;
    move.best_value = move.side * before.value;
    move.played_value = move.side * after.value;
    // The search's cut-offs can rank the move played above the best.
    move.cost = std::max(0, move.best_value - move.played_value);
    if (move.cost == 0) move.best_square = move.square;
    if (move.best_square == move.square) {
      move.cost = 0;
      move.best_value = move.played_value;
    }
    moves.push_back(move);
  }
  return moves;
}

int turning_move(const std::vector<ReviewedMove>& moves, bool& changed_result) {
  int last_change = -1, costliest = -1;
  for (int k = 0; k < static_cast<int>(moves.size()); ++k) {
    const ReviewedMove& move = moves[k];
    if (!is_mistake(move)) continue;
    if (result_of(move.played_value) < result_of(move.best_value)) last_change = k;
    if (costliest < 0 || move.cost > moves[costliest].cost) costliest = k;
  }
  changed_result = last_change >= 0;
  return changed_result ? last_change : costliest;
}

void print_review(const std::string& title, const std::vector<ReviewedMove>& moves,
                  int player_side) {
  console_write(title.c_str());
  if (player_side != 0)
    console_write(format_text(Text::REVIEW_PLAYER, side_name(player_side)).c_str());
  else
    console_write(text(Text::REVIEW_BOTH));
  print_moves(moves);
  console_write("\n");
  print_summary(moves, player_side);
  print_chart(moves, player_side);
}

int review_from_command_line(const std::string& argument) {
  std::string file = argument;
  int wanted = 0;  // the last game
  if (!is_regular_file(file)) {
    const std::size_t colon = argument.rfind(':');
    if (colon != std::string::npos && colon + 1 < argument.size() &&
        argument.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
        is_regular_file(argument.substr(0, colon))) {
      file = argument.substr(0, colon);
      wanted = std::atoi(argument.c_str() + colon + 1);
    } else if (argument.find_first_not_of("abcdefghABCDEFGH12345678") == std::string::npos) {
      ReadGame read;
      const std::string reason = read_move_string(argument, read);
      if (!reason.empty())
        return refuse(format_text(Text::REFUSED_FILE, argument.c_str(), reason.c_str()));
      return review_and_print(format_text(Text::REVIEW_TITLE_MOVES,
                                          static_cast<int>(read.squares.size()), read.game.black,
                                          read.game.white),
                              read);
    }
  }
  std::vector<ReadGame> games;
  std::string error;
  if (!read_record_file(file, games, error)) return refuse(error + "\n");
  const int count = static_cast<int>(games.size());
  if (wanted == 0) wanted = count;
  if (wanted < 1 || wanted > count) {
    return refuse(format_text(Text::NO_SUCH_GAME, file.c_str(), wanted, count));
  }
  const ReadGame& read = games[wanted - 1];
  return review_and_print(format_text(Text::REVIEW_TITLE_FILE, file.c_str(), wanted,
                                      static_cast<int>(read.squares.size()), read.game.black,
                                      read.game.white),
                          read);
}

bool expected_margin(const PlayPolicy& policy, int number, Score score, int side, int& discs) {
  if (uses_exact_solver(policy, number)) {
    discs = side * score / MARGIN_SCALE;
    return true;
  }
  // The learned search's midgame scores are discs already; levels 1-5 score
  // the midgame by openness and patterns, not by discs.
  if (!policy.learned) return false;
  discs = side * score;
  return true;
}
