// Sums of squares, F and t tests, fit statistics, intervals and the
// Shapiro-Wilk test, against hand-worked and independently computed values.
#include "numerics/FitStatistics.h"

#include "foundation/values/MissingValues.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/OoFTest.h"
#include "numerics/OoFitSummaryRow.h"
#include "numerics/OoSumSquares.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/math/distributions/non_central_t.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(OoSumSquares, ArithmeticAndDerivedValues) {
  OoSumSquares s(12.0, 4);
  // Add and Subtract change the sum and the degrees of freedom together: (12, 4) + (6, 2) = (18,
  // 6), then minus (2, 2) = (16, 4). The mean square is 16 / 4 = 4 and its root is 2.
  s.Add(OoSumSquares(6.0, 2));
  EXPECT_EQ(s.ss, 18.0);
  EXPECT_EQ(s.df, 6);
  s.Subtract(OoSumSquares(2.0, 2));
  EXPECT_EQ(s.MeanSquare(), 4.0);
  EXPECT_EQ(s.RootMeanSquare(), 2.0);
  s.Clear();
  EXPECT_EQ(s.ss, 0.0);
  EXPECT_EQ(s.df, 0);
  // A cleared object holds 0 on 0 df, a ratio with no value, so the result is missing rather than
  // 0 or a NaN. A missing sum, a negative sum and negative degrees of freedom end the same way.
  EXPECT_TRUE(IsMissing(s.MeanSquare()));
  EXPECT_TRUE(IsMissing(OoSumSquares(kMissingValue, 3).MeanSquare()));
  EXPECT_TRUE(IsMissing(OoSumSquares(-1.0, 3).RootMeanSquare()));
  EXPECT_TRUE(IsMissing(OoSumSquares(1.0, -3).RootMeanSquare()));
}

TEST(OoSumSquares, RootMeanSquareCheckedAgainstTheDataScale) {
  const OoFloatArray values{1e6, 1e6, 1e6};
  // (3e-12 x 1e6)^2 = 9e-12: a smaller residual is rounding noise.
  EXPECT_TRUE(IsMissing(OoSumSquares(8e-12, 2).RootMeanSquareChecked(values)));
  // Far above the noise limit the check changes nothing: sqrt(8 / 2) = 2.
  EXPECT_NEAR(OoSumSquares(8.0, 2).RootMeanSquareChecked(values), 2.0, 1e-15);
  // Without values there is no scale to compare with, so a zero residual comes back as a plain 0,
  // not as missing.
  EXPECT_EQ(OoSumSquares(0.0, 2).RootMeanSquareChecked(OoFloatArray()), 0.0);
  EXPECT_TRUE(IsMissing(OoSumSquares(8.0, 0).RootMeanSquareChecked(values)));
  // A missing value does not count towards the scale.
  EXPECT_NEAR(OoSumSquares(8.0, 2).RootMeanSquareChecked(OoFloatArray{1.0, kMissingValue}), 2.0, 1e-15);
}

TEST(OoSumSquares, AdjustedRSquared) {
  // Residual 20 on 5 df, model 80 on 3 df: 1 - 4 / 12.5.
  EXPECT_NEAR(OoSumSquares(20, 5).AdjustedRSquared(OoSumSquares(80, 3)), 0.68, 1e-15);
  // Three ways to lose the divisor: no residual df, total df of 3 - 3 = 0, and a total sum of
  // squares of 0.
  EXPECT_TRUE(IsMissing(OoSumSquares(20, 0).AdjustedRSquared(OoSumSquares(80, 3))));
  EXPECT_TRUE(IsMissing(OoSumSquares(20, 3).AdjustedRSquared(OoSumSquares(80, -3))));
  EXPECT_TRUE(IsMissing(OoSumSquares(0, 3).AdjustedRSquared(OoSumSquares(0, 3))));
}

