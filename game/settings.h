// The settings file: what a player wants in every game, kept between games.
// One "option = value" a line, with the command line's long option names
// ("assist = on", "level = 4", "record = games.txt"); blank lines and lines
// that begin with "#" are skipped. The platform names the files
// (platform_settings_paths); the command line wins over them.
#ifndef OTHELLO_GAME_SETTINGS_H_
#define OTHELLO_GAME_SETTINGS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "game/options.h"

// Applies the settings in text, the contents of the file called name. False
// at the first bad line, with error "NAME:LINE: what is wrong".
bool apply_settings_text(std::string_view text, const std::string& name, Options& options,
                         std::string& error);

// The largest settings file read; its few lines take a kilobyte.
constexpr std::size_t SETTINGS_FILE_LIMIT = 64 << 10;
constexpr const char* SETTINGS_FILE_LIMIT_TEXT = "64 KiB";

// Applies every settings file the platform names that can be opened, in its
// order, a later file winning; a missing file is no error. False at the
// first bad line, with error as above, or at a file larger than
// SETTINGS_FILE_LIMIT, with error "NAME: it is too large", unread.
bool read_settings_files(Options& options, std::string& error);

#endif  // OTHELLO_GAME_SETTINGS_H_
