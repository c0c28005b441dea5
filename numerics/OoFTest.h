#pragma once
// F and t tests of the analysis tables.
//
// OoFTest holds an F value with its upper-tail probability and degrees of
// freedom; a t test is the pair {t, p} of doubles. Undefined values are the
// missing double; nothing here throws.
#include <cstdint>
#include <string>
#include <utility>

class OoFTest {
 public:
  double F;  // missing when undefined
  double p;  // upper tail of F, within [0, 1], or missing
  std::int32_t numeratorDf = 0;
  double denominatorDf = 0.0;

  // F and p missing, degrees of freedom 0.
  OoFTest();
  OoFTest(double f, std::int32_t numerator, double denominator);

  // Stores both degrees of freedom; with denominator <= 0 or a missing F, F and
  // p are missing; otherwise p is the upper tail of the F distribution at F,
  // cut into [0, 1].
  void Set(double f, std::int32_t numerator, double denominator);
  // The report text of p (FormatPValue).
  std::string FormatPValue() const;
};

// F = a / b (missing when a or b is missing or b is 0), then OoFTest::Set.
OoFTest MakeFTest(double meanSquareA, double meanSquareB, std::int32_t numeratorDf, double denominatorDf);

// Two-sided t test of an estimate a with standard error b: {t, p}. Both missing
// when a or b is missing or both are 0. With b = 0, t = +-sqrt(6.366e7) (the
// sign of a). p = 2 (1 - TDistribution(t, df)), cut into [0, 1]; at p = 1 t
// becomes 0. With df <= 0 t is computed and p is missing.
std::pair<double, double> MakeTTest(double estimate, double standardError, std::int32_t df);

// Both values of an F/p or t/p pair become missing.
void SetMissingPair(std::pair<double, double>& pair);
void SetMissingPair(double& statistic, double& p);
