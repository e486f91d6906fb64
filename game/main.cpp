#include "console/console.h"
#include "game/driver.h"
#include "game/level_weights.h"
#include "game/command_line.h"

int main(int argc, char* argv[]) {
  console_init();
  Options options;
  if (const int status = handle_command_line(argc, argv, options); status >= 0) return status;
  if (const int status = load_level_weights(options.play.level); status >= 0) return status;
  console_settle_ambiguous_width(options.glyph_width);
  play_game(options.play);
}
