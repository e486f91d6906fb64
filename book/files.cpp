#include "book/files.h"

#include <filesystem>
#include <string>

namespace {

// Kept open for the rest of the game: the record's lock lives as long as it.
std::FILE* record_lock = nullptr;

FileProblem problem = FileProblem::NONE;
std::string problem_file;

// Notes why name could not be opened for access; returns nullptr.
std::FILE* failed(const std::string& name, FileAccess access) {
  std::error_code error;
  const auto type = std::filesystem::status(name, error).type();
  const bool reading = access == FileAccess::READ;
  if (type == std::filesystem::file_type::not_found)
    problem = reading ? FileProblem::MISSING : FileProblem::NOT_WRITABLE;
  else if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::none)
    problem = reading ? FileProblem::NOT_READABLE : FileProblem::NOT_WRITABLE;
  else
    problem = FileProblem::NOT_REGULAR;
  problem_file = name;
  return nullptr;
}

// A symbolic link at the name, or a file that has other names: emptying or
// appending to it would spoil a file that is not the game's.
bool linked(const char* name) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(name, error);
  if (std::filesystem::is_symlink(status)) return true;
  return std::filesystem::is_regular_file(status) &&
         std::filesystem::hard_link_count(name, error) > 1;
}

// Takes the record's lock unless the game holds it already. Only reading
// does not create the record.
bool hold_record(FileAccess access) {
  if (record_lock != nullptr) return true;
  if (linked(RECORD_FILE)) {
    problem = FileProblem::LINKED;
    problem_file = RECORD_FILE;
    return false;
  }
  const FileAccess opening = access == FileAccess::READ ? FileAccess::READ : FileAccess::APPEND;
  std::FILE* file = platform_open_regular_file(RECORD_FILE, opening);
  if (file == nullptr) {
    failed(RECORD_FILE, opening);
    return false;
  }
  if (!platform_lock_file(file)) {
    std::fclose(file);
    problem = FileProblem::IN_USE;
    problem_file = RECORD_FILE;
    return false;
  }
  record_lock = file;
  return true;
}

}  // namespace

std::FILE* open_book_file() {
  const std::string path = data_file_path(DataFile::BOOK);
  std::FILE* book = platform_open_regular_file(path.c_str(), FileAccess::READ);
  // A huge file (a sparse one of 20 GB) would be read line by line to its end.
  if (book != nullptr && platform_file_size(book) > BOOK_FILE_LIMIT) {
    std::fclose(book);
    problem = FileProblem::TOO_LARGE;
    problem_file = path;
    return nullptr;
  }
  if (book != nullptr) return book;
  // The one in this folder is the one the player can put right.
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return failed(BOOK_FILE, FileAccess::READ);
  return failed(path, FileAccess::READ);
}

std::FILE* open_record(FileAccess access) {
  if (!hold_record(access)) return nullptr;
  std::FILE* file = platform_open_regular_file(RECORD_FILE, access);
  return file != nullptr ? file : failed(RECORD_FILE, access);
}

FileProblem last_file_problem(std::string& file) {
  file = problem_file;
  return problem;
}
