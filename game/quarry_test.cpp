// Quarry, a GTK board program, plays othello --gtp against gtp-rhino under
// a virtual X server (tools/quarry_game drives it as a user would): its
// own logs of both engines' GTP streams must hold one whole game, every
// move legal by the plain rules, the two engines told the same moves, the
// clock sent, and the game at its end. The screenshot of the final board
// stays in the build folder (quarry/final.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "reference/rules.h"

namespace {

namespace fs = std::filesystem;

struct Exchange {
  std::string command;
  std::string reply;  // the reply's first line
};

// A log Quarry writes with --gtp-log: "> command" lines, each followed by
// its reply indented by two blanks.
std::vector<Exchange> read_log(const fs::path& path) {
  std::ifstream in(path);
  std::vector<Exchange> exchanges;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("> ")) {
      exchanges.push_back({line.substr(2), ""});
    } else if (!exchanges.empty() && exchanges.back().reply.empty() && line.size() > 2) {
      exchanges.back().reply = line.substr(2);
    }
  }
  return exchanges;
}

// row * 8 + col of a vertex in either case; -1 otherwise.
int square_of(const std::string& vertex) {
  if (vertex.size() != 2) return -1;
  const char column = static_cast<char>(vertex[0] | 0x20), row = vertex[1];
  if (column < 'a' || column > 'h' || row < '1' || row > '8') return -1;
  return (row - '1') * 8 + (column - 'a');
}

struct Move {
  int side;
  int square;
};

// The moves of the game an engine's log shows: those it was told with play
// and those it answered genmove with.
std::vector<Move> moves_of(const std::vector<Exchange>& log) {
  std::vector<Move> moves;
  for (const Exchange& e : log) {
    std::istringstream words(e.command);
    std::string name, colour, vertex;
    words >> name >> colour >> vertex;
    const int side = colour.starts_with("b") ? BLACK : WHITE;
    if (name == "play") moves.push_back({side, square_of(vertex)});
    if (name == "genmove") moves.push_back({side, square_of(e.reply.substr(e.reply.find(' ') + 1))});
  }
  return moves;
}

TEST(Quarry, PlaysAWholeGameAgainstOthelloGtpUnderAVirtualXServer) {
  const fs::path out = QUARRY_OUT;
  const std::string command = std::string("'") + QUARRY_GAME + "' '" + OTHELLO_BINARY + "' '" +
                              out.string() + "' 3 > '" + out.string() + ".txt' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "Quarry, Xvfb or xdotool is not installed (make deps)";
  ASSERT_EQ(WEXITSTATUS(status), 0) << command;

  // Quarry's two logs: ours is the engine that calls itself othello.
  std::vector<Exchange> ours, theirs;
  for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
    if (!entry.path().filename().string().starts_with("gtp.")) continue;
    const std::vector<Exchange> log = read_log(entry.path());
    bool is_ours = false;
    for (const Exchange& e : log) is_ours |= e.command == "name" && e.reply == "= othello";
    (is_ours ? ours : theirs) = log;
  }
  ASSERT_FALSE(ours.empty()) << "no log of othello --gtp in " << out;
  ASSERT_FALSE(theirs.empty()) << "no log of gtp-rhino in " << out;
  // What a GUI says before a game: the game, the board, a new game, the clock.
  std::vector<std::string> commands;
  for (const Exchange& e : ours) commands.push_back(e.command);
  for (const char* expected : {"set_game Othello", "boardsize 8", "clear_board", "time_settings 60 0 0"})
    EXPECT_NE(std::find(commands.begin(), commands.end(), expected), commands.end()) << expected;
  for (const Exchange& e : ours) {
    EXPECT_TRUE(e.reply.starts_with("=")) << e.command << ": " << e.reply;
  }

  const std::vector<Move> moves = moves_of(ours);
  const std::vector<Move> told = moves_of(theirs);
  ASSERT_EQ(moves.size(), told.size());
  Board board = INITIAL_BOARD;
  int side = BLACK, ours_moved = 0;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    EXPECT_EQ(moves[k].side, told[k].side) << k;
    EXPECT_EQ(moves[k].square, told[k].square) << k;
    // A side without a move is passed over in silence.
    if (reference::turn_status(board, side) == -1) side = -side;
    ASSERT_EQ(moves[k].side, side) << "move " << k << " out of turn";
    const int square = moves[k].square;
    ASSERT_GE(square, 0) << k;
    ASSERT_EQ(reference::check_move(board, side, square / 8, square % 8), 'T') << k;
    reference::place_disc(side, square / 8, square % 8, board);
    ours_moved += side == WHITE;
    side = -side;
  }
  EXPECT_EQ(reference::turn_status(board, side), 0) << "the game is over";
  EXPECT_GT(ours_moved, 10);
  EXPECT_TRUE(fs::exists(out / "final.xwd"));
}

}  // namespace
