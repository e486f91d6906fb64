#include "console/console.h"
#include "game/driver.h"

int main() {
  console_init();
  play_game();
}
