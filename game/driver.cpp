#include "game/driver.h"

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "board/replay.h"
#include "book/book.h"
#include "console/console.h"
#include "console/platform.h"
#include "game/assist.h"
#include "game/book_messages.h"
#include "game/commentary.h"
#include "game/display.h"
#include "game/move_entry.h"
#include "game/record.h"
#include "game/texts.h"

namespace {

// The position before one of the player's moves, for taking it back.
struct Snapshot {
  Board board;
  int number;
  std::size_t moves;
  int computer_row, computer_col;
  int last;
};

// Everything play_game keeps for the whole game.
struct Game {
  Board board;
  int side = 0;  // the side whose half-turn it is
  int row = 0;   // the last move
  int col = 0;
  BookOrientation book_state = 0;
  Engine* engine = nullptr;
  int human_side = 0;
  bool assist = false;
  int computer_row = -1, computer_col = -1;  // the computer's last move
  int last = -1;                             // the last move of either side (row * 8 + col)
  std::string moves;                         // in a1-h8 notation, for the record
  std::vector<Snapshot> taken;               // before each of the player's moves
  std::FILE* record = nullptr;
  std::string record_name;
  bool record_needs_line_end = false;  // its last line was left without one
  std::string transcript;  // --transcript's file, until the game is written to it
};

void print_record_error(const std::string& file) {
  console_write_error(format_text(Text::RECORD_CANNOT_OPEN, file.c_str()).c_str());
}

// The game being played, for the record of a game whose input ends.
Game* playing = nullptr;

// The line a game ended from outside (a signal, the console closed) leaves
// in the record: the game's line as the end of input writes it, made again
// after every move, with its date filled in when it is written. Only the
// ending action and write_record write it, whichever comes first.
struct StandingLine {
  std::array<char, 1024> bytes{};  // the longest line is some 200 bytes
  std::size_t length = 0;          // 0: none
  std::size_t date_at = 0;         // where its date is, 0 when it has none
  int fd = -1;
  volatile std::sig_atomic_t written = 0;
};
StandingLine standing;

RecordedGame recorded_game(const Game& game, GameEnd end) {
  RecordedGame recorded;
  recorded.moves = game.moves;
  count_discs(game.board, recorded.black, recorded.white);
  recorded.human_side = game.human_side;
  recorded.level = game.engine->policy().level;
  recorded.assist = game.assist;
  recorded.language = current_language();
  recorded.end = end;
  recorded.ended = std::time(nullptr);
  return recorded;
}

std::string line_for(const Game& game, GameEnd end) {
  std::string line = game.record_needs_line_end ? "\n" : "";
  line += record_line(recorded_game(game, end));
  return line;
}

// Appends the game to --transcript's file as a GGF game, once. A game ended
// from outside (a signal) leaves none.
void write_transcript(Game& game, GameEnd end) {
  if (game.transcript.empty()) return;
  const std::string name = std::move(game.transcript);
  game.transcript.clear();
  const std::string line = ggf_line(recorded_game(game, end));
  std::FILE* file = platform_open_regular_file(name.c_str(), FileAccess::APPEND);
  if (file == nullptr ||
      !platform_append_whole(platform_file_descriptor(file), line.data(), line.size()))
    console_write_error(format_text(Text::RECORD_CANNOT_WRITE, name.c_str()).c_str());
  if (file != nullptr) std::fclose(file);
}

void stand_line(const Game& game) {
  if (game.record == nullptr) return;
  const std::string line = line_for(game, GameEnd::UNFINISHED);
  const EndingHeld held;
  if (line.size() > standing.bytes.size()) return;
  std::copy(line.begin(), line.end(), standing.bytes.begin());
  standing.length = line.size();
  const std::size_t date = line.find(" date=");
  standing.date_at = date != std::string::npos && date + 6 + RECORD_DATE_LENGTH <= line.size()
                         ? date + 6
                         : 0;
}

// The ending action: the line as it stands, dated now.
void write_standing_line() {
  if (standing.fd < 0 || standing.length == 0 || standing.written != 0) return;
  standing.written = 1;
  char date[RECORD_DATE_LENGTH + 1];
  format_record_date(std::time(nullptr), date);
  if (date[0] != '?' && standing.date_at != 0)
    std::copy(date, date + RECORD_DATE_LENGTH, standing.bytes.begin() + standing.date_at);
  platform_append_whole(standing.fd, standing.bytes.data(), standing.length);
}

// Appends the game's line to the record file, once, unless the ending
// action wrote it first; a line that cannot be written whole is not there.
void write_record(Game& game, GameEnd end) {
  write_transcript(game, end);
  if (game.record == nullptr) return;
  const std::string line = line_for(game, end);
  const EndingHeld held;
  if (standing.written == 0) {
    standing.written = 1;
    if (!platform_append_whole(platform_file_descriptor(game.record), line.data(), line.size()))
      console_write_error(format_text(Text::RECORD_CANNOT_WRITE, game.record_name.c_str()).c_str());
  }
  std::fclose(game.record);
  game.record = nullptr;
  standing.fd = -1;
}

// Whether the file's last byte is no line end (a hand-edited record).
bool ends_inside_a_line(const std::string& name) {
  std::FILE* file = platform_open_regular_file(name.c_str(), FileAccess::READ);
  if (file == nullptr) return false;
  const bool inside = std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n';
  std::fclose(file);
  return inside;
}

void open_record_file(Game& game, const std::string& name) {
  game.record_name = name;
  game.record_needs_line_end = ends_inside_a_line(name);
  game.record = platform_open_regular_file(name.c_str(), FileAccess::APPEND);
  if (game.record == nullptr) {
    print_record_error(name);
    return;
  }
  standing = StandingLine{};
  standing.fd = platform_file_descriptor(game.record);
}

void write_unfinished_record() {
  if (playing != nullptr) write_record(*playing, GameEnd::UNFINISHED);
}

// Makes the game the one whose record the end of input writes, while it
// lasts (an exit replaced by a throw leaves play_game).
struct Playing {
  explicit Playing(Game& game) {
    playing = &game;
    set_end_of_input_action(write_unfinished_record);
    stand_line(game);
    if (game.record != nullptr) platform_on_ending(write_standing_line);
  }
  ~Playing() {
    playing = nullptr;
    set_end_of_input_action(nullptr);
    platform_on_ending(nullptr);
  }
  Playing(const Playing&) = delete;
  Playing& operator=(const Playing&) = delete;
};

void end_game(Game& game, int human_side) {
  int black, white;
  count_discs(game.board, black, white);
  write_record(game, GameEnd::FINISHED);
  finish_game(black, white, human_side, game.assist);
}

void play_move(Game& game) {
  game.moves += square_name(game.row, game.col);
  ++move_number;
  place_disc(game.side, game.row, game.col, game.board);
  game.last = game.row * 8 + game.col;
  stand_line(game);
}

void take_back(Game& game) {
  const Snapshot& s = game.taken.back();
  game.board = s.board;
  move_number = s.number;
  game.moves.resize(s.moves);
  game.computer_row = s.computer_row;
  game.computer_col = s.computer_col;
  game.last = s.last;
  game.taken.pop_back();
  // The record in log.dat no longer matches the game.
  game.book_state = BOOK_FINISHED;
  stand_line(game);
}

// The board; with --assist the last move is pointed at.
void print_game_board(const Game& game) {
  if (game.assist)
    print_board(game.board, 0, game.last);
  else
    print_board(game.board);
}

// The player's move with --assist: marks, the position line, and the
// commands, until a move is played.
void assisted_move(Game& game) {
  for (;;) {
    print_board(game.board, legal_squares(game.board, game.side), game.last);
    print_position(game.board, game.computer_row, game.computer_col);
    for (;;) {
      const PlayerAnswer answer = read_assisted_move(game.row, game.col, game.board, game.side);
      if (answer == PlayerAnswer::MOVE) {
        game.taken.push_back({game.board, move_number, game.moves.size(), game.computer_row,
                              game.computer_col, game.last});
        play_move(game);
        return;
      }
      if (answer == PlayerAnswer::HINT) {
        console_hold_input();
        // The best move, never one drawn for variety.
        const EngineMove hint = game.engine->best_moves(game.board, game.side, 1).front();
        print_hint(hint.row, hint.col, hint.value, game.side, hint.from_book);
        print_best_line(hint.line);
      } else if (answer == PlayerAnswer::RESIGN) {
        print_resigned();
        int black, white;
        count_discs(game.board, black, white);
        write_record(game, GameEnd::RESIGNED);
        finish_game_as(false, black, white);
      } else if (game.taken.empty()) {
        print_nothing_to_take_back();
      } else {
        take_back(game);
        print_taken_back();
        break;  // the earlier position is drawn again
      }
    }
  }
}

void human_half_turn(Game& game) {
  const int status = turn_status(game.board, game.side);
  if (game.assist && status == 1) return assisted_move(game);
  print_game_board(game);
  switch (status) {
    case 1:
      read_human_move(game.row, game.col, game.board, game.side);
      play_move(game);
      break;
    case -1:
      if (game.assist) print_player_pass();  // otherwise the pass is silent
      break;
    default:
      end_game(game, game.side);
  }
}

// A book move is placed only if it is legal: a broken book ends the book,
// and the search chooses in the same half-turn.
bool take_book_move(Game& game) {
  if (game.book_state == BOOK_FINISHED) return false;
  BookReport report;
  const int found = book_move(game.row, game.col, game.book_state, game.side, report);
  print_book_report(report, game.assist);
  if (!found) return false;
  if (check_move(game.board, game.side, game.row, game.col) == 'T') return true;
  game.book_state = BOOK_FINISHED;
  return false;
}

void choose_computer_move(Game& game) {
  const int number = move_number;
  if (!uses_exact_solver(game.engine->policy(), number) && take_book_move(game)) {
    console_write(format_text(Text::BOOK_MOVE, number, game.row, game.col).c_str());
    return;
  }
  const EngineMove move = game.engine->choose_move(game.board, game.side);
  game.row = move.row;
  game.col = move.col;
  console_write(format_text(Text::SEARCHED_MOVE, number, game.row, game.col).c_str());
  print_remark(move.value, game.side);
}

void computer_half_turn(Game& game) {
  // Keys typed while the computer thinks would land in front of its board
  // and be taken as the next answers.
  if (game.assist) console_hold_input();
  print_game_board(game);
  switch (turn_status(game.board, game.side)) {
    case 1:
      choose_computer_move(game);
      game.computer_row = game.row;
      game.computer_col = game.col;
      play_move(game);
      break;
    case -1:
      console_write(format_text(Text::COMPUTER_PASSES, move_number).c_str());
      break;
    default:
      end_game(game, -game.side);
  }
}

// The recorded moves replayed, and the half-turn after the last one is
// next. The book's log no longer follows the game, so the book is left out.
void resume(Game& game, const PlaySettings& settings) {
  game.human_side = settings.resumed_side;
  const Replay replay = replay_moves(settings.resumed_squares);
  game.board = replay.board;
  game.side = replay.side;
  for (std::size_t k = 0; k < replay.played(); ++k) {
    game.row = settings.resumed_squares[k] / 8;
    game.col = settings.resumed_squares[k] % 8;
    if (replay.movers[k] != game.human_side) {
      game.computer_row = game.row;
      game.computer_col = game.col;
    }
    game.moves += square_name(game.row, game.col);
    ++move_number;
    game.last = settings.resumed_squares[k];
  }
  game.book_state = BOOK_FINISHED;
  console_write(format_text(Text::CONTINUING, settings.resumed_from.c_str(), settings.resumed_line,
                            move_number,
                            text(game.human_side == BLACK ? Text::BLACK_DISC : Text::WHITE_DISC),
                            game.engine->policy().level)
                    .c_str());
}

}  // namespace

