// The search for a data file, the same on every system: only where an
// installed game keeps its files differs (platform_installed_paths).
#include "console/data_files.h"

#include <filesystem>

#include "console/platform.h"

namespace {

bool anything_at(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

}  // namespace

std::vector<std::string> data_file_locations(DataFile file) {
  const DataFileEntry& entry = data_file(file);
  switch (entry.where) {
    case LookedFor::HERE_OR_INSTALLED: {
      std::vector<std::string> places = {entry.name};
      for (const std::string& path : platform_installed_paths(entry.name)) places.push_back(path);
      return places;
    }
    case LookedFor::HERE:
      return {entry.name};
    case LookedFor::SETTINGS_FOLDERS:
      break;
  }
  return platform_settings_paths();
}

std::string data_file_path(DataFile file) {
  const DataFileEntry& entry = data_file(file);
  if (entry.where != LookedFor::HERE_OR_INSTALLED) return entry.name;
  // Only a file missing from the current folder is looked for where an
  // installed game keeps it; one that is there but unusable is an error.
  for (const std::string& path : data_file_locations(file))
    if (anything_at(path)) return path;
  return entry.name;
}

std::vector<std::string> data_file_places(const char* name) {
  std::error_code error;
  std::vector<std::string> places = {std::filesystem::absolute(name, error).string()};
  for (const std::string& path : platform_installed_paths(name))
    places.push_back(std::filesystem::path(path).lexically_normal().string());
  return places;
}
