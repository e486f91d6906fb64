// NBoard sessions held in memory, as the GUI drives them: scripted
// exchanges, games set in GGF with passes and then searched, and bad input
// reported in status lines while the session goes on.
#include "protocol/nboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/move_time.h"
#include "engine/policy.h"
#include "board/board.h"
#include "protocol/squares.h"
#include "reference/rules.h"
#include "testing/move_number_guard.h"
#include "testing/random_game.h"

namespace {

// The engine is moved out of the result that make_engine returns by value. No weights are named
// here, unlike in shipped_engine below.
std::unique_ptr<Engine> level_engine(int level) {
  return std::move(make_engine(policy_for_level(level)).engine);
}

// The moves of a hint's best line ("F5D6PAC3"), played from board with side
// to move: each must be legal there, a pass only when the side has no move.
// Returns how many moves it holds; -1 (and a failure) at the first that is
// not a square or not legal.
int play_line(const std::string& line, Board board, int side) {
  if (line.size() % 2 != 0) {
    ADD_FAILURE() << "a line of moves of two characters each: " << line;
    return -1;
  }
  for (std::size_t k = 0; k < line.size(); k += 2) {
    const std::string move = line.substr(k, 2);
    if (move == "PA") {
      EXPECT_EQ(reference::turn_status(board, side), -1) << line << " at " << k / 2;
      side = -side;
      continue;
    }
    const int at = parse_square(move);
    if (at < 0 || reference::check_move(board, side, at / 8, at % 8) != 'T') {
      ADD_FAILURE() << "move " << k / 2 << " of " << line << " is not legal";
      return -1;
    }
    reference::place_disc(side, at / 8, at % 8, board);
    side = -side;
  }
  return static_cast<int>(line.size() / 2);
}

// Gives each test a fresh level 1 session on the initial board, together with the stream the
// session answers into.
class NboardTest : public testing::Test {
 protected:
  // The stream is emptied first, so what comes back is the answer to this one line. What
  // handle_line returned is kept in going_ for the test to look at.
  std::string send(const std::string& line) {
    out_.str("");
    going_ = session_.handle_line(line);
    return out_.str();
  }

