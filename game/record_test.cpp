#include "game/record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "game/texts.h"
#include "engine/policy.h"
#include "testing/book_files.h"

namespace {

namespace fs = std::filesystem;

// A finished game (black wins 64-0 by move 9) and a short unfinished one.
constexpr const char* WIPEOUT = "d3c3b3d2e1d6d7e3f4";
constexpr const char* FINISHED_LINE =
    "d3c3b3d2e1d6d7e3f4 13-0 black=player white=computer:3 assist=no end=finished "
    "date=2026-12-14T04:05:06Z";

// What a reason looks like before its values are filled in: the text up to
// its first conversion.
std::string stem(const char* text) {
  const std::string whole = text;
  return whole.substr(0, whole.find('%'));
}

TEST(ReadRecordLine, WhatTheGameWritesReadsBack) {
  for (const int human : {BLACK, WHITE}) {
    RecordedGame written;
    written.moves = "f5d6c3d3c4f4f6";
    written.black = 0;  // filled in below from the moves
    written.human_side = human;
    written.level = HIGHEST_LEVEL;
    written.assist = human == WHITE;
    written.language = human == WHITE ? Language::ENGLISH : Language::JAPANESE;
    written.end = human == BLACK ? GameEnd::UNFINISHED : GameEnd::RESIGNED;
    // The counts of those moves, and a line as record_line writes it.
    ReadGame plain;
    ASSERT_EQ("", read_move_string(written.moves, plain));
    written.black = plain.game.black;
    written.white = plain.game.white;
    std::string line = record_line(written);
    ASSERT_TRUE(line.ends_with("\n"));
    line.pop_back();
    ReadGame read;
    EXPECT_EQ("", read_record_line(line, read)) << line;
    EXPECT_TRUE(read.sides_known);
    EXPECT_EQ(written.moves, read.game.moves);
    EXPECT_EQ(human, read.game.human_side);
    EXPECT_EQ(HIGHEST_LEVEL, read.game.level);
    EXPECT_EQ(written.assist, read.game.assist);
    EXPECT_EQ(written.language, read.game.language);
    // A Japanese game's line is as it was before games had a language.
    EXPECT_EQ(human == WHITE, line.ends_with(" language=en")) << line;
    EXPECT_EQ(written.end, read.game.end);
    EXPECT_EQ((std::vector<int>{37, 43, 18, 19, 26, 29, 45}), read.squares);
  }
}

TEST(ReadRecordLine, LinesOfEarlierVersionsAndMoveStrings) {
  ReadGame read;
  // A wipe-out: white has no disc left, the game is over after nine moves.
  EXPECT_EQ("", read_record_line(std::string(WIPEOUT) + " 13-0", read));
  EXPECT_FALSE(read.sides_known);
  EXPECT_EQ(GameEnd::FINISHED, read.game.end);
  EXPECT_EQ(13, read.game.black);
  // Another program's transcript, upper or lower case; a pass is found by
  // the rules (none here), and the counts come from the board.
  for (const char* moves : {"f5d6c3d3c4f4f6", "F5D6C3D3C4F4F6", "F5d6C3d3c4F4f6"}) {
    EXPECT_EQ("", read_move_string(moves, read)) << moves;
    EXPECT_EQ("f5d6c3d3c4f4f6", read.game.moves);
    EXPECT_EQ(7u, read.squares.size());
    EXPECT_EQ(GameEnd::UNFINISHED, read.game.end);
  }
}

TEST(ReadRecordLine, DamagedLinesAreRefusedWithTheirReason) {
  const std::string fields = " black=player white=computer:3 assist=no end=unfinished date=2026-12-14T04:05:06Z";
  struct Case {
    std::string line;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"", text(Text::READ_EMPTY_LINE)},
      {"f5d6c 4-1", text(Text::READ_HALF_MOVE)},               // a move cut in half
      {"f5d6i3 4-1", text(Text::READ_NOT_A_SQUARE)},           // off the board
      {"f5d9 4-1", text(Text::READ_NOT_A_SQUARE)},
      {"f5f5 4-1", text(Text::READ_ILLEGAL_MOVE)},              // on a taken square
      {"f5a1 4-1", text(Text::READ_ILLEGAL_MOVE)},              // flips nothing
      {std::string(WIPEOUT) + "a1 13-0", text(Text::READ_MOVES_AFTER_END)},
      {"f5d6", text(Text::READ_NO_COUNTS)},                     // cut after the moves
      {"f5d6 4-2", text(Text::READ_BAD_COUNTS)},
      {"f5d6 2-4" + fields, text(Text::READ_BAD_COUNTS)},
      {"f5d6 3-3 black=player white=computer:3 assist=no", text(Text::READ_MISSING_FIELD)},  // cut
      {"f5d6 3-3 black=player white=computer:3 assist=no end=unfin", text(Text::READ_BAD_VALUE)},
      {"f5d6 3-3" + fields + " colour=blue", text(Text::READ_UNKNOWN_FIELD)},
      {"f5d6 3-3" + fields + " language=fr", text(Text::READ_BAD_VALUE)},
      {"f5d6 3-3" + fields + " black=player", text(Text::READ_FIELD_TWICE)},
      {"f5d6 3-3" + fields + " extra", text(Text::READ_NOT_A_FIELD)},
      {"f5d6 3-3 black=player white=player assist=no end=unfinished date=2026-12-14T04:05:06Z",
       text(Text::READ_PLAYERS)},
      {"f5d6 3-3 black=player white=computer:11 assist=no end=unfinished date=2026-12-14T04:05:06Z",
       text(Text::READ_BAD_VALUE)},
      {"f5d6 3-3 black=player white=computer:3 assist=maybe end=unfinished date=2026-12-14T04:05:06Z",
       text(Text::READ_BAD_VALUE)},
      {"f5d6 3-3 black=player white=computer:3 assist=no end=resigned:white date=2026-12-14T04:05:06Z",
       text(Text::READ_RESIGNED_BY_COMPUTER)},
      {"f5d6 3-3 black=player white=computer:3 assist=no end=finished date=2026-12-14T04:05:06Z",
       text(Text::READ_FINISHED_GOES_ON)},
      {std::string(WIPEOUT) + " 13-0" + fields, text(Text::READ_OVER_BUT_OPEN)},
      {"f5d6 3-3 black=player white=computer:3 assist=no end=unfinished date=2026-12-14", text(Text::READ_BAD_VALUE)},
      {"f5d6 3-3 black=player white=computer:3 assist=no end=unfinished date=2026-13-14T04:05:06Z",
       text(Text::READ_BAD_VALUE)},
  };
  for (const Case& c : cases) {
    ReadGame read;
    const std::string reason = read_record_line(c.line, read);
    EXPECT_TRUE(reason.starts_with(stem(c.reason))) << c.line << "\n  gave: " << reason;
  }
  ReadGame read;
  EXPECT_EQ(text(Text::READ_NOT_MOVES), read_move_string("", read));
  EXPECT_EQ(text(Text::READ_NOT_MOVES), read_move_string("f5 d6", read));
  EXPECT_TRUE(read_move_string("f5d6c3d3c4f4f6f6", read).starts_with(stem(text(Text::READ_ILLEGAL_MOVE))));
}

