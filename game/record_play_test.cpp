// --continue and --review through the built game, on records the game
// itself wrote, on damaged ones and on a move string of another program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_text.h"
#include "board/replay.h"
#include "console/platform.h"
#include "search/endgame.h"
#include "search/search_context.h"
#include "testing/book_files.h"
#include "testing/drawn_board.h"
#include "testing/game_run.h"
#include "testing/japanese_text.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Google Test builds a new fixture for each test, so no test sees another's rec.txt. Within a
// test, rec.txt in folder_ is the state shared by the helpers and the game runs: a run appends to
// it, record_lines() reads it back and write_record() replaces it.
class RecordPlayTest : public testing::Test {
 protected:
  // The review's search reads it.
  void SetUp() override { fs::copy_file(SHIPPED_WEIGHTS, folder_ / "weights.dat"); }

  // Hands the game its whole input at once, so the input ends after the last line given; a game
  // still waiting for a move then stops there. Use a GameSession instead where a prompt must be
  // seen before the next input is written.
  GameRun run(const std::string& input, std::vector<std::string> arguments) {
    GameSetup setup;
    setup.input = input;
    setup.arguments = std::move(arguments);
    setup.capture_errors = true;
    return run_game(OTHELLO_BINARY, folder_, setup);
  }

  // Reads the file afresh on each call, so call it again after a run that may have appended. A
  // file that is not there gives no lines, which is why callers check the size or use at(0), whose
  // exception fails the test.
  std::vector<std::string> record_lines() {
    std::ifstream file(folder_ / "rec.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  // Replaces whatever the file held. The stream is a temporary, closed at the end of the
  // statement, so the text is written out before a following run opens the file.
  void write_record(const std::string& text) {
    std::ofstream(folder_ / "rec.txt", std::ios::binary) << text;
  }

  // Must stay declared before folder_, whose initializer calls it: members are initialized in the
  // order of their declaration.
  TempFolder temp_;
  const fs::path folder_ = temp_.make_folder("game");
};

// The value of key up to the next blank: "end" in "... end=resigned:white date=..." gives
// "resigned:white". The blank required before the key keeps it from matching the tail of a longer
// word. A missing field gives "", the same as an empty one.
std::string field(const std::string& line, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(line, m, std::regex(" " + key + "=([^ ]*)"))) return "";
  return m[1];
}

// The board after the moves of a record line ("d3f5..."), and the side to move.
Board replayed(const std::string& moves) {
  return replay_moves(squares_from_moves(moves)).board;
}

// The rows of a review's table: move number, colour, played, best, cost.
struct Row {
  int number;
  std::string colour, played, best;
  // In discs; -1 where the table shows "-" instead of a number, so sums must leave negative values
  // out.
  int cost;
};
// Takes the rows of either language, so that the two tables can be compared. A line counts only if
// it has a number, a colour word, two squares and a cost, which skips the headings and the chart.
// The match takes the line end before a row but not the one after it, which the next row needs for
// its own match.
std::vector<Row> review_rows(const std::string& out) {
  std::vector<Row> rows;
  const std::regex row("\\n +(\\d+)  (黒|白|black|white) +([a-h][1-8]) +([a-h][1-8]) +(\\d+|-) ");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), row); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    rows.push_back({std::stoi(m[1]), m[2], m[3], m[4], m[5] == "-" ? -1 : std::stoi(m[5])});
  }
  return rows;
}

