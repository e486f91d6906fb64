#include "game/review_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/bitboard.h"
#include "board/replay.h"
#include "book/strong_book.h"
#include "game/analyse.h"
#include "game/assist.h"
#include "game/display.h"
#include "game/review_report.h"
#include "learned/pattern_eval.h"
#include "reference/rules.h"
#include "search/endgame.h"
#include "search/learned_search.h"
#include "search/principal_line.h"
#include "search/search_context.h"
#include "testing/console_capture.h"
#include "testing/move_number_guard.h"
#include "testing/random_game.h"
#include "testing/seeded_weights.h"

namespace {

int empties_of(const Board& board) {
  return static_cast<int>(std::count(board.begin(), board.end(), EMPTY));
}

// The exact final margin for BLACK with side to move, by the plain
// reference solver, which shares no code with the product's.
int reference_value(const Board& board, int side, int number) {
  const int status = turn_status(board, side);
  if (status == 0) {
    int black, white;
    count_discs(board, black, white);
    return black - white;
  }
  if (status == -1) return reference_value(board, -side, number);
  const MoveNumberGuard at(number);
  int row, col;
  return reference::search_endgame(board, row, col, side, empties_of(board), INT_MIN, INT_MAX,
                                   number) / 100;
}

// The review's exact part in these tests; the game's is deeper, but the
// plumbing is the same and the tests stay quick.
constexpr int EXACT_EMPTIES = 16;

// A game built to hold one mistake in the solver's reach: random moves to
// EXACT_EMPTIES empty squares, then the product solver's best moves, except at
// BLUNDER_EMPTIES where the mover plays its worst move (costing at least a
// disc, by the reference solver).
struct BuiltGame {
  std::vector<int> squares;
  int blunder = -1;  // index in squares
  int cost = 0;      // by the reference solver
  int side = 0;      // who blundered
};

constexpr int BLUNDER_EMPTIES = 10;

bool build_game(std::uint64_t seed, BuiltGame& game) {
  game = BuiltGame{};
  Board board = INITIAL_BOARD;
  int side = BLACK;
  std::uint64_t state = seed;
  for (;;) {
    const int status = turn_status(board, side);
    if (status == 0) break;
    if (status == -1) side = -side;
    const int number = static_cast<int>(game.squares.size()) + 1;
    const int empties = empties_of(board);
    int square;
    if (empties > EXACT_EMPTIES) {
      square = pick_move(board, side, EMPTY, state);
    } else if (empties == BLUNDER_EMPTIES && game.blunder < 0) {
      // The worst move by the reference solver, against the position's value.
      const int best = side * reference_value(board, side, number);
      int worst = best;
      square = -1;
      for (int s = 0; s < 64; ++s) {
        if (check_move(board, side, s / 8, s % 8) != 'T') continue;
        Board child = board;
        place_disc(side, s / 8, s % 8, child);
        const int value = side * reference_value(child, -side, number + 1);
        if (square < 0 || value < worst) worst = value, square = s;
      }
      if (worst == best) return false;
      game.blunder = static_cast<int>(game.squares.size());
      game.cost = best - worst;
      game.side = side;
    } else {
      SearchContext context;
      SearchThread thread(context);
      int row, col;
      search_endgame(thread, board, row, col, side, empties, INT_MIN, INT_MAX, number);
      square = row * 8 + col;
    }
    place_disc(side, square / 8, square % 8, board);
    game.squares.push_back(square);
    side = -side;
  }
  return game.blunder >= 0;
}

// The review's search, on seeded weights, and the hints' values.
class Review : public testing::Test {
 protected:
  // The review's engine on the fixture's weights, or on weights of zeros.
  std::unique_ptr<Engine> engine(const ReviewSettings& settings, bool flat = false) const {
    return std::make_unique<Engine>(review_policy(settings),
                                    flat ? std::make_unique<PatternWeights>()
                                         : std::make_unique<PatternWeights>(*weights_));
  }

  // The learned search's move and value for side, straight from its own
  // entry point, the value rounded to discs and turned to side.
  LearnedMove searched(const Board& board, int side, const LearnedSearchSettings& settings) const {
    const Discs discs = discs_from_board(board);
    LearnedMove move =
        LearnedSearch(*weights_).best_move(settings, discs_of(discs, side), discs_of(discs, -side));
    const int half = move.value >= 0 ? EVAL_SCALE / 2 : -(EVAL_SCALE / 2);
    move.value = (move.value + half) / EVAL_SCALE;
    return move;
  }

