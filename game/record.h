// The line --record FILE appends for each game, and the check that FILE is
// not one of the game's own files.
//
// One line per game, fields separated by one blank:
//   MOVES BLACK-WHITE black=WHO white=WHO assist=yes|no end=HOW date=WHEN [language=en]
// MOVES: the moves in a1-h8 notation without separators (none: the line
// starts with the blank); BLACK-WHITE: the disc counts when the game ended;
// WHO: player, or computer:N at level N; HOW: finished, resigned:COLOUR
// (black or white, the side that resigned) or unfinished (the input ended
// during the game); WHEN: the end, in UTC, as ISO 8601 (2026-12-14T04:05:06Z).
// language=en ends the line of a game played in English, so that --continue
// goes on in it; a Japanese game's line has no such field, as before.
#ifndef OTHELLO_GAME_RECORD_H_
#define OTHELLO_GAME_RECORD_H_

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts.h"

enum class GameEnd { FINISHED, RESIGNED, UNFINISHED };

struct RecordedGame {
  std::string moves;  // a1-h8 notation, no separators
  int black = 2, white = 2;
  int human_side = 1;  // BLACK or WHITE
  int level = 3;
  bool assist = false;
  Language language = Language::JAPANESE;
  GameEnd end = GameEnd::FINISHED;  // RESIGNED: by the human
  std::time_t ended = 0;
};

// The game as a GGF game on one line, as NBoard and the game servers
// exchange them, with its line end: "(;GM[Othello]PC[othello]DT[date]
// PB[player]PW[othello-3]RE[+4]TY[8]BO[8 ... *]B[F5]W[D6]...;)", passes
// as PA, RE black's disc margin for a finished game and +64:r or -64:r for
// a resigned one (none for an unfinished one).
std::string ggf_line(const RecordedGame& game);

// The game's line, with its line end.
std::string record_line(const RecordedGame& game);

// WHEN of a record line for a time in seconds since 1970, by arithmetic
// alone, so that a signal handler may call it; "?" past the year 9999.
constexpr std::size_t RECORD_DATE_LENGTH = 20;  // "2026-12-14T04:05:06Z"
void format_record_date(std::time_t when, char (&date)[RECORD_DATE_LENGTH + 1]);

// Why FILE cannot be the record: it is one of the game's own files (every
// one of DATA_FILES, wherever the game may find it), under any name or
// through any link; or it is there but no regular file (a folder; a FIFO or
// a device, which an append would wait on or lose); or it is a symbolic
// link, or a file with other names (hard links), which an append would
// write behind the player's back.
enum class RecordClash {
  NONE,
  BOOK,
  WEIGHTS,
  STRONG_BOOK,
  GAME_LOG,
  SETTINGS,
  FOLDER,
  NOT_REGULAR,
  SYMBOLIC_LINK,
  OTHER_NAMES,
};
RecordClash record_clash(const std::string& file);

// A record line read back. A line of earlier versions (moves and counts
// only) and a plain move string ("f5d6c3", either case) say nothing of who
// played: sides_known is then false and only moves, black and white are set.
struct ReadGame {
  RecordedGame game;
  bool sides_known = false;
  std::vector<int> squares;  // row * 8 + col, in order; passes are the rules'
};

// Reads one line (without its line end; a trailing CR is dropped): the
// moves replayed legally from the start, the counts those of the board
// reached, the fields all five or none, each known and valid, and the end
// agreeing with the board. "" when it is a legal game, otherwise why not
// (a text of the language tables, formatted).
std::string read_record_line(std::string_view line, ReadGame& read);

// Reads a plain move string. "" or why it is not a legal game.
std::string read_move_string(std::string_view moves, ReadGame& read);

// The largest record file read: some 300,000 games.
constexpr std::size_t RECORD_FILE_LIMIT = 64 << 20;
constexpr const char* RECORD_FILE_LIMIT_TEXT = "64 MiB";

// Reads a game another program wrote: a transcript, the moves in either
// case with or without blanks between them (move numbers such as "1." and
// passes such as "pass" or "PA" left out: the rules find passes), perhaps
// ending with a result ("33-31", "B+2", "W+2", "1-0", "draw"); or a GGF
// game, "(;GM[Othello]...;)", from the usual start. "" or why it is not a
// legal game; sides_known is false.
std::string read_transcript(std::string_view text, ReadGame& read);

// Reads every line of a record file, each one game, after a UTF-8
// byte-order mark if one starts it. false with error set to one line (no
// line end) naming the file, the line and the reason, when the file cannot
// be read, is larger than RECORD_FILE_LIMIT, is empty, or has a line that
// is not a legal game. The last line
// may lack its line end (edited by hand) when it is a game; when it is not,
// it was cut short (a disk full under another program): the games before
// it are read, and true comes with error set to one line that says so, for
// the caller to print. Otherwise error is empty on true. A file of another
// program is read as well: GGF games (each one game), a transcript (one
// game), or transcripts one a line.
bool read_record_file(const std::string& file, std::vector<ReadGame>& games, std::string& error);

// The same on the contents of the record file called file, already read.
bool read_record_text(std::string_view contents, const std::string& file,
                      std::vector<ReadGame>& games, std::string& error);

// The game --continue takes up: the last one left with Ctrl-D or resigned
// that no later line carries on (same players, its moves at the start).
// -1 when there is none.
int resumable_game(const std::vector<ReadGame>& games);

#endif  // OTHELLO_GAME_RECORD_H_
