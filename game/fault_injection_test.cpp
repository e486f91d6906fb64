// Nothing lost whatever happens to the game from outside: a signal in the
// middle of a game, a disk that fills up, links laid for its files, files
// too large to read. Each fault is made for real on the built game (a
// signal sent, a tiny tmpfs mounted, a link made, a sparse file grown) and
// what is left afterwards is read back.
#include <signal.h>
#include <sys/mount.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "testing/game_run.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

GameRun run_in(const fs::path& folder, const std::string& input,
               std::vector<std::string> arguments) {
  GameSetup setup;
  setup.input = input;
  setup.arguments = std::move(arguments);
  setup.capture_errors = true;
  setup.time_limit_s = 120;
  return run_game(OTHELLO_BINARY, folder, setup);
}

// The line of a game left after the first moves e6 and the computer's reply.
const std::regex LEFT_AT_MOVE_3(
    "e6[a-h][1-8] 3-3 black=player white=computer:1 assist=no end=unfinished "
    "date=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\n");
const std::string CONTINUED = "rec.txt の 1 行目の対局を 3 手目から続けます";

// Each signal that ends a game, over pipes and on its terminal, where
// Ctrl-C and Ctrl-\ are typed as a user would and the others sent.
TEST(Signals, EachOneLeavesTheGameToContinue) {
  struct Case {
    int signal;
    const char* name;
    const char* key;  // typed on the terminal instead of sent, or nullptr
  };
  const std::vector<Case> cases = {{SIGINT, "int", "\x03"},
                                   {SIGTERM, "term", nullptr},
                                   {SIGHUP, "hup", nullptr},
                                   {SIGQUIT, "quit", "\x1c"}};
  TempFolder temp;
  for (const bool terminal : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.name) + (terminal ? " on a terminal" : " over pipes");
      const fs::path folder = temp.make_folder(std::string(c.name) + (terminal ? "-tty" : "-pipe"));
      GameSetup setup;
      setup.arguments = {"--level", "1", "--record", "rec.txt"};
      setup.pseudo_terminal = terminal;
      GameSession game(OTHELLO_BINARY, folder, setup);
      const auto deadline = Clock::now() + std::chrono::seconds(60);
      const auto shows = [](const std::string& what) {
        return [what](const std::string& text) { return text.find(what) != std::string::npos; };
      };
      std::string shown;
      ASSERT_TRUE(game.read_until(shown, shows("先手／後手（1/-1）"), deadline)) << what;
      game.write_input("1\n");
      ASSERT_TRUE(game.read_until(shown, shows("(1)次は黒の番です"), deadline)) << what;
      game.write_input("5 4\n");
      ASSERT_TRUE(game.read_until(shown, shows("(3)次は黒の番です"), deadline)) << what;
      if (terminal && c.key != nullptr)
        game.write_input(c.key);
      else
        game.send_signal(c.signal);
      EXPECT_EQ(128 + c.signal, game.wait_for_exit(deadline)) << what;
      const std::string record = read_file(folder / "rec.txt");
      EXPECT_TRUE(std::regex_match(record, LEFT_AT_MOVE_3)) << what << ": " << record;
      const GameRun continued = run_in(folder, "", {"--continue", "rec.txt"});
      EXPECT_NE(std::string::npos, continued.output.find(CONTINUED)) << what << continued.output;
    }
  }
}

// Closing the window of a terminal hangs the game up, while the computer
// thinks or at a prompt: the line is there to continue.
TEST(Signals, ClosedTerminalLeavesTheGameToContinue) {
  TempFolder temp;
  const fs::path folder = temp.make_folder("closed");
  GameSetup setup;
  setup.arguments = {"--assist", "--level", "1", "--record", "rec.txt"};
  setup.pseudo_terminal = true;
  GameSession game(OTHELLO_BINARY, folder, setup);
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  std::string shown;
  const auto shows = [](const std::string& what) {
    return [what](const std::string& text) { return text.find(what) != std::string::npos; };
  };
  ASSERT_TRUE(game.read_until(shown, shows("先手／後手（1/-1）"), deadline));
  game.write_input("1\n");
  ASSERT_TRUE(game.read_until(shown, shows("(1)次は黒の番です"), deadline));
  game.write_input("e6\n");
  ASSERT_TRUE(game.read_until(shown, shows("(3)次は黒の番です"), deadline));
  game.hang_up();
  EXPECT_EQ(128 + SIGHUP, game.wait_for_exit(deadline));
  const std::string record = read_file(folder / "rec.txt");
  EXPECT_TRUE(record.starts_with("e6") && record.find(" assist=yes end=unfinished ") != std::string::npos)
      << record;
  EXPECT_NE(std::string::npos, run_in(folder, "", {"--continue", "rec.txt"}).output.find(CONTINUED));
}

