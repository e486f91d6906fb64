/*
 * Turns a finished, resigned or broken-off game into a line of text, and turns such text back into
 * games that have been replayed by the rules. read_record_file hands a file's contents to
 * read_record_text, which gives them line by line to read_record_line; if the first line is not
 * shaped like a record, the contents are tried as GGF or as transcripts. Record lines, move
 * strings, transcripts and GGF games meet in read_moves, which must run before read_fields,
 * because the end field is checked against the replayed position. The readers of a single game
 * return the reason for a refusal, and an empty string when the game was read. record_line and
 * ggf_line write, and record_clash says whether a file name is unfit to take the record.
 */
#include "game/record.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>

#include "board/board.h"
#include "board/replay.h"
#include "console/data_files.h"
#include "console/platform.h"
#include "engine/policy.h"
#include "game/texts.h"
#include "learned/weights.h"
#include "protocol/nboard.h"

namespace {

namespace fs = std::filesystem;

// Writes the two values that player_or_level reads back: "player" for the human's side, else
// "computer:" and the level, such as "computer:7".
std::string player(int side, const RecordedGame& game) {
  return side == game.human_side ? "player" : "computer:" + std::to_string(game.level);
}

// A resignation is written with the human's colour. read_fields refuses a line in which the other
// side resigned, so the two have to agree.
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
  // Forty hops at most, so links that point at each other in a ring end the loop instead of
  // holding it for ever.
  std::error_code error;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(name, error)); ++hops) {
    const fs::path target = fs::read_symlink(name, error);
    if (error) break;
    // A relative target counts from the folder that holds the link, not from the current one: a
    // link logs/a pointing at b leads to logs/b.
    name = target.is_absolute() ? target : name.parent_path() / target;
  }
  // weakly_canonical resolves the part of the path that exists and keeps the rest as written, so a
  // file that has not been created yet still gets a comparable name.
  const fs::path absolute = fs::absolute(name, error);
  return fs::weakly_canonical(absolute, error).lexically_normal();
}

// Tells whether two names lead to one file, also when one or both of them do not exist yet.
bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Both there: hard links and every spelling compare by identity.
  if (fs::equivalent(a, b, error)) return true;
  // equivalent cannot identify a file that is not there, so then the names are compared after
  // their links have been followed.
  return resolved(a) == resolved(b);
}

// Gives the clash that belongs to a data file. SETTINGS leaves the switch and takes the return at
// the end, so the function has a result on every path.
RecordClash clash_with(DataFile file) {
  switch (file) {
    case DataFile::BOOK:
      return RecordClash::BOOK;
    case DataFile::WEIGHTS:
      return RecordClash::WEIGHTS;
    case DataFile::STRONG_BOOK:
      return RecordClash::STRONG_BOOK;
    case DataFile::GAME_LOG:
      return RecordClash::GAME_LOG;
    case DataFile::SETTINGS:
      break;
  }
  return RecordClash::SETTINGS;
}

