// The fuzz targets' one check: a broken property stops the run with the
// property's name, which libFuzzer then reports with the input.
#ifndef OTHELLO_FUZZ_FUZZ_CHECK_H_
#define OTHELLO_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

#endif  // OTHELLO_FUZZ_FUZZ_CHECK_H_
