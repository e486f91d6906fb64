/*
 * Loads the weights file for a level that needs it and gives the search a pointer to the static
 * copy, or reports why it cannot.
 */
#include "game/level_weights.h"

#include <string>

#include "console/console.h"
#include "console/platform.h"
#include "game/texts.h"
#include "learned/weights.h"
#include "search/policy.h"

int load_level_weights(int level) {
  if (!policy_for_level(level).learned) return -1;
  // Kept for the whole game; the search reads it through a pointer.
  static PatternWeights weights;
  const std::string path = data_file_path(WEIGHTS_FILE_NAME);
  const WeightsStatus status = load_weights(path.c_str(), weights);
  if (status != WeightsStatus::ok) {
    console_write_error(
        format_text(Text::WEIGHTS_UNUSABLE, level, path.c_str(), weights_status_text(status))
            .c_str());
    return 2;
  }
  // A failed load has already returned, so the pointer is set only after a good one.
  set_learned_weights(&weights);
  return -1;
}
