// A whole game played in a tmux window by typed keys, as a person plays it:
// the side question answered "1", then on every prompt the board read off the
// screen and its first legal square typed, to the result and the final word.
// The Linux build's terminal test and the Windows build's console test both
// play this way.
#ifndef OTHELLO_TESTING_TMUX_GAME_H_
#define OTHELLO_TESTING_TMUX_GAME_H_

#include <chrono>
#include <string>
#include <vector>

#include "testing/game_run.h"

struct TmuxGameResult {
  std::string fault;                // "" or what went wrong, with the screen
  int boards = 0;                   // boards read at the human's prompts
  std::vector<std::string> opening;  // the screen when the side question first showed
  int exit_status = -1;             // the game's, or -1 when it did not end
};

// The lines the player waits for and reads, as the screen shows them (no
// trailing blanks), in one of the game's languages.
struct ScreenTexts {
  const char* question;      // the side question
  const char* prompt_start;  // the black prompt to past its move number, as scanf reads it
  const char* prompt_end;    // the black prompt's end
  const char* result;        // the counts, as scanf reads them
  const char* won;
  const char* lost;
  const char* final_prompt;  // the wait for a word before the game ends
};
inline constexpr ScreenTexts JAPANESE_SCREEN{
    "先手／後手（1/-1）",
    "(%d)次は黒の番です",
    "縦/横 を入力",
    "ゲーム結果は %d vs %d",
    "あなたの勝ちです!!",
    "あなたの負けです..",
    "何か入力して下さい"};
inline constexpr ScreenTexts ENGLISH_SCREEN{
    "Do you move first? (1: yes, as black / -1: no, as white)",
    "(%d) Your move as black",
    "row and column?",
    "Final count: black %d, white %d",
    "You win!",
    "You lose.",
    "Type any word to close"};

// Plays the game started in tmux to its end; each wait gives the game
// patience. Every board must line up as drawn for glyphs `width` columns
// wide, and the result lines must match the last board. The game speaks
// the language of texts.
TmuxGameResult play_game_in_tmux(const GameInTmux& tmux, int width,
                                 std::chrono::seconds patience,
                                 const ScreenTexts& texts = JAPANESE_SCREEN);

// The screen as text, for messages.
std::string screen_text(const std::vector<std::string>& screen);

#endif  // OTHELLO_TESTING_TMUX_GAME_H_