  // Members are built in the order they are declared and destroyed in reverse. The guard and the
  // stream therefore exist before session_ is made and are still there when it goes, which matters
  // because the session writes to out_.
  MoveNumberGuard guard_{1};
  std::ostringstream out_;
  NboardSession session_{level_engine(1), out_};
  bool going_ = true;
};

// One command line and the whole text expected back for it, newlines included.
struct Exchange {
  std::string command;
  std::string reply;
};

TEST_F(NboardTest, ScriptedExchangeAsTheGuiSendsIt) {
  // The order matters, since each line meets the state left by those before it. A1 and PA are
  // refused while black has moves on the initial board, F5 is then played with a value and a time
  // after slashes, and the second F5 finds its square taken. The Go game carries a full starting
  // board (27 + 2 + 6 + 2 + 27 = 64 cells), so its GM property is what has it refused.
  const std::vector<Exchange> script = {
      {"nboard 2", ""},
      {"set depth 4", "set myname othello2\n"},
      {"set depth 1", "set myname othello1\n"},
      {"set depth 0", "status bad depth\n"},
      {"set depth deep", "status bad depth\n"},
      {"set contempt 0", ""},
      {"ping 1", "pong 1\n"},
      {"learn", "learned\n"},
      {"frobnicate", "status unknown command\n"},
      {"set frobnicate 3", "status unknown command\n"},
      {"hint many", "status bad hint count\n"},
      {"move Z9", "status bad move\n"},
      {"move A1", "status illegal move\n"},
      {"move PA", "status pass with a legal move\n"},
      {"move F5/0.00/1.5", ""},
      {"move F5", "status illegal move\n"},
      {"move d6", ""},
      {"set game (;GM[Othello];", "status game refused: not a GGF game\n"},
      {"set game (;GM[Go]BO[8 " + std::string(27, '-') + "O*" + std::string(6, '-') + "*O" +
           std::string(27, '-') + " *];)",
       "status game refused: not a game of Othello\n"},
      {"", ""},
      {"\x01\x7f", ""},
      {"ping 2", "pong 2\n"},
  };
  // Bad input must leave the session going, so going_ is checked after every line, the refused
  // ones too.
  for (const Exchange& e : script) {
    EXPECT_EQ(send(e.command), e.reply) << e.command;
    EXPECT_TRUE(going_) << e.command;
  }
  // F5 and D6 were played; the refused game changed nothing.
  Board board = INITIAL_BOARD;
  // F5 is column F and row 5, so row 4 and column 5 counted from zero. D6 is row 5, column 3.
  reference::place_disc(BLACK, 4, 5, board);
  reference::place_disc(WHITE, 5, 3, board);
  EXPECT_EQ(session_.board(), board);
  EXPECT_EQ(session_.side_to_move(), BLACK);
  // In this test quit is the one line after which handle_line returns false.
  EXPECT_EQ(send("quit"), "");
  EXPECT_FALSE(going_);
}

// The documented mapping, and its rule: the strongest level whose midgame
// search is no deeper than the depth asked.
TEST(NboardDepth, MapsToTheStrongestLevelNoDeeperThanAsked) {
  // Pairs of depth and level, many of them on either side of a step. Depth 6 gives level 3 and
  // depth 7 already gives level 6, so levels 4 and 5 are stepped over.
  const std::vector<std::pair<int, int>> documented = {
      {1, 1},  {3, 1},  {4, 2},  {5, 2},  {6, 3},  {7, 6},   {8, 6},  {9, 7},
      {11, 7}, {12, 8}, {14, 8}, {15, 9}, {19, 9}, {20, 10}, {60, 10}};
  for (const auto& [depth, level] : documented) EXPECT_EQ(level_for_depth(depth), level) << depth;
  // The rule itself, checked from the policies and not from the table, so a changed midgame depth
  // shows up here even where the table has no entry.
  for (int depth = 1; depth <= 64; ++depth) {
    const int level = level_for_depth(depth);
    ASSERT_GE(level, LOWEST_LEVEL);
    ASSERT_LE(level, HIGHEST_LEVEL);
    // The lowest level is exempt: it has to be the answer even when the depth asked is less than
    // its own search, as there is nothing below it.
    if (level > LOWEST_LEVEL) {
      EXPECT_LE(policy_for_level(level).midgame_depth, depth);
    }
    // Each stronger level must search deeper than was asked. Without this a mapping that always
    // gave the lowest level would pass.
    for (int higher = level + 1; higher <= HIGHEST_LEVEL; ++higher)
      EXPECT_GT(policy_for_level(higher).midgame_depth, depth) << depth;
  }
}

// A GGF game of the moves, passes written PA, from the initial position.
struct GgfGame {
  std::string text;
  // The position after the moves in text, kept up by the reference rules.
  Board board = INITIAL_BOARD;
  int side = BLACK;  // to move next, perhaps to pass
  // Passes written into text. A pass that the side to move still has to make is not counted.
  int passes = 0;
};

// The BO property: the size, 64 cells row by row from a1, then the mark of the side to move.
std::string ggf_board(const Board& board, int side) {
  std::string squares;
  for (const int cell : board) squares += cell == BLACK ? '*' : cell == WHITE ? 'O' : '-';
  return "BO[8 " + squares + (side == BLACK ? " *]" : " O]");
}

// A lopsided random game of seed, stopped when `empties` squares are left
// or the game ends; with `last_pass` it stops instead just after a pass
// was written, or where the side to move must pass.
GgfGame random_ggf(std::uint64_t seed, int empties, bool stop_at_pass) {
  GgfGame game;
  // The board written here is the initial one. The moves are appended to the text as they are
  // played, and the closing mark comes last.
  game.text = "(;GM[Othello]PC[test]PB[a]PW[b]RE[?]TI[0//0]TY[8]" + ggf_board(game.board, BLACK);
  std::uint64_t state = seed;
  int left = 60;
  // The step that changes sides also runs after the continue below, so a pass in mid-game hands
  // over the turn as a move does. Only a disc lowers left, which starts at the 60 empty squares of
  // the initial board. A status of 0 means neither side can move.
  for (int status; left > empties && (status = reference::turn_status(game.board, game.side)) != 0;
       game.side = -game.side) {
    if (status == -1) {
      // Even seeds stop before the pass is written, so the session is left with a side that must
      // pass. Odd seeds write the pass and stop with the other side to move.
      if (stop_at_pass && seed % 2 == 0) break;  // the side to move must pass
      // Black's pass is in capitals and white's in small letters, so both spellings get read.
      game.text += game.side == BLACK ? "B[PA]" : "W[pa]";
      ++game.passes;
      if (stop_at_pass) {
        // The break skips the loop's own change of side, so it is made here. Otherwise game.side
        // would still name the side that has just passed.
        game.side = -game.side;
        break;
      }
      continue;
    }
    const int square = pick_move(game.board, game.side, BLACK, state);
    // Every third move carries a value and a time after slashes, starting with the first (left is
    // 60, then 57), so one game mixes both forms.
    game.text += (game.side == BLACK ? "B[" : "W[") + square_text(square / 8, square % 8) +
                 (left % 3 == 0 ? "/1.50/0.01]" : "]");
    // The move is played by the reference rules, so the board that the session is compared with
    // owes nothing to the session.
    reference::place_disc(game.side, square / 8, square % 8, game.board);
    --left;
  }
  game.text += ";)";
  return game;
}

TEST_F(NboardTest, SetGameWithPassesThenGoAnswersTheSideToMoveAndKeepsTheBoard) {
  // Tallies of what the seeds turned up, checked at the end so that the test cannot pass without
  // having met each case.
  int passes = 0, forced = 0, moves = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // With 0 empties allowed, the game runs until a pass comes up or until it is over.
    const GgfGame game = random_ggf(seed, 0, true);
    ASSERT_EQ(send("set game " + game.text), "") << game.text;
    ASSERT_EQ(session_.board(), game.board);
    ASSERT_EQ(session_.side_to_move(), game.side);
    passes += game.passes;
    // The reference decides which answer is due: 0 for a finished game, -1 for a forced pass, 1
    // for a move.
    const int status = reference::turn_status(game.board, game.side);
    const std::string reply = send("go");
    EXPECT_EQ(session_.board(), game.board) << "go never changes the board";
    // A finished game is answered by one line, without the thinking line or the closing one.
    if (status == 0) {
      EXPECT_EQ(reply, "status game over\n");
      continue;
    }
    std::istringstream lines(reply);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "status thinking");
    // A forced pass needs no search, so no nodestats line comes before it and nothing follows PA.
    if (status == -1) {
      ++forced;
      ASSERT_TRUE(std::getline(lines, line));
      EXPECT_EQ(line, "=== PA");
    } else {
      ++moves;
      ASSERT_TRUE(std::getline(lines, line));
      EXPECT_TRUE(line.starts_with("nodestats ")) << line;
      ASSERT_TRUE(std::getline(lines, line));
      ASSERT_TRUE(line.starts_with("=== ")) << line;
      // In a line such as "=== F5/2.00/0.01" the square takes characters 4 and 5. The first slash
      // is then character 6, and the second is looked for from 7 on.
      const int square = parse_square(line.substr(4, 2));
      ASSERT_GE(square, 0) << line;
      EXPECT_EQ(reference::check_move(game.board, game.side, square / 8, square % 8), 'T') << line;
      // The value and the time after slashes.
      EXPECT_EQ(line[6], '/') << line;
      EXPECT_NE(line.find('/', 7), std::string::npos) << line;
    }
    // The bare status line ends the answer, and nothing may come after it.
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "status");
    EXPECT_FALSE(std::getline(lines, line)) << line;
  }
  EXPECT_GT(passes, 0);
  EXPECT_GT(forced, 0);
  EXPECT_GT(moves, 0);
}

