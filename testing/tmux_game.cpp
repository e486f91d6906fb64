/*
 * Plays a game by taking turns with the screen: poll until the last non-empty line shows what is
 * awaited, read that same snapshot, then type an answer. The side question comes first, then a
 * loop over black's prompts, then the final wait, where the last board is checked against the
 * printed counts and verdict. The first step that fails ends the game with a message, and an empty
 * string means that none did.
 */
#include "testing/tmux_game.h"

#include <cstdio>
#include <functional>
#include <thread>

#include "board/board.h"
#include "testing/drawn_board.h"

namespace {

using Screen = std::vector<std::string>;

// Polls the screen until done(screen) holds; false after patience.
bool wait_for(const GameInTmux& tmux, std::chrono::seconds patience,
              const std::function<bool(const Screen&)>& done, Screen& screen) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    screen = tmux.screen();
    if (done(screen)) return true;
    // Tested after the look at the screen, so the screen is read at least once however short the
    // patience.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Index of the last line that is not empty, or -1.
int last_line(const Screen& screen) {
  for (int i = static_cast<int>(screen.size()) - 1; i >= 0; --i)
    if (!screen[i].empty()) return i;
  return -1;
}

// The move number of the black prompt waiting on the last line, or 0.
int waiting_prompt(const Screen& screen, const ScreenTexts& texts) {
  const int i = last_line(screen);
  int number = 0;
  if (i < 0 || std::sscanf(screen[i].c_str(), texts.prompt_start, &number) != 1) return 0;
  // The line must also end with the prompt: once an answer is echoed after it, or while it is half
  // drawn, this gives 0.
  return screen[i].ends_with(texts.prompt_end) ? number : 0;
}

bool game_over(const Screen& screen, const ScreenTexts& texts) {
  const int i = last_line(screen);
  return i >= 0 && screen[i].ends_with(texts.final_prompt);
}

// The 19 lines that end just above line `end`.
Screen board_above(const Screen& screen, int end) {
  if (end < 19) return {};
  return Screen(screen.begin() + end - 19, screen.begin() + end);
}

// Plays on from the side question; "" or what went wrong.
std::string play(const GameInTmux& tmux, int width, std::chrono::seconds patience,
                 const ScreenTexts& texts, TmuxGameResult& result) {
  Screen screen;
  const std::string question = texts.question;
  if (!wait_for(tmux, patience,
                [&](const Screen& s) {
                  return last_line(s) >= 0 && s[last_line(s)].ends_with(question);
                },
                screen))
    return "no side question\n" + screen_text(screen);
  result.opening = screen;
  if (!tmux.type_line("1")) return "tmux took no keys";

  int answered = 0;
  for (;;) {
    if (!wait_for(
            tmux, patience,
            [&](const Screen& s) {
              // The prompt just answered can still be on the screen, so only a higher number
              // counts as new. Starting from 0 lets the first prompt through.
              return waiting_prompt(s, texts) > answered || game_over(s, texts);
            },
            screen))
      return "no prompt after move " + std::to_string(answered) + "\n" + screen_text(screen);
    if (game_over(screen, texts)) break;
    const int prompt = last_line(screen);
    Board board{};
    const std::string fault = read_drawn_board(board_above(screen, prompt), width, board);
    if (!fault.empty()) return fault + "\n" + screen_text(screen);
    ++result.boards;
    int row = 0, col = 0;
    // Scans along each row in turn; col back at 0 means the row is used up, and row 8 that no
    // square was legal.
    while (row < 8 && check_move(board, BLACK, row, col) != 'T') {
      col = (col + 1) % 8;
      if (col == 0) ++row;
    }
    if (row == 8) return "prompted without a legal move\n" + screen_text(screen);
    answered = waiting_prompt(screen, texts);
    if (!tmux.type_line(std::to_string(row) + " " + std::to_string(col))) return "tmux took no keys";
  }

  // The verdict and the counts stand between the last board and the wait.
  const int wait = last_line(screen);
  Board board{};
  // The verdict is at wait - 2 and the counts at wait - 1, so the board's 19 lines run from wait -
  // 21 to wait - 3, and wait must be at least 21.
  if (wait < 21 || !read_drawn_board(board_above(screen, wait - 2), width, board).empty())
    return "no final board\n" + screen_text(screen);
  int black = 0, white = 0, shown_black = -1, shown_white = -1;
  count_discs(board, black, white);
  if (std::sscanf(screen[wait - 1].c_str(), texts.result, &shown_black, &shown_white) != 2 ||
      black != shown_black || white != shown_white)
    return "the counts do not match the board\n" + screen_text(screen);
  // Equal counts expect the lost line, since only more black discs make a win.
  if (screen[wait - 2] != (black > white ? texts.won : texts.lost))
    return "the verdict does not match the board\n" + screen_text(screen);
  if (!tmux.type_line("bye")) return "tmux took no keys";
  // A game that does not end in time is no fault here; the caller has to look at exit_status.
  result.exit_status = tmux.wait_for_exit(std::chrono::steady_clock::now() + patience);
  return "";
}

}  // namespace

TmuxGameResult play_game_in_tmux(const GameInTmux& tmux, int width,
                                 std::chrono::seconds patience, const ScreenTexts& texts) {
  TmuxGameResult result;
  // play fills result as it goes, so the opening screen and the count of boards survive a fault.
  result.fault = play(tmux, width, patience, texts, result);
  return result;
}

std::string screen_text(const std::vector<std::string>& screen) {
  std::string text;
  for (const std::string& line : screen) text += line + "\n";
  return text;
}