// Reads the moves (two characters each, either case) and replays them from
// the start, passes found by the rules; the reason of the first move that is
// no square or not legal, as the moves are read in order.
std::string read_moves(std::string_view moves, ReadGame& read) {
  // Emptied first, so that after a refusal squares and moves are empty and not half a game.
  read.squares.clear();
  read.game.moves.clear();
  std::vector<int> squares;
  // A move that cannot be read is not reported at once. The moves before it are replayed first,
  // and an illegal one among them takes precedence: "a1zz" is refused for a1 as move 1, not for zz
  // as move 2.
  std::string unreadable;  // why the move after squares cannot be read
  for (std::size_t k = 0; k < moves.size(); k += 2) {
    const int number = static_cast<int>(k / 2) + 1;
    // An odd number of characters leaves one over at the end. This test also makes sure that name
    // below has two characters.
    if (k + 1 == moves.size()) {
      unreadable = format_text(Text::READ_HALF_MOVE, number);
      break;
    }
    const std::string name(moves.substr(k, 2));
    const char letter = static_cast<char>(name[0] | 0x20);  // lower case
    // Setting bit 0x20 turns A to H into a to h, and no other characters land in that range.
    if (letter < 'a' || letter > 'h' || name[1] < '1' || name[1] > '8') {
      // Named whole: a character of several bytes is not cut after two.
      std::size_t end = k + 2;
      while (end < moves.size() && (static_cast<unsigned char>(moves[end]) & 0xC0) == 0x80) ++end;
      unreadable = format_text(Text::READ_NOT_A_SQUARE, number,
                               shown(moves.substr(k, end - k)).c_str());
      break;
    }
    // Squares are numbered row * 8 + col: "f5" gives 4 * 8 + 5 = 37.
    squares.push_back((name[1] - '1') * 8 + (letter - 'a'));
  }
  const Replay replay = replay_moves(squares);
  // The replay stops at the first move it cannot play, so played() is also the index of that move.
  // With 3 moves played, the fault is move 4, and its name starts at character 6.
  if (replay.played() < squares.size()) {
    const int number = static_cast<int>(replay.played()) + 1;
    const std::string name(moves.substr(2 * replay.played(), 2));
    // A move after the end of the game gets a message of its own, because no move at all could be
    // legal there.
    const bool over = turn_status(replay.board, replay.side) == 0;
    return format_text(over ? Text::READ_MOVES_AFTER_END : Text::READ_ILLEGAL_MOVE, number,
                       name.c_str());
  }
  if (!unreadable.empty()) return unreadable;
  // Reached only when the whole string was read and legal. The moves are written anew from the
  // squares, so they are in lower case whatever the input used, and resumable_game can compare
  // them as text.
  read.squares = squares;
  for (const int square : squares)
    read.game.moves += {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
  // The counts come from the replayed board; read_record_line holds the written ones against them.
  count_discs(replay.board, read.game.black, read.game.white);
  // Whether the game is over there, for the end field.
  read.game.end =
      turn_status(replay.board, replay.side) == 0 ? GameEnd::FINISHED : GameEnd::UNFINISHED;
  return "";
}

// A refusal text without its line end, for the caller to print.
std::string one_line(std::string line) {
  // Drops the last character without looking at it, so the line has to be non-empty and end in its
  // line end.
  line.pop_back();
  return line;
}

// "player" (0), "computer:N" (N), or -1.
int player_or_level(const std::string& value) {
  // The human is 0 and a refusal is negative, so read_fields can tell the sides apart by comparing
  // with 0.
  if (value == "player") return 0;
  const std::regex computer("computer:([0-9]{1,2})");
  std::smatch m;
  // At most two digits pass the pattern, so the number cannot overflow the int below.
  if (!std::regex_match(value, m, computer)) return -1;
  int level = 0;
  const std::string digits = m[1];
  std::from_chars(digits.data(), digits.data() + digits.size(), level);
  return level >= LOWEST_LEVEL && level <= HIGHEST_LEVEL ? level : -1;
}

// The five fields (and the language, when there is one), checked each and
// together, into read.
std::string read_fields(const std::map<std::string, std::string>& fields, ReadGame& read,
                        bool game_over) {
  // Presence is checked before anything else, because the at() calls below would throw on a
  // missing key.
  for (const char* key : {"black", "white", "assist", "end", "date"})
    if (!fields.contains(key)) return format_text(Text::READ_MISSING_FIELD, key);
  const auto bad = [&](const char* key) {
    return format_text(Text::READ_BAD_VALUE, key, shown(fields.at(key)).c_str());
  };
  const int black = player_or_level(fields.at("black")), white = player_or_level(fields.at("white"));
  if (black < 0) return bad("black");
  if (white < 0) return bad("white");
  // True when both sides are the player or both are the computer; exactly one of them must be the
  // human.
  if ((black == 0) == (white == 0)) return text(Text::READ_PLAYERS);
  RecordedGame& game = read.game;
  game.human_side = black == 0 ? BLACK : WHITE;
  game.level = black == 0 ? white : black;
  const std::string& assist = fields.at("assist");
  if (assist != "yes" && assist != "no") return bad("assist");
  game.assist = assist == "yes";
  const std::string& end = fields.at("end");
  if (end == "finished") {
    // read_moves has found out whether the game is over. A line that says "finished" while a side
    // can still move contradicts its own moves.
    if (!game_over) return text(Text::READ_FINISHED_GOES_ON);
    game.end = GameEnd::FINISHED;
  } else if (end == "unfinished" || end == "resigned:black" || end == "resigned:white") {
    // The reverse case: once the board is played out, neither a resignation nor "unfinished" can
    // be right.
    if (game_over) return format_text(Text::READ_OVER_BUT_OPEN, end.c_str());
    // The resigning colour must be the human's. With black=player, "resigned:white" would mean
    // that the computer gave up, and is refused.
    if (end != "unfinished" && (end == "resigned:black") != (game.human_side == BLACK))
      return text(Text::READ_RESIGNED_BY_COMPUTER);
    game.end = end == "unfinished" ? GameEnd::UNFINISHED : GameEnd::RESIGNED;
  } else {
    return bad("end");
  }
  // Optional: record_line writes it for English games alone, so a line without it leaves the
  // language at its default.
  if (const auto language = fields.find("language"); language != fields.end()) {
    if (language->second != "en" && language->second != "ja") return bad("language");
    game.language = language->second == "en" ? Language::ENGLISH : Language::JAPANESE;
  }
  std::tm when{};
  // The pattern fixes the shape and the number of digits, which sscanf alone would not, since it
  // takes blanks, signs and shorter numbers. The ranges are checked afterwards; a second of 60 is
  // let through, as UTC has leap seconds.
  const std::string& date = fields.at("date");
  if (!std::regex_match(date, std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ")) ||
      std::sscanf(date.c_str(), "%d-%d-%dT%d:%d:%d", &when.tm_year, &when.tm_mon, &when.tm_mday,
                  &when.tm_hour, &when.tm_min, &when.tm_sec) != 6 ||
      when.tm_mon < 1 || when.tm_mon > 12 || when.tm_mday < 1 || when.tm_mday > 31 ||
      when.tm_hour > 23 || when.tm_min > 59 || when.tm_sec > 60)
    return bad("date");
  // Set last, after every field has been accepted. resumable_game passes over games without it.
  read.sides_known = true;
  return "";
}

// A transcript's result, which says nothing the moves do not.
bool is_result(const std::string& word) {
  // Static, so the expression is compiled once and not for each word. It matches words such as
  // "33-31", "B+12", "+4", "draw" and "*".
  static const std::regex result(
      "\\d+-\\d+|[BbWw]\\+?\\d+|[+-]\\d+|0|1/2-1/2|draw|Draw|DRAW|\\*");
  return std::regex_match(word, result);
}

// Compares without regard to case. Passes can be dropped from a transcript because read_moves
// finds them by the rules.
bool is_pass(const std::string& word) {
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "pass" || lower == "pa" || lower == "ps" || lower == "--";
}

// The words of a transcript: blanks, commas and semicolons between them; a
// move number ("12." before a move or alone) left out.
std::vector<std::string> transcript_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  const auto end_word = [&] {
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
    // Only digits followed by a dot are a move number: "12.f5" becomes "f5" and "12." becomes
    // empty and is dropped, while "33-31" stays whole for is_result.
    if (digits > 0 && digits < word.size() && word[digits] == '.') word.erase(0, digits + 1);
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';')
      end_word();
    else
      word += c;
  }
  // The last word has no separator after it, so it is ended here.
  end_word();
  return words;
}

