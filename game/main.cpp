#include "console/console.h"
#include "game/driver.h"
#include "game/command_line.h"
#include "game/level_engine.h"
#include "game/options.h"

int main(int argc, char* argv[]) {
  console_init();
  Options options;
  if (const int status = handle_command_line(argc, argv, options); status >= 0) return status;
  std::unique_ptr<Engine> engine;
  if (const int status = open_level_engine(policy_for_level(options.play.level), engine); status >= 0)
    return status;
  console_settle_ambiguous_width(options.glyph_width);
  play_game(options.play, *engine);
}