// The line a signal leaves is dated when the signal comes, and keeps a
// field that follows the date: a game in English says so.
TEST(Signals, LineDatedWhenTheSignalComes) {
  TempFolder temp;
  const fs::path folder = temp.make_folder("english");
  GameSetup setup;
  setup.arguments = {"--language", "en", "--level", "1", "--record", "rec.txt"};
  GameSession game(OTHELLO_BINARY, folder, setup);
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  std::string shown;
  game.write_input("1\n5 4\n");
  ASSERT_TRUE(game.read_until(
      shown, [](const std::string& text) { return text.find("(3)") != std::string::npos; },
      deadline));
  // The clock moves on to a new second before the signal.
  const std::time_t asked = std::time(nullptr);
  while (std::time(nullptr) == asked) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::time_t sent = std::time(nullptr);
  game.send_signal(SIGTERM);
  EXPECT_EQ(128 + SIGTERM, game.wait_for_exit(deadline));
  const std::string record = read_file(folder / "rec.txt");
  std::smatch date;
  ASSERT_TRUE(std::regex_search(record, date, std::regex(" date=(\\S+) language=en\n$"))) << record;
  std::tm utc{};
  ASSERT_NE(nullptr, gmtime_r(&sent, &utc));
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
  EXPECT_LE(std::string(when), date[1].str()) << record;
}

// A game with --assist turns the terminal's echo off while the computer
// thinks; a signal then still leaves it on afterwards. The game is taken up
// at move 9 with the computer to move, so that it thinks at once.
TEST(Signals, TerminalSettingsComeBack) {
  TempFolder temp;
  const fs::path folder = temp.make_folder("assist");
  // Eight moves at level 1, then the sides swapped: the computer, now
  // black at level 5, is to move.
  const std::string first_moves = scripted_game(1).substr(0, 400);
  ASSERT_EQ(1, run_in(folder, first_moves, {"--level", "1", "--record", "rec.txt"}).exit_status);
  std::string line = read_file(folder / "rec.txt");
  const std::size_t players = line.find("black=player white=computer:1");
  ASSERT_NE(std::string::npos, players) << line;
  line.replace(players, 29, "black=computer:5 white=player");
  write_file(folder / "rec.txt", line);
  GameSetup setup;
  setup.arguments = {"--assist", "--continue", "rec.txt"};
  setup.pseudo_terminal = true;
  GameSession game(OTHELLO_BINARY, folder, setup);
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  const auto shows = [](const std::string& what) {
    return [what](const std::string& text) { return text.find(what) != std::string::npos; };
  };
  // The width probe at the start switches the terminal too: past it first.
  std::string shown;
  ASSERT_TRUE(game.read_until(shown, shows("手目から続けます"), deadline));
  // Echo goes off while the computer thinks and on again at the player's
  // prompt: the signal comes while it is off, when that is seen in time.
  bool seen_quiet = false;
  for (termios now; !seen_quiet && Clock::now() < deadline;) {
    seen_quiet = tcgetattr(game.terminal_fd(), &now) == 0 && !(now.c_lflag & ECHO);
    if (!seen_quiet &&
        game.read_until(shown, shows("次は白の番です"), Clock::now() + std::chrono::milliseconds(2)))
      break;
  }
  game.send_signal(SIGTERM);
  EXPECT_EQ(128 + SIGTERM, game.wait_for_exit(deadline));
  termios after;
  ASSERT_EQ(0, tcgetattr(game.terminal_fd(), &after));
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(after.c_lflag & ICANON);
  const std::string record = read_file(folder / "rec.txt");
  EXPECT_TRUE(record.starts_with(line)) << record;
  EXPECT_NE(std::string::npos, record.find(" end=unfinished ", line.size())) << record;
  if (!seen_quiet) GTEST_SKIP() << "the computer answered before its echo was seen off";
}

