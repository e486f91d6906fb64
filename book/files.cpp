#include "book/files.h"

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
  return platform_open_regular_file(BOOK_FILE, FileAccess::READ);
}

std::FILE* open_record(FileAccess access) {
  if (!hold_record(access)) return nullptr;
  return platform_open_regular_file(RECORD_FILE, access);
}
