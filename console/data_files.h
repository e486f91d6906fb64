// The game's own files, in one list: what each is called, where it is
// looked for, and whether a --record file may be it. The search for a data
// file (data_file_path), the refusals of --record and the tests all read
// this list, so a file added here is found and guarded everywhere.
#ifndef OTHELLO_CONSOLE_DATA_FILES_H_
#define OTHELLO_CONSOLE_DATA_FILES_H_

#include <array>
#include <cstddef>
#include <string>
#include <vector>

enum class DataFile {
  BOOK,         // the opening book of levels 1-5
  WEIGHTS,      // the learned levels' evaluation
  STRONG_BOOK,  // the learned levels' book
  GAME_LOG,     // the book's record of the game being played
  SETTINGS,     // the settings files
};

enum class LookedFor {
  HERE_OR_INSTALLED,  // the current folder, else where an installed game keeps it
  HERE,               // the current folder only
  SETTINGS_FOLDERS,   // the folders platform_settings_paths names
};

struct DataFileEntry {
  DataFile file;
  const char* name;  // the file's own name, without a folder
  LookedFor where;
  bool record_may_be_it;  // a --record file may be this one
};

// In the order of DataFile.
inline constexpr std::array<DataFileEntry, 5> DATA_FILES = {{
    {DataFile::BOOK, "AAA.dat", LookedFor::HERE_OR_INSTALLED, false},
    {DataFile::WEIGHTS, "weights.dat", LookedFor::HERE_OR_INSTALLED, false},
    {DataFile::STRONG_BOOK, "strong_book.dat", LookedFor::HERE_OR_INSTALLED, false},
    {DataFile::GAME_LOG, "log.dat", LookedFor::HERE, false},
    {DataFile::SETTINGS, "othello.conf", LookedFor::SETTINGS_FOLDERS, false},
}};

constexpr const DataFileEntry& data_file(DataFile file) {
  return DATA_FILES[static_cast<std::size_t>(file)];
}

constexpr const char* data_file_name(DataFile file) {
  return data_file(file).name;
}

// Every path the game may read or write the file at, the one it uses among
// them, as given: in the current folder by its name and where an installed
// game keeps it, as the entry says.
std::vector<std::string> data_file_locations(DataFile file);

// Every place data_file_path tries for name, in order: name in the current
// folder (as an absolute path), then platform_installed_paths, each
// normalized; for the message that says a file is nowhere.
std::vector<std::string> data_file_places(const char* name);

// Where a file looked for here or where the game is installed is read
// from: the current folder when it has anything of that name, else the
// first installed place that exists, else the name itself. Any other file:
// its name.
std::string data_file_path(DataFile file);

#endif  // OTHELLO_CONSOLE_DATA_FILES_H_