  std::unique_ptr<PatternWeights> weights_ = seeded_weights(7, 32);
};

TEST_F(Review, FindsTheOneBlunderAtItsMoveWithTheExactCost) {
  BuiltGame game;
  std::uint64_t seed = 1;
  while (!build_game(seed, game)) ++seed;
  // A shallow search on weights of nothing but zeros before the solver's
  // reach: it values every midgame move alike, so the only mistake is the
  // solver's blunder.
  const ReviewSettings settings{EXACT_EMPTIES, HIGHEST_LEVEL, 2};
  const auto flat = engine(settings, true);
  // The reference solver's value for BLACK of every position in the exact
  // part, before each move and after the last.
  std::vector<int> exact(game.squares.size() + 1, INT_MIN);
  {
    const Replay replay = replay_moves(game.squares);
    Board board = INITIAL_BOARD;
    for (std::size_t k = 0; k <= game.squares.size(); ++k) {
      const int side = k < game.squares.size() ? replay.movers[k] : replay.side;
      if (empties_of(board) <= EXACT_EMPTIES)
        exact[k] = reference_value(board, side, static_cast<int>(k) + 1);
      if (k < game.squares.size())
        place_disc(side, game.squares[k] / 8, game.squares[k] % 8, board);
    }
  }
  for (const int player : {0, game.side, -game.side}) {
    const std::vector<ReviewedMove> moves =
        review_game(*flat, game.squares, player, settings, nullptr);
    ASSERT_EQ(game.squares.size(), moves.size());
    int lost = 0;
    // The exact part's values are the reference solver's, position by
    // position, and chain: what a move leaves is what the next starts from,
    // so the losses of each side add up to the fall in value.
    int first_exact = -1, black_lost = 0, white_lost = 0;
    for (std::size_t k = 0; k < moves.size(); ++k) {
      const ReviewedMove& move = moves[k];
      // Before the exact part too, each position has one value, from
      // BLACK's side: what a move leaves is what the next starts from.
      if (k + 1 < moves.size()) {
        EXPECT_EQ(move.side * move.played_value, moves[k + 1].side * moves[k + 1].best_value)
            << k + 1;
      }
      if (move.kind != ValueKind::EXACT) continue;
      const int number = static_cast<int>(k) + 1;
      if (first_exact < 0) first_exact = static_cast<int>(k);
      ASSERT_NE(INT_MIN, exact[k + 1]) << number;
      EXPECT_EQ(move.side * exact[k], move.best_value) << number;
      EXPECT_EQ(move.side * exact[k + 1], move.played_value) << number;
      (move.side == BLACK ? black_lost : white_lost) += move.cost;
    }
    ASSERT_GE(first_exact, 0);
    const ReviewedMove& start = moves[first_exact];
    EXPECT_EQ(start.side * start.best_value - moves.back().side * moves.back().played_value,
              black_lost - white_lost);
    for (const ReviewedMove& move : moves) {
      EXPECT_EQ(move.reviewed, player == 0 || move.side == player) << move.number;
      if (!move.reviewed || move.kind != ValueKind::EXACT) continue;
      const bool blunder = move.number == game.blunder + 1;
      EXPECT_EQ(blunder ? game.cost : 0, move.cost) << "move " << move.number << " seed " << seed;
      EXPECT_EQ(move.best_value - move.played_value, move.cost) << move.number;
      if (blunder) {
        EXPECT_EQ(game.side, move.side);
        EXPECT_NE(move.square, move.best_square);
      } else {
        EXPECT_EQ(move.square, move.best_square) << move.number;
      }
      lost += move.cost;
    }
    bool changed = false;
    const int turn = turning_move(moves, changed);
    if (player == -game.side) {
      EXPECT_EQ(0, lost);
      continue;
    }
    EXPECT_EQ(game.cost, lost);
    // The last move is in the exact part.
    const ReviewedMove& last = moves.back();
    EXPECT_EQ(ValueKind::EXACT, last.kind);
    EXPECT_EQ(game.blunder, turn);
  }
}

TEST_F(Review, PrintsTheMovesTheSummaryAndAChartMarkingTheMistake) {
  BuiltGame game;
  std::uint64_t seed = 1;
  while (!build_game(seed, game)) ++seed;
  // As above: the midgame costs nothing.
  const ReviewSettings settings{EXACT_EMPTIES, HIGHEST_LEVEL, 2};
  const std::vector<ReviewedMove> moves =
      review_game(*engine(settings, true), game.squares, game.side, settings, nullptr);
  for (const ConsoleEncoding encoding : {ConsoleEncoding::UTF8, ConsoleEncoding::CP932}) {
    ConsoleCapture capture("", encoding);
    print_review("title\n", moves, game.side);
    const std::string out = capture.output();
    // The chart: one column per move after "+NN |"; the blunder's column
    // holds the only X, in the row of its value.
    std::vector<std::string> rows;
    for (std::size_t at = 0; (at = out.find(" |", at)) != std::string::npos; at += 2) {
      const std::size_t start = out.rfind('\n', at) + 1, end = out.find('\n', at);
      rows.push_back(out.substr(start, end - start));
    }
    ASSERT_EQ(9u, rows.size()) << out;
    int marks = 0;
    for (const std::string& row : rows) {
      const std::string columns = row.substr(row.find('|') + 1);
      ASSERT_EQ(game.squares.size(), columns.size()) << row;
      marks += static_cast<int>(std::count(columns.begin(), columns.end(), 'X'));
      if (columns[game.blunder] == 'X') {
        // The row's label is within half a step of the value.
        const int label = std::stoi(row.substr(0, row.find('|')));
        const int value = moves[game.blunder].played_value;  // the blunderer is the viewer
        const int step = std::abs(std::stoi(rows[0].substr(0, rows[0].find('|')))) / 4;
        EXPECT_LE(std::abs(label - value) * 2, step) << row;
      }
    }
    EXPECT_EQ(1, marks) << out;
    // The costliest move is the blunder, with its cost.
    if (encoding == ConsoleEncoding::UTF8) {
      const std::string costliest = out.substr(out.find("損の大きな手: "));
      EXPECT_TRUE(costliest.starts_with("損の大きな手: " + std::to_string(game.blunder + 1) + " 手目 "))
          << out;
      EXPECT_NE(std::string::npos, costliest.find(std::to_string(game.cost) + " 石損）\n")) << out;
      // So is the turning move, named once.
      const int square = game.squares[game.blunder];
      EXPECT_NE(std::string::npos, out.find("勝負の分かれ目: " + std::to_string(game.blunder + 1) +
                                            " 手目 " + square_name(square / 8, square % 8) + "（"))
          << out;
      // The blunder on the board before it, the better move marked, with
      // the better move's line, which starts with it and is legal.
      const ReviewedMove& blunder = moves[game.blunder];
      bool changed = false;
      turning_move(moves, changed);
      // The worst move of the position is shown (the test's game is built so).
      EXPECT_TRUE(blunder.cost >= SHOWN_MISTAKE_DISCS || changed) << blunder.cost;
      if (blunder.cost >= SHOWN_MISTAKE_DISCS || changed) {
        const std::string best = square_name(blunder.best_square / 8, blunder.best_square % 8);
        const std::string said = std::to_string(game.blunder + 1) + " 手目: " +
                                 (game.side == BLACK ? "黒" : "白") + "は " +
                                 square_name(square / 8, square % 8) + " に打って " +
                                 std::to_string(game.cost) + " 石損、よかったのは " + best + "（縦 " +
                                 std::to_string(blunder.best_square / 8) + " 横 " +
                                 std::to_string(blunder.best_square % 8) + "）、最善の手順 " + best;
        const std::size_t at = out.find(said);
        ASSERT_NE(std::string::npos, at) << out;
        ASSERT_GE(blunder.best_line.size(), 2u);
        EXPECT_EQ(blunder.best_square, blunder.best_line.front());
        Board board = replay_moves(std::span(game.squares).first(game.blunder)).board;
        EXPECT_NE(std::string::npos,
                  out.find(drawn_board_text(board, square_bit(blunder.best_square)), at))
            << out;
        int side = game.side;
        for (const int s : blunder.best_line) {
          if (s == PASS_SQUARE) {
            EXPECT_EQ(-1, turn_status(board, side));
          } else {
            ASSERT_EQ('T', check_move(board, side, s / 8, s % 8));
            place_disc(side, s / 8, s % 8, board);
          }
          side = -side;
        }
      }
      // Every move is listed, the computer's too.
      const std::vector<int> movers = replay_moves(game.squares).movers;
      int rows = 0;
      for (std::size_t k = 0; k < game.squares.size(); ++k) {
        std::string row = std::to_string(k + 1);
        row.insert(0, 4 - row.size(), ' ');
        row.insert(0, 1, '\n');
        row += movers[k] == BLACK ? "  黒    " : "  白    ";
        row += square_name(game.squares[k] / 8, game.squares[k] % 8);
        rows += out.find(row) != std::string::npos;
      }
      EXPECT_EQ(static_cast<int>(game.squares.size()), rows) << out;
    }
  }
}

// The turning move is where the values' outcome last changed, when a
// reviewed move changed it for the worse for its own side; otherwise the
// costliest reviewed mistake. Values are for the mover: before and after.
TEST(TurningMove, IsWhereTheOutcomeLastChanged) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 3>> moves;  // side, best_value, played_value (for side)
    int player;
    int turn;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"black's early mistake undone by white, then black's last one decides",
       {{BLACK, 4, -2}, {WHITE, 2, -3}, {BLACK, 3, 3}, {WHITE, -3, -3}, {BLACK, 2, -1},
        {WHITE, 1, 1}},
       0, 4, true},
      {"the same, black reviewed alone", {{BLACK, 4, -2}, {WHITE, 2, -3}, {BLACK, 3, 3}, {WHITE, -3, -3}, {BLACK, 2, -1}, {WHITE, 1, 1}},
       BLACK, 4, true},
      {"white's last mistake decided: black, reviewed, has only his costliest",
       {{BLACK, 4, -2}, {WHITE, 2, 2}, {BLACK, -2, -3}, {WHITE, 3, -1}},
       BLACK, 0, false},
      {"a win to a draw", {{BLACK, 2, 2}, {WHITE, -2, -2}, {BLACK, 2, 0}, {WHITE, 0, 0}}, 0, 2, true},
      {"losses that never change the outcome", {{BLACK, 10, 6}, {WHITE, -6, -8}, {BLACK, 8, 7}}, 0, 0, false},
      {"no loss at all", {{BLACK, 1, 1}, {WHITE, -1, -1}}, 0, -1, false},
  };
  for (const Case& c : cases) {
    std::vector<ReviewedMove> moves;
    for (const auto& [side, best, played] : c.moves) {
      ReviewedMove move;
      move.number = static_cast<int>(moves.size()) + 1;
      move.side = side;
      move.best_value = best;
      move.played_value = played;
      move.cost = best - played;
      move.reviewed = c.player == 0 || c.player == side;
      moves.push_back(move);
    }
    bool changed = !c.changed;
    EXPECT_EQ(c.turn, turning_move(moves, changed)) << c.what;
    EXPECT_EQ(c.changed, changed) << c.what;
  }
}

