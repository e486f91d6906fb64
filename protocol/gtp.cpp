/*
 * Turns each input line into one framed reply and keeps the game it refers to. run reads lines and
 * handle_line strips comments and the optional id; answer then picks the command by name, and
 * respond writes the result. The handlers share the board, the side to move, the undo history and
 * the two clocks, and they report failure by returning false with a message in reply. Arguments
 * are checked before the state changes, so a refused command leaves the game as it was. Discs and
 * turns change through place, which saves what undo restores.
 */
#include "protocol/gtp.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "protocol/command_reader.h"
#include "protocol/squares.h"

namespace {

// Read by known_command and list_commands only; answer compares names itself, so a new command has
// to be added in both places and the array size raised.
constexpr std::array<std::string_view, 19> COMMANDS = {
    "protocol_version", "name",        "version",    "known_command", "list_commands", "quit",
    "boardsize",        "clear_board", "komi",       "play",          "genmove",       "undo",
    "showboard",        "final_score", "list_games", "set_game",      "time_settings", "time_left",
    "analyze"};

// The four-iterator std::equal also compares lengths, so "b" does not match "black". Only ASCII
// letters are folded.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(x) == lower(y);
  });
}

// BLACK or WHITE for "black", "b", "white" or "w" in any case; 0 otherwise.
int parse_color(std::string_view word) {
  if (equal_ignoring_case(word, "b") || equal_ignoring_case(word, "black")) return BLACK;
  if (equal_ignoring_case(word, "w") || equal_ignoring_case(word, "white")) return WHITE;
  return 0;
}

