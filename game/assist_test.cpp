// --assist, --record and --level through the built game, with scripted input
// in a scratch folder.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_text.h"
#include "board/replay.h"
#include "testing/book_files.h"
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

// A record line cut into its moves, its counts and its key=value fields.
struct RecordLine {
  std::string moves, counts;
  std::map<std::string, std::string> fields;
  bool well_formed = false;
};

RecordLine parse_record(const std::string& line) {
  RecordLine parsed;
  if (!line.ends_with("\n") || count(line, "\n") != 1) return parsed;
  std::vector<std::string> words;
  std::size_t at = 0;
  for (std::size_t blank; (blank = line.find(' ', at)) != std::string::npos; at = blank + 1)
    words.push_back(line.substr(at, blank - at));
  words.push_back(line.substr(at, line.size() - 1 - at));
  if (words.size() < 2) return parsed;
  parsed.moves = words[0];
  parsed.counts = words[1];
  for (std::size_t k = 2; k < words.size(); ++k) {
    const std::size_t equals = words[k].find('=');
    if (equals == std::string::npos || equals == 0) return parsed;
    if (!parsed.fields.emplace(words[k].substr(0, equals), words[k].substr(equals + 1)).second)
      return parsed;
  }
  parsed.well_formed = true;
  return parsed;
}

// The record line's moves replayed from the start: every move must be
// legal, passes are found by the rules, the counts are those of the board
// reached, and a finished game must be over there.
::testing::AssertionResult replays(const std::string& line) {
  const RecordLine parsed = parse_record(line);
  if (!parsed.well_formed || parsed.moves.size() % 2 != 0)
    return ::testing::AssertionFailure() << "not a record line: " << line;
  const Replay replay = replay_moves(squares_from_moves(parsed.moves));
  if (2 * replay.played() < parsed.moves.size())
    return ::testing::AssertionFailure()
           << "move " << replay.played() + 1 << " not legal in " << line;
  int black, white;
  count_discs(replay.board, black, white);
  const std::string counts = std::to_string(black) + "-" + std::to_string(white);
  if (parsed.counts != counts)
    return ::testing::AssertionFailure() << "counts " << counts << " after " << line;
  const auto end = parsed.fields.find("end");
  if (end == parsed.fields.end()) return ::testing::AssertionFailure() << "no end in " << line;
  if (end->second == "finished" && turn_status(replay.board, replay.side) != 0)
    return ::testing::AssertionFailure() << "a finished game that goes on: " << line;
  return ::testing::AssertionSuccess();
}

