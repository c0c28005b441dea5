/*
 * Solves a linear constraint for one factor and uses the result in two ways: ApplyTo eliminates
 * that factor from another constraint, and Solve recovers its value once the other coordinates are
 * known. The free functions supply random directions and filter points.
 */
#include "optimal/candidates/OoConstraintPivot.h"

#include "numerics/ThreadRng.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kZero = 3e-12;
double Snap(double x) { return std::fabs(x) < kZero ? 0.0 : x; }
}  // namespace

OoConstraintPivot::OoConstraintPivot(const OoConstraint& constraint, int p)
    : limit(Snap(-constraint.constant)),
      pivotCoefficient(Snap(constraint.GetCoefficient(p))),
      pivot(p),
      substitution(constraint.size(), 0.0) {
  if (pivotCoefficient == 0.0) return;
  // For 2*x0 + x1 - 4 = 0 and p = 0 the limit is 4 and substitution[1] is -0.5, so x0 = 2 -
  // 0.5*x1.
  for (std::size_t i = 0; i < substitution.size(); ++i)
    if (static_cast<int>(i) != p) substitution[i] = -constraint[i] / pivotCoefficient;
}

OoConstraint OoConstraintPivot::ApplyTo(const OoConstraint& c) const {
  OoConstraint result = c;
  const double ce = c.GetCoefficient(pivot);
  const std::size_t count = std::max(c.size(), substitution.size());
  for (std::size_t i = 0; i < count; ++i) {
    const double s = i < substitution.size() ? substitution[i] : 0.0;
    result.SetCoefficient(i, Snap(c.GetCoefficient(static_cast<std::ptrdiff_t>(i)) + ce * s));
  }
  // Continuing that example, 3*x0 + x1 - 5 becomes -0.5*x1 + 1: the coefficient is 1 + 3 * -0.5
  // and the constant -5 + 2 * 3.
  if (std::fabs(pivotCoefficient) >= kZero) result.constant = Snap(c.constant + limit / pivotCoefficient * ce);
  // The loop leaves ce here because the substitution entry at the pivot is 0, so the eliminated
  // coefficient is cleared explicitly.
  if (pivot >= 0 && static_cast<std::size_t>(pivot) < result.size()) result[static_cast<std::size_t>(pivot)] = 0.0;
  return result;
}

OoFloatArray OoConstraintPivot::Solve(const OoFloatArray& y) const {
  OoFloatArray x = y;
  if (pivot < 0 || static_cast<std::size_t>(pivot) >= x.size()) return x;
  double value = std::fabs(pivotCoefficient) < kZero ? 0.0 : limit / pivotCoefficient;
  const std::size_t count = std::min(substitution.size(), y.size());
  // The old y[pivot] has no influence, as its substitution entry is 0.
  for (std::size_t i = 0; i < count; ++i) value += substitution[i] * y[i];
  x[static_cast<std::size_t>(pivot)] = value;
  return x;
}

void FillRandomDirection(OoFloatArray& direction) {
  double sum = 0.0;
  for (double& v : direction) {
    v = RandomNormal(0.0, 1.0);
    sum += v * v;
  }
  // An empty or all-zero draw has no direction and is left as it is.
  if (!(sum > 0.0)) return;
  const double length = std::sqrt(sum);
  for (double& v : direction) v /= length;
}

void SortByPivot(std::vector<OoConstraintPivot>& pivots) {
  std::sort(pivots.begin(), pivots.end(),
            [](const OoConstraintPivot& a, const OoConstraintPivot& b) { return a.pivot < b.pivot; });
}

std::vector<OoFloatArray>::iterator RemoveInfeasiblePoints(std::vector<OoFloatArray>::iterator first,
                                                           std::vector<OoFloatArray>::iterator last,
                                                           const std::vector<OoConstraint>& constraints,
                                                           std::size_t count) {
  // The container keeps its size; the caller has to erase from the returned iterator on.
  return std::remove_if(first, last,
                        [&](const OoFloatArray& point) { return !AllConstraintsSatisfied(point, constraints, count); });
}
