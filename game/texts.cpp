#include "game/texts.h"

#include <cstdarg>
#include <cstdio>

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

const char* text(Text id) {
  return text_table(language)[static_cast<std::size_t>(id)].text;
}

std::string format_text(Text id, ...) {
  const char* format = text(id);
  va_list args, again;
  va_start(args, id);
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string result(length > 0 ? length : 0, '\0');
  if (length > 0) std::vsnprintf(result.data(), result.size() + 1, format, again);
  va_end(again);
  return result;
}
