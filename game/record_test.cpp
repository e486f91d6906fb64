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
#include "protocol/nboard.h"
#include "testing/book_files.h"
#include "testing/random_game.h"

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

// Other programs' games: moves in either case, with or without blanks,
// numbered or not, passes written or not, a result at the end or not; GGF
// games from the usual start. Each reads as the same moves, or is refused
// with its reason.
TEST(ReadTranscript, OtherProgramsMovesAndGgfGames) {
  const std::string ggf_start = "BO[8 ---------------------------O*------*O--------------------------- *]";
  struct Case {
    std::string text;
    const char* moves;   // the moves read, or nullptr when refused
    const char* reason;  // the refusal's text
  };
  const std::vector<Case> cases = {
      {"f5d6c3d3c4", "f5d6c3d3c4", nullptr},
      {"F5D6C3D3C4", "f5d6c3d3c4", nullptr},
      {"F5 D6 C3 D3 C4", "f5d6c3d3c4", nullptr},
      {"f5 d6\nc3\td3, c4\n", "f5d6c3d3c4", nullptr},
      {"1. f5 d6 2. c3 d3 3. c4", "f5d6c3d3c4", nullptr},
      {"1.f5 d6 2.c3", "f5d6c3", nullptr},
      {"f5d6c3d3c4 33-31", "f5d6c3d3c4", nullptr},
      {"F5 D6 C3 B+2", "f5d6c3", nullptr},
      {"f5 d6 c3 1/2-1/2", "f5d6c3", nullptr},
      // A wipe-out at move 9, then passes as some programs write them.
      {"d3 c3 b3 d2 e1 d6 d7 e3 f4 64-0", "d3c3b3d2e1d6d7e3f4", nullptr},
      {"(;GM[Othello]PC[NBoard]PB[a]PW[b]RE[+0]TI[5:00]TY[8]" + ggf_start +
           "B[F5//1.2]W[D6]B[c3/0.5/];)",
       "f5d6c3", nullptr},
      {"(;GM[Othello]B[F5]W[D6]\nB[C3];)", "f5d6c3", nullptr},
      {"", nullptr, text(Text::READ_NOT_MOVES)},
      {"pass", nullptr, text(Text::READ_NOT_MOVES)},
      {"f5 d6 f5", nullptr, text(Text::READ_ILLEGAL_MOVE)},
      {"f5 d6 z9", nullptr, text(Text::READ_NOT_A_SQUARE)},
      {"f5 d", nullptr, text(Text::READ_HALF_MOVE)},
      {"(;GM[Othello]B[F5]W[F5];)", nullptr, text(Text::READ_BAD_GGF)},
      {"(;GM[Othello]BO[8 ---------------------------O*------*O--------------------------- O]W[F4];)",
       nullptr, text(Text::READ_GGF_OTHER_START)},
  };
  for (const Case& c : cases) {
    ReadGame read;
    const std::string reason = read_transcript(c.text, read);
    if (c.moves != nullptr) {
      EXPECT_EQ("", reason) << c.text;
      EXPECT_EQ(c.moves, read.game.moves) << c.text;
      EXPECT_FALSE(read.sides_known) << c.text;
    } else {
      EXPECT_TRUE(reason.starts_with(stem(c.reason))) << c.text << "\n  gave: " << reason;
    }
  }
}

