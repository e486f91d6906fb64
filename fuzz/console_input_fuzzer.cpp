// Arbitrary bytes as the game's whole standard input: the side question,
// then move entry for both sides on a real game until it ends, then the
// final word; and each of its lines as an answer at an assisted move prompt. The end of input, which ends the process in the game, is
// turned into a throw so that one process can read many inputs.
//
// An input that starts with a zero byte first hands some of itself to the
// console as typeahead (what a terminal probe read early): byte 1 is its
// length n, bit 0 of byte 2 says that the input ended after it, and the n
// bytes after byte 2 are the typeahead; the rest is the stream.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "board/board.h"
#include "console/console.h"
#include "fuzz/fuzz_check.h"
#include "game/answer.h"
#include "game/move_entry.h"
#include "testing/console_capture.h"
#include "testing/move_number_guard.h"

namespace {

struct InputEnded {
  int status;
};

[[noreturn]] void throw_input_ended(int status) {
  throw InputEnded{status};
}

// A property the game relies on has failed: let the fuzzer record the input.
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

struct Reading {
  bool finished;       // false: the input ended at a prompt
  std::string output;  // every prompt, in order
};

// Plays stream through the console, after typeahead when there is one.
Reading read_all(const std::string* typeahead, bool input_ends_after_typeahead,
                 std::string stream) {
  ConsoleCapture console(stream, ConsoleEncoding::UTF8);
  if (typeahead != nullptr) console_add_typeahead(*typeahead, input_ends_after_typeahead);
  console_set_exit(throw_input_ended);
  const MoveNumberGuard game_start(1);
  const bool finished = play_input();
  return {finished, console.output()};
}

// Each line read as an answer under --assist, in UTF-8 or CP932 or neither.
void check_answers(std::string_view input) {
  for (std::size_t at = 0; at <= input.size();) {
    const std::size_t end = std::min(input.find('\n', at), input.size());
    const std::string line(input.substr(at, end - at));
    const Answer answer = parse_answer(line);
    if (answer.kind == AnswerKind::MOVE)
      require(std::abs(answer.row) <= 1000 && std::abs(answer.col) <= 1000,
              "a move's numbers are capped");
    const Answer indented = parse_answer(" " + line);
    require(indented.kind == answer.kind && indented.row == answer.row && indented.col == answer.col,
            "a blank before an answer changes nothing");
    at = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string stream(reinterpret_cast<const char*>(data), size);
  std::string typeahead;
  bool input_ends = false;
  const bool has_typeahead = size >= 3 && data[0] == 0;
  if (has_typeahead) {
    const std::size_t length = std::min<std::size_t>(data[1], size - 3);
    typeahead = stream.substr(3, length);
    input_ends = (data[2] & 1) != 0;
    stream.erase(0, 3 + length);
  }
  check_answers(std::string_view(reinterpret_cast<const char*>(data), size));
  const Reading reading = read_all(has_typeahead ? &typeahead : nullptr, input_ends, stream);
  // Every prompt but the last takes at least one byte of input away, so a
  // bounded input can never bring prompts without end.
  const std::size_t prompts = count(reading.output, "（1/-1）") + count(reading.output, "を入力 ");
  require(prompts <= size + 1, "at most one prompt per byte of input");
  if (!reading.finished) require(reading.output.ends_with("\n"), "the end of input ends the line");
  // Typeahead reads exactly as if it had been the start of the stream.
  if (has_typeahead) {
    const Reading whole = read_all(nullptr, false, typeahead + (input_ends ? "" : stream));
    require(whole.finished == reading.finished && whole.output == reading.output,
            "typeahead reads as the start of the input");
  }
  return 0;
}
