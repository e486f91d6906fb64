// Files for tests of the book and of the whole game: a scratch working
// folder (the book reads and writes its files by name in the current
// directory), whole-file reads and writes, and book lines.
#ifndef OTHELLO_TESTING_BOOK_FILES_H_
#define OTHELLO_TESTING_BOOK_FILES_H_

#include <filesystem>
#include <string>

#include "testing/temp_folder.h"

// A TempFolder that is the working folder for its lifetime; then the
// previous one is again, and the folder goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  std::filesystem::path previous_folder_;
  TempFolder folder_;  // made after previous_folder_ is kept, removed after it is back
};

void write_file(const std::filesystem::path& path, const std::string& content);
// The whole file, or "" when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// A book line: the moves, blanks up to the value's columns, then the value
// (two characters) and the line end.
std::string book_line(const std::string& moves, const std::string& value,
                      const std::string& line_end = "\n");

#endif  // OTHELLO_TESTING_BOOK_FILES_H_