TEST_F(NboardTest, SetGameFromAnotherStartingBoard) {
  const RandomPosition start = random_position(7, 30);
  const std::string text = "(;GM[Othello]" + ggf_board(start.board, start.side) + ";)";
  ASSERT_EQ(send("set game " + text), "");
  EXPECT_EQ(session_.board(), start.board);
  EXPECT_EQ(session_.side_to_move(), start.side);
  const std::string reply = send("hint 3");
  std::istringstream lines(reply);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "status thinking");
  ASSERT_TRUE(std::getline(lines, line));
  std::istringstream words(line);
  std::string search, square, eval, zero, depth;
  words >> search >> square >> eval >> zero >> depth;
  EXPECT_EQ(search, "search") << line;
  const int at = parse_square(square.substr(0, 2));
  ASSERT_GE(at, 0) << line;
  EXPECT_GE(play_line(square, start.board, start.side), 1) << line;
  EXPECT_EQ(zero, "0") << line;
  EXPECT_GT(std::stoi(depth), 0) << line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "status");
  EXPECT_EQ(session_.board(), start.board);
}

TEST_F(NboardTest, GamesThatCannotBeReadAreRefusedAndChangeNothing) {
  // A game some moves in, not the initial position, so that a refusal which reset the board would
  // be noticed.
  const GgfGame good = random_ggf(3, 40, false);
  ASSERT_EQ(send("set game " + good.text), "");
  const std::string initial = ggf_board(INITIAL_BOARD, BLACK);
  // The faults go from the outside in: the frame of the game, then boards with 63 cells, an
  // unknown side mark or another size, then the moves. A1 flanks nothing, W[F5] is out of turn, PA
  // is sent while black has moves, Z9 is off the board, and a second BO follows a move. The hex
  // escape in the last text ends at the bracket, which is no hex digit.
  const std::vector<std::string> refused = {
      "",
      "(;;)x",
      "(;GM[Othello]",
      "(;GM[Othello]BO[8 " + std::string(63, '-') + " *];)",
      "(;GM[Othello]BO[8 " + std::string(64, '-') + " x];)",
      "(;GM[Othello]BO[10 " + std::string(100, '-') + " *];)",
      "(;GM[Othello]TY[10]" + initial + ";)",
      "(;GM[Othello]" + initial + "B[A1];)",
      "(;GM[Othello]" + initial + "W[F5];)",
      "(;GM[Othello]" + initial + "B[PA];)",
      "(;GM[Othello]" + initial + "B[Z9];)",
      "(;GM[Othello]" + initial + "B[F5]" + initial + ";)",
      "(;GM[Othello]" + initial + "B[F5]b[F6];)",
      "(;GM[Othello]" + initial + "B[F5",
      "(;GM[Othello]" + initial + "\xff\xfe[F5];)",
  };
  for (const std::string& text : refused) {
    // Only the start of the reply is pinned, not the reason. Board and side are compared after
    // each refusal, so a game taken over halfway, such as one whose first move was good, would
    // show.
    const std::string reply = send("set game " + text);
    EXPECT_TRUE(reply.starts_with("status game refused: ")) << text << "\n" << reply;
    EXPECT_EQ(session_.board(), good.board) << text;
    EXPECT_EQ(session_.side_to_move(), good.side) << text;
  }
}

