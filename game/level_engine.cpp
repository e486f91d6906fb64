#include "game/level_engine.h"

#include <string>

#include "console/console.h"
#include "console/data_files.h"
#include "console/platform.h"
#include "game/texts.h"

namespace {

// The cause of a file that cannot be used; a missing one says where it was
// looked for.
std::string problem_text(const char* cause, WeightsStatus status, const char* name) {
  if (status != WeightsStatus::missing) return cause;
  std::string places;
  for (const std::string& place : data_file_places(name)) places += (places.empty() ? "" : ", ") + place;
  return cause + format_text(Text::DATA_FILE_LOOKED_IN, places.c_str());
}

}  // namespace

int open_level_engine(const PlayPolicy& policy, std::unique_ptr<Engine>& engine, bool with_book) {
  MadeEngine made = make_engine(policy);
  if (made.engine == nullptr) {
    console_write_error(format_text(Text::WEIGHTS_UNUSABLE, policy.level, made.weights_path.c_str(),
                                    problem_text(weights_problem_text(made.status), made.status,
                                                 made.weights_path.c_str())
                                        .c_str())
                            .c_str());
    return 2;
  }
  engine = std::move(made.engine);
  if (policy.learned && with_book) {
    // The book only saves time and varies the games: without it the level
    // still plays, by its search alone.
    if (const LoadedBook loaded = give_engine_book(*engine); loaded.book == nullptr)
      console_write_error(format_text(Text::STRONG_BOOK_UNUSABLE, policy.level, loaded.path.c_str(),
                                      problem_text(strong_book_problem_text(loaded.status),
                                                   loaded.status, loaded.path.c_str())
                                          .c_str())
                              .c_str());
  }
  return -1;
}
