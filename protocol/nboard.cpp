#include "protocol/nboard.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/move_time.h"
#include "protocol/command_reader.h"
#include "protocol/squares.h"

namespace {

bool parse_int(std::string_view word, int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

bool is_pass(std::string_view word) {
  return word == "PA" || word == "pa" || word == "Pa";
}

// A value in discs, or seconds, as the protocol writes them.
std::string decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The value of a move in discs for side; 0 for the default evaluation's points.
std::string discs_for(const MoveValue& value, int side) {
  return decimal(value.is_margin() ? value.margin_for(side) : 0);
}

// Plays mover's move (square, or a pass when square < 0) on board after
// side; false, with error, when it is not legal there. The side to move
// passes by itself when it has no move and its opponent plays.
bool play_move(Board& board, int& side, int mover, int square, std::string& error) {
  if (mover != side && turn_status(board, side) == 1) {
    error = "move out of turn";
    return false;
  }
  if (square < 0) {
    if (turn_status(board, mover) == 1) {
      error = "pass with a legal move";
      return false;
    }
  } else if (check_move(board, mover, square / 8, square % 8) != 'T') {
    error = "illegal move";
    return false;
  } else {
    place_disc(mover, square / 8, square % 8, board);
  }
  side = -mover;
  return true;
}

// The square of a move value "F5", "PA" or "F5/1.00/2.5": -1 for a pass,
// -2 for anything else.
int move_square(std::string_view text) {
  const std::string_view square = text.substr(0, text.find('/'));
  if (is_pass(square)) return -1;
  const int parsed = parse_square(square);
  return parsed >= 0 ? parsed : -2;
}

// A number of seconds such as "2.5", in full: false for anything else.
bool parse_seconds(std::string_view text, double& seconds) {
  if (text.empty() || text.size() > 20) return false;
  const std::string digits(text);
  char* end = nullptr;
  const double read = std::strtod(digits.c_str(), &end);
  seconds = clock_seconds(read);
  return end == digits.c_str() + digits.size() && std::isfinite(read) && read >= 0;
}

// The time a move value "F5/1.00/2.5" took: 2.5; 0 when it does not say.
double move_seconds(std::string_view text) {
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return 0;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return 0;
  double seconds = 0;
  return parse_seconds(text.substr(second + 1), seconds) ? seconds : 0;
}

// A time of a clock, "90", "1:30" or "1:01:30" (seconds may have decimals).
bool parse_clock_time(std::string_view text, double& seconds) {
  seconds = 0;
  int fields = 0;
  while (true) {
    const std::size_t colon = text.find(':');
    double part = 0;
    if (!parse_seconds(text.substr(0, colon), part) || ++fields > 3) return false;
    seconds = clock_seconds(seconds * 60 + part);
    if (colon == std::string_view::npos) return true;
    text.remove_prefix(colon + 1);
  }
}

// A TI value "MAIN[/INCREMENT[/EXTENSION]]", an empty part meaning 0.
bool parse_time_control(std::string_view text, double& main_s, double& increment_s) {
  const std::size_t slash = text.find('/');
  if (!parse_clock_time(text.substr(0, slash), main_s)) return false;
  increment_s = 0;
  if (slash == std::string_view::npos) return true;
  text.remove_prefix(slash + 1);
  const std::string_view increment = text.substr(0, text.find('/'));
  return increment.empty() || parse_clock_time(increment, increment_s);
}

bool read_board(std::string_view value, Board& board, int& side) {
  std::string_view rest = value;
  if (next_word(rest) != "8") return false;
  std::string cells;
  for (const char c : rest)
    if (c != ' ') cells += c;
  if (cells.size() != 65) return false;
  for (int k = 0; k < 64; ++k) {
    const char c = cells[k];
    if (c == '*')
      board[k] = BLACK;
    else if (c == 'O' || c == 'o')
      board[k] = WHITE;
    else if (c == '-' || c == '.')
      board[k] = EMPTY;
    else
      return false;
  }
  if (cells[64] != '*' && cells[64] != 'O' && cells[64] != 'o') return false;
  side = cells[64] == '*' ? BLACK : WHITE;
  return true;
}

}  // namespace

bool parse_ggf(std::string_view text, Board& board, int& side, std::string& error,
               GgfClock* clock, GgfMoves* moves) {
  error = "not a GGF game";
  if (!text.starts_with("(;") || !text.ends_with(";)") || text.size() < 4) return false;
  text = text.substr(2, text.size() - 4);
  Board position = INITIAL_BOARD;
  int to_move = BLACK;
  bool moved = false;
  GgfClock times;
  GgfMoves played;
  while (true) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) break;
    std::size_t letters = 0;
    while (letters < text.size() && text[letters] >= 'A' && text[letters] <= 'Z') ++letters;
    if (letters == 0 || letters == text.size() || text[letters] != '[') return false;
    const std::string_view name = text.substr(0, letters);
    std::string value;
    std::size_t at = letters + 1;
    for (; at < text.size() && text[at] != ']'; ++at) {
      if (text[at] == '\\' && at + 1 < text.size()) ++at;
      value += text[at];
    }
    if (at == text.size()) return false;
    text.remove_prefix(at + 1);
    if (name == "GM") {
      if (value != "Othello" && value != "othello") {
        error = "not a game of Othello";
        return false;
      }
    } else if (name == "TY") {
      if (!value.starts_with('8') || (value.size() > 1 && value[1] >= '0' && value[1] <= '9')) {
        error = "not an 8x8 board";
        return false;
      }
    } else if (name == "BO") {
      if (moved || !read_board(value, position, to_move)) {
        error = "bad board";
        return false;
      }
      played.usual_start = position == INITIAL_BOARD && to_move == BLACK;
    } else if (name == "TI") {
      double main_s = 0, increment_s = 0;
      times.timed = parse_time_control(value, main_s, increment_s);
      times.main_s = times.timed ? main_s : 0;
      times.increment_s = times.timed ? increment_s : 0;
    } else if (name == "B" || name == "W") {
      const int square = move_square(value);
      if (square == -2) {
        error = "bad move";
        return false;
      }
      if (!play_move(position, to_move, name == "B" ? BLACK : WHITE, square, error)) return false;
      moved = true;
      played.squares.push_back(square);
      const int mover = name == "B" ? 0 : 1;
      times.used_s[mover] += move_seconds(value);
      ++times.moves[mover];
    }
  }
  board = position;
  side = to_move;
  if (clock) *clock = times;
  if (moves) *moves = std::move(played);
  error.clear();
  return true;
}

