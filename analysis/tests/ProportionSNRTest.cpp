/*
 * Checks the signal-to-noise ratio of a proportion response against values worked out by hand. One
 * example record feeds most cases: first each of the three approximations alone, then their mean
 * over the enabled ones, then the reduction by a variance ratio. The last case leaves the range
 * where the arcsine and logit signals exist.
 */
#include "analysis/ProportionSNR.h"

#include "foundation/MissingValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vqx::ProportionSNR;

// p-bar 0.5, delta 0.1, 50 samples per run, run variation 2 %.
ProportionSNR Example(bool normal, bool arcsine, bool logit, double varianceRatio = kMissingValue)
{
  return ProportionSNR(0.5, 0.1, 50, 2.0, normal, arcsine, logit, varianceRatio);
}

TEST(ProportionSNRTest, EachMethodByHand)
{
  // Run variance (0.02 * 0.5)^2 + 0.25/50 = 0.0051.
  const ProportionSNR snr = Example(true, true, true);
  EXPECT_NEAR(snr.NormalRatio(), 0.1 / std::sqrt(0.0051), 1e-12);
  EXPECT_NEAR(snr.NormalRatio(), 1.40028008, 1e-8);
  EXPECT_NEAR(snr.ArcsineRatio(), 1.40262445, 1e-8);
  EXPECT_NEAR(snr.LogitRatio(), 1.40497589, 1e-8);
}

// Disabled methods leave both the sum and the count, so normal with logit divides by 2. With no
// method enabled the ratio is 0.0, not missing.
TEST(ProportionSNRTest, MeanOfTheEnabledMethods)
{
  struct Case {
    bool normal, arcsine, logit;
    double expected;
  };
  const Case cases[] = {
      {true, true, true, 1.4026268082520972},
      {true, false, false, 1.40028008},
      {false, true, false, 1.40262445},
      {false, false, true, 1.40497589},
      {true, false, true, (1.40028008 + 1.40497589) / 2},
      {false, false, false, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Example(c.normal, c.arcsine, c.logit).GetRatio(), c.expected, 1e-8)
        << c.normal << c.arcsine << c.logit;
}

TEST(ProportionSNRTest, VarianceRatioDividesBySqrtOfOnePlusItsInverse)
{
  // Ratio 1 divides by sqrt(1 + 1/1) = sqrt(2), and ratio 4 by sqrt(1 + 1/4) = sqrt(1.25).
  EXPECT_NEAR(Example(true, true, true, 1.0).GetRatio(), 1.4026268082520972 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(Example(true, false, false, 4.0).GetRatio(), 1.40028008 / std::sqrt(1.25), 1e-8);
}

// Here 0.9 + 0.4 / 2 = 1.1. An undefined method makes the whole mean missing instead of being left
// out of it.
TEST(ProportionSNRTest, UndefinedProportionsGiveMissing)
{
  // p + d/2 beyond 1: the arcsine and logit signals are undefined.
  EXPECT_TRUE(IsMissing(ProportionSNR(0.9, 0.4, 50, 2.0, true, true, true, kMissingValue).GetRatio()));
  // The normal approximation alone stays defined there.
  EXPECT_FALSE(IsMissing(ProportionSNR(0.9, 0.4, 50, 2.0, true, false, false, kMissingValue).GetRatio()));
}

}  // namespace