// Takes one game through its whole life: left after two moves, continued to its end, then
// reviewed. Each stage works on the record the stage before it wrote, so the order of the runs
// matters.
TEST_F(RecordPlayTest, GameLeftIsContinuedFinishedAndReviewed) {
  // Left with Ctrl-D at the third move's prompt.
  ASSERT_EQ(1, run("1\n2 3\n", {"--level", "1", "--record", "rec.txt"}).exit_status);
  const std::vector<std::string> left = record_lines();
  ASSERT_EQ(1u, left.size());
  ASSERT_EQ("unfinished", field(left[0], "end")) << left[0];
  const std::string moves = left[0].substr(0, left[0].find(' '));
  // Two moves of two characters each, the player's d3 (typed as "2 3", row and column counted from
  // 0) and the computer's answer. The game therefore resumes at move 3 with black to move.
  ASSERT_EQ(4u, moves.size());

  {
    GameSetup setup;
    setup.arguments = {"--continue", "rec.txt"};
    GameSession session(OTHELLO_BINARY, folder_, setup);
    std::string out;
    const std::string prompt = "(3)次は黒の番です　縦/横 を入力 ";
    // Nothing is written until the prompt has come, so the output up to here is only what the
    // resumed game says by itself, and exactly one board can be expected in it.
    ASSERT_TRUE(session.read_until(out, [&](const std::string& s) { return s.ends_with(prompt); },
                                   Clock::now() + std::chrono::seconds(60)))
        << out;
    EXPECT_TRUE(out.starts_with(
        "rec.txt の 1 行目の対局を 3 手目から続けます。あなたは黒（○）、コンピュータは強さ 1 です\n"))
        << out;
    std::vector<Board> boards;
    EXPECT_EQ("", read_boards_in_output(out, boards));
    ASSERT_EQ(1u, boards.size()) << out;
    EXPECT_EQ(replayed(moves), boards[0]);
    // The rest of a game that takes the first legal square each time.
    const std::string script = scripted_game(1);
    // The script's first line is dropped because it answers the question of which side to play. A
    // continued game takes the side from the record and asks for a move at once.
    ASSERT_TRUE(session.write_input(script.substr(script.find('\n') + 1)));
    session.close_input();
    // Read to the end, so that the game never waits on a full pipe.
    const auto deadline = Clock::now() + std::chrono::seconds(300);
    // The condition is never true, so this reads until the output ends or the deadline passes. The
    // wait for the exit below shares that deadline.
    session.read_until(out, [](const std::string&) { return false; }, deadline);
    // Status 1 although the game was played out: the output stops at a prompt that still waits for
    // input.
    EXPECT_EQ(1, session.wait_for_exit(deadline));
    EXPECT_TRUE(out.ends_with("何か入力して下さい")) << out.substr(out.size() - 300);
  }
  const std::vector<std::string> lines = record_lines();
  // Continuing appends a second line instead of rewriting the first. The new line holds the whole
  // game from move 1, hence the checks that it starts with the earlier moves and is longer than
  // they are.
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(left[0], lines[0]);  // the line left as it was
  EXPECT_TRUE(lines[1].starts_with(moves)) << lines[1];
  EXPECT_GT(lines[1].find(' '), moves.size());
  EXPECT_EQ("player", field(lines[1], "black"));
  // Level 1 was not given on the command line of the continued game; it came from the record.
  EXPECT_EQ("computer:1", field(lines[1], "white"));
  EXPECT_EQ("no", field(lines[1], "assist"));
  EXPECT_EQ("finished", field(lines[1], "end"));

  // Nothing left to continue: the game was carried on to its end.
  const GameRun again = run("", {"--continue", "rec.txt"});
  EXPECT_EQ(2, again.exit_status);
  EXPECT_EQ("othello: rec.txt: 続きから打てる対局（end=unfinished か投了）がありません\n", again.errors);
  EXPECT_EQ("", again.output);

  // The review of the finished game: the player's (black's) moves, the
  // computer's listed too.
  const GameRun review = run("", {"--review", "rec.txt:2"});
  EXPECT_EQ(0, review.exit_status) << review.errors;
  const std::string& out = review.output;
  EXPECT_TRUE(out.starts_with("rec.txt の 2 局目の検討: ")) << out;
  const std::vector<Row> rows = review_rows(out);
  const std::string played = lines[1].substr(0, lines[1].find(' '));
  const Replay replay = replay_moves(squares_from_moves(played));
  // At two characters a move, this shows that every recorded move could be replayed. Passes are
  // not written in the string; the replay finds them.
  ASSERT_EQ(played.size(), 2 * replay.played()) << played;
  ASSERT_EQ(replay.played(), rows.size()) << out;
  int lost = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // The mover comes from the replay and not from k being even or odd, because after a pass the
    // same side moves twice running.
    EXPECT_EQ(replay.movers[k] == BLACK ? "黒" : "白", rows[k].colour);
    EXPECT_EQ(static_cast<int>(k) + 1, rows[k].number);
    EXPECT_EQ(played.substr(2 * k, 2), rows[k].played);
    // A cost above 0 means another move was better, so the best square must differ from the one
    // played. Nothing is asked of a cost of 0, as two moves can be equally good.
    if (rows[k].cost > 0) {
      EXPECT_NE(rows[k].played, rows[k].best);
    }
    // The player was black, so only black's costs are summed. If black's rows read 2, -, 0 and 3,
    // the second is held as -1 and left out, and the total is 5.
    if (rows[k].cost >= 0 && replay.movers[k] == BLACK) lost += rows[k].cost;
  }
  EXPECT_NE(std::string::npos, out.find("損した石の合計: 黒 " + std::to_string(lost) + " 石\n")) << out;
  // The chart: nine rows of one column per move.
  const std::regex chart_row(" *[+-]\\d+ \\|([ *X-]*)");
  int chart_rows = 0;
  for (const std::string& line : split_lines(out)) {
    std::smatch m;
    if (!std::regex_match(line, m, chart_row)) continue;
    ++chart_rows;
    EXPECT_EQ(played.size() / 2, m[1].length()) << line;
  }
  EXPECT_EQ(9, chart_rows) << out;
  // The last game is the default.
  EXPECT_EQ(out.substr(out.find('\n')), run("", {"--review", "rec.txt"}).output.substr(out.find('\n')));
}