// A GGF game into read: its moves from the usual start.
std::string read_ggf(std::string_view ggf, ReadGame& read) {
  std::string game;
  // A game may be spread over several lines; with line ends and tabs turned into blanks, parse_ggf
  // gets it as a single one.
  for (const char c : ggf) game += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
  while (!game.empty() && game.back() == ' ') game.pop_back();
  Board board;
  int side = BLACK;
  std::string error;
  GgfMoves moves;
  if (!parse_ggf(game, board, side, error, nullptr, &moves)) return text(Text::READ_BAD_GGF);
  // read_moves replays from the usual start, so moves made from another position would be judged
  // on the wrong board.
  if (!moves.usual_start) return text(Text::READ_GGF_OTHER_START);
  std::string squares;
  // Entries below 0 name no square and are left out. The others become text again, 37 as "f5", so
  // that a GGF game passes the same legality check as a record line.
  for (const int square : moves.squares)
    if (square >= 0) squares += {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
  return read_moves(squares, read);
}

// The GGF games of contents, each "(;" to ";)"; false, with reason, at the
// first that cannot be read (number is its count from 1).
bool read_ggf_games(std::string_view contents, std::vector<ReadGame>& games, int& number,
                    std::string& reason) {
  games.clear();
  number = 0;
  for (std::size_t at = contents.find("(;"); at != std::string_view::npos;
       at = contents.find("(;", at)) {
    ++number;
    const std::size_t end = contents.find(";)", at);
    ReadGame read;
    // The missing end is tested first, because adding 2 to npos would wrap round. The reason is
    // then not empty, so the loop is left before end is used to move on.
    reason = end == std::string_view::npos ? text(Text::READ_BAD_GGF)
                                           : read_ggf(contents.substr(at, end + 2 - at), read);
    if (!reason.empty()) return false;
    games.push_back(std::move(read));
    // The search goes on behind the ";)", so text between two games is skipped.
    at = end + 2;
  }
  return true;
}

// contents as another program's games: GGF games, one transcript, or
// transcripts one a line. false when it is none of them, with error the
// GGF games' reason, else the whole transcript's.
bool read_other_programs_games(std::string_view contents, const std::string& file,
                               std::vector<ReadGame>& games, std::string& error) {
  games.clear();
  // A "(;" anywhere decides for GGF. When those games cannot be read, the contents are not tried
  // as transcripts as well.
  if (contents.find("(;") != std::string_view::npos) {
    int number = 0;
    std::string reason;
    if (read_ggf_games(contents, games, number, reason)) return true;
    error = one_line(format_text(Text::REFUSED_GGF_GAME, file.c_str(), number, reason.c_str()));
    return false;
  }
  ReadGame read;
  // The contents are tried as one transcript first, so a single game whose moves run over several
  // lines is not taken for several games.
  const std::string reason = read_transcript(contents, read);
  if (reason.empty()) {
    games.push_back(std::move(read));
    return true;
  }
  int number = 1;
  for (std::size_t at = 0; at < contents.size(); ++number) {
    std::size_t end = contents.find('\n', at);
    if (end == std::string_view::npos) end = contents.size();
    const std::string_view line = contents.substr(at, end - at);
    at = end + 1;
    // Blank lines between the games are passed over.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    if (!read_transcript(line, read).empty()) {
      // All or nothing: one line that is no game discards the games collected so far, and the
      // refusal below gives the reason found for the contents as a whole.
      games.clear();
      break;
    }
    // read is moved from and used again in the next round; read_transcript begins by assigning it
    // a fresh ReadGame.
    games.push_back(std::move(read));
  }
  if (!games.empty()) return true;
  error = one_line(format_text(Text::REFUSED_FILE, file.c_str(), reason.c_str()));
  return false;
}

}  // namespace

