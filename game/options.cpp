#include "game/options.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "game/record.h"
#include "game/review.h"
#include "game/settings.h"
#include "game/texts.h"
#include "search/policy.h"

namespace {

constexpr const char* PROGRAM = "othello";

// A switch is on when given on the command line (which takes no value for
// it) or set "on" in the settings file; "off" there turns it off again.
bool set_switch(bool& setting, const char* value) {
  const std::string_view word = value == nullptr ? "on" : value;
  if (word != "on" && word != "off") return false;
  setting = word == "on";
  return true;
}

constexpr std::array OPTION_TABLE = {
    OptionSpec{"help", 'h', nullptr, "この説明を表示して終わります",
               [](Options& options, const char*) { return options.help = true; }, false},
    OptionSpec{"version", 'V', nullptr, "名前と版を表示して終わります",
               [](Options& options, const char*) { return options.version = true; }, false},
    OptionSpec{"no-config", '\0', nullptr, "設定ファイルを読みません（下の「設定ファイル」）",
               [](Options& options, const char*) { return options.no_config = true; }, false},
    OptionSpec{"glyph-width", '\0', "1|2",
               "盤の枠と石を端末が描く幅（1 か 2 桁）。\n端末に問い合わせません",
               [](Options& options, const char* value) {
                 const std::string_view width = value;
                 if (width != "1" && width != "2") return false;
                 options.glyph_width = width[0] - '0';
                 return true;
               }},
    OptionSpec{"assist", 'a', nullptr,
               "打てる場所を ・ で示し、通らない答えの理由を\n"
               "言います。手は 3 4、34、d3 のどれでも。\n"
               "u 一手戻し、h ヒント、q 投了",
               [](Options& options, const char* value) {
                 return set_switch(options.play.assist, value);
               }},
    OptionSpec{"record", '\0', "FILE",
               "対局が終わると、手順、石の数、手番、終わり方、\n"
               "日時を FILE に一行書き足します（定石ファイル、\n"
               "log.dat、フォルダは使えません）",
               [](Options& options, const char* value) {
                 options.play.record = value;
                 return !options.play.record.empty();
               }},
    OptionSpec{"level", 'l', "N", "コンピュータの強さ 1～10（ふだんは 3。下の表）",
               [](Options& options, const char* value) {
                 const std::string_view text = value;
                 // Digits only, no sign or leading zero.
                 if (text.empty() || text.size() > 2 || text[0] == '0' ||
                     !std::all_of(text.begin(), text.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }))
                   return false;
                 const int level = text.size() == 1 ? text[0] - '0'
                                                    : (text[0] - '0') * 10 + (text[1] - '0');
                 if (level < LOWEST_LEVEL || level > HIGHEST_LEVEL) return false;
                 options.play.level = level;
                 return options.level_given = true;
               }},
    OptionSpec{"continue", 'c', "FILE",
               "FILE の最後の打ちかけ（Ctrl-D で終えたか投了した）\n"
               "対局を、同じ手番と強さで続けます。終わると\n"
               "その対局の行を FILE に書き足します",
               [](Options& options, const char* value) {
                 options.resume = value;
                 return !options.resume.empty();
               },
               false},
    OptionSpec{"review", 'r', "FILE[:N]",
               "FILE の N 局目（ふだんは最後）か、f5d6c3 のような\n"
               "手の並びを検討し、各手の損と最善手を示します",
               [](Options& options, const char* value) {
                 options.review = value;
                 return !options.review.empty();
               },
               false},
};

// The levels' lines in the usage, from the play-policy table itself.
std::string levels_text() {
  std::string text = "\n強さ（--level）:\n  強さ  定石  中盤の深さ  終盤の深さ         最後まで読み切り\n";
  char line[256];
  for (const PlayPolicy& p : PLAY_POLICIES) {
    std::snprintf(line, sizeof line, "  %-4d  %s  %-10d  %2d（%d 手目から）  %d 手目から%s\n", p.level,
                  p.book ? "あり" : "なし", p.midgame_depth, p.deeper_midgame_depth, p.deeper_from,
                  p.exact_from, p.level == DEFAULT_POLICY.level ? "（ふだん）" : "");
    text += line;
  }
  text += "  6～10 は定石を使わず、学習した評価（評価ファイル weights.dat）で打ちます\n";
  return text;
}

