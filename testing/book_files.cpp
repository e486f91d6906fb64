#include "testing/book_files.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "book/lookup.h"

ScratchFolder::ScratchFolder() : previous_folder_(std::filesystem::current_path()) {
  std::string name = (std::filesystem::temp_directory_path() / "othello_test_XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  folder_ = name;
  std::filesystem::current_path(folder_);
}

ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(previous_folder_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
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