// A tmpfs of 64 KiB mounted for the test (where mounting is allowed, as for
// root), unmounted at its end.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where) : where_(where) {
    fs::create_directories(where);
    mounted_ = mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount(where_.c_str());
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  // Fills what room is left with a file of its own.
  void fill() const {
    std::ofstream filler(where_ / "filler", std::ios::binary);
    const std::string block(512, 'x');
    for (int k = 0; k < 1024 && filler.write(block.data(), block.size()); ++k) filler.flush();
  }

 private:
  fs::path where_;
  bool mounted_ = false;
  std::string why_;
};

const std::string OLD_GAME =
    "f5 4-1 black=player white=computer:1 assist=no end=unfinished date=2026-12-14T04:05:06Z\n";

// The record's line is written whole or not at all: on a full disk the file
// is left as it was, the player is told in one line, and the games already
// there can still be taken up.
TEST(FullDisk, RecordLineWholeOrNotAtAll) {
  TempFolder temp;
  const fs::path folder = temp.make_folder("disk");
  const SmallDisk disk(folder);
  if (!disk.mounted())
    GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << "); run as root to test this";
  // The record ends a little before a page's end, so the next line needs
  // one more page, which the filler has taken.
  std::string record;
  while (record.size() + OLD_GAME.size() < 4096) record += OLD_GAME;
  write_file(folder / "rec.txt", record);
  disk.fill();
  for (const char* language : {"ja", "en"}) {
    const GameRun run =
        run_in(folder, "1\n5 4\n", {"--language", language, "--level", "1", "--record", "rec.txt"});
    EXPECT_EQ(1, run.exit_status) << language;
    EXPECT_EQ(std::string(language) == "ja"
                  ? "othello: 記録ファイル rec.txt に書き込めません。この対局は記録されていません\n"
                  : "othello: cannot write to the record file rec.txt; this game is not recorded\n",
              run.errors);
    EXPECT_EQ(record, read_file(folder / "rec.txt")) << language;
  }
  const GameRun continued = run_in(folder, "", {"--continue", "rec.txt"});
  EXPECT_NE(std::string::npos, continued.output.find("行目の対局を 2 手目から続けます"))
      << continued.output << continued.errors;
}

// A record whose last line lost its line end (edited by hand) gets one
// before the next game's line, and both read back.
TEST(FullDisk, LastLineWithoutItsEndGetsOne) {
  TempFolder temp;
  const fs::path folder = temp.make_folder("game");
  write_file(folder / "rec.txt", OLD_GAME.substr(0, OLD_GAME.size() - 1));
  ASSERT_EQ(1, run_in(folder, "1\n5 4\n", {"--level", "1", "--record", "rec.txt"}).exit_status);
  const std::string record = read_file(folder / "rec.txt");
  ASSERT_TRUE(record.starts_with(OLD_GAME)) << record;
  EXPECT_TRUE(std::regex_match(record.substr(OLD_GAME.size()), LEFT_AT_MOVE_3)) << record;
  // Cut short in the middle of its second line: the first is still there.
  write_file(folder / "rec.txt", OLD_GAME + OLD_GAME.substr(0, 30));
  const GameRun continued = run_in(folder, "", {"--continue", "rec.txt"});
  EXPECT_EQ("othello: rec.txt:2: 最後の行が途中で切れています。その前の 1 局を読みます\n",
            continued.errors);
  EXPECT_NE(std::string::npos, continued.output.find("rec.txt の 1 行目の対局を 2 手目から続けます"))
      << continued.output;
}

// log.dat laid as a link to another file, as in a shared folder: the game
// says File Open Error, plays on without its book, and the file behind the
// link keeps every byte.
TEST(Links, LogNeverWrittenThroughALink) {
  TempFolder temp;
  std::string games;
  for (int k = 0; k < 400; ++k) games += OLD_GAME;
  for (const bool symbolic : {true, false}) {
    const fs::path folder = temp.make_folder(symbolic ? "symbolic" : "hard");
    fs::copy_file(SHIPPED_BOOK, folder / "AAA.dat");
    write_file(folder / "games.txt", games);
    if (symbolic)
      fs::create_symlink("games.txt", folder / "log.dat");
    else
      fs::create_hard_link(folder / "games.txt", folder / "log.dat");
    for (const bool assist : {false, true}) {
      std::vector<std::string> arguments;
      if (assist) arguments.push_back("--assist");
      const GameRun run = run_in(folder, "-1\n", arguments);
      const std::string what = std::string(symbolic ? "symbolic" : "hard") + (assist ? " -a" : "");
      EXPECT_EQ(1, run.exit_status) << what;
      const std::string said = assist ? "File Open Error\n（log.dat はリンクです。リンクの先には書きません）\n"
                                      : "File Open Error\n(1) 打った個所 ";
      EXPECT_NE(std::string::npos, run.output.find(said)) << what << run.output;
      EXPECT_EQ(games, read_file(folder / "games.txt")) << what;
    }
  }
}