// A learned level, asked for by depth: go's move and value are the engine's
// own, the value in discs from the side to move.
TEST(NboardLearned, GoAnswersTheMoveAndMarginOfTheLevelTheDepthChose) {
  // The session is given this to make its engines with, so the level that a depth chooses is built
  // with the shipped weights, just as the engine compared with it below.
  const auto shipped = [](const PlayPolicy& policy) { return make_engine(policy, SHIPPED_WEIGHTS); };
  std::ostringstream out;
  NboardSession session(level_engine(1), out, shipped);
  ASSERT_TRUE(session.handle_line("set depth 7"));
  ASSERT_EQ(out.str(), "set myname othello6\n");
  // One engine serves all three seeds, as the session's own does, so both meet the same positions
  // in the same order.
  std::unique_ptr<Engine> same = std::move(shipped(policy_for_level(6)).engine);
  ASSERT_NE(same, nullptr);
  for (const std::uint64_t seed : {11u, 12u, 13u}) {
    // The seeds 11, 12 and 13 ask for 41, 42 and 43 empty squares.
    const RandomPosition start = random_position(seed, 30 + static_cast<int>(seed));
    std::string squares;
    for (const int cell : start.board) squares += cell == BLACK ? '*' : cell == WHITE ? 'O' : '-';
    out.str("");
    ASSERT_TRUE(session.handle_line("set game (;GM[Othello]BO[8 " + squares +
                                    (start.side == BLACK ? " *" : " O") + "];)"));
    ASSERT_EQ(out.str(), "");
    ASSERT_TRUE(session.handle_line("go"));
    const EngineMove expected = same->choose_move(start.board, start.side);
    // The value has to be a margin before it can be read as discs below.
    ASSERT_TRUE(expected.value.is_margin());
    char value[32];
    // The margin is a whole number of discs seen from the side to move, so a lead of 6 is written
    // 6.00.
    std::snprintf(value, sizeof value, "%d.00", expected.value.margin_for(start.side));
    const std::string said = out.str();
    // The newline put before this text in the search ties it to the start of a line, and the last
    // slash ends the value. The time that follows differs from run to run and is not compared.
    const std::string move = "=== " + square_text(expected.row, expected.col) + "/" + value + "/";
    EXPECT_NE(said.find("\n" + move), std::string::npos) << said << "expected " << move;
  }
}