// Reads one line in the order in which record_line writes it: moves, disc counts, then key=value
// fields. A carriage return at the end is dropped, so files with Windows line ends are read too.
std::string read_record_line(std::string_view line, ReadGame& read) {
  read = ReadGame{};
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.empty()) return text(Text::READ_EMPTY_LINE);
  std::vector<std::string> words;
  // Splits at every single blank, so two blanks in a row give an empty word, which is refused
  // further on and not skipped.
  for (std::size_t at = 0;;) {
    const std::size_t blank = line.find(' ', at);
    words.emplace_back(line.substr(at, blank == line.npos ? line.npos : blank - at));
    if (blank == line.npos) break;
    at = blank + 1;
  }
  // The moves may be empty: a line that starts with a blank and goes on with "2-2" is a game in
  // which nothing was played.
  if (const std::string reason = read_moves(words[0], read); !reason.empty()) return reason;
  if (words.size() < 2 || words[1].empty()) return text(Text::READ_NO_COUNTS);
  // Compared as text, so the counts must be written exactly as record_line writes them; "02-2"
  // does not match "2-2".
  const std::string counts = std::to_string(read.game.black) + "-" + std::to_string(read.game.white);
  if (words[1] != counts)
    return format_text(Text::READ_BAD_COUNTS, shown(words[1]).c_str(), read.game.black,
                       read.game.white);
  // Taken now, because read_fields overwrites end with what the line says.
  const bool game_over = read.game.end == GameEnd::FINISHED;
  // Such a line does not pass through read_fields, which is where sides_known is set.
  if (words.size() == 2) return "";  // a line of earlier versions
  std::map<std::string, std::string> fields;
  for (std::size_t k = 2; k < words.size(); ++k) {
    // The first equals sign ends the key, and one at the very start would leave the key empty.
    const std::size_t equals = words[k].find('=');
    if (equals == std::string::npos || equals == 0)
      return format_text(Text::READ_NOT_A_FIELD, shown(words[k]).c_str());
    const std::string key = words[k].substr(0, equals);
    if (key != "black" && key != "white" && key != "assist" && key != "end" && key != "date" &&
        key != "language")
      return format_text(Text::READ_UNKNOWN_FIELD, shown(words[k]).c_str());
    // emplace does not replace an existing entry, so its false result is what reveals a repeated
    // key.
    if (!fields.emplace(key, words[k].substr(equals + 1)).second)
      return format_text(Text::READ_FIELD_TWICE, key.c_str());
  }
  return read_fields(fields, read, game_over);
}

