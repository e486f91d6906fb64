// The node count of the fast searches. Each entry call (search_midgame,
// search_endgame) sets it to 0 and every node it visits adds one, so after a
// call it holds that call's nodes: the bench's measure of work and the sum
// behind its signature. The searches never read it.
#ifndef OTHELLO_SEARCH_NODE_COUNT_H_
#define OTHELLO_SEARCH_NODE_COUNT_H_

#include <cstdint>

extern std::uint64_t search_nodes;

#endif  // OTHELLO_SEARCH_NODE_COUNT_H_
