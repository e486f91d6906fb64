// The search for a data file and the bounded read, the same on every
// system: only where an installed game keeps its files differs
// (platform_installed_paths), and how a file's size is known.
#include "console/data_files.h"

#include <cstdio>
#include <filesystem>

#include "console/platform.h"

namespace {

bool anything_at(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

}  // namespace

BoundedRead platform_read_bounded(std::FILE* file, std::size_t limit, std::string& text) {
  text.clear();
  const long long size = platform_file_size(file);
  if (size < 0) return BoundedRead::FAILED;
  if (static_cast<unsigned long long>(size) > limit) return BoundedRead::TOO_LARGE;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    if (text.size() + n > limit) {
      text.clear();
      return BoundedRead::TOO_LARGE;
    }
    text.append(buffer, n);
  }
  if (std::ferror(file) != 0) {
    text.clear();
    return BoundedRead::FAILED;
  }
  return BoundedRead::OK;
}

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