std::string read_move_string(std::string_view moves, ReadGame& read) {
  read = ReadGame{};
  // A blank, an equals sign or a dash shows that the text is more than bare moves, such as a whole
  // record line or a transcript with its result.
  if (moves.empty() || moves.find_first_of(" =-") != moves.npos) return text(Text::READ_NOT_MOVES);
  return read_moves(moves, read);
}

// Reads one game as another program writes it. Except for GGF, the words left after dropping move
// numbers, passes and a result are joined, so "1. f5 d6 2. c3" and "f5d6c3" read the same.
std::string read_transcript(std::string_view transcript, ReadGame& read) {
  read = ReadGame{};
  if (transcript.find("(;") != std::string_view::npos) return read_ggf(transcript, read);
  std::vector<std::string> words = transcript_words(transcript);
  // Only the last word is tested as a result; one that stands earlier stays among the moves and is
  // refused there.
  if (!words.empty() && is_result(words.back())) words.pop_back();
  std::string moves;
  for (const std::string& word : words)
    if (!is_pass(word)) moves += word;
  if (moves.empty()) return text(Text::READ_NOT_MOVES);
  return read_moves(moves, read);
}

bool read_record_file(const std::string& file, std::vector<ReadGame>& games, std::string& error) {
  games.clear();
  std::FILE* stream = platform_open_regular_file(file.c_str(), FileAccess::READ);
  if (stream == nullptr) {
    error = one_line(format_text(Text::REFUSED_FILE, file.c_str(), text(Text::READ_NO_FILE)));
    return false;
  }
  std::string contents;
  // The limit keeps an oversized file from being read into memory as a whole. The stream is closed
  // before the outcome is looked at, so no return below leaves it open.
  const BoundedRead read = platform_read_bounded(stream, RECORD_FILE_LIMIT, contents);
  std::fclose(stream);
  if (read == BoundedRead::TOO_LARGE) {
    const std::string reason = format_text(Text::READ_TOO_LARGE, RECORD_FILE_LIMIT_TEXT);
    error = one_line(format_text(Text::REFUSED_FILE, file.c_str(), reason.c_str()));
    return false;
  }
  if (read == BoundedRead::FAILED) {
    error = one_line(format_text(Text::REFUSED_FILE, file.c_str(), text(Text::READ_NO_FILE)));
    return false;
  }
  return read_record_text(contents, file, games, error);
}

// Reads a whole record. It can return true with error not empty: the games are good, but a cut
// last line was left out, and error says so.
bool read_record_text(std::string_view contents, const std::string& file,
                      std::vector<ReadGame>& games, std::string& error) {
  games.clear();
  error.clear();
  // Windows Notepad starts a file it saves as UTF-8 with a byte-order mark.
  if (contents.starts_with("\xef\xbb\xbf")) contents.remove_prefix(3);
  if (contents.empty()) {
    error = one_line(format_text(Text::REFUSED_FILE, file.c_str(), text(Text::READ_EMPTY_FILE)));
    return false;
  }
  int number = 1;
  for (std::size_t at = 0; at < contents.size(); ++number) {
    const std::size_t end = contents.find('\n', at);
    const bool last_unended = end == std::string::npos;
    ReadGame read;
    std::string reason =
        read_record_line(contents.substr(at, last_unended ? end : end - at), read);
    // A last line without its line end is taken when it is a game (edited
    // by hand); otherwise it was cut short, and the games before it stand.
    if (!reason.empty() && last_unended && !games.empty()) {
      // Line N failed without a line end, as when writing was interrupted. The games in front of
      // it are kept and the message gives their number.
      error = one_line(format_text(Text::CUT_LINE_LEFT_OUT, file.c_str(), number,
                                   static_cast<int>(games.size())));
      return true;
    }
    // With no good game before it, an unended line that cannot be read is refused for its missing
    // line end, whatever else was wrong with it.
    if (!reason.empty() && last_unended) reason = text(Text::READ_NO_LINE_END);
    if (!reason.empty()) {
      // Set before the other formats are tried, and kept if they are not. If they are tried and
      // fail, read_other_programs_games replaces it with its own reason.
      error = one_line(format_text(Text::REFUSED_AT_LINE, file.c_str(), number, reason.c_str()));
      // A file whose first line is not even shaped as a record line may be
      // another program's.
      if (number == 1 && !std::regex_search(std::string(contents.substr(0, end)),
                                            std::regex("^[a-hA-H1-8]* \\d+-\\d+( |\r?$)")) &&
          read_other_programs_games(contents, file, games, error)) {
        // The contents were read after all, so the refusal written above must not reach the caller
        // as a warning.
        error.clear();
        return true;
      }
      return false;
    }
    games.push_back(std::move(read));
    if (last_unended) break;
    at = end + 1;
  }
  return true;
}

