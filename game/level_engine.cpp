#include "game/level_engine.h"

#include <cstdlib>
#include <ctime>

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
    LoadedBook loaded = load_engine_book();
    if (loaded.book) {
      engine->set_book(std::move(loaded.book));
      // The book's draws come from rand(), seeded by the clock as the
      // default game's white reply is: each game its own.
      std::srand(static_cast<unsigned>(std::time(nullptr)));
    } else {
      console_write_error(format_text(Text::STRONG_BOOK_UNUSABLE, policy.level, loaded.path.c_str(),
                                      strong_book_problem_text(loaded.status))
                              .c_str());
    }
  }
  return -1;
}
