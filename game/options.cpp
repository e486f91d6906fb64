/*
 * Turns command-line arguments and single settings into fields of Options, and builds the usage
 * and version texts. One table drives this: each entry holds an option's names, its help and a
 * function that checks a value and stores it. Command-line arguments reach that function through
 * apply, which first checks whether a value belongs there; settings reach it directly from
 * apply_setting. Either way a refusal returns false with error set, and whatever earlier options
 * stored stays in options. The usage text walks the same table, so a new entry is parsed and
 * listed without further code.
 */
#include "game/options.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "game/texts.h"
#include "engine/policy.h"

namespace {

// A switch is on when given on the command line (which takes no value for
// it) or set "on" in the settings file; "off" there turns it off again.
bool set_switch(bool& setting, const char* value) {
  // Null is what the command line passes for a switch. A setting arrives as a string, so one with
  // an empty value is refused.
  const std::string_view word = value == nullptr ? "on" : value;
  if (word != "on" && word != "off") return false;
  setting = word == "on";
  return true;
}

// Lookups take the first match, so names and letters must be unique; the order here is also the
// order of the usage lines. An entry with a value name may use its value without a null check,
// since apply refuses null before calling it and apply_setting passes a string. A function returns
// whether it accepted the value, which is why a plain flag can return its own assignment. A final
// false keeps the option out of the settings.
constexpr std::array OPTION_TABLE = {
    OptionSpec{"help", 'h', nullptr, Text::HELP_HELP,
               [](Options& options, const char*) { return options.help = true; }, false},
    OptionSpec{"version", 'V', nullptr, Text::HELP_VERSION,
               [](Options& options, const char*) { return options.version = true; }, false},
    OptionSpec{"no-config", '\0', nullptr, Text::HELP_NO_CONFIG,
               [](Options& options, const char*) { return options.no_config = true; }, false},
    OptionSpec{"glyph-width", '\0', "1|2", Text::HELP_GLYPH_WIDTH,
               [](Options& options, const char* value) {
                 const std::string_view width = value;
                 if (width != "1" && width != "2") return false;
                 // The check above leaves a single character, so this yields 1 or 2.
                 options.glyph_width = width[0] - '0';
                 return true;
               }},
    OptionSpec{
        "assist", 'a', nullptr, Text::HELP_ASSIST,
        [](Options& options, const char* value) { return set_switch(options.play.assist, value); }},
    OptionSpec{"record", '\0', "FILE", Text::HELP_RECORD,
               [](Options& options, const char* value) {
                 options.play.record = value;
                 return !options.play.record.empty();
               }},
    OptionSpec{"transcript", '\0', "FILE", Text::HELP_TRANSCRIPT,
               [](Options& options, const char* value) {
                 options.play.transcript = value;
                 return !options.play.transcript.empty();
               },
               false},
    OptionSpec{"level", 'l', "N", Text::HELP_LEVEL,
               [](Options& options, const char* value) {
                 const std::string_view text = value;
                 // Digits only, no sign or leading zero.
                 if (text.empty() || text.size() > 2 || text[0] == '0' ||
                     !std::all_of(text.begin(), text.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }))
                   return false;
                 // At most two digits get here: "8" gives 8 and "10" gives 1 * 10 + 0.
                 const int level = text.size() == 1 ? text[0] - '0'
                                                    : (text[0] - '0') * 10 + (text[1] - '0');
                 if (level < LOWEST_LEVEL || level > HIGHEST_LEVEL) return false;
                 options.play.level = level;
                 return options.level_given = true;
               }},
    OptionSpec{"variety", '\0', "N", Text::HELP_VARIETY,
               [](Options& options, const char* value) {
                 // Unlike a level, a variety may be 0, but "07" is refused for its leading zero.
                 const std::string_view text = value;
                 if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0') ||
                     !std::all_of(text.begin(), text.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }))
                   return false;
                 const int discs = text.size() == 1 ? text[0] - '0'
                                                    : (text[0] - '0') * 10 + (text[1] - '0');
                 // Two digits can reach 99; 64 is the number of squares, so no disc count goes
                 // beyond it.
                 if (discs > 64) return false;
                 options.variety = discs;
                 return true;
               }},
    OptionSpec{"threads", '\0', "N", Text::HELP_THREADS,
               [](Options& options, const char* value) {
                 const std::string_view text = value;
                 // 1 to 999, digits only, no sign or leading zero.
                 if (text.empty() || text.size() > 3 || text[0] == '0' ||
                     !std::all_of(text.begin(), text.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }))
                   return false;
                 // Three digits at most cannot overflow an int: "128" builds up as 1, 12, 128.
                 int threads = 0;
                 for (const char c : text) threads = threads * 10 + (c - '0');
                 options.threads = threads;
                 return true;
               }},
    OptionSpec{"language", '\0', "ja|en", Text::HELP_LANGUAGE,
               [](Options& options, const char* value) {
                 const std::string_view language = value;
                 if (language != "ja" && language != "en") return false;
                 options.language = language == "en" ? Language::ENGLISH : Language::JAPANESE;
                 return true;
               }},
    OptionSpec{"continue", 'c', "FILE", Text::HELP_CONTINUE,
               [](Options& options, const char* value) {
                 options.resume = value;
                 return !options.resume.empty();
               },
               false},
    OptionSpec{"review", 'r', "FILE[:N]", Text::HELP_REVIEW,
               [](Options& options, const char* value) {
                 options.review = value;
                 return !options.review.empty();
               },
               false},
    OptionSpec{"analyse", '\0', "BOARD", Text::HELP_ANALYSE,
               [](Options& options, const char* value) {
                 options.analyse = value;
                 return !options.analyse.empty();
               },
               false},
    OptionSpec{"gtp", '\0', nullptr, Text::HELP_GTP,
               [](Options& options, const char*) { return options.gtp = true; }, false},
    OptionSpec{"nboard", '\0', nullptr, Text::HELP_NBOARD,
               [](Options& options, const char*) { return options.nboard = true; }, false},
};

