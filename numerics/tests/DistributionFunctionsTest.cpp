// Distribution functions against independently computed values (a statistics
// package, boost::math's own special functions) and the documented bounds.
#include "numerics/DistributionFunctions.h"

#include "foundation/values/MissingValues.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

void ExpectRelative(double expected, double actual, double tolerance) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * tolerance) << "expected " << expected;
}

}  // namespace

TEST(DistributionFunctions, ReferenceValues) {
  struct Case {
    const char* what;
    double actual;
    double expected;
    double relTol;
  };
  const Case cases[] = {
      {"TwoSidedTQuantile(0.05, 10)", TwoSidedTQuantile(0.05, 10), 2.22813885198627, 1e-13},
      {"TwoSidedTQuantile(0.05, 1)", TwoSidedTQuantile(0.05, 1), 12.7062047361747, 1e-13},
      {"TwoSidedTQuantile(0.05, 2)", TwoSidedTQuantile(0.05, 2), 4.30265272974946, 1e-13},
      {"FDistribution(4, 3, 10, upper)", FDistribution(4, 3, 10, true), 0.0413476810360826, 1e-12},
      {"NormalDistribution(-1.5)", NormalDistribution(-1.5), 0.0668072012688581, 1e-14},
      {"NormalDistribution(0)", NormalDistribution(0), 0.5, 1e-16},
      {"NormalDistribution(1.96)", NormalDistribution(1.96), 0.97500210485178, 1e-13},
      {"InverseNormal(0.975)", InverseNormal(0.975), 1.95996398454005, 1e-13},
      {"InverseNormalAS241(0.975)", InverseNormalAS241(0.975), 1.95996398454005, 1e-13},
      {"LogGamma(10.5)", LogGamma(10.5), 13.9406252194038, 1e-13},
      {"LogGamma(0.5)", LogGamma(0.5), 0.5723649429247001, 1e-13},
      {"ChiSquareDistribution(5, 20)", ChiSquareDistribution(5, 20), 0.00124973056, 1e-5},
      {"ChiSquareQuantile(0.05, 10)", ChiSquareQuantile(0.05, 10), 3.94029913611906, 1e-12},
      {"NoncentralFUpperTail(3, 2, 10, 4)", NoncentralFUpperTail(3, 2, 10, 4), 0.451032, 2e-5 / 0.451032},
      {"InverseTail(3, 10, 0.05)", InverseTail(3, 10, 0.05), 3.708265, 1e-5},
      {"FQuantile(3, 10, 0.95)", FQuantile(3, 10, 0.95), 3.70826481904763, 1e-10},
      // R: pf(3, 2, 5, ncp = 1.5); pf(0.5, 4, 10, ncp = 7.25). R's noncentral
      // beta series stops at an absolute error of 1e-9.
      {"NoncentralFCdf(3, 2, 5, 1.5)", NoncentralFCdf(3, 2, 5, 1.5), 0.7221332121153653, 2e-9},
      {"NoncentralFCdf(0.5, 4, 10, 7.25)", NoncentralFCdf(0.5, 4, 10, 7.25), 0.024098001022998614, 1e-7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRelative(c.expected, c.actual, c.relTol);
  }
}

// A report asks for the same t quantile on each row, and for others in
// between: six of them in turn, three rounds, each answer R's.
TEST(DistributionFunctions, TQuantilesAskedAgainInTurnKeepTheirValues) {
  struct Case {
    double alpha;
    double df;
    double expected;
  };
  // R: qt(1 - alpha / 2, df).
  const Case cases[] = {
      {0.05, 10, 2.22813885198627},  {0.05, 35, 2.03010792825034}, {0.1, 5, 2.01504837333302},
      {0.01, 3.5, 5.08570222309126}, {0.2, 120, 1.28864623365638}, {0.05, 7, 2.36462425159278},
  };
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "round " << round << ", alpha " << c.alpha << ", df " << c.df);
      ExpectRelative(c.expected, TwoSidedTQuantile(c.alpha, c.df), 1e-13);
      ExpectRelative(c.expected, TwoSidedTQuantile(c.alpha, c.df), 1e-13);
    }
  }
  EXPECT_TRUE(IsMissing(TwoSidedTQuantile(0.05, 1e-13)));
  ExpectRelative(2.22813885198627, TwoSidedTQuantile(0.05, 10), 1e-13);
}