// Index of the latest game that can be taken up again, or -1. A game is passed over when a later
// one with the same human side and level begins with all its moves: after an unfinished "f5d6" and
// a finished "f5d6c3" there is nothing left to resume.
int resumable_game(const std::vector<ReadGame>& games) {
  // A signed index, so that the countdown can go below 0 and end, also when games is empty.
  for (int k = static_cast<int>(games.size()) - 1; k >= 0; --k) {
    const ReadGame& game = games[k];
    if (!game.sides_known || game.game.end == GameEnd::FINISHED) continue;
    bool carried_on = false;
    for (std::size_t later = k + 1; later < games.size() && !carried_on; ++later) {
      const ReadGame& next = games[later];
      // Equal moves count as carrying on too, so of two identical unfinished games the later one
      // is returned.
      carried_on = next.sides_known && next.game.human_side == game.game.human_side &&
                   next.game.level == game.game.level &&
                   next.game.moves.size() >= game.game.moves.size() &&
                   next.game.moves.starts_with(game.game.moves);
    }
    if (!carried_on) return k;
  }
  return -1;
}

// Writes when as UTC text of the form 1970-01-01T00:00:00Z, by arithmetic alone and so without the
// time zone or shared buffers of the C library. A year that does not fit four digits gives "?",
// which read_fields would refuse as a date.
void format_record_date(std::time_t when, char (&date)[RECORD_DATE_LENGTH + 1]) {
  // Days to a civil date in the proleptic Gregorian calendar, by 400-year eras.
  const long long seconds = when;
  long long days = seconds / 86400, second_of_day = seconds % 86400;
  // Division truncates towards zero, so times before 1970 need a correction: -1 gives day 0 and
  // second -1, which becomes day -1 and second 86399, that is 23:59:59 on 1969-12-31.
  if (second_of_day < 0) {
    second_of_day += 86400;
    --days;
  }
  // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of a counted year. For
  // 1970-01-01, z is 719468, the era 4, the day of the era 135080, the year of the era 369 and the
  // day of the year 306.
  const long long z = days + 719468;
  // Rounds down for negative z as well, so day_of_era stays between 0 and 146096.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long day_of_era = z - era * 146097;
  const long long year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long long shifted_month = (5 * day_of_year + 2) / 153;  // from March
  // Continuing with day 306: shifted_month is 1532 / 153 = 10, the day is 306 - 306 + 1 = 1, and
  // the month 10 - 9 = 1.
  const long long day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const long long month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  // January and February belong to the counted year that began the March before, hence the extra
  // one: 369 + 1600 + 1 = 1970.
  const long long year = year_of_era + era * 400 + (month <= 2);
  if (year < 0 || year > 9999) {
    date[0] = '?';
    date[1] = '\0';
    return;
  }
  const auto put = [&date](int at, long long value, int digits) {
    // Fills from the right, so short numbers get leading zeros: 7 in two digits becomes "07".
    for (int k = digits - 1; k >= 0; --k, value /= 10) date[at + k] = static_cast<char>('0' + value % 10);
  };
  // The numbers go to fixed places and leave positions 4, 7, 10, 13, 16 and 19 free for the
  // separators written below.
  put(0, year, 4);
  put(5, month, 2);
  put(8, day, 2);
  put(11, second_of_day / 3600, 2);
  put(14, second_of_day / 60 % 60, 2);
  put(17, second_of_day % 60, 2);
  date[4] = date[7] = '-';
  date[10] = 'T';
  date[13] = date[16] = ':';
  date[19] = 'Z';
  date[20] = '\0';
}

