#include "game/level_engine.h"

#include "console/console.h"
#include "game/texts.h"

int open_level_engine(const PlayPolicy& policy, std::unique_ptr<Engine>& engine) {
  MadeEngine made = make_engine(policy);
  if (made.engine == nullptr) {
    console_write_error(format_text(Text::WEIGHTS_UNUSABLE, policy.level, made.weights_path.c_str(),
                                    weights_problem_text(made.status))
                            .c_str());
    return 2;
  }
  engine = std::move(made.engine);
  if (policy.learned) {
    // The book only saves time and varies the games: without it the level
    // still plays, by its search alone.
    if (const LoadedBook loaded = give_engine_book(*engine); loaded.book == nullptr)
      console_write_error(format_text(Text::STRONG_BOOK_UNUSABLE, policy.level, loaded.path.c_str(),
                                      strong_book_problem_text(loaded.status))
                              .c_str());
  }
  return -1;
}
