#pragma once
// OoCompensatedSum: a running sum that carries the rounding error of every
// addition along (Neumaier's form of Kahan summation), so that a long sum of
// values of one size keeps nearly all its digits; and the mean of an array
// found in two passes with it, exact to about one rounding whatever the
// values' common offset.
#include "foundation/values/OoFloatArray.h"

#include <cmath>
#include <cstddef>

class OoCompensatedSum {
 public:
  void Add(double x) {
    const double t = m_sum + x;
    // The part of the smaller addend that the rounded sum lost.
    m_error += std::fabs(m_sum) >= std::fabs(x) ? (m_sum - t) + x : (x - t) + m_sum;
    m_sum = t;
  }
  double Value() const { return m_sum + m_error; }

 private:
  double m_sum = 0.0;
  double m_error = 0.0;
};

// The mean of the values: their compensated sum over their count, then
// corrected by the compensated sum of the deviations from it. 0 for none.
inline double AccurateMean(const IRealArray& values) {
  const std::size_t n = values.Size();
  if (n == 0) return 0.0;
  OoCompensatedSum sum;
  for (std::size_t i = 0; i < n; ++i) sum.Add(values.ValueAt(i));
  const double first = sum.Value() / static_cast<double>(n);
  OoCompensatedSum deviations;
  for (std::size_t i = 0; i < n; ++i) deviations.Add(values.ValueAt(i) - first);
  return first + deviations.Value() / static_cast<double>(n);
}