// The levels' lines in the usage, from the play-policy table itself.
std::string levels_text() {
  std::string lines = text(Text::USAGE_LEVELS_HEADING);
  for (const PlayPolicy& p : PLAY_POLICIES)
    lines += format_text(
        Text::USAGE_LEVEL_LINE, p.level,
        // The learned levels' book is their own (the line after the table).
        text(p.book || p.learned ? Text::USAGE_LEVEL_WITH_BOOK : Text::USAGE_LEVEL_WITHOUT_BOOK),
        p.midgame_depth, p.deeper_midgame_depth, p.deeper_from, p.exact_from,
        p.level == DEFAULT_POLICY.level ? text(Text::USAGE_LEVEL_DEFAULT) : "");
  return lines += text(Text::USAGE_LEARNED_LEVELS);
}

// help with each line after the first indented to column.
std::string indented(std::string_view help, std::size_t column) {
  std::string text;
  // Each round copies one line, adds the newline and the indent, and drops that line from help.
  // With column 4, "a\nb" becomes "a", a newline, four spaces and "b". The last line has no
  // newline and is added after the loop.
  for (std::size_t end; (end = help.find('\n')) != std::string_view::npos; help.remove_prefix(end + 1)) {
    text += help.substr(0, end);
    text += '\n';
    text.append(column, ' ');
  }
  return text += help;
}

// Only the full name matches: "lev" does not find "level". The result points into table, which
// must outlive it.
const OptionSpec* find_long(std::span<const OptionSpec> table, std::string_view name) {
  for (const OptionSpec& option : table)
    if (name == option.long_name) return &option;
  return nullptr;
}

// '\0' marks an entry without a short letter, so such entries are passed over.
const OptionSpec* find_short(std::span<const OptionSpec> table, char name) {
  for (const OptionSpec& option : table)
    if (option.short_name != '\0' && name == option.short_name) return &option;
  return nullptr;
}

std::string quoted(std::string_view text) {
  std::string result(1, '"');
  result += text;
  return result += '"';
}

// The option as the user wrote it, for messages: "--level" or "-l".
std::string spelling(const OptionSpec& option, bool as_long) {
  std::string result(as_long ? "--" : "-");
  return as_long ? result += option.long_name : result += option.short_name;
}

// Applies option with value (nullptr when none was written), or sets error.
bool apply(const OptionSpec& option, bool as_long, const char* value, Options& options,
           std::string& error) {
  // Only "--name=value" can bring a value to an option that takes none. So "--assist=on" is
  // refused here, although "on" is a good value for the same switch as a setting.
  if (option.value_name == nullptr && value != nullptr) {
    error = format_text(Text::ERROR_TAKES_NO_VALUE, spelling(option, as_long).c_str());
    return false;
  }
  // Null means no value was written at all. "--record=" gives an empty string instead, which goes
  // on to the option's own check.
  if (option.value_name != nullptr && value == nullptr) {
    error = format_text(Text::ERROR_NEEDS_VALUE, spelling(option, as_long).c_str(),
                        option.value_name);
    return false;
  }
  if (option.apply(options, value)) return true;
  error = format_text(Text::ERROR_BAD_VALUE, spelling(option, as_long).c_str(),
                      quoted(value).c_str());
  return false;
}

}  // namespace

// The span views the constant table above, which lasts as long as the program.
std::span<const OptionSpec> game_options() { return OPTION_TABLE; }

bool parse_options(int argc, const char* const argv[], Options& options, std::string& error) {
  return parse_options_with(OPTION_TABLE, argc, argv, options, error);
}

