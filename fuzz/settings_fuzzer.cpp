// The settings file reader on arbitrary bytes. What the game relies on: a
// refused file is refused at a line of it, named as "NAME:LINE: "; a file
// that is taken sets only what a settings file may set, each to a value
// the command line would accept, and reading it again changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/settings.h"
#include "engine/policy.h"

namespace {

constexpr const char* NAME = "othello.conf";

bool same(const Options& a, const Options& b) {
  return a.help == b.help && a.version == b.version && a.no_config == b.no_config &&
         a.glyph_width == b.glyph_width && a.language == b.language &&
         a.play.assist == b.play.assist && a.play.record == b.play.record &&
         a.play.level == b.play.level && a.level_given == b.level_given && a.resume == b.resume &&
         a.review == b.review;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Options options;
  std::string error;
  if (!apply_settings_text(text, NAME, options, error)) {
    const std::string prefix = std::string(NAME) + ":";
    require(error.starts_with(prefix), "a refusal names the file");
    std::size_t at = prefix.size(), line = 0;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9' && line <= size + 1)
      line = line * 10 + static_cast<std::size_t>(error[at++] - '0');
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    require(at > prefix.size() && line >= 1 && line <= lines && error.compare(at, 2, ": ") == 0,
            "a refusal names a line of the file");
    return 0;
  }
  const Options untouched;
  require(!options.help && !options.version && !options.no_config && options.resume.empty() &&
              options.review.empty(),
          "only what a settings file may set is set");
  require(options.glyph_width >= 0 && options.glyph_width <= 2, "a glyph width of 1 or 2");
  require(options.level_given
              ? options.play.level >= LOWEST_LEVEL && options.play.level <= HIGHEST_LEVEL
              : options.play.level == untouched.play.level,
          "a level the game has");
  Options again = options;
  require(apply_settings_text(text, NAME, again, error) && same(again, options),
          "reading the file again changes nothing");
  return 0;
}
