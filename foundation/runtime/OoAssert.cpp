/*
 * Prints the failure, flushes stderr and aborts, so it does not return to the caller.
 */
#include "foundation/runtime/OoAssert.h"

#include <cstdio>
#include <cstdlib>

void OoAssertFailed(const char* file, int line, const char* condition, const char* message) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}
