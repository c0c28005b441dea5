/*
 * Pins the marker double for absent values by bit pattern and checks that IsMissing matches only
 * that exact value.
 */
#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

TEST(MissingValues, DoubleMarkerHasItsFixedBitsAndIsNotTheLargestDouble) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &kMissingValue, sizeof bits);
  EXPECT_EQ(bits, 0x7FEFFFFFD7B9609AULL);
  EXPECT_DOUBLE_EQ(kMissingValue, 1.797693e308);
  EXPECT_LT(kMissingValue, std::numeric_limits<double>::max());
}

TEST(MissingValues, IsMissingComparesExactly) {
  EXPECT_TRUE(IsMissing(kMissingValue));
  // Agrees with the marker to about seven digits, so a tolerance-based comparison would wrongly
  // accept it.
  EXPECT_FALSE(IsMissing(1.7976929e308));
  EXPECT_FALSE(IsMissing(std::numeric_limits<double>::max()));
  EXPECT_FALSE(IsMissing(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(IsMissing(0.0));
}
