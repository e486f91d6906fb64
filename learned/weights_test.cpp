// The weights file's loader: each test damages a good file one way and
// checks that it is refused for that cause and that the weights it was
// given are left as they were.
#include "learned/weights.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "testing/temp_folder.h"

namespace {

class WeightsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (folder_.path() / "weights.dat").string();
    auto written = std::make_unique<PatternWeights>();
    for (std::size_t i = 0; i < written->values.size(); ++i)
      written->values[i] = static_cast<std::int16_t>(i * 7919 % 65536 - 32768);
    written->description = "test weights";
    bytes_ = serialize_weights(*written);
    written_ = std::move(written);
    // The target starts with a mark that a refused load must not touch.
    loaded_ = std::make_unique<PatternWeights>();
    loaded_->values.fill(5);
    loaded_->description = "before";
  }

  void write(const std::string& bytes) {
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
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x10);
    return bytes;
  }
  // With the checksum made right again, as a careless writer would.
  static std::string with_fixed_checksum(std::string bytes) {
    const std::uint32_t crc =
        crc32_of(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() - 4);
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
  ASSERT_EQ(WeightsStatus::ok, load());
  EXPECT_EQ("test weights", loaded_->description);
  EXPECT_TRUE(written_->values == loaded_->values);
}

TEST_F(WeightsFileTest, MissingFileAndFolderAreRefused) {
  EXPECT_EQ(WeightsStatus::missing, load());
  std::filesystem::create_directory(path_);
  EXPECT_EQ(WeightsStatus::not_regular_file, load());
  expect_untouched();
}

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
    write(bytes_.substr(0, size));
    EXPECT_EQ(WeightsStatus::truncated, load()) << "size " << size;
  }
  expect_untouched();
}

TEST_F(WeightsFileTest, TrailingBytesAreRefused) {
  write(bytes_ + "x");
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
    write(damaged_at(c.offset));
    EXPECT_EQ(c.want, load()) << "byte " << c.offset;
  }
  expect_untouched();
}

TEST_F(WeightsFileTest, ConsistentFilesForAnotherVersionOrLayoutAreRefused) {
  write(with_fixed_checksum(damaged_at(8)));
  EXPECT_EQ(WeightsStatus::bad_version, load());
  write(with_fixed_checksum(damaged_at(13)));
  EXPECT_EQ(WeightsStatus::bad_layout, load());
  expect_untouched();
}

TEST_F(WeightsFileTest, AnOverlongDescriptionLengthIsRefused) {
  std::string bytes = bytes_;
  bytes[17] = 0x7f;  // description length far beyond the limit
  write(with_fixed_checksum(bytes));
  EXPECT_EQ(WeightsStatus::bad_header, load());
  expect_untouched();
}

}  // namespace