// help with each line after the first indented to column.
std::string indented(std::string_view help, std::size_t column) {
  std::string text;
  for (std::size_t end; (end = help.find('\n')) != std::string_view::npos; help.remove_prefix(end + 1)) {
    text += help.substr(0, end);
    text += '\n';
    text.append(column, ' ');
  }
  return text += help;
}

const OptionSpec* find_long(std::span<const OptionSpec> table, std::string_view name) {
  for (const OptionSpec& option : table)
    if (name == option.long_name) return &option;
  return nullptr;
}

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
  if (option.value_name == nullptr && value != nullptr) {
    error = "オプション " + spelling(option, as_long) + " は値を取りません";
    return false;
  }
  if (option.value_name != nullptr && value == nullptr) {
    error = "オプション " + spelling(option, as_long) + " には値 " + option.value_name + " が要ります";
    return false;
  }
  if (option.apply(options, value)) return true;
  error = "オプション " + spelling(option, as_long) + " の値 " + quoted(value) + " は使えません";
  return false;
}

}  // namespace

bool parse_options(int argc, const char* const argv[], Options& options, std::string& error) {
  return parse_options_with(OPTION_TABLE, argc, argv, options, error);
}

bool parse_options_with(std::span<const OptionSpec> table, int argc, const char* const argv[],
                        Options& options, std::string& error) {
  int i = 1;
  // The value that follows an option which needs one, if there is an argument left.
  const auto next_value = [&](const OptionSpec& option) -> const char* {
    if (option.value_name == nullptr || i + 1 >= argc) return nullptr;
    return argv[++i];
  };
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(2, equals == arg.npos ? arg.npos : equals - 2);
      const OptionSpec* option = find_long(table, name);
      if (option == nullptr) {
        error = "知らないオプションです: " + std::string(arg.substr(0, equals));
        return false;
      }
      const char* value = equals == arg.npos ? next_value(*option) : argv[i] + equals + 1;
      if (!apply(*option, true, value, options, error)) return false;
      continue;
    }
    if (arg.size() < 2 || arg[0] != '-') break;
    // Short letters, bundled; a letter that takes a value takes the rest.
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const OptionSpec* option = find_short(table, arg[k]);
      if (option == nullptr) {
        error = std::string("知らないオプションです: -") + arg[k];
        return false;
      }
      const char* value = nullptr;
      if (option->value_name != nullptr)
        value = k + 1 < arg.size() ? argv[i] + k + 1 : next_value(*option);
      if (!apply(*option, false, value, options, error)) return false;
      if (option->value_name != nullptr) break;
    }
  }
  if (i < argc) {
    error = "余分な引数です: " + std::string(argv[i]);
    return false;
  }
  return true;
}

bool apply_setting(std::string_view name, std::string_view value, Options& options,
                   std::string& error) {
  const OptionSpec* option = find_long(OPTION_TABLE, name);
  if (option == nullptr) {
    error = "知らない設定です: " + std::string(name);
    return false;
  }
  if (!option->in_settings) {
    error = std::string(name) + " はコマンドラインだけのオプションです";
    return false;
  }
  const std::string text(value);
  if (option->apply(options, text.c_str())) return true;
  error = std::string(name) + " の値 " + quoted(value) + " は使えません";
  if (option->value_name == nullptr) error += "（on か off）";
  return false;
}

std::string usage_text() {
  std::string text = std::string("使い方: ") + PROGRAM + " [オプション]\n\n" +
                     "あなたとコンピュータが 8×8 の盤で対局する、コンソールのオセロです。\n"
                     "始めに先手（1、黒 ○）か後手（-1、白 ●）かを答え、自分の番には\n"
                     "縦と横の番号（それぞれ 0 から 7）を空白か改行で区切って入力します。\n\n"
                     "オプション:\n";
  // The option column is as wide as its widest entry.
  std::array<std::string, OPTION_TABLE.size()> names;
  std::size_t width = 0;
  for (std::size_t k = 0; k < OPTION_TABLE.size(); ++k) {
    const OptionSpec& option = OPTION_TABLE[k];
    names[k] = option.short_name != '\0' ? spelling(option, false) + ", " : "    ";
    names[k] += spelling(option, true);
    if (option.value_name != nullptr) (names[k] += ' ') += option.value_name;
    width = std::max(width, names[k].size());
  }
  for (std::size_t k = 0; k < OPTION_TABLE.size(); ++k)
    text += "  " + names[k] + std::string(width - names[k].size() + 2, ' ') +
            indented(OPTION_TABLE[k].help, width + 4) + "\n";
  text += levels_text();
  text +=
      "\nファイル（今いるフォルダ）:\n"
      "  AAA.dat  定石ファイル。読むだけです。ここになければ、ゲームと一緒に\n"
      "           インストールされた定石を読みます。どちらもないときは\n"
      "           File Open Error と表示し、その後は探索だけで打ちます。\n"
      "  log.dat  対局の記録。定石を使っている間の手を定石の書き方で書きます。\n"
      "           コンピュータの最初の手で新しく作り直します。\n\n"
      "設定ファイル:\n"
      "  毎回使うオプションを、一行に一つ「長い名前 = 値」で書いておけます\n"
      "  （例: assist = on、level = 4、record = games.txt。# で始まる行は注釈）。\n"
      "  読む場所は ~/.config/othello/othello.conf（XDG_CONFIG_HOME があれば\n"
      "  その下の othello/othello.conf）、Windows では othello.exe と同じフォルダの\n"
      "  othello.conf と %APPDATA%\\othello\\othello.conf（後のほうが勝ちます）。\n"
      "  コマンドラインはどれよりも勝ちます。--no-config で読みません。\n\n"
      "終わり方: 入力を待っているときに Ctrl-D（Windows では Ctrl-Z のあと\n"
      "Enter）を押すと、そこで終わります。--assist では手番で q と答えると\n"
      "投了です。続きは --continue で打てます。\n";
  return text;
}

