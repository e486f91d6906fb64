#include "game/driver.h"

#include <climits>
#include <cstdlib>

#include "book/book.h"
#include "console/console.h"
#include "game/book_messages.h"
#include "game/commentary.h"
#include "game/display.h"
#include "search/policy.h"

namespace {

// Everything play_game keeps for the whole game.
struct Game {
  Board board;
  int side = 0;  // the side whose half-turn it is
  int row = 0;   // the last move
  int col = 0;
  BookOrientation book_state = 0;
  Score score = 0;
};

void end_game(const Game& game, int human_side) {
  int black, white;
  count_discs(game.board, black, white);
  finish_game(black, white, human_side);
}

void human_half_turn(Game& game) {
  print_board(game.board);
  switch (turn_status(game.board, game.side)) {
    case 1:
      read_human_move(game.row, game.col, game.board, game.side);
      ++move_number;
      place_disc(game.side, game.row, game.col, game.board);
      break;
    case -1:
      break;  // the human's pass is silent
    default:
      end_game(game, game.side);
  }
}

// A book move is placed only if it is legal: a broken book ends the book,
// and the search chooses in the same half-turn.
bool take_book_move(Game& game) {
  if (game.book_state == BOOK_FINISHED) return false;
  BookReport report;
  const int found = book_move(game.row, game.col, game.book_state, game.side, report);
  print_book_report(report);
  if (!found) return false;
  if (check_move(game.board, game.side, game.row, game.col) == 'T') return true;
  game.book_state = BOOK_FINISHED;
  return false;
}

void choose_computer_move(Game& game) {
  const int number = move_number;
  const PlayPolicy& policy = DEFAULT_POLICY;
  const bool exact = uses_exact_solver(policy, number);
  if (!exact && take_book_move(game)) {
    console_printf("(%d)定石通りです 打った箇所 %d %d\n", number, game.row, game.col);
    return;
  }
  game.score = search_move(policy, game.board, game.side, game.row, game.col);
  console_printf("(%d) 打った個所 %d %d ", number, game.row, game.col);
  print_comment(game.score, game.side, exact ? COMMENT_ENDGAME : COMMENT_MIDGAME);
}

void computer_half_turn(Game& game) {
  print_board(game.board);
  switch (turn_status(game.board, game.side)) {
    case 1:
      choose_computer_move(game);
      ++move_number;
      place_disc(game.side, game.row, game.col, game.board);
      break;
    case -1:
      console_printf("(%d) コンピュータはパスです\n\n", move_number);
      break;
    default:
      end_game(game, -game.side);
  }
}

}  // namespace

void play_game() {
  Game game;
  game.side = read_side();
  init_board(game.board);
  if (game.side == -1) {
    for (;;) {
      game.side = -game.side;
      computer_half_turn(game);
      game.side = -game.side;
      human_half_turn(game);
    }
  }
  for (;;) {
    human_half_turn(game);
    game.side = -game.side;
    computer_half_turn(game);
    game.side = -game.side;
  }
}

void finish_game(int black, int white, int human_side) {
  const bool human_won = human_side == 1 ? black - white > 0 : white - black > 0;
  console_write(human_won ? "あなたの勝ちです!!\n" : "あなたの負けです..\n");
  console_printf("ゲーム結果は %d vs %d \n", black, white);
  console_write("何か入力して下さい");
  // Ctrl-D here would leave the shell's prompt glued to the line; a pipe or
  // a file gets the output exactly as printed.
  if (!console_read_word() && console_output_is_terminal()) console_write("\n");
  std::exit(1);
}
