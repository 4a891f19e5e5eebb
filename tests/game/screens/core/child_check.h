#pragma once
// For checks inside a child process of a death test: the first broken one is written to stderr and
// the child exits with 1, which the parent's exit-code expectation reports with that line.
#include <cstdio>
#include <cstdlib>

#define CHILD_CHECK(condition)                          \
  do {                                                  \
    if (!(condition)) {                                 \
      std::fprintf(stderr, "failed: %s\n", #condition); \
      std::fflush(stderr);                              \
      std::_Exit(1);                                    \
    }                                                   \
  } while (0)
