// The line --record FILE appends for each game, and the check that FILE is
// not one of the game's own files.
//
// One line per game, fields separated by one blank:
//   MOVES BLACK-WHITE black=WHO white=WHO assist=yes|no end=HOW date=WHEN
// MOVES: the moves in a1-h8 notation without separators (none: the line
// starts with the blank); BLACK-WHITE: the disc counts when the game ended;
// WHO: player, or computer:N at level N; HOW: finished, resigned:COLOUR
// (black or white, the side that resigned) or unfinished (the input ended
// during the game); WHEN: the end, in UTC, as ISO 8601 (2026-12-14T04:05:06Z).
#ifndef OTHELLO_GAME_RECORD_H_
#define OTHELLO_GAME_RECORD_H_

#include <ctime>
#include <string>

enum class GameEnd { FINISHED, RESIGNED, UNFINISHED };

struct RecordedGame {
  std::string moves;  // a1-h8 notation, no separators
  int black = 2, white = 2;
  int human_side = 1;  // BLACK or WHITE
  int level = 3;
  bool assist = false;
  GameEnd end = GameEnd::FINISHED;  // RESIGNED: by the human
  std::time_t ended = 0;
};

// The game's line, with its line end.
std::string record_line(const RecordedGame& game);

// Why FILE cannot be the record: it is the book (in this folder or the one
// installed with the game) or the game's log.dat, under any name or through
// any link, or it is a folder.
enum class RecordClash { NONE, BOOK, GAME_LOG, FOLDER };
RecordClash record_clash(const std::string& file);

#endif  // OTHELLO_GAME_RECORD_H_
