/*
 * Looks up the game's messages by name in the language now chosen and fills in their printf
 * conversions. The choice is one variable shared by the whole program: set_language() writes it,
 * and text() reads it anew on each call to pick a table and index it. The other lookups go through
 * text(), so they follow a change of language at once. The functions that explain a WeightsStatus
 * turn it into a short reason to be put into a longer message.
 */
#include "game/texts.h"

#include <cstdarg>
#include <cstdio>

#include "learned/weights.h"

namespace {

// No lock guards this, so set it before other threads ask for texts.
Language language = Language::JAPANESE;

}  // namespace

// Any value other than ENGLISH gets the Japanese table. The reference is to a constant table and
// stays valid for the whole run.
const TextTable& text_table(Language in) {
  return in == Language::ENGLISH ? ENGLISH_TEXTS : JAPANESE_TEXTS;
}

void set_language(Language to) {
  language = to;
}

Language current_language() {
  return language;
}

// The id is used as a bare index, with no range check and no look at the entry's own id, so the
// tables must keep the order of the enum and Text::COUNT must not be passed: it is one past the
// last entry. A pointer kept across set_language() still shows the old language.
const char* text(Text id) {
  return text_table(language)[static_cast<std::size_t>(id)].text;
}

// Formats in two passes, first to measure and then to write. The format is chosen at run time, so
// the caller must match the number and types of the arguments to the table's conversions; a
// std::string, for one, has to be passed as c_str().
std::string format_text(Text id, ...) {
  const char* format = text(id);
  va_list args, again;
  va_start(args, id);
  // The measuring pass uses up args, so the writing pass needs a copy taken before it.
  va_copy(again, args);
  // With a null buffer of size 0 nothing is written; the result is the length in bytes without the
  // final null. REVIEW_TOTAL_SIDE in English, "%s %d", with "black" and 12 gives "black 12", so 8.
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // A negative length means that formatting failed; it gives an empty string, as an empty text
  // does.
  std::string result(length > 0 ? length : 0, '\0');
  // The size passed counts the final null, hence the + 1: 9 for a text of 8 bytes. Without it the
  // last character would be cut off. The null lands on the string's own terminator.
  if (length > 0) std::vsnprintf(result.data(), result.size() + 1, format, again);
  va_end(again);
  return result;
}

// The reasons carry no line end and no conversions, since they fill the last %s of
// WEIGHTS_UNUSABLE or STRONG_BOOK_UNUSABLE.
const char* weights_problem_text(WeightsStatus status) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // status added later.
  switch (status) {
    case WeightsStatus::ok: return "";
    case WeightsStatus::missing: return text(Text::WEIGHTS_MISSING);
    case WeightsStatus::not_regular_file: return text(Text::WEIGHTS_NOT_REGULAR_FILE);
    case WeightsStatus::unreadable: return text(Text::WEIGHTS_UNREADABLE);
    case WeightsStatus::truncated: return text(Text::WEIGHTS_TRUNCATED);
    case WeightsStatus::bad_header: return text(Text::WEIGHTS_BAD_HEADER);
    case WeightsStatus::bad_version: return text(Text::WEIGHTS_BAD_VERSION);
    case WeightsStatus::bad_layout: return text(Text::WEIGHTS_BAD_LAYOUT);
    case WeightsStatus::bad_checksum: return text(Text::WEIGHTS_BAD_CHECKSUM);
  }
  // Reached only by a value that none of the cases names.
  return "";
}

// For bad_header the English reason is "not a book file" instead of "not a weights file";
// truncated gives "it is cut short" for both files, and ok gives "" here too.
const char* strong_book_problem_text(WeightsStatus status) {
  // The book shares the weights file's causes but for what it is not.
  return status == WeightsStatus::bad_header ? text(Text::STRONG_BOOK_BAD_HEADER) : weights_problem_text(status);
}