int legal_count(const Board& board, int side) {
  int count = 0;
  for (int s = 0; s < 64; ++s) count += check_move(board, side, s / 8, s % 8) == 'T';
  return count;
}

// A random game in which the mover at BLUNDER_MOVE plays the move the
// learned search values lowest; the review, by that search before the exact
// part, must charge it the difference of the search's two values.
TEST_F(Review, ChargesAMidgameBlunderWhatTheLearnedSearchSays) {
  constexpr int DEPTH = 4, BLUNDER_MOVE = 20;
  const ReviewSettings settings{EXACT_EMPTIES, HIGHEST_LEVEL, DEPTH};
  // As the review runs it: the exact part is its own, and a move's value
  // is the search from the position after it, a move shallower.
  // Each position to review_depth for its empty squares.
  LearnedSearchSettings search{.depth = DEPTH, .exact_empties = EXACT_EMPTIES,
                               .probcut_width = policy_for_level(HIGHEST_LEVEL).probcut_width};
  LearnedSearchSettings after = search;
  for (std::uint64_t seed = 1;; ++seed) {
    ASSERT_LT(seed, 50u) << "no game with a costly blunder";
    std::vector<int> squares;
    Board board = INITIAL_BOARD;
    int side = BLACK, best = 0, played = 0, best_square = -1, blunderer = 0;
    std::uint64_t state = seed;
    for (int status; (status = turn_status(board, side)) != 0; side = -side) {
      if (status == -1) side = -side;
      int square = pick_move(board, side, EMPTY, state);
      if (squares.size() + 1 == BLUNDER_MOVE && legal_count(board, side) > 1) {
        search.depth = review_depth(settings, empties_of(board));
        after.depth = review_depth(settings, empties_of(board) - 1);
        EXPECT_EQ(1, std::abs(search.depth - after.depth));
        const LearnedMove root = searched(board, side, search);
        best = root.value, best_square = root.square, blunderer = side;
        played = INT_MAX;
        for (int s = 0; s < 64; ++s) {
          if (check_move(board, side, s / 8, s % 8) != 'T') continue;
          Board child = board;
          place_disc(side, s / 8, s % 8, child);
          // The review looks past a pass or a forced reply; these have neither.
          if (legal_count(child, -side) < 2) continue;
          const int value = -searched(child, -side, after).value;
          if (value < played) played = value, square = s;
        }
      }
      place_disc(side, square / 8, square % 8, board);
      squares.push_back(square);
    }
    if (played == INT_MAX || best <= played || squares[BLUNDER_MOVE - 1] == best_square) continue;
    const std::vector<ReviewedMove> moves =
        review_game(*engine(settings), squares, 0, settings, nullptr);
    const ReviewedMove& move = moves.at(BLUNDER_MOVE - 1);
    EXPECT_EQ(blunderer, move.side);
    EXPECT_EQ(ValueKind::ESTIMATE, move.kind);
    EXPECT_EQ(best_square, move.best_square) << "seed " << seed;
    EXPECT_EQ(best, move.best_value) << "seed " << seed;
    EXPECT_EQ(played, move.played_value) << "seed " << seed;
    EXPECT_EQ(best - played, move.cost) << "seed " << seed;
    return;
  }
}

