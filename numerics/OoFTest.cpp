/*
 * Turns mean squares and estimates into test statistics with probabilities, marking what cannot be
 * computed as missing. MakeFTest forms the ratio and leaves the remaining checks to OoFTest::Set,
 * which the value constructor uses too; MakeTTest stands apart and returns its pair directly. Both
 * paths catch a std::exception from the distribution functions, so a failed probability leaves the
 * statistic in place.
 */
#include "numerics/OoFTest.h"

#include "foundation/values/MissingValues.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/FitStatistics.h"

#include <cmath>
#include <stdexcept>

OoFTest::OoFTest() : F(kMissingValue), p(kMissingValue) {}

OoFTest::OoFTest(double f, std::int32_t numerator, double denominator) : F(kMissingValue), p(kMissingValue) {
  Set(f, numerator, denominator);
}

void OoFTest::Set(double f, std::int32_t numerator, double denominator) {
  numeratorDf = numerator;
  denominatorDf = denominator;
  // Written as a negation so that a NaN denominator counts as undefined too. The degrees of
  // freedom are stored before this exit.
  if (!(denominator > 0.0) || IsMissing(f)) {
    F = kMissingValue;
    p = kMissingValue;
    return;
  }
  F = f;
  double upper;
  try {
    upper = FDistribution(f, numerator, denominator, true);
  } catch (const std::exception&) {  // a failed library iteration: no probability
    upper = kMissingValue;
  }
  if (!IsMissing(upper)) {
    if (upper < 0.0) upper = 0.0;
    if (upper > 1.0) upper = 1.0;
  }
  p = upper;
}

// The leading :: is needed, because inside the class the member hides the free function of the
// same name.
std::string OoFTest::FormatPValue() const { return ::FormatPValue(p); }

OoFTest MakeFTest(double meanSquareA, double meanSquareB, std::int32_t numeratorDf, double denominatorDf) {
  double f = kMissingValue;
  if (!IsMissing(meanSquareA) && !IsMissing(meanSquareB) && meanSquareB != 0.0) f = meanSquareA / meanSquareB;
  OoFTest test;
  test.Set(f, numeratorDf, denominatorDf);
  return test;
}

std::pair<double, double> MakeTTest(double estimate, double standardError, std::int32_t df) {
  std::pair<double, double> result{kMissingValue, kMissingValue};
  if (IsMissing(estimate) || IsMissing(standardError) || (estimate == 0.0 && standardError == 0.0)) return result;
  // A zero standard error stands for a t far beyond any table (about 7978.7).
  static const double kLargeT = std::sqrt(6.366e7);
  double t = standardError != 0.0 ? estimate / standardError : (estimate >= 0.0 ? kLargeT : -kLargeT);
  double tail;
  try {
    tail = TDistribution(t, df);
  } catch (const std::exception&) {
    tail = kMissingValue;
  }
  double p = kMissingValue;
  if (!IsMissing(tail)) {
    // A TDistribution value of 0.975 gives p = 0.05; one of 0.5 gives p = 1 and so resets t to 0.
    p = 2.0 * (1.0 - tail);
    if (p < 0.0) p = 0.0;
    if (p >= 1.0) {
      p = 1.0;
      t = 0.0;
    }
  }
  result.first = t;
  result.second = p;
  return result;
}

void SetMissingPair(std::pair<double, double>& pair) { SetMissingPair(pair.first, pair.second); }

void SetMissingPair(double& statistic, double& p) {
  statistic = kMissingValue;
  p = kMissingValue;
}
