// The learned levels' opening book: positions with their values from deep
// learned searches, each kept once under the board's eight symmetries. It
// is not the default game's book (AAA.dat), which stays as it is for
// levels 1 to 5. The file, little-endian throughout:
//   8 bytes  "OTHBOOK\n"
//   u32      format version (STRONG_BOOK_FORMAT_VERSION)
//   u32      description length, at most 4096, then the description (text:
//            how the book was grown)
//   u32      position count
//   per position, in ascending (mover, opponent) order of their canonical
//   images, no two alike:
//     u64    the discs of the side to move
//     u64    the discs of the other side
//     i16    the value for the side to move, in EVAL_SCALE units per disc
//     u8     flags (STRONG_BOOK_EXPANDED, STRONG_BOOK_SOLVED; no others)
//   u32      CRC-32 of every byte before it
// Nothing follows. tools/grow_strong_book writes it; the game reads it with
// load_strong_book and never half-uses a file that fails a check.
#ifndef OTHELLO_BOOK_STRONG_BOOK_H_
#define OTHELLO_BOOK_STRONG_BOOK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/bitboard.h"
#include "console/data_files.h"
#include "learned/weights.h"

// The shipped file's name, looked for as the weights are.
constexpr const char* STRONG_BOOK_FILE_NAME = data_file_name(DataFile::STRONG_BOOK);
constexpr std::uint32_t STRONG_BOOK_FORMAT_VERSION = 1;
// A bound on the positions a file may hold (about 38 MB), so that a damaged
// count never asks for more memory than a real book.
constexpr std::uint32_t MAX_STRONG_BOOK_POSITIONS = 2'000'000;

// Every one of the position's moves leads to a position of the book (or
// ends the game), so the book can choose among them.
constexpr std::uint8_t STRONG_BOOK_EXPANDED = 1;
// The value is the exact final margin.
constexpr std::uint8_t STRONG_BOOK_SOLVED = 2;

struct StrongBookEntry {
  Bitboard mover = 0, opponent = 0;  // the canonical image
  std::int16_t value = 0;            // for mover, EVAL_SCALE units
  std::uint8_t flags = 0;
};

// The image of (mover, opponent) under the symmetry (0 to 7) that gives the
// smallest pair, mover first: the same for all eight images.
std::pair<Bitboard, Bitboard> canonical_position(Bitboard mover, Bitboard opponent);

class StrongBook {
 public:
  StrongBook() = default;
  // REQUIRES: entries canonical, sorted by (mover, opponent), no two alike.
  StrongBook(std::vector<StrongBookEntry> entries, std::string description);

  // The entry of the position, in whatever orientation; nullptr if absent.
  const StrongBookEntry* find(Bitboard mover, Bitboard opponent) const;

  const std::vector<StrongBookEntry>& entries() const { return entries_; }
  const std::string& description() const { return description_; }

 private:
  std::vector<StrongBookEntry> entries_;
  std::string description_;
};

// A move of the book, from the position before it.
struct StrongBookMove {
  int square = -1;      // row * 8 + col
  int value = 0;        // for the side that moves, EVAL_SCALE units
  bool solved = false;  // the value is exact
};

// The moves of an expanded position of the book, best first (moves that
// end the game, or lead where the book has nothing, are left out); empty
// when the position is not in the book or not expanded. A move after which
// the opponent must pass is followed by the pass.
std::vector<StrongBookMove> strong_book_moves(const StrongBook& book, Bitboard mover,
                                              Bitboard opponent);

// The position after mover plays square, with the pass that follows if
// the opponent then has no move: next_mover is to move. sign is what turns
// a value for next_mover into one for mover (-1, or +1 after a pass).
// Nothing when neither side can move after it (the game is over).
struct BookChild {
  Bitboard next_mover, next_opponent;
  int sign;
};
std::optional<BookChild> book_child(Bitboard mover, Bitboard opponent, int square);

// Reads path into book. On any failure book is left as it was. The causes
// are the weights file's (bad_layout is never returned; bad_header covers
// a file that is not a book, trailing bytes, and positions out of order,
// impossible or flagged with unknown bits).
WeightsStatus load_strong_book(const char* path, StrongBook& book);
WeightsStatus parse_strong_book(const std::uint8_t* data, std::size_t size, StrongBook& book);
// The file's bytes, for the tools.
std::string serialize_strong_book(const StrongBook& book);
// Writes the file under a temporary name and moves it into place, so that
// a stopped writer never leaves half a book; false when it cannot.
bool save_strong_book(const char* path, const StrongBook& book);

#endif  // OTHELLO_BOOK_STRONG_BOOK_H_