TEST(DistributionFunctions, UndefinedInputsAnswerMissing) {
  EXPECT_TRUE(IsMissing(TwoSidedTQuantile(0, 10)));
  EXPECT_TRUE(IsMissing(TwoSidedTQuantile(2.5, 10)));
  EXPECT_TRUE(IsMissing(TwoSidedTQuantile(0.05, 1e-13)));
  EXPECT_TRUE(IsMissing(TwoSidedTQuantile(kMissingValue, 10)));
  EXPECT_TRUE(IsMissing(FDistribution(1, 0, 5, false)));
  EXPECT_TRUE(IsMissing(FDistribution(-1, 3, 5, false)));
  EXPECT_TRUE(IsMissing(FDistribution(std::numeric_limits<double>::infinity(), 3, 5, false)));
  EXPECT_TRUE(IsMissing(FDistribution(kMissingValue, 3, 5, true)));
  EXPECT_TRUE(IsMissing(FQuantile(3, 10, 1.0)));  // overflow
  EXPECT_TRUE(IsMissing(FQuantile(3, 10, -0.1)));
  EXPECT_TRUE(IsMissing(ChiSquareQuantile(0.5, 0)));
  EXPECT_TRUE(IsMissing(ChiSquareQuantile(1.5, 3)));
  EXPECT_TRUE(IsMissing(NoncentralFQuantile(0.5, -1, 3, 1)));
  EXPECT_TRUE(IsMissing(NoncentralFCdf(-1, 2, 5, 1)));
  EXPECT_TRUE(IsMissing(NoncentralFCdf(1, 0, 5, 1)));
  EXPECT_TRUE(IsMissing(NoncentralFCdf(1, 2, 5, -1)));
  EXPECT_TRUE(IsMissing(NoncentralFCdf(kMissingValue, 2, 5, 1)));
  EXPECT_TRUE(IsMissing(NoncentralTQuantile(0.5, 1e-13, 1)));
  EXPECT_TRUE(IsMissing(NoncentralTQuantile(0.5, 10, 500.5)));
  EXPECT_TRUE(IsMissing(NoncentralTQuantile(1.5, 10, 1)));
  EXPECT_TRUE(IsMissing(TDistribution(1, 0)));
  EXPECT_TRUE(IsMissing(InverseNormalAS241(0)));
  EXPECT_TRUE(IsMissing(InverseNormalAS241(1)));
  EXPECT_TRUE(IsMissing(LogGamma(0)));
  EXPECT_TRUE(IsMissing(LogGamma(-2.5)));
  EXPECT_TRUE(IsMissing(NormalDistribution(kMissingValue)));
  EXPECT_TRUE(IsMissing(NoncentralFUpperTail(3, 2, 10, -1)));
  EXPECT_TRUE(IsMissing(InverseTail(3, 10, 0)));
  EXPECT_TRUE(IsMissing(InverseTail(0, 10, 0.05)));
}

TEST(DistributionFunctions, WrappersMatchBoostDistributions) {
  boost::math::fisher_f f(3, 10);
  EXPECT_NEAR(FDistribution(2.5, 3, 10, false), boost::math::cdf(f, 2.5), 1e-15);
  EXPECT_DOUBLE_EQ(FDistribution(0, 3, 5, true), 1.0);
  boost::math::non_central_f ncf(2, 10, 4);
  EXPECT_NEAR(NoncentralFQuantile(0.9, 2, 10, 4), boost::math::quantile(ncf, 0.9), 1e-10);
  // The absolute value of the noncentral t quantile.
  EXPECT_GT(NoncentralTQuantile(0.01, 10, 0.5), 0.0);
}

TEST(DistributionFunctions, TDistributionIsSymmetricAndMatchesStudentT) {
  EXPECT_DOUBLE_EQ(TDistribution(-2, 10), TDistribution(2, 10));
  boost::math::students_t t10(10);
  for (double t : {0.0, 0.3, 1.0, 2.0, 4.5}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(TDistribution(t, 10), boost::math::cdf(t10, t), 1e-14);
  }
}