// The clock a GGF game carries: TI's main time and increment in the forms
// games write them, and the time each side's moves took.
TEST(NboardClock, GgfGamesCarryTheirClock) {
  struct Case {
    std::string ti;
    bool timed;
    double main_s, increment_s;
  };
  const std::vector<Case> cases = {
      {"", false, 0, 0},           {"TI[300]", true, 300, 0},
      {"TI[5:00]", true, 300, 0},  {"TI[1:00:30]", true, 3630, 0},
      {"TI[2.5]", true, 2.5, 0},   {"TI[15:00/2]", true, 900, 2},
      {"TI[0//0]", true, 0, 0},    {"TI[1:00//5:00]", true, 60, 0},
      {"TI[5:00/0:10/1:00]", true, 300, 10},
      // What cannot be read leaves the game without a clock, not refused.
      {"TI[soon]", false, 0, 0},   {"TI[-5]", false, 0, 0},
      {"TI[1:2:3:4]", false, 0, 0}, {"TI[]", false, 0, 0},
      // Huge times are held to the longest clock before any arithmetic.
      {"TI[99999999999999999999]", true, MAX_CLOCK_SECONDS, 0},
      {"TI[99999999999999999999:59/1e300]", true, MAX_CLOCK_SECONDS, MAX_CLOCK_SECONDS},
      {"TI[0.0001/0.5]", true, 0.0001, 0.5},
      {"TI[nan]", false, 0, 0},    {"TI[inf]", false, 0, 0},
  };
  const std::string board = ggf_board(INITIAL_BOARD, BLACK);
  for (const Case& c : cases) {
    Board position;
    int side = 0;
    std::string error;
    GgfClock clock;
    const std::string text =
        "(;GM[Othello]" + c.ti + board + "B[F5/0.50/2.5]W[F6//1]B[E6]W[f4/-1.00/0.25];)";
    ASSERT_TRUE(parse_ggf(text, position, side, error, &clock)) << text << ": " << error;
    EXPECT_EQ(c.timed, clock.timed) << c.ti;
    EXPECT_DOUBLE_EQ(c.main_s, clock.main_s) << c.ti;
    EXPECT_DOUBLE_EQ(c.increment_s, clock.increment_s) << c.ti;
    EXPECT_DOUBLE_EQ(2.5, clock.used_s[0]) << c.ti;
    EXPECT_DOUBLE_EQ(1.25, clock.used_s[1]) << c.ti;
    EXPECT_EQ(2, clock.moves[0]);
    EXPECT_EQ(2, clock.moves[1]);
  }
}

// The same as level_engine, but with the shipped weights.
std::unique_ptr<Engine> shipped_engine(int level) {
  return std::move(make_engine(policy_for_level(level), SHIPPED_WEIGHTS).engine);
}

// A set game command for a position without moves. The extra properties go in before the board.
std::string game_of(const RandomPosition& start, const std::string& properties) {
  return "set game (;GM[Othello]" + properties + ggf_board(start.board, start.side) + ";)";
}

