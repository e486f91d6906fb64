/*
 * Takes the options, makes the engine for the chosen level, then hands it to GTP, NBoard or the
 * interactive game. A status of zero or more from either early step ends the program with that
 * status.
 */
#include <iostream>

#include "console/console.h"
#include "game/driver.h"
#include "game/command_line.h"
#include "game/level_engine.h"
#include "game/options.h"
#include "protocol/gtp.h"
#include "protocol/nboard.h"

int main(int argc, char* argv[]) {
  console_init();
  Options options;
  if (const int status = handle_command_line(argc, argv, options); status >= 0) return status;
  PlayPolicy policy = policy_for_level(options.play.level);
  // A negative variety keeps the policy's own margin; 3 discs become 300.
  if (options.variety >= 0) policy.strong_book_margin = options.variety * 100;
  std::unique_ptr<Engine> engine;
  if (const int status = open_level_engine(policy, engine); status >= 0) return status;
  engine->set_threads(options.threads > 0 ? options.threads : machine_threads());
  if (options.gtp) return run_gtp(std::cin, std::cout, std::move(engine));
  if (options.nboard) return run_nboard(std::cin, std::cout, std::move(engine));
  console_settle_ambiguous_width(options.glyph_width);
  play_game(options.play, *engine);
}
