// Whether a text the game wrote still holds Japanese, for the tests of the
// game in other languages.
#ifndef OTHELLO_TESTING_JAPANESE_TEXT_H_
#define OTHELLO_TESTING_JAPANESE_TEXT_H_

#include <string_view>

// Whether UTF-8 text holds kana, kanji, their punctuation or a full-width
// or half-width form (U+3000 to U+9FFF, U+FF00 to U+FFBF), other than the
// board's mark ・.
bool has_japanese(std::string_view text);

#endif  // OTHELLO_TESTING_JAPANESE_TEXT_H_