// In the learned levels' book the review takes the book's values and says
// so: moves along its best line cost nothing, and once the game leaves the
// book the search takes over.
TEST_F(Review, TakesTheBooksValuesWhileTheGameIsInIt) {
  constexpr int BOOK_PLIES = 6;
  const ReviewSettings settings{EXACT_EMPTIES, HIGHEST_LEVEL, 2};
  std::unique_ptr<Engine> reviewer = engine(settings);
  LoadedBook loaded = load_engine_book(SHIPPED_STRONG_BOOK);
  ASSERT_NE(loaded.book, nullptr);
  reviewer->set_book(loaded.book);
  std::vector<int> squares;
  Board board = INITIAL_BOARD;
  int side = BLACK;
  std::uint64_t state = 11;
  for (int status; (status = turn_status(board, side)) != 0; side = -side) {
    if (status == -1) side = -side;
    int square = pick_move(board, side, EMPTY, state);
    if (squares.size() < BOOK_PLIES) {
      const EngineMove best = reviewer->best_moves(board, side, 1).front();
      ASSERT_TRUE(best.from_book) << squares.size();
      square = best.row * 8 + best.col;
    }
    place_disc(side, square / 8, square % 8, board);
    squares.push_back(square);
  }
  const std::vector<ReviewedMove> moves = review_game(*reviewer, squares, 0, settings, nullptr);
  for (int k = 0; k < BOOK_PLIES; ++k) {
    EXPECT_EQ(ValueKind::BOOK, moves[k].kind) << k;
    EXPECT_EQ(squares[k], moves[k].best_square) << k;
    EXPECT_EQ(0, moves[k].cost) << k;
  }
  // Random moves soon leave a book grown around the best lines.
  EXPECT_NE(ValueKind::BOOK, moves[BOOK_PLIES + 2].kind);
  ConsoleCapture capture("", ConsoleEncoding::UTF8);
  print_review("title\n", moves, 0);
  // The book's rows say where their values come from.
  EXPECT_NE(std::string::npos, capture.output().find(" 定石"));
}

