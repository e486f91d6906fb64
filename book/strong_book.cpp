/*
 * Keys positions by their smallest symmetric image, keeps them in a sorted vector for binary
 * search, and converts that vector to and from a checksummed byte format. The order defined by
 * before() is shared by the constructor, find() and the parser, so a change to it must suit all
 * three and files already written. strong_book_moves plays legal moves through book_child, looks
 * up the results and turns their values back to the mover's side. Loading passes the bytes to
 * parse_strong_book, which assigns the caller's book as its last step; saving builds the bytes in
 * memory before touching the disk.
 */
#include "book/strong_book.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "learned/patterns.h"

namespace {

// No terminating zero, so sizeof MAGIC is exactly the 8 bytes compared and written.
constexpr char MAGIC[8] = {'O', 'T', 'H', 'B', 'O', 'O', 'K', '\n'};
// Magic, version, description length.
constexpr std::size_t FIXED_HEADER = 8 + 4 + 4;
// Mover, opponent, value and flags packed without padding, so entries are read field by field and
// never copied as structs.
constexpr std::size_t ENTRY_BYTES = 8 + 8 + 2 + 1;
constexpr std::uint8_t KNOWN_FLAGS = STRONG_BOOK_EXPANDED | STRONG_BOOK_SOLVED;
// A value beyond any final margin is no value.
constexpr int MAX_VALUE = 64 * 64;

// Starts from the highest byte: 34 12 gives 0x12, then 0x1234, whatever the host's byte order.
// bytes may be at most 8.
std::uint64_t read_le(const std::uint8_t* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

void append_le(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

// A strict order: equal positions are not before each other, which lets the parser reject
// duplicates with the same test as misorder.
bool before(const StrongBookEntry& a, const StrongBookEntry& b) {
  return a.mover != b.mover ? a.mover < b.mover : a.opponent < b.opponent;
}

// A position a game can reach with the mover to play: the four centre
// squares taken, the sides apart, and the mover able to move.
bool playable(Bitboard mover, Bitboard opponent) {
  constexpr Bitboard CENTRE = (1ULL << 27) | (1ULL << 28) | (1ULL << 35) | (1ULL << 36);
  // A side that must pass has no entry of its own; book_child steps over the pass, so lookups
  // agree with this rule.
  return (mover & opponent) == 0 && ((mover | opponent) & CENTRE) == CENTRE &&
         legal_moves(mover, opponent) != 0;
}

}  // namespace

// Both boards are turned by the same symmetry, since turning them separately would mix two
// positions. The pairs compare by mover, then by opponent.
std::pair<Bitboard, Bitboard> canonical_position(Bitboard mover, Bitboard opponent) {
  std::pair<Bitboard, Bitboard> best{mover, opponent};
  for (int symmetry = 1; symmetry < 8; ++symmetry)
    best = std::min(best,
                    {symmetric_bitboard(mover, symmetry), symmetric_bitboard(opponent, symmetry)});
  return best;
}

StrongBook::StrongBook(std::vector<StrongBookEntry> entries, std::string description)
    : entries_(std::move(entries)), description_(std::move(description)) {
  // Checks the order only, and only in builds with assertions; canonical form and uniqueness rest
  // on the caller.
  assert(std::is_sorted(entries_.begin(), entries_.end(), before));
}

// The pointer leads into entries_, so it is good only until the book is assigned or destroyed.
const StrongBookEntry* StrongBook::find(Bitboard mover, Bitboard opponent) const {
  const auto [m, o] = canonical_position(mover, opponent);
  const StrongBookEntry key{m, o, 0, 0};
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key, before);
  // lower_bound stops at the first entry not before the key, which may be a later position or the
  // end.
  if (it == entries_.end() || it->mover != m || it->opponent != o) return nullptr;
  return &*it;
}

// square must be a legal move for mover; it is not checked here.
std::optional<BookChild> book_child(Bitboard mover, Bitboard opponent, int square) {
  const Bitboard flips = flipped_discs(square, mover, opponent);
  const Bitboard next_opponent = mover | flips | square_bit(square);
  const Bitboard next_mover = opponent & ~flips;
  if (legal_moves(next_mover, next_opponent) != 0) return BookChild{next_mover, next_opponent, -1};
  // The opponent must pass, so mover moves again and the child's value is already from mover's
  // side.
  if (legal_moves(next_opponent, next_mover) != 0) return BookChild{next_opponent, next_mover, 1};
  return std::nullopt;
}

std::vector<StrongBookMove> strong_book_moves(const StrongBook& book, Bitboard mover,
                                              Bitboard opponent) {
  std::vector<StrongBookMove> moves;
  const StrongBookEntry* entry = book.find(mover, opponent);
  if (entry == nullptr || !(entry->flags & STRONG_BOOK_EXPANDED)) return moves;
  // Clearing the lowest set bit each round visits the squares in ascending order.
  for (Bitboard legal = legal_moves(mover, opponent); legal != 0; legal &= legal - 1) {
    const int square = std::countr_zero(legal);
    const std::optional<BookChild> child = book_child(mover, opponent, square);
    if (!child) continue;
    const StrongBookEntry* next = book.find(child->next_mover, child->next_opponent);
    if (next == nullptr) continue;
    // The stored value belongs to the child's side to move: 10 there is -10 for mover after an
    // ordinary move, but stays 10 after a pass.
    moves.push_back({square, child->sign * next->value, (next->flags & STRONG_BOOK_SOLVED) != 0});
  }
  // Ties keep the squares' order, so that a choice among them repeats.
  std::stable_sort(
      moves.begin(), moves.end(),
      [](const StrongBookMove& a, const StrongBookMove& b) { return a.value > b.value; });
  return moves;
}

WeightsStatus parse_strong_book(const std::uint8_t* data, std::size_t size, StrongBook& book) {
  // Compares only as many bytes as there are, so a file cut to "OTH" goes on to be called
  // truncated. The size test comes first because an empty vector's data may be null.
  if (size == 0 || std::memcmp(data, MAGIC, std::min(size, sizeof MAGIC)) != 0)
    return WeightsStatus::bad_header;
  // The shortest file is 16 + 4 + 4 = 24 bytes; from here on, size - 4 cannot wrap and the fixed
  // fields can be read.
  if (size < FIXED_HEADER + 4 + 4) return WeightsStatus::truncated;
  // Another version may lay out the rest differently, so nothing more is interpreted. The checksum
  // tells a real other version from a damaged version field.
  if (read_le(data + 8, 4) != STRONG_BOOK_FORMAT_VERSION)
    return crc32_of(data, size - 4) == read_le(data + size - 4, 4) ? WeightsStatus::bad_version
                                                                   : WeightsStatus::bad_checksum;
  const std::uint64_t description_length = read_le(data + 12, 4);
  if (description_length > MAX_DESCRIPTION_LENGTH) return WeightsStatus::bad_header;
  if (size < FIXED_HEADER + description_length + 4 + 4) return WeightsStatus::truncated;
  const std::uint8_t* count_field = data + FIXED_HEADER + description_length;
  const std::uint64_t count = read_le(count_field, 4);
  if (count > MAX_STRONG_BOOK_POSITIONS) return WeightsStatus::bad_header;
  // With both lengths bounded, this sum stays near 38 million and cannot overflow. Requiring size
  // to equal it keeps the reads below inside data.
  const std::uint64_t total = FIXED_HEADER + description_length + 4 + count * ENTRY_BYTES + 4;
  if (size < total) return WeightsStatus::truncated;
  if (size > total) return WeightsStatus::bad_header;
  if (crc32_of(data, size - 4) != read_le(data + size - 4, 4)) return WeightsStatus::bad_checksum;
  std::vector<StrongBookEntry> entries(count);
  const std::uint8_t* p = count_field + 4;
  for (std::size_t i = 0; i < count; ++i, p += ENTRY_BYTES) {
    StrongBookEntry& entry = entries[i];
    entry.mover = read_le(p, 8);
    entry.opponent = read_le(p + 8, 8);
    // Through the unsigned type to restore the sign: 0xfff6 becomes -10.
    entry.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(read_le(p + 16, 2)));
    entry.flags = p[18];
    // A file that passes its checksum was still written by someone: each
    // position must be one the game could meet, in its canonical image and
    // in order, or lookups would silently miss.
    if (!playable(entry.mover, entry.opponent) || (entry.flags & ~KNOWN_FLAGS) != 0 ||
        std::abs(entry.value) > MAX_VALUE ||
        canonical_position(entry.mover, entry.opponent) != std::pair{entry.mover, entry.opponent} ||
        (i > 0 && !before(entries[i - 1], entry)))
      return WeightsStatus::bad_header;
  }
  // Every check has passed: only now is book changed.
  book = StrongBook(
      std::move(entries),
      std::string(reinterpret_cast<const char*>(data + FIXED_HEADER), description_length));
  return WeightsStatus::ok;
}

