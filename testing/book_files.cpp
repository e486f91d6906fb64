#include "testing/book_files.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "book/lookup.h"

ScratchFolder::ScratchFolder() : previous_folder_(std::filesystem::current_path()) {
  // A folder of its own, found by trying names until one is new (Windows
  // has no mkdtemp).
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    folder_ = std::filesystem::temp_directory_path() / ("othello_test_" + std::to_string(random()));
    if (std::filesystem::create_directory(folder_)) break;
    if (attempt == 100) throw std::runtime_error("cannot make a scratch folder");
  }
  std::filesystem::current_path(folder_);
}

ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(previous_folder_);
  // The game holds its record open, and locked, until it exits; Windows
  // keeps a folder with an open file in it, and one is left behind there.
  std::error_code kept_open;
  std::filesystem::remove_all(folder_, kept_open);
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
  line.resize(BOOK_VALUE_SIGN_COLUMN, ' ');
  return line + value + line_end;
}