// A hint's margin: on a learned level the search's expectation in discs
// before the exact part, the exact margin in it; levels 1-5 give none in
// the midgame, whose points are no discs.
TEST_F(Review, HintMarginIsTheSearchsValueInDiscs) {
  const PlayPolicy& policy = policy_for_level(LEARNED_LEVEL);
  Engine learned(policy, std::make_unique<PatternWeights>(*weights_));
  Engine old(policy_for_level(LOWEST_LEVEL));
  for (const int empties : {30, 12}) {
    const RandomPosition position = random_position(static_cast<std::uint64_t>(empties), empties);
    const MoveNumberGuard at(position.number);
    const EngineMove hint = learned.choose_move(position.board, position.side);
    ASSERT_TRUE(hint.value.is_margin()) << empties;
    const int margin = hint.value.margin_for(position.side);
    if (uses_exact_solver(policy, position.number)) {
      EXPECT_EQ(ValueUnit::EXACT_DISCS, hint.value.unit);
      EXPECT_EQ(position.side * reference_value(position.board, position.side, position.number), margin);
    } else {
      EXPECT_EQ(ValueUnit::EXPECTED_DISCS, hint.value.unit);
      const LearnedSearchSettings search{.depth = search_depth(policy, position.number),
                                         .exact_empties = 61 - policy.exact_from,
                                         .probcut_width = policy.probcut_width};
      const LearnedMove move = searched(position.board, position.side, search);
      EXPECT_EQ(move.value, margin);
      EXPECT_EQ(move.square, hint.row * 8 + hint.col);
    }
    EXPECT_EQ(uses_exact_solver(old.policy(), position.number),
              old.choose_move(position.board, position.side).value.is_margin());
  }
}

