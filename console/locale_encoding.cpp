/*
 * Picks the console's encoding from the codeset part of a locale name: CP932 for the Shift-JIS
 * spellings it lists, UTF-8 for anything else.
 */
#include <cctype>
#include <cstring>
#include <string_view>

#include "console/platform.h"

namespace {

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // toupper is undefined for negative values other than EOF, hence the casts to unsigned char.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

ConsoleEncoding encoding_from_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = nullptr;
  for (const char* value : {lc_all, lc_ctype, lang})
    if (value != nullptr && value[0] != '\0') {
      name = value;
      break;
    }
  if (name == nullptr) return ConsoleEncoding::UTF8;
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return ConsoleEncoding::UTF8;
  std::string_view codeset(dot + 1);
  // "ShiftJIS@euro" becomes "ShiftJIS"; without an "@", find returns npos and substr keeps the
  // whole codeset.
  codeset = codeset.substr(0, codeset.find('@'));
  for (std::string_view sjis :
       {"SJIS", "SHIFT_JIS", "SHIFT-JIS", "SHIFTJIS", "CP932", "MS932", "WINDOWS-31J"})
    if (equals_ignoring_case(codeset, sjis)) return ConsoleEncoding::CP932;
  return ConsoleEncoding::UTF8;
}
