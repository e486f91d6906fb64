// Test support: runs the built game in a working folder of its own, as a user
// at a console would, with its standard input taken from a text and its
// output collected, thrown away into a closed pipe, or closed outright.
#ifndef OTHELLO_GAME_GAME_RUN_H_
#define OTHELLO_GAME_GAME_RUN_H_

#include <filesystem>
#include <string>
#include <vector>

enum class GameOutput { CAPTURED, CLOSED_PIPE, CLOSED };

struct GameSetup {
  std::string input;               // the whole of standard input
  // When not -1, standard input is read from this descriptor instead (a
  // pipe the test writes to while the game runs; its other end must be
  // opened close-on-exec, so that the game sees the input end).
  int input_fd = -1;
  std::vector<std::string> arguments;  // after the program's name
  bool capture_errors = false;         // else standard error is the test's own
  std::string lc_all = "C.UTF-8";      // empty: unset
  std::string lang;                    // empty: unset
  GameOutput output = GameOutput::CAPTURED;
  int time_limit_s = 900;  // past this the game is killed
};

struct GameRun {
  int exit_status = -1;  // -1 unless the process exited by itself
  int signal = 0;        // the signal that ended it, if one did
  bool timed_out = false;
  std::string output;  // empty unless captured
  std::string errors;  // standard error, when captured
};

// Runs `binary` with `folder` as its working folder. The input and output
// files are kept beside the folder, not in it, so the game sees only the
// files a test puts there.
GameRun run_game(const std::filesystem::path& binary, const std::filesystem::path& folder,
                 const GameSetup& setup);

// The human's answer to the side question, then every square in board order
// over and over: each move takes the first legal square the stream offers.
// Ends with `last_word` for the final wait.
std::string scripted_game(int side, const std::string& last_word = "bye\n");

#endif  // OTHELLO_GAME_GAME_RUN_H_