// The GGF line of a game reads back as the same moves, by the game's reader
// and by the engine protocol's (which checks every move, passes written as
// PA, and reaches the same board), with the result each end gives.
TEST(GgfLine, ReadsBackAsTheSameGameWithItsPassesAndResult) {
  // Random games until one holds a pass.
  RecordedGame game;
  for (std::uint64_t seed = 1;; ++seed) {
    ASSERT_LT(seed, 200u) << "no random game with a pass";
    Board board = INITIAL_BOARD;
    int side = BLACK;
    std::uint64_t state = seed;
    std::string moves;
    bool passed = false;
    for (int status; (status = turn_status(board, side)) != 0; side = -side) {
      if (status == -1) side = -side, passed = true;
      const int square = pick_move(board, side, EMPTY, state);
      place_disc(side, square / 8, square % 8, board);
      moves += {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
    }
    if (!passed) continue;
    game.moves = moves;
    count_discs(board, game.black, game.white);
    break;
  }
  game.human_side = WHITE;
  game.level = 4;
  for (const GameEnd end : {GameEnd::FINISHED, GameEnd::RESIGNED, GameEnd::UNFINISHED}) {
    game.end = end;
    const std::string line = ggf_line(game);
    ASSERT_TRUE(line.ends_with(";)\n")) << line;
    EXPECT_NE(std::string::npos, line.find("PA]")) << line;
    EXPECT_NE(std::string::npos, line.find("PB[othello-4]PW[player]")) << line;
    const std::string margin = std::to_string(game.black - game.white);
    const std::string result = end == GameEnd::FINISHED   ? "RE[" + std::string(game.black >= game.white ? "+" : "") + margin + "]"
                               : end == GameEnd::RESIGNED ? "RE[+64:r]"
                                                          : "";
    if (!result.empty()) {
      EXPECT_NE(std::string::npos, line.find(result)) << line;
    } else {
      EXPECT_EQ(std::string::npos, line.find("RE[")) << line;
    }
    ReadGame read;
    EXPECT_EQ("", read_transcript(line, read)) << line;
    EXPECT_EQ(game.moves, read.game.moves);
    Board board;
    int side = 0;
    std::string error;
    ASSERT_TRUE(parse_ggf(line.substr(0, line.size() - 1), board, side, error)) << error << line;
    int black = 0, white = 0;
    count_discs(board, black, white);
    EXPECT_EQ(game.black, black);
    EXPECT_EQ(game.white, white);
  }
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
      {good + "f5日本 4-1\n", 2, text(Text::READ_NOT_A_SQUARE)},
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
  // Named whole, never cut inside a character nor at a NUL.
  for (const auto& [line, name] : std::vector<std::pair<std::string, std::string>>{
           {"f5日本 4-1\n", "日"}, {"f5\xe6\x97 4-1\n", "\\xE6\\x97"}, {"f5\xe6x 4-1\n", "\\xE6x"},
           {std::string("f5d\0 4-1\n", 10), "d\\0"}}) {
    write(std::string(FINISHED_LINE) + "\n" + line);
    std::vector<ReadGame> games;
    const std::string error = error_reading(games);
    EXPECT_EQ("othello: " + file_ + ":2: " + format_text(Text::READ_NOT_A_SQUARE, 2, name.c_str()),
              error);
  }
  // A field's value with a NUL in it.
  const char with_nul[] =
      "f5 4-1 black=player white=computer:1\0 assist=no end=unfinished date=2026-12-14T04:05:06Z\n";
  write(std::string(with_nul, sizeof with_nul - 1));
  {
    std::vector<ReadGame> games;
    EXPECT_EQ("othello: " + file_ + ":1: " +
                  format_text(Text::READ_BAD_VALUE, "white", "computer:1\\0"),
              error_reading(games));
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

// A file another program wrote: GGF games (each one game), one transcript
// over several lines, or transcripts one a line; a GGF game that cannot be
// read is named by its number.
TEST_F(RecordFileTest, ReadsTheFilesOfOtherPrograms) {
  struct Case {
    std::string text;
    std::vector<std::string> games;  // each game's moves
  };
  const std::vector<Case> cases = {
      {"(;GM[Othello]B[F5]W[D6];)\n(;GM[Othello]B[D3]W[C3]B[C4];)\n", {"f5d6", "d3c3c4"}},
      {"F5 D6 C3\nD3 C4\n", {"f5d6c3d3c4"}},
      {"f5d6\nf5f6e6 5-2\n\n", {"f5d6", "f5f6e6"}},
      {"f5 d6 c3", {"f5d6c3"}},  // no line end
  };
  for (const Case& c : cases) {
    write(c.text);
    std::vector<ReadGame> games;
    ASSERT_EQ("", error_reading(games)) << c.text;
    ASSERT_EQ(c.games.size(), games.size()) << c.text;
    for (std::size_t k = 0; k < games.size(); ++k) {
      EXPECT_EQ(c.games[k], games[k].game.moves) << c.text;
      EXPECT_FALSE(games[k].sides_known);
    }
  }
  write("(;GM[Othello]B[F5];)\n(;GM[Othello]B[A1];)\n");
  std::vector<ReadGame> games;
  EXPECT_EQ(format_text(Text::REFUSED_GGF_GAME, file_.c_str(), 2, text(Text::READ_BAD_GGF)),
            error_reading(games) + "\n");
  // A damaged line of the game's own record is refused as one.
  write("f5d6 3-3 black=player white=computer:3 assist=no end=finished date=2026-12-14T04:05:06Z\n");
  EXPECT_TRUE(error_reading(games).starts_with("othello: " + file_ + ":1: "));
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
