// othello --gtp against another GTP engine, Debian's gtp-rhino, through
// the outside arbiter (testing/gtp_arbiter.h): whole games with either
// colour, every move checked by the plain rules, and both programs scoring
// the board at the end as the rules do, which they can only do if they
// read every vertex alike. The arbiter itself is checked on an engine that breaks the
// rules in each way it can.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reference/rules.h"
#include "testing/gtp_arbiter.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path GTP_RHINO = "/usr/games/gtp-rhino";

// The score as GTP writes it, by the plain rules' count of board; with
// empties_to_winner the empty squares of a game that ended early count for
// the winner, as gtp-rhino counts them (and tournaments do).
std::string score_of(const Board& board, bool empties_to_winner = false) {
  int black = 0, white = 0;
  reference::count_discs(board, black, white);
  const int empty = empties_to_winner ? 64 - black - white : 0;
  return black > white   ? "B+" + std::to_string(black - white + empty)
         : white > black ? "W+" + std::to_string(white - black + empty)
                         : "0";
}

TEST(GtpOpponent, WholeGamesAgainstGtpRhinoWithEitherColour) {
  if (!fs::exists(GTP_RHINO)) GTEST_SKIP() << GTP_RHINO << " is not installed (make deps)";
  TempFolder temp;
  const fs::path ours = temp.make_folder("othello"), theirs = temp.make_folder("rhino");
  fs::copy_file(SHIPPED_WEIGHTS, ours / "weights.dat");
  const GtpProgram othello{OTHELLO_BINARY, {"--gtp", "--level", "6"}};
  const GtpProgram rhino{GTP_RHINO, {"--level=2"}};
  int passes = 0;
  for (const bool rhino_black : {true, false}) {
    SCOPED_TRACE(rhino_black ? "gtp-rhino black" : "othello black");
    GtpPlayer a(othello, ours), b(rhino, theirs);
    GtpPlayer& black = rhino_black ? b : a;
    GtpPlayer& white = rhino_black ? a : b;
    // A few opening moves given, then each engine on its own.
    const GtpGame game = play_gtp_game(black, white, {19, 18}, 120);
    ASSERT_EQ(game.fault, "");
    Board board = INITIAL_BOARD;
    int side = BLACK;
    for (const int square : game.moves) {
      if (square < 0) {
        ASSERT_EQ(reference::turn_status(board, side), -1) << "a pass with a move";
        ++passes;
      } else {
        ASSERT_EQ(reference::check_move(board, side, square / 8, square % 8), 'T')
            << gtp_vertex(square);
        reference::place_disc(side, square / 8, square % 8, board);
      }
      side = -side;
    }
    EXPECT_EQ(reference::turn_status(board, side), 0) << "the game went to its end";
    EXPECT_EQ(game.ms[0].size() + game.ms[1].size() + 2, game.moves.size() - passes);
    std::string ours_said, theirs_said;
    ASSERT_TRUE(a.command("final_score", ours_said));
    ASSERT_TRUE(b.command("final_score", theirs_said));
    EXPECT_EQ(ours_said, score_of(board));
    EXPECT_EQ(theirs_said, score_of(board, true));
    passes = 0;
  }
}

// An engine that answers genmove with reply and every other command with
// success, as a shell script.
GtpProgram scripted_engine(const std::string& reply) {
  return {"/bin/sh",
          {"-c",
           "while read -r line; do case \"$line\" in "
           "genmove*) [ \"$0\" = silent ] || printf '%s\\n\\n' \"$0\";; "
           "quit*) printf '=\\n\\n'; exit 0;; "
           "*) printf '=\\n\\n';; esac; done",
           reply}};
}

TEST(GtpArbiter, EveryWayOfBreakingTheGameIsCaught) {
  TempFolder temp;
  const fs::path ours = temp.make_folder("othello"), theirs = temp.make_folder("script");
  struct Case {
    std::string reply;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"= a1", "black played a1, which is not a legal move"},
      {"= z9", "black played z9, which is not a legal move"},
      {"= pass", "black passed with a legal move"},
      {"= PASS", "black passed with a legal move"},
      {"? not now", "black answered genmove with an error: not now"},
      {"silent", "black answered genmove with an error: no reply"},
      {"=", "black played , which is not a legal move"},
  };
  for (const Case& c : cases) {
    GtpPlayer black(scripted_engine(c.reply), theirs);
    GtpPlayer white(GtpProgram{OTHELLO_BINARY, {"--gtp", "--level", "1"}}, ours);
    const GtpGame game = play_gtp_game(black, white, {}, 2);
    EXPECT_EQ(game.faulty, BLACK) << c.reply;
    EXPECT_EQ(game.fault, c.fault) << c.reply;
  }
  // The same engine told the right moves plays on until its own turn:
  // othello, white, answers legally throughout the opening and its moves.
  GtpPlayer black(scripted_engine("= d3"), theirs);
  GtpPlayer white(GtpProgram{OTHELLO_BINARY, {"--gtp", "--level", "1"}}, ours);
  const GtpGame game = play_gtp_game(black, white, {19}, 10);
  EXPECT_EQ(game.faulty, BLACK);
  EXPECT_EQ(game.fault, "black played d3, which is not a legal move");
  ASSERT_EQ(game.moves.size(), 2u);
  EXPECT_EQ(game.moves[0], 19);
  EXPECT_EQ(reference::check_move(
                [&] {
                  Board board = INITIAL_BOARD;
                  reference::place_disc(BLACK, 2, 3, board);
                  return board;
                }(),
                WHITE, game.moves[1] / 8, game.moves[1] % 8),
            'T');
}

}  // namespace
