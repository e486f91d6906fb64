// Game records are what training reads from other machines and programs:
// a record must read back as written, a plain transcript must read, and a
// damaged line must be refused with the reason rather than mislabel positions.
#include "tools/games_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A whole game (60 moves, no pass) from the shared self-play set.
constexpr const char* WHOLE_GAME =
    "c4c3d3c5b4e3c2b5c6a4f2f3d2e2g3d1c1b1a3f4e1f1a5b3g4h4h2f5a2h5e6d6h3g5e7d7h6f7d8b6f8c8a6b7e8g8f6"
    "g7g6c7h8h7b8a7a8h1g1g2a1b2";

TEST(GamesFile, SelfPlayRecordReadsBackAsWritten) {
  std::string values = ".,.,.,.";
  for (int i = 4; i < 60; ++i) {
    values += ',';
    values += std::to_string(i % 2 == 0 ? i - 30 : 30 - i);
    if (i >= 42) values += 'e';
  }
  const std::string line = std::string(WHOLE_GAME) + " " + values + " -2";
  GameRecord record;
  ASSERT_EQ(parse_game_record(line, record), "");
  ASSERT_EQ(record.moves.size(), 60u);
  EXPECT_EQ(record.moves[0], 3 * 8 + 2);  // c4: column c, row 4
  ASSERT_EQ(record.values.size(), 60u);
  EXPECT_FALSE(record.values[3].known);
  EXPECT_TRUE(record.values[4].known);
  EXPECT_EQ(record.values[4].value, -26);
  EXPECT_FALSE(record.values[41].proved);
  EXPECT_TRUE(record.values[42].proved);
  EXPECT_EQ(record.values[42].value, 12);
  EXPECT_TRUE(record.has_final);
  EXPECT_EQ(record.final, -2);
  EXPECT_EQ(format_game_record(record), line);
}

TEST(GamesFile, PlainTranscriptsWithOrWithoutTheirResult) {
  GameRecord record;
  // Finished, no result written: the board's is taken (this game ends 31-33).
  ASSERT_EQ(parse_game_record(WHOLE_GAME, record), "");
  EXPECT_TRUE(record.values.empty());
  EXPECT_TRUE(record.has_final);
  EXPECT_EQ(record.final, -2);
  // Another program's upper case, its result given.
  std::string upper = WHOLE_GAME;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_EQ(parse_game_record(upper + " 4", record), "");
  EXPECT_EQ(record.moves.size(), 60u);
  EXPECT_EQ(record.final, 4);
  // Unfinished and without a result: its positions carry no label.
  ASSERT_EQ(parse_game_record("f5d6c3d3c4", record), "");
  EXPECT_EQ(record.moves.size(), 5u);
  EXPECT_FALSE(record.has_final);
}

TEST(GamesFile, PassesAreLeftOutOfTheMoves) {
  // The shortest game: after f5 d6 c5 f4 e7 f6 g5 e6 e3 black has wiped white out.
  GameRecord record;
  ASSERT_EQ(parse_game_record("f5d6c5f4e7f6g5e6e3", record), "");
  EXPECT_TRUE(record.has_final);
  EXPECT_EQ(record.final, 13);
}

TEST(GamesFile, DamagedLinesAreRefusedWithTheReason) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"f5d6c", "moves of two characters each"},
      {"f5z9", "no square: z9"},
      {"f5f5", "no legal move: f5"},
      {"a1", "no legal move: a1"},
      {"f5d6 .,3,4 0", "not one value per move"},
      {"f5d6 .,x 0", "bad value: x"},
      {"f5d6 .,3 65", "bad result: 65"},
      {"f5d6 .,3 0 extra", "not MOVES [VALUES] [FINAL]"},
  };
  for (const auto& c : cases) {
    GameRecord record;
    EXPECT_EQ(parse_game_record(c.line, record), c.reason) << c.line;
  }
}

}  // namespace
