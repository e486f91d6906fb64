// Bad files and bad input, end to end: the built game runs in a folder of its
// own with a damaged book or record, a hostile input stream or an output
// nobody reads. Whatever the fault, it says what it should, finishes the game
// (or stops at the end of its input) and exits with status 1.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "testing/book_files.h"
#include "testing/game_run.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;

const std::string FILE_ERROR = "File Open Error\n";
const std::string END_OF_BOOK = "定石は終了しました ..\n";
const std::string LAST_PROMPT = "何か入力して下さい";

// The scripted human as white answers f5 with (3, 5), which is f4 in the
// book's frame, so a book for these games starts "f5f4".

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class FaultTest : public testing::Test {
 protected:
  void write_file(const char* name, const std::string& content) {
    ::write_file(folder_ / name, content);
  }
  std::string read_file(const char* name) { return ::read_file(folder_ / name); }

  GameRun run(const std::string& input, GameOutput output = GameOutput::CAPTURED) {
    GameSetup setup;
    setup.input = input;
    setup.output = output;
    return run_game(OTHELLO_BINARY, folder_, setup);
  }

  // A game that ran to its end: status 1 after the last prompt, nothing more.
  static void expect_finished(const GameRun& run, const std::string& what) {
    EXPECT_FALSE(run.timed_out) << what;
    EXPECT_EQ(0, run.signal) << what;
    EXPECT_EQ(1, run.exit_status) << what;
    EXPECT_TRUE(run.output.ends_with(LAST_PROMPT)) << what;
    EXPECT_EQ(1u, count(run.output, "ゲーム結果は ")) << what;
  }

  TempFolder temp_;
  const fs::path folder_ = temp_.make_folder("work");
};

// The computer plays black: f5 needs no book; at move 3 the book is looked
// at for the first time and cannot serve, and the search plays on. Each run
// also ends on a different final word.
TEST_F(FaultTest, BookThatCannotServe) {
  std::mt19937 random(5);
  std::string junk(1 << 16, '\0');
  for (char& c : junk) c = static_cast<char>(random() % 256);
  struct Case {
    const char* name;
    std::string book;  // empty: no file
    bool folder;
    const std::string& message;
    std::string last_word;
  };
  for (const Case& c : {
           Case{"no book", "", false, FILE_ERROR, std::string(100000, 'w') + "\n"},
           Case{"book is a folder", "", true, FILE_ERROR, ""},
           Case{"binary junk", junk, false, END_OF_BOOK, junk.substr(0, 4096)},
           Case{"one 10 MB line", std::string(10'000'000, 'f'), false, END_OF_BOOK, "x"},
       }) {
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    if (c.folder) fs::create_directory(folder_ / "AAA.dat");
    if (!c.book.empty()) write_file("AAA.dat", c.book);
    const GameRun run = this->run(scripted_game(-1, c.last_word));
    expect_finished(run, c.name);
    EXPECT_NE(std::string::npos, run.output.find("(1)定石通りです 打った箇所 4 5\n")) << c.name;
    EXPECT_NE(std::string::npos, run.output.find(c.message + "(3) 打った個所 ")) << c.name;
    EXPECT_EQ(1u, count(run.output, c.message)) << c.name;
    EXPECT_EQ(0u, count(run.output, "評価値は")) << c.name;
    EXPECT_EQ("f5f4", read_file("log.dat")) << c.name;
  }
}

// A record that cannot be written makes every book call act as if the book
// were missing, the fixed first move included.
TEST_F(FaultTest, RecordThatCannotBeWritten) {
  write_file("AAA.dat", book_line("f5f4e3", "+0"));
  fs::create_directory(folder_ / "log.dat");
  // As white the computer finds it at its first move, and searches from there.
  GameRun run = this->run(scripted_game(1));
  expect_finished(run, "white");
  EXPECT_NE(std::string::npos, run.output.find(FILE_ERROR + "(2) 打った個所 "));
  EXPECT_EQ(1u, count(run.output, FILE_ERROR));
  EXPECT_EQ(0u, count(run.output, "定石"));
  // As black the fixed f5 is not played either; the input ends at move 2.
  run = this->run("-1\n");
  EXPECT_EQ(1, run.exit_status);
  EXPECT_NE(std::string::npos, run.output.find(FILE_ERROR + "(1) 打った個所 "));
  EXPECT_TRUE(run.output.ends_with("(2)次は白の番です　縦/横 を入力 \n"));
  EXPECT_EQ(0u, count(run.output, "定石"));
  EXPECT_TRUE(fs::is_directory(folder_ / "log.dat"));
}

