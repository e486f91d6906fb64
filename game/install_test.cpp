// The game installed as a package lays it out: the program in a bin-style
// folder and its book in ../share/games/othello/. Run from a folder without
// a book, it plays from the installed one; a book in the current folder, or
// anything else named AAA.dat there, still comes first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/book_files.h"
#include "testing/game_run.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class InstallTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(scratch_.path());
    fs::create_directories(root_ / "usr/games");
    fs::copy_file(OTHELLO_BINARY, root_ / "usr/games/othello");
    fs::create_directories(root_ / "play");
  }

  void install_book() {
    fs::create_directories(root_ / "usr/share/games/othello");
    fs::copy_file(SHIPPED_BOOK, root_ / "usr/share/games/othello/AAA.dat");
  }

  // A whole game as black from the empty folder play/.
  GameRun play() {
    GameSetup setup;
    setup.input = scripted_game(1);
    return run_game(root_ / "usr/games/othello", root_ / "play", setup);
  }

  TempFolder scratch_;
  fs::path root_;
};

TEST_F(InstallTest, MissingBookIsReadFromBesideTheProgram) {
  install_book();
  const GameRun run = play();
  EXPECT_EQ(1, run.exit_status);
  EXPECT_EQ(std::string::npos, run.output.find("File Open Error"));
  EXPECT_NE(std::string::npos, run.output.find("(4)定石通りです 打った箇所 ")) << run.output;
  // The record stays in the current folder.
  EXPECT_TRUE(fs::exists(root_ / "play/log.dat"));
  EXPECT_FALSE(fs::exists(root_ / "usr/share/games/othello/log.dat"));
}

TEST_F(InstallTest, WithoutAnInstalledBookTheGameSearches) {
  const GameRun run = play();
  EXPECT_EQ(1, run.exit_status);
  EXPECT_NE(std::string::npos, run.output.find("File Open Error"));
}

TEST_F(InstallTest, AnythingNamedAAADatHereComesFirst) {
  install_book();
  // An empty book here: no line matches, and the installed one is not read.
  write_file(root_ / "play/AAA.dat", "");
  GameRun run = play();
  EXPECT_EQ(std::string::npos, run.output.find("(4)定石通りです"));
  EXPECT_NE(std::string::npos, run.output.find("定石は終了しました")) << run.output;
  // A folder of that name is a book that cannot be opened.
  fs::remove(root_ / "play/AAA.dat");
  fs::remove(root_ / "play/log.dat");
  fs::create_directory(root_ / "play/AAA.dat");
  run = play();
  EXPECT_NE(std::string::npos, run.output.find("File Open Error"));
}

}  // namespace
