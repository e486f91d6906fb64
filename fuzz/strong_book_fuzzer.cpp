// The learned levels' book reader on arbitrary bytes. What the game relies
// on: a refused file leaves the book as it was; a taken one is exactly what
// the writer makes of its positions, every position is found again, and
// the moves it offers are legal.
#include <cstdint>
#include <cstring>

#include "book/strong_book.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StrongBook book({}, "untouched");
  const WeightsStatus status = parse_strong_book(data, size, book);
  require(weights_status_text(status)[0] != '\0', "every status has a text");
  if (status != WeightsStatus::ok) {
    require(book.description() == "untouched" && book.entries().empty(),
            "a refused file changes nothing");
    return 0;
  }
  const std::string bytes = serialize_strong_book(book);
  require(bytes.size() == size && std::memcmp(bytes.data(), data, size) == 0,
          "a taken file is what the writer makes of its positions");
  for (const StrongBookEntry& entry : book.entries()) {
    require(book.find(entry.mover, entry.opponent) == &entry, "every position is found");
    const Bitboard legal = legal_moves(entry.mover, entry.opponent);
    for (const StrongBookMove& move : strong_book_moves(book, entry.mover, entry.opponent))
      require(move.square >= 0 && move.square < 64 && (legal >> move.square & 1),
              "book moves are legal");
  }
  return 0;
}
