// The temporary folder where mkdtemp makes it.
#include <stdlib.h>
#include <sys/stat.h>

#include <stdexcept>

#include "testing/temp_folder.h"

TempFolder::TempFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "othello_test_XXXXXX").string();
  // mkdtemp writes the new name over the X's in place, so name is read only afterwards.
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = name;
}

bool make_fifo(const std::filesystem::path& path) {
  // False on any failure, such as a path already taken.
  return mkfifo(path.string().c_str(), 0600) == 0;
}