int level_for_depth(int depth) {
  int level = LOWEST_LEVEL;
  for (const PlayPolicy& policy : PLAY_POLICIES)
    if (policy.midgame_depth <= depth) level = std::max(level, policy.level);
  return level;
}

NboardSession::NboardSession(std::unique_ptr<Engine> engine, std::ostream& out, EngineMaker make)
    : engine_(std::move(engine)), out_(out), make_(std::move(make)) {
  // A position set up by hand must not stall the GUI without a clock.
  engine_->bound_exact_solves(SET_UP_SOLVE_BUDGET);
}

int NboardSession::run(std::istream& in) {
  CommandLine line;
  while (!quit_ && read_command_line(in, line)) {
    if (line.too_long)
      say("status line too long");
    else
      handle_line(line.text);
  }
  return 0;
}

void NboardSession::say(const std::string& line) {
  out_ << line << '\n' << std::flush;
}

bool NboardSession::handle_line(std::string_view raw) {
  const std::string line = clean_command_line(raw);
  if (line.empty()) return !quit_;
  std::string_view rest = line;
  const std::string_view name = next_word(rest);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (name == "nboard") {
    // Versions 1 and 2 differ in nothing this engine does.
  } else if (name == "set") {
    set(rest);
  } else if (name == "move") {
    move(rest);
  } else if (name == "go") {
    go();
  } else if (name == "hint") {
    hint(rest);
  } else if (name == "ping") {
    say("pong " + std::string(next_word(rest)));
  } else if (name == "learn") {
    say("learned");
  } else if (name == "quit") {
    quit_ = true;
  } else {
    say("status unknown command");
  }
  return !quit_;
}

