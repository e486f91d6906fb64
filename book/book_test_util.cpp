#include "book/book_test_util.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/board.h"
#include "book/lookup.h"
#include "console/console.h"

void BookFolderTest::SetUp() {
  saved_move_number_ = move_number;
  previous_folder_ = std::filesystem::current_path();
  std::array<char, 32> name{"/tmp/book_test_XXXXXX"};
  ASSERT_NE(nullptr, mkdtemp(name.data()));
  folder_ = name.data();
  std::filesystem::current_path(folder_);
  out_ = open_memstream(&out_data_, &out_size_);
  console_set_streams(stdin, out_, ConsoleEncoding::UTF8);
}

void BookFolderTest::TearDown() {
  console_set_streams(stdin, stdout, ConsoleEncoding::UTF8);
  std::fclose(out_);
  std::free(out_data_);
  std::filesystem::current_path(previous_folder_);
  std::filesystem::remove_all(folder_);
  move_number = saved_move_number_;
}

std::string BookFolderTest::take_output() {
  std::fflush(out_);
  std::string text(out_data_ + out_seen_, out_size_ - out_seen_);
  out_seen_ = out_size_;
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
