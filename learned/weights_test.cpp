// The weights file's loader: each test damages a good file one way and
// checks that it is refused for that cause and that the weights it was
// given are left as they were.
#include "learned/weights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "testing/temp_folder.h"

namespace {

// Holds one good file in memory and one load target. Each test writes the good bytes or a damaged
// copy to the same path, loads it, and compares the status. SetUp runs anew before every test, so
// no damage carries over.
class WeightsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (folder_.path() / "weights.dat").string();
    auto written = std::make_unique<PatternWeights>();
    // 7919 is odd, so the product modulo 65536 takes every 16-bit value once in each run of 65536
    // indices: index 0 gives -32768, index 1 gives -24849. Swapped bytes, lost signs or shifted
    // positions therefore show up in the comparison.
    for (std::size_t i = 0; i < written->values.size(); ++i)
      written->values[i] = static_cast<std::int16_t>(i * 7919 % 65536 - 32768);
    written->description = "test weights";
    written->probcut.fitted_depth = 4;
    // Depth 4 is the last one kept when fitted_depth is 4, so a loop that stopped one depth short
    // would lose this fit.
    written->probcut.fits[2][4] = {1.25f, -0.5f, 3.75f};
    bytes_ = serialize_weights(*written);
    written_ = std::move(written);
    // The target starts with a mark that a refused load must not touch.
    loaded_ = std::make_unique<PatternWeights>();
    // The first written weight is -32768, so a 5 still at the front shows that nothing was copied
    // over it.
    loaded_->values.fill(5);
    loaded_->description = "before";
  }

  void write(const std::string& bytes) {
    // Binary mode keeps the line feed in the file's first 8 bytes as it is on every platform, and
    // "w" empties the file left by an earlier call in the same test.
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  WeightsStatus load() { return load_weights(path_.c_str(), *loaded_); }
  void expect_untouched() {
    EXPECT_EQ("before", loaded_->description);
    EXPECT_EQ(5, loaded_->values.front());
    EXPECT_EQ(5, loaded_->values.back());
  }
  // The good file with one byte changed.
  std::string damaged_at(std::size_t offset) {
    std::string bytes = bytes_;
    // Flipping a bit, rather than storing a fixed value, guarantees that the byte really changes.
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x10);
    return bytes;
  }
  // With the checksum made right again, as a careless writer would.
  static std::string with_fixed_checksum(std::string bytes) {
    // The checksum covers everything except its own last four bytes, so bytes must hold at least
    // four.
    const std::uint32_t crc =
        crc32_of(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() - 4);
    // Low byte first, as the format asks: 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i) & 0xff);
    return bytes;
  }

  TempFolder folder_;
  std::string path_;
  std::string bytes_;
  std::unique_ptr<PatternWeights> written_, loaded_;
};

TEST_F(WeightsFileTest, GoodFileLoadsEveryWeight) {
  write(bytes_);
  // ASSERT stops here on failure, because the comparisons below mean nothing unless the load
  // succeeded.
  ASSERT_EQ(WeightsStatus::ok, load());
  EXPECT_EQ("test weights", loaded_->description);
  EXPECT_TRUE(written_->values == loaded_->values);
  // The cut-offs fitted on these weights come with them.
  EXPECT_EQ(4, loaded_->probcut.fitted_depth);
  // Exact comparison is fine: these three values have exact binary forms and are stored as 32-bit
  // floats.
  EXPECT_EQ(1.25f, loaded_->probcut.fits[2][4].a);
  EXPECT_EQ(-0.5f, loaded_->probcut.fits[2][4].b);
  EXPECT_EQ(3.75f, loaded_->probcut.fits[2][4].sigma);
}

TEST_F(WeightsFileTest, AFileOfTheFirstVersionIsRefusedAsAnotherVersion) {
  // Version 1 ended with the weights: no cut-offs, which were compiled in.
  const std::size_t fits_bytes = 4 + 4 * 3 * PROBCUT_STAGES * (4 + 1);
  // With depth 4 the cut-offs take 4 + 4 * 3 * 6 * 5 = 364 bytes. They are cut off together with
  // the old checksum, and "crc." only holds the place for the new one.
  std::string bytes = bytes_.substr(0, bytes_.size() - 4 - fits_bytes) + "crc.";
  bytes[8] = 1;
  write(with_fixed_checksum(bytes));
  EXPECT_EQ(WeightsStatus::bad_version, load());
  expect_untouched();
}