namespace {

// Prints the refusal (a text of texts.h with one %s) to standard error; 2.
int refuse(const char* text, const std::string& what) {
  std::string line(what.size() + 512, '\0');
  line.resize(std::snprintf(line.data(), line.size(), text, what.c_str()));
  console_write_error(line.c_str());
  return 2;
}

// Sets play up to take the game up where the record file left it; false,
// with the reason printed, when the file has none or is not a record.
bool continue_from(const std::string& file, PlaySettings& play) {
  std::vector<ReadGame> games;
  std::string error;
  if (!read_record_file(file, games, error)) {
    refuse("%s\n", error);
    return false;
  }
  const int k = resumable_game(games);
  if (k < 0) {
    refuse(TEXT_NOTHING_TO_CONTINUE, file);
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
  return true;
}

}  // namespace

std::string version_text() {
  return std::string(PROGRAM) + " " + OTHELLO_VERSION + "\n";
}

int handle_command_line(int argc, const char* const argv[], Options& options) {
  std::string error;
  Options command_line;
  if (!parse_options(argc, argv, command_line, error)) {
    const std::string line =
        std::string(PROGRAM) + ": " + error + "（使い方は " + PROGRAM + " --help で表示します）\n";
    console_write_error(line.c_str());
    return 2;
  }
  // The settings files first, then the command line over them.
  if (!command_line.version && !command_line.no_config && !read_settings_files(options, error)) {
    console_write_error((std::string(PROGRAM) + ": " + error + "\n").c_str());
    return 2;
  }
  parse_options(argc, argv, options, error);
  if (options.help) {
    console_write(usage_text().c_str());
    return 0;
  }
  if (options.version) {
    console_write(version_text().c_str());
    return 0;
  }
  // What the settings files set gives way to a review or a continued game;
  // only the command line can clash with them.
  if (!options.review.empty()) {
    const char* other = command_line.play.assist   ? "--assist"
                        : command_line.level_given ? "--level"
                        : !command_line.play.record.empty() ? "--record"
                        : !command_line.resume.empty()      ? "--continue"
                                                            : nullptr;
    if (other != nullptr) return refuse(TEXT_REVIEW_WITH, other);
    return review_from_command_line(options.review);
  }
  if (!options.resume.empty()) {
    if (command_line.level_given) return refuse(TEXT_CONTINUE_WITH, "--level");
    if (!command_line.play.record.empty()) return refuse(TEXT_CONTINUE_WITH, "--record");
    if (!continue_from(options.resume, options.play)) return 2;
  }
  // Appending to the book or the log would spoil them for this game and the next.
  if (!options.play.record.empty()) {
    const char* refusal = nullptr;
    switch (record_clash(options.play.record)) {
      case RecordClash::NONE:
        return -1;
      case RecordClash::BOOK:
        refusal = TEXT_RECORD_IS_BOOK;
        break;
      case RecordClash::GAME_LOG:
        refusal = TEXT_RECORD_IS_LOG;
        break;
      case RecordClash::FOLDER:
        refusal = TEXT_RECORD_IS_FOLDER;
        break;
    }
    return refuse(refusal, options.play.record);
  }
  return -1;
}
