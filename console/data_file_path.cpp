// The search for a data file, the same on every system: only where an
// installed game keeps its files differs (platform_installed_paths).
#include <filesystem>
#include <string>
#include <vector>

#include "console/platform.h"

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

std::vector<std::string> data_file_places(const char* name) {
  std::error_code error;
  std::vector<std::string> places = {std::filesystem::absolute(name, error).string()};
  for (const std::string& path : platform_installed_paths(name))
    places.push_back(std::filesystem::path(path).lexically_normal().string());
  return places;
}
