// Data files through the platform: only regular files are opened, nothing
// waits on a FIFO or a device, the advisory lock keeps out a second holder,
// and the settings file is looked for where the XDG base directories say.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/platform.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class DataFileTest : public testing::Test {
 protected:
  std::string path(const char* name) const { return (folder_ / name).string(); }
  void write(const char* name, const std::string& content) const {
    std::ofstream(folder_ / name, std::ios::binary) << content;
  }
  std::string read(const char* name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  }

  TempFolder temp_;
  const fs::path folder_ = temp_.path();
};

// Each access on a regular file does what fopen's "r", "a" and "w" do.
TEST_F(DataFileTest, RegularFileOpensAsFopenWould) {
  EXPECT_EQ(nullptr, platform_open_regular_file(path("missing").c_str(), FileAccess::READ));
  EXPECT_FALSE(fs::exists(folder_ / "missing"));

  write("record", "f5f6");
  std::FILE* file = platform_open_regular_file(path("record").c_str(), FileAccess::READ);
  ASSERT_NE(nullptr, file);
  char line[8] = {};
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, file));
  EXPECT_STREQ("f5f6", line);
  std::fclose(file);

  file = platform_open_regular_file(path("record").c_str(), FileAccess::APPEND);
  ASSERT_NE(nullptr, file);
  std::fputs("e6", file);
  std::fclose(file);
  EXPECT_EQ("f5f6e6", read("record"));

  file = platform_open_regular_file(path("record").c_str(), FileAccess::REWRITE);
  ASSERT_NE(nullptr, file);
  std::fputs("f5", file);
  std::fclose(file);
  EXPECT_EQ("f5", read("record"));

  for (const FileAccess access : {FileAccess::APPEND, FileAccess::REWRITE}) {
    fs::remove(folder_ / "new");
    file = platform_open_regular_file(path("new").c_str(), access);
    ASSERT_NE(nullptr, file);
    std::fputs("d3", file);
    std::fclose(file);
    EXPECT_EQ("d3", read("new"));
  }
}

// A FIFO without a writer or reader, a device and a folder are refused at
// once in every access, and left as they were.
TEST_F(DataFileTest, AnythingButARegularFileIsRefused) {
  ASSERT_EQ(0, mkfifo(path("fifo").c_str(), 0644));
  fs::create_symlink("/dev/zero", folder_ / "zero");
  fs::create_directory(folder_ / "folder");
  for (const char* name : {"fifo", "zero", "folder"}) {
    const fs::file_type type = fs::status(folder_ / name).type();
    for (const FileAccess access : {FileAccess::READ, FileAccess::APPEND, FileAccess::REWRITE}) {
      std::FILE* file = platform_open_regular_file(path(name).c_str(), access);
      EXPECT_EQ(nullptr, file) << name << " " << static_cast<int>(access);
      if (file != nullptr) std::fclose(file);
    }
    EXPECT_EQ(type, fs::status(folder_ / name).type()) << name;
  }
}

// The lock belongs to the open file: a second open of the same file, in
// this process or another, cannot take it until the first is closed, and
// reads and writes through other handles go on meanwhile.
TEST_F(DataFileTest, LockKeepsOutASecondHolderUntilClosed) {
  write("record", "f5");
  std::FILE* first = platform_open_regular_file(path("record").c_str(), FileAccess::APPEND);
  ASSERT_NE(nullptr, first);
  ASSERT_TRUE(platform_lock_file(first));

  std::FILE* second = platform_open_regular_file(path("record").c_str(), FileAccess::READ);
  ASSERT_NE(nullptr, second);
  EXPECT_FALSE(platform_lock_file(second));
  const pid_t child = fork();
  if (child == 0) {
    std::FILE* other = platform_open_regular_file(path("record").c_str(), FileAccess::READ);
    _exit(other != nullptr && !platform_lock_file(other) ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took the lock";

  std::FILE* writer = platform_open_regular_file(path("record").c_str(), FileAccess::APPEND);
  ASSERT_NE(nullptr, writer);
  std::fputs("f6", writer);
  std::fclose(writer);
  EXPECT_EQ("f5f6", read("record"));

  std::fclose(first);
  EXPECT_TRUE(platform_lock_file(second));
  std::fclose(second);
}

// Puts an environment variable back as it was when it goes.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    had_ = value != nullptr;
    if (had_) value_ = value;
  }
  ~SavedVariable() {
    if (had_)
      setenv(name_, value_.c_str(), 1);
    else
      unsetenv(name_);
  }
  void set(const char* value) {
    if (value == nullptr)
      unsetenv(name_);
    else
      setenv(name_, value, 1);
  }

 private:
  const char* name_;
  bool had_;
  std::string value_;
};

TEST(SettingsPaths, XdgConfigHomeElseTheHomeFolder) {
  SavedVariable config("XDG_CONFIG_HOME"), home("HOME");
  struct Case {
    const char *config, *home;
    std::vector<std::string> want;
  };
  for (const Case& c : std::vector<Case>{
           {"/cfg", "/home/a", {"/cfg/othello/othello.conf"}},
           {nullptr, "/home/a", {"/home/a/.config/othello/othello.conf"}},
           {"", "/home/a", {"/home/a/.config/othello/othello.conf"}},
           {"relative/cfg", "/home/a", {"/home/a/.config/othello/othello.conf"}},
           {nullptr, nullptr, {}},
           {nullptr, "", {}},
       }) {
    config.set(c.config);
    home.set(c.home);
    EXPECT_EQ(c.want, platform_settings_paths())
        << (c.config ? c.config : "-") << " " << (c.home ? c.home : "-");
  }
}

}  // namespace