class RecordFileTest : public testing::Test {
 protected:
  void write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  // The reason read_record_file gives, "" when it reads the file.
  std::string error_reading(std::vector<ReadGame>& games) {
    std::string error;
    return read_record_file(file_, games, error) ? "" : error;
  }

  ScratchFolder folder_;  // the working folder while the test runs
  const std::string file_ = "games.txt";
};

std::string unfinished(const std::string& moves, const std::string& counts, bool player_black = true) {
  const std::string players = player_black ? "black=player white=computer:2" : "black=computer:2 white=player";
  return moves + " " + counts + " " + players + " assist=yes end=unfinished date=2026-12-14T04:05:06Z\n";
}

TEST_F(RecordFileTest, RefusalsNameTheFileAndTheLine) {
  const std::string good = std::string(FINISHED_LINE) + "\n";
  struct Case {
    std::string text;
    int line;  // 0: the file as a whole
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"", 0, text(Text::READ_EMPTY_FILE)},
      {good + good + "f5d6 3-3 black=player\n", 3, text(Text::READ_MISSING_FIELD)},
      {good + "f5d6c3d3c4f4f6f6 4-1\n" + good, 2, text(Text::READ_ILLEGAL_MOVE)},
      {good + "\n" + good, 2, text(Text::READ_EMPTY_LINE)},
      {good.substr(0, 40), 1, text(Text::READ_NO_LINE_END)},  // its only line cut short
      {"\xef\xbb\xbf" + good + "f5d6c3d3c4f4f6f6 4-1\n", 2, text(Text::READ_ILLEGAL_MOVE)},
      {good + unfinished("f5d6", "3-3") + "f5d6 3-3 who=me\n", 3, text(Text::READ_UNKNOWN_FIELD)},
  };
  for (const Case& c : cases) {
    write(c.text);
    std::vector<ReadGame> games;
    const std::string error = error_reading(games);
    const std::string where = "othello: " + file_ + (c.line > 0 ? ":" + std::to_string(c.line) : "") + ": ";
    EXPECT_TRUE(error.starts_with(where + stem(c.reason))) << c.text << "\n  gave: " << error;
    EXPECT_EQ(std::string::npos, error.find('\n')) << error;
  }
  fs::remove(file_);
  std::vector<ReadGame> games;
  EXPECT_EQ("othello: " + file_ + ": " + text(Text::READ_NO_FILE), error_reading(games));
}

