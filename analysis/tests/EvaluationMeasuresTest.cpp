// Pearson correlation of two arrays with missing values skipped.
#include "analysis/EvaluationMeasures.h"

#include "foundation/MissingValues.h"
#include "foundation/OoFloatArray.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(EvaluationMeasures, PairwiseCorrelation) {
  const double x[] = {1, 2, 3, 4};
  const double up[] = {2, 4, 6, 8};
  const double down[] = {8, 6, 4, 2};
  EXPECT_NEAR(PairwiseCorrelation(x, 4, up, 4), 1.0, 1e-15);
  EXPECT_NEAR(PairwiseCorrelation(x, 4, down, 4), -1.0, 1e-15);
  EXPECT_EQ(PairwiseCorrelation(x, 4, up, 3), 0.0);
  // Hand-worked: s_xy = 5, s_xx = 2, s_yy = 38 / 3.
  const double y[] = {2, 4, 7, 100};
  EXPECT_NEAR(PairwiseCorrelation(x, 3, y, 3), 5.0 / std::sqrt(2.0 * 38.0 / 3.0), 1e-15);
}

TEST(EvaluationMeasures, MissingPositionsAreSkipped) {
  const OoFloatArray x{1, kMissingValue, 2, 3, 4};
  const OoFloatArray y{2, 5, 4, kMissingValue, 8};
  // Pairs (1, 2), (2, 4), (4, 8).
  EXPECT_NEAR(ArrayCorrelation(x, y), 1.0, 1e-15);
}

TEST(EvaluationMeasures, ConstantOrEmptyHasNoCorrelation) {
  EXPECT_TRUE(IsMissing(ArrayCorrelation(OoFloatArray{1, 2, 3}, OoFloatArray{4, 4, 4})));
  EXPECT_TRUE(IsMissing(ArrayCorrelation(OoFloatArray{1, 1, 1}, OoFloatArray{1, 2, 3})));
  EXPECT_TRUE(IsMissing(ArrayCorrelation(OoFloatArray(), OoFloatArray())));
  EXPECT_TRUE(IsMissing(ArrayCorrelation(OoFloatArray{kMissingValue}, OoFloatArray{1})));
}
