#include "book/book_test_util.h"

#include <fstream>
#include <random>
#include <sstream>

#include "board/board.h"
#include "book/lookup.h"

void BookFolderTest::SetUp() {
  saved_move_number_ = move_number;
  previous_folder_ = std::filesystem::current_path();
  // A folder of its own, found by trying names until one is new.
  std::random_device random;
  do folder_ = std::filesystem::temp_directory_path() / ("book_test_" + std::to_string(random()));
  while (!std::filesystem::create_directory(folder_));
  std::filesystem::current_path(folder_);
}

void BookFolderTest::TearDown() {
  std::filesystem::current_path(previous_folder_);
  // The game holds its record open, and locked, until it exits; Windows
  // keeps a folder with an open file in it, and one is left behind there.
  std::error_code kept_open;
  std::filesystem::remove_all(folder_, kept_open);
  move_number = saved_move_number_;
}

void BookFolderTest::write_file(const char* name, const std::string& content) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file << content;
}

std::string BookFolderTest::read_file(const char* name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string BookFolderTest::book_line(const std::string& moves, const std::string& value) {
  std::string line = moves;
  line.resize(BOOK_VALUE_SIGN_COLUMN, ' ');
  return line + value + "\n";
}