TEST(DistributionFunctions, NormalDistributionMatchesErfcAcrossRange) {
  boost::math::normal n01;
  for (double x = -37.5; x <= 8.0; x += 0.01) {
    const double expected = boost::math::cdf(n01, x);
    ASSERT_NEAR(NormalDistribution(x), expected, expected * 2e-14) << "x = " << x;
  }
  EXPECT_EQ(NormalDistribution(40), 1.0);
  EXPECT_EQ(NormalDistribution(-40), 0.0);
}

TEST(DistributionFunctions, InverseNormalBoundsAndLogForm) {
  EXPECT_EQ(InverseNormal(0.5), 0.0);
  EXPECT_EQ(InverseNormal(0.0), -36.0);
  EXPECT_EQ(InverseNormal(-0.2), -36.0);
  EXPECT_EQ(InverseNormal(1.0), 36.0);
  EXPECT_EQ(InverseNormal(0.0, true), 4.47214e153);
  EXPECT_EQ(InverseNormal(-1e308, true), -4.47214e153);
  // ln p above -2 goes through p itself; below it the tail is computed from ln p.
  EXPECT_DOUBLE_EQ(InverseNormal(std::log(0.3), true), InverseNormal(0.3));
  boost::math::normal n01;
  EXPECT_NEAR(InverseNormal(-50, true), boost::math::quantile(n01, std::exp(-50.0)), 1e-13);
  // Far beyond the double range of p: x close to -sqrt(2 |ln p|).
  const double far = InverseNormal(-5000, true);
  EXPECT_LT(far, -99.0);
  EXPECT_GT(far, -100.0);
}

TEST(DistributionFunctions, NormalQuantilesMatchAcrossRange) {
  boost::math::normal n01;
  for (double p = 1e-300; p < 1.0; p = p < 0.01 ? p * 1.7 : p + 0.0037) {
    const double expected = boost::math::quantile(n01, p);
    const double tolerance = 1e-14 * std::max(1.0, std::abs(expected));
    ASSERT_NEAR(InverseNormal(p), expected, tolerance) << "p = " << p;
    ASSERT_NEAR(InverseNormalAS241(p), expected, tolerance) << "p = " << p;
  }
}

TEST(DistributionFunctions, LogGammaMatchesLgamma) {
  EXPECT_NEAR(LogGamma(1), 0.0, 1e-14);
  EXPECT_NEAR(LogGamma(2), 0.0, 1e-14);
  for (double x = 0.01; x < 2000; x *= 1.07) {
    const double expected = boost::math::lgamma(x);
    ASSERT_NEAR(LogGamma(x), expected, 5e-15 * std::max(1.0, std::abs(expected))) << "x = " << x;
  }
}

TEST(DistributionFunctions, IncompleteGammaAndChiSquare) {
  EXPECT_EQ(ChiSquareDistribution(3, 0), 1.0);
  EXPECT_EQ(ChiSquareDistribution(3, -1), -1.0);
  EXPECT_EQ(ChiSquareDistribution(0, 2), -1.0);
  EXPECT_EQ(GammaSeriesP(2, 0), -1.0);
  EXPECT_NEAR(GammaSeriesP(1, 2), 1.0 - std::exp(-2.0), 1e-13);
  EXPECT_NEAR(GammaSeriesP(1, 2, true), std::log(1.0 - std::exp(-2.0)), 1e-12);
  EXPECT_NEAR(GammaContinuedFractionQ(1, 5), std::exp(-5.0), 1e-10);
  // With two degrees of freedom Q = exp(-x / 2): the plain value underflows,
  // the logarithm does not.
  EXPECT_EQ(ChiSquareDistribution(2, 2000), 0.0);
  EXPECT_NEAR(ChiSquareDistribution(2, 2000, true), -1000.0, 1e-8);
  for (double df : {0.7, 1.0, 3.0, 10.0, 57.0}) {
    for (double x : {0.05, 0.9, 2.5, 11.0, 40.0, 150.0}) {
      SCOPED_TRACE(testing::Message() << "df " << df << " x " << x);
      const double expected = boost::math::gamma_q(df / 2.0, x / 2.0);
      if (expected > 1e-300) ExpectRelative(expected, ChiSquareDistribution(df, x), 1e-5);
    }
  }
}

