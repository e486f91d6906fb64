// The root's loop, shared by both searches. The root must return the value
// of the rules and write the first move of its list that attains it. The
// moves are tried best guess first, each after the first with a null window
// against the best value so far: a move later in the list than the one
// holding that value must beat it, a move earlier in the list takes over on
// a tie. So the move held at the end is the first of the list that attains
// the value, with no second pass over the list.
#ifndef OTHELLO_SEARCH_ROOT_SEARCH_H_
#define OTHELLO_SEARCH_ROOT_SEARCH_H_

#include <array>
#include <cassert>

#include "search/movegen.h"

// child(i, alpha, beta) is the value of the position after list move i,
// exact when inside the window, otherwise a bound on the side it fell;
// guess(i) ranks the moves, greatest first, in the order they are tried.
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
  Score low = alpha, high = beta;
  int best = -1;  // the move that holds the value, if any beat the bound
  for (int k = 0; k < list.count && low < high; ++k) {
    const int i = order[k];
    // Once a move beat the bound, low and high are inside the int range on
    // the side they moved, so low - 1 and high + 1 do not overflow.
    if (turn == BLACK) {
      Score v;
      if (best < 0) {
        v = child(i, low, high);
      } else if (i < best) {
        v = child(i, low - 1, low);
        if (v >= low) {  // at least a tie, which this move wins
          if (v == low) v = child(i, low, low + 1);
          if (v > low && v < high) v = child(i, v - 1, high);
          if (v <= low) best = i;
        }
      } else {
        v = child(i, low, low + 1);
        if (v > low && v < high) v = child(i, v - 1, high);
      }
      if (v > low) low = v, best = i;
    } else {
      Score v;
      if (best < 0) {
        v = child(i, low, high);
      } else if (i < best) {
        v = child(i, high, high + 1);
        if (v <= high) {  // at least a tie, which this move wins
          if (v == high) v = child(i, high - 1, high);
          if (v < high && v > low) v = child(i, low, v + 1);
          if (v >= high) best = i;
        }
      } else {
        v = child(i, high - 1, high);
        if (v < high && v > low) v = child(i, low, v + 1);
      }
      if (v < high) high = v, best = i;
    }
  }
  const Score value = turn == BLACK ? low : high;
  // Nothing beat the bound: the first move stays, as in the rules.
  const int select = best < 0 ? 0 : best;
  row = list.moves[select].square / 8;
  col = list.moves[select].square % 8;
  return value;
}

#endif  // OTHELLO_SEARCH_ROOT_SEARCH_H_
