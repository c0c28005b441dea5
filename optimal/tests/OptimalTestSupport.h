#pragma once
// Helpers shared by the vertex, centroid and constrained-region tests.
#include "factors/OoConstraint.h"
#include "foundation/OoFloatArray.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace optimal_test {

inline OoConstraint AtLeast(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetAtLeast(limit);
  return k;
}
inline OoConstraint AtMost(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetAtMost(limit);
  return k;
}
inline OoConstraint EqualTo(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetEqualTo(limit);
  return k;
}

// x_i >= low_i and x_i <= high_i for every component, in that order.
inline std::vector<OoConstraint> BoundConstraints(const OoFloatArray& low, const OoFloatArray& high) {
  std::vector<OoConstraint> list;
  AppendRangeBounds(list, low, high);
  return list;
}

}  // namespace optimal_test
