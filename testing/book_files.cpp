/*
 * Switches the process's working folder for a test and back, and reads, writes and composes the
 * files and lines the book tests need.
 */
#include "testing/book_files.h"

#include <fstream>
#include <sstream>

#include "book/lookup.h"

ScratchFolder::ScratchFolder() : previous_folder_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder_.path());
}

ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(previous_folder_);
}

void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string book_line(const std::string& moves, const std::string& value,
                      const std::string& line_end) {
  std::string line = moves;
  // resize also cuts: moves longer than BOOK_VALUE_SIGN_COLUMN lose their tail, so the value
  // starts at that column whatever the length.
  line.resize(BOOK_VALUE_SIGN_COLUMN, ' ');
  return line + value + line_end;
}