bool parse_options_with(std::span<const OptionSpec> table, int argc, const char* const argv[],
                        Options& options, std::string& error) {
  // Starts after the program's name. next_value advances this same index, so the loop does not
  // read a consumed value as an option.
  int i = 1;
  // The value that follows an option which needs one, if there is an argument left.
  const auto next_value = [&](const OptionSpec& option) -> const char* {
    // The next argument is taken whatever it looks like: in "--record --assist" the file name is
    // "--assist". Null covers both an option without a value and a missing one; apply tells them
    // apart by value_name.
    if (option.value_name == nullptr || i + 1 >= argc) return nullptr;
    return argv[++i];
  };
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Steps over the "--" itself; anything after it is then refused as an extra argument.
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.starts_with("--")) {
      // The first '=' splits name from value, so a value may hold others. In "--level=6" it is at
      // 7, and the name is the 5 characters from 2.
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(2, equals == arg.npos ? arg.npos : equals - 2);
      const OptionSpec* option = find_long(table, name);
      if (option == nullptr) {
        error = format_text(Text::ERROR_UNKNOWN_OPTION, std::string(arg.substr(0, equals)).c_str());
        return false;
      }
      const char* value = equals == arg.npos ? next_value(*option) : argv[i] + equals + 1;
      if (!apply(*option, true, value, options, error)) return false;
      continue;
    }
    // A lone "-" or a word without a dash ends the options and is refused below.
    if (arg.size() < 2 || arg[0] != '-') break;
    // Short letters, bundled; a letter that takes a value takes the rest.
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const OptionSpec* option = find_short(table, arg[k]);
      if (option == nullptr) {
        error = format_text(Text::ERROR_UNKNOWN_OPTION, (std::string("-") + arg[k]).c_str());
        return false;
      }
      const char* value = nullptr;
      // In "-al6" the letter l is at k = 2, so its value starts at argv[i] + 3. In "-l 6" nothing
      // follows the letter and the next argument is used. "-l=6" passes "=6", which the level
      // refuses.
      if (option->value_name != nullptr)
        value = k + 1 < arg.size() ? argv[i] + k + 1 : next_value(*option);
      if (!apply(*option, false, value, options, error)) return false;
      // Without this the characters of the value would be read as more letters.
      if (option->value_name != nullptr) break;
    }
  }
  if (i < argc) {
    error = format_text(Text::ERROR_EXTRA_ARGUMENT, argv[i]);
    return false;
  }
  return true;
}

bool apply_setting(std::string_view name, std::string_view value, Options& options,
                   std::string& error) {
  // Settings use the long name without dashes. The entry's function is called directly, not
  // through apply, because a switch does take a value here.
  const OptionSpec* option = find_long(OPTION_TABLE, name);
  if (option == nullptr) {
    error = format_text(Text::ERROR_UNKNOWN_SETTING, shown(name).c_str());
    return false;
  }
  // A known option such as "gtp" gets its own message, distinct from that for an unknown name.
  if (!option->in_settings) {
    error = format_text(Text::ERROR_COMMAND_LINE_ONLY, shown(name).c_str());
    return false;
  }
  // A value with a NUL in it is no value: read as a C string it would be
  // taken cut short.
  if (value.find('\0') == value.npos && option->apply(options, std::string(value).c_str()))
    return true;
  error = format_text(Text::ERROR_BAD_SETTING_VALUE, shown(name).c_str(),
                      quoted(shown(value)).c_str());
  if (option->value_name == nullptr) error += text(Text::ERROR_SWITCH_VALUES);
  return false;
}

std::string usage_text() {
  std::string usage = format_text(Text::USAGE_INTRODUCTION, PROGRAM_NAME);
  // The option column is as wide as its widest entry.
  std::array<std::string, OPTION_TABLE.size()> names;
  std::size_t width = 0;
  // The first pass builds every name and finds the widest; padding has to wait for the second.
  for (std::size_t k = 0; k < OPTION_TABLE.size(); ++k) {
    const OptionSpec& option = OPTION_TABLE[k];
    // Four spaces take the place of "-x, ", so the long names line up.
    names[k] = option.short_name != '\0' ? spelling(option, false) + ", " : "    ";
    names[k] += spelling(option, true);
    if (option.value_name != nullptr) (names[k] += ' ') += option.value_name;
    width = std::max(width, names[k].size());
  }
  // Help starts at column width + 4: two spaces, the padded name and a gap of two. With a width of
  // 20, a name of 12 gets 10 spaces and its help starts after 24, where indented puts the
  // following lines too.
  for (std::size_t k = 0; k < OPTION_TABLE.size(); ++k)
    usage += "  " + names[k] + std::string(width - names[k].size() + 2, ' ') +
             indented(text(OPTION_TABLE[k].help), width + 4) + "\n";
  usage += levels_text();
  return usage += text(Text::USAGE_FILES);
}

std::string version_text() {
  return std::string(PROGRAM_NAME) + " " + OTHELLO_VERSION + "\n";
}
