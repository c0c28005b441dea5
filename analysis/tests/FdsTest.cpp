// The fraction of design space: its histogram bins and curves, the region and
// the split of the points among the workers, and whole computations whose
// curves follow from closed forms.
#include <gtest/gtest.h>

#include "analysis/evaluation/FDS.h"
#include "design/object/OoDesign.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/RunWithProgress.h"
#include "numerics/ThreadRng.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <armadillo>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

// Sets math preferences for one test and puts them back afterwards.
class FdsTest : public ::testing::Test {
 protected:
  void Set(std::size_t index, const OoValue& value) {
    m_saved.emplace_back(index, GetMathPrefs().GetValue(index));
    GetMathPrefs().SetValue(index, value);
  }
  void TearDown() override {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) GetMathPrefs().SetValue(it->first, it->second);
  }

 private:
  std::vector<std::pair<std::size_t, OoValue>> m_saved;
};

// A fit returning prediction variances x'(X'X)^-1 x (error variance 1).
OoPredictionEvaluator VarianceFit(const arma::mat& inverse, double residualDf) {
  OoPredictionEvaluator fit;
  fit.SetCovariance(inverse, {}, {}, 0, false);
  fit.errorVariance = 1.0;
  fit.residualDf = residualDf;
  fit.returnVariance = true;
  fit.fdsMode = true;
  fit.UpdateVarianceScale();
  return fit;
}

// The fraction the curve gives at the first level at or above x.
double FractionAt(const std::vector<double>& levels, const std::vector<double>& fractions, double x) {
  for (std::size_t j = 0; j < levels.size(); ++j)
    if (levels[j] >= x) return fractions[j];
  return 1.0;
}

}  // namespace

TEST(FdsHistogram, BinsOnTheFiveScales) {
  struct Case {
    double x;
    int bin;
  };
  // x < 1: 1000x; < 11: 900 + 100x; < 111: 1890 + 10x; < 1111: 2889 + x;
  // then 4000 + 100 (log10 x - 3.045714); above 1.0857e13 the open bin.
  const Case cases[] = {{0.0, 0},       {0.0005, 0},    {0.9999, 999},  {1.0, 1000},          {1.5, 1050},
                        {10.999, 1999}, {11.0, 2000},   {150.0, 3039},  {1110.5, 3999},       {1111.0, 4000},
                        {1.0e6, 4295},  {1.0e13, 4995}, {2.0e13, 5000}, {kMissingValue, 5000}};
  for (const Case& c : cases) EXPECT_EQ(FdsHistogram::BinOf(c.x), c.bin) << c.x;
  // Each bin's upper edge is the lower end of the next bin.
  for (int k : {0, 999, 1000, 1999, 2000, 2999, 3000, 3999, 4000, 4997}) {
    EXPECT_EQ(FdsHistogram::BinOf(FdsHistogram::UpperEdge(k) * (1 + 1e-9)), k + 1) << k;
    EXPECT_EQ(FdsHistogram::BinOf(FdsHistogram::UpperEdge(k) * (1 - 1e-9)), k) << k;
  }
  EXPECT_EQ(FdsHistogram::UpperEdge(5000), kMissingValue);
}

TEST(FdsHistogram, AddAndMerge) {
  FdsHistogram a;
  EXPECT_EQ(a.Add(0.5), 1u);
  EXPECT_EQ(a.Add(2.0), 2u);
  FdsHistogram b;
  b.Add(0.25);
  b.Add(150.0);
  a.Merge(b);
  EXPECT_EQ(a.count, 4u);
  EXPECT_DOUBLE_EQ(a.sum, 152.75);
  EXPECT_DOUBLE_EQ(a.min, 0.25);
  EXPECT_DOUBLE_EQ(a.max, 150.0);
  EXPECT_EQ(a.maxBin, 3039);
  EXPECT_EQ(a.bins[250] + a.bins[500] + a.bins[1100] + a.bins[3039], 4u);
}

