/*
 * Turns a sum of squares and its degrees of freedom into derived statistics, answering the missing
 * double when the inputs cannot support one.
 */
#include "numerics/OoSumSquares.h"

#include "foundation/values/MissingValues.h"

#include <cmath>

double OoSumSquares::MeanSquare() const {
  if (df == 0 || IsMissing(ss)) return kMissingValue;
  return ss / df;
}

double OoSumSquares::RootMeanSquare() const {
  if (df <= 0 || IsMissing(ss) || !(ss >= 0.0)) return kMissingValue;
  return std::sqrt(ss / df);
}

double OoSumSquares::RootMeanSquareChecked(const IRealArray& values) const {
  if (df == 0 || IsMissing(ss)) return kMissingValue;
  // The scale of the data: the mean of its values (missing ones skipped).
  double mean = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < values.Size(); ++i) {
    if (IsMissing(values.ValueAt(i))) continue;
    mean += values.ValueAt(i);
    ++count;
  }
  if (count > 0) mean /= static_cast<double>(count);
  // The floor scales with the data: a mean of 1000 gives 3e-9, so ss must reach 9e-18. Squaring
  // makes the sign of the mean irrelevant.
  const double floor = 3e-12 * mean;
  if (!(ss >= floor * floor)) return kMissingValue;
  const double ms = ss / df;
  return ms >= 0.0 ? std::sqrt(ms) : kMissingValue;
}

double OoSumSquares::AdjustedRSquared(const OoSumSquares& other) const {
  if (IsMissing(ss) || IsMissing(other.ss)) return kMissingValue;
  const double totalDf = static_cast<double>(df) + other.df;
  const double total = ss + other.ss;
  if (df <= 0 || totalDf <= 0.0 || total == 0.0) return kMissingValue;
  // An ss of 20 on 10 df with another of 80 on 2 gives 1 - 2 / (100 / 12) = 0.76.
  return 1.0 - (ss / df) / (total / totalDf);
}
