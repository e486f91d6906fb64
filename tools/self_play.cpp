// Plays whole games of the built game against a seeded random human, through
// a pair of pipes: it reads each board and prompt as a person would see them,
// answers with a random legal move (now and then after a bad answer), and
// checks after every half-turn that the game keeps the rules:
//   - every board shown is the position the moves so far give;
//   - a move goes on an empty square, turns at least one disc, adds one disc,
//     and is legal for its side (a book move included);
//   - the move numbers in prompts and messages count the moves placed;
//   - a pass (the human's silent one or the computer's) only when forced;
//   - the game ends only when neither side can move, with the right result,
//     the disc counts summing to at most 64, and exit status 1;
//   - the book speaks only before move 46, and once it has finished, never.
//
//   self_play [--games N] [--seed S] [--side 1|-1|both] [--book FILE]
//             [--jobs J] [--binary PATH] [--verbose]
//
// Games run in scratch folders, J at a time; a failed game keeps its folder
// and its transcript there, and the tool exits 1 if any game failed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "engine/policy.h"
#include "testing/drawn_board.h"
#include "testing/game_run.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view SIDE_PROMPT = "先手／後手（1/-1）";
constexpr std::string_view MOVE_PROMPT_END = "縦/横 を入力 ";
constexpr std::string_view FINAL_PROMPT = "何か入力して下さい";
constexpr int SILENCE_LIMIT_S = 600;  // no output for this long is a hang

struct Options {
  int games = 10;
  unsigned seed = 1;
  int side = 0;  // 0: alternate, starting with 1
  std::string book;
  int jobs = 1;
  std::string binary = OTHELLO_BINARY;
  bool verbose = false;
};

// A broken rule: the game fails with this text.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void require(bool holds, const std::string& what) {
  if (!holds) throw Broken(what);
}

// What the game says, one piece at a time.
enum class Kind {
  BOARD,
  BOOK_LINE,      // 評価値は
  BOOK_END,       // 定石は終了しました
  FILE_ERROR,     // File Open Error
  BOOK_MOVE,      // (n)定石通りです 打った箇所 r c
  SEARCH_MOVE,    // (n) 打った個所 r c remark
  COMPUTER_PASS,  // (n) コンピュータはパスです
  RESULT,         // あなたの勝ちです / あなたの負けです, then the counts
  SIDE_PROMPT,
  MOVE_PROMPT,  // (n)次は黒/白の番です
  FINAL_PROMPT,
  END,  // the output ended
};

struct Event {
  Kind kind = Kind::END;
  Board board{};
  int number = 0, row = -1, col = -1;
  int side = 0;      // a move prompt's side
  bool won = false;  // RESULT
  int black = 0, white = 0;
  std::string text;  // the line as shown
};

Event event_of(Kind kind) {
  Event event;
  event.kind = kind;
  return event;
}

std::string_view take_line(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

bool eat(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

int eat_int(std::string_view& text) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(std::string(text), &used);
  } catch (const std::exception&) {
    throw Broken("a number expected at: " + std::string(text.substr(0, 40)));
  }
  text.remove_prefix(used);
  return value;
}

// The 18 lines after the header, read as a person sees them.
Event parse_board(std::string_view& text) {
  Event event = event_of(Kind::BOARD);
  std::vector<std::string> lines = {std::string(BOARD_HEADER)};
  for (int i = 1; i < 19; ++i) lines.emplace_back(take_line(text));
  const std::string fault = read_drawn_board(lines, 2, event.board);
  require(fault.empty(), "the board reads: " + fault);
  return event;
}

// "(n)" then the rest of a numbered message.
Event parse_numbered(std::string_view line) {
  Event event = event_of(Kind::END);
  event.text = line;
  require(eat(line, "("), "a numbered message");
  event.number = eat_int(line);
  if (eat(line, ")定石通りです 打った箇所 ")) {
    event.kind = Kind::BOOK_MOVE;
  } else if (eat(line, ") 打った個所 ")) {
    event.kind = Kind::SEARCH_MOVE;
  } else if (eat(line, ") コンピュータはパスです")) {
    require(line.empty(), "nothing after the pass");
    event.kind = Kind::COMPUTER_PASS;
    return event;
  } else {
    throw Broken("unknown message: " + event.text);
  }
  event.row = eat_int(line);
  require(eat(line, " "), "row and column apart");
  event.col = eat_int(line);
  if (event.kind == Kind::BOOK_MOVE) require(line.empty(), "nothing after a book move");
  // A searched move is followed by a blank and the computer's remark.
  if (event.kind == Kind::SEARCH_MOVE) require(line.size() > 1 && line[0] == ' ', "a remark");
  return event;
}

