#include "game/command_line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "board/replay.h"
#include "game/analyse.h"
#include "game/record.h"
#include "game/review.h"
#include "game/settings.h"
#include "game/texts.h"

namespace {

// Prints the refusal (a text with one %s) to standard error; 2.
int refuse(Text refusal, const std::string& what) {
  console_write_error(format_text(refusal, what.c_str()).c_str());
  return 2;
}

// Sets options up to take the game up where the record file left it, in
// the game's own language unless the command line asked for one; false,
// with the reason printed, when the file has none or is not a record.
bool continue_from(const std::string& file, bool language_given, bool level_given,
                   Options& options) {
  std::vector<ReadGame> games;
  std::string error;
  const bool read = read_record_file(file, games, error);
  if (!error.empty()) console_write_error((error + "\n").c_str());
  if (!read) return false;
  PlaySettings& play = options.play;
  int k = resumable_game(games);
  const ReadGame last = games.empty() ? ReadGame{} : games.back();
  const Replay replay = replay_moves(last.squares);
  if (k < 0 && !games.empty() && !last.sides_known &&
      turn_status(replay.board, replay.side) != 0) {
    // Another program's game (a transcript or GGF): the player takes the
    // side whose turn comes next, at the level asked, and the file, not
    // the game's own record, is left as it is.
    k = static_cast<int>(games.size()) - 1;
    const int status = turn_status(replay.board, replay.side);
    play.resumed_side = status == -1 ? -replay.side : replay.side;
    play.resumed_squares = last.squares;
    play.resumed_from = file;
    play.resumed_line = k + 1;
    return true;
  }
  if (k < 0) {
    refuse(Text::NOTHING_TO_CONTINUE, file);
    return false;
  }
  // The game's own record says the level it goes on at.
  if (level_given) {
    refuse(Text::CONTINUE_WITH, "--level");
    return false;
  }
  const RecordedGame& game = games[k].game;
  play.level = game.level;
  play.assist = play.assist || game.assist;
  play.record = file;
  play.resumed_side = game.human_side;
  play.resumed_squares = games[k].squares;
  play.resumed_from = file;
  play.resumed_line = k + 1;
  if (!language_given) set_language(game.language);
  return true;
}

// Why the game must not append to file, if it must not.
std::optional<Text> clash_refusal(const std::string& file) {
  Text refusal = Text::RECORD_IS_FOLDER;
    switch (record_clash(file)) {
      case RecordClash::NONE:
        return std::nullopt;
      case RecordClash::BOOK:
        refusal = Text::RECORD_IS_BOOK;
        break;
      case RecordClash::WEIGHTS:
        refusal = Text::RECORD_IS_WEIGHTS;
        break;
      case RecordClash::GAME_LOG:
        refusal = Text::RECORD_IS_LOG;
        break;
      case RecordClash::SETTINGS:
        refusal = Text::RECORD_IS_SETTINGS;
        break;
      case RecordClash::STRONG_BOOK:
        refusal = Text::RECORD_IS_STRONG_BOOK;
        break;
      case RecordClash::SYMBOLIC_LINK:
        refusal = Text::RECORD_IS_SYMBOLIC_LINK;
        break;
      case RecordClash::OTHER_NAMES:
        refusal = Text::RECORD_HAS_OTHER_NAMES;
        break;
      case RecordClash::FOLDER:
        refusal = Text::RECORD_IS_FOLDER;
        break;
      case RecordClash::NOT_REGULAR:
        refusal = Text::RECORD_NOT_REGULAR;
        break;
    }
  return refusal;
}

// Speaks the language options ask for (Japanese unless they do); true when
// that is not Japanese, so that a message made before must be made again.
bool speak_language_of(const Options& options) {
  set_language(options.language.value_or(Language::JAPANESE));
  return current_language() != Language::JAPANESE;
}

// The language a command line that cannot be read asks for anywhere in it
// (an argument may be refused before --language comes), else the one the
// settings files set, unless it says --no-config.
std::optional<Language> language_asked(int argc, const char* const argv[]) {
  std::optional<Language> language;
  bool no_config = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--no-config") no_config = true;
    std::string_view value;
    if (arg.starts_with("--language="))
      value = arg.substr(std::string_view("--language=").size());
    else if (arg == "--language" && i + 1 < argc)
      value = argv[++i];
    if (value == "en" || value == "ja")
      language = value == "en" ? Language::ENGLISH : Language::JAPANESE;
  }
  if (language || no_config) return language;
  Options settings;
  std::string ignored;
  read_settings_files(settings, ignored);
  return settings.language;
}

}  // namespace

