// Arbitrary bytes as the game's whole standard input: the side question,
// then move entry for both sides on a real game until it ends, then the
// final word. The end of input, which ends the process in the game, is
// turned into a throw so that one process can read many inputs.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "board/board.h"
#include "console/console.h"
#include "game/display.h"

namespace {

struct InputEnded {
  int status;
};

[[noreturn]] void throw_input_ended(int status) {
  throw InputEnded{status};
}

// A property the game relies on has failed: let the fuzzer record the input.
void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

bool at_word_end() {
  const int next = console_peek();
  return next == EOF || std::isspace(next);
}

// Plays the input through to its end; false when it ended at a prompt.
bool play_input() {
  try {
    const int side = read_side();
    require(side == 1 || side == -1, "the side is 1 or -1");
    require(at_word_end(), "the side's number ends at white space");
    Board board = INITIAL_BOARD;
    for (int to_move = BLACK;; to_move = -to_move) {
      const int status = turn_status(board, to_move);
      if (status == 0) break;
      if (status == -1) continue;
      int row = -1, col = -1;
      read_human_move(row, col, board, to_move);
      require(check_move(board, to_move, row, col) == 'T', "a move read is legal");
      ++move_number;
      place_disc(to_move, row, col, board);
    }
  } catch (const InputEnded& ended) {
    require(ended.status == 1, "the end of input exits with status 1");
    return false;
  }
  const bool had_word = console_read_word();
  require(at_word_end(), "the final word is read whole");
  require(had_word || console_peek() == EOF, "no word only at the end of input");
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* in = size == 0 ? std::fopen("/dev/null", "r")
                            : fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  char* out_data = nullptr;
  std::size_t out_size = 0;
  std::FILE* out = open_memstream(&out_data, &out_size);
  if (in == nullptr || out == nullptr) std::abort();
  console_set_streams(in, out, ConsoleEncoding::UTF8);
  console_set_exit(throw_input_ended);
  move_number = 1;

  const bool finished = play_input();
  std::fflush(out);
  const std::string_view output(out_data, out_size);
  // Every prompt but the last takes at least one byte of input away, so a
  // bounded input can never bring prompts without end.
  const std::size_t prompts = count(output, "（1/-1）") + count(output, "を入力 ");
  require(prompts <= size + 1, "at most one prompt per byte of input");
  if (!finished) require(output.ends_with("\n"), "the end of input ends the line");

  console_set_streams(stdin, stdout, ConsoleEncoding::UTF8);
  std::fclose(in);
  std::fclose(out);
  std::free(out_data);
  return 0;
}
