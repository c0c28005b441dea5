#include "analysis/EvaluationMeasures.h"

#include "foundation/MissingValues.h"
#include "foundation/OoFloatArray.h"

#include <cmath>

double PairwiseCorrelation(const double* x, std::size_t xLength, const double* y, std::size_t yLength) {
  if (xLength != yLength) return 0.0;
  double sumX = 0.0, sumY = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < xLength; ++i) {
    if (IsMissing(x[i]) || IsMissing(y[i])) continue;
    sumX += x[i];
    sumY += y[i];
    ++count;
  }
  if (count == 0) return kMissingValue;
  const double meanX = sumX / static_cast<double>(count);
  const double meanY = sumY / static_cast<double>(count);
  double sxy = 0.0, sxx = 0.0, syy = 0.0;
  for (std::size_t i = 0; i < xLength; ++i) {
    if (IsMissing(x[i]) || IsMissing(y[i])) continue;
    const double dx = x[i] - meanX;
    const double dy = y[i] - meanY;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  if (std::abs(sxx) < 3e-12 || std::abs(syy) < 3e-12) return kMissingValue;
  return sxy / std::sqrt(sxx * syy);
}

double ArrayCorrelation(const IRealArray& x, const IRealArray& y) {
  return PairwiseCorrelation(x.DataOrNull(), x.Size(), y.DataOrNull(), y.Size());
}
