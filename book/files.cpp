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

std::FILE* open_book_file() {
  // Only a book missing from the current folder is looked for where an
  // installed game keeps it; one that is there but unusable is an error.
  std::error_code error;
  if (std::filesystem::symlink_status(BOOK_FILE, error).type() !=
      std::filesystem::file_type::not_found)
    return platform_open_regular_file(BOOK_FILE, FileAccess::READ);
  const std::string installed = platform_installed_book_path();
  if (installed.empty()) return nullptr;
  return platform_open_regular_file(installed.c_str(), FileAccess::READ);
}

std::FILE* open_record(FileAccess access) {
  if (!hold_record(access)) return nullptr;
  return platform_open_regular_file(RECORD_FILE, access);
}