Event parse_prompt(std::string_view rest) {
  Event event = event_of(Kind::END);
  event.text = rest;
  if (rest == SIDE_PROMPT) return event.kind = Kind::SIDE_PROMPT, event;
  if (rest == FINAL_PROMPT) return event.kind = Kind::FINAL_PROMPT, event;
  require(eat(rest, "("), "a prompt: " + event.text);
  event.number = eat_int(rest);
  if (eat(rest, ")次は黒の番です　"))
    event.side = BLACK;
  else if (eat(rest, ")次は白の番です　"))
    event.side = WHITE;
  require(event.side != 0 && rest == MOVE_PROMPT_END, "a move prompt: " + event.text);
  event.kind = Kind::MOVE_PROMPT;
  return event;
}

// Turns one stretch of output, from an answer to the next prompt (or the end),
// into events.
void parse_output(std::string_view text, bool ended, std::deque<Event>& events) {
  while (!text.empty()) {
    const bool last = text.find('\n') == std::string_view::npos;
    if (last && !ended) {
      events.push_back(parse_prompt(text));
      return;
    }
    const std::string_view line = take_line(text);
    if (line.empty()) continue;  // after a pass, and nowhere else that matters
    if (line == BOARD_HEADER) {
      events.push_back(parse_board(text));
    } else if (line.starts_with("評価値は ")) {
      events.push_back(event_of(Kind::BOOK_LINE));
    } else if (line == "定石は終了しました ..") {
      events.push_back(event_of(Kind::BOOK_END));
    } else if (line == "File Open Error") {
      events.push_back(event_of(Kind::FILE_ERROR));
    } else if (line == "あなたの勝ちです!!" || line == "あなたの負けです..") {
      Event result = event_of(Kind::RESULT);
      result.won = line == "あなたの勝ちです!!";
      std::string_view counts = take_line(text);
      require(eat(counts, "ゲーム結果は "), "the counts follow the result");
      result.black = eat_int(counts);
      require(eat(counts, " vs "), "counts apart");
      result.white = eat_int(counts);
      require(counts == " ", "the counts line ends with a blank");
      events.push_back(result);
    } else if (line.starts_with("(")) {
      events.push_back(parse_numbered(line));
    } else if (line.starts_with(SIDE_PROMPT)) {
      // The side question, answered, and the first board on the same line.
      std::string_view after = line.substr(SIDE_PROMPT.size());
      require(after == BOARD_HEADER, "the board follows the side question");
      events.push_back(parse_board(text));
    } else {
      throw Broken("unexpected line: " + std::string(line));
    }
  }
  if (ended) events.push_back(event_of(Kind::END));
}

// The game process, read a stretch at a time.
class GameProcess {
 public:
  GameProcess(const std::string& binary, const fs::path& folder)
      : session_(binary, folder, GameSetup{}) {}

  // Reads until the game waits for an answer or its output ends.
  void read_stretch(std::string& transcript, std::deque<Event>& events) {
    std::string text;
    while (!ended_ && !waits_for_answer(text)) {
      const GameSession::Read read = session_.read_some(text, SILENCE_LIMIT_S);
      require(read != GameSession::Read::SILENT, "the game went silent (a hang?)");
      ended_ = read == GameSession::Read::ENDED;
    }
    transcript += text;
    parse_output(text, ended_, events);
  }

  void answer(const std::string& text, std::string& transcript) {
    transcript += text;
    require(session_.write_input(text), "the game takes its input");
  }

  void close_input() { session_.close_input(); }
  int exit_status() { return session_.wait_for_exit(); }