// go under the game's clock: with the side's time used up, by the game's
// moves or by those sent after it, the move is legal and comes from a small
// part of the search; a game without a clock is searched as the level
// always searches.
TEST(NboardClock, TheGamesClockStopsTheLearnedSearch) {
  struct Case {
    RandomPosition start;
    std::string clock;  // the TI property
    std::vector<std::string> moves;  // sent after the game, times and all
  };
  // The board after F5, F6 and E6, played by the reference, to show that the moves sent with their
  // times were all taken.
  Board after_three = INITIAL_BOARD;
  reference::place_disc(BLACK, 4, 5, after_three);
  reference::place_disc(WHITE, 5, 5, after_three);
  reference::place_disc(BLACK, 5, 4, after_three);
  // The first two games leave no main time at all. In the third white has 60 seconds and is said
  // to have used 70 on F6, and after E6 it is white's turn again.
  const std::vector<Case> cases = {
      {random_position(21, 40), "TI[0]", {}},
      {random_position(23, 36), "TI[0:00/0/5:00]", {}},
      // White's minute goes on its one move.
      {{INITIAL_BOARD, BLACK, 1}, "TI[1:00]", {"move F5/0.00/1", "move F6/0.00/70", "move E6"}},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    // Level 9, whose own search spends most of a million nodes or more on
    // each of these positions.
    NboardSession free(shipped_engine(9), out), clocked(shipped_engine(9), out);
    ASSERT_TRUE(free.handle_line(game_of(c.start, "")));
    ASSERT_TRUE(clocked.handle_line(game_of(c.start, c.clock)));
    for (const std::string& move : c.moves) {
      ASSERT_TRUE(free.handle_line(move));
      ASSERT_TRUE(clocked.handle_line(move));
    }
    ASSERT_EQ(out.str(), "");
    // Taken before go, and from one session only, as both were sent the same position and moves.
    const Board board = free.board();
    const int side = free.side_to_move();
    if (!c.moves.empty()) {
      EXPECT_EQ(board, after_three);
    }
    ASSERT_TRUE(free.handle_line("go"));
    ASSERT_TRUE(clocked.handle_line("go"));
    // The saving is measured in nodes: if the free search takes 1,000,000, the clocked one must
    // stay under 250,000.
    EXPECT_LT(clocked.engine().nodes(), free.engine().nodes() / 4) << c.clock;
    const std::string said = out.str();
    std::istringstream lines(said);
    int moves = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("=== ")) continue;
      const int square = parse_square(line.substr(4, 2));
      ASSERT_GE(square, 0) << line;
      EXPECT_EQ(reference::check_move(board, side, square / 8, square % 8), 'T') << line;
      ++moves;
    }
    // One move from each session. Without this count a session that gave no move would go
    // unnoticed.
    EXPECT_EQ(moves, 2) << said;
  }
}

// In the learned levels' book, hint N answers the protocol's book lines,
// best first, for legal moves, and go plays one of the book's moves.
TEST(NboardHint, TheBookAnswersWithBookLines) {
  std::unique_ptr<Engine> engine = shipped_engine(10);
  LoadedBook loaded = load_engine_book(SHIPPED_STRONG_BOOK);
  ASSERT_NE(loaded.book, nullptr);
  engine->set_book(loaded.book);
  std::ostringstream out;
  NboardSession session(std::move(engine), out);
  ASSERT_TRUE(session.handle_line("hint 3"));
  std::istringstream lines(out.str());
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "status thinking");
  Board board;
  init_board(board);
  double last = 100;
  int books = 0;
  while (std::getline(lines, line) && line.starts_with("book ")) {
    std::istringstream words(line.substr(5));
    std::string square;
    double value = 0;
    ASSERT_TRUE(words >> square >> value) << line;
    const int k = parse_square(square.substr(0, 2));
    ASSERT_GE(k, 0) << line;
    // The book's line goes on past its first move.
    EXPECT_GE(play_line(square, board, BLACK), 2) << line;
    EXPECT_LE(value, last) << line;
    last = value;
    ++books;
  }
  EXPECT_EQ(books, 3) << out.str();
  EXPECT_EQ(line, "status");
}

