// GTP sessions held in memory, as a GUI drives them: scripted exchanges,
// whole games checked against the plain rules, and bad input answered with
// errors while the session goes on.
#include "protocol/gtp.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/policy.h"
#include "protocol/squares.h"
#include "reference/rules.h"
#include "testing/move_number_guard.h"
#include "testing/random_game.h"

namespace {

std::unique_ptr<Engine> level_engine(int level) {
  return std::move(make_engine(policy_for_level(level)).engine);
}

// A session at level 1 and what it wrote for each line sent.
class GtpTest : public testing::Test {
 protected:
  std::string send(const std::string& line) {
    out_.str("");
    going_ = session_.handle_line(line);
    return out_.str();
  }

  MoveNumberGuard guard_{1};
  std::ostringstream out_;
  GtpSession session_{level_engine(1), out_};
  bool going_ = true;
};

struct Exchange {
  const char* command;
  const char* reply;  // "" for a line that gets none
};

TEST_F(GtpTest, ScriptedExchangeAsAGuiSendsIt) {
  const std::vector<Exchange> script = {
      {"protocol_version", "= 2\n\n"},
      {"1 name", "=1 othello\n\n"},
      {"known_command genmove", "= true\n\n"},
      {"known_command time_left", "= true\n\n"},
      {"known_command frobnicate", "= false\n\n"},
      {"list_games", "= Othello\n\n"},
      {"set_game Othello", "=\n\n"},
      {"set_game Go", "? unsupported game\n\n"},
      {"boardsize 8", "=\n\n"},
      {"boardsize 19", "? unacceptable size\n\n"},
      {"boardsize eight", "? boardsize not an integer\n\n"},
      {"clear_board", "=\n\n"},
      {"komi 6.5", "=\n\n"},
      {"komi much", "? komi not a float\n\n"},
      {"time_settings 300 0 0", "=\n\n"},
      {"time_settings 300", "? syntax error\n\n"},
      {"time_settings 300 -5 0", "? syntax error\n\n"},
      {"time_settings 0 1 0", "=\n\n"},
      {"time_settings 0 30 10", "=\n\n"},
      {"time_left black 280 0", "=\n\n"},
      {"time_left red 280 0", "? syntax error\n\n"},
      {"time_left white 20 -1", "? syntax error\n\n"},
      {"time_left white 20 5", "=\n\n"},
      {"final_score", "= 0\n\n"},
      {"undo", "? cannot undo\n\n"},
      {"play black d3", "=\n\n"},
      {"final_score", "= B+3\n\n"},
      {"undo", "=\n\n"},
      {"final_score", "= 0\n\n"},
      {"2 play B D3", "=2\n\n"},
      // Black moved: black again is out of turn while white can move.
      {"play black c4", "? illegal move\n\n"},
      {"play white a1", "? illegal move\n\n"},
      {"play white pass", "? illegal move\n\n"},
      {"play white z9", "? invalid vertex\n\n"},
      {"play white d33", "? invalid vertex\n\n"},
      {"play white", "? invalid vertex\n\n"},
      {"play purple c3", "? invalid color\n\n"},
      {"play white c3", "=\n\n"},
      {"final_score", "= 0\n\n"},
      {"frobnicate", "? unknown command\n\n"},
      {"7 frobnicate now", "?7 unknown command\n\n"},
      {"PROTOCOL_VERSION", "? unknown command\n\n"},
      {"", ""},
      {"   ", ""},
      {"# a comment", ""},
      {"name # the rest is a comment", "= othello\n\n"},
      {"\tpro\x07tocol_version\r", "= 2\n\n"},
      {"\x01\x02\x1b", ""},
      {"clear_board", "=\n\n"},
      {"final_score", "= 0\n\n"},
  };
  for (const Exchange& e : script) {
    EXPECT_EQ(send(e.command), e.reply) << e.command;
    EXPECT_TRUE(going_) << e.command;
  }
  EXPECT_EQ(send("3 quit"), "=3\n\n");
  EXPECT_FALSE(going_);
}

TEST_F(GtpTest, ListCommandsNamesEveryKnownCommandOnALine) {
  const std::string reply = send("list_commands");
  ASSERT_TRUE(reply.starts_with("= ")) << reply;
  ASSERT_TRUE(reply.ends_with("\n\n")) << reply;
  std::istringstream lines(reply.substr(2, reply.size() - 4));
  int count = 0;
  for (std::string command; std::getline(lines, command); ++count) {
    EXPECT_EQ(send("known_command " + command), "= true\n\n") << command;
  }
  EXPECT_EQ(count, 19);
}

TEST_F(GtpTest, ShowboardDrawsTheBoardAndWhoseTurnItIs) {
  send("play black d3");
  EXPECT_EQ(send("showboard"),
            "= \n"
            "  A B C D E F G H\n"
            "1 . . . . . . . . 1\n"
            "2 . . . . . . . . 2\n"
            "3 . . . X . . . . 3\n"
            "4 . . . X X . . . 4\n"
            "5 . . . X O . . . 5\n"
            "6 . . . . . . . . 6\n"
            "7 . . . . . . . . 7\n"
            "8 . . . . . . . . 8\n"
            "  A B C D E F G H\n"
            "X black 4  O white 1  white to move\n\n");
}

// Black's and white's discs by the plain rules.
std::string score_of(const Board& board) {
  int black = 0, white = 0;
  reference::count_discs(board, black, white);
  return black > white   ? "B+" + std::to_string(black - white)
         : white > black ? "W+" + std::to_string(white - black)
                         : "0";
}

// The reply's result: "= D3\n\n" gives "D3".
std::string result_of(const std::string& reply) {
  if (!reply.starts_with("= ") || !reply.ends_with("\n\n")) return "<" + reply + ">";
  return reply.substr(2, reply.size() - 4);
}

TEST_F(GtpTest, GenmoveForBothColoursPlaysAWholeGameByTheRules) {
  Board board = INITIAL_BOARD;
  int colour = BLACK, passes_in_a_row = 0, moves = 0;
  while (passes_in_a_row < 2) {
    const std::string vertex = result_of(send(colour == BLACK ? "genmove black" : "genmove w"));
    if (reference::turn_status(board, colour) == 1) {
      const int square = parse_square(vertex);
      ASSERT_GE(square, 0) << vertex;
      ASSERT_EQ(reference::check_move(board, colour, square / 8, square % 8), 'T') << vertex;
      EXPECT_EQ(vertex, square_text(square / 8, square % 8)) << "capitals";
      reference::place_disc(colour, square / 8, square % 8, board);
      passes_in_a_row = 0;
      ++moves;
    } else {
      ASSERT_EQ(vertex, "pass");
      ++passes_in_a_row;
    }
    ASSERT_EQ(session_.board(), board);
    colour = -colour;
  }
  EXPECT_EQ(reference::turn_status(board, BLACK), 0);
  EXPECT_GE(moves, 1);
  EXPECT_EQ(result_of(send("final_score")), score_of(board));
  // Every move and every pass is taken back, to the initial position.
  while (send("undo") == "=\n\n") {
  }
  EXPECT_EQ(session_.board(), INITIAL_BOARD);
}

TEST_F(GtpTest, GenmoveOutOfTurnStillAnswersForTheColourAsked) {
  send("play black d3");
  // Black again, though white is to move: black has a move and plays it.
  Board board = session_.board();
  const int square = parse_square(result_of(send("genmove black")));
  ASSERT_GE(square, 0);
  EXPECT_EQ(reference::check_move(board, BLACK, square / 8, square % 8), 'T');
  reference::place_disc(BLACK, square / 8, square % 8, board);
  EXPECT_EQ(session_.board(), board);
  EXPECT_EQ(session_.side_to_move(), WHITE);
}

// Random games, lopsided so that sides often must pass, played through
// play: passes are sent on some games and left out on the others, and out
// of turn moves are refused on the way.
TEST_F(GtpTest, PlayFollowsWholeGamesWithPassesSaidOrLeftOut) {
  int passes = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_EQ(send("clear_board"), "=\n\n");
    const bool say_passes = seed % 2 == 0;
    std::uint64_t state = seed;
    Board board = INITIAL_BOARD;
    int side = BLACK;
    for (int status; (status = reference::turn_status(board, side)) != 0; side = -side) {
      const std::string colour = side == BLACK ? "black " : "white ";
      const std::string other = side == BLACK ? "white " : "black ";
      if (status == -1) {
        ++passes;
        if (say_passes) {
          ASSERT_EQ(send("play " + colour + "pass"), "=\n\n");
        }
        continue;
      }
      // The opponent's moves are out of turn now.
      for (int k = 0; k < 64; ++k)
        if (reference::check_move(board, -side, k / 8, k % 8) == 'T') {
          ASSERT_EQ(send("play " + other + square_text(k / 8, k % 8)), "? illegal move\n\n");
          break;
        }
      ASSERT_EQ(send("play " + colour + "pass"), "? illegal move\n\n");
      const int square = pick_move(board, side, seed % 3 == 0 ? WHITE : BLACK, state);
      std::string vertex = square_text(square / 8, square % 8);
      if (seed % 4 == 1) vertex[0] = static_cast<char>(vertex[0] - 'A' + 'a');
      ASSERT_EQ(send("play " + colour + vertex), "=\n\n");
      reference::place_disc(side, square / 8, square % 8, board);
      ASSERT_EQ(session_.board(), board);
    }
    EXPECT_EQ(result_of(send("final_score")), score_of(board));
    EXPECT_EQ(result_of(send("genmove black")), "pass");
    EXPECT_EQ(session_.board(), board);
  }
  EXPECT_GT(passes, 0) << "the games must hold passes for the test to say anything";
}

