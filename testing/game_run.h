// Runs the built game in a working folder of its own, as a user at a console
// would: either all at once, with its standard input taken from a text and
// its output collected, thrown away into a closed pipe, or closed outright;
// or as a conversation over two pipes, answering what it shows.
#ifndef OTHELLO_TESTING_GAME_RUN_H_
#define OTHELLO_TESTING_GAME_RUN_H_

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

enum class GameOutput { CAPTURED, CLOSED_PIPE, CLOSED };

struct GameSetup {
  std::string input;  // the whole of standard input (run_game)
  // When not -1, run_game's standard input is read from this descriptor
  // instead (a pipe the test writes to while the game runs; its other end
  // must be opened close-on-exec, so that the game sees the input end).
  int input_fd = -1;
  std::vector<std::string> arguments;        // after the program's name
  bool capture_errors = false;               // else standard error is the caller's own
  std::string lang;                          // empty: unset
  std::string lc_all = "C.UTF-8";            // empty: unset
  GameOutput output = GameOutput::CAPTURED;  // (run_game)
  int time_limit_s = 900;                    // past this the game is killed (run_game)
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

// The game as a conversation: its standard input and output are pipes to
// the caller, its errors the caller's own (setup gives the arguments and
// the locale only).
class GameSession {
 public:
  GameSession(const std::filesystem::path& binary, const std::filesystem::path& folder,
              const GameSetup& setup);
  // Kills the game if it is still running.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  enum class Read { SOME, ENDED, SILENT };
  // Appends what the game writes next to text: SOME, or ENDED when its
  // output has ended, or SILENT when it wrote nothing for silence_limit_s.
  Read read_some(std::string& text, int silence_limit_s);
  // false when the game does not take the whole text.
  bool write_input(const std::string& text);
  void close_input();
  // Waits for the game to end: its exit status, or 128 + the signal.
  int wait_for_exit();

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool reaped_ = false;
};

// The human's answer to the side question, then every square in board order
// over and over: each move takes the first legal square the stream offers.
// Ends with `last_word` for the final wait.
std::string scripted_game(int side, const std::string& last_word = "bye\n");

#endif  // OTHELLO_TESTING_GAME_RUN_H_
