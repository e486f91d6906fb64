// --assist, --record and --level through the built game, with scripted input
// in a scratch folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "testing/game_run.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class AssistTest : public testing::Test {
 protected:

  GameRun run(const std::string& input, std::vector<std::string> arguments = {},
              const std::string& lc_all = "C.UTF-8") {
    GameSetup setup;
    setup.input = input;
    setup.arguments = std::move(arguments);
    setup.capture_errors = true;
    setup.lc_all = lc_all;
    return run_game(OTHELLO_BINARY, folder_, setup);
  }

  std::string record() {
    std::ifstream file(folder_ / "record.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  TempFolder temp_;
  const fs::path folder_ = temp_.make_folder("game");
};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The drawn boards of a transcript, each as its 19 lines of text.
std::vector<std::string> boards_in(const std::string& out) {
  std::vector<std::string> boards;
  const std::string top = "     0   1   2   3   4   5   6   7\n";
  for (std::size_t at = out.find(top); at != std::string::npos; at = out.find(top, at + 1)) {
    std::size_t end = at;
    for (int line = 0; line < 19 && end != std::string::npos; ++line) end = out.find('\n', end) + 1;
    boards.push_back(out.substr(at, end - at));
  }
  return boards;
}

// The squares marked "・" on a drawn board, as "rc" pairs in board order.
std::string marked_squares(const std::string& board) {
  std::string marked;
  std::istringstream lines(board);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() < 5 || line[0] != ' ' || line[1] < '0' || line[1] > '7') continue;
    std::size_t at = line.find("│") + 3;
    for (int col = 0; col < 8; ++col) {
      const bool blank = line.compare(at, 2, "  ") == 0;
      if (line.compare(at, 3, "・") == 0) marked += std::string{line[1]} + char('0' + col);
      at += (blank ? 2 : 3) + 3;
    }
  }
  return marked;
}

// The squares of a record line's moves, replayed from the start: every move
// must be legal, passes are found by the rules, and the game must be over
// with the counts written after the moves.
::testing::AssertionResult replays(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos || blank % 2 != 0)
    return ::testing::AssertionFailure() << "no moves and counts in " << line;
  Board board = INITIAL_BOARD;
  int side = BLACK;
  for (std::size_t k = 0; k < blank; k += 2) {
    const int col = line[k] - 'a', row = line[k + 1] - '1';
    if (turn_status(board, side) == -1) side = -side;
    if (check_move(board, side, row, col) != 'T')
      return ::testing::AssertionFailure() << "move " << k / 2 + 1 << " not legal in " << line;
    place_disc(side, row, col, board);
    side = -side;
  }
  int black, white;
  count_discs(board, black, white);
  const std::string counts = std::to_string(black) + "-" + std::to_string(white) + "\n";
  if (line.substr(blank + 1) != counts)
    return ::testing::AssertionFailure() << "counts " << counts << " after " << line;
  return ::testing::AssertionSuccess();
}

std::string name_of(int row, int col) {
  return {static_cast<char>('a' + col), static_cast<char>('1' + row)};
}

// The computer's moves as the game announced them, in a1-h8 notation.
std::vector<std::string> computer_moves(const std::string& out) {
  std::vector<std::string> moves;
  const std::regex announced("打った(?:個|箇)所 ([0-7]) ([0-7])");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), announced);
       it != std::sregex_iterator(); ++it)
    moves.push_back(name_of(std::stoi((*it)[1]), std::stoi((*it)[2])));
  return moves;
}

const std::string BLACK_PROMPT = "(1)次は黒の番です　縦/横 を入力 ";