// A midgame position reached by random moves sent with play, black or
// white to move; the colour to move next.
int play_random_moves(GtpSession& session, std::uint64_t seed, int moves) {
  std::uint64_t state = seed;
  for (int k = 0; k < moves && turn_status(session.board(), session.side_to_move()) == 1; ++k) {
    const int side = session.side_to_move();
    const int square = pick_move(session.board(), side, BLACK, state);
    session.handle_line(std::string(side == BLACK ? "play b " : "play w ") +
                        square_text(square / 8, square % 8));
  }
  return session.side_to_move();
}

// The clock reaches the learned levels' search: on a clock with no time
// left the move is legal and comes from a small part of the search; with no
// clock, or a clock of no limits (whose time_left is then ignored), the
// level searches as it always does, to the node.
TEST(GtpClock, AClockStopsTheLearnedSearchAndNoLimitsLeaveItAsItIs) {
  const auto engine = [] {
    return std::move(make_engine(policy_for_level(8), SHIPPED_WEIGHTS).engine);
  };
  // Positions where the level's own search spends about a million nodes.
  for (const std::uint64_t seed : {4u, 5u}) {
    std::ostringstream out;
    GtpSession free(engine(), out), unlimited(engine(), out), clocked(engine(), out);
    for (GtpSession* session : {&free, &unlimited, &clocked}) play_random_moves(*session, seed, 18);
    const int colour = free.side_to_move();
    ASSERT_EQ(turn_status(free.board(), colour), 1);
    const std::string name = colour == BLACK ? "black" : "white";
    const Board before = free.board();
    out.str("");
    ASSERT_TRUE(free.handle_line("genmove " + name));
    const std::string free_move = out.str();
    ASSERT_TRUE(unlimited.handle_line("time_settings 0 1 0"));
    ASSERT_TRUE(unlimited.handle_line("time_left " + name + " 0 0"));
    out.str("");
    ASSERT_TRUE(unlimited.handle_line("genmove " + name));
    EXPECT_EQ(free_move, out.str()) << seed;
    EXPECT_EQ(free.engine().nodes(), unlimited.engine().nodes()) << seed;

    ASSERT_TRUE(clocked.handle_line("time_settings 300 0 0"));
    ASSERT_TRUE(clocked.handle_line("time_left " + name + " 0 0"));
    out.str("");
    ASSERT_TRUE(clocked.handle_line("genmove " + name));
    const std::string reply = out.str();
    const int square = parse_square(reply.substr(2, 2));
    ASSERT_GE(square, 0) << reply;
    EXPECT_EQ(reference::check_move(before, colour, square / 8, square % 8), 'T') << reply;
    EXPECT_LT(clocked.engine().nodes(), free.engine().nodes() / 4) << seed;
  }
}