TEST_F(FdsTest, CurvesOfAHistogram) {
  FdsHistogram equal;
  equal.Add(0.4);
  equal.Add(0.4);
  std::vector<double> levels, fractions;
  std::pair<double, double> range;
  BuildFdsCurve(equal, 100, levels, fractions, range);
  EXPECT_EQ(levels, (std::vector<double>{0.4, 0.4}));
  EXPECT_EQ(fractions, (std::vector<double>{0.0, 1.0}));

  // Four values 0.1, 0.2, 0.3, 0.5 over 10 steps of 0.04 from 0.1: the
  // fraction counts the bins whose upper edge (0.101, 0.201, ...) is at or
  // below the level.
  FdsHistogram four;
  for (double x : {0.1, 0.2, 0.3, 0.5}) four.Add(x);
  BuildFdsCurve(four, 10, levels, fractions, range);
  ASSERT_EQ(levels.size(), 11u);
  EXPECT_DOUBLE_EQ(range.first, 0.1);
  EXPECT_DOUBLE_EQ(range.second, 0.5);
  EXPECT_DOUBLE_EQ(levels[2], 0.18);
  EXPECT_DOUBLE_EQ(fractions[2], 0.25);  // 0.1 only
  EXPECT_DOUBLE_EQ(fractions[3], 0.5);   // level 0.22: 0.2 too
  EXPECT_DOUBLE_EQ(fractions[9], 0.75);  // level 0.46
  EXPECT_DOUBLE_EQ(levels[10], 0.5);
  EXPECT_DOUBLE_EQ(fractions[10], 1.0);

  // A step count outside 10..1000 takes FDSBins.
  Set(OoMathPrefs::kFDSBins, OoValue(20));
  BuildFdsCurve(four, 5, levels, fractions, range);
  EXPECT_EQ(levels.size(), 21u);
  BuildFdsCurve(four, 5000, levels, fractions, range);
  EXPECT_EQ(levels.size(), 21u);
}

TEST(FdsQuotas, EqualSharesAndTheRemainderLast) {
  // 1000 points with two extremes already in the histogram, three workers.
  EXPECT_EQ(FdsQuotas(998, 3), (std::vector<std::int64_t>{332, 332, 334}));
  EXPECT_EQ(FdsQuotas(2, 4), (std::vector<std::int64_t>{0, 0, 0, 2}));
}

TEST_F(FdsTest, RegionKindAndRadius) {
  OoDesign three;
  DesignBuilder(three).Numeric(3).Runs(1).Build();
  Set(OoMathPrefs::kRadiusTypeForFDS, OoValue(1));
  EXPECT_EQ(FdsRegion(three, false, 0.0), std::make_pair(0, std::sqrt(3.0)));
  EXPECT_EQ(FdsRegion(three, true, 0.0), std::make_pair(1, std::sqrt(3.0)));
  Set(OoMathPrefs::kRadiusTypeForFDS, OoValue(2));
  Set(OoMathPrefs::kRadiusForFDSSphere, OoValue(0.0));
  EXPECT_EQ(FdsRegion(three, true, 0.0).second, std::sqrt(3.0));
  Set(OoMathPrefs::kRadiusForFDSSphere, OoValue(1.5));
  EXPECT_EQ(FdsRegion(three, true, 0.0).second, 1.5);
  EXPECT_EQ(FdsRegion(three, true, 2.5).second, 2.5);  // an argument above 0 wins
  Set(OoMathPrefs::kRadiusTypeForFDS, OoValue(0));
  EXPECT_EQ(FdsRegion(three, false, 0.0).second, 1.0);

  OoDesign categoric;
  DesignBuilder(categoric).Categoric(2, 3).Runs(1).Build();
  EXPECT_EQ(FdsRegion(categoric, true, 0.0).first, 2);
}