TEST_F(AssistTest, MarksLegalSquaresAndSaysWhyAnswersAreRefused) {
  const GameRun game = run("1\nx\n3 x\n8 8\n3 -1\n3 4\n2 2\n3\n\n5\n2 3\n", {"--assist"});
  EXPECT_EQ(1, game.exit_status);
  const std::string& out = game.output;
  EXPECT_EQ(0u, out.find("先手／後手（1/-1）あなたは黒（○）、コンピュータは白（●）です"));
  const std::vector<std::string> boards = boards_in(out);
  ASSERT_GE(boards.size(), 3u);
  EXPECT_EQ("23324554", marked_squares(boards[0]));  // d3, c4, f5, e6
  EXPECT_NE(std::string::npos, out.find(boards[0] + "石の数 黒（○）2 白（●）2\n" + BLACK_PROMPT));
  // Each refused answer, then its reason and the same prompt again.
  std::string refusals = BLACK_PROMPT;
  for (const char* reason :
       {"縦と横の番号を二つ、空白で区切って入力してください", "縦と横の番号を二つ、空白で区切って入力してください",
        "番号は 0 から 7 までです", "番号は 0 から 7 までです", "そこにはもう石があります",
        "そこに打っても裏返る石がありません", "そこに打っても裏返る石がありません"})
    refusals += reason + ("\n" + BLACK_PROMPT);
  EXPECT_NE(std::string::npos, out.find(refusals + boards[1])) << out;
  // The computer's reply is named before the next move, with the counts.
  const std::vector<std::string> replies = computer_moves(out);
  ASSERT_EQ(1u, replies.size());
  const std::regex position("コンピュータの手は 縦 ([0-7]) 横 ([0-7])（([a-h][1-8])）　石の数 "
                            "黒（○）3 白（●）3\n\\(3\\)次は黒の番です");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, position)) << out;
  EXPECT_EQ(replies[0], m[3].str());
  EXPECT_EQ(replies[0], name_of(std::stoi(m[1]), std::stoi(m[2])));
  // The computer's own boards carry no marks.
  EXPECT_EQ("", marked_squares(boards[1]));
}

TEST_F(AssistTest, WithoutAssistCommandsAreBadInputAsBefore) {
  const GameRun plain = run("1\nx\nx\nx\n8 8\n");
  const GameRun letters = run("1\nu\nh\nq\n8 8\n");
  EXPECT_EQ(1, letters.exit_status);
  EXPECT_EQ(plain.output, letters.output);
  EXPECT_EQ(5u, count(letters.output, BLACK_PROMPT));
  EXPECT_EQ(std::string::npos, letters.output.find("・"));
  EXPECT_EQ(std::string::npos, letters.output.find("石の数"));
}

TEST_F(AssistTest, TakeBackRestoresTheEarlierBoardAndRecordsWithoutIt) {
  // Level 1 has no book, so the computer's replies are the same every run:
  // a first run finds a legal third move on the board the player sees.
  const std::vector<std::string> arguments = {"--assist", "--level", "1", "--record", "record.txt"};
  const std::vector<std::string> first = boards_in(run("1\n2 3\n", arguments).output);
  ASSERT_EQ(3u, first.size());
  const std::string third = marked_squares(first[2]).substr(0, 2);
  ASSERT_EQ(2u, third.size());
  fs::remove(folder_ / "record.txt");

  // Two moves, then three take-backs (one too many) and resign.
  const GameRun run1 =
      run("1\n2 3\n" + std::string{third[0]} + " " + third[1] + "\nu\nu\nu\nq\n", arguments);
  EXPECT_EQ(1, run1.exit_status);
  const std::string& out = run1.output;
  const std::size_t back = out.find("あなたの手を一つ戻しました\n");
  ASSERT_NE(std::string::npos, back) << out;
  EXPECT_EQ(2u, count(out, "あなたの手を一つ戻しました\n"));
  EXPECT_EQ(1u, count(out, "戻せる手がまだありません\n"));
  // Before: start, reply, before move 3, reply, before move 5. After: the
  // board before move 3, marks and position line included, then the start.
  const std::vector<std::string> before = boards_in(out.substr(0, back));
  const std::vector<std::string> after = boards_in(out.substr(back));
  ASSERT_EQ(5u, before.size());
  ASSERT_EQ(2u, after.size());
  EXPECT_EQ(before[2], after[0]);
  EXPECT_EQ(before[0], after[1]);
  EXPECT_NE(std::string::npos, out.find(after[0] + "コンピュータの手は ", back));
  EXPECT_NE(std::string::npos, out.find(after[1] + "石の数 黒（○）2 白（●）2\n" + BLACK_PROMPT, back));
  EXPECT_TRUE(out.ends_with(
      "投了しました\nあなたの負けです..\nゲーム結果は 2 vs 2 \n何か入力して下さい"))
      << out;
  // Nothing stands after the take-backs: the record holds no move.
  EXPECT_EQ(" 2-2\n", record());
}