TEST(DistributionFunctions, NoncentralFWithoutNoncentralityIsCentral) {
  EXPECT_NEAR(NoncentralFUpperTail(2.2, 3, 12, 0), FDistribution(2.2, 3, 12, true), 1e-14);
  boost::math::non_central_f ncf(4, 20, 9);
  EXPECT_NEAR(NoncentralFUpperTail(2.5, 4, 20, 9), boost::math::cdf(boost::math::complement(ncf, 2.5)), 2e-5);
}

TEST(DistributionFunctions, InverseTailSearch) {
  // The root lies beyond the first scan interval [0, 5].
  ExpectRelative(FQuantile(1, 5, 0.995), InverseTail(1, 5, 0.005), 1e-5);
  // Far beyond every scanned interval: no value.
  EXPECT_TRUE(IsMissing(InverseTail(1, 1, 1e-300)));
}

TEST(DistributionFunctions, InverseTailAgainstReferenceQuantiles) {
  struct Case {
    int df1;
    int df2;
    double probability;
    double expected;  // R's qf(1 - probability, df1, df2)
    double absTol;
  };
  const Case cases[] = {
      // Equal degrees of freedom at P = 0.5: the median is 1, a point of the scan grid where the search is exactly 0.
      {1, 1, 0.5, 1.0, 1e-9},    // qf(0.5, 1, 1)
      {2, 2, 0.5, 1.0, 1e-9},    // qf(0.5, 2, 2)
      {4, 4, 0.5, 1.0, 1e-9},    // qf(0.5, 4, 4)
      {10, 10, 0.5, 1.0, 1e-9},  // qf(0.5, 10, 10)
      {30, 30, 0.5, 1.0, 1e-9},  // qf(0.5, 30, 30)
      // Ordinary upper-tail probabilities, roots strictly between scan points.
      {3, 12, 0.05, 3.4902948194976, 1e-6},   // qf(0.95, 3, 12)
      {5, 20, 0.01, 4.10268463058473, 1e-6},  // qf(0.99, 5, 20)
      {1, 30, 0.10, 2.88069451716171, 1e-6},  // qf(0.90, 1, 30)
      {3, 7, 0.5, 0.870944253187285, 1e-6},   // qf(0.5, 3, 7)
      {2, 8, 0.001, 18.493653007614, 2e-5},   // qf(0.999, 2, 8): found in the scan's third interval [10, 20]
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "InverseTail(" << c.df1 << ", " << c.df2 << ", " << c.probability << ")");
    EXPECT_NEAR(InverseTail(c.df1, c.df2, c.probability), c.expected, c.absTol);
  }
}

TEST(DistributionFunctions, BracketAndBrent) {
  const OoSearchFunction line = [](double x) { return x - 0.37; };
  double low = 0, high = 0;
  ASSERT_TRUE(BracketSignChange(0, 1, 10, line, low, high));
  EXPECT_NEAR(low, 0.3, 1e-15);
  EXPECT_NEAR(high, 0.4, 1e-15);
  EXPECT_FALSE(BracketSignChange(0, 0.3, 10, line, low, high));
  // A root on a scan point ends the step that reaches it, and Brent returns it as it stands.
  const OoSearchFunction onGrid = [](double x) { return x - 0.5; };
  ASSERT_TRUE(BracketSignChange(0, 1, 10, onGrid, low, high));
  EXPECT_NEAR(low, 0.4, 1e-15);
  EXPECT_EQ(high, 0.5);
  EXPECT_EQ(BrentZero(low, high, 1e-6, onGrid), 0.5);
  // A root at the start of the scan is found in the first step.
  ASSERT_TRUE(BracketSignChange(0.5, 1, 10, onGrid, low, high));
  EXPECT_EQ(low, 0.5);
  EXPECT_EQ(BrentZero(low, high, 1e-6, onGrid), 0.5);

  const OoSearchFunction cosine = [](double x) { return std::cos(x); };
  // Converged to within 6e-8 relative of the estimate.
  EXPECT_NEAR(BrentZero(1, 2, 1e-12, cosine), std::numbers::pi / 2, 2e-7);
  EXPECT_TRUE(IsMissing(BrentZero(2, 3, 1e-12, line)));
  // A jump at 0 with no absolute tolerance cannot converge within 100 evaluations.
  const OoSearchFunction step = [](double x) { return x < 0 ? -1.0 : 1.0; };
  EXPECT_TRUE(IsMissing(BrentZero(-1, 1, 0, step)));
}
