// The held-out sets kept beside the weights must be positions that no run of
// the training fits: otherwise their error says nothing about new games.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/training_data.h"

namespace {

TEST(HeldOutSets, EveryPositionIsOneTrainingLeavesOutAndItsValueIsAMargin) {
  // Every set there, so that one added later is checked too.
  int sets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LEARNED_FOLDER)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("held_out_") || !name.ends_with(".txt")) continue;
    ++sets;
    SCOPED_TRACE(name);
    const std::vector<Sample> samples = read_samples(entry.path().string().c_str());
    ASSERT_GE(samples.size(), 40u);
    for (const Sample& s : samples) {
      EXPECT_TRUE(is_held_out(symmetry_key(s.mover, s.opponent)))
          << std::hex << s.mover << ' ' << s.opponent;
      EXPECT_EQ(s.mover & s.opponent, 0u);
      EXPECT_LE(std::abs(s.value), 64 * 64) << "a final margin in 1/64 discs";
    }
  }
  EXPECT_GE(sets, 8);
}

}  // namespace
