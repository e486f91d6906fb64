/*
 * Plays one game between two GTP programs on a board kept here, so that legality is judged by
 * turn_status and check_move and not by either program. play_gtp_game clears both programs, feeds
 * them the opening, then asks the side to move and relays its answer to the other. Traffic passes
 * through GtpPlayer::command, which cuts replies out of a buffer that outlives the call. The first
 * failure stops the game and is described in the result. moves_to stands apart: it searches for a
 * move order that yields a given position.
 */
#include "testing/gtp_arbiter.h"

#include <chrono>
#include <functional>

namespace {

const char* colour_name(int side) { return side == BLACK ? "black" : "white"; }

// row * 8 + col for "d3" or "D3", -1 for "pass" in either case, -2 for
// anything else.
int read_vertex(const std::string& text) {
  // "D3" becomes "d3", then ('3' - '1') * 8 + 3 = 19.
  std::string lower;
  for (const char c : text) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "pass") return -1;
  if (lower.size() != 2 || lower[0] < 'a' || lower[0] > 'h' || lower[1] < '1' || lower[1] > '8')
    return -2;
  return (lower[1] - '1') * 8 + (lower[0] - 'a');
}

// Extends line with moves until it reaches target, trying only squares
// that are taken there (a disc once placed stays).
bool extend_line(const Board& board, int side, const RandomPosition& target, std::vector<int>& line) {
  // Depth-first search with backtracking: when it returns false, line is as it was on entry.
  if (board == target.board && side == target.side) return true;
  const int status = turn_status(board, side);
  if (status == 0) return false;
  if (status == -1) {
    line.push_back(-1);
    if (extend_line(board, -side, target, line)) return true;
    line.pop_back();
    return false;
  }
  for (int square = 0; square < 64; ++square) {
    // Only occupancy is compared, not colour, because later moves may still flip the disc; the
    // full comparison at the top decides.
    if (target.board[square] == EMPTY || check_move(board, side, square / 8, square % 8) != 'T')
      continue;
    Board next = board;
    place_disc(side, square / 8, square % 8, next);
    line.push_back(square);
    if (extend_line(next, -side, target, line)) return true;
    line.pop_back();
  }
  return false;
}

}  // namespace

// The inverse of read_vertex: 19 gives "d3". Needs 0 to 63, so a pass must not come here.
std::string gtp_vertex(int square) {
  return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

GtpPlayer::GtpPlayer(const GtpProgram& program, const std::filesystem::path& folder) {
  GameSetup setup;
  setup.arguments = program.arguments;
  session_ = std::make_unique<GameSession>(program.binary, folder, setup);
}

GtpPlayer::~GtpPlayer() {
  std::string reply;
  // The end of input follows quit for a program that ignores the command; one still running after
  // the wait is killed when session_ is destroyed.
  command("quit", reply, 5);
  session_->close_input();
  session_->wait_for_exit(GameSession::Clock::now() + std::chrono::seconds(5));
}

bool GtpPlayer::command(const std::string& line, std::string& reply, int reply_limit_s) {
  reply.clear();
  if (!session_->write_input(line + "\n")) {
    reply = "no reply";
    return false;
  }
  const auto framed = [](const std::string& text) { return text.find("\n\n") != std::string::npos; };
  const auto deadline = GameSession::Clock::now() + std::chrono::seconds(reply_limit_s);
  // pending_ may already hold a whole reply, and waiting for more output would then run into the
  // deadline.
  if (!framed(pending_) && !session_->read_until(pending_, framed, deadline)) {
    reply = "no reply";
    return false;
  }
  const std::size_t end = pending_.find("\n\n");
  std::string text = pending_.substr(0, end);
  // What follows the blank line stays for the next command.
  pending_.erase(0, end + 2);
  // Replies may come with carriage returns, and an id we never send.
  std::erase(text, '\r');
  const bool ok = text.starts_with("=");
  if (!ok && !text.starts_with("?")) {
    reply = "unframed reply: " + text;
    return false;
  }
  // Starts past the status sign: "= d3" gives "d3", and a bare "=" gives an empty reply.
  const std::size_t start = text.find_first_not_of(' ', 1);
  reply = start == std::string::npos ? "" : text.substr(start);
  return ok;
}

GtpGame play_gtp_game(GtpPlayer& black, GtpPlayer& white, const std::vector<int>& opening,
                      int reply_limit_s) {
  GtpGame game;
  const auto player = [&](int side) -> GtpPlayer& { return side == BLACK ? black : white; };
  const auto broke = [&](int side, const std::string& what) {
    game.faulty = side;
    game.fault = std::string(colour_name(side)) + " " + what;
  };
  Board board = INITIAL_BOARD;
  int side = BLACK;
  std::string reply;
  for (const int s : {BLACK, WHITE})
    for (const char* setup : {"boardsize 8", "clear_board"})
      if (!player(s).command(setup, reply)) {
        broke(s, std::string("refused ") + setup + ": " + reply);
        return game;
      }
  // Tells both programs of side's move.
  const auto tell = [&](int mover, int square, int skip) {
    // skip names a side that is not told: after genmove the mover already has the move on its own
    // board. EMPTY tells both.
    for (const int s : {BLACK, WHITE}) {
      if (s == skip) continue;
      if (!player(s).command(std::string("play ") + colour_name(mover) + " " + gtp_vertex(square),
                             reply)) {
        broke(s, "refused the legal move " + gtp_vertex(square) + ": " + reply);
        return false;
      }
    }
    return true;
  };
  std::size_t next = 0;
  // The continue statements below still pass through side = -side, so passes and opening moves
  // change the turn too.
  for (int status; (status = turn_status(board, side)) != 0; side = -side) {
    if (status == -1) {
      game.moves.push_back(-1);
      // The opening may list its forced passes, as moves_to does, or leave them out.
      if (next < opening.size() && opening[next] == -1) ++next;
      continue;
    }
    int square;
    if (next < opening.size()) {
      square = opening[next++];
      // next has moved on already, so the message counts from 1. faulty stays EMPTY, since neither
      // program is to blame.
      if (square < 0 || check_move(board, side, square / 8, square % 8) != 'T') {
        game.fault = "the opening's move " + std::to_string(next) + " is not legal";
        return game;
      }
      place_disc(side, square / 8, square % 8, board);
      game.moves.push_back(square);
      if (!tell(side, square, EMPTY)) break;
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    const bool ok =
        player(side).command(std::string("genmove ") + colour_name(side), reply, reply_limit_s);
    // Recorded before the reply is judged, so a failed genmove leaves its time as well.
    game.ms[side == BLACK ? 0 : 1].push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!ok) {
      broke(side, "answered genmove with an error: " + reply);
      break;
    }
    square = read_vertex(reply);
    if (square == -1) {
      broke(side, "passed with a legal move");
      break;
    }
    // An unreadable answer such as "resign" is -2 and ends here; testing the sign first keeps
    // negative squares from check_move.
    if (square < 0 || check_move(board, side, square / 8, square % 8) != 'T') {
      broke(side, "played " + reply + ", which is not a legal move");
      break;
    }
    place_disc(side, square / 8, square % 8, board);
    game.moves.push_back(square);
    if (!tell(side, square, side)) break;
  }
  count_discs(board, game.black, game.white);
  return game;
}

// Empty when position is the initial one, and also when no line reaches it.
std::vector<int> moves_to(const RandomPosition& position) {
  std::vector<int> line;
  extend_line(INITIAL_BOARD, BLACK, position, line);
  return line;
}