// Names in the folder that are no regular file: a FIFO nobody writes, a
// device, a socket, a folder. Each would block the game or feed it junk were
// it opened as a file.
enum class Special { FIFO, ZERO_DEVICE, NULL_DEVICE, SOCKET, FOLDER };

// socket_fd: the listening socket's descriptor, for the caller to close.
void make_special(const fs::path& path, Special kind, int& socket_fd) {
  socket_fd = -1;
  switch (kind) {
    case Special::FIFO:
      ASSERT_EQ(0, mkfifo(path.c_str(), 0644));
      break;
    case Special::ZERO_DEVICE:
      fs::create_symlink("/dev/zero", path);
      break;
    case Special::NULL_DEVICE:
      fs::create_symlink("/dev/null", path);
      break;
    case Special::SOCKET: {
      // Listening, so that it is a socket that answers.
      const int fd = socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      ASSERT_GE(fd, 0);
      sockaddr_un address = {};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.string().size(), sizeof address.sun_path);
      std::strcpy(address.sun_path, path.c_str());
      ASSERT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
      ASSERT_EQ(0, listen(fd, 1));
      break;
    }
    case Special::FOLDER:
      fs::create_directory(path);
      break;
  }
}

// Plays input in folder, emptied first, where name is of the kind given;
// book, when not empty, is written as "AAA.dat" before.
GameRun run_with_special(const fs::path& folder, const char* name, Special kind,
                         const std::string& input, const std::string& book = "") {
  fs::remove_all(folder);
  fs::create_directory(folder);
  if (!book.empty()) write_file(folder / "AAA.dat", book);
  int socket_fd = -1;
  make_special(folder / name, kind, socket_fd);
  GameSetup setup;
  setup.input = input;
  setup.time_limit_s = 300;
  GameRun run = run_game(OTHELLO_BINARY, folder, setup);
  if (socket_fd >= 0) close(socket_fd);
  return run;
}

// "AAA.dat" that is no regular file is a missing book: the game says "File
// Open Error" where the book is first read and searches, exactly as with no
// book at all, and never waits on it.
TEST_F(FaultTest, BookThatIsNoRegularFileIsAMissingBook) {
  const std::string input = scripted_game(-1);
  const GameRun alone = this->run(input);
  expect_finished(alone, "no book");
  ASSERT_NE(std::string::npos, alone.output.find(FILE_ERROR + "(3) 打った個所 "));
  struct Case {
    const char* name;
    Special kind;
  };
  for (const Case& c : {Case{"FIFO", Special::FIFO}, Case{"/dev/zero", Special::ZERO_DEVICE},
                        Case{"socket", Special::SOCKET}, Case{"folder", Special::FOLDER}}) {
    const GameRun run = run_with_special(folder_, "AAA.dat", c.kind, input);
    EXPECT_FALSE(run.timed_out) << c.name;
    EXPECT_EQ(1, run.exit_status) << c.name;
    EXPECT_EQ(alone.output, run.output) << c.name;
    EXPECT_EQ("f5f4", read_file("log.dat")) << c.name;
  }
}

// "log.dat" that exists and is no regular file is a record that cannot be
// opened: the same game as with a folder of that name, and the name is left
// as it was.
TEST_F(FaultTest, RecordThatIsNoRegularFileCannotBeOpened) {
  const std::string input = scripted_game(1);
  fs::create_directory(folder_ / "log.dat");
  const GameRun folder = this->run(input);
  expect_finished(folder, "folder");
  ASSERT_NE(std::string::npos, folder.output.find(FILE_ERROR + "(2) 打った個所 "));
  struct Case {
    const char* name;
    Special kind;
    fs::file_type type;
  };
  for (const Case& c : {Case{"FIFO", Special::FIFO, fs::file_type::fifo},
                        Case{"/dev/null", Special::NULL_DEVICE, fs::file_type::character},
                        Case{"socket", Special::SOCKET, fs::file_type::socket}}) {
    const GameRun run =
        run_with_special(folder_, "log.dat", c.kind, input, book_line("f5f4e3", "+0"));
    EXPECT_FALSE(run.timed_out) << c.name;
    EXPECT_EQ(folder.output, run.output) << c.name;
    EXPECT_EQ(c.type, fs::status(folder_ / "log.dat").type()) << c.name;
  }
}

