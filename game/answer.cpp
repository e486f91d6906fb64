/*
 * Turns one typed line into an Answer in three steps: the bytes are folded to ASCII, the result is
 * split at blanks, and the first word or two are matched against the known forms, the first fit
 * winning. Nothing is kept between calls, and a line that fits no form comes out as NOT_A_MOVE.
 * Numbers are passed on even when no square has them, so the caller must still check a move
 * against the board.
 */
#include "game/answer.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The ASCII character a typed character stands for: the full-width forms
// (U+FF01-U+FF5E) and the ideographic blank fold to ASCII, a minus sign to
// '-'; anything else that is not ASCII is '?', which no answer contains.
char ascii_of(char32_t code) {
  if (code < 0x80) return static_cast<char>(code);
  if (code == 0x3000) return ' ';
  if (code == 0x2212) return '-';
  // The full-width forms lie in ASCII order, 0xFEE0 higher: U+FF13 less 0xFEE0 is 0x33, '3'.
  if (code >= 0xFF01 && code <= 0xFF5E) return static_cast<char>(code - 0xFEE0);
  return '?';
}

// False, with ascii half written, when line is not valid UTF-8.
bool fold_utf8(std::string_view line, std::string& ascii) {
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char lead = line[i];
    const std::size_t length = lead < 0x80             ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0e ? 3
                               : (lead >> 3) == 0x1e ? 4
                                                     : 0;
    // Length 0 means a byte that cannot start a character; the second test keeps the loop below
    // from reading past the end of the line.
    if (length == 0 || i + length > line.size()) return false;
    // The mask drops the length bits of the lead byte: for three bytes 0x7f >> 3 is 0x0f, which
    // leaves four bits of the code.
    char32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = line[i + k];
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    ascii += ascii_of(code);
    i += length;
  }
  return true;
}

// The CP932 codes of the full-width blank, signs, digits and letters.
char cp932_ascii(int code) {
  if (code == 0x8140) return ' ';
  if (code == 0x817b) return '+';
  if (code == 0x817c) return '-';
  if (code >= 0x824f && code <= 0x8258) return static_cast<char>('0' + (code - 0x824f));
  if (code >= 0x8260 && code <= 0x8279) return static_cast<char>('A' + (code - 0x8260));
  if (code >= 0x8281 && code <= 0x829a) return static_cast<char>('a' + (code - 0x8281));
  return '?';
}

void fold_cp932(std::string_view line, std::string& ascii) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const unsigned char lead = line[i];
    const bool double_byte = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc);
    // A lead byte that ends the line has no trail byte to read, so it becomes '?' like any other
    // byte above ASCII.
    if (!double_byte || i + 1 == line.size()) {
      ascii += lead < 0x80 ? static_cast<char>(lead) : '?';
      continue;
    }
    const unsigned char trail = line[++i];
    // Bytes 82 52 make 0x8252, three past 0x824f, and so '3'.
    ascii += cp932_ascii(lead << 8 | trail);
  }
}

// The line as ASCII. A terminal sends UTF-8 or CP932 whatever the game
// writes, and a line of CP932 full-width characters is never valid UTF-8.
std::string folded(std::string_view line) {
  std::string ascii;
  if (fold_utf8(line, ascii)) return ascii;
  // The failed UTF-8 attempt may have left characters here, which would otherwise stand before the
  // CP932 reading.
  ascii.clear();
  fold_cp932(line, ascii);
  return ascii;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_number(std::string_view word) {
  // The word must not be empty, since its first character is read at once. A sign alone is no
  // number.
  const std::size_t start = word[0] == '+' || word[0] == '-' ? 1 : 0;
  if (word.size() == start) return false;
  for (std::size_t k = start; k < word.size(); ++k)
    if (!is_digit(word[k])) return false;
  return true;
}

// Past 999 every number is off the board alike.
int number_of(std::string_view word) {
  const bool negative = word[0] == '-';
  int value = 0;
  // Capping at each digit keeps the value from overflowing however long the word is: it is at most
  // 1000 before the next digit, so no step exceeds 10009. A leading sign is passed over here.
  for (const char c : word)
    if (is_digit(c)) value = std::min(value * 10 + (c - '0'), 1000);
  return negative ? -value : value;
}

AnswerKind command_of(char letter) {
  switch (letter) {
    case 'u': case 'U': return AnswerKind::TAKE_BACK;
    case 'h': case 'H': return AnswerKind::HINT;
    case 'q': case 'Q': return AnswerKind::RESIGN;
    default: return AnswerKind::NOT_A_MOVE;
  }
}

}  // namespace

Answer parse_answer(std::string_view line) {
  const std::string ascii = folded(line);
  std::vector<std::string_view> words;
  constexpr std::string_view BLANKS = " \t\r\v\f";
  for (std::size_t at = ascii.find_first_not_of(BLANKS); at != std::string::npos;) {
    const std::size_t end = std::min(ascii.find_first_of(BLANKS, at), ascii.size());
    // The words are views into ascii, which must stay alive and unchanged while they are used.
    words.push_back(std::string_view(ascii).substr(at, end - at));
    at = ascii.find_first_not_of(BLANKS, end);
  }
  if (words.empty()) return {};
  const std::string_view first = words[0];
  Answer answer;
  std::size_t used = 1;
  if (first.size() == 1 && command_of(first[0]) != AnswerKind::NOT_A_MOVE) {
    answer.kind = command_of(first[0]);
  } else if (words.size() >= 2 && is_number(first) && is_number(words[1])) {
    // Tried before the two-digit form, so "34 5" is row 34, column 5 and not the move "34" with a
    // word too many.
    answer = {AnswerKind::MOVE, number_of(first), number_of(words[1])};
    used = 2;
  } else if (first.size() == 2 && is_digit(first[0]) && is_digit(first[1])) {
    answer = {AnswerKind::MOVE, first[0] - '0', first[1] - '0'};
  } else if (first.size() >= 2 && std::isalpha(static_cast<unsigned char>(first[0])) &&
             is_number(first.substr(1)) && is_digit(first[1])) {
    // The digit test above keeps out "d-3", whose tail counts as a number. The letter gives the
    // column and the digit the row, so "d3" is row 2, column 3, while "a10" is a name off the
    // board for its length.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(first[0])));
    if (letter > 'h' || first.size() != 2 || first[1] < '1' || first[1] > '8')
      answer.kind = AnswerKind::NAME_OFF_BOARD;
    else
      answer = {AnswerKind::MOVE, first[1] - '1', letter - 'a'};
  } else {
    return {};
  }
  // Extra words outweigh what came first: "i1 x" is reported as EXTRA_WORDS, not as a name off the
  // board.
  if (words.size() > used) return {AnswerKind::EXTRA_WORDS};
  return answer;
}