WeightsStatus load_strong_book(const char* path, StrongBook& book) {
  // One byte more than any valid file, so that trailing bytes are seen.
  const std::size_t limit = FIXED_HEADER + MAX_DESCRIPTION_LENGTH + 4 +
                            std::size_t{MAX_STRONG_BOOK_POSITIONS} * ENTRY_BYTES + 4 + 1;
  std::vector<std::uint8_t> data;
  // Read in one go, but never more than the file holds: a book of ten
  // thousand positions is a fifth of a megabyte.
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The error is tested first because file_size then returns the largest value, and adding 1 would
  // wrap to 0. The minimum is taken before narrowing to size_t.
  const std::size_t wanted =
      error ? limit : static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, limit));
  if (const WeightsStatus status = read_data_file(path, wanted, data); status != WeightsStatus::ok)
    return status;
  return parse_strong_book(data.data(), data.size(), book);
}

std::string serialize_strong_book(const StrongBook& book) {
  std::string out(MAGIC, sizeof MAGIC);
  append_le(out, STRONG_BOOK_FORMAT_VERSION, 4);
  // Cut to the length the parser accepts, so a long description does not make the file unreadable.
  const std::size_t length =
      std::min<std::size_t>(book.description().size(), MAX_DESCRIPTION_LENGTH);
  append_le(out, length, 4);
  out.append(book.description(), 0, length);
  append_le(out, book.entries().size(), 4);
  for (const StrongBookEntry& entry : book.entries()) {
    append_le(out, entry.mover, 8);
    append_le(out, entry.opponent, 8);
    append_le(out, static_cast<std::uint16_t>(entry.value), 2);
    out.push_back(static_cast<char>(entry.flags));
  }
  // The checksum is computed before its own four bytes are appended, so it covers what precedes
  // it.
  append_le(out, crc32_of(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()), 4);
  return out;
}

bool save_strong_book(const char* path, const StrongBook& book) {
  const std::string bytes = serialize_strong_book(book);
  // In the same folder as path, so that the rename stays within one file system.
  const std::string temporary = std::string(path) + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first in the test so that the file is closed even after a short write; its own
  // failure counts too, as buffered bytes may be written only then.
  if (std::fclose(file) != 0 || !written) return false;
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}
