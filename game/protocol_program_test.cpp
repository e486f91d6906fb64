// --gtp and --nboard through the built program and its pipes: replies come
// one at a time as commands arrive, the level is the command line's, the
// end of input ends the program with status 0, and the game's own options
// are refused with them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board.h"
#include "testing/game_run.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ProtocolProgramTest : public testing::Test {
 protected:
  // Hands over all the input at once and returns when the program is done. Error output is
  // collected apart from the replies, so a test can require it to be empty.
  GameRun run(std::vector<std::string> arguments, const std::string& input) {
    GameSetup setup;
    setup.arguments = std::move(arguments);
    setup.input = input;
    setup.capture_errors = true;
    setup.time_limit_s = 300;
    return run_game(OTHELLO_BINARY, folder_, setup);
  }

  // Declared before folder_, which is made from it during construction.
  TempFolder temp_;
  const fs::path folder_ = temp_.make_folder("game");
};

TEST_F(ProtocolProgramTest, GtpAnswersAGuisOpeningAndAMove) {
  const GameRun r = run({"--gtp", "--level", "1"},
                        "protocol_version\n1 name\nlist_games\nset_game Othello\nboardsize 8\n"
                        "clear_board\ntime_settings 300 0 0\nplay black d3\n2 genmove white\n"
                        "play black pass\nfrobnicate\n3 quit\nname\n");
  EXPECT_EQ(r.exit_status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  // Nine commands are answered here. One sent with a number, such as "1 name", gets that number
  // back in "=1", and the five bare "=" belong to the commands from set_game to play, which have
  // nothing to report.
  const std::string head = "= 2\n\n=1 othello\n\n= Othello\n\n=\n\n=\n\n=\n\n=\n\n=\n\n=2 ";
  ASSERT_TRUE(r.output.starts_with(head)) << r.output;
  // White's answer to d3: a legal square, in capitals.
  const std::string vertex = r.output.substr(head.size(), 2);
  Board board = INITIAL_BOARD;
  // d3 is row 2, column 3: the letter gives the column and the digit, less one, the row. The check
  // of White's answer below reads its vertex the same way.
  place_disc(BLACK, 2, 3, board);
  ASSERT_TRUE(vertex[0] >= 'A' && vertex[0] <= 'H' && vertex[1] >= '1' && vertex[1] <= '8')
      << vertex;
  EXPECT_EQ(check_move(board, WHITE, vertex[1] - '1', vertex[0] - 'A'), 'T') << vertex;
  // Black still has a move, so the pass is refused as illegal. The output must end with the reply
  // to quit, which shows that the "name" sent after it is not answered.
  EXPECT_EQ(r.output.substr(head.size() + 2), "\n\n? illegal move\n\n? unknown command\n\n=3\n\n");
}

TEST_F(ProtocolProgramTest, EachReplyComesBeforeTheNextCommandIsSent) {
  GameSetup setup;
  setup.arguments = {"--gtp"};
  // A session is used because run sends everything up front and could not show a reply that was
  // held back until more input came.
  GameSession session(OTHELLO_BINARY, folder_, setup);
  const auto deadline = GameSession::Clock::now() + std::chrono::seconds(60);
  // A reply is complete at its empty line.
  const auto framed = [](const std::string& text) { return text.ends_with("\n\n"); };
  // White's d3 would turn nothing over and is refused, leaving the board as it was. Black's d3
  // adds one disc and turns one, making it 4 to 1, hence B+3.
  const std::vector<std::pair<std::string, std::string>> exchanges = {
      {"protocol_version\n", "= 2\n\n"},
      {"play white d3\n", "? illegal move\n\n"},
      {"play black d3\n", "=\n\n"},
      {"final_score\n", "= B+3\n\n"},
  };
  for (const auto& [command, reply] : exchanges) {
    ASSERT_TRUE(session.write_input(command));
    std::string text;
    ASSERT_TRUE(session.read_until(text, framed, deadline)) << command << text;
    EXPECT_EQ(text, reply) << command;
  }
  // The end of input ends the session as quit does.
  session.close_input();
  EXPECT_EQ(session.wait_for_exit(deadline), 0);
}

TEST_F(ProtocolProgramTest, NboardAnswersPingAndGoForTheSideToMove) {
  // The two runs of 27 dashes and the ten characters between them make 64 squares, the starting
  // position. After F5 and F6 it is Black's turn, so go must answer with a black move.
  const GameRun r = run({"--nboard", "--level=2"},
                        "nboard 2\nping 1\nset game (;GM[Othello]BO[8 " + std::string(27, '-') +
                            "O*------*O" + std::string(27, '-') + " *]B[F5]W[F6];)\ngo\n");
  EXPECT_EQ(r.exit_status, 0) << r.errors;
  ASSERT_TRUE(r.output.starts_with("pong 1\nstatus thinking\nnodestats ")) << r.output;
  const std::size_t move = r.output.find("=== ");
  ASSERT_NE(move, std::string::npos) << r.output;
  Board board = INITIAL_BOARD;
  // Replays F5 and F6, so that the program's answer is judged on the board it was given.
  place_disc(BLACK, 4, 5, board);
  place_disc(WHITE, 5, 5, board);
  // The square follows the four characters of "=== ".
  const std::string square = r.output.substr(move + 4, 2);
  EXPECT_EQ(check_move(board, BLACK, square[1] - '1', square[0] - 'A'), 'T') << r.output;
  EXPECT_TRUE(r.output.ends_with("\nstatus\n")) << r.output;
}

// The top level on a clock of a second a side: a whole game of genmove for
// either colour, every move legal by the rules, over in a small part of the
// minute the run is given (without the clock the level takes about a
// minute on the whole game).
TEST_F(ProtocolProgramTest, GtpPlaysAWholeGameOnATinyClock) {
  fs::copy_file(SHIPPED_WEIGHTS, folder_ / "weights.dat");
  fs::copy_file(SHIPPED_STRONG_BOOK, folder_ / "strong_book.dat");
  std::string input = "time_settings 1 0 0\n";
  // 70 requests for at most 60 moves leave ten to spare for passes and for requests made after the
  // game is over, which are answered with a pass too.
  for (int k = 0; k < 35; ++k) input += "genmove black\ngenmove white\n";
  input += "final_score\n";
  GameSetup setup;
  setup.arguments = {"--gtp", "--level", "10"};
  setup.input = input;
  setup.capture_errors = true;
  setup.time_limit_s = 60;
  const GameRun r = run_game(OTHELLO_BINARY, folder_, setup);
  ASSERT_FALSE(r.timed_out) << "the clock was not kept";
  EXPECT_EQ(r.exit_status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  std::vector<std::string> replies;
  // Cuts the output at the empty lines; each piece kept is a reply without its line ends.
  for (std::size_t at = 0, end; (end = r.output.find("\n\n", at)) != std::string::npos; at = end + 2)
    replies.push_back(r.output.substr(at, end - at));
  // One reply to time_settings, 70 to genmove and one to final_score.
  ASSERT_EQ(replies.size(), 72u) << r.output;
  EXPECT_EQ(replies[0], "=");
  Board board = INITIAL_BOARD;
  int moves = 0;
  for (int k = 0; k < 70; ++k) {
    const int colour = k % 2 == 0 ? BLACK : WHITE;
    // The reply to time_settings comes first, so request k is answered at k + 1.
    const std::string& reply = replies[k + 1];
    // 1 means that this colour has a move; with any other status the reply must be a pass and the
    // board stays as it is.
    if (turn_status(board, colour) != 1) {
      EXPECT_EQ(reply, "= pass") << k;
      continue;
    }
    // A move reads like "= D3": four characters, with the column letter at 2 and the row digit at
    // 3.
    ASSERT_EQ(reply.size(), 4u) << k << ": " << reply;
    const int row = reply[3] - '1', col = reply[2] - 'A';
    // Stops the test before an illegal move gets onto the board, where it would spoil the checks
    // that follow.
    ASSERT_EQ(check_move(board, colour, row, col), 'T') << k << ": " << reply;
    place_disc(colour, row, col, board);
    ++moves;
  }
  EXPECT_EQ(turn_status(board, BLACK), 0) << "the game ended";
  int black = 0, white = 0;
  count_discs(board, black, white);
  // Four discs are there at the start, each move adds one and turning discs over changes no total,
  // so a full board means 60 moves.
  EXPECT_EQ(moves, black + white - 4);
  const std::string score = black > white   ? "= B+" + std::to_string(black - white)
                            : white > black ? "= W+" + std::to_string(white - black)
                                            : "= 0";
  EXPECT_EQ(replies.back(), score);
}

TEST_F(ProtocolProgramTest, TheGamesOwnOptionsAreRefusedWithAProtocol) {
  // The protocol is named first in the message even when it was written last, as in the --review
  // case.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--gtp", "--nboard"}, "othello: --gtp cannot be used with --nboard\n"},
      {{"--nboard", "--assist"}, "othello: --nboard cannot be used with --assist\n"},
      {{"--gtp", "--record", "games.txt"}, "othello: --gtp cannot be used with --record\n"},
      {{"--gtp", "--continue", "games.txt"}, "othello: --gtp cannot be used with --continue\n"},
      {{"--review", "f5d6", "--gtp"}, "othello: --gtp cannot be used with --review\n"},
      {{"--gtp", "--glyph-width", "1"}, "othello: --gtp cannot be used with --glyph-width\n"},
  };
  for (const auto& [arguments, refusal] : cases) {
    std::vector<std::string> english = arguments;
    // The expected messages are in English, so the language is set here; --language itself is
    // accepted next to a protocol.
    english.push_back("--language=en");
    const GameRun r = run(english, "protocol_version\n");
    EXPECT_EQ(r.exit_status, 2) << refusal;
    EXPECT_EQ(r.errors, refusal);
    // The waiting protocol_version command gets no reply: the refusal comes before the protocol
    // starts.
    EXPECT_EQ(r.output, "") << refusal;
  }
  // The refused --record must not have created its games.txt either.
  EXPECT_TRUE(fs::is_empty(folder_)) << "nothing written";
}

}  // namespace
