/*
 * Turns raw input into clean command text and splits it into words. read_command_line gathers a
 * line and passes it through clean_command_line, which leaves the space as the one blank that
 * next_word has to know.
 */
#include "protocol/command_reader.h"

namespace {

bool is_blank(char c) {
  return c == ' ';
}

}  // namespace

std::string clean_command_line(std::string_view text) {
  std::string cleaned;
  cleaned.reserve(text.size());
  for (const char c : text) {
    // As unsigned, bytes from 0x80 up pass the test below; as negative chars they would be
    // dropped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t')
      cleaned += ' ';
    else if (byte >= 0x20 && byte != 0x7f)
      cleaned += c;
  }
  std::size_t begin = 0, end = cleaned.size();
  while (begin < end && is_blank(cleaned[begin])) ++begin;
  while (end > begin && is_blank(cleaned[end - 1])) --end;
  return cleaned.substr(begin, end - begin);
}

bool read_command_line(std::istream& in, CommandLine& line) {
  std::string raw;
  // any tells an empty line, which counts as read, from the end of input.
  bool too_long = false, any = false;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') break;
    if (raw.size() < MAX_COMMAND_LINE)
      raw += static_cast<char>(c);
    else
      too_long = true;
  }
  if (!any) return false;
  line.too_long = too_long;
  line.text = too_long ? std::string() : clean_command_line(raw);
  return true;
}

std::string_view next_word(std::string_view& text) {
  std::size_t begin = 0;
  while (begin < text.size() && is_blank(text[begin])) ++begin;
  std::size_t end = begin;
  while (end < text.size() && !is_blank(text[end])) ++end;
  const std::string_view word = text.substr(begin, end - begin);
  // The rest starts at the blank after the word; when no word is left, both are empty.
  text.remove_prefix(end);
  return word;
}
