#include "book/files.h"

#include <filesystem>
#include <string>

namespace {

constexpr const char* BOOK_FILE = "AAA.dat";
constexpr const char* RECORD_FILE = "log.dat";

// Kept open for the rest of the game: the record's lock lives as long as it.
std::FILE* record_lock = nullptr;

// Takes the record's lock unless the game holds it already. Only reading
// does not create the record.
bool hold_record(FileAccess access) {
  if (record_lock != nullptr) return true;
  std::FILE* file = platform_open_regular_file(
      RECORD_FILE, access == FileAccess::READ ? FileAccess::READ : FileAccess::APPEND);
  if (file == nullptr) return false;
  if (!platform_lock_file(file)) {
    std::fclose(file);
    return false;
  }
  record_lock = file;
  return true;
}

}  // namespace

std::string data_file_path(const char* name) {
  // Only a file missing from the current folder is looked for where an
  // installed game keeps it; one that is there but unusable is an error.
  std::error_code error;
  if (std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found)
    return name;
  for (const std::string& path : platform_installed_paths(name))
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found)
      return path;
  return name;
}

std::FILE* open_book_file() {
  return platform_open_regular_file(data_file_path(BOOK_FILE).c_str(), FileAccess::READ);
}

std::FILE* open_record(FileAccess access) {
  if (!hold_record(access)) return nullptr;
  return platform_open_regular_file(RECORD_FILE, access);
}
