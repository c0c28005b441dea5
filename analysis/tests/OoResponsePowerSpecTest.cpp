// The power inputs of a response: the continuous ratio, the record that holds
// both ratios and its loading from the math preferences.
#include "analysis/power/OoResponsePowerSpec.h"

#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ContinuousSNRTest, RatioAndDefaults) {
  const vqx::ContinuousSNR defaults;
  EXPECT_EQ(defaults.GetRatio(), 2.0);
  // The ratio is delta over sigma, in that argument order: 3.0 / 1.5 = 2.0 here and 1.0 / 4.0 =
  // 0.25 below.
  EXPECT_EQ(vqx::ContinuousSNR(3.0, 1.5).GetRatio(), 2.0);
  EXPECT_EQ(vqx::ContinuousSNR(1.0, 4.0).GetRatio(), 0.25);
}

// Each setter returns true when it had to replace a missing input. The replacement is the default
// (sigma 1.0, delta 2.0), not the value held before, which is why the record starts from 5.0 and
// 3.0.
TEST(ContinuousSNRTest, MissingInputsFallBackToTheDefaults) {
  vqx::ContinuousSNR snr(5.0, 3.0);
  EXPECT_TRUE(snr.SetSigma(kMissingValue));
  EXPECT_EQ(snr.GetSigma(), 1.0);
  EXPECT_FALSE(snr.SetSigma(0.5));
  EXPECT_EQ(snr.GetSigma(), 0.5);
  EXPECT_TRUE(snr.SetDelta(kMissingValue));
  EXPECT_EQ(snr.GetDelta(), 2.0);
  EXPECT_FALSE(snr.SetDelta(0.75));
  EXPECT_EQ(snr.GetDelta(), 0.75);
}

TEST(ContinuousSNRTest, EqualityOfBothInputs) {
  EXPECT_TRUE(vqx::ContinuousSNR(2.0, 1.0).Equals(vqx::ContinuousSNR()));
  EXPECT_FALSE(vqx::ContinuousSNR(2.0, 1.5).Equals(vqx::ContinuousSNR()));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN never compares equal to NaN, so two records built from the same NaN delta still differ.
  EXPECT_FALSE(vqx::ContinuousSNR(nan, 1.0).Equals(vqx::ContinuousSNR(nan, 1.0)));
}

TEST(OoResponsePowerSpecTest, DefaultsAreContinuous) {
  const OoResponsePowerSpec spec;
  EXPECT_EQ(spec.GetResponseType(), kResponseContinuous);
  EXPECT_TRUE(spec.GetContinuousSNR().Equals(vqx::ContinuousSNR(2.0, 1.0)));
  EXPECT_TRUE(spec.GetProportionSNR().Equals(vqx::ProportionSNR()));
  EXPECT_EQ(spec.GetActiveSNR().GetRatio(), 2.0);
  // The constructor argument lands in the proportion record as its runs per group.
  EXPECT_EQ(OoResponsePowerSpec(4.0).GetProportionSNR().GetAvgRunsPerGroup(), 4.0);
}

// Only type 1 selects the proportion ratio; 0 and the unknown codes 2 and -1 select the continuous
// one. Addresses are compared, not ratios, so GetActiveSNR must return a reference to the record
// held by the spec. A copy would fail even with equal values.
TEST(OoResponsePowerSpecTest, ActiveRatioFollowsTheResponseType) {
  OoResponsePowerSpec spec;
  const struct {
    int type;
    bool proportion;
  } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    spec.SetResponseType(c.type);
    const vqx::SignalToNoiseRatio* expected = &spec.GetContinuousSNR();
    if (c.proportion) expected = &spec.GetProportionSNR();
    EXPECT_EQ(&spec.GetActiveSNR(), expected) << c.type;
  }
  // p 0.5, d 0.1, 50 samples, 2 %, all methods (ProportionSNRTest: kMeanOfAll).
  spec.SetResponseType(kResponseProportion);
  // The loop ends on type -1, where the active ratio would be the continuous 2.0, so the
  // proportion type has to be set again first.
  EXPECT_NEAR(spec.GetActiveSNR().GetRatio(), 1.4026268082520974, 1e-12);
}