void play_game(const PlaySettings& settings, Engine& engine) {
  Game game;
  game.engine = &engine;
  if (!engine.policy().book) game.book_state = BOOK_FINISHED;
  game.assist = settings.assist;
  if (!settings.record.empty()) open_record_file(game, settings.record);
  game.transcript = settings.transcript;
  if (settings.resumed_side != 0) {
    resume(game, settings);
  } else {
    game.human_side = read_side();
    // Each line is one answer: what followed the side on its line is no move.
    if (game.assist) console_discard_line();
    init_board(game.board);
    game.side = BLACK;
  }
  const Playing recorded_on_input_end(game);
  if (game.assist) print_sides(game.human_side, settings.resumed_side != 0);
  for (;;) {
    if (game.side == game.human_side)
      human_half_turn(game);
    else
      computer_half_turn(game);
    game.side = -game.side;
  }
}

namespace {

[[noreturn]] void finish_with(Text outcome, int black, int white) {
  console_release_input();
  console_write(text(outcome));
  console_write(format_text(Text::RESULT, black, white).c_str());
  console_write(text(Text::TYPE_A_WORD));
  // Ctrl-D here would leave the shell's prompt glued to the line; a pipe or
  // a file gets the output exactly as printed.
  if (!console_read_word() && console_output_is_terminal()) console_write("\n");
  console_exit(1);
}

}  // namespace

void finish_game(int black, int white, int human_side, bool draw_is_draw) {
  const int margin = human_side == 1 ? black - white : white - black;
  if (margin == 0 && draw_is_draw) finish_with(Text::GAME_DRAWN, black, white);
  finish_game_as(margin > 0, black, white);
}

void finish_game_as(bool human_won, int black, int white) {
  finish_with(human_won ? Text::HUMAN_WON : Text::HUMAN_LOST, black, white);
}