 private:
  static bool waits_for_answer(std::string_view text) {
    if (text.empty() || text.ends_with('\n')) return false;
    return text.ends_with(SIDE_PROMPT) || text.ends_with(MOVE_PROMPT_END) ||
           text.ends_with(FINAL_PROMPT);
  }

  GameSession session_;
  bool ended_ = false;
};

struct GameStats {
  int moves = 0, book_moves = 0, refused_book_moves = 0;
  int human_passes = 0, computer_passes = 0, bad_answers = 0;
  int black = 0, white = 0;
  bool human_won = false;
};

std::string square(int row, int col) {
  return std::to_string(row) + " " + std::to_string(col);
}

class SelfPlay {
 public:
  SelfPlay(GameProcess& game, std::mt19937& random, std::string& transcript, bool has_book)
      : game_(game), random_(random), transcript_(transcript), has_book_(has_book) {}

  GameStats play(int human_side) {
    ask_side(human_side);
    Board board = INITIAL_BOARD;  // the position by the moves announced
    Board shown{};                // the board last shown
    Move last{};                  // the move since then, if any
    int move_number = 1;
    for (int to_move = BLACK;; to_move = -to_move) {
      const Event event = next();
      require(event.kind == Kind::BOARD, "a board before every half-turn");
      require(event.board == board, "the board shown is the position the moves give");
      if (last.side != 0) check_placement(shown, event.board, last);
      shown = event.board;
      last = {};
      int black, white;
      count_discs(shown, black, white);
      require(black + white == move_number + 3 && black + white <= 64,
              "move m shows m + 3 discs, at most 64");
      const int status = turn_status(board, to_move);
      if (status == 0) return finish(board, human_side);
      if (status == -1) {
        pass(to_move != human_side, move_number);
        continue;
      }
      last = to_move == human_side ? human_move(board, to_move, move_number)
                                   : computer_move(board, to_move, move_number);
      place_disc(to_move, last.row, last.col, board);
      ++move_number;
      ++stats_.moves;
    }
  }

 private:
  struct Move {
    int side = 0, row = -1, col = -1;
  };
  enum class BookState { FIRST_MOVE, IN_USE, DONE };

  Event next() {
    if (events_.empty()) game_.read_stretch(transcript_, events_);
    require(!events_.empty(), "the game says something");
    Event event = events_.front();
    events_.pop_front();
    return event;
  }

  bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }

  // What a move did, read off the boards shown before and after it: the
  // square was empty and is the mover's, at least one disc turned, and only
  // the opponent's discs changed, so the count went up by one.
  static void check_placement(const Board& before, const Board& after, const Move& move) {
    const int at = move.row * 8 + move.col;
    require(before[at] == EMPTY && after[at] == move.side,
            "the move's square was empty and is now the mover's");
    int turned = 0;
    for (int i = 0; i < 64; ++i) {
      if (i == at || before[i] == after[i]) continue;
      require(before[i] == -move.side && after[i] == move.side, "only the opponent's discs turn");
      ++turned;
    }
    require(turned > 0, "a move turns at least one disc");
  }

  // Bad answers first, now and then; each must bring the same prompt again.
  void answer_with_detours(const Event& prompt, const std::string& good,
                           const std::vector<std::string>& bad) {
    while (chance(8)) {
      const std::string& wrong = bad[random_() % bad.size()];
      game_.answer(wrong, transcript_);
      ++stats_.bad_answers;
      const Event again = next();
      require(again.kind == prompt.kind && again.text == prompt.text,
              "a bad answer brings the same prompt: " + wrong);
    }
    game_.answer(good, transcript_);
  }

  void ask_side(int human_side) {
    const Event prompt = next();
    require(prompt.kind == Kind::SIDE_PROMPT, "the game asks for the side first");
    answer_with_detours(prompt, std::to_string(human_side) + "\n",
                        {"0\n", "2\n", "abc\n", "1.5\n", "99999999999\n", "-1x\n"});
  }

  // The human's pass is silent: the next thing shown is the computer's board.
  void pass(bool computer, int move_number) {
    if (!computer) {
      ++stats_.human_passes;
      return;
    }
    const Event event = next();
    require(event.kind == Kind::COMPUTER_PASS, "the computer passes when it must");
    require(event.number == move_number, "the pass shows the move number");
    ++stats_.computer_passes;
  }

  Move human_move(const Board& board, int side, int move_number) {
    const Event prompt = next();
    require(prompt.kind == Kind::MOVE_PROMPT, "the human is asked for a move");
    require(prompt.number == move_number && prompt.side == side,
            "the prompt shows the move number and the human's colour");
    std::vector<int> legal, illegal;
    for (int i = 0; i < 64; ++i)
      (check_move(board, side, i / 8, i % 8) == 'T' ? legal : illegal).push_back(i);
    const int choice = legal[random_() % legal.size()];
    const int wrong = illegal[random_() % illegal.size()];
    answer_with_detours(prompt, square(choice / 8, choice % 8) + "\n",
                        {square(wrong / 8, wrong % 8) + "\n", "8 0\n", "x y\n", "2147483648 0\n"});
    return {side, choice / 8, choice % 8};
  }

  Move computer_move(const Board& board, int side, int move_number) {
    Event event = next();
    require(event.kind != Kind::COMPUTER_PASS, "the computer passes only when it must");
    book_turn(event, side, move_number);
    require(event.number == move_number, "the move shows the move number");
    require(check_move(board, side, event.row, event.col) == 'T',
            "the computer's move is legal: " + event.text);
    return {side, event.row, event.col};
  }

  // The book's part of a computer turn, which leaves event at the move.
  // Its first move is fixed and shows no line; later turns show one line
  // and then its move, or a refused move that the search replaces, or say
  // why the book has finished; after that, and from move 46, it is silent.
  void book_turn(Event& event, int side, int move_number) {
    if (book_ == BookState::DONE || uses_exact_solver(DEFAULT_POLICY, move_number)) {
      require(event.kind == Kind::SEARCH_MOVE, "the search moves: " + event.text);
      return;
    }
    if (book_ == BookState::FIRST_MOVE) {
      require(event.kind == Kind::BOOK_MOVE, "the computer's first move is the book's");
      if (side == BLACK) require(event.row == 4 && event.col == 5, "black opens at 4 5");
      book_ = BookState::IN_USE;
      ++stats_.book_moves;
      return;
    }
    const Kind said = event.kind;
    require(said == (has_book_ ? Kind::BOOK_LINE : Kind::FILE_ERROR) ||
                (has_book_ && said == Kind::BOOK_END),
            "the book shows a line or says why not");
    event = next();
    if (said == Kind::BOOK_LINE && event.kind == Kind::BOOK_MOVE) {
      ++stats_.book_moves;
      return;
    }
    require(event.kind == Kind::SEARCH_MOVE, "the search moves when the book does not");
    if (said == Kind::BOOK_LINE) ++stats_.refused_book_moves;
    book_ = BookState::DONE;
  }

  GameStats finish(const Board& board, int human_side) {
    require(turn_status(board, BLACK) == 0 && turn_status(board, WHITE) == 0,
            "the game ends only when neither side can move");
    const Event result = next();
    require(result.kind == Kind::RESULT, "the result when the game ends");
    int black, white;
    count_discs(board, black, white);
    require(result.black == black && result.white == white, "the result counts the discs");
    require(black + white <= 64, "at most 64 discs");
    const int margin = human_side == BLACK ? black - white : white - black;
    require(result.won == (margin > 0), "won exactly when ahead (a draw is a loss)");
    require(next().kind == Kind::FINAL_PROMPT, "a word is asked for at the end");
    game_.answer(chance(50) ? "bye\n" : std::string(1 + random_() % 200, 'w'), transcript_);
    game_.close_input();
    require(next().kind == Kind::END, "nothing after the final word");
    stats_.black = black;
    stats_.white = white;
    stats_.human_won = result.won;
    return stats_;
  }

  GameProcess& game_;
  std::mt19937& random_;
  std::string& transcript_;
  const bool has_book_;
  std::deque<Event> events_;
  GameStats stats_;
  BookState book_ = BookState::FIRST_MOVE;
};

