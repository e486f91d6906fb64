/*
 * Exercises lookup, move listing, child positions, the byte format and disk files on one small
 * book of five positions: the start, the position after f5 and its three replies. small_book()
 * builds it through the same canonical_position and book_child that the library uses, so the
 * expected values follow from the few numbers set there. The damage test alters serialized bytes
 * and, where a later check is the target, calls reseal() so that the checksum does not reject the
 * file first.
 */
#include "book/strong_book.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "learned/patterns.h"
#include "testing/temp_folder.h"

namespace {

// Squares count as row * 8 + col, so these are e4 and d5, and the opponent below holds d4 and e5.
constexpr Bitboard START_MOVER = (1ULL << 28) | (1ULL << 35);
constexpr Bitboard START_OPPONENT = (1ULL << 27) | (1ULL << 36);

// Stores the canonical image, so callers may give a position in any orientation. The value needs
// no change, since a symmetry leaves the side to move alone.
StrongBookEntry entry_for(Bitboard mover, Bitboard opponent, int value, std::uint8_t flags = 0) {
  const auto [m, o] = canonical_position(mover, opponent);
  return {m, o, static_cast<std::int16_t>(value), flags};
}

// The start position expanded (its four moves are one position under the
// symmetries), and that position expanded into its three replies.
StrongBook small_book() {
  // Worth -10 to the side to move, the negative of the 10 given to the position after f5.
  std::vector<StrongBookEntry> entries = {
      entry_for(START_MOVER, START_OPPONENT, -10, STRONG_BOOK_EXPANDED)};
  // Dereferenced without a test because the opponent has replies after f5, so a child exists.
  const BookChild after_f5 = *book_child(START_MOVER, START_OPPONENT, 4 * 8 + 5);
  entries.push_back(
      entry_for(after_f5.next_mover, after_f5.next_opponent, 10, STRONG_BOOK_EXPANDED));
  // The replies get -30, -10 and 10 in square order, each for the side to move after the reply.
  // Seen by the replier they are 30, 10 and -10.
  int value = -30;
  for (Bitboard legal = legal_moves(after_f5.next_mover, after_f5.next_opponent); legal;
       legal &= legal - 1) {
    const BookChild reply =
        *book_child(after_f5.next_mover, after_f5.next_opponent, std::countr_zero(legal));
    entries.push_back(entry_for(reply.next_mover, reply.next_opponent, value, STRONG_BOOK_SOLVED));
    value += 20;
  }
  // Square order says nothing about the order of canonical images, and find() needs the latter for
  // its binary search. This is the same order as the library's own comparison.
  std::sort(entries.begin(), entries.end(), [](const StrongBookEntry& a, const StrongBookEntry& b) {
    return std::pair{a.mover, a.opponent} < std::pair{b.mover, b.opponent};
  });
  return StrongBook(entries, "test book");
}

std::vector<std::uint8_t> bytes_of(const StrongBook& book) {
  const std::string s = serialize_strong_book(book);
  return {s.begin(), s.end()};
}

// Sets the file's checksum to match its (changed) bytes.
void reseal(std::vector<std::uint8_t>& data) {
  // The last four bytes are the checksum itself, so they are left out of the sum and then
  // overwritten, lowest byte first.
  const std::uint32_t crc = crc32_of(data.data(), data.size() - 4);
  for (int i = 0; i < 4; ++i) data[data.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

TEST(StrongBook, FindsEveryImageOfAPositionAndNothingElse) {
  const StrongBook book = small_book();
  const BookChild after_f5 = *book_child(START_MOVER, START_OPPONENT, 4 * 8 + 5);
  // Both boards take the same symmetry; the stored image is one of the eight, and the others must
  // lead to it.
  for (int symmetry = 0; symmetry < 8; ++symmetry) {
    const StrongBookEntry* found = book.find(symmetric_bitboard(after_f5.next_mover, symmetry),
                                             symmetric_bitboard(after_f5.next_opponent, symmetry));
    ASSERT_NE(found, nullptr) << symmetry;
    EXPECT_EQ(found->value, 10);
  }
  // The same discs with the other side to move are another position.
  EXPECT_EQ(book.find(after_f5.next_opponent, after_f5.next_mover), nullptr);
}

TEST(StrongBook, MovesComeBestFirstWithTheMoversValues) {
  const StrongBook book = small_book();
  // Every opening move reaches the same position, worth 10 to the replier.
  const std::vector<StrongBookMove> openings = strong_book_moves(book, START_MOVER, START_OPPONENT);
  ASSERT_EQ(openings.size(), 4u);
  // The child's 10 changes sign because the turn passes to the other side.
  for (const StrongBookMove& move : openings) EXPECT_EQ(move.value, -10);
  const BookChild after_f5 = *book_child(START_MOVER, START_OPPONENT, 4 * 8 + 5);
  const std::vector<StrongBookMove> replies =
      strong_book_moves(book, after_f5.next_mover, after_f5.next_opponent);
  ASSERT_EQ(replies.size(), 3u);
  // The stored -30, -10 and 10 are negated and then sorted downwards.
  EXPECT_EQ(replies[0].value, 30);
  EXPECT_EQ(replies[1].value, 10);
  EXPECT_EQ(replies[2].value, -10);
  EXPECT_TRUE(replies[0].solved);
  // A leaf has no moves to give.
  const BookChild leaf =
      *book_child(after_f5.next_mover, after_f5.next_opponent, replies[0].square);
  // The leaf is in the book but flagged only as solved, so the missing expanded flag, not a failed
  // lookup, empties the list.
  EXPECT_TRUE(strong_book_moves(book, leaf.next_mover, leaf.next_opponent).empty());
}

TEST(StrongBook, ChildAfterAMoveFollowsAPassAndStopsAtTheEnd) {
  constexpr Bitboard A1 = 1ULL << 0, B1 = 1ULL << 1, C1 = 1ULL << 2, G8 = 1ULL << 62,
                     H8 = 1ULL << 63;
  // Black takes b1 with c1 each time.
  // Then white has no move but black does (f8): the pass is followed.
  const std::optional<BookChild> pass = book_child(A1 | H8, B1 | G8, 2);
  ASSERT_TRUE(pass);
  // Black moves again, so a value for next_mover is already one for Black and keeps its sign.
  EXPECT_EQ(pass->sign, 1);
  EXPECT_EQ(pass->next_mover, A1 | B1 | C1 | H8);
  EXPECT_EQ(pass->next_opponent, G8);
  // Then nobody can move: the game is over, no position follows.
  EXPECT_FALSE(book_child(A1, B1, 2));
  // An ordinary move hands the turn over.
  const std::optional<BookChild> f5 = book_child(START_MOVER, START_OPPONENT, 4 * 8 + 5);
  ASSERT_TRUE(f5);
  EXPECT_EQ(f5->sign, -1);
  // Two discs, the one placed on f5 and the one flipped on e5 make four; the other side keeps only
  // d4.
  EXPECT_EQ(std::popcount(f5->next_opponent), 4);
  EXPECT_EQ(std::popcount(f5->next_mover), 1);
}

TEST(StrongBook, RoundTripsThroughItsFile) {
  const StrongBook book = small_book();
  const std::vector<std::uint8_t> data = bytes_of(book);
  StrongBook read;
  ASSERT_EQ(parse_strong_book(data.data(), data.size(), read), WeightsStatus::ok);
  EXPECT_EQ(read.description(), "test book");
  ASSERT_EQ(read.entries().size(), book.entries().size());
  // Entries are compared by index, so their order must survive as well as their fields. The
  // negative values also test the sign of the 16-bit field.
  for (std::size_t i = 0; i < read.entries().size(); ++i) {
    EXPECT_EQ(read.entries()[i].mover, book.entries()[i].mover);
    EXPECT_EQ(read.entries()[i].opponent, book.entries()[i].opponent);
    EXPECT_EQ(read.entries()[i].value, book.entries()[i].value);
    EXPECT_EQ(read.entries()[i].flags, book.entries()[i].flags);
  }
}

TEST(StrongBook, RefusesEveryDamageAndKeepsTheBookItHad) {
  const std::vector<std::uint8_t> good = bytes_of(small_book());
  // 16 bytes of fixed header, 9 of description and 4 of count put the first entry at byte 29; byte
  // 28 is the highest byte of the count.
  const std::size_t first_entry = 8 + 4 + 4 + std::string("test book").size() + 4;
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    WeightsStatus expected;
  };
  // Cases without reseal() must fail on size, magic or checksum; the resealed ones have a matching
  // checksum and reach the check they are named for.
  const std::vector<Case> cases = {
      {"empty", [](auto& d) { d.clear(); }, WeightsStatus::bad_header},
      {"another magic", [](auto& d) { d[3] = 'X'; }, WeightsStatus::bad_header},
      {"cut in the header", [](auto& d) { d.resize(10); }, WeightsStatus::truncated},
      {"cut in the positions", [](auto& d) { d.resize(d.size() - 10); }, WeightsStatus::truncated},
      {"a byte too many", [](auto& d) { d.push_back(0); }, WeightsStatus::bad_header},
      {"a flipped bit", [=](auto& d) { d[first_entry + 3] ^= 4; }, WeightsStatus::bad_checksum},
      {"another version",
       [](auto& d) {
         // Byte 8 is the lowest byte of the version. Without the new checksum the result would be
         // bad_checksum.
         d[8] = 9;
         reseal(d);
       },
       WeightsStatus::bad_version},
      {"a huge count",
       [=](auto& d) {
         // Makes the count exceed the limit, which is tested before the size, so the answer is
         // bad_header and not truncated.
         d[first_entry - 1] = 0x7f;
         reseal(d);
       },
       WeightsStatus::bad_header},
      {"a huge description",
       [](auto& d) {
         // Byte 15 is the highest byte of the description length, which is likewise refused before
         // the size is compared.
         d[15] = 0x7f;
         reseal(d);
       },
       WeightsStatus::bad_header},
      {"an unknown flag",
       [=](auto& d) {
         // Flags are the last of an entry's 19 bytes, after two boards of 8 and a value of 2.
         d[first_entry + 18] |= 0x80;
         reseal(d);
       },
       WeightsStatus::bad_header},
      {"positions out of order",
       [=](auto& d) {
         // Exchanges the first two whole entries, so each remains valid by itself and only their
         // order is wrong.
         std::swap_ranges(d.begin() + first_entry, d.begin() + first_entry + 19,
                          d.begin() + first_entry + 19);
         reseal(d);
       },
       WeightsStatus::bad_header},
      {"a position not in its canonical image",
       [=](auto& d) {
         // The last position's discs turned half a turn: found by no lookup.
         const std::size_t at = d.size() - 4 - 19;
         // Part 0 is the mover and part 1 the opponent. Both are turned alike, so the position
         // stays playable and only its image is wrong.
         for (int part = 0; part < 2; ++part) {
           Bitboard b = 0;
           for (int i = 7; i >= 0; --i) b = b << 8 | d[at + 8 * part + i];
           b = symmetric_bitboard(b, 3);
           for (int i = 0; i < 8; ++i)
             d[at + 8 * part + i] = static_cast<std::uint8_t>(b >> (8 * i));
         }
         reseal(d);
       },
       WeightsStatus::bad_header},
      {"sides overlapping",
       [=](auto& d) {
         // Byte 3 of a board holds squares 24 to 31; the mover's discs there are given to the
         // opponent too.
         d[first_entry + 8 + 3] |= d[first_entry + 3];
         reseal(d);
       },
       WeightsStatus::bad_header},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> data = good;
    c.damage(data);
    // Starts from a filled book, so that a parser which cleared or replaced it before failing
    // would change the count.
    StrongBook book = small_book();
    const std::size_t before = book.entries().size();
    EXPECT_EQ(parse_strong_book(data.data(), data.size(), book), c.expected) << c.name;
    EXPECT_EQ(book.entries().size(), before) << c.name;
  }
}

TEST(StrongBook, FilesOnDisk) {
  TempFolder folder;
  const std::string path = (folder.path() / "strong_book.dat").string();
  StrongBook book;
  EXPECT_EQ(load_strong_book(path.c_str(), book), WeightsStatus::missing);
  EXPECT_EQ(load_strong_book(folder.path().string().c_str(), book),
            WeightsStatus::not_regular_file);
  ASSERT_TRUE(save_strong_book(path.c_str(), small_book()));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  ASSERT_EQ(load_strong_book(path.c_str(), book), WeightsStatus::ok);
  EXPECT_EQ(book.entries().size(), small_book().entries().size());
  // One byte short of the size the header implies, so the file is refused as truncated before its
  // checksum is compared.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
  StrongBook kept = small_book();
  EXPECT_EQ(load_strong_book(path.c_str(), kept), WeightsStatus::truncated);
}

}  // namespace
