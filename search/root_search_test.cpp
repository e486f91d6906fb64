// The root's loop against children whose values are known: it must return
// the best value and the first move of the list that attains it, whatever
// order the guesses give and however loosely the children answer outside
// their window.
#include "search/root_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "board/board.h"

namespace {

// How a fake child answers a window that does not hold its value.
enum class Answer {
  EXACT,       // always the value itself
  WINDOW_EDGE  // the window's edge it fell beyond: the loosest valid bound
};

struct Outcome {
  Score value;
  int move;
  int calls;
};

Outcome run_root(const std::vector<Score>& values, const std::vector<int>& guesses, int turn,
                 Score alpha, Score beta, Answer answer) {
  CandidateList list;
  list.count = static_cast<int>(values.size());
  for (int i = 0; i < list.count; ++i) list.moves[i].square = i;
  int calls = 0;
  const auto child = [&](int i, Score a, Score b) {
    EXPECT_LT(a, b);
    ++calls;
    const Score v = values[i];
    if (answer == Answer::WINDOW_EDGE) return std::clamp(v, a, b);
    return v;
  };
  const auto guess = [&](int i) { return guesses[i]; };
  int row = -1, col = -1;
  const Score value = search_root_list(list, turn, alpha, beta, row, col, child, guess);
  return {value, row * 8 + col, calls};
}

// The rules' root: the best value for turn and the first move attaining it;
// a value at or beyond the bound turn moves keeps the bound and move 0.
Outcome rules_root(const std::vector<Score>& values, int turn, Score alpha, Score beta) {
  int move = 0;
  Score value = turn == BLACK ? alpha : beta;
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    if (turn == BLACK ? values[i] > value : values[i] < value) value = values[i], move = i;
  }
  return {value, move, 0};
}

TEST(RootSearch, FirstMoveOfTheListAttainingTheValue) {
  std::uint64_t state = 12345;
  const auto next = [&](int range) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(range));
  };
  for (int round = 0; round < 4000; ++round) {
    const int count = 1 + next(12);
    std::vector<Score> values(count);
    std::vector<int> guesses(count);
    // Few distinct values, so that ties are the rule rather than the exception.
    for (int i = 0; i < count; ++i) values[i] = 100 * (next(7) - 3);
    for (int i = 0; i < count; ++i) guesses[i] = next(5);
    const int turn = round % 2 == 0 ? BLACK : WHITE;
    const Answer answer = round % 4 < 2 ? Answer::EXACT : Answer::WINDOW_EDGE;
    SCOPED_TRACE(testing::Message() << "round " << round);
    const Outcome got = run_root(values, guesses, turn, INT_MIN, INT_MAX, answer);
    const Outcome want = rules_root(values, turn, INT_MIN, INT_MAX);
    EXPECT_EQ(got.value, want.value);
    EXPECT_EQ(got.move, want.move);
    // One test per move, plus at most two more where a move takes over.
    EXPECT_LE(got.calls, 3 * count);
  }
}

TEST(RootSearch, BoundsTheRulesKeep) {
  struct Case {
    std::vector<Score> values;
    int turn;
    Score alpha, beta;
    Score value;
    int move;
  };
  const Case cases[] = {
      // Nothing beats the bound the side moves: the bound and the first move.
      {{-300, -500, -300}, BLACK, -300, 1000, -300, 0},
      {{400, 600, 400}, WHITE, -1000, 400, 400, 0},
      // Inside the window: the first of the tied moves, wherever it stands.
      {{-300, 200, 200, 100}, BLACK, -1000, 1000, 200, 1},
      {{300, -200, 100, -200}, WHITE, -1000, 1000, -200, 1},
      {{0, 0, 0}, BLACK, -1000, 1000, 0, 0},
  };
  for (const Case& c : cases) {
    for (const Answer answer : {Answer::EXACT, Answer::WINDOW_EDGE}) {
      // Guesses that put the last move first, so that earlier moves come later.
      std::vector<int> guesses(c.values.size());
      for (std::size_t i = 0; i < guesses.size(); ++i) guesses[i] = static_cast<int>(i);
      const Outcome got = run_root(c.values, guesses, c.turn, c.alpha, c.beta, answer);
      EXPECT_EQ(got.value, c.value);
      EXPECT_EQ(got.move, c.move);
    }
  }
}

}  // namespace
