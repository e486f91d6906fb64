#include "game/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "learned/weights.h"
#include "testing/japanese_text.h"

namespace {

// The printf conversions of a text, in order ("%d %s %lld"); "%%" is none.
std::string conversions(std::string_view text) {
  std::string found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t end = i + 1;
    while (end < text.size() && !std::isalpha(static_cast<unsigned char>(text[end])) &&
           text[end] != '%')
      ++end;
    while (end < text.size() && (text[end] == 'l' || text[end] == 'h')) ++end;
    if (end < text.size() && text[end] != '%') found += std::string(text.substr(i, end - i + 1)) + " ";
    i = end;
  }
  return found;
}

TEST(Texts, EveryLanguageHasEveryTextInItsPlace) {
  for (const Language language : {Language::JAPANESE, Language::ENGLISH}) {
    const TextTable& table = text_table(language);
    for (std::size_t k = 0; k < TEXT_COUNT; ++k) {
      EXPECT_EQ(static_cast<Text>(k), table[k].id)
          << "entry " << k << " of language " << static_cast<int>(language) << " is out of place";
      ASSERT_NE(nullptr, table[k].text)
          << "text " << k << " is missing in language " << static_cast<int>(language);
      EXPECT_STRNE("", table[k].text) << k;
    }
  }
}

TEST(Texts, TranslationsTakeTheSameArgumentsAndLineEnds) {
  for (std::size_t k = 0; k < TEXT_COUNT; ++k) {
    const std::string_view japanese = JAPANESE_TEXTS[k].text, english = ENGLISH_TEXTS[k].text;
    EXPECT_EQ(conversions(japanese), conversions(english)) << japanese << "\n" << english;
    // A prompt stays on its line; a message ends its own.
    EXPECT_EQ(japanese.ends_with('\n'), english.ends_with('\n')) << english;
    EXPECT_EQ(japanese.ends_with("\n\n"), english.ends_with("\n\n")) << english;
  }
}

TEST(Texts, EnglishHoldsNoJapanese) {
  for (const TextEntry& entry : ENGLISH_TEXTS)
    EXPECT_FALSE(has_japanese(entry.text)) << entry.text;
  // The check itself sees kana, kanji and full-width forms.
  for (const TextEntry& entry :
       {JAPANESE_TEXTS[0], JAPANESE_TEXTS[static_cast<std::size_t>(Text::HUMAN_WON)]})
    EXPECT_TRUE(has_japanese(entry.text)) << entry.text;
}

// Doubled marks and a blank before the line end read as Japanese habits
// carried over, not as English.
TEST(Texts, EnglishPunctuationIsEnglish) {
  for (const TextEntry& entry : ENGLISH_TEXTS) {
    const std::string_view english = entry.text;
    EXPECT_EQ(english.npos, english.find("!!")) << english;
    EXPECT_EQ(english.npos, english.find("?!")) << english;
    EXPECT_EQ(english.npos, english.find(" \n")) << english;
    EXPECT_EQ(english.npos, english.find("...?")) << english;
    // "..." is an ellipsis; two dots or four are not.
    for (std::size_t dots = english.find(".."); dots != english.npos;
         dots = english.find("..", dots)) {
      std::size_t end = dots;
      while (end < english.size() && english[end] == '.') ++end;
      EXPECT_EQ(3u, end - dots) << english;
      dots = end;
    }
  }
}

// A console in code page 932 can show every Japanese text: a character
// outside it would come out as '?'.
TEST(Texts, JapaneseFitsCodePage932) {
  for (const TextEntry& entry : JAPANESE_TEXTS) {
    std::string cp932;
    platform_utf8_to_cp932(entry.text, cp932);
    const std::string_view utf8 = entry.text;
    EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '?'), std::count(cp932.begin(), cp932.end(), '?'))
        << entry.text;
  }
}

// The refusal of a weights file says its cause in the player's language,
// a different cause for each way the file can fail.
TEST(Texts, WeightsProblemsInEachLanguage) {
  const WeightsStatus problems[] = {
      WeightsStatus::missing,     WeightsStatus::not_regular_file, WeightsStatus::unreadable,
      WeightsStatus::truncated,   WeightsStatus::bad_header,       WeightsStatus::bad_version,
      WeightsStatus::bad_layout,  WeightsStatus::bad_checksum,
  };
  for (const Language language : {Language::JAPANESE, Language::ENGLISH}) {
    set_language(language);
    EXPECT_STREQ("", weights_problem_text(WeightsStatus::ok));
    std::set<std::string> causes;
    for (const WeightsStatus status : problems) {
      const std::string cause = weights_problem_text(status);
      EXPECT_FALSE(cause.empty()) << static_cast<int>(status);
      EXPECT_EQ(language == Language::JAPANESE, has_japanese(cause)) << cause;
      EXPECT_TRUE(causes.insert(cause).second) << "said twice: " << cause;
      // Within the refusal line, which ends it.
      const std::string line =
          format_text(Text::WEIGHTS_UNUSABLE, 10, "weights.dat", cause.c_str());
      EXPECT_TRUE(line.ends_with(cause + "\n")) << line;
    }
  }
  set_language(Language::JAPANESE);
  EXPECT_EQ("othello: レベル 8 の評価ファイル w.dat を使えません: 途中で切れています\n",
            format_text(Text::WEIGHTS_UNUSABLE, 8, "w.dat",
                        weights_problem_text(WeightsStatus::truncated)));
  set_language(Language::ENGLISH);
  EXPECT_EQ("othello: level 8 cannot use its weights file w.dat: it is cut short\n",
            format_text(Text::WEIGHTS_UNUSABLE, 8, "w.dat",
                        weights_problem_text(WeightsStatus::truncated)));
  set_language(Language::JAPANESE);
}

TEST(Texts, TheLanguageChosenIsSpoken) {
  set_language(Language::ENGLISH);
  EXPECT_EQ(ENGLISH_TEXTS[static_cast<std::size_t>(Text::RESULT)].text, text(Text::RESULT));
  EXPECT_EQ("Final count: black 40, white 24\n", format_text(Text::RESULT, 40, 24));
  set_language(Language::JAPANESE);
  EXPECT_EQ("ゲーム結果は 40 vs 24 \n", format_text(Text::RESULT, 40, 24));
}

}  // namespace