TEST_F(WeightsFileTest, FitsTheSearchCannotUseAreRefused) {
  struct Case { ProbCutFit fit; int fitted_depth; };
  // In turn: a value that is not a number, a negative sigma, a slope far out of range, and a depth
  // one past the limit. The first three keep depth 4, so the bad fit at depth 3 is among those
  // written.
  for (const Case c : {Case{{std::nanf(""), 0, 1}, 4}, Case{{1, 0, -1}, 4},
                       Case{{1e30f, 0, 1}, 4}, Case{{1, 0, 1}, MAX_PROBCUT_FIT_DEPTH + 1}}) {
    auto bad = std::make_unique<PatternWeights>(*written_);
    bad->probcut.fits[1][3] = c.fit;
    bad->probcut.fitted_depth = c.fitted_depth;
    std::string bytes = serialize_weights(*bad);
    if (c.fitted_depth > MAX_PROBCUT_FIT_DEPTH) {
      // The writer clamps the depth; a hand-made file need not.
      const std::size_t at = bytes.size() - 4 - 4 * 3 * PROBCUT_STAGES * (MAX_PROBCUT_FIT_DEPTH + 1) - 4;
      // Counting back from the end: 4 bytes of checksum, 12 * 6 * 17 = 1224 of fits and 4 of
      // depth, so the depth starts 1232 bytes before the end. Setting its low byte turns 16 into
      // 17.
      bytes[at] = static_cast<char>(c.fitted_depth);
      bytes = with_fixed_checksum(bytes);
    }
    write(bytes);
    EXPECT_EQ(WeightsStatus::bad_header, load()) << c.fit.a << " " << c.fit.sigma << " " << c.fitted_depth;
  }
  expect_untouched();
}

TEST_F(WeightsFileTest, MissingFileAndFolderAreRefused) {
  // SetUp only builds the path, so nothing is there yet; this check has to come before the folder
  // is made.
  EXPECT_EQ(WeightsStatus::missing, load());
  std::filesystem::create_directory(path_);
  EXPECT_EQ(WeightsStatus::not_regular_file, load());
  expect_untouched();
}

// Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened it
// first would hang here instead of failing.
TEST_F(WeightsFileTest, FifoIsRefusedWithoutWaitingForAWriter) {
  if (!make_fifo(path_)) GTEST_SKIP() << "no FIFOs on this system";
  EXPECT_EQ(WeightsStatus::not_regular_file, load());
  expect_untouched();
}

TEST_F(WeightsFileTest, EveryShorterFileIsRefused) {
  // From empty to one byte short, at the places where the reader's state changes.
  for (const std::size_t size : {std::size_t{0}, std::size_t{4}, std::size_t{8}, std::size_t{19},
                                 std::size_t{20}, std::size_t{33}, std::size_t{40}, bytes_.size() / 2,
                                 bytes_.size() - 4, bytes_.size() - 1}) {
    // The fixed header ends at byte 20 and the 12-character description at 32, so 33 cuts the
    // weight count and 40 leaves two weights. The last two sizes drop the whole checksum or its
    // final byte.
    write(bytes_.substr(0, size));
    EXPECT_EQ(WeightsStatus::truncated, load()) << "size " << size;
  }
  expect_untouched();
}

TEST_F(WeightsFileTest, TrailingBytesAreRefused) {
  write(bytes_ + "x");
  // The stored checksum no longer sits at the end, yet the cause must be the extra byte and not
  // bad_checksum.
  EXPECT_EQ(WeightsStatus::bad_header, load());
  expect_untouched();
}

TEST_F(WeightsFileTest, AChangedByteAnywhereIsRefused) {
  struct Case { std::size_t offset; WeightsStatus want; };
  const std::size_t last = bytes_.size() - 1;
  for (const Case c : {Case{0, WeightsStatus::bad_header}, Case{7, WeightsStatus::bad_header},
                       Case{8, WeightsStatus::bad_checksum}, Case{12, WeightsStatus::bad_checksum},
                       Case{24, WeightsStatus::bad_checksum}, Case{40, WeightsStatus::bad_checksum},
                       Case{bytes_.size() / 2, WeightsStatus::bad_checksum},
                       Case{last - 4, WeightsStatus::bad_checksum}, Case{last, WeightsStatus::bad_checksum}}) {
    // Damage to the opening 8 bytes means it is no weights file. Damage to the version (8) or
    // layout (12) must still read as bad_checksum, so that a damaged file is not mistaken for one
    // of another version. last - 4 is the final byte the checksum covers, and last belongs to the
    // checksum itself.
    write(damaged_at(c.offset));
    EXPECT_EQ(c.want, load()) << "byte " << c.offset;
  }
  expect_untouched();
}

TEST_F(WeightsFileTest, ConsistentFilesForAnotherVersionOrLayoutAreRefused) {
  write(with_fixed_checksum(damaged_at(8)));
  EXPECT_EQ(WeightsStatus::bad_version, load());
  // Byte 13 lies inside the layout hash, which fills bytes 12 to 15.
  write(with_fixed_checksum(damaged_at(13)));
  EXPECT_EQ(WeightsStatus::bad_layout, load());
  expect_untouched();
}

TEST_F(WeightsFileTest, AnOverlongDescriptionLengthIsRefused) {
  std::string bytes = bytes_;
  // This is the second byte of the length, so 12 becomes 0x7f0c = 32524. The file is longer than
  // that, so it is the limit of 4096 that refuses it, not a lack of bytes.
  bytes[17] = 0x7f;  // description length far beyond the limit
  write(with_fixed_checksum(bytes));
  EXPECT_EQ(WeightsStatus::bad_header, load());
  expect_untouched();
}

}  // namespace