// The player takes white here, so the computer opens with f5 and the player resigns at move 2. A
// resigned game can be taken up like one left with Ctrl-D, and ends as a second line.
TEST_F(RecordPlayTest, ResignedGameIsContinuedWithItsColoursAndAssist) {
  ASSERT_EQ(1, run("-1\nq\nbye\n", {"-a", "--record", "rec.txt"}).exit_status);
  // One black move from the start makes 4-1: the disc placed, the one it turns and the two black
  // had.
  ASSERT_TRUE(record_lines().at(0).starts_with("f5 4-1 ")) << record_lines()[0];
  GameSetup setup;
  setup.arguments = {"--continue", "rec.txt"};
  GameSession session(OTHELLO_BINARY, folder_, setup);
  std::string out;
  const std::string prompt = "(2)次は白の番です　縦/横 を入力 ";
  ASSERT_TRUE(session.read_until(out, [&](const std::string& s) { return s.ends_with(prompt); },
                                 Clock::now() + std::chrono::seconds(60)))
      << out;
  // Neither the assist line nor level 3 was asked for on this command line. The first comes from
  // assist=yes in the record, the second from its computer:3.
  EXPECT_TRUE(out.starts_with(
      "rec.txt の 1 行目の対局を 2 手目から続けます。あなたは白（●）、コンピュータは強さ 3 です\n"
      "・ が打てる場所、u で一手戻し、h でヒント、q で投了です\n"))
      << out;
  // Under --assist the computer's last move is named.
  EXPECT_NE(std::string::npos, out.find("コンピュータの手は 縦 4 横 5（f5）")) << out;
  // Moves may be typed as a square as well as by row and column: f4 is the same as "3 5".
  ASSERT_TRUE(session.write_input("h\nf4\nq\nbye\n"));
  session.close_input();
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  session.read_until(out, [](const std::string&) { return false; }, deadline);
  EXPECT_EQ(1, session.wait_for_exit(deadline));
  // The hint names a square; at move 2 level 3 scores in points, so no margin.
  EXPECT_TRUE(std::regex_search(out, std::regex("ヒント: 縦 [0-7] 横 [0-7]（[a-h][1-8]）がよさそうです\n")))
      << out;
  const std::vector<std::string> lines = record_lines();
  ASSERT_EQ(2u, lines.size());
  // Only the start is compared, because the computer may have answered f4 before the player
  // resigned.
  EXPECT_TRUE(lines[1].starts_with("f5f4")) << lines[1];
  EXPECT_EQ("computer:3", field(lines[1], "black"));
  EXPECT_EQ("player", field(lines[1], "white"));
  EXPECT_EQ("yes", field(lines[1], "assist"));
  EXPECT_EQ("resigned:white", field(lines[1], "end"));
}