// A --record file that is a link is refused before the game starts, and
// the file behind it is left alone; one of the game's own files says which.
TEST(Links, RecordNeverWrittenThroughALink) {
  TempFolder temp;
  const fs::path folder = temp.make_folder("game");
  write_file(folder / "games.txt", OLD_GAME);
  fs::create_symlink("games.txt", folder / "symbolic.txt");
  fs::create_symlink("nothing.txt", folder / "dangling.txt");
  fs::create_hard_link(folder / "games.txt", folder / "hard.txt");
  const std::string symbolic = " はシンボリックリンクです。リンクの先には書きません\n",
                    hard = " には別の名前（ハードリンク）があります。書きません\n";
  struct Case {
    std::string file, why;
  };
  for (const Case& c : {Case{"symbolic.txt", symbolic}, Case{"dangling.txt", symbolic},
                        Case{"hard.txt", hard}, Case{"games.txt", hard}}) {
    const GameRun run = run_in(folder, "1\n5 4\n", {"--record", c.file});
    EXPECT_EQ(2, run.exit_status) << c.file;
    EXPECT_EQ("othello: 記録ファイル " + c.file + c.why, run.errors);
  }
  EXPECT_EQ(OLD_GAME, read_file(folder / "games.txt"));
  EXPECT_FALSE(fs::exists(folder / "nothing.txt"));
  const GameRun english = run_in(folder, "", {"--language", "en", "--record", "symbolic.txt"});
  EXPECT_EQ("othello: the record file symbolic.txt is a symbolic link; the game does not write "
            "through one\n",
            english.errors);
}

// Files grown huge (sparse, so they take no room): each one the game would
// read is refused by its size, in one line that names it, before a byte of
// it is read.
TEST(HugeFiles, RefusedByTheirSizeUnread) {
  TempFolder temp;
  const fs::path folder = temp.make_folder("game");
  const auto grow = [](const fs::path& path, std::uintmax_t size) {
    fs::create_directories(path.parent_path());
    write_file(path, "");
    fs::resize_file(path, size);
  };
  const std::uintmax_t huge = std::uintmax_t{20} << 30;
  const fs::path settings = settings_file_for(folder);
  grow(settings, huge);
  const GameRun refused = run_in(folder, "1\n", {});
  EXPECT_EQ(2, refused.exit_status);
  EXPECT_EQ("othello: " + settings.string() + ": ファイルが大きすぎます（64 KiB まで）\n",
            refused.errors);
  fs::remove(settings);
  for (const std::uintmax_t size : {std::uintmax_t{3} << 30, huge}) {
    grow(folder / "rec.txt", size);
    for (const char* option : {"--continue", "--review"}) {
      const GameRun run = run_in(folder, "", {option, "rec.txt"});
      EXPECT_EQ(2, run.exit_status) << option;
      EXPECT_EQ("othello: rec.txt: ファイルが大きすぎます（64 MiB まで）\n", run.errors) << option;
    }
  }
  grow(folder / "AAA.dat", huge);
  for (const bool assist : {false, true}) {
    std::vector<std::string> arguments;
    if (assist) arguments.push_back("--assist");
    // The book opens at f5 unread; its file is first looked at for move 3.
    const GameRun run = run_in(folder, "-1\n3 5\n", arguments);
    EXPECT_EQ(1, run.exit_status);
    EXPECT_NE(std::string::npos,
              run.output.find(assist ? "File Open Error\n（AAA.dat は 64 MiB を超えています）\n(3) "
                                     : "File Open Error\n(3) 打った個所 "))
        << run.output;
  }
}

}  // namespace
