/*
 * Scans UTF-8 bytes for three-byte characters in the Japanese ranges.
 */
#include "testing/japanese_text.h"

bool has_japanese(std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    // Its remaining two bytes are below 0xE3, so they cannot match.
    if (text.substr(i, 3) == "・") continue;
    // U+3000 to U+9FFF, and U+FF00 to U+FFBF.
    if ((byte(0) >= 0xE3 && byte(0) <= 0xE9) ||
        (byte(0) == 0xEF && byte(1) >= 0xBC && byte(1) <= 0xBE))
      return true;
  }
  return false;
}
