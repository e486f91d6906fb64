/*
 * Checks how settings text becomes options or an error message. The tests hand strings straight to
 * apply_settings_text, so no settings file is opened, and then compare the options or the exact
 * error. The expected messages are Japanese, the language in force until set_language is called,
 * which nothing here does.
 */
#include "game/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string_literals::operator""s;

// Only a label here: it is put in front of errors and never opened.
constexpr const char* NAME = "/home/a/.config/othello/othello.conf";

TEST(SettingsText, EachOptionAsTheCommandLineSetsIt) {
  Options options;
  std::string error;
  // One text covers the forms a line may take: a byte-order mark before the first comment, CR LF,
  // blanks around name and value, a value with a space inside, an indented comment and a last line
  // without a newline.
  ASSERT_TRUE(apply_settings_text("\xEF\xBB\xBF# the player's own\n"
                                  "\n"
                                  "assist = on\r\n"
                                  "  level=4  \n"
                                  "\trecord = my games.txt\n"
                                  "   # glyph-width = 2\n"
                                  "glyph-width = 1\n"
                                  "language = en",
                                  NAME, options, error))
      << error;
  EXPECT_TRUE(options.play.assist);
  EXPECT_EQ(4, options.play.level);
  EXPECT_EQ("my games.txt", options.play.record);
  EXPECT_EQ(1, options.glyph_width);
  EXPECT_EQ(Language::ENGLISH, options.language);
}

TEST(SettingsText, LaterLinesAndFilesWin) {
  Options options;
  std::string error;
  ASSERT_TRUE(apply_settings_text("assist = on\nlevel = 5\n", NAME, options, error)) << error;
  // The same options go through both calls, as they do when several files are read in turn.
  ASSERT_TRUE(apply_settings_text("assist = off\nlevel = 2\n", "beside", options, error)) << error;
  EXPECT_FALSE(options.play.assist);
  EXPECT_EQ(2, options.play.level);
}

TEST(SettingsText, AllCommentsChangeNothing) {
  Options options;
  std::string error;
  ASSERT_TRUE(apply_settings_text("# assist = on\n#level = 4\n\n", NAME, options, error));
  // Comparing with a fresh Options keeps the test right when the defaults change.
  const Options untouched;
  EXPECT_EQ(untouched.play.assist, options.play.assist);
  EXPECT_EQ(untouched.play.level, options.play.level);
  EXPECT_EQ(untouched.play.record, options.play.record);
  EXPECT_EQ(untouched.glyph_width, options.glyph_width);
}

TEST(SettingsText, BadLineNamesFileLineAndFault) {
  struct Case {
    std::string text, error;
  };
  const std::string at = std::string(NAME) + ":2: ";
  // The bad line is the second in each text, after a comment or a blank line, which shows that
  // skipped lines are counted. Texts holding a NUL need the s suffix, since a plain literal would
  // be cut there. 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits.
  for (const Case& c : std::vector<Case>{
           {"# ok\ncolour = red\n", at + "知らない設定です: colour"},
           {"\nlevel = 11\n", at + "level の値 \"11\" は使えません"},
           {"\nlevel = 4 # stronger\n", at + "level の値 \"4 # stronger\" は使えません"},
           {"\nassist = yes\n", at + "assist の値 \"yes\" は使えません（on か off）"},
           {"\nassist\n", at + "「オプション = 値」の形ではありません"},
           {"\n= 4\n", at + "「オプション = 値」の形ではありません"},
           {"\nrecord =\n", at + "record の値 \"\" は使えません"},
           {"\nlanguage = fr\n", at + "language の値 \"fr\" は使えません"},
           {"\nlanguage = EN\n", at + "language の値 \"EN\" は使えません"},
           {"\n--level = 4\n", at + "知らない設定です: --level"},
           {"\nhelp = on\n", at + "help はコマンドラインだけのオプションです"},
           {"\nno-config = on\n", at + "no-config はコマンドラインだけのオプションです"},
           // A NUL is shown, not taken for the end; half a character is shown as bytes.
           {"\nlevel\0 = 4\n"s, at + "知らない設定です: level\\0"},
           {"\nlevel = 4\0x\n"s, at + "level の値 \"4\\0x\" は使えません"},
           {"\nlevel = \xe6\x97\n", at + "level の値 \"\\xE6\\x97\" は使えません"},
           {"\nlevel = 4294967297\n", at + "level の値 \"4294967297\" は使えません"},
       }) {
    // Fresh for each case, so that an error left from the one before cannot match.
    Options options;
    std::string error;
    EXPECT_FALSE(apply_settings_text(c.text, NAME, options, error)) << c.text;
    EXPECT_EQ(c.error, error) << c.text;
  }
}

}  // namespace