TEST(OoResponsePowerSpecTest, EqualityCoversRunsPerGroupAndType) {
  OoResponsePowerSpec a;
  OoResponsePowerSpec b;
  EXPECT_TRUE(a.Equals(b));  // both without groups
  b.SetAverageRunsPerGroup(4.0);
  EXPECT_FALSE(a.Equals(b));
  a.SetAverageRunsPerGroup(4.0);
  EXPECT_TRUE(a.Equals(b));
  // Both ratio records match at this point, so the response type alone makes the specs unequal.
  b.SetResponseType(kResponseProportion);
  EXPECT_FALSE(a.Equals(b));
}

TEST(OoResponsePowerSpecTest, CopiesAreIndependentAndAssignCopiesEverything) {
  OoResponsePowerSpec source;
  source.SetResponseType(kResponseProportion);
  // The type and both ratio records are moved off their defaults, so a copy that skipped one of
  // them would no longer equal the source.
  source.SetContinuousSNR(vqx::ContinuousSNR(3.0, 2.0));
  source.CopyProportionPart(vqx::ProportionSNR(0.3, 0.05, 20, 4.0, true, false, false, 3.0));

  const OoResponsePowerSpec copy(source);
  EXPECT_TRUE(copy.Equals(source));
  OoResponsePowerSpec assigned;
  assigned.Assign(source);
  EXPECT_TRUE(assigned.Equals(source));
  source.SetAverageRunsPerGroup(kMissingValue);
  EXPECT_FALSE(copy.Equals(source));
  EXPECT_EQ(copy.GetProportionSNR().GetAvgRunsPerGroup(), 3.0);
}

TEST(OoResponsePowerSpecTest, LoadsThePowerEntriesOfTheMathPreferences) {
  OoMathPrefs table;
  table.SetValue(OoMathPrefs::kPowerResponseType, OoValue("Proportion"));
  table.SetValue(OoMathPrefs::kPowerDelta, OoValue(3.0));
  // A missing sigma loads as its default 1.0, as the expected record (3.0, 1.0) below shows.
  table.SetValue(OoMathPrefs::kPowerSigma, OoValue(kMissingValue));
  table.SetValue(OoMathPrefs::kPowerDeltaProportion, OoValue(0.2));
  table.SetValue(OoMathPrefs::kPowerProportion, OoValue(0.4));
  table.SetValue(OoMathPrefs::kPowerSampleSize, OoValue(kMissingInt));
  table.SetValue(OoMathPrefs::kPowerRunVarPerc, OoValue(5));

  OoResponsePowerSpec spec(4.0);
  vqx::ProportionSNR methods;
  methods.SetUseArcsine(false);
  // The copied record brings its own runs per group, which would replace the 4.0 given to the
  // constructor, so it is set here too.
  methods.SetAvgRunsPerGroup(4.0);
  spec.CopyProportionPart(methods);
  spec.LoadFromMathPrefs(table);

  EXPECT_EQ(spec.GetResponseType(), kResponseProportion);
  EXPECT_TRUE(spec.GetContinuousSNR().Equals(vqx::ContinuousSNR(3.0, 1.0)));
  // The methods and the runs per group are kept; missing samples become 50.
  EXPECT_TRUE(spec.GetProportionSNR().Equals(vqx::ProportionSNR(0.4, 0.2, 50, 5.0, true, false, true, 4.0)));

  // Loading again into the same spec must overwrite the proportion type left by the first load.
  table.SetValue(OoMathPrefs::kPowerResponseType, OoValue("Continuous"));
  spec.LoadFromMathPrefs(table);
  EXPECT_EQ(spec.GetResponseType(), kResponseContinuous);
}

}  // namespace
