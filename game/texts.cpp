/*
 * Looks up the player's texts and makes them ready to print. One file-wide language decides which
 * table text reads, and format_text and the two problem-text functions all go through text. A
 * change of language therefore shows from the next lookup on, while pointers already handed out
 * still point to the old wording. shown does not depend on the language.
 */
#include "game/texts.h"

#include <cstdarg>
#include <cstdio>

#include "learned/weights.h"

namespace {

Language language = Language::JAPANESE;

}  // namespace

const TextTable& text_table(Language in) {
  return in == Language::ENGLISH ? ENGLISH_TEXTS : JAPANESE_TEXTS;
}

void set_language(Language to) {
  language = to;
}

Language current_language() {
  return language;
}

// The id is used directly as the index, so a table must follow the order of the enum, and
// Text::COUNT is not a valid id.
const char* text(Text id) {
  return text_table(language)[static_cast<std::size_t>(id)].text;
}

std::string format_text(Text id, ...) {
  const char* format = text(id);
  va_list args, again;
  va_start(args, id);
  // The text is formatted twice, once to measure and once to write. The first pass uses up args,
  // so the second needs its own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // A negative length, vsnprintf's sign of failure, gives an empty string.
  std::string result(length > 0 ? length : 0, '\0');
  if (length > 0) std::vsnprintf(result.data(), result.size() + 1, format, again);
  va_end(again);
  return result;
}

std::string shown(std::string_view bytes) {
  std::string result;
  for (std::size_t at = 0; at < bytes.size();) {
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    if (lead == 0) {
      result += "\\0";
      ++at;
      continue;
    }
    // The character's length by its first byte; 0: no first byte.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0           ? 3
                               : lead >= 0xF0 && lead < 0xF5           ? 4
                                                                       : 0;
    // A sequence cut off by the end of bytes is not whole. For E6 97, the lead asks for 3 bytes
    // but only 2 are there, so \xE6 is written; 97 then begins no character and becomes \x97.
    bool whole = length > 0 && at + length <= bytes.size();
    for (std::size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(bytes[at + k]) & 0xC0) == 0x80;
    if (whole) {
      result.append(bytes.substr(at, length));
      at += length;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", lead);
      result += escaped;
      // Steps over one byte only, so a whole character right after a bad byte is still kept.
      ++at;
    }
  }
  return result;
}

const char* weights_problem_text(WeightsStatus status) {
  // Without a default, a compiler can warn when a new status has no case here.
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
  return "";
}

const char* strong_book_problem_text(WeightsStatus status) {
  // The book shares the weights file's causes but for what it is not.
  return status == WeightsStatus::bad_header ? text(Text::STRONG_BOOK_BAD_HEADER) : weights_problem_text(status);
}