TEST(OoFTest, SetAndMake) {
  // Zero denominator df leave F and p missing although an F of 2 was passed in. The numerator df
  // are still stored, so a caller must test F or p, not the df.
  OoFTest none(2.0, 3, 0.0);
  EXPECT_TRUE(IsMissing(none.F));
  EXPECT_TRUE(IsMissing(none.p));
  EXPECT_EQ(none.numeratorDf, 3);
  // The whole distribution lies at or above F = 0, so p is exactly 1.
  OoFTest zero(0.0, 3, 5.0);
  EXPECT_EQ(zero.p, 1.0);
  // MakeFTest takes two mean squares and forms the ratio itself: 20 / 5 = 4 on 3 and 10 df. A zero
  // error mean square gives a missing F, not an infinite one.
  const OoFTest made = MakeFTest(20.0, 5.0, 3, 10.0);
  EXPECT_EQ(made.F, 4.0);
  EXPECT_NEAR(made.p, 0.0413476810360826, 1e-13);
  EXPECT_EQ(made.denominatorDf, 10.0);
  EXPECT_TRUE(IsMissing(MakeFTest(20.0, 0.0, 3, 10.0).F));
  EXPECT_TRUE(IsMissing(MakeFTest(kMissingValue, 1.0, 3, 10.0).p));
  const OoFTest empty;
  EXPECT_TRUE(IsMissing(empty.F));
  EXPECT_TRUE(IsMissing(empty.p));
}

TEST(OoFTest, MakeTTest) {
  // The arguments are estimate, standard error and df; the pair holds t first and the two-sided p
  // second.
  const auto t = MakeTTest(2.5, 1.0, 10);
  EXPECT_EQ(t.first, 2.5);
  EXPECT_NEAR(t.second, 0.0314468442366088, 1e-14);
  // A zero standard error stands for a very large t.
  const auto large = MakeTTest(2.0, 0.0, 10);
  EXPECT_NEAR(large.first, 7978.72, 0.01);
  EXPECT_LT(large.second, 1e-20);
  EXPECT_NEAR(MakeTTest(-2.0, 0.0, 10).first, -7978.72, 0.01);
  // An estimate of 0 over a standard error of 0 has neither size nor direction, so no large t is
  // substituted and both halves are missing.
  const auto none = MakeTTest(0.0, 0.0, 10);
  EXPECT_TRUE(IsMissing(none.first));
  EXPECT_TRUE(IsMissing(none.second));
  // p of 1 sets t to 0.
  const auto flat = MakeTTest(0.0, 1.0, 10);
  EXPECT_EQ(flat.first, 0.0);
  EXPECT_EQ(flat.second, 1.0);
  // t needs no degrees of freedom, but p does: with 0 df the ratio 2 / 1 is kept and only p is
  // missing.
  const auto noDf = MakeTTest(2.0, 1.0, 0);
  EXPECT_EQ(noDf.first, 2.0);
  EXPECT_TRUE(IsMissing(noDf.second));
  auto pair = MakeTTest(2.5, 1.0, 10);
  SetMissingPair(pair);
  EXPECT_TRUE(IsMissing(pair.first));
  EXPECT_TRUE(IsMissing(pair.second));
}