// A disk that filled under another program, a hand edit, Windows Notepad.
TEST_F(RecordFileTest, CutLastLineIsLeftOutAndTheGamesBeforeItRead) {
  const std::string good = std::string(FINISHED_LINE) + "\n";
  const std::string open = unfinished("f5d6", "3-3");
  struct Case {
    std::string text;
    std::size_t games;
    std::string notice;  // "" for none
  };
  const std::vector<Case> cases = {
      {good + open + good.substr(0, 40), 2, format_text(Text::CUT_LINE_LEFT_OUT, file_.c_str(), 3, 2)},
      {good + "f5d6c3 5-2 black=pl", 1, format_text(Text::CUT_LINE_LEFT_OUT, file_.c_str(), 2, 1)},
      {good + open.substr(0, open.size() - 1), 2, ""},  // a whole game without its line end
      {"\xef\xbb\xbf" + good + open, 2, ""},
  };
  for (const Case& c : cases) {
    write(c.text);
    std::vector<ReadGame> games;
    std::string notice;
    ASSERT_TRUE(read_record_file(file_, games, notice)) << c.text << "\n  gave: " << notice;
    EXPECT_EQ(c.games, games.size()) << c.text;
    EXPECT_EQ(c.notice.empty() ? "" : c.notice.substr(0, c.notice.size() - 1), notice) << c.text;
    EXPECT_EQ("d3c3b3d2e1d6d7e3f4", games.at(0).game.moves)
        << c.text;
  }
}

TEST_F(RecordFileTest, ContinuesTheLastGameNoLaterLineCarriesOn) {
  const std::string finished = std::string(FINISHED_LINE) + "\n";
  struct Case {
    std::string text;
    int want;  // the line, 1 for the first; 0 for none
  };
  const std::vector<Case> cases = {
      {finished, 0},
      {unfinished("f5d6", "3-3") + finished, 1},
      {unfinished("f5d6", "3-3") + unfinished("f5d6c3", "5-2"), 2},
      // Carried on by a later line that starts with its moves: done.
      {unfinished("f5d6", "3-3") + "f5d6c3d3c4 6-3 black=player white=computer:2 assist=yes "
                                   "end=resigned:black date=2026-12-14T05:00:00Z\n", 2},
      {unfinished("f5d6", "3-3") + unfinished("f5d6c3", "5-2") + "f5d6c3d3c4f4f6 7-4\n", 2},
      // Another player's colour is another game.
      {unfinished("f5d6", "3-3") + unfinished("f5d6c3", "5-2", false), 2},
      {"f5d6c3d3c4f4f6 7-4\n", 0},  // nobody's game to take up
  };
  for (const Case& c : cases) {
    write(c.text);
    std::vector<ReadGame> games;
    ASSERT_EQ("", error_reading(games)) << c.text;
    EXPECT_EQ(c.want - 1, resumable_game(games)) << c.text;
  }
}

}  // namespace