// The whole word must be the number: for "8x" parsing stops at the x, end falls short of the
// word's end and the result is false. A number too large for int fails through error. value can be
// written even when the result is false.
bool parse_int(std::string_view word, int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

// strtod needs a terminating NUL, which a string_view does not promise, hence the copy. The number
// itself is dropped.
bool parse_number(std::string_view word) {
  if (word.empty()) return false;
  const std::string text(word);
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// Tells a command id from a name. The id stays text, so "007" comes back as "007" and its length
// has no limit here.
bool all_digits(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Takes over engine, which must not be null, and keeps only a reference to out, so the stream must
// outlive the session.
GtpSession::GtpSession(std::unique_ptr<Engine> engine, std::ostream& out)
    : engine_(std::move(engine)), out_(out) {
  // A position set up by hand must not stall the GUI without a clock.
  engine_->bound_exact_solves(SET_UP_SOLVE_BUDGET);
}

int GtpSession::run(std::istream& in) {
  CommandLine line;
  // quit_ is tested before reading, so input after a quit stays unread.
  while (!quit_ && read_command_line(in, line)) {
    if (line.too_long)
      respond(false, "", "line too long");
    else
      handle_line(line.text);
  }
  return 0;
}

bool GtpSession::handle_line(std::string_view raw) {
  std::string line = clean_command_line(raw);
  // Everything from a # on is a comment.
  if (const std::size_t hash = line.find('#'); hash != std::string::npos)
    line = clean_command_line(std::string_view(line).substr(0, hash));
  if (line.empty()) return !quit_;
  // rest and name are views into line, which therefore has to stay unchanged until answer returns.
  std::string_view rest = line;
  std::string_view name = next_word(rest);
  std::string id;
  // "7 frobnicate now" gives id "7", name "frobnicate" and leaves "now" in rest as the arguments.
  if (all_digits(name)) {
    id = name;
    name = next_word(rest);
  }
  std::string reply;
  const bool ok = answer(name, rest, reply);
  respond(ok, id, reply);
  return !quit_;
}

void GtpSession::respond(bool ok, const std::string& id, const std::string& reply) {
  // The id follows the sign directly and the blank comes only with a reply: "=3" for a bare
  // success, "=1 othello" with both.
  out_ << (ok ? '=' : '?') << id;
  if (!reply.empty()) out_ << ' ' << reply;
  out_ << "\n\n" << std::flush;
}

bool GtpSession::answer(std::string_view name, std::string_view arguments, std::string& reply) {
  // The short commands take words off this copy; the longer handlers receive arguments whole.
  std::string_view args = arguments;
  if (name == "protocol_version") {
    reply += "2";
  } else if (name == "name") {
    reply += "othello";
  } else if (name == "version") {
    reply += OTHELLO_VERSION;
  } else if (name == "known_command") {
    const std::string_view asked = next_word(args);
    reply +=
        std::find(COMMANDS.begin(), COMMANDS.end(), asked) != COMMANDS.end() ? "true" : "false";
  } else if (name == "list_commands") {
    for (const std::string_view command : COMMANDS) {
      // Relies on reply arriving empty: the first name gets no line feed before it.
      if (!reply.empty()) reply += '\n';
      reply += command;
    }
  } else if (name == "quit") {
    // The quit itself is still answered, because handle_line responds before it returns quit_.
    quit_ = true;
  } else if (name == "boardsize") {
    int size = 0;
    if (!parse_int(next_word(args), size)) {
      reply += "boardsize not an integer";
      return false;
    }
    if (size != 8) {
      reply += "unacceptable size";
      return false;
    }
    // GUIs send clear_board next; a board of the new size starts empty of moves.
    board_ = INITIAL_BOARD;
    // Unlike clear_board, this leaves the clocks alone.
    side_ = BLACK;
    history_.clear();
  } else if (name == "clear_board") {
    board_ = INITIAL_BOARD;
    side_ = BLACK;
    history_.clear();
    time_left_ = {clock_start_, clock_start_};
  } else if (name == "komi") {
    // komi is only checked for form; final_score does not use it.
    if (!parse_number(next_word(args))) {
      reply += "komi not a float";
      return false;
    }
  } else if (name == "play") {
    return play(arguments, reply);
  } else if (name == "genmove") {
    return genmove(arguments, reply);
  } else if (name == "analyze") {
    return analyze(arguments, reply);
  } else if (name == "undo") {
    if (history_.empty()) {
      reply += "cannot undo";
      return false;
    }
    // Board and side go back together, since a side cannot be worked out from the board alone. The
    // clocks are not turned back.
    board_ = history_.back().board;
    side_ = history_.back().side;
    history_.pop_back();
  } else if (name == "showboard") {
    reply = showboard();
  } else if (name == "final_score") {
    int black = 0, white = 0;
    count_discs(board_, black, white);
    // The plain difference in discs at this moment, finished game or not: 4 against 1 gives "B+3".
    // Empty squares count for nobody.
    reply = black > white   ? "B+" + std::to_string(black - white)
            : white > black ? "W+" + std::to_string(white - black)
                            : "0";
  } else if (name == "list_games") {
    reply += "Othello";
  } else if (name == "set_game") {
    if (!equal_ignoring_case(next_word(args), "othello")) {
      reply += "unsupported game";
      return false;
    }
  } else if (name == "time_settings") {
    return time_settings(arguments, reply);
  } else if (name == "time_left") {
    return time_left(arguments, reply);
  } else {
    reply += "unknown command";
    return false;
  }
  return true;
}

bool GtpSession::play(std::string_view arguments, std::string& reply) {
  const int color = parse_color(next_word(arguments));
  if (color == 0) {
    reply += "invalid color";
    return false;
  }
  const std::string_view vertex = next_word(arguments);
  if (equal_ignoring_case(vertex, "pass")) {
    // turn_status gives 1 when the colour has a legal move, and a pass is refused then.
    if (turn_status(board_, color) == 1) {
      reply += "illegal move";
      return false;
    }
    place(color, -1);
    return true;
  }
  // Squares are numbered row * 8 + column from 0: d3 is 19, which splits back into row 2 and
  // column 3.
  const int square = parse_square(vertex);
  if (square < 0) {
    reply += "invalid vertex";
    return false;
  }
  // The other side's move is out of turn unless the side to move has none.
  const bool in_turn = color == side_ || turn_status(board_, side_) != 1;
  if (!in_turn || check_move(board_, color, square / 8, square % 8) != 'T') {
    reply += "illegal move";
    return false;
  }
  place(color, square);
  return true;
}

bool GtpSession::genmove(std::string_view arguments, std::string& reply) {
  const int color = parse_color(next_word(arguments));
  if (color == 0) {
    reply += "invalid color";
    return false;
  }
  // Three cases follow: 1 is a move to search for, -1 a pass, 0 the end of the game.
  const int status = turn_status(board_, color);
  if (status != 1) {
    // A pass on the colour's own turn is a move of the game, taken back by
    // undo like any other; asked out of turn or after the end it changes nothing.
    if (status == -1 && color == side_) place(color, -1);
    reply += "pass";
    return true;
  }
  // Stays empty without a clock, and the engine is then given no limit.
  std::optional<std::chrono::steady_clock::duration> time_limit;
  if (clock_on_) {
    int black = 0, white = 0;
    count_discs(board_, black, white);
    // The last argument is the number of empty squares, 60 at the initial position.
    time_limit = move_time_limit(time_left_of(color), overtime_, 64 - black - white);
  }
  const auto start = std::chrono::steady_clock::now();
  const EngineMove move = engine_->choose_move(board_, color, time_limit);
  if (clock_on_) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Charged here so that the next genmove sees the shorter clock even if the GUI sends no
    // time_left in between.
    time_left_of(color) = time_after_move(time_left_of(color), overtime_, seconds);
  }
  place(color, move.row * 8 + move.col);
  reply = square_text(move.row, move.col);
  return true;
}

// Neither place nor the clock is touched, so the game is the same afterwards. front() needs at
// least one move in the list, which is why a colour without a move is answered before the search.
bool GtpSession::analyze(std::string_view arguments, std::string& reply) {
  const int color = parse_color(next_word(arguments));
  if (color == 0) {
    reply += "invalid color";
    return false;
  }
  if (turn_status(board_, color) != 1) {
    reply += "pass";
    return true;
  }
  // The best move, never one drawn from the book for variety.
  const EngineMove move = engine_->best_moves(board_, color, 1).front();
  char value[16] = "?";
  // The sign is always printed, "+2" or "-4", from the asked colour's side. Any int fits in the 16
  // bytes.
  if (move.value.is_margin()) std::snprintf(value, sizeof value, "%+d", move.value.margin_for(color));
  reply = square_text(move.row, move.col) + " " + value + " " + line_text(move.line, " ");
  return true;
}

bool GtpSession::time_settings(std::string_view arguments, std::string& reply) {
  int main_time = 0, byoyomi_time = 0, byoyomi_stones = 0;
  // The words are parsed in order, and everything is checked before the first member is set, so a
  // syntax error keeps the former clock.
  if (!parse_int(next_word(arguments), main_time) ||
      !parse_int(next_word(arguments), byoyomi_time) ||
      !parse_int(next_word(arguments), byoyomi_stones) || main_time < 0 || byoyomi_time < 0 ||
      byoyomi_stones < 0) {
    reply += "syntax error";
    return false;
  }
  // Overtime without stones is GTP's way of saying no limits; a clock with
  // no time at all cannot be played on and is read the same way.
  clock_on_ = !(byoyomi_time > 0 && byoyomi_stones == 0) && (main_time > 0 || byoyomi_time > 0);
  // "300 0 0" and "0 30 10" start a clock; "0 1 0" and "0 0 0" do not. The flag differs from a
  // plain !clock_on_, which also holds before any time_settings, and time_left needs to tell the
  // two apart.
  said_no_limits_ = !clock_on_;
  overtime_ = {};
  clock_start_ = {};
  if (clock_on_) {
    // For "0 30 10" both colours start with the 30 seconds and 10 stones of a period; for "300 0
    // 0" they start with 300 seconds and 0 stones, the mark of main time.
    overtime_ = {clock_seconds(byoyomi_time), clock_stones(byoyomi_stones)};
    // No main time: the game starts in overtime.
    clock_start_ = main_time > 0 ? TimeLeft{clock_seconds(main_time), 0}
                                 : TimeLeft{overtime_.seconds, overtime_.stones};
  }
  time_left_ = {clock_start_, clock_start_};
  return true;
}

bool GtpSession::time_left(std::string_view arguments, std::string& reply) {
  const int color = parse_color(next_word(arguments));
  int seconds = 0, stones = 0;
  if (color == 0 || !parse_int(next_word(arguments), seconds) ||
      !parse_int(next_word(arguments), stones) || stones < 0) {
    reply += "syntax error";
    return false;
  }
  // A GUI that said there are no limits has no clock to report; one that
  // never sent time_settings has one all the same.
  if (clock_on_ || !said_no_limits_) {
    // Without an earlier time_settings this starts the clock, with overtime_ still at its default.
    clock_on_ = true;
    time_left_of(color) = {clock_seconds(seconds), clock_stones(stones)};
  }
  return true;
}

// Does not check legality; callers do that first. The snapshot has to be taken before the disc is
// placed. The next side comes from the side that moved, not from side_, so after a black move made
// out of turn it is white's turn. Negating works because the two colours are opposite numbers.
void GtpSession::place(int side, int square) {
  history_.push_back({board_, side_});
  if (square >= 0) place_disc(side, square / 8, square % 8, board_);
  side_ = -side;
}

std::string GtpSession::showboard() const {
  // The leading line feed puts the column letters on a line of their own, below the "=" of the
  // reply.
  std::string text = "\n  A B C D E F G H\n";
  for (int row = 0; row < 8; ++row) {
    text += static_cast<char>('1' + row);
    for (int col = 0; col < 8; ++col) {
      const int cell = board_[row * 8 + col];
      text += ' ';
      text += cell == BLACK ? 'X' : cell == WHITE ? 'O' : '.';
    }
    text += ' ';
    text += static_cast<char>('1' + row);
    text += '\n';
  }
  int black = 0, white = 0;
  count_discs(board_, black, white);
  text +=
      "  A B C D E F G H\nX black " + std::to_string(black) + "  O white " + std::to_string(white);
  // 0 means neither side can move; otherwise the side to move is named, with -1 shown as "to
  // pass".
  const int status = turn_status(board_, side_);
  if (status == 0)
    text += "  game over";
  else
    text += std::string("  ") + (side_ == BLACK ? "black" : "white") +
            (status == 1 ? " to move" : " to pass");
  return text;
}

// The session owns the engine, so both are gone when this returns.
int run_gtp(std::istream& in, std::ostream& out, std::unique_ptr<Engine> engine) {
  GtpSession session(std::move(engine), out);
  return session.run(in);
}
