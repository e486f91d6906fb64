// Runs the built game in a working folder of its own, as a user at a console
// would: either all at once, with its standard input taken from a text and
// its output collected, thrown away into a closed pipe, or closed outright;
// or as a conversation, answering what it shows, over two pipes or on a
// pseudo-terminal whose far end the caller plays; or in a window of a real
// terminal emulator, read as its screen. Every test and tool that starts
// the game starts it here, and the other engines it plays (gtp_arbiter.h).
#ifndef OTHELLO_TESTING_GAME_RUN_H_
#define OTHELLO_TESTING_GAME_RUN_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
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
  // GameSession only: standard input and output are one pseudo-terminal,
  // the game's controlling terminal (TERM=xterm), instead of two pipes.
  // The session then reads everything the terminal shows, the game's output
  // and the echo of what is typed as one stream, and what it writes are the
  // keys pressed and the terminal's answers to the game's requests.
  bool pseudo_terminal = false;
};

struct GameRun {
  int exit_status = -1;  // -1 unless the process exited by itself
  int signal = 0;        // the signal that ended it, if one did
  bool timed_out = false;
  std::string output;  // empty unless captured
  std::string errors;  // standard error, when captured
};

// The settings file a game started in folder reads: every way of starting
// it here points XDG_CONFIG_HOME beside the folder, so that the settings of
// whoever runs the tests never reach them, and a test that wants settings
// writes this file.
std::filesystem::path settings_file_for(const std::filesystem::path& folder);

// Runs `binary` with `folder` as its working folder. The input and output
// files are kept beside the folder, not in it, so the game sees only the
// files a test puts there.
GameRun run_game(const std::filesystem::path& binary, const std::filesystem::path& folder,
                 const GameSetup& setup);

// The game as a conversation: its standard input and output are pipes to
// the caller, or a pseudo-terminal, and its errors the caller's own (setup
// gives the arguments, the locale and the kind of terminal only).
class GameSession {
 public:
  using Clock = std::chrono::steady_clock;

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
  // Appends what the game writes to text until done(text) holds: true; or
  // false when the deadline passes or the game's output ends first.
  bool read_until(std::string& text, const std::function<bool(const std::string&)>& done,
                  Clock::time_point deadline);
  // false when the game does not take the whole text.
  bool write_input(const std::string& text);
  // The end of the input pipe (on a terminal the user types Ctrl-D instead).
  void close_input();
  // The far end of the pseudo-terminal (its settings are the game's
  // terminal's), or -1 over pipes.
  int terminal_fd() const { return terminal_ ? in_ : -1; }
  // Closes the far end of the pseudo-terminal, as closing a terminal's
  // window does: the game is hung up on. Nothing is read after it.
  void hang_up();
  // Sends the game the signal, as kill(1) would.
  void send_signal(int signal_number);
  // Waits for the game to end: its exit status, or 128 + the signal; -1
  // while it still runs at the deadline.
  int wait_for_exit(Clock::time_point deadline = Clock::time_point::max());

 private:
  // Waits up to limit_ms for output, then appends what there is to text.
  Read read_within(std::string& text, int limit_ms);

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;  // on a terminal, both lead to its far end
  bool reaped_ = false;
  bool terminal_ = false;
};

// The game in a real terminal, as a new user meets it: a window of a tmux
// server of our own, on a socket beside the folder and without any user's
// configuration file, so that its settings are the defaults; tmux runs in
// the locale setup gives. A shell around the game keeps the terminal's
// settings from before and after it, and its exit status.
class GameInTmux {
 public:
  // Whether tmux can run here at all.
  static bool available();

  // Starts the game (setup gives the arguments and the locale) in a window
  // of columns by rows; started() says whether tmux did.
  GameInTmux(const std::filesystem::path& binary, const std::filesystem::path& folder,
             const GameSetup& setup, int columns, int rows);
  // Ends the server, and the game with it.
  ~GameInTmux();
  GameInTmux(const GameInTmux&) = delete;
  GameInTmux& operator=(const GameInTmux&) = delete;

  bool started() const { return started_; }
  // Columns this tmux gives text: a window of its own prints it at the
  // start of a line, and the cursor stops after it. 0 if tmux never says.
  int columns_taken(const std::string& text) const;
  // The visible screen of the game's window, trailing blanks dropped.
  std::vector<std::string> screen() const;
  // Types text (digits, letters, blanks) and presses Enter.
  bool type_line(const std::string& text) const;
  // The game's exit status once it has ended, or -1 while it still runs at
  // the deadline.
  int wait_for_exit(GameSession::Clock::time_point deadline) const;
  // The terminal's settings (as stty -g prints them) before and after the game.
  std::string settings_before() const;
  std::string settings_after() const;

 private:
  // True when the tmux command exited with status 0.
  bool run(const std::string& arguments) const;
  // What the tmux command prints.
  std::string output(const std::string& arguments) const;

  std::string files_;    // the socket and the shell's files: this and a suffix
  std::string command_;  // tmux on our socket, in the locale
  bool started_ = false;
};

// The human's answer to the side question, then every square in board order
// over and over: each move takes the first legal square the stream offers.
// Ends with `last_word` for the final wait.
std::string scripted_game(int side, const std::string& last_word = "bye\n");

#endif  // OTHELLO_TESTING_GAME_RUN_H_