TEST_F(AssistTest, RecordOfAGameWithATakeBack) {
  const GameRun run1 = run("1\n4 5\nu\n2 3\nq\n", {"--assist", "--level", "1", "--record",
                                                   "record.txt"});
  EXPECT_EQ(1, run1.exit_status);
  const std::vector<std::string> replies = computer_moves(run1.output);
  ASSERT_EQ(2u, replies.size());
  // f5 and its reply were taken back; d3 and the reply to it stand.
  const std::string line = record();
  EXPECT_EQ("d3" + replies[1] + " 3-3\n", line);
  EXPECT_TRUE(replays(line));
}

TEST_F(AssistTest, HintNamesALegalSquareAndPlaysNothing) {
  // A hint asked before each answer of the first rounds of a whole game:
  // the game is the same as without them, less the hint lines and the
  // prompts they repeat, and each hint names a square marked legal.
  fs::copy_file(SHIPPED_BOOK, folder_ / "AAA.dat");
  const std::string script = scripted_game(-1);
  const GameRun plain = run(script, {"--assist"});
  std::string hinted_input = "-1\n";
  std::istringstream answers(script.substr(3));
  std::string answer;
  for (int k = 0; std::getline(answers, answer); ++k)
    hinted_input += (k < 128 ? "h\n" : "") + answer + "\n";
  const GameRun hinted = run(hinted_input, {"--assist"});
  EXPECT_EQ(1, hinted.exit_status);
  const std::string& out = hinted.output;

  const std::regex hint("ヒント: 縦 ([0-7]) 横 ([0-7])（([a-h][1-8])）がよさそうです\n");
  int hints = 0;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), hint); it != std::sregex_iterator();
       ++it, ++hints) {
    const std::smatch& m = *it;
    const std::vector<std::string> boards = boards_in(out.substr(0, m.position()));
    ASSERT_FALSE(boards.empty());
    const std::string square = m[1].str() + m[2].str();
    const std::string marked = marked_squares(boards.back());
    bool legal = false;
    for (std::size_t k = 0; k < marked.size() && !legal; k += 2) legal = marked.substr(k, 2) == square;
    EXPECT_TRUE(legal) << square << " not among " << marked;
    EXPECT_EQ(m[3].str(), name_of(std::stoi(m[1]), std::stoi(m[2])));
  }
  EXPECT_GE(hints, 20);
  const std::regex prompt_then_hint("\\(\\d+\\)次は白の番です　縦/横 を入力 ヒント: [^\n]*\n");
  EXPECT_EQ(plain.output, std::regex_replace(out, prompt_then_hint, ""));
}

TEST_F(AssistTest, ResignEndsAsALossWithTheRecord) {
  const GameRun run1 = run("-1\nq\nbye\n", {"-a", "--record", "record.txt"});
  EXPECT_EQ(1, run1.exit_status);
  EXPECT_TRUE(run1.output.ends_with(
      "(2)次は白の番です　縦/横 を入力 投了しました\nあなたの負けです..\nゲーム結果は 4 vs 1 \n"
      "何か入力して下さい"))
      << run1.output;
  EXPECT_EQ("f5 4-1\n", record());
}

TEST_F(AssistTest, RecordOfWholeGamesMatchesTheMovesAndResult) {
  for (const bool assist : {false, true}) {
    for (int side : {1, -1}) {
      fs::remove(folder_ / "record.txt");
      std::vector<std::string> arguments = {"--record", "record.txt"};
      if (assist) arguments.push_back("--assist");
      const GameRun run1 = run(scripted_game(side), arguments);
      EXPECT_EQ(1, run1.exit_status);
      const std::string line = record();
      EXPECT_TRUE(replays(line)) << line;
      // The computer's moves are every other one, passes aside: each
      // announced move appears in the record, in order.
      std::size_t at = 0;
      for (const std::string& move : computer_moves(run1.output)) {
        bool found = false;
        for (; at + 2 <= line.find(' ') && !found; at += 2) found = line.compare(at, 2, move) == 0;
        EXPECT_TRUE(found) << move << " in " << line;
      }
      std::smatch m;
      ASSERT_TRUE(std::regex_search(run1.output, m, std::regex("ゲーム結果は (\\d+) vs (\\d+) ")));
      std::string result = m[1].str();
      result.append(1, '-').append(m[2].str()).append(1, '\n');
      EXPECT_EQ(result, line.substr(line.find(' ') + 1));
      EXPECT_EQ(1u, count(line, "\n"));
    }
  }
  // A second game appends its line.
  run(scripted_game(-1), {"--record", "record.txt"});
  EXPECT_EQ(2u, count(record(), "\n"));
}