TEST(GtpRun, HugeLinesAndBinaryJunkAreRefusedAndTheSessionGoesOn) {
  MoveNumberGuard guard(1);
  std::string junk;
  for (int k = 0; k < 3 * 256; ++k) junk += static_cast<char>((k * 37) & 0xff);
  std::string input = "1 protocol_version\n" + std::string(100000, 'x') + "\n2 name\n" +
                      "play black " + std::string(5000, 'd') + "\n" + junk + "\n3 version\n";
  input += std::string("play \0black d3", 14) + "\n4 final_score";  // no final line feed
  std::istringstream in(input);
  std::ostringstream out;
  EXPECT_EQ(run_gtp(in, out, level_engine(1)), 0);
  const std::string replies = out.str();
  // Every reply is framed, one after another.
  std::vector<std::string> frames;
  for (std::size_t at = 0, end; at < replies.size(); at = end + 2) {
    end = replies.find("\n\n", at);
    ASSERT_NE(end, std::string::npos) << replies.substr(at);
    frames.push_back(replies.substr(at, end - at));
  }
  ASSERT_GE(frames.size(), 7u) << replies;
  EXPECT_EQ(frames.front(), "=1 2");
  EXPECT_EQ(frames[1], "? line too long");
  EXPECT_EQ(frames[2], "=2 othello");
  EXPECT_EQ(frames[3], "? line too long");
  for (std::size_t k = 4; k + 3 < frames.size(); ++k)
    EXPECT_TRUE(frames[k].starts_with("?")) << frames[k];
  EXPECT_TRUE(frames[frames.size() - 3].starts_with("=3 ")) << frames[frames.size() - 3];
  // The NUL is dropped, so the move is played and scored.
  EXPECT_EQ(frames[frames.size() - 2], "=");
  EXPECT_EQ(frames.back(), "=4 B+3");
}