// Plays a fixed game to a late position, solves it here with the engine's own endgame search, and
// expects the hint of the built game to state the same margin.
TEST_F(RecordPlayTest, HintInTheSolversReachSaysTheExactMargin) {
  // A game of first legal squares left at 14 empty squares, black to move.
  Board board = INITIAL_BOARD;
  int side = BLACK, number = 1;
  std::string moves;
  for (;;) {
    // The pass has to be settled before the test below, so that side is the one really to move
    // when the loop stops. A pass changes neither moves nor number.
    if (turn_status(board, side) == -1) side = -side;
    // Stopping only on black's turn matches the record written below, where black is the player
    // and is asked for the next move.
    if (std::count(board.begin(), board.end(), EMPTY) <= 14 && side == BLACK) break;
    int square = 0;
    while (check_move(board, side, square / 8, square % 8) != 'T') ++square;
    place_disc(side, square / 8, square % 8, board);
    // Column letter first, then row digit: square 37 is row 4, column 5, which gives "f5".
    moves += {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
    side = -side;
    // The number of the next move, one more than the moves made. With 14 squares empty, 64 - 4 -
    // 14 = 46 moves have been made and number is 47.
    ++number;
  }
  ASSERT_EQ(1, turn_status(board, BLACK));
  int black, white;
  // The counts are taken from the board because the reader compares them with the position it
  // replays and refuses the line if they differ.
  count_discs(board, black, white);
  write_record(moves + " " + std::to_string(black) + "-" + std::to_string(white) +
               " black=player white=computer:3 assist=yes end=unfinished date=2026-12-14T04:05:06Z\n");
  // The margin the solver gives black there.
  int row, col;
  SearchContext context;
  SearchThread thread(context);
  // The full window from INT_MIN to INT_MAX asks for the exact value, not just a bound. The score
  // is in hundredths of a disc, so 400 is a margin of 4. Row and col are filled by the call and
  // not needed here.
  const int margin =
      search_endgame(thread, board, row, col, BLACK, 14, INT_MIN, INT_MAX, number) / 100;
  const GameRun hinted = run("h\nq\n", {"--continue", "rec.txt"});
  EXPECT_EQ(1, hinted.exit_status) << hinted.errors;
  // The margin is from black's side, which is the player's. 4 reads as a win by 4 discs, -6 as a
  // loss by 6 with the sign dropped, and 0 as a draw in words of its own.
  const std::string value = margin > 0   ? "。最善を尽くせば " + std::to_string(margin) + " 石勝ちです"
                            : margin < 0 ? "。最善を尽くしても " + std::to_string(-margin) + " 石負けです"
                                         : std::string("。最善を尽くせば引き分けです");
  // A solved hint calls the square the best move; the unsolved one in the test above only says
  // that it looks good.
  EXPECT_NE(std::string::npos, hinted.output.find("が最善手です" + value + "\n"))
      << value << "\n" << hinted.output;
}

TEST_F(RecordPlayTest, DamagedRecordsAreRefusedWithTheirLine) {
  const std::string good =
      "f5d6c3 5-2 black=player white=computer:2 assist=no end=unfinished date=2026-12-14T04:05:06Z\n";
  struct Case {
    std::string text;
    std::string error;  // the start of the line on standard error
  };
  // The first 30 characters of good end just after "white=". Without a line end, and with no game
  // before it, that is a line cut short. With a line end it is a whole line, refused for the field
  // it lacks. The bad line stands first, second or third, to check the line number in the message.
  const std::vector<Case> cases = {
      {"", "othello: rec.txt: 空のファイルです"},
      {good.substr(0, 30), "othello: rec.txt:1: 行が途中で切れています"},  // no game before it
      {good + good.substr(0, 30) + "\n", "othello: rec.txt:2: 項目 assist= がありません"},
      {good + good + "f5d6c3c3 5-2\n", "othello: rec.txt:3: 4 手目の c3 は打てない手です"},
      {good + "f5d6c3 5-2 black=player white=computer:2 assist=no end=unfinished "
              "date=2026-12-14T04:05:06Z rating=5\n",
       "othello: rec.txt:2: 知らない項目です: rating=5"},
      {"f5d6c3 5-3\n", "othello: rec.txt:1: 石の数 5-3 が手の並びの結果（5-2）と合いません"},
  };
  for (const Case& c : cases) {
    write_record(c.text);
    for (const char* option : {"--continue", "--review"}) {
      const GameRun refused = run("1\n", {option, "rec.txt"});
      EXPECT_EQ(2, refused.exit_status) << option << " " << c.text;
      // Both options must give the same message. The input is there to show that it goes unused:
      // the refusal comes before any output.
      EXPECT_TRUE(refused.errors.starts_with(c.error)) << option << " " << c.text << "\n" << refused.errors;
      EXPECT_EQ(1, std::count(refused.errors.begin(), refused.errors.end(), '\n')) << refused.errors;
      EXPECT_EQ("", refused.output);
    }
  }
  write_record(good);
  // Read exactly: no number wraps round to a game, and games count from 1.
  for (const std::string number : {"2", "0", "00", "4294967297", "2147483648", "18446744073709551617"}) {
    // The file holds one game, so a number that wrapped to 1 would be accepted: 4294967297 is 2^32
    // + 1 and 18446744073709551617 is 2^64 + 1. 2147483648 is one more than a 32-bit int holds.
    // The message repeats the number as typed, so "00" stays "00".
    const GameRun refused = run("", {"--review", "rec.txt:" + number});
    EXPECT_EQ(2, refused.exit_status) << number;
    EXPECT_EQ("othello: rec.txt: " + number + " 局目はありません（1 局まで）\n", refused.errors);
  }
  // The record is valid here, so it is the pair of options that is refused: this line already
  // gives the level. A transcript, which gives none, does take --level with --continue, as the
  // last test shows.
  EXPECT_EQ("othello: --continue は --level と一緒には使えません\n",
            run("", {"--continue", "rec.txt", "--level", "2"}).errors);
  EXPECT_EQ("othello: --review は --assist と一緒には使えません\n",
            run("", {"--review", "rec.txt", "-a"}).errors);
}

// In English the same game is taken up and reviewed the same way.
TEST_F(RecordPlayTest, ContinueAndReviewInEnglish) {
  ASSERT_EQ(1, run("1\n2 3\n", {"--level", "1", "--record", "rec.txt"}).exit_status);
  // Kept because the resumed run below appends to rec.txt; writing this line back makes the game
  // the only one again, and so the one --review takes by default.
  const std::string left = record_lines().at(0) + "\n";
  const GameRun resumed = run("", {"--language", "en", "--continue", "rec.txt"});
  EXPECT_EQ(1, resumed.exit_status) << resumed.errors;
  EXPECT_TRUE(resumed.output.starts_with(
      "Taking up the game in rec.txt (line 1) from move 3. You are black (○), the computer plays "
      "at level 1\n"))
      << resumed.output;
  EXPECT_FALSE(has_japanese(resumed.output)) << resumed.output;

  write_record(left);
  const GameRun japanese = run("", {"--review", "rec.txt"});
  const GameRun english = run("", {"--language", "en", "--review", "rec.txt"});
  EXPECT_EQ(0, english.exit_status) << english.errors;
  EXPECT_TRUE(english.output.starts_with("Review of rec.txt, game 1: 2 moves, discs "))
      << english.output;
  EXPECT_FALSE(has_japanese(english.output)) << english.output;
  const std::vector<Row> japanese_rows = review_rows(japanese.output);
  const std::vector<Row> english_rows = review_rows(english.output);
  ASSERT_EQ(2u, english_rows.size()) << english.output;
  ASSERT_EQ(japanese_rows.size(), english_rows.size()) << japanese.output;
  for (std::size_t k = 0; k < english_rows.size(); ++k) {
    // The colour is checked against the English word and not the other table, since it is the one
    // column that differs between languages. Two moves from the start hold no pass, so the sides
    // alternate.
    EXPECT_EQ(k == 0 ? "black" : "white", english_rows[k].colour);
    EXPECT_EQ(japanese_rows[k].number, english_rows[k].number);
    EXPECT_EQ(japanese_rows[k].played, english_rows[k].played);
    EXPECT_EQ(japanese_rows[k].best, english_rows[k].best);
    EXPECT_EQ(japanese_rows[k].cost, english_rows[k].cost);
  }

  // A game played in English goes on in English, at its level and with its
  // assist, saying the sides once.
  write_record("");
  ASSERT_EQ(1, run("1\n2 3\n", {"--language", "en", "--level", "2", "-a", "--record", "rec.txt"})
                   .exit_status);
  EXPECT_EQ("en", field(record_lines().at(0), "language")) << record_lines()[0];
  // No --language is given, so the English text can only come from language=en in the record.
  const GameRun taken_up = run("", {"--continue", "rec.txt"});
  EXPECT_TRUE(taken_up.output.starts_with(
      "Taking up the game in rec.txt (line 1) from move 3. You are black (○), the computer plays "
      "at level 2\n"
      "・ marks where you may move; u takes your move back, h gives a hint, q resigns\n"))
      << taken_up.output;
  EXPECT_FALSE(has_japanese(taken_up.output)) << taken_up.output;
  // The second line was written by the resumed run, which ended at once without a move. It must
  // carry the language and assist on, or continuing once more would lose them.
  EXPECT_EQ("en", field(record_lines().at(1), "language")) << record_lines()[1];
  EXPECT_EQ("yes", field(record_lines().at(1), "assist")) << record_lines()[1];
  // The command line's language still wins.
  write_record(record_lines().at(0) + "\n");
  EXPECT_TRUE(run("", {"--language", "ja", "--continue", "rec.txt"})
                  .output.starts_with("rec.txt の 1 行目の対局を 3 手目から続けます。"));

  write_record(left);
  EXPECT_EQ("othello: rec.txt: there is no game 2 (the file holds 1)\n",
            run("", {"--language", "en", "--review", "rec.txt:2"}).errors);
  EXPECT_EQ("othello: --continue cannot be used with --level\n",
            run("", {"--language", "en", "--continue", "rec.txt", "--level", "2"}).errors);
  write_record("f5d6c3c3 5-2\n");
  EXPECT_EQ("othello: rec.txt:1: move 4, c3, cannot be played\n",
            run("", {"--language", "en", "--continue", "rec.txt"}).errors);
}

TEST_F(RecordPlayTest, MoveStringOfAnotherProgramIsReviewedForBothSides) {
  // The same seven moves in five notations: lower and upper case, with blanks, with a result at
  // the end, and with move numbers. Each must give the same table; 7-4 adds up to 11, the 4
  // starting discs and 7 moves.
  for (const char* moves :
       {"f5d6c3d3c4f4f6", "F5D6C3D3C4F4F6", "F5 D6 C3 D3 C4 F4 F6", "f5 d6 c3 d3 c4 f4 f6 7-4",
        "1. f5 d6 2. c3 d3 3. c4 f4 4. f6"}) {
    const GameRun review = run("", {"--review", moves});
    EXPECT_EQ(0, review.exit_status) << review.errors;
    EXPECT_TRUE(review.output.starts_with("手の並びの検討: 7 手、石の数 7-4\n")) << review.output;
    const std::vector<Row> rows = review_rows(review.output);
    ASSERT_EQ(7u, rows.size()) << review.output;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(static_cast<int>(k) + 1, rows[k].number);
      EXPECT_EQ(k % 2 == 0 ? "黒" : "白", rows[k].colour);
      EXPECT_EQ(std::string("f5d6c3d3c4f4f6").substr(2 * k, 2), rows[k].played);
    }
  }
  // In a Shift-JIS locale the same review, every text in CP932, the chart too.
  GameSetup setup;
  setup.arguments = {"--review", "f5d6c3d3c4f4f6"};
  setup.capture_errors = true;
  setup.lc_all = "ja_JP.SJIS";
  const GameRun sjis = run_game(OTHELLO_BINARY, folder_, setup);
  EXPECT_EQ(0, sjis.exit_status);
  std::string want;
  // The expected bytes are the UTF-8 output of an ordinary run, converted here, so any text the
  // game left unconverted would show as a difference.
  platform_utf8_to_cp932(run("", {"--review", "f5d6c3d3c4f4f6"}).output, want);
  EXPECT_EQ(want, sjis.output);
  const GameRun bad = run("", {"--review", "f5d6c3c3"});
  EXPECT_EQ(2, bad.exit_status);
  // With no file to name, the message names the move string itself and gives no line number.
  EXPECT_EQ("othello: f5d6c3c3: 4 手目の c3 は打てない手です\n", bad.errors);
}

