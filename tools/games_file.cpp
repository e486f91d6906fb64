/*
 * Turns lines of text into game records and back, and opens and closes the streams they come from.
 * Parsing replays the moves on a board from the initial position, so a record that parses holds a
 * legal game, and the board reached can supply a result the line leaves out. The stream reader
 * passes one line at a time to the parser and hands back its complaint. A stream is closed with
 * the path it was opened with, because the path's ending decides how.
 */
#include "tools/games_file.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>

#include "board/bitboard.h"

namespace {

// A search's value may stray past the board's 64 discs; a result may not.
bool parse_int(const std::string& text, int& value, int limit) {
  // strtol on empty text stops at the terminator and yields 0, which would pass the check below as
  // a number.
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < -limit || v > limit) return false;
  value = static_cast<int>(v);
  return true;
}

// Tells a VALUES field from a FINAL, which is a bare integer and has none of these characters.
bool is_values(const std::string& field) {
  return field.find_first_of(",.e") != std::string::npos;
}

}  // namespace

std::string parse_game_record(const std::string& line, GameRecord& record) {
  // Clears what an earlier line left in a reused record. After an error the record may hold the
  // part read so far.
  record = GameRecord{};
  std::vector<std::string> fields;
  for (std::size_t at = 0; at < line.size();) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    std::size_t end = at;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end;
  }
  if (fields.empty() || fields.size() > 3) return "not MOVES [VALUES] [FINAL]";
  const std::string& moves = fields[0];
  if (moves.size() % 2 != 0) return "moves of two characters each";
  Discs discs = discs_from_board(INITIAL_BOARD);
  int side = BLACK;
  for (std::size_t i = 0; i < moves.size(); i += 2) {
    const int col = std::tolower(static_cast<unsigned char>(moves[i])) - 'a', row = moves[i + 1] - '1';
    if (col < 0 || col > 7 || row < 0 || row > 7) return "no square: " + moves.substr(i, 2);
    Bitboard legal = legal_moves(discs_of(discs, side), discs_of(discs, -side));
    // A side without a move passes unrecorded. If neither side can move, legal stays 0 and any
    // further move is refused.
    if (legal == 0) {
      side = -side;
      legal = legal_moves(discs_of(discs, side), discs_of(discs, -side));
    }
    const int square = row * 8 + col;
    if ((legal & square_bit(square)) == 0) return "no legal move: " + moves.substr(i, 2);
    discs = with_move(discs, side, square,
                      flipped_discs(square, discs_of(discs, side), discs_of(discs, -side)));
    record.moves.push_back(square);
    side = -side;
  }
  std::size_t next = 1;
  // The values of a one-move game can look like a result: in "f5 3" the 3 is read as FINAL, but in
  // "f5 3 0" the three fields make it a value.
  if (next < fields.size() && (is_values(fields[next]) || fields.size() == 3)) {
    const std::string& values = fields[next++];
    // The bound includes size() so that a trailing comma gives an empty entry, which is refused:
    // for "3," at goes 0, 2, then 3 and stops.
    for (std::size_t at = 0; at <= values.size();) {
      std::size_t end = values.find(',', at);
      if (end == std::string::npos) end = values.size();
      std::string entry = values.substr(at, end - at);
      RecordValue v;
      if (entry != ".") {
        if (!entry.empty() && entry.back() == 'e') {
          v.proved = true;
          entry.pop_back();
        }
        if (!parse_int(entry, v.value, 1000)) return "bad value: " + values.substr(at, end - at);
        v.known = true;
      }
      record.values.push_back(v);
      at = end + 1;
    }
    if (record.values.size() != record.moves.size()) return "not one value per move";
  }
  if (next < fields.size()) {
    if (!parse_int(fields[next], record.final, 64)) return "bad result: " + fields[next];
    // A written result stands even where the board shows another.
    record.has_final = true;
  } else if (legal_moves(discs.black, discs.white) == 0 && legal_moves(discs.white, discs.black) == 0) {
    // Empty squares go to nobody: 13 black discs and no white ones give 13, not 64.
    record.final = std::popcount(discs.black) - std::popcount(discs.white);
    record.has_final = true;
  }
  return "";
}

bool read_game_record(std::FILE* in, GameRecord& record, std::string& error) {
  char* buffer = nullptr;
  std::size_t size = 0;
  bool got = false;
  // getline reuses and grows one buffer, so it is freed once, after the loop.
  for (ssize_t length; !got && (length = getline(&buffer, &size, in)) >= 0;) {
    std::string line(buffer, static_cast<std::size_t>(length));
    if (line.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    error = parse_game_record(line, record);
    // A damaged line counts as read too, so callers must look at error as well as the return
    // value.
    got = true;
  }
  std::free(buffer);
  return got;
}

std::string format_game_record(const GameRecord& record) {
  std::string line;
  for (const int square : record.moves) {
    line += static_cast<char>('a' + square % 8);
    line += static_cast<char>('1' + square / 8);
  }
  if (!record.values.empty()) {
    line += ' ';
    for (std::size_t i = 0; i < record.values.size(); ++i) {
      if (i > 0) line += ',';
      const RecordValue& v = record.values[i];
      if (!v.known) line += '.';
      else line += std::to_string(v.value) + (v.proved ? "e" : "");
    }
  }
  if (record.has_final) line += ' ' + std::to_string(record.final);
  return line;
}

std::FILE* open_records(const char* path) {
  const std::size_t length = std::strlen(path);
  std::FILE* in = nullptr;
  if (std::strcmp(path, "-") == 0) {
    in = stdin;
  } else if (length > 3 && std::strcmp(path + length - 3, ".xz") == 0) {
    // popen starts a shell and can succeed even when the file is missing, so a trial fopen finds
    // that out first.
    if (std::FILE* probe = std::fopen(path, "r")) {
      std::fclose(probe);
      in = popen(("xz -dc '" + std::string(path) + "'").c_str(), "r");
    }
  } else {
    in = std::fopen(path, "r");
  }
  if (in == nullptr) {
    std::fprintf(stderr, "cannot read %s\n", path);
    std::exit(2);
  }
  return in;
}

void close_records(const char* path, std::FILE* in, bool read_to_end) {
  const std::size_t length = std::strlen(path);
  bool good = true;
  if (in == stdin) return;
  if (length > 3 && std::strcmp(path + length - 3, ".xz") == 0) good = pclose(in) == 0;
  else std::fclose(in);
  // A reader that stops early can make xz fail on a closed pipe, so its exit status counts only
  // after a full read.
  if (!good && read_to_end) {
    std::fprintf(stderr, "cannot read %s whole\n", path);
    std::exit(2);
  }
}
