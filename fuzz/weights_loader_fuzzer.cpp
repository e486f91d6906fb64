// The weights loader on arbitrary bytes. What the game relies on: a file
// that is refused leaves the weights as they were, and one that is taken
// is exactly what the writer makes of the weights it gave.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_check.h"
#include "learned/weights.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Large: kept for every input rather than made afresh.
  static const auto weights = std::make_unique<PatternWeights>();
  weights->values.front() = 11;
  weights->values.back() = -11;
  weights->description = "untouched";
  const WeightsStatus status = parse_weights(data, size, *weights);
  require(weights_status_text(status)[0] != '\0', "every status has a text");
  if (status != WeightsStatus::ok) {
    require(weights->description == "untouched" && weights->values.front() == 11 &&
                weights->values.back() == -11,
            "a refused file changes nothing");
    return 0;
  }
  const std::string bytes = serialize_weights(*weights);
  // Compared as bytes: the string's chars are signed.
  require(bytes.size() == size && std::memcmp(bytes.data(), data, size) == 0,
          "a taken file is what the writer makes of its weights");
  return 0;
}
