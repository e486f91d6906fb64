// The levels on the learned evaluation through the built game: whole games
// with hints, and the refusal of a weights file that is cut short or
// damaged, before anything is played, while the other levels play on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_text.h"
#include "board/replay.h"
#include "learned/weights.h"
#include "testing/book_files.h"
#include "testing/game_run.h"
#include "testing/seeded_weights.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* WEIGHTS = "weights.dat";

class LevelTest : public testing::Test {
 protected:
  GameRun run(const std::string& input, std::vector<std::string> arguments = {}) {
    GameSetup setup;
    setup.input = input;
    setup.arguments = std::move(arguments);
    setup.capture_errors = true;
    return run_game(OTHELLO_BINARY, folder_, setup);
  }

  // A sound weights file of seeded values: the game must play on any.
  static std::string good_weights() { return serialize_weights(*seeded_weights(12345, 32)); }

  void put_weights(const std::string& bytes) { write_file(folder_ / WEIGHTS, bytes); }

  std::string record() const { return read_file(folder_ / "record.txt"); }

  // What follows "no such file" for name: every place it was looked for,
  // the game's folder first, then beside the program and its share folder.
  std::string looked_in(const char* name) const {
    const fs::path program = fs::path(OTHELLO_BINARY).parent_path();
    return "（探した場所: " + (fs::absolute(folder_) / name).string() + ", " +
           (program / name).lexically_normal().string() + ", " +
           (program / "../share/games/othello" / name).lexically_normal().string() +
           "。このファイルのあるフォルダで起動してください。make play では play/ です）";
  }

  TempFolder temp_;
  const fs::path folder_ = temp_.make_folder("game");
};

// The record's moves replayed from the initial position are all legal.
bool replays(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos) return false;
  const std::vector<int> squares = squares_from_moves(line.substr(0, blank));
  const Replay replay = replay_moves(squares);
  return replay.played() == squares.size() && turn_status(replay.board, replay.side) == 0;
}

TEST_F(LevelTest, LearnedLevelsPlayWholeGamesWithHints) {
  // Level 6 on seeded weights: the game must play on whatever the file holds.
  // Level 7 on the shipped ones: on seeded weights its move ordering is so
  // poor that one game takes minutes, and far longer under the sanitizers.
  struct Game {
    const char* level;
    std::string weights;
  };
  const std::string shipped_weights = read_file(SHIPPED_WEIGHTS);
  ASSERT_FALSE(shipped_weights.empty());
  write_file(folder_ / "strong_book.dat", read_file(SHIPPED_STRONG_BOOK));
  for (const auto& [level, weights] : {Game{"6", good_weights()}, Game{"7", shipped_weights}}) {
    put_weights(weights);
    // A hint before each of the first answers, then the scripted moves.
    std::string input = scripted_game(1);
    input.insert(2, "h\nh\n");
    const GameRun game = run(input, {"--level", level, "--assist", "--record", "record.txt"});
    EXPECT_EQ(1, game.exit_status) << level;
    EXPECT_EQ("", game.errors) << level;
    EXPECT_NE(std::string::npos, game.output.find("ゲーム結果は ")) << level;
    // Not the default game's book, which says so at its moves.
    EXPECT_EQ(std::string::npos, game.output.find("定石通りです")) << level;
    // The hints come at the first moves, long before the exact part: the
    // margin is the search's expectation.
    EXPECT_TRUE(std::regex_search(game.output,
                                  std::regex("ヒント: 縦 [0-7] 横 [0-7]（[a-h][1-8]）が最善手です(（定石）)?"
                                             "。コンピュータの読みでは( \\d+ 石ほどの(勝ち|負け)の見込み|互角)です\n")))
        << level << game.output.substr(0, 3000);
    // The first hint, at the initial position, comes from the learned book.
    EXPECT_NE(std::string::npos, game.output.find("（定石）。コンピュータの読みでは")) << level;
    const std::string line = record().substr(record().rfind('\n', record().size() - 2) + 1);
    EXPECT_TRUE(replays(line)) << level << ": " << line;
  }
}