TEST(GtpRun, QuitEndsTheSessionBeforeTheRestOfTheInput) {
  std::istringstream in("name\nquit\nname\n");
  std::ostringstream out;
  EXPECT_EQ(run_gtp(in, out, level_engine(1)), 0);
  EXPECT_EQ(out.str(), "= othello\n\n=\n\n");
}

}  // namespace

namespace {

// analyze COLOR: the move genmove then plays, the margin it expects and a
// best line that starts with that move and is legal from the position; the
// board is not moved by it. Level 1 gives no margin in the midgame.
TEST(GtpAnalyze, TheMoveItsValueAndALegalLineWithoutPlaying) {
  for (const int level : {1, 6}) {
    MoveNumberGuard guard(1);
    std::ostringstream out;
    GtpSession session(level == 1 ? level_engine(1)
                                  : std::move(make_engine(policy_for_level(level), SHIPPED_WEIGHTS).engine),
                       out);
    const auto send = [&](const std::string& line) {
      out.str("");
      session.handle_line(line);
      return out.str();
    };
    send("play b f5");
    send("play w d6");
    const std::string before = send("showboard");
    const std::string reply = send("analyze b");
    ASSERT_TRUE(reply.starts_with("= ") && reply.ends_with("\n\n")) << reply;
    std::istringstream words(reply.substr(2));
    std::string vertex, value;
    ASSERT_TRUE(words >> vertex >> value) << reply;
    std::vector<std::string> line;
    for (std::string move; words >> move;) line.push_back(move);
    ASSERT_FALSE(line.empty()) << reply;
    EXPECT_EQ(line.front(), vertex) << reply;
    if (level == 1) {
      EXPECT_EQ(value, "?") << reply;
      EXPECT_GE(line.size(), 2u) << reply;
    } else {
      EXPECT_TRUE(value[0] == '+' || value[0] == '-') << reply;
      EXPECT_GE(line.size(), 3u) << reply;
    }
    EXPECT_EQ(send("showboard"), before);
    Board board = session.board();
    int side = BLACK;
    for (const std::string& move : line) {
      if (move == "PA") {
        EXPECT_EQ(reference::turn_status(board, side), -1) << reply;
      } else {
        const int at = parse_square(move);
        ASSERT_GE(at, 0) << reply;
        ASSERT_EQ(reference::check_move(board, side, at / 8, at % 8), 'T') << reply;
        reference::place_disc(side, at / 8, at % 8, board);
      }
      side = -side;
    }
    EXPECT_EQ(send("genmove b"), "= " + vertex + "\n\n");
    EXPECT_EQ(send("analyze x"), "? invalid color\n\n");
  }
}

}  // namespace
