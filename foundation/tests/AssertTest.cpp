/*
 * Pins OO_ASSERT in both build settings: switched on, a failed condition ends the process with its
 * place, text and message; switched off, the condition is not even evaluated.
 */
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoFloatArray.h"

#include <gtest/gtest.h>

#if VQ10_ASSERTIONS_ENABLED

TEST(AssertDeathTest, FailedAssertionNamesPlaceConditionAndMessage) {
  const int count = 2;
  EXPECT_DEATH(OO_ASSERT(count < 1, "count too large"),
               "AssertTest\\.cpp:[0-9]+: assertion failed: count < 1: count too large");
}

TEST(AssertDeathTest, FloatArrayElementPastTheEndAborts) {
  OoFloatArray a{1.0, 2.0};
  EXPECT_DEATH(a.ElementPtr(2), "OoFloatArray element index out of range");
}

#else

TEST(Assert, ConditionIsNotEvaluatedWhenCompiledOut) {
  int evaluations = 0;
  // A condition must therefore have no side effect that the program relies on.
  OO_ASSERT(++evaluations > 5, "never tested");
  EXPECT_EQ(evaluations, 0);
}

#endif

TEST(Assert, TrueConditionPassesThrough) {
  int evaluations = 0;
  OO_ASSERT(++evaluations == 1 || VQ10_ASSERTIONS_ENABLED == 0, "evaluated once when enabled");
  EXPECT_EQ(evaluations, VQ10_ASSERTIONS_ENABLED ? 1 : 0);
}