// A learned level without a usable book says so in one line and plays the
// whole game by its search alone; a bad file is never half-read.
TEST_F(LevelTest, AMissingOrDamagedBookIsNamedAndTheLevelPlaysOn) {
  put_weights(good_weights());
  std::string damaged = read_file(SHIPPED_STRONG_BOOK);
  ASSERT_GT(damaged.size(), 1000u);
  damaged[damaged.size() / 2] ^= 0x10;
  struct Case {
    std::optional<std::string> bytes;  // none: no file
    std::string cause;
  };
  for (const Case& c : {Case{std::nullopt, "ファイルがありません" + looked_in("strong_book.dat")},
                        Case{damaged, "壊れています（チェックサムが合いません）"},
                        Case{good_weights(), "定石ファイルの形式ではありません"},
                        Case{damaged.substr(0, 100), "途中で切れています"}}) {
    std::filesystem::remove(folder_ / "strong_book.dat");
    if (c.bytes) write_file(folder_ / "strong_book.dat", *c.bytes);
    const GameRun game = run(scripted_game(1), {"--level", "6"});
    EXPECT_EQ(1, game.exit_status) << c.cause;
    EXPECT_EQ("othello: レベル 6 は定石ファイル strong_book.dat を使わずに打ちます: " + c.cause + "\n", game.errors);
    EXPECT_NE(std::string::npos, game.output.find("ゲーム結果は ")) << c.cause;
  }
}

TEST_F(LevelTest, DamagedWeightsAreRefusedBeforeTheGame) {
  const std::string good = good_weights();
  ASSERT_GT(good.size(), 1000u);
  std::string changed = good;
  changed[changed.size() / 2] ^= 0x10;
  struct Case {
    const char* what;
    std::string bytes;
    std::string cause;  // as the Japanese line ends
  };
  for (const Case& c :
       {Case{"cut short", good.substr(0, good.size() / 3), "途中で切れています"},
        Case{"one byte changed", changed, "壊れています（チェックサムが合いません）"},
        Case{"empty", "", "途中で切れています"},
        Case{"one byte more", good + "x", "評価ファイルの形式ではありません"}}) {
    put_weights(c.bytes);
    // The review searches as the strongest level does, so it is refused alike.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--level", "8"}, std::vector<std::string>{"--review", "f5d6c3"}}) {
      const GameRun refused = run("1\n2 3\n", arguments);
      EXPECT_EQ(2, refused.exit_status) << c.what << " " << arguments[0];
      EXPECT_EQ("", refused.output) << c.what;  // nothing drawn, nothing asked
      // One line, naming the file.
      EXPECT_EQ(1, std::count(refused.errors.begin(), refused.errors.end(), '\n')) << c.what;
      EXPECT_NE(std::string::npos, refused.errors.find(WEIGHTS)) << c.what << ": " << refused.errors;
      // The cause in the game's language, not the loader's English.
      EXPECT_TRUE(refused.errors.ends_with(": " + c.cause + "\n")) << refused.errors;
      EXPECT_FALSE(fs::exists(folder_ / "log.dat")) << c.what;
    }
  }
  // The levels without the learned evaluation never read the file.
  put_weights(changed);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--level", "5"}}) {
    const GameRun plays = run(scripted_game(1), arguments);
    EXPECT_EQ(1, plays.exit_status);
    EXPECT_EQ("", plays.errors);
  }
  // Nor with none at all (none is beside the built program either).
  fs::remove(folder_ / WEIGHTS);
  const GameRun missing = run("", {"--review", "f5d6c3"});
  EXPECT_EQ(2, missing.exit_status);
  EXPECT_EQ("", missing.output);
  EXPECT_NE(std::string::npos, missing.errors.find(WEIGHTS)) << missing.errors;
  EXPECT_TRUE(missing.errors.ends_with(": ファイルがありません" + looked_in(WEIGHTS) + "\n"))
      << missing.errors;
  // A folder of that name is no weights file either.
  fs::create_directory(folder_ / WEIGHTS);
  const GameRun refused = run("1\n2 3\n", {"--level", "10"});
  EXPECT_EQ(2, refused.exit_status);
  EXPECT_TRUE(refused.errors.starts_with("othello: レベル 10 の評価ファイル ")) << refused.errors;
  EXPECT_TRUE(refused.errors.ends_with(std::string(WEIGHTS) + " を使えません: 普通のファイルではありません\n"))
      << refused.errors;
  // The same refusal in English.
  const GameRun english = run("1\n2 3\n", {"--language", "en", "--level", "10"});
  EXPECT_EQ(2, english.exit_status);
  EXPECT_TRUE(english.errors.starts_with("othello: level 10 cannot use its weights file "))
      << english.errors;
  EXPECT_TRUE(english.errors.ends_with(std::string(WEIGHTS) + ": not a regular file\n"))
      << english.errors;
}

}  // namespace