int handle_command_line(int argc, const char* const argv[], Options& options) {
  std::string error;
  Options command_line;
  if (!parse_options(argc, argv, command_line, error)) {
    command_line.language = language_asked(argc, argv);
    if (speak_language_of(command_line)) {
      Options again;
      parse_options(argc, argv, again, error);
    }
    const std::string line = std::string(PROGRAM_NAME) + ": " + error +
                             format_text(Text::ERROR_SEE_HELP, PROGRAM_NAME) + "\n";
    console_write_error(line.c_str());
    return 2;
  }
  // The settings files first, then the command line over them.
  if (!command_line.version && !command_line.no_config && !read_settings_files(options, error)) {
    // In the command line's language, else in the one the files asked for
    // before the bad line.
    if (command_line.language) options.language = command_line.language;
    if (speak_language_of(options)) {
      Options again;
      read_settings_files(again, error);
    }
    console_write_error((std::string(PROGRAM_NAME) + ": " + error + "\n").c_str());
    return 2;
  }
  parse_options(argc, argv, options, error);
  speak_language_of(options);
  if (options.help) {
    console_write(usage_text().c_str());
    return 0;
  }
  if (options.version) {
    console_write(version_text().c_str());
    return 0;
  }
  // An engine for a GUI plays no game of its own: the game's options on the
  // command line make no sense with it and are refused; the settings
  // files' assist and record are left unused.
  if (options.gtp || options.nboard) {
    const char* other = options.gtp && options.nboard         ? "--nboard"
                        : !command_line.review.empty()        ? "--review"
                        : !command_line.analyse.empty()       ? "--analyse"
                        : !command_line.resume.empty()        ? "--continue"
                        : command_line.play.assist            ? "--assist"
                        : !command_line.play.record.empty()   ? "--record"
                        : !command_line.play.transcript.empty() ? "--transcript"
                        : command_line.glyph_width != 0       ? "--glyph-width"
                                                              : nullptr;
    if (other == nullptr) return -1;
    console_write_error(
        format_text(Text::PROTOCOL_WITH, options.gtp ? "--gtp" : "--nboard", other).c_str());
    return 2;
  }
  // An analysis plays no game: it takes the level, and nothing of a game.
  if (!options.analyse.empty()) {
    const char* other = !command_line.review.empty()        ? "--review"
                        : !command_line.resume.empty()      ? "--continue"
                        : command_line.play.assist          ? "--assist"
                        : !command_line.play.record.empty() ? "--record"
                        : !command_line.play.transcript.empty() ? "--transcript"
                                                            : nullptr;
    if (other != nullptr) return refuse(Text::ANALYSE_WITH, other);
    return analyse_from_command_line(options.analyse, options.play.level);
  }
  // What the settings files set gives way to a review or a continued game;
  // only the command line can clash with them.
  if (!options.review.empty()) {
    const char* other = command_line.play.assist            ? "--assist"
                        : command_line.level_given          ? "--level"
                        : !command_line.play.record.empty() ? "--record"
                        : !command_line.play.transcript.empty() ? "--transcript"
                        : !command_line.resume.empty()      ? "--continue"
                                                            : nullptr;
    if (other != nullptr) return refuse(Text::REVIEW_WITH, other);
    // A review is a report to read twice and compare: on one thread it
    // repeats exactly, so it takes more only when asked.
    return review_from_command_line(options.review, options.threads > 0 ? options.threads : 1);
  }
  if (!options.resume.empty()) {
    if (!command_line.play.record.empty()) return refuse(Text::CONTINUE_WITH, "--record");
    if (!continue_from(options.resume, command_line.language.has_value(),
                       command_line.level_given, options))
      return 2;
  }
  // Appending to a file the game reads would spoil it for this game and the
  // next; a FIFO or a device would hold the game at its first write.
  for (const std::string& file : {options.play.record, options.play.transcript})
    if (!file.empty())
      if (const std::optional<Text> refusal = clash_refusal(file)) return refuse(*refusal, file);
  return -1;
}