TEST(FitStatistics, FitStatisticsTable) {
  // One row per formula. The calls run while the table is built, and the text in what names the
  // failing row through SCOPED_TRACE.
  struct Case {
    const char* what;
    double actual;
    double expected;
  };
  const double ln2pi = std::log(2.0 * std::numbers::pi);
  // The less obvious rows by hand: adjusted R-squared is 1 - 0.1 x 9 / 6 = 0.85, where 10
  // observations and 3 terms leave 6 residual df; the second form takes 9 and 6 directly.
  // RSquaredFromTotal is 1 - 40 / (20 + 80) = 0.6. PredictionSumSquares divides each residual by 1
  // - leverage: (1 / 0.5)^2 + (-2 / 0.25)^2 = 4 + 64. Aicc adds 2 x 3 x 4 / (10 - 3 - 1) = 4 to
  // 26. PairCorrelation drops the pair with the missing value, leaving cross products of 5 and
  // squares of 2 and 38 / 3.
  const Case cases[] = {
      {"AdjustedRSquared(0.9, 10, 3)", AdjustedRSquared(0.9, 10, 3), 0.85},
      {"RatioAdjustedRSquared(0.9, 9, 6)", RatioAdjustedRSquared(0.9, 9, 6), 0.85},
      {"RSquaredFromSS", RSquaredFromSS(OoSumSquares(20, 5), OoSumSquares(80, 3)), 0.8},
      {"RSquaredFromTotal", RSquaredFromTotal(OoSumSquares(20, 5), OoSumSquares(80, 3), 40), 0.6},
      {"CentredSumSquaresRatio", CentredSumSquaresRatio(OoFloatArray{1, 2, 3}, OoFloatArray{1, 1, 1}, 2), 1.0},
      {"CoefficientOfVariation(2, -4)", CoefficientOfVariation(2, -4), 50.0},
      {"PredictionSumSquares", PredictionSumSquares(OoFloatArray{1, -2}, OoFloatArray{0.5, 0.75}), 68.0},
      {"Aic(-10, 3)", Aic(-10, 3), 26.0},
      {"Aicc(26, 10, 3)", Aicc(26, 10, 3), 30.0},
      {"Bic(-10, 100, 3)", Bic(-10, 100, 3), 3 * std::log(100.0) + 20},
      // A variance estimate of exactly 1 keeps its likelihood.
      {"LogLikelihoodNormal(10, (10, 8), n)", LogLikelihoodNormal(10, OoSumSquares(10, 8), false), -5 * ln2pi - 5},
      {"LogLikelihoodNormal(10, (10, 8), df)", LogLikelihoodNormal(10, OoSumSquares(10, 8), true),
       -5 * ln2pi - 5 * std::log(1.25) - 4},
      {"PairCorrelation", PairCorrelation(OoFloatArray{1, 2, 3, kMissingValue}, OoFloatArray{2, 4, 7, 100}),
       5.0 / std::sqrt(2.0 * 38.0 / 3.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tolerance is relative above 1 and absolute below it: an expected 68 may be off by
    // 6.8e-12, an expected 0.6 by 1e-13.
    EXPECT_NEAR(c.actual, c.expected, 1e-13 * std::max(1.0, std::abs(c.expected)));
  }
}

TEST(FitStatistics, FitStatisticsUndefined) {
  // Four observations and three terms leave 4 - 3 - 1 = 0 residual df, so the adjustment would
  // divide by zero. Aicc(26, 4, 3) below meets the same zero in its correction term.
  EXPECT_TRUE(IsMissing(AdjustedRSquared(0.9, 4, 3)));
  EXPECT_TRUE(IsMissing(AdjustedRSquared(kMissingValue, 10, 3)));
  EXPECT_TRUE(IsMissing(RatioAdjustedRSquared(0.9, 9, 0)));
  EXPECT_TRUE(IsMissing(RSquaredFromSS(OoSumSquares(0, 5), OoSumSquares(0, 3))));
  EXPECT_TRUE(IsMissing(RSquaredFromTotal(OoSumSquares(20, 5), OoSumSquares(80, 3), kMissingValue)));
  EXPECT_TRUE(IsMissing(CentredSumSquaresRatio(OoFloatArray{1, 2}, OoFloatArray{1}, 2)));
  EXPECT_TRUE(IsMissing(CoefficientOfVariation(2, 0)));
  EXPECT_TRUE(IsMissing(CoefficientOfVariation(kMissingValue, 3)));
  // A leverage of 1 makes the divisor 1 - 1 = 0. One such point leaves the whole sum missing; it
  // is not skipped.
  EXPECT_TRUE(IsMissing(PredictionSumSquares(OoFloatArray{1, -2}, OoFloatArray{0.5, 1.0})));
  EXPECT_TRUE(IsMissing(PredictionSumSquares(OoFloatArray{1, -2}, OoFloatArray{0.5})));
  EXPECT_TRUE(IsMissing(Aic(kMissingValue, 3)));
  EXPECT_TRUE(IsMissing(Aicc(26, 4, 3)));
  EXPECT_TRUE(IsMissing(Bic(kMissingValue, 10, 3)));
  // A residual sum of 0 would need the logarithm of a zero variance. In the next line it is the
  // zero df that leave the variance undefined.
  EXPECT_TRUE(IsMissing(LogLikelihoodNormal(10, OoSumSquares(0, 8), false)));
  EXPECT_TRUE(IsMissing(LogLikelihoodNormal(10, OoSumSquares(10, 0), true)));
  EXPECT_TRUE(IsMissing(LogLikelihoodNormal(10, OoSumSquares(kMissingValue, 8), false)));
  EXPECT_TRUE(IsMissing(PairCorrelation(OoFloatArray(), OoFloatArray())));
  // Unequal lengths give a correlation of 0, whereas CentredSumSquaresRatio answers missing to the
  // same mistake. Callers cannot tell this 0 from a real absence of correlation.
  EXPECT_EQ(PairCorrelation(OoFloatArray{1, 2, 3}, OoFloatArray{1, 2}), 0.0);
  // A constant series has no spread, so the correlation would be 0 / 0.
  EXPECT_TRUE(IsMissing(PairCorrelation(OoFloatArray{1, 2, 3}, OoFloatArray{5, 5, 5})));
}

TEST(FitStatistics, IntervalHalfWidths) {
  const double t10 = 2.22813885198627;          // two-sided 5 %, 10 df
  const double t10OneSided = 1.81246112281168;  // one-sided 5 %, 10 df
  double low = 0, high = 0;
  // The limits come back through the last two arguments as estimate -/+ t x standard error, here 5
  // -/+ 2 x 2.228.
  ConfidenceInterval(10, 0.05, 5.0, 2.0, low, high);
  EXPECT_NEAR(low, 5.0 - 2 * t10, 1e-12);
  EXPECT_NEAR(high, 5.0 + 2 * t10, 1e-12);
  // An alpha of 0 would need an infinite t. Both limits are overwritten with missing, so the
  // values of the previous call do not linger.
  ConfidenceInterval(10, 0.0, 5.0, 2.0, low, high);
  EXPECT_TRUE(IsMissing(low));
  EXPECT_TRUE(IsMissing(high));
  // The sign of the standard error is dropped: -2 still gives a positive half width of 4.456.
  EXPECT_NEAR(TwoSidedHalfWidth(10, 0.05, -2.0), 2 * t10, 1e-12);
  EXPECT_NEAR(OneSidedHalfWidth(10, 0.05, 1.0), t10OneSided, 1e-12);
  // An alpha of 3 is no probability, so there is no quantile to scale.
  EXPECT_TRUE(IsMissing(TwoSidedHalfWidth(10, 3.0, 1.0)));

  // The first argument is squared and the second is divided by the third: sqrt(3^2 + 32 / 2) = 5.
  // With a divisor of 0 the second argument is used undivided: sqrt(9 + 16) = 5.
  EXPECT_EQ(RootMeanSquare(3.0, 32.0, 2), 5.0);
  EXPECT_EQ(RootMeanSquare(3.0, 16.0, 0), 5.0);
  // A missing first argument yields 0 when the second is 0, but missing when the second is 1.
  EXPECT_EQ(RootMeanSquare(kMissingValue, 0.0, 2), 0.0);
  EXPECT_TRUE(IsMissing(RootMeanSquare(kMissingValue, 1.0, 2)));
}

TEST(FitStatistics, ToleranceIntervals) {
  // The expected factor agrees with 2.5758 x sqrt(10 / 3.9403): the normal quantile at 0.995 and
  // the lower 5 % point of chi-square on 10 df.
  EXPECT_NEAR(ToleranceFactorNormal(10, 0.05, 0.99), 4.10348152877364, 1e-12);
  // Covering the whole population would take an infinite normal quantile.
  EXPECT_TRUE(IsMissing(ToleranceFactorNormal(10, 0.05, 1.0)));
  EXPECT_TRUE(IsMissing(ToleranceFactorNormal(0, 0.05, 0.99)));

  // With no spread the half width is 0, even though stdErr is 0.5 and stdErr / sd has no value.
  EXPECT_EQ(TwoSidedToleranceHalfWidth(10, 0.05, 0.99, 0.5, 0.0), 0.0);
  // stdErr / sd <= 1: k sd + t(2 alpha) stdErr.
  EXPECT_NEAR(TwoSidedToleranceHalfWidth(10, 0.05, 0.99, 0.5, 1.0), 4.10348152877364 + 0.5 * 1.81246112281168, 1e-11);
  // stdErr / sd = 2: alpha becomes (3 x 0.05 / 2 + 0.05) / 4.
  const double alpha = (3 * 0.05 / 2 + 0.05) / 4;
  // Here alpha works out at 0.125 / 4 = 0.03125. Both terms use the changed level, so the
  // two-sided t is taken at 0.0625.
  EXPECT_NEAR(TwoSidedToleranceHalfWidth(10, 0.05, 0.99, 2.0, 1.0),
              ToleranceFactorNormal(10, alpha, 0.99) + 2.0 * TwoSidedTQuantile(2 * alpha, 10), 1e-12);

  // One-sided bound: the noncentral t quantile at 0.95 with noncentrality z(0.99) / r.
  const double r = 0.5, sd = 2.0;
  // The noncentrality is 2.3263 / 0.5 = 4.65. Boost supplies the reference quantile independently
  // of the tested code.
  const boost::math::non_central_t nct(10, InverseNormalAS241(0.99) / r);
  // The bound is negative, an offset below the estimate, and is scaled by r x sd = 1.
  EXPECT_NEAR(NoncentralTQuantileBound(10, 0.05, 0.99, r, sd), -r * sd * boost::math::quantile(nct, 0.95), 1e-9);
  EXPECT_TRUE(IsMissing(NoncentralTQuantileBound(10, 0.05, 0.99, 0.001, sd)));  // noncentrality above 500
  EXPECT_TRUE(IsMissing(NoncentralTQuantileBound(10, 0.05, 0.99, 0.0, sd)));
  EXPECT_TRUE(IsMissing(NoncentralTQuantileBound(10, 0.05, 1.0, r, sd)));
}

TEST(FitStatistics, ComputeCpk) {
  // The nearer limit decides: (10 - 7) / 3 = 1 against (16 - 10) / 3 = 2. With one limit missing
  // the other is used alone.
  EXPECT_EQ(ComputeCpk(10, 1, 7, 16), 1.0);
  EXPECT_EQ(ComputeCpk(10, 1, kMissingValue, 13), 1.0);
  EXPECT_EQ(ComputeCpk(10, 2, 4, kMissingValue), 1.0);
  // Limits in reverse order are not swapped back; the result is missing.
  EXPECT_TRUE(IsMissing(ComputeCpk(10, 1, 16, 7)));
  EXPECT_TRUE(IsMissing(ComputeCpk(10, 1, kMissingValue, kMissingValue)));
  EXPECT_TRUE(IsMissing(ComputeCpk(kMissingValue, 1, 7, 16)));
  EXPECT_TRUE(IsMissing(ComputeCpk(10, 0, 7, 16)));
  EXPECT_EQ(ComputeCpk(10, 1, 9.9999, kMissingValue), 0.0);  // 3.3e-5: zero within 1e-4
  // 0.0033 lies above the 1e-4 threshold and keeps its value.
  EXPECT_NEAR(ComputeCpk(10, 1, 9.99, kMissingValue), 0.01 / 3, 1e-12);
}

TEST(FitStatistics, BinomialCoefficient) {
  struct Case {
    int n, k;
    std::uint32_t expected;
  };
  // 100 over 50 does not fit 32 bits and stops at the largest value, 2^32 - 1. 34 over 17 is above
  // 2^31 and fits only because the result is unsigned. A k below 0 or above n gives 0.
  const Case cases[] = {
      {5, 2, 10}, {3, 5, 0}, {5, 0, 1}, {100, 50, 4294967295u}, {32, 16, 601080390}, {34, 17, 2333606220u},
      {5, -1, 0}, {1, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(BinomialCoefficient(c.n, c.k), c.expected) << c.n << " " << c.k;
}

TEST(FitStatistics, RankValuesGivesPlottingPositions) {
  // The old content and size of out do not matter; it is resized to match the input.
  OoFloatArray out{7, 7};
  // Positions are 100 x (rank - 0.5) / n over the n = 3 values present: 1 gets 100 x 0.5 / 3 =
  // 16.7. The tied 3s are not averaged but take ranks 2 and 3 in input order, 50 and 83.3. The
  // missing value keeps its place in the output.
  RankValues(OoFloatArray{3, kMissingValue, 1, 3}, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NEAR(out[0], 50.0, 1e-13);
  EXPECT_TRUE(IsMissing(out[1]));
  EXPECT_NEAR(out[2], 100.0 / 6.0, 1e-13);
  EXPECT_NEAR(out[3], 250.0 / 3.0, 1e-13);
  RankValues(OoFloatArray{kMissingValue}, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(IsMissing(out[0]));
}

// The p-value texts read the math preference PValuePrecise; the table is
// changed in memory only and put back to its defaults.
class FormatPValueTest : public testing::Test {
 protected:
  // Resetting before the test as well as after it keeps the expected texts independent of what ran
  // earlier.
  FormatPValueTest() { GetMathPrefs().ResetToDefaults(); }
  ~FormatPValueTest() override { GetMathPrefs().ResetToDefaults(); }
};

TEST_F(FormatPValueTest, Texts) {
  struct Case {
    double p;
    const char* text;
  };
  // The limit itself is not "less than": 0.0001 prints as a number. A p above 1 prints as 1.0000,
  // as does 0.99996 by rounding, and a missing p gives an empty text.
  const Case cases[] = {{0.04567, "0.0457"}, {0.00005, "< 0.0001"}, {0.0001, "0.0001"},  {0.5, "0.5000"},
                        {1.0, "1.0000"},     {1.2, "1.0000"},       {0.99996, "1.0000"}, {kMissingValue, ""}};
  for (const Case& c : cases) EXPECT_EQ(FormatPValue(c.p), c.text) << c.p;
  EXPECT_EQ(MakeFTest(20.0, 5.0, 3, 10.0).FormatPValue(), "0.0413");
  EXPECT_EQ(OoFTest().FormatPValue(), "");
}

TEST_F(FormatPValueTest, PreciseSmallValuesInTheGeneralStyle) {
  // The preference changes only values below the 0.0001 limit, which then show six significant
  // digits and a three-digit exponent; 0.04567 prints as before.
  GetMathPrefs().SetValue(OoMathPrefs::kPValuePrecise, OoValue(1));
  EXPECT_EQ(FormatPValue(0.00005), "5E-005");
  EXPECT_EQ(FormatPValue(1.234567e-9), "1.23457E-009");
  EXPECT_EQ(FormatPValue(0.04567), "0.0457");
}

TEST(FitStatistics, PercentTexts) {
  EXPECT_EQ(PercentText(0.95), "95%");
  // Digits are cut off, not rounded: 12.3456789 would round to 12.3457.
  EXPECT_EQ(PercentText(0.123456789), "12.3456%");
  EXPECT_EQ(PercentText(0.999), "99.9%");
  EXPECT_EQ(ConfidencePercentText(0.05), "95%");
  EXPECT_EQ(ConfidencePercentText(0.005), "99.5%");
  // This function takes alpha and prints 1 - alpha. An alpha of 0 prints 99.9999%, so a confidence
  // of 100% is not claimed.
  EXPECT_EQ(ConfidencePercentText(0.0), "99.9999%");
}

TEST(FitStatistics, Angles) {
  double angle = -std::numbers::pi / 2;
  // The return value is in whole degrees, while the argument is changed in place and stays in
  // radians: -90 degrees becomes 270 and 3 pi / 2.
  EXPECT_EQ(NormalizeAngle(angle), 270);
  EXPECT_NEAR(angle, 1.5 * std::numbers::pi, 1e-12);
  angle = DegreesToRadians(370);
  EXPECT_EQ(NormalizeAngle(angle), 10);
  EXPECT_NEAR(angle, DegreesToRadians(10), 1e-12);
  angle = 0.5 / 57.29577951308232;  // half a degree rounds up, angle untouched
  const double before = angle;
  EXPECT_EQ(NormalizeAngle(angle), 1);
  EXPECT_EQ(angle, before);
  EXPECT_DOUBLE_EQ(DegreesToRadians(180), std::numbers::pi);
  // Far out of range or not a number: no endless loop, no undefined conversion.
  angle = 1e30;
  const int huge = NormalizeAngle(angle);
  // At 1e30 the spacing of doubles is far wider than a full turn, so no particular degree can be
  // expected, only the range.
  EXPECT_GE(huge, 0);
  EXPECT_LE(huge, 360);
  angle = std::nan("");
  EXPECT_EQ(NormalizeAngle(angle), 0);
}

TEST(ShapiroWilk, ReferenceSamples) {
  OoFloatArray x{10.2, 11.5, 9.8, 14.1, 10.9, 12.3, 10.0};
  // ShapiroWilkW needs ascending values and reports fault 7 for others, as the Faults test shows.
  x.Sort();
  OoFloatArray a;
  double W = 0, pw = 0;
  // With init false the call fills a with one coefficient per pair of opposite order statistics: 7
  // values give 3, and the middle value needs none.
  ASSERT_EQ(ShapiroWilkW(false, x, a, W, pw), 0);
  EXPECT_EQ(a.size(), 3u);
  EXPECT_NEAR(W, 0.893831, 1e-6);
  EXPECT_NEAR(pw, 0.295248, 1e-6);

  // The coefficients are reused as they are with init set.
  double W2 = 0, pw2 = 0;
  ASSERT_EQ(ShapiroWilkW(true, x, a, W2, pw2), 0);
  EXPECT_EQ(W2, W);
  EXPECT_EQ(pw2, pw);

  // A negative W asks only for the p-value of -W.
  double given = -W, pOnly = 0;
  ASSERT_EQ(ShapiroWilkW(true, x, a, given, pOnly), 0);
  EXPECT_EQ(given, -W);
  EXPECT_NEAR(pOnly, pw, 1e-12);

  // For three values the single coefficient is sqrt(1/2), so W = (0.7071 x (4 - 1))^2 / 4.6667 =
  // 4.5 / 4.6667 = 0.964286.
  const OoFloatArray three{1, 2, 4};
  ASSERT_EQ(ShapiroWilkW(false, three, a, W, pw), 0);
  EXPECT_NEAR(a[0], 0.707106781186547, 1e-15);
  EXPECT_NEAR(W, 0.964286, 1e-6);
  EXPECT_NEAR(pw, 0.636887, 1e-6);
}

TEST(ShapiroWilk, LargeSampleOfNormalScores) {
  // Normal scores look perfectly normal: W near 1 and a large p-value.
  OoFloatArray x;
  // The probabilities rise with i, so the scores are already in ascending order and need no sort.
  for (int i = 1; i <= 50; ++i) x.push_back(InverseNormal((i - 0.375) / 50.25));
  OoFloatArray a;
  double W = 0, pw = 0;
  ASSERT_EQ(ShapiroWilkW(false, x, a, W, pw), 0);
  EXPECT_GT(W, 0.99);
  EXPECT_GT(pw, 0.9);
  // A strongly skewed sample is rejected.
  OoFloatArray skewed;
  // Growing by a constant factor from 1 to about 1556, the sample is ascending too, with a long
  // right tail.
  for (int i = 0; i < 50; ++i) skewed.push_back(std::exp(0.15 * i));
  ASSERT_EQ(ShapiroWilkW(false, skewed, a, W, pw), 0);
  EXPECT_LT(pw, 1e-4);
}

TEST(ShapiroWilk, Faults) {
  OoFloatArray a;
  // W is an input as well as an output; starting at 0.5 shows that a fault really writes 1 to it.
  double W = 0.5, pw = 0;
  EXPECT_EQ(ShapiroWilkW(false, OoFloatArray{1, 2}, a, W, pw), 1);
  EXPECT_EQ(W, 1.0);
  EXPECT_EQ(pw, 1.0);
  // Four equal values have no range to divide by, which has its own code, 6. Values out of order
  // give 7.
  EXPECT_EQ(ShapiroWilkW(false, OoFloatArray{3, 3, 3, 3}, a, W, pw), 6);
  EXPECT_EQ(pw, 1.0);
  EXPECT_EQ(ShapiroWilkW(false, OoFloatArray{1, 3, 2, 4}, a, W, pw), 7);
  OoFloatArray many;
  for (int i = 0; i < 6000; ++i) many.push_back(i);
  EXPECT_EQ(ShapiroWilkW(false, many, a, W, pw), 2);
  EXPECT_EQ(W, 1.0);
  EXPECT_EQ(pw, 1.0);
  // Five values need 5 / 2 = 2 coefficients. With init set and only one supplied, the call reports
  // 3.
  OoFloatArray tooFew{0.7};
  EXPECT_EQ(ShapiroWilkW(true, OoFloatArray{1, 2, 3, 4, 5}, tooFew, W, pw), 3);
}

TEST(OoFitSummaryRow, NewRowHasNoValues) {
  // The sums start at zero so they can be added to, while the ratios start as missing because an
  // R-squared of 0 would read as a real result.
  const OoFitSummaryRow row;
  EXPECT_EQ(row.sequential.ss, 0.0);
  EXPECT_EQ(row.sequential.df, 0);
  EXPECT_EQ(row.residual.ss, 0.0);
  EXPECT_EQ(row.residual.df, 0);
  EXPECT_TRUE(row.name.empty());
  EXPECT_TRUE(row.partNames.empty());
  EXPECT_TRUE(IsMissing(row.press));
  EXPECT_TRUE(IsMissing(row.rSquared));
  EXPECT_TRUE(IsMissing(row.adjustedRSquared));
  EXPECT_TRUE(IsMissing(row.predictedRSquared));
  EXPECT_FALSE(row.aliased);
  EXPECT_FALSE(row.leveragesValid);
  EXPECT_EQ(row.orderCodes[0], 0);
}
