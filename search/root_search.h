// The root's loop, shared by both searches. The root must return the value
// of the rules and write the first move of its list that attains it. The
// value is found first, with the moves tried best guess first; then the list
// is walked in its own order, each move tested with a null window against
// that value, and the first that reaches it is the rules' move.
#ifndef OTHELLO_SEARCH_ROOT_SEARCH_H_
#define OTHELLO_SEARCH_ROOT_SEARCH_H_

#include <array>
#include <cassert>

#include "search/movegen.h"

// child(i, alpha, beta) is the value of the position after list move i,
// exact when inside the window, otherwise a bound on the side it fell;
// guess(i) ranks the moves for the first pass, greatest first.
//
// Exact for any window that holds the root's value, as the driver's full
// int window does. A root whose value is at or beyond the bound it moves
// (alpha for BLACK, beta for WHITE) keeps that bound and its first move, as
// the rules do; a value beyond the other bound comes back as a bound only.
template <class Child, class Guess>
Score search_root_list(const CandidateList& list, int turn, Score alpha, Score beta, int& row,
                       int& col, Child child, Guess guess) {
  assert(list.count >= 0 && list.count <= MAX_MOVES);
  if (list.count == 0) return turn == BLACK ? alpha : beta;  // the driver never asks
  std::array<int, MAX_MOVES> order, keys;
  for (int i = 0; i < list.count; ++i) {
    int j = i;
    const int key = guess(i);
    for (; j > 0 && keys[j - 1] < key; --j) {
      order[j] = order[j - 1];
      keys[j] = keys[j - 1];
    }
    order[j] = i;
    keys[j] = key;
  }
  // First pass: the value, with a principal-variation search.
  Score low = alpha, high = beta;
  int best = -1;  // the move that set the value, if any beat the bound
  for (int k = 0; k < list.count && low < high; ++k) {
    const int i = order[k];
    if (turn == BLACK) {
      Score v = best < 0 ? child(i, low, high) : child(i, low, low + 1);
      if (best >= 0 && v > low && v < high) v = child(i, v - 1, high);
      if (v > low) low = v, best = i;
    } else {
      Score v = best < 0 ? child(i, low, high) : child(i, high - 1, high);
      if (best >= 0 && v < high && v > low) v = child(i, low, v + 1);
      if (v < high) high = v, best = i;
    }
  }
  const Score value = turn == BLACK ? low : high;
  // Second pass: an earlier move in list order that attains the value too.
  // Nothing beat the bound: the first move stays, as in the rules.
  int select = best < 0 ? 0 : best;
  if (best > 0 && low < high) {
    for (int i = 0; i < best; ++i) {
      const bool attains =
          turn == BLACK ? child(i, value - 1, value) >= value : child(i, value, value + 1) <= value;
      if (attains) {
        select = i;
        break;
      }
    }
  }
  row = list.moves[select].square / 8;
  col = list.moves[select].square % 8;
  return value;
}

#endif  // OTHELLO_SEARCH_ROOT_SEARCH_H_
