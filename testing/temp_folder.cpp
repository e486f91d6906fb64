#include "testing/temp_folder.h"

TempFolder::~TempFolder() {
  // The game holds its record open, and locked, until it exits; Windows
  // keeps a folder with an open file in it, and one is left behind there.
  std::error_code kept_open;
  std::filesystem::remove_all(path_, kept_open);
}

std::filesystem::path TempFolder::make_folder(const std::string& name) const {
  const std::filesystem::path folder = path_ / name;
  std::filesystem::create_directory(folder);
  return folder;
}