TEST_F(FdsTest, OneFactorLinearModel) {
  // Runs at -1, 0, 1 and the model intercept + A: (X'X)^-1 = diag(1/3, 1/2),
  // so v(x) = 1/3 + x^2/2 over x uniform on [-1, 1]: min 1/3 (x = 0), max 5/6,
  // mean 1/3 + 1/6 = 1/2; v <= 1/2 where x^2 <= 1/3, a fraction 1/sqrt(3);
  // G efficiency 2 x 100 / (3 x 5/6) = 80.
  OoDesign design;
  DesignBuilder(design).Rows({{-1.0}, {0.0}, {1.0}}).Build();
  const OoPredictionEvaluator fit = VarianceFit(arma::diagmat(arma::vec{1.0 / 3.0, 0.5}), 1.0);
  Set(OoMathPrefs::kOptimalThreads, OoValue(3));
  SeedThreadRng(2100);
  const FdsResult r = ComputeFDS(design, OoUserModel("Intercept A"), &fit, 1.0, 1.0, 3.0, false, 0.0, 50000, 0, 0);
  EXPECT_EQ(r.spaceKind, 0);
  EXPECT_EQ(r.radius, 1.0);
  EXPECT_EQ(r.pointCount, 50000);
  EXPECT_NEAR(r.minValue, 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(r.maxValue, 5.0 / 6.0, 1e-12);
  EXPECT_NEAR(r.meanValue, 0.5, 0.005);
  EXPECT_NEAR(FractionAt(r.valueLevels, r.valueFractions, 0.5), 1.0 / std::sqrt(3.0), 0.01);
  EXPECT_NEAR(r.gEfficiency, 80.0, 1e-9);
  EXPECT_TRUE(r.HasCurve());
  // The difference curve starts at 0; the variance of the difference of two
  // points is (x1 - x2)^2 / 2, at most 2 between the ends.
  ASSERT_FALSE(r.differenceLevels.empty());
  EXPECT_EQ(r.differenceLevels.front(), 0.0);
  EXPECT_LE(r.maxDifference, 2.0 + 1e-12);
}

TEST_F(FdsTest, SquareAndDisc) {
  // A 2^2 factorial with intercept + A + B: (X'X)^-1 = I/4, v = (1 + a^2 + b^2)/4.
  // Over the square [-1, 1]^2: mean (1 + 1/3 + 1/3)/4 = 5/12, max 3/4 at the
  // corners. Over the unit disc r^2 is uniform on [0, 1]: mean (1 + 1/2)/4 =
  // 3/8, v <= 3/8 on half the disc, and the corner runs lie outside it.
  OoDesign design;
  DesignBuilder(design).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Build();
  const OoPredictionEvaluator fit = VarianceFit(arma::mat(3, 3, arma::fill::eye) / 4.0, 1.0);
  Set(OoMathPrefs::kOptimalThreads, OoValue(2));
  Set(OoMathPrefs::kRadiusTypeForFDS, OoValue(0));
  SeedThreadRng(7);
  const OoUserModel model("Intercept A B");
  const FdsResult square = ComputeFDS(design, model, &fit, 2.0, 1.0, 4.0, false, 0.0, 40000, 0, 0);
  EXPECT_EQ(square.spaceKind, 0);
  EXPECT_NEAR(square.meanValue, 5.0 / 12.0, 0.004);
  EXPECT_NEAR(square.maxValue, 0.75, 1e-12);
  EXPECT_NEAR(square.minValue, 0.25, 1e-12);
  EXPECT_NEAR(square.gEfficiency, 3.0 * 100.0 / (4.0 * 0.75), 1e-9);  // 100: the factorial is G-optimal

  const FdsResult disc = ComputeFDS(design, model, &fit, 2.0, 1.0, 4.0, true, 0.0, 40000, 0, 0);
  EXPECT_EQ(disc.spaceKind, 1);
  EXPECT_NEAR(disc.meanValue, 3.0 / 8.0, 0.004);
  EXPECT_LE(disc.maxValue, 0.5 + 1e-12);
  EXPECT_GT(disc.maxValue, 0.49);
  EXPECT_NEAR(FractionAt(disc.valueLevels, disc.valueFractions, 0.375), 0.5, 0.015);
}

TEST_F(FdsTest, NoValidPointAsksAndGivesTheEmptyResult) {
  // A covariance the model rows cannot be mapped onto: every value is
  // missing, every point rejected; the question at 10 x the remaining points
  // is answered No.
  OoDesign design;
  DesignBuilder(design).Rows({{-1.0}, {0.0}, {1.0}}).Build();
  const OoPredictionEvaluator fit = VarianceFit(arma::mat(3, 3, arma::fill::eye), 1.0);
  Set(OoMathPrefs::kOptimalThreads, OoValue(2));
  MessageBoxRecorder boxes(0);
  const FdsResult r = ComputeFDS(design, OoUserModel("Intercept A"), &fit, 1.0, 1.0, 3.0, false, 0.0, 500, 0, 0);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgFdsTooManyRejected, kMsgFdsFailed}));
  ASSERT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts()[1], "Unable to calculate FDS.\n\nThere were no valid points found.");
  EXPECT_EQ(r.pointCount, 0);
  EXPECT_FALSE(r.HasCurve());
  EXPECT_FALSE(IsCancelRequested());
}

TEST_F(FdsTest, AnEmptyModelFails) {
  OoDesign design;
  DesignBuilder(design).Rows({{-1.0}, {1.0}}).Build();
  const OoPredictionEvaluator fit = VarianceFit(arma::mat(1, 1, arma::fill::eye), 1.0);
  try {
    ComputeFDS(design, OoUserModel(), &fit, 0.0, 1.0, 2.0, false, 0.0, 100, 0, 0);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Model is empty.");
  }
  SetCancelRequested(false);
}

TEST(FdsResult, ResetAndHasCurve) {
  FdsResult r;
  r.spaceKind = 1;
  r.minValue = 0.2;
  r.maxValue = 0.9;
  r.valueLevels = {0.2, 0.9};
  r.valueFractions = {0.0, 1.0};
  r.pointCount = 10;
  EXPECT_TRUE(r.HasCurve());
  ResetFds(r);
  EXPECT_FALSE(r.HasCurve());
  EXPECT_EQ(r.spaceKind, 0);
  EXPECT_EQ(r.pointCount, 0);
  EXPECT_EQ(r.minValue, kMissingValue);
  EXPECT_TRUE(r.valueLevels.empty());
}