void NboardSession::set(std::string_view arguments) {
  const std::string_view what = next_word(arguments);
  while (!arguments.empty() && arguments.front() == ' ') arguments.remove_prefix(1);
  if (what == "depth") {
    int depth = 0;
    if (!parse_int(next_word(arguments), depth) || depth < 1) {
      say("status bad depth");
      return;
    }
    const int level = level_for_depth(depth);
    if (level != engine_->policy().level) {
      // A level whose weights cannot be read leaves the engine as it was;
      // the name says which level plays.
      MadeEngine made = make_(policy_for_level(level));
      if (made.engine != nullptr) {
        made.engine->set_threads(engine_->threads());
        engine_ = std::move(made.engine);
        engine_->bound_exact_solves(SET_UP_SOLVE_BUDGET);
      } else {
        say("status level " + std::to_string(level) + " cannot be used: no weights");
      }
    }
    say("set myname othello" + std::to_string(engine_->policy().level));
  } else if (what == "game") {
    Board board;
    int side = BLACK;
    std::string error;
    GgfClock clock;
    if (!parse_ggf(arguments, board, side, error, &clock)) {
      say("status game refused: " + error);
      return;
    }
    board_ = board;
    side_ = side;
    clock_ = clock;
  } else if (what == "contempt") {
    // Accepted: the engine plays for the best margin whatever the contempt.
  } else {
    say("status unknown command");
  }
}

void NboardSession::move(std::string_view arguments) {
  const std::string_view value = next_word(arguments);
  const int square = move_square(value);
  std::string error = "bad move";
  if (square == -2) {
    say("status " + error);
    return;
  }
  // The GUI may leave out the pass of a side without a move.
  int mover = side_;
  if (turn_status(board_, side_) != 1 && square >= 0) mover = -side_;
  if (!play_move(board_, side_, mover, square, error)) {
    say("status " + error);
    return;
  }
  const int index = mover == BLACK ? 0 : 1;
  clock_.used_s[index] += move_seconds(value);
  ++clock_.moves[index];
}

void NboardSession::go() {
  const int status = turn_status(board_, side_);
  if (status == 0) {
    say("status game over");
    return;
  }
  say("status thinking");
  if (status == -1) {
    say("=== PA");
    say("status");
    return;
  }
  // The board is the session's own: go leaves it as it was, for the GUI
  // sends the move back.
  std::optional<std::chrono::steady_clock::duration> time_limit;
  if (clock_.timed) {
    // An increment reads as an overtime of that many seconds for each move.
    const int index = side_ == BLACK ? 0 : 1;
    const TimeLeft left = {clock_seconds(clock_.main_s) +
                               clock_seconds(clock_.increment_s) * clock_stones(clock_.moves[index]) -
                               clock_seconds(clock_.used_s[index]),
                           0};
    const Overtime increment = {clock_.increment_s, clock_.increment_s > 0 ? 1 : 0};
    int black = 0, white = 0;
    count_discs(board_, black, white);
    time_limit = move_time_limit(left, increment, 64 - black - white);
  }
  const auto start = std::chrono::steady_clock::now();
  const EngineMove chosen = engine_->choose_move(board_, side_, time_limit);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  say("nodestats " + std::to_string(engine_->nodes()) + " " + decimal(seconds));
  say("=== " + square_text(chosen.row, chosen.col) + "/" + discs_for(chosen.value, side_) + "/" +
      decimal(seconds));
  say("status");
}

void NboardSession::hint(std::string_view arguments) {
  int count = 0;
  if (!parse_int(next_word(arguments), count) || count < 1) {
    say("status bad hint count");
    return;
  }
  say("status thinking");
  if (turn_status(board_, side_) == 1) {
    // The book's moves are the protocol's "book" lines: no game count, no
    // depth of their own (deep searches backed up through the book). Each
    // names its best line, the moves written one after another.
    for (const EngineMove& move : engine_->best_moves(board_, side_, count))
      say((move.from_book ? "book " : "search ") + line_text(move.line, "") + " " +
          discs_for(move.value, side_) + " 0 " + std::to_string(engine_->depth()));
  }
  say("status");
}

int run_nboard(std::istream& in, std::ostream& out, std::unique_ptr<Engine> engine) {
  NboardSession session(std::move(engine), out);
  return session.run(in);
}