// hint N: a search line for each of the N best moves (all of them when
// there are fewer), distinct and legal, best first; the first is worth what
// go's move is. Levels 1-5 rank no other move than their choice.
TEST(NboardHint, TheBestMovesBestFirstWithTheirValues) {
  for (const std::uint64_t seed : {31u, 32u, 33u}) {
    const RandomPosition start = random_position(seed, seed == 33u ? 14 : 34);
    int legal = 0;
    for (int k = 0; k < 64; ++k) legal += reference::check_move(start.board, start.side, k / 8, k % 8) == 'T';
    ASSERT_GT(legal, 3) << seed;
    for (const int level : {1, 6}) {
      for (const int count : {1, 3, 60}) {
        std::ostringstream out;
        NboardSession session(level == 1 ? level_engine(1) : shipped_engine(level), out);
        ASSERT_TRUE(session.handle_line(game_of(start, "")));
        ASSERT_TRUE(session.handle_line("hint " + std::to_string(count)));
        std::istringstream lines(out.str());
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        ASSERT_EQ(line, "status thinking");
        std::vector<int> squares;
        std::vector<double> values;
        while (std::getline(lines, line) && line.starts_with("search ")) {
          std::istringstream words(line.substr(7));
          std::string square, zero;
          double value = 0;
          int depth = 0;
          ASSERT_TRUE(words >> square >> value >> zero >> depth) << line;
          EXPECT_EQ(zero, "0") << line;
          EXPECT_GT(depth, 0) << line;
          const int at = parse_square(square.substr(0, 2));
          ASSERT_GE(at, 0) << line;
          // The best move's line reaches past it (level 1 looks two moves
          // ahead, its horizon keeping no move).
          const int length = play_line(square, start.board, start.side);
          if (values.empty()) {
            EXPECT_GE(length, 2) << line;
          }
          EXPECT_EQ(std::count(squares.begin(), squares.end(), at), 0) << line;
          if (!values.empty()) {
            EXPECT_LE(value, values.back()) << line;
          }
          squares.push_back(at);
          values.push_back(value);
        }
        EXPECT_EQ(line, "status");
        const std::size_t want = level == 1 ? 1 : std::min(count, legal);
        ASSERT_EQ(squares.size(), want) << seed << " level " << level << " hint " << count;
        // go's value is the first hint's.
        out.str("");
        ASSERT_TRUE(session.handle_line("go"));
        const std::string said = out.str();
        const std::size_t at = said.find("=== ");
        ASSERT_NE(at, std::string::npos) << said;
        const std::size_t slash = said.find('/', at);
        EXPECT_DOUBLE_EQ(values[0], std::stod(said.substr(slash + 1))) << said;
      }
    }
  }
}

TEST(NboardRun, HugeLinesAndJunkAreReportedAndPingStillAnswers) {
  MoveNumberGuard guard(1);
  std::string junk;
  // 37 is odd, so 256 steps in a row give every byte value once and the 768 bytes give each three
  // times. Newlines are among them, so the junk arrives as several lines.
  for (int k = 0; k < 3 * 256; ++k) junk += static_cast<char>((k * 37) & 0xff);
  // The last line has no newline at its end and must still be answered.
  std::istringstream in("ping 1\n" + std::string(20000, 'x') + "\n" + junk + "\nping 2");
  std::ostringstream out;
  EXPECT_EQ(run_nboard(in, out, level_engine(1)), 0);
  std::istringstream lines(out.str());
  std::vector<std::string> said;
  for (std::string line; std::getline(lines, line);) said.push_back(line);
  // Makes sure that said[1] and the last line are there to be read.
  ASSERT_GE(said.size(), 3u) << out.str();
  EXPECT_EQ(said.front(), "pong 1");
  EXPECT_EQ(said[1], "status line too long");
  // How many lines the junk is answered with is left open. Each answer between the long line's and
  // the last pong must be a status line.
  for (std::size_t k = 2; k + 1 < said.size(); ++k)
    EXPECT_TRUE(said[k].starts_with("status ")) << said[k];
  EXPECT_EQ(said.back(), "pong 2");
}

}  // namespace
