/*
 * Gives the shared counter its one definition, zero before any search.
 */
#include "search/node_count.h"

std::uint64_t search_nodes = 0;
