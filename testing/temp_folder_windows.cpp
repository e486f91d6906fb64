// Windows has no mkdtemp: names are tried until one is new, which
// create_directory tells without a race.
#include <random>
#include <stdexcept>

#include "testing/temp_folder.h"

TempFolder::TempFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() / ("othello_test_" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot make a scratch folder");
}

bool make_fifo(const std::filesystem::path&) {
  return false;
}
