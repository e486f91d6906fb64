// A scratch working folder for tests of the book, which reads and writes its
// files by name in the current directory.
#ifndef OTHELLO_BOOK_BOOK_TEST_UTIL_H_
#define OTHELLO_BOOK_BOOK_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class BookFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void write_file(const char* name, const std::string& content);
  static std::string read_file(const char* name);

  // A book line: the moves, spaces up to the value's columns, then the value
  // (two characters) and a line end.
  static std::string book_line(const std::string& moves, const std::string& value);

 private:
  std::filesystem::path previous_folder_;
  std::filesystem::path folder_;
  int saved_move_number_ = 0;
};

#endif  // OTHELLO_BOOK_BOOK_TEST_UTIL_H_
