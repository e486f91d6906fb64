#include "book/book_test_util.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "board/board.h"
#include "book/lookup.h"
#include "console/console.h"

void BookFolderTest::SetUp() {
  saved_move_number_ = move_number;
  previous_folder_ = std::filesystem::current_path();
  // A folder of its own, found by trying names until one is new.
  std::random_device random;
  do folder_ = std::filesystem::temp_directory_path() / ("book_test_" + std::to_string(random()));
  while (!std::filesystem::create_directory(folder_));
  std::filesystem::current_path(folder_);
  out_ = std::tmpfile();
  ASSERT_NE(nullptr, out_);
  console_set_streams(stdin, out_, ConsoleEncoding::UTF8);
}

void BookFolderTest::TearDown() {
  console_set_streams(stdin, stdout, ConsoleEncoding::UTF8);
  std::fclose(out_);
  std::filesystem::current_path(previous_folder_);
  std::filesystem::remove_all(folder_);
  move_number = saved_move_number_;
}

std::string BookFolderTest::take_output() {
  std::fflush(out_);
  const std::size_t size = static_cast<std::size_t>(std::ftell(out_));
  std::string text(size - out_seen_, '\0');
  std::fseek(out_, static_cast<long>(out_seen_), SEEK_SET);
  const std::size_t read = std::fread(text.data(), 1, text.size(), out_);
  std::fseek(out_, 0, SEEK_END);
  out_seen_ = size;
  text.resize(read);
  return text;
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
