#include "numerics/ProportionSNR.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vqx::ProportionSNR;

// p-bar 0.5, delta 0.1, 50 samples per run, run variation 2 %.
ProportionSNR Example(bool normal, bool arcsine, bool logit, double avgRunsPerGroup = kMissingValue) {
  return ProportionSNR(0.5, 0.1, 50, 2.0, normal, arcsine, logit, avgRunsPerGroup);
}

// The example's ratios. Run spread 0.02 * 0.5 = 0.01, so the run variance is
// 0.01^2 + 0.5 * 0.5 / 50 = 0.0051 and the relative run variance
// 0.01^2 / 0.25 + 1 / 50 = 0.0204. Each value was computed in R 4.2 with
// options(digits = 17) from the call beside it.
// 0.1 / sqrt(0.0051)
constexpr double kNormal = 1.4002800840280096;
// (asin(sqrt(0.55)) - asin(sqrt(0.45))) / sqrt(0.0204 / 4)
constexpr double kArcsine = 1.4026244492097806;
// abs(qlogis(0.55) - qlogis(0.45)) / sqrt(0.0204 / 0.25)
constexpr double kLogit = 1.4049758915185020;
// mean(c(kNormal, kArcsine, kLogit))
constexpr double kMeanOfAll = 1.4026268082520974;
// mean(c(kNormal, kLogit))
constexpr double kMeanOfNormalAndLogit = 1.4026279877732559;

TEST(ProportionSNRTest, EachMethodByHand) {
  const ProportionSNR snr = Example(true, true, true);
  EXPECT_NEAR(snr.NormalRatio(), kNormal, 1e-12);
  EXPECT_NEAR(snr.ArcsineRatio(), kArcsine, 1e-12);
  EXPECT_NEAR(snr.LogitRatio(), kLogit, 1e-12);
}

TEST(ProportionSNRTest, MeanOfTheEnabledMethods) {
  struct Case {
    bool normal, arcsine, logit;
    double expected;
  };
  const Case cases[] = {
      {true, true, true, kMeanOfAll},
      {true, false, false, kNormal},
      {false, true, false, kArcsine},
      {false, false, true, kLogit},
      {true, false, true, kMeanOfNormalAndLogit},
      {false, false, false, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Example(c.normal, c.arcsine, c.logit).GetRatio(), c.expected, 1e-12)
        << c.normal << c.arcsine << c.logit;
}

TEST(ProportionSNRTest, RunsPerGroupDivideBySqrtOfOnePlusTheirInverse) {
  // R: mean(c(kNormal, kArcsine, kLogit)) / sqrt(1 / 1 + 1)
  EXPECT_NEAR(Example(true, true, true, 1.0).GetRatio(), 0.99180692758910127, 1e-12);
  // R: 0.1 / sqrt(0.0051) / sqrt(1 / 4 + 1)
  EXPECT_NEAR(Example(true, false, false, 4.0).GetRatio(), 1.2524485821702989, 1e-12);
  // R: mean(c(kNormal, kArcsine, kLogit)) / sqrt(1.25)
  EXPECT_NEAR(Example(true, true, true, 4.0).GetRatio(), 1.2545475561261010, 1e-12);
}

TEST(ProportionSNRTest, DefaultsAreTheExample) {
  const ProportionSNR snr;
  EXPECT_EQ(snr.GetPBar(), 0.5);
  EXPECT_EQ(snr.GetDifference(), 0.1);
  EXPECT_EQ(snr.GetSamplesPerRun(), 50);
  EXPECT_EQ(snr.GetRunVariation(), 2.0);
  EXPECT_TRUE(snr.GetUseNormal() && snr.GetUseArcsine() && snr.GetUseLogit());
  EXPECT_TRUE(IsMissing(snr.GetAvgRunsPerGroup()));
  EXPECT_NEAR(snr.GetRatio(), kMeanOfAll, 1e-12);
}

TEST(ProportionSNRTest, OnlyTheLogitRatioTakesTheAbsoluteValue) {
  const ProportionSNR snr(0.5, -0.1, 50, 2.0, true, true, true, kMissingValue);
  EXPECT_NEAR(snr.NormalRatio(), -kNormal, 1e-12);
  EXPECT_NEAR(snr.ArcsineRatio(), -kArcsine, 1e-12);
  EXPECT_NEAR(snr.LogitRatio(), kLogit, 1e-12);
  // R: mean(c(-kNormal, -kArcsine, kLogit))
  EXPECT_NEAR(snr.GetRatio(), -0.4659762139064294, 1e-12);
}

TEST(ProportionSNRTest, SettersFallBackToTheDefaultsForMissingValues) {
  ProportionSNR snr(0.3, 0.2, 10, 5.0, true, false, true, 4.0);
  EXPECT_TRUE(snr.SetPBar(kMissingValue));
  EXPECT_TRUE(snr.SetDifference(kMissingValue));
  EXPECT_TRUE(snr.SetRunVariation(kMissingValue));
  EXPECT_TRUE(snr.SetSamplesPerRun(kMissingInt));
  EXPECT_TRUE(snr.Equals(ProportionSNR(0.5, 0.1, 50, 2.0, true, false, true, 4.0)));
  EXPECT_FALSE(snr.SetPBar(0.4));
  EXPECT_FALSE(snr.SetSamplesPerRun(20));
  EXPECT_EQ(snr.GetPBar(), 0.4);
  EXPECT_EQ(snr.GetSamplesPerRun(), 20);
}

TEST(ProportionSNRTest, EqualityComparesEveryInput) {
  const ProportionSNR base;
  ProportionSNR withGroups;
  withGroups.SetAvgRunsPerGroup(4.0);
  EXPECT_FALSE(base.Equals(withGroups));
  EXPECT_TRUE(base.Equals(ProportionSNR()));  // both without groups
  ProportionSNR noLogit;
  noLogit.SetUseLogit(false);
  EXPECT_FALSE(base.Equals(noLogit));
}

TEST(ProportionSNRTest, UndefinedProportionsGiveMissing) {
  // p + d/2 beyond 1: the arcsine and logit signals are undefined.
  EXPECT_TRUE(IsMissing(ProportionSNR(0.9, 0.4, 50, 2.0, true, true, true, kMissingValue).GetRatio()));
  // The normal approximation alone stays defined there.
  EXPECT_FALSE(IsMissing(ProportionSNR(0.9, 0.4, 50, 2.0, true, false, false, kMissingValue).GetRatio()));
}

}  // namespace
