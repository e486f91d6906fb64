// The held-out sets kept beside the weights must be positions that no run of
// the training fits: otherwise their error says nothing about new games.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tools/training_data.h"

namespace {

TEST(HeldOutSets, EveryPositionIsOneTrainingLeavesOutAndItsValueIsAMargin) {
  for (const char* name : {"held_out_26.txt", "held_out_strong_20.txt", "held_out_strong_30.txt",
                           "held_out_strong_36.txt", "held_out_strong_44.txt", "held_out_late.txt",
                           "held_out_even_20.txt", "held_out_deep_14_18.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(LEARNED_FOLDER) + "/" + name;
    const std::vector<Sample> samples = read_samples(path.c_str());
    ASSERT_GE(samples.size(), 40u);
    for (const Sample& s : samples) {
      EXPECT_TRUE(is_held_out(symmetry_key(s.mover, s.opponent)))
          << std::hex << s.mover << ' ' << s.opponent;
      EXPECT_EQ(s.mover & s.opponent, 0u);
      EXPECT_LE(std::abs(s.value), 64 * 64) << "a final margin in 1/64 discs";
    }
  }
}

}  // namespace