// The fields of the line that say who played, how it ended and when: a
// date in UTC between the run's start and its end.
void expect_fields(const std::string& line, const std::map<std::string, std::string>& want,
                   const std::string& started, const std::string& ended) {
  const RecordLine parsed = parse_record(line);
  ASSERT_TRUE(parsed.well_formed) << line;
  std::map<std::string, std::string> got = parsed.fields;
  const std::string date = got["date"];
  got.erase("date");
  EXPECT_EQ(want, got) << line;
  EXPECT_TRUE(std::regex_match(date, std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ"))) << line;
  EXPECT_LE(started, date) << line;
  EXPECT_GE(ended, date) << line;
}

// Now, as the record writes it.
std::string utc_now() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  return text;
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
  const GameRun game =
      run("1\nx\n3 x\n8 8\n3 -1\n3 4\n2 2\n3\n\n5\n2 3 4\ni9\n2 3\n", {"--assist"});
  EXPECT_EQ(1, game.exit_status);
  const std::string& out = game.output;
  EXPECT_EQ(0u, out.find("先手／後手（1/-1）あなたは黒（○）、コンピュータは白（●）です"));
  const std::vector<std::string> boards = boards_in(out);
  ASSERT_GE(boards.size(), 3u);
  EXPECT_EQ("23324554", marked_squares(boards[0]));  // d3, c4, f5, e6
  EXPECT_NE(std::string::npos, out.find(boards[0] + "石の数 黒（○）2 白（●）2\n" + BLACK_PROMPT));
  // Each refused answer, then its reason and the same prompt again.
  std::string refusals = BLACK_PROMPT;
  const char* not_a_move = "縦と横の番号（3 4 か 34）か、マスの名前（d3）を入力してください";
  for (const char* reason :
       {not_a_move, not_a_move, "番号は 0 から 7 までです", "番号は 0 から 7 までです",
        "そこにはもう石があります", "そこに打っても裏返る石がありません", not_a_move, not_a_move,
        not_a_move, "一行に一手（か u、h、q の一つ）だけ入力してください",
        "マスの名前は a1 から h8 までです"})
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

// The squares the player of side played in a record line's moves, as
// (row, column) pairs, passes found by the rules.
std::vector<std::pair<int, int>> player_moves(const std::string& line, int player) {
  std::vector<std::pair<int, int>> moves;
  const std::vector<int> squares = squares_from_moves(line.substr(0, line.find(' ')));
  const Replay replay = replay_moves(squares);
  for (std::size_t k = 0; k < replay.played(); ++k)
    if (replay.movers[k] == player) moves.emplace_back(squares[k] / 8, squares[k] % 8);
  return moves;
}

const std::string FULL_WIDTH_DIGITS[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８"};
const std::string FULL_WIDTH_LETTERS[] = {"ａ", "ｂ", "ｃ", "ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ"};

TEST_F(AssistTest, OneGameTypedInEveryNotationPlaysTheSameMoves) {
  // Level 1 has no book, so the computer answers the same moves alike.
  const std::vector<std::string> arguments = {"--assist", "--level", "1", "--record", "record.txt"};
  const GameRun first = run(scripted_game(1), arguments);
  ASSERT_EQ(1, first.exit_status);
  const std::vector<std::pair<int, int>> moves = player_moves(record(), BLACK);
  ASSERT_GE(moves.size(), 20u) << record();
  using Writer = std::string (*)(int, int);
  const Writer writers[] = {
      [](int r, int c) { return std::to_string(r) + " " + std::to_string(c); },
      [](int r, int c) { return std::to_string(r) + std::to_string(c); },
      [](int r, int c) { return name_of(r, c); },
      [](int r, int c) { return std::string{char('A' + c), char('1' + r)}; },
      [](int r, int c) { return FULL_WIDTH_DIGITS[r] + "　" + FULL_WIDTH_DIGITS[c]; },
      [](int r, int c) { return FULL_WIDTH_LETTERS[c] + FULL_WIDTH_DIGITS[r + 1]; },
  };
  const std::string want = record().substr(0, record().find(' '));
  std::string first_output;
  for (const Writer write : writers) {
    std::string input = "1\n";
    for (const auto& [row, col] : moves) input += write(row, col) + "\n";
    fs::remove(folder_ / "record.txt");
    const GameRun typed = run(input + "bye\n", arguments);
    EXPECT_EQ(1, typed.exit_status) << input;
    EXPECT_EQ(std::string::npos, typed.output.find("入力してください")) << input;
    const std::string line = record();
    EXPECT_EQ(want, line.substr(0, line.find(' '))) << input;
    // Piped input is not echoed: every notation gives the same transcript.
    if (first_output.empty()) first_output = typed.output;
    EXPECT_EQ(first_output, typed.output) << input;
  }
}

TEST_F(AssistTest, StrayWordsNeverCarryIntoTheNextAnswer) {
  // "2 3 4" is refused whole, so the 4 never pairs with the next line; a
  // lone number before "h" does not make "h" half of a move.
  const GameRun game = run("1\n2 3 4\n2\nH\n2 3\nq\n", {"--assist", "--level", "1"});
  EXPECT_EQ(1, game.exit_status);
  const std::string& out = game.output;
  const std::string prompt = BLACK_PROMPT;
  EXPECT_NE(std::string::npos,
            out.find(prompt + "一行に一手（か u、h、q の一つ）だけ入力してください\n" + prompt +
                     "縦と横の番号（3 4 か 34）か、マスの名前（d3）を入力してください\n" + prompt +
                     "ヒント: 縦 "))
      << out;
  // d3 was played, and the next answer (q) was a fresh one.
  EXPECT_NE(std::string::npos, out.find("(3)次は黒の番です　縦/横 を入力 投了しました\n")) << out;
  EXPECT_EQ(1u, computer_moves(out).size());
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
  EXPECT_TRUE(record().starts_with(" 2-2 black=player white=computer:1 assist=yes "
                                   "end=resigned:black date="))
      << record();
}

TEST_F(AssistTest, RecordOfAGameWithATakeBack) {
  const GameRun run1 = run("1\n4 5\nu\n2 3\nq\n", {"--assist", "--level", "1", "--record",
                                                   "record.txt"});
  EXPECT_EQ(1, run1.exit_status);
  const std::vector<std::string> replies = computer_moves(run1.output);
  ASSERT_EQ(2u, replies.size());
  // f5 and its reply were taken back; d3 and the reply to it stand.
  const std::string line = record();
  EXPECT_TRUE(line.starts_with("d3" + replies[1] + " 3-3 ")) << line;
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

  // From the move where level 3's solver takes over, the margin it expects.
  // The solver's move is named the best, with its exact worth.
  const std::regex hint("ヒント: 縦 ([0-7]) 横 ([0-7])（([a-h][1-8])）(?:がよさそうです|"
                        "(が最善手です。最善を尽くし(?:ても \\d+ 石負け|ば \\d+ 石勝ち|ば引き分け)です))\n"
                        // Its best line, from the hinted square.
                        "(?:最善の手順: ([a-h][1-8])(?: (?:[a-h][1-8]|パス))+\n)?");
  int hints = 0, lines = 0;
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
    // The prompt the hint answers says the move number.
    const std::size_t open = out.rfind('(', m.position());
    ASSERT_NE(std::string::npos, open);
    EXPECT_EQ(std::stoi(out.substr(open + 1)) >= 46, m[4].matched) << m.str();
    if (m[5].matched) {
      EXPECT_EQ(m[3].str(), m[5].str()) << m.str();
      ++lines;
    }
  }
  // Level 3 keeps a line in its table in the midgame and in the solver's.
  EXPECT_GE(lines, hints / 2);
  EXPECT_GE(hints, 20);
  const std::regex prompt_then_hint(
      "\\(\\d+\\)次は白の番です　縦/横 を入力 ヒント: [^\n]*\n(最善の手順: [^\n]*\n)?");
  EXPECT_EQ(plain.output, std::regex_replace(out, prompt_then_hint, ""));
}

TEST_F(AssistTest, ResignEndsAsALossWithTheRecord) {
  const std::string started = utc_now();
  const GameRun run1 = run("-1\nq\nbye\n", {"-a", "--record", "record.txt"});
  EXPECT_EQ(1, run1.exit_status);
  EXPECT_TRUE(run1.output.ends_with(
      "(2)次は白の番です　縦/横 を入力 投了しました\nあなたの負けです..\nゲーム結果は 4 vs 1 \n"
      "何か入力して下さい"))
      << run1.output;
  EXPECT_TRUE(record().starts_with("f5 4-1 ")) << record();
  EXPECT_TRUE(replays(record()));
  expect_fields(record(),
                {{"black", "computer:3"}, {"white", "player"}, {"assist", "yes"}, {"end", "resigned:white"}},
                started, utc_now());
}

TEST_F(AssistTest, RecordOfWholeGamesMatchesTheMovesAndResult) {
  for (const bool assist : {false, true}) {
    for (int side : {1, -1}) {
      fs::remove(folder_ / "record.txt");
      std::vector<std::string> arguments = {"--record", "record.txt"};
      if (assist) arguments.push_back("--assist");
      const std::string started = utc_now();
      const GameRun run1 = run(scripted_game(side), arguments);
      EXPECT_EQ(1, run1.exit_status);
      const std::string line = record();
      EXPECT_TRUE(replays(line)) << line;
      const char* player = "player";
      const char* computer = "computer:3";
      expect_fields(line,
                    {{"black", side == 1 ? player : computer}, {"white", side == 1 ? computer : player},
                     {"assist", assist ? "yes" : "no"}, {"end", "finished"}},
                    started, utc_now());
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
      EXPECT_EQ(m[1].str() + "-" + m[2].str(), parse_record(line).counts);
    }
  }
  // A second game appends its line.
  run(scripted_game(-1), {"--record", "record.txt"});
  EXPECT_EQ(2u, count(record(), "\n"));
}

TEST_F(AssistTest, FileOpenErrorNamesTheFileAndWhyUnderAssistOnly) {
  const std::string error = "File Open Error\n";
  // No book anywhere (the built game has no installed book beside it); the
  // book is first read at the computer's second move.
  for (const bool assist : {false, true}) {
    const GameRun game = run("-1\n5 3\nq\n", assist ? std::vector<std::string>{"-a"} : std::vector<std::string>{});
    EXPECT_NE(std::string::npos, game.output.find(error)) << game.output;
    EXPECT_EQ(assist, game.output.find(error + "（AAA.dat が見つかりません）\n") != std::string::npos)
        << game.output;
  }
  fs::copy_file(SHIPPED_BOOK, folder_ / "AAA.dat");
  {
    // Another game holds the record.
    const int held = open((folder_ / "log.dat").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(0, flock(held, LOCK_EX));
    const GameRun game = run("-1\n5 3\nq\n", {"-a"});
    close(held);
    EXPECT_NE(std::string::npos,
              game.output.find(error + "（log.dat はこのフォルダの別の対局が使っています）\n"))
        << game.output;
  }
  fs::remove(folder_ / "log.dat");
  fs::create_directory(folder_ / "log.dat");
  const GameRun game = run("-1\n5 3\nq\n", {"-a"});
  EXPECT_NE(std::string::npos, game.output.find(error + "（log.dat は普通のファイルではありません）\n"))
      << game.output;
}

TEST_F(AssistTest, UnopenableRecordIsReportedAndTheGamePlaysOn) {
  const GameRun plain = run(scripted_game(-1));
  const std::string file = "no/such/folder/record.txt";
  const GameRun run1 = run(scripted_game(-1), {"--record", file});
  EXPECT_EQ(1, run1.exit_status);
  EXPECT_EQ(plain.output, run1.output);
  EXPECT_EQ("othello: 記録ファイル " + file + " を開けません。記録せずに対局します\n", run1.errors);
}

TEST_F(AssistTest, RecordRefusesEveryFileTheGameReadsAndFilesThatAreNotRegular) {
  const std::string book = "AAA.dat", log = "log.dat", weights = "weights.dat",
                    strong_book = "strong_book.dat";
  const fs::path settings = settings_file_for(folder_);
  const std::string settings_spelled =
      (fs::relative(settings.parent_path(), folder_) / ".." / "othello" / "othello.conf").string();
  fs::copy_file(SHIPPED_BOOK, folder_ / book);
  fs::copy_file(SHIPPED_WEIGHTS, folder_ / weights);
  fs::copy_file(SHIPPED_STRONG_BOOK, folder_ / strong_book);
  fs::create_directories(settings.parent_path());
  std::ofstream(settings) << "# nothing set\n";
  fs::create_directory(folder_ / "games");
  fs::create_symlink(book, folder_ / "book_link");
  fs::create_symlink(log, folder_ / "log_link");  // log.dat is not there yet
  fs::create_hard_link(folder_ / book, folder_ / "book_copy");
  fs::create_symlink("games", folder_ / "folder_link");
  fs::create_symlink(weights, folder_ / "weights_link");
  fs::create_hard_link(folder_ / weights, folder_ / "weights_copy");
  fs::create_symlink(settings, folder_ / "settings_link");
  fs::create_symlink(strong_book, folder_ / "strong_link");
  fs::create_hard_link(folder_ / strong_book, folder_ / "strong_copy");
  ASSERT_TRUE(make_fifo(folder_ / "fifo"));
  fs::create_symlink("fifo", folder_ / "fifo_link");
  const std::string is_book = "定石ファイルと同じファイルです", is_log = "対局の記録 log.dat と同じファイルです",
                    is_folder = "フォルダです", is_weights = "評価ファイル weights.dat と同じファイルです",
                    is_settings = "設定ファイルと同じファイルです",
                    is_strong_book = "定石ファイル strong_book.dat と同じファイルです",
                    not_regular = "普通のファイルではありません";
  struct Case {
    std::string file, why;
  };
  const Case cases[] = {{book, is_book},       {"./AAA.dat", is_book},  {"games/../AAA.dat", is_book},
                        {folder_ / book, is_book}, {"book_link", is_book}, {"book_copy", is_book},
                        {log, is_log},          {"./log.dat", is_log},   {"log_link", is_log},
                        {".", is_folder},       {"games", is_folder},    {"games/", is_folder},
                        {"folder_link", is_folder},
                        {weights, is_weights},  {"games/../weights.dat", is_weights},
                        {"weights_link", is_weights}, {"weights_copy", is_weights},
                        {settings, is_settings}, {settings_spelled, is_settings},
                        {"settings_link", is_settings},
                        {strong_book, is_strong_book}, {"games/../strong_book.dat", is_strong_book},
                        {"strong_link", is_strong_book}, {"strong_copy", is_strong_book},
                        {"fifo", not_regular},  {"fifo_link", not_regular}, {"/dev/null", not_regular}};
  for (const bool log_exists : {false, true}) {
    if (log_exists) std::ofstream(folder_ / log) << "f5";
    for (const Case& c : cases) {
      const GameRun refused = run("1\n2 3\n", {"--assist", "--record", c.file});
      EXPECT_EQ(2, refused.exit_status) << c.file;
      EXPECT_EQ("", refused.output) << c.file;
      EXPECT_EQ("othello: 記録ファイル " + c.file + " は" + c.why + "\n", refused.errors) << c.file;
    }
  }
  // The settings file may name itself as the record: refused the same way.
  std::ofstream(settings) << "record = " << settings.string() << "\n";
  const GameRun refused = run("1\n2 3\n", {"--assist"});
  EXPECT_EQ(2, refused.exit_status);
  EXPECT_EQ("othello: 記録ファイル " + settings.string() + " は" + is_settings + "\n", refused.errors);
  EXPECT_EQ("record = " + settings.string() + "\n", read_file(settings));
  std::ofstream(settings) << "# nothing set\n";
  EXPECT_EQ(read_file(SHIPPED_BOOK), read_file(folder_ / book));
  EXPECT_EQ(read_file(SHIPPED_WEIGHTS), read_file(folder_ / weights));
  EXPECT_EQ(read_file(SHIPPED_STRONG_BOOK), read_file(folder_ / strong_book));
  EXPECT_EQ("f5", read_file(folder_ / log));
  // A file beside them is fine.
  EXPECT_EQ(1, run("1\nq\n", {"--assist", "--record", "games/record.txt"}).exit_status);
  EXPECT_TRUE(fs::exists(folder_ / "games" / "record.txt"));
}

TEST_F(AssistTest, GameLeftWhenTheInputEndsIsRecordedAsUnfinished) {
  // With and without --assist; the input ends at the third move's prompt.
  for (const bool assist : {false, true}) {
    fs::remove(folder_ / "record.txt");
    std::vector<std::string> arguments = {"--level", "1", "--record", "record.txt"};
    if (assist) arguments.push_back("-a");
    const std::string started = utc_now();
    const GameRun left = run("1\n2 3\n", arguments);
    EXPECT_EQ(1, left.exit_status);
    const std::string line = record();
    const std::vector<std::string> replies = computer_moves(left.output);
    ASSERT_EQ(1u, replies.size()) << left.output;
    EXPECT_TRUE(line.starts_with("d3" + replies[0] + " ")) << line;
    EXPECT_TRUE(replays(line));
    expect_fields(line,
                  {{"black", "player"}, {"white", "computer:1"}, {"assist", assist ? "yes" : "no"},
                   {"end", "unfinished"}},
                  started, utc_now());
  }
  // Input that ends at the side question leaves no game and no line.
  fs::remove(folder_ / "record.txt");
  EXPECT_EQ(1, run("", {"--record", "record.txt"}).exit_status);
  EXPECT_EQ("", record());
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
    const std::string line = record().substr(record().rfind('\n', record().size() - 2) + 1);
    EXPECT_TRUE(replays(line)) << level;
    EXPECT_EQ("computer:" + std::string(level), parse_record(line).fields["black"]) << line;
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
                           "\n  1     なし  2            3（39 手目から）  50 手目から\n",
                           "\n  2     あり  4            5（39 手目から）  48 手目から\n",
                           "\n  3     あり  6            7（39 手目から）  46 手目から（ふだん）\n",
                           "\n  4     あり  7            8（39 手目から）  44 手目から\n",
                           "\n  5     あり  9           10（39 手目から）  44 手目から\n"})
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
