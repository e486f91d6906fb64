#include "game/record.h"

#include <array>
#include <filesystem>

#include "board/board.h"
#include "book/files.h"
#include "console/platform.h"

namespace {

namespace fs = std::filesystem;

std::string player(int side, const RecordedGame& game) {
  return side == game.human_side ? "player" : "computer:" + std::to_string(game.level);
}

std::string how_it_ended(const RecordedGame& game) {
  switch (game.end) {
    case GameEnd::FINISHED:
      return "finished";
    case GameEnd::RESIGNED:
      return game.human_side == BLACK ? "resigned:black" : "resigned:white";
    case GameEnd::UNFINISHED:
      break;
  }
  return "unfinished";
}

// Where name leads once every link on the way is followed, also when its
// last link points at nothing yet (the record is created when it is opened).
fs::path resolved(fs::path name) {
  std::error_code error;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(name, error)); ++hops) {
    const fs::path target = fs::read_symlink(name, error);
    if (error) break;
    name = target.is_absolute() ? target : name.parent_path() / target;
  }
  const fs::path absolute = fs::absolute(name, error);
  return fs::weakly_canonical(absolute, error).lexically_normal();
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Both there: hard links and every spelling compare by identity.
  if (fs::equivalent(a, b, error)) return true;
  return resolved(a) == resolved(b);
}

}  // namespace

std::string record_line(const RecordedGame& game) {
  std::array<char, 32> date{};
  const std::tm* utc = std::gmtime(&game.ended);
  if (utc == nullptr || std::strftime(date.data(), date.size(), "%Y-%m-%dT%H:%M:%SZ", utc) == 0)
    date = {'?'};
  return game.moves + " " + std::to_string(game.black) + "-" + std::to_string(game.white) +
         " black=" + player(BLACK, game) + " white=" + player(WHITE, game) +
         " assist=" + (game.assist ? "yes" : "no") + " end=" + how_it_ended(game) +
         " date=" + date.data() + "\n";
}

RecordClash record_clash(const std::string& file) {
  std::error_code error;
  if (fs::is_directory(file, error)) return RecordClash::FOLDER;
  if (same_file(file, BOOK_FILE)) return RecordClash::BOOK;
  const std::string installed = platform_installed_book_path();
  if (!installed.empty() && same_file(file, installed)) return RecordClash::BOOK;
  if (same_file(file, RECORD_FILE)) return RecordClash::GAME_LOG;
  return RecordClash::NONE;
}
