#pragma once
// A sum of squares with its degrees of freedom, the unit in which the
// analysis adds up, subtracts and compares model, residual and error terms.
#include "foundation/values/OoFloatArray.h"

#include <cstdint>

class OoSumSquares {
 public:
  double ss = 0.0;
  std::int32_t df = 0;

  OoSumSquares() = default;
  OoSumSquares(double sumSquares, std::int32_t degreesOfFreedom) : ss(sumSquares), df(degreesOfFreedom) {}

  // (0, 0).
  void Clear() {
    ss = 0.0;
    df = 0;
  }
  void Assign(const OoSumSquares& other) { *this = other; }
  // Sum of squares and degrees of freedom together.
  void Add(const OoSumSquares& other) {
    ss += other.ss;
    df += other.df;
  }
  void Subtract(const OoSumSquares& other) {
    ss -= other.ss;
    df -= other.df;
  }

  // ss / df; missing when df is 0 or ss is missing.
  double MeanSquare() const;
  // sqrt(ss / df); missing when df <= 0 or ss < 0 (or missing).
  double RootMeanSquare() const;
  // sqrt(ss / df) when ss >= (3e-12 s)^2, s the mean of the non-missing values (0 when none);
  // missing when df is 0 or ss is below that.
  double RootMeanSquareChecked(const IRealArray& values) const;
  // 1 - (ss / df) / ((ss + other.ss) / (df + other.df)), called on the residual
  // with the model as other; missing when df <= 0, df + other.df <= 0 or
  // ss + other.ss is exactly 0.
  double AdjustedRSquared(const OoSumSquares& other) const;
};
