// Files for tests of the book and of the whole game: a scratch working
// folder (the book reads and writes its files by name in the current
// directory), whole-file reads and writes, and book lines.
#ifndef OTHELLO_TESTING_BOOK_FILES_H_
#define OTHELLO_TESTING_BOOK_FILES_H_

#include <filesystem>
#include <string>

// Makes a fresh folder under the system's temporary folder and works in it
// for its lifetime; then returns to the previous folder and removes it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path previous_folder_;
  std::filesystem::path folder_;
};

void write_file(const std::filesystem::path& path, const std::string& content);
// The whole file, or "" when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// A book line: the moves, blanks up to the value's columns, then the value
// (two characters) and the line end.
std::string book_line(const std::string& moves, const std::string& value,
                      const std::string& line_end = "\n");

#endif  // OTHELLO_TESTING_BOOK_FILES_H_
