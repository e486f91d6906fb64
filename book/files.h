// The book's two files, opened by name in the current folder: the book
// "AAA.dat" and the game record "log.dat". When the current folder has no
// "AAA.dat" at all, the book installed with the game is read instead (see
// data_file_path in console/platform.h); "log.dat" stays in the current
// folder. Only a regular file is used; a folder, a FIFO, a device or a
// socket of that name is a file that cannot be opened, and the game never
// waits on it.
//
// One game per record: the first open of the record takes a lock on it that
// the game holds until it exits. A second game in the same folder finds the
// record locked and treats it as a record that cannot be opened, so it never
// empties or writes the first game's record.
#ifndef OTHELLO_BOOK_FILES_H_
#define OTHELLO_BOOK_FILES_H_

#include <cstdio>
#include <string>

#include "console/data_files.h"
#include "console/platform.h"

// The two files' names in the current folder.
constexpr const char* BOOK_FILE = data_file_name(DataFile::BOOK);
constexpr const char* RECORD_FILE = data_file_name(DataFile::GAME_LOG);

// Why the last file that could not be opened could not be.
enum class FileProblem {
  NONE,
  MISSING,       // not there (the book, or the record when it is read)
  NOT_REGULAR,   // a folder, FIFO, device or socket of that name
  IN_USE,        // the record, held by another game in this folder
  NOT_WRITABLE,  // the record cannot be created or written here
  NOT_READABLE,  // there, but cannot be read
  LINKED,        // the record is a symbolic link or has other names: never written
  TOO_LARGE,     // the book, larger than BOOK_FILE_LIMIT
};

// The largest book read, far above the 4,000 lines of a full one (a line of
// any length is read, so a damaged book of 10 MB still serves); said as
// BOOK_FILE_LIMIT_TEXT.
constexpr long long BOOK_FILE_LIMIT = 64 << 20;
constexpr const char* BOOK_FILE_LIMIT_TEXT = "64 MiB";

// The problem of the last open_book_file or open_record that gave nullptr,
// and the file's name as it was opened.
FileProblem last_file_problem(std::string& file);

// "AAA.dat" for reading, or nullptr.
std::FILE* open_book_file();

// "log.dat" opened for access, or nullptr when it cannot be opened or
// another game holds it, or it is a symbolic link or has other names (hard
// links): the game empties and writes only a file that is its own. Nothing
// is emptied or written before the lock is held.
std::FILE* open_record(FileAccess access);

#endif  // OTHELLO_BOOK_FILES_H_