// One game in a scratch folder; a line for the parent, "ok ..." or "FAIL ...".
std::string play_one(const Options& options, int index) {
  const unsigned seed = options.seed + static_cast<unsigned>(index);
  const int human_side = options.side != 0 ? options.side : (index % 2 == 0 ? 1 : -1);
  std::string folder_name = (fs::temp_directory_path() / "self_play_XXXXXX").string();
  if (mkdtemp(folder_name.data()) == nullptr) return "FAIL cannot make a scratch folder\n";
  const fs::path folder = folder_name;
  if (!options.book.empty()) fs::copy_file(options.book, folder / "AAA.dat");

  std::mt19937 random(seed);
  std::string transcript;
  std::ostringstream line;
  line << "game " << index << " seed " << seed << " human " << human_side << ": ";
  const auto start = std::chrono::steady_clock::now();
  try {
    GameProcess game(options.binary, folder);
    SelfPlay self_play(game, random, transcript, !options.book.empty());
    const GameStats stats = self_play.play(human_side);
    const int status = game.exit_status();
    require(status == 1, "exit status 1, not " + std::to_string(status));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    line << "ok " << stats.black << "-" << stats.white << (stats.human_won ? " won" : " lost")
         << ", " << stats.moves << " moves, " << stats.book_moves << " from the book ("
         << stats.refused_book_moves << " refused), " << stats.human_passes << "+"
         << stats.computer_passes << " passes, " << stats.bad_answers << " bad answers, " << seconds
         << " s\n";
    fs::remove_all(folder);
  } catch (const std::exception& e) {
    std::ofstream(folder / "transcript.txt", std::ios::binary) << transcript;
    line << "FAIL " << e.what() << " (see " << folder.string() << "/transcript.txt)\n";
  }
  return line.str();
}

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
      return argv[++i];
    };
    if (flag == "--games") {
      options.games = std::stoi(value());
    } else if (flag == "--seed") {
      options.seed = static_cast<unsigned>(std::stoul(value()));
    } else if (flag == "--side") {
      const std::string side = value();
      options.side = side == "both" ? 0 : std::stoi(side);
      if (options.side != 0 && options.side != 1 && options.side != -1)
        throw std::invalid_argument("--side is 1, -1 or both");
    } else if (flag == "--book") {
      options.book = fs::absolute(value()).string();
      if (!fs::is_regular_file(options.book))
        throw std::invalid_argument("no book " + options.book);
    } else if (flag == "--jobs") {
      options.jobs = std::max(1, std::stoi(value()));
    } else if (flag == "--binary") {
      options.binary = fs::absolute(value()).string();
    } else if (flag == "--verbose") {
      options.verbose = true;
    } else {
      throw std::invalid_argument("unknown option " + flag);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parse_options(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "self_play: %s\n", e.what());
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);  // a game that has ended must not end the player

  // Each worker plays every jobs-th game and reports a line per game; lines
  // shorter than PIPE_BUF arrive whole.
  int results[2];
  if (pipe(results) != 0) return 2;
  for (int worker = 0; worker < options.jobs; ++worker) {
    if (fork() != 0) continue;
    close(results[0]);
    for (int index = worker; index < options.games; index += options.jobs) {
      std::string line = play_one(options, index);
      if (line.size() >= PIPE_BUF) line = line.substr(0, PIPE_BUF - 2) + "\n";
      if (write(results[1], line.data(), line.size()) < 0) _exit(2);
    }
    _exit(0);
  }
  close(results[1]);

  int played = 0, failed = 0;
  std::string pending;
  char buffer[4096];
  for (ssize_t got; (got = read(results[0], buffer, sizeof buffer)) > 0;) {
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end + 1);
      pending.erase(0, end + 1);
      ++played;
      const bool ok = line.find(": ok ") != std::string::npos;
      if (!ok) ++failed;
      if (!ok || options.verbose) {
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
      }
    }
  }
  while (wait(nullptr) > 0) {
  }
  std::printf("self_play: %d games, %d failed (seed %u, side %s, %s)\n", played, failed,
              options.seed, options.side == 0 ? "both" : std::to_string(options.side).c_str(),
              options.book.empty() ? "no book" : options.book.c_str());
  return failed == 0 && played == options.games ? 0 : 1;
}
