// The record reader on arbitrary bytes, as a record file and as a move
// string. What --continue and --review rely on: a refusal is one line that
// names the file; a file that is taken has one game a line, each one that
// says who played reads back the same from the line the game would write
// for it; and a move string that is taken is those moves, in lower case.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "game/record.h"

namespace {

constexpr const char* NAME = "games.txt";

void check_file(std::string_view bytes) {
  std::vector<ReadGame> games;
  std::string error;
  if (!read_record_text(bytes, NAME, games, error)) {
    require(error.starts_with(std::string("othello: ") + NAME + ":"), "a refusal names the file");
    require(error.find('\n') == std::string::npos, "a refusal is one line");
    return;
  }
  std::size_t lines = 0;
  for (const char c : bytes) lines += c == '\n';
  // A file whose first line is not shaped as a record line may be another
  // program's games (GGF, transcripts), which count their games otherwise.
  std::string_view text = bytes;
  if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
  const bool record_shaped = std::regex_search(std::string(text.substr(0, text.find('\n'))),
                                               std::regex("^[a-hA-H1-8]* \\d+-\\d+( |\r?$)"));
  if (!record_shaped) {
    require(error.empty(), "another program's games come without a notice");
  } else if (!error.empty()) {
    require(error.starts_with(std::string("othello: ") + NAME + ":"), "a notice names the file");
    require(error.find('\n') == std::string::npos, "a notice is one line");
    require(!bytes.ends_with('\n') && games.size() == lines && lines > 0,
            "only a cut last line is left out, after a game");
  } else {
    require(games.size() == lines + !bytes.ends_with('\n'), "one game a line");
  }
  for (const ReadGame& read : games) {
    require(read.squares.size() * 2 == read.game.moves.size(), "one square a move");
    if (!read.sides_known) continue;
    std::string line = record_line(read.game);
    line.pop_back();
    ReadGame again;
    require(read_record_line(line, again).empty(), "the game's own line reads back");
    require(again.game.moves == read.game.moves && again.squares == read.squares &&
                again.game.black == read.game.black && again.game.white == read.game.white &&
                again.game.human_side == read.game.human_side &&
                again.game.level == read.game.level && again.game.assist == read.game.assist &&
                again.game.end == read.game.end,
            "the game's own line reads back as the same game");
  }
}

void check_moves(std::string_view bytes) {
  ReadGame read;
  if (!read_move_string(bytes, read).empty()) return;
  require(bytes.size() == 2 * read.squares.size(), "every two characters a move");
  std::string lower(bytes);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  require(read.game.moves == lower, "the moves as given, in lower case");
  require(!read.sides_known, "a move string says nothing of who played");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_file(bytes);
  check_moves(bytes);
  return 0;
}
