// The learned levels' shipped book answers the player in the opening: for a
// player of either colour who may play any move, every position of the
// first eight moves where the computer is to move is expanded in the book, as
// long as the computer has kept to moves any learned level may choose
// (within the widest of their margins of the best).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/bitboard.h"
#include "book/strong_book.h"
#include "engine/policy.h"
#include "learned/pattern_eval.h"

namespace {

constexpr int COVERED_MOVES = 8;

int widest_margin() {
  int widest = 0;
  for (const PlayPolicy& policy : PLAY_POLICIES) widest = std::max(widest, policy.strong_book_margin);
  return widest * EVAL_SCALE / 100;
}

std::string square_name(int square) {
  return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

struct Walk {
  const StrongBook& book;
  int margin;
  std::set<std::tuple<Bitboard, Bitboard, bool>> seen;  // each position once for each side
  long answered = 0;
  std::string missing;  // the first line the book does not answer

  void visit(Bitboard mover, Bitboard opponent, bool computer, int played, const std::string& line) {
    if (played > COVERED_MOVES || !missing.empty()) return;
    const auto canonical = canonical_position(mover, opponent);
    if (!seen.insert({canonical.first, canonical.second, computer}).second) return;
    if (computer) {
      const std::vector<StrongBookMove> moves = strong_book_moves(book, mover, opponent);
      if (moves.empty()) {
        missing = line.empty() ? "the start" : line;
        return;
      }
      ++answered;
      for (const StrongBookMove& move : moves) {
        if (move.value < moves.front().value - margin) break;
        follow(mover, opponent, move.square, computer, played, line);
      }
      return;
    }
    for (Bitboard legal = legal_moves(mover, opponent); legal != 0; legal &= legal - 1)
      follow(mover, opponent, std::countr_zero(legal), computer, played, line);
  }

  void follow(Bitboard mover, Bitboard opponent, int square, bool computer, int played,
              const std::string& line) {
    const auto child = book_child(mover, opponent, square);
    if (!child) return;
    // After a pass the same side moves again.
    const bool next_computer = child->sign < 0 ? !computer : computer;
    visit(child->next_mover, child->next_opponent, next_computer, played + 1,
          line + square_name(square));
  }
};

TEST(ShippedStrongBook, AnswersEveryMoveOfThePlayerInTheOpening) {
  StrongBook book;
  ASSERT_EQ(WeightsStatus::ok, load_strong_book(SHIPPED_STRONG_BOOK, book));
  constexpr Bitboard BLACK_DISCS = (1ULL << 28) | (1ULL << 35);  // e4, d5
  constexpr Bitboard WHITE_DISCS = (1ULL << 27) | (1ULL << 36);  // d4, e5
  for (const bool computer_is_black : {true, false}) {
    Walk walk{book, widest_margin(), {}, 0, ""};
    walk.visit(BLACK_DISCS, WHITE_DISCS, computer_is_black, 0, "");
    EXPECT_EQ("", walk.missing) << (computer_is_black ? "computer black" : "computer white");
    // Every reply to the player's first moves makes for hundreds of them.
    EXPECT_GT(walk.answered, 100) << computer_is_black;
  }
}

}  // namespace