// Builds the line that read_record_line takes apart again, so a change to a key or value here
// needs the same change there. The line end belongs to it: the reader uses it to recognise a last
// line that was cut short.
std::string record_line(const RecordedGame& game) {
  char date[RECORD_DATE_LENGTH + 1];
  format_record_date(game.ended, date);
  return game.moves + " " + std::to_string(game.black) + "-" + std::to_string(game.white) +
         " black=" + player(BLACK, game) + " white=" + player(WHITE, game) +
         " assist=" + (game.assist ? "yes" : "no") + " end=" + how_it_ended(game) +
         " date=" + date + (game.language == Language::ENGLISH ? " language=en" : "") + "\n";
}

// Writes the game as one GGF line. The moves must be pairs in lower case, as read_moves stores
// them, because the letter is turned into a column by subtracting 'a'.
std::string ggf_line(const RecordedGame& game) {
  std::vector<int> squares;
  for (std::size_t k = 0; k + 1 < game.moves.size(); k += 2)
    squares.push_back((game.moves[k + 1] - '1') * 8 + (game.moves[k] - 'a'));
  // The stored moves leave out passes, so the game is replayed to learn which side made each move.
  const Replay replay = replay_moves(squares);
  char date[RECORD_DATE_LENGTH + 1];
  format_record_date(game.ended, date);
  const auto who = [&](int side) {
    return side == game.human_side ? std::string("player")
                                   : "othello-" + std::to_string(game.level);
  };
  std::string line = std::string("(;GM[Othello]PC[othello]DT[") + date + "]PB[" + who(BLACK) +
                     "]PW[" + who(WHITE) + "]";
  if (game.end == GameEnd::FINISHED) {
    // Black's discs less White's: 40-24 gives "+16" and a draw "+0", while a negative number
    // brings its own sign.
    const int margin = game.black - game.white;
    line += "RE[" + std::string(margin >= 0 ? "+" : "") + std::to_string(margin) + "]";
  } else if (game.end == GameEnd::RESIGNED) {
    // The sign goes against the human, who is the one resigning. An unfinished game gets no RE
    // field at all.
    line += game.human_side == BLACK ? "RE[-64:r]" : "RE[+64:r]";
  }
  line += "TY[8]BO[8 ---------------------------O*------*O--------------------------- *]";
  int expected = BLACK;  // the side whose turn it is, before passes
  for (std::size_t k = 0; k < replay.played(); ++k) {
    const int mover = replay.movers[k];
    // When the mover is not the side expected, that side had to pass. If Black moves twice
    // running, White was expected the second time, and "W[PA]" goes in before Black's move.
    if (mover != expected) line += expected == BLACK ? "B[PA]" : "W[PA]";
    line += mover == BLACK ? "B[" : "W[";
    line += {static_cast<char>('A' + squares[k] % 8), static_cast<char>('1' + squares[k] / 8)};
    line += "]";
    // The sides are each other's negative, so this is the opponent of the one who just moved.
    expected = -mover;
  }
  return line + ";)\n";
}

// Looks for a reason not to write the record to file, without opening or changing it. The order
// matters: a link that leads to one of the program's data files is reported as that file, and as a
// mere link only when it leads elsewhere.
RecordClash record_clash(const std::string& file) {
  std::error_code error;
  // status follows links, so a link to a folder counts as a folder, and a link to nothing as not
  // found, which passes on to the link test below.
  const fs::file_type type = fs::status(file, error).type();
  if (type == fs::file_type::directory) return RecordClash::FOLDER;
  // none: it could not be looked at; opening it will say so.
  if (type != fs::file_type::not_found && type != fs::file_type::regular &&
      type != fs::file_type::none)
    return RecordClash::NOT_REGULAR;
  for (const DataFileEntry& entry : DATA_FILES) {
    // Some data files may serve as the record; their entries are not compared.
    if (entry.record_may_be_it) continue;
    // A data file can have several possible places, and a match with any one of them is a clash.
    for (const std::string& place : data_file_locations(entry.file))
      if (same_file(file, place)) return clash_with(entry.file);
  }
  // symlink_status looks at the name itself, so this also catches a link whose target does not
  // exist.
  if (fs::is_symlink(fs::symlink_status(file, error))) return RecordClash::SYMBOLIC_LINK;
  // More than one hard link means that the same contents are reachable under another name, which
  // writing here would change too.
  if (type == fs::file_type::regular && fs::hard_link_count(file, error) > 1)
    return RecordClash::OTHER_NAMES;
  return RecordClash::NONE;
}