// --analyse's table: every legal move once, best first, each valued as the
// reference solver values the position after it where the level solves (a
// level of each evaluation), with a legal best line that starts with it.
TEST_F(Review, AnalysisValuesEveryMoveAsTheSolverDoes) {
  for (const std::uint64_t seed : {3u, 4u}) {
    const RandomPosition position = random_position(seed, 12);
    const MoveNumberGuard at(position.number);
    for (const int level : {3, LEARNED_LEVEL}) {
      std::unique_ptr<Engine> engine =
          level == LEARNED_LEVEL
              ? std::make_unique<Engine>(policy_for_level(level),
                                         std::make_unique<PatternWeights>(*weights_))
              : std::make_unique<Engine>(policy_for_level(level));
      const std::vector<AnalysedMove> moves =
          analyse_position(*engine, position.board, position.side);
      ASSERT_EQ(legal_count(position.board, position.side), static_cast<int>(moves.size()))
          << seed << " level " << level;
      for (std::size_t k = 0; k < moves.size(); ++k) {
        const AnalysedMove& move = moves[k];
        const int s = move.square;
        ASSERT_EQ('T', check_move(position.board, position.side, s / 8, s % 8));
        Board child = position.board;
        place_disc(position.side, s / 8, s % 8, child);
        EXPECT_EQ(ValueUnit::EXACT_DISCS, move.value.unit) << s;
        EXPECT_EQ(reference_value(child, -position.side, position.number + 1),
                  move.value.for_black)
            << "seed " << seed << " level " << level << " move " << s;
        if (k > 0) {
          EXPECT_LE(move.value.for_side(position.side),
                    moves[k - 1].value.for_side(position.side));
          EXPECT_NE(moves[k - 1].square, s);
        }
        ASSERT_FALSE(move.line.empty());
        EXPECT_EQ(s, move.line.front());
        Board board = position.board;
        int side = position.side;
        for (const int square : move.line) {
          if (square == PASS_SQUARE) {
            EXPECT_EQ(-1, turn_status(board, side));
          } else {
            ASSERT_EQ('T', check_move(board, side, square / 8, square % 8)) << square;
            place_disc(side, square / 8, square % 8, board);
          }
          side = -side;
        }
      }
    }
  }
}

// Near the end a best line is played out to the end of the game, and it
// ends with the margin its move is worth.
TEST_F(Review, AnalysisLinesNearTheEndReachTheEndAtTheirValue) {
  for (const std::uint64_t seed : {5u, 6u, 7u}) {
    const RandomPosition position = random_position(seed, EXACT_TAIL_EMPTIES + 2);
    const MoveNumberGuard at(position.number);
    Engine engine(policy_for_level(3));
    for (const AnalysedMove& move : analyse_position(engine, position.board, position.side)) {
      Board board = position.board;
      int side = position.side;
      for (const int square : move.line) {
        if (square == PASS_SQUARE) {
          ASSERT_EQ(-1, turn_status(board, side));
        } else {
          ASSERT_EQ('T', check_move(board, side, square / 8, square % 8));
          place_disc(side, square / 8, square % 8, board);
        }
        side = -side;
      }
      ASSERT_EQ(0, turn_status(board, side)) << "seed " << seed << " move " << move.square;
      int black, white;
      count_discs(board, black, white);
      EXPECT_EQ(move.value.for_black, black - white) << "seed " << seed << " move " << move.square;
    }
  }
}

}  // namespace
