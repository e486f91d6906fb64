#include "testing/jobs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "testing/temp_folder.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string computed(long unit) { return "new " + std::to_string(unit * unit); }

}  // namespace

// A run stopped part way goes on: what the journals hold is kept, a line
// cut short by the stop is done again, the rest is done by any number of
// jobs, and the results come back in unit order.
TEST(JournalledJobs, GoesOnFromWhatAStoppedRunWrote) {
  const TempFolder folder;
  const std::string journal = (folder.path() / "labels.journal").string();
  write_file(journal + ".key", "run A");
  write_file(journal + ".0", "0 old 0\n3 old 9\n");
  write_file(journal + ".1", "1 old 1\n4 ol");  // the stop came mid-line
  const auto results = run_journalled_jobs(3, journal, "run A", 7, computed);
  ASSERT_EQ(results.size(), 7u);
  EXPECT_EQ(results[0], "old 0");
  EXPECT_EQ(results[1], "old 1");
  EXPECT_EQ(results[3], "old 9");
  for (const long unit : {2L, 4L, 5L, 6L}) EXPECT_EQ(results[unit], computed(unit)) << unit;
  // The cut line is gone from its journal, so appending went on cleanly.
  const std::string mended = read_file(journal + ".1");
  EXPECT_EQ(mended.rfind("1 old 1\n", 0), 0u) << mended;
  EXPECT_EQ(mended.find("4 ol\n"), std::string::npos) << mended;

  // Everything done: nothing runs again, and the same results come back.
  EXPECT_EQ(run_journalled_jobs(1, journal, "run A", 7, [](long) { return std::string("again"); }),
            results);
  remove_journal(journal);
  EXPECT_FALSE(std::filesystem::exists(journal + ".key"));
  EXPECT_FALSE(std::filesystem::exists(journal + ".0"));
  EXPECT_FALSE(std::filesystem::exists(journal + ".1"));
}

// A journal of another run, or one that is not a journal, is never mixed in.
TEST(JournalledJobs, RefusesAnotherRunsJournal) {
  const TempFolder folder;
  const std::string journal = (folder.path() / "games.journal").string();
  write_file(journal + ".key", "seed 1");
  write_file(journal + ".0", "0 a\n");
  EXPECT_EXIT(run_journalled_jobs(1, journal, "seed 2", 3, computed), testing::ExitedWithCode(2),
              "another run");
  write_file(journal + ".key", "seed 2");
  write_file(journal + ".0", "9 beyond this run's units\n");
  EXPECT_EXIT(run_journalled_jobs(1, journal, "seed 2", 3, computed), testing::ExitedWithCode(2),
              "not a journal line");
}
