#include "game/review.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "console/console.h"
#include "game/level_engine.h"
#include "game/record.h"
#include "game/review_analysis.h"
#include "game/review_report.h"
#include "game/texts.h"

namespace {

void show_progress(int done, int total) {
  console_write(format_text(Text::REVIEW_PROGRESS, done, total).c_str());
}

// Prints the refusal to standard error; 2.
int refuse(const std::string& line) {
  console_write_error(line.c_str());
  return 2;
}

// With the error_code overload, a name that cannot be looked up counts as no file instead of
// throwing.
bool is_regular_file(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

// Reviews read (from title) on threads and prints it: 0, or 2 when the
// weights file cannot be used.
int review_and_print(const std::string& title, const ReadGame& read, int threads) {
  const ReviewSettings settings;
  std::unique_ptr<Engine> engine;
  if (const int status = open_level_engine(review_policy(settings), engine); status >= 0)
    return status;
  engine->set_threads(threads);
  const int player = read.sides_known ? read.game.human_side : 0;
  const bool terminal = console_output_is_terminal();
  const std::vector<ReviewedMove> moves =
      review_game(*engine, read.squares, player, settings, terminal ? show_progress : nullptr);
  if (terminal) console_write("\r                                        \r");
  print_review(title, moves, player);
  return 0;
}

}  // namespace

int review_from_command_line(const std::string& argument, int threads) {
  std::string file = argument;
  std::string number;  // N of FILE:N as given; none: the last game
  if (!is_regular_file(file)) {
    const std::size_t colon = argument.rfind(':');
    if (colon != std::string::npos && colon + 1 < argument.size() &&
        argument.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
        is_regular_file(argument.substr(0, colon))) {
      file = argument.substr(0, colon);
      number = argument.substr(colon + 1);
    } else if (ReadGame read; read_transcript(argument, read).empty() ||
               argument.find_first_not_of("abcdefghABCDEFGH12345678 ") == std::string::npos) {
      // Moves as another program writes them, or a GGF game; a name that
      // is neither is taken for a file.
      const std::string reason = read_transcript(argument, read);
      if (!reason.empty())
        return refuse(format_text(Text::REFUSED_FILE, argument.c_str(), reason.c_str()));
      return review_and_print(
          format_text(Text::REVIEW_TITLE_MOVES, static_cast<int>(read.squares.size()),
                      read.game.black, read.game.white),
          read, threads);
    }
  }
  std::vector<ReadGame> games;
  std::string error;
  if (!read_record_file(file, games, error)) return refuse(error + "\n");
  if (!error.empty()) console_write_error((error + "\n").c_str());
  const int count = static_cast<int>(games.size());
  // Read exactly: a number past any int names no game (it must not wrap
  // round to one), and games count from 1.
  int wanted = count;
  if (!number.empty()) {
    const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), wanted);
    if (fault != std::errc() || end != number.data() + number.size() || wanted < 1 ||
        wanted > count)
      return refuse(format_text(Text::NO_SUCH_GAME, file.c_str(), number.c_str(), count));
  }
  const ReadGame& read = games[wanted - 1];
  return review_and_print(
      format_text(Text::REVIEW_TITLE_FILE, file.c_str(), wanted,
                  static_cast<int>(read.squares.size()), read.game.black, read.game.white),
      read, threads);
}