// A GGF file as NBoard and the servers write it, several games a file, is
// reviewed game by game; a transcript file is taken up by --continue, the
// player on the side whose turn comes next, and left as it was.
TEST_F(RecordPlayTest, GgfGamesAndTranscriptFilesAreReviewedAndContinued) {
  // The squares run row by row from a1: after 27 dashes the first O is index 27, row 3 and column
  // 3, which is d4. The * after the blank is the side to move, black.
  const std::string start =
      "BO[8 ---------------------------O*------*O--------------------------- *]";
  // The first game has two moves and the second seven, so taking the wrong one would show in the
  // heading. The second also has extra values after slashes, as in F5//1.2, which must not be read
  // as part of the move.
  write_file(folder_ / "games.ggf",
             "(;GM[Othello]PC[NBoard]PB[a]PW[b]TY[8]" + start + "B[F5]W[D6];)\n"
             "(;GM[Othello]PC[NBoard]TY[8]" + start + "B[F5//1.2]W[D6]B[C3/0.5/]W[D3]B[C4]W[F4]B[F6];)\n");
  const GameRun review = run("", {"--review", "games.ggf:2"});
  EXPECT_EQ(0, review.exit_status) << review.errors;
  EXPECT_TRUE(review.output.starts_with("games.ggf の 2 局目の検討: 7 手、石の数 7-4\n")) << review.output;
  EXPECT_EQ(7u, review_rows(review.output).size()) << review.output;

  // Two lines, yet one game: the six moves are read together, so play resumes at move 7 with black
  // to move, and the player gets black.
  const std::string transcript = "F5 D6 C3 D3\nC4 F4\n";
  write_file(folder_ / "moves.txt", transcript);
  GameSetup setup;
  setup.arguments = {"--continue", "moves.txt", "--level", "1"};
  setup.input = "";
  setup.capture_errors = true;
  const GameRun resumed = run_game(OTHELLO_BINARY, folder_, setup);
  EXPECT_EQ(1, resumed.exit_status) << resumed.errors;
  EXPECT_TRUE(resumed.output.starts_with(
      "moves.txt の 1 行目の対局を 7 手目から続けます。あなたは黒（○）、コンピュータは強さ 1 です\n"))
      << resumed.output;
  // A continued game from another program's file is not appended to it; the contents must be the
  // same to the byte.
  EXPECT_EQ(transcript, read_file(folder_ / "moves.txt"));
}

}  // namespace
