// Game records, one game a line, as the training tools read and the game
// generator writes them:
//
//     MOVES [VALUES] [FINAL]
//
// MOVES: the moves in order, two characters each, column a-h then row 1-8
// (either case; a1 is row 0, column 0), passes left out: when the side to
// move has none, the other side moves next. VALUES: one entry per move,
// separated by commas: "." where the engine searched nothing, otherwise its
// value in discs of final margin for the side about to move, an integer,
// with a trailing "e" where it is proved. FINAL: black's discs minus
// white's at the end. A plain transcript ("f5d6c3...", with or without its
// result) is a record too.
#ifndef OTHELLO_TOOLS_GAMES_FILE_H_
#define OTHELLO_TOOLS_GAMES_FILE_H_

#include <cstdio>
#include <string>
#include <vector>

struct RecordValue {
  bool known = false, proved = false;
  int value = 0;
};

struct GameRecord {
  std::vector<int> moves;          // squares, row * 8 + col
  std::vector<RecordValue> values;   // empty, or one per move
  bool has_final = false;
  int final = 0;                   // black's discs minus white's
};

// Parses one line (without its newline) into record; returns an empty
// string or what is wrong with it (an illegal move among them). A record
// without FINAL whose game is over takes the result it shows.
std::string parse_game_record(const std::string& line, GameRecord& record);
// Reads the next non-blank line of in into record; false at the end.
// error is empty or what is wrong with the line.
bool read_game_record(std::FILE* in, GameRecord& record, std::string& error);
// The line of a record (no newline), as parse_game_record reads it.
std::string format_game_record(const GameRecord& record);

// A file of records or positions: ".xz" read through xz, "-" the standard
// input; exits with a message when it cannot be opened, or read whole when
// it was read to its end (read_to_end).
std::FILE* open_records(const char* path);
void close_records(const char* path, std::FILE* in, bool read_to_end = true);

#endif  // OTHELLO_TOOLS_GAMES_FILE_H_