// Two games in one folder: the first holds its record from its first move
// to its end. The second, started meanwhile, finds the record taken and
// plays as with a record that cannot be opened; the first game's output and
// record are byte for byte those of a game played alone.
TEST_F(FaultTest, SecondGameLeavesTheFirstGamesRecordAlone) {
  write_file("AAA.dat", book_line("f5f4e3", "+0"));
  const std::string input = scripted_game(-1);
  const GameRun alone = this->run(input);
  expect_finished(alone, "alone");
  const std::string alone_record = read_file("log.dat");
  ASSERT_EQ("f5f4e3f4", alone_record);
  // The second game's reference: a record that cannot be opened.
  fs::remove(folder_ / "log.dat");
  fs::create_directory(folder_ / "log.dat");
  const GameRun no_record = this->run(input);
  expect_finished(no_record, "no record");
  fs::remove(folder_ / "log.dat");

  // The first game gets its side now and waits for its second move.
  int input_pipe[2];
  ASSERT_EQ(0, pipe2(input_pipe, O_CLOEXEC));
  const std::string side = "-1\n";
  ASSERT_EQ(ssize_t(side.size()), write(input_pipe[1], side.data(), side.size()));
  GameRun first;
  std::thread first_game([&] {
    GameSetup setup;
    setup.input_fd = input_pipe[0];
    first = run_game(OTHELLO_BINARY, folder_, setup);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (read_file("log.dat") != "f5" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ("f5", read_file("log.dat"));

  // Another working folder's name for the same folder: the runner keeps its
  // input and output beside the folder it is given.
  const fs::path same_folder = temp_.path() / "second";
  fs::create_directory_symlink(folder_, same_folder);
  GameSetup setup;
  setup.input = input;
  const GameRun second = run_game(OTHELLO_BINARY, same_folder, setup);
  expect_finished(second, "second");
  EXPECT_EQ(no_record.output, second.output);
  EXPECT_EQ("f5", read_file("log.dat"));

  const std::string rest = input.substr(side.size());
  EXPECT_EQ(ssize_t(rest.size()), write(input_pipe[1], rest.data(), rest.size()));
  close(input_pipe[1]);
  first_game.join();
  close(input_pipe[0]);
  expect_finished(first, "first");
  EXPECT_EQ(alone.output, first.output);
  EXPECT_EQ(alone_record, read_file("log.dat"));
}

// One book line, e3 after f5 f4, read through each kind of line end and
// after a 10 MB line that is read in 99-character pieces, each counted.
TEST_F(FaultTest, BookLinesWhateverTheirEnds) {
  const std::string line = book_line("f5f4e3", "+0");
  const std::string crlf = book_line("f5f4e3", "+0", "\r\n");
  const std::string huge(10'000'000, 'x');
  struct Case {
    const char* name;
    std::string book;
    const char* index;
  };
  for (const Case& c : {Case{"LF", line, "0"}, Case{"CRLF", crlf + crlf, "0"},
                        Case{"10 MB line first", huge + "\n" + line, "101011"}}) {
    write_file("AAA.dat", c.book);
    const GameRun run = this->run(scripted_game(-1));
    expect_finished(run, c.name);
    EXPECT_NE(std::string::npos,
              run.output.find("評価値は "s + c.index + ": +0 \n(3)定石通りです 打った箇所 2 4\n"))
        << c.name;
    // At move 5 nothing continues f5f4e3 and the human's move, recorded as
    // f4 after the turn that a human's d6 at move 4 brings.
    EXPECT_NE(std::string::npos, run.output.find(END_OF_BOOK + "(5) 打った個所 ")) << c.name;
    EXPECT_EQ(1u, count(run.output, "評価値は")) << c.name;
    EXPECT_EQ("f5f4e3f4", read_file("log.dat")) << c.name;
  }
}

// The book names a move the computer cannot make: the line is shown, but the
// move is neither announced nor placed, the book is done and the search
// chooses in the same half-turn. Only the first case plays to the end.
TEST_F(FaultTest, BookMoveThatIsNotALegalSquare) {
  struct Case {
    const char* name;
    std::string line;
    std::string shown;  // the value as the book line shows it
    bool to_the_end;    // else the input ends at move 4
  };
  for (const Case& c : {
           Case{"not a square", book_line("f5f4z9", "+0"), "+0", true},
           Case{"row past the board", book_line("f5f4e9", "+0"), "+0", false},
           Case{"column past the board", book_line("f5f4i3", "+0"), "+0", false},
           Case{"upper case", book_line("f5f4E3", "+0"), "+0", false},
           Case{"occupied", book_line("f5f4f5", "+0"), "+0", false},
           Case{"flanks nothing", book_line("f5f4a1", "+0"), "+0", false},
           Case{"zero byte", book_line("f5f4\0e3"s, "+0"), "+0", false},
           Case{"LF right after the record", "f5f4\n", "\0\0"s, false},
           Case{"CRLF right after the record", "f5f4\r\n", "\0\0"s, false},
       }) {
    write_file("AAA.dat", c.line);
    const GameRun run = this->run(c.to_the_end ? scripted_game(-1) : "-1\n3 5\n");
    if (c.to_the_end)
      expect_finished(run, c.name);
    else
      EXPECT_TRUE(run.output.ends_with("(4)次は白の番です　縦/横 を入力 \n")) << c.name;
    EXPECT_EQ(1, run.exit_status) << c.name;
    EXPECT_NE(std::string::npos, run.output.find("評価値は 0: " + c.shown + " \n(3) 打った個所 "))
        << c.name;
    EXPECT_EQ(1u, count(run.output, "評価値は")) << c.name;
    EXPECT_EQ(1u, count(run.output, "定石通りです")) << c.name;  // f5 only
    EXPECT_EQ(0u, count(run.output, END_OF_BOOK)) << c.name;
  }
}

// Input ends at each kind of prompt: at a question the game ends the line
// for the shell, at the final wait it prints nothing more.
TEST_F(FaultTest, InputEndsAtEveryPrompt) {
  struct Case {
    const char* name;
    std::string input;
    std::string ends_with;
  };
  for (const Case& c : {
           Case{"bad side, no line end", "abc", "先手／後手（1/-1）先手／後手（1/-1）\n"},
           Case{"half a move", "1\n2", "(1)次は黒の番です　縦/横 を入力 \n"},
           Case{"bad move, no line end", "1\n2 x",
                "縦/横 を入力 (1)次は黒の番です　縦/横 を入力 \n"},
           Case{"after a book move", "-1\n3 5\n", "(4)次は白の番です　縦/横 を入力 \n"},
           Case{"final wait", scripted_game(-1, ""), LAST_PROMPT},
       }) {
    const GameRun run = this->run(c.input);
    EXPECT_EQ(1, run.exit_status) << c.name;
    EXPECT_TRUE(run.output.ends_with(c.ends_with)) << c.name << "\n" << run.output;
  }
}

// Hundreds of bad answers, one a line, each bring exactly one prompt again;
// so does one megabyte of garbage on a single line.
TEST_F(FaultTest, BurstsOfBadTokens) {
  const char* bad_sides[] = {"abc", "0", "2", "1.5", "+", "-", "99999999999", "1x", "-1-1", "１"};
  const char* bad_moves[] = {"3 3", "0 0",          "8 0", "-1 -1", "a b",
                             "2 x", "2147483648 1", "3,5", "3.5 5", "99999999999 3",
                             "x",   "\xff\xfe",     "3 -"};
  std::string input;
  for (int i = 0; i < 400; ++i) input += bad_sides[i % std::size(bad_sides)] + "\n"s;
  input += "-1\n";
  for (int i = 0; i < 390; ++i) input += bad_moves[i % std::size(bad_moves)] + "\n"s;
  input += std::string(1 << 20, '?') + "\n3 5\n";
  const GameRun run = this->run(input + scripted_game(-1).substr(3));
  expect_finished(run, "bursts");
  EXPECT_EQ(401u, count(run.output, "先手／後手（1/-1）"));
  EXPECT_EQ(392u, count(run.output, "(2)次は白の番です　縦/横 を入力 "));
}

// Nobody reads the output: the game must neither die of the broken pipe nor
// hang, and a closed output must not end up in the game record. The record
// is the one a watched game leaves.
TEST_F(FaultTest, OutputNobodyReads) {
  write_file("AAA.dat", book_line("f5f4e3", "+0"));
  for (GameOutput output : {GameOutput::CLOSED_PIPE, GameOutput::CLOSED}) {
    fs::remove(folder_ / "log.dat");
    const GameRun run = this->run(scripted_game(-1), output);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(0, run.signal);
    EXPECT_EQ(1, run.exit_status);
    EXPECT_EQ("f5f4e3f4", read_file("log.dat"));
  }
}

}  // namespace
