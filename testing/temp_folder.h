// A scratch folder for a test: new and empty, under the system's temporary
// folder, and removed with all it holds when the test is done. The working
// folder is left alone; ScratchFolder (book_files.h) works inside one.
#ifndef OTHELLO_TESTING_TEMP_FOLDER_H_
#define OTHELLO_TESTING_TEMP_FOLDER_H_

#include <filesystem>
#include <string>

class TempFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Makes the folder name inside this one and returns its path. A game run
  // there keeps its input and output beside it, so they go with this one.
  std::filesystem::path make_folder(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Makes a FIFO at path; false where the system has none (Windows), so a
// test of how a FIFO is refused skips there.
bool make_fifo(const std::filesystem::path& path);

#endif  // OTHELLO_TESTING_TEMP_FOLDER_H_