TEST_F(AssistTest, UnopenableRecordIsReportedAndTheGamePlaysOn) {
  const GameRun plain = run(scripted_game(-1));
  for (const std::string file : {"no/such/folder/record.txt", "."}) {
    const GameRun run1 = run(scripted_game(-1), {"--record", file});
    EXPECT_EQ(1, run1.exit_status) << file;
    EXPECT_EQ(plain.output, run1.output) << file;
    EXPECT_EQ("othello: 記録ファイル " + file + " を開けません。記録せずに対局します\n",
              run1.errors);
  }
}

TEST_F(AssistTest, LevelThreeIsTheGameWithoutOptions) {
  fs::copy_file(SHIPPED_BOOK, folder_ / "AAA.dat");
  // As black the computer's game is fixed; as white its first reply comes
  // from the clock, so two runs agree only within one second: try again.
  for (int side : {-1, 1}) {
    bool same = false;
    for (int attempt = 0; attempt < 5 && !same; ++attempt) {
      const GameRun plain = run(scripted_game(side));
      const GameRun level = run(scripted_game(side), {"--level", "3"});
      EXPECT_EQ(1, level.exit_status);
      same = plain.output == level.output;
      if (side == -1) break;
    }
    EXPECT_TRUE(same) << side;
  }
}

TEST_F(AssistTest, EachLevelPlaysAWholeGame) {
  fs::copy_file(SHIPPED_BOOK, folder_ / "AAA.dat");
  for (const char* level : {"1", "2", "4", "5"}) {
    const GameRun run1 = run(scripted_game(-1), {"--level", level, "--record", "record.txt"});
    EXPECT_EQ(1, run1.exit_status) << level;
    EXPECT_NE(std::string::npos, run1.output.find("ゲーム結果は ")) << level;
    // Level 1 plays without the book, the others open from it.
    EXPECT_EQ(level[0] != '1', run1.output.find("定石通りです") != std::string::npos) << level;
    EXPECT_TRUE(replays(record().substr(record().rfind('\n', record().size() - 2) + 1))) << level;
  }
  for (const char* bad : {"0", "11", "x", "33", "06", "-6", "+7"}) {
    const GameRun refused = run("", {"--level", bad});
    EXPECT_EQ(2, refused.exit_status) << bad;
    EXPECT_NE(std::string::npos, refused.errors.find("--level")) << bad;
  }
}

TEST_F(AssistTest, UsageListsTheOptionsAndEveryLevel) {
  const GameRun help = run("", {"--help"});
  EXPECT_EQ(0, help.exit_status);
  for (const char* line : {"  -a, --assist ", "      --record FILE ", "  -l, --level N ",
                           "\n  1  定石なし、中盤は 2 手先まで", "\n  2  定石を使い、中盤は 4 手先まで",
                           "\n  3  定石を使い、中盤は 6 手先まで（39 手目からは 7 手先）、46 手目から最後まで読み切り（ふだん）\n",
                           "\n  4  定石を使い、", "\n  5  定石を使い、"})
    EXPECT_NE(std::string::npos, help.output.find(line)) << line;
}

TEST_F(AssistTest, AssistTextsInCp932) {
  const GameRun run1 = run("1\n2 2\nq\n", {"--assist"}, "ja_JP.SJIS");
  EXPECT_EQ(1, run1.exit_status);
  // "・" is 0x81 0x45, and no UTF-8 is left.
  EXPECT_NE(std::string::npos, run1.output.find("\x81\x45\x84\xa0"));
  EXPECT_EQ(std::string::npos, run1.output.find("\xe3\x83\xbb"));
  EXPECT_EQ(std::string::npos, run1.output.find("\xe3\x81"));
}

}  // namespace
