/*
 * Turns move text into board indices and back, with line_text building on square_text.
 */
#include "protocol/squares.h"

#include "search/principal_line.h"

int parse_square(std::string_view text) {
  if (text.size() != 2) return -1;
  const char letter =
      text[0] >= 'A' && text[0] <= 'H' ? static_cast<char>(text[0] - 'A' + 'a') : text[0];
  if (letter < 'a' || letter > 'h' || text[1] < '1' || text[1] > '8') return -1;
  // The digit gives the row and the letter the column: "D3" is 2 * 8 + 3 = 19.
  return (text[1] - '1') * 8 + (letter - 'a');
}

std::string square_text(int row, int col) {
  return {static_cast<char>('A' + col), static_cast<char>('1' + row)};
}

std::string line_text(const std::vector<int>& line, std::string_view separator) {
  std::string text;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (k > 0) text += separator;
    // Passes are told apart first, as only real squares split into row and column.
    text += line[k] == PASS_SQUARE ? "PA" : square_text(line[k] / 8, line[k] % 8);
  }
  return text;
}
