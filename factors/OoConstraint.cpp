/*
 * Edits, compares and evaluates one linear constraint. The limit setters write only the constant
 * and sign, leaving coefficients to be filled separately. The two Make methods mirror the
 * inequality without changing its meaning, but equality compares the stored form, so mirrored
 * twins differ until both face one direction.
 */
#include "factors/OoConstraint.h"

#include "foundation/StringUtils.h"

#include <cmath>

double OoConstraint::GetCoefficient(std::ptrdiff_t i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= size()) return 0.0;
  return (*this)[static_cast<std::size_t>(i)];
}

void OoConstraint::SetCoefficient(std::size_t i, double value) {
  if (i >= size()) resize(i + 1, 0.0);
  (*this)[i] = value;
}

bool OoConstraint::RemoveCoefficient(std::size_t i) {
  if (i >= size()) return false;
  // Read before the erase, which moves the next coefficient into this place.
  const double c = (*this)[i];
  Erase(i, 1);
  return std::fabs(c) > kSqrtNearlyEqualTolerance;
}

int OoConstraint::LastNonZeroIndex() const {
  for (std::size_t i = size(); i-- > 0;)
    if (std::fabs((*this)[i]) > kNearlyEqualTolerance) return static_cast<int>(i);
  // Also the answer when only the first coefficient counts, so 0 does not prove the constraint
  // empty.
  return 0;
}

bool OoConstraint::HasSeveralFactors() const {
  int count = 0;
  for (double c : *this)
    if (!IsMissing(c) && std::fabs(c) > kNearlyEqualTolerance && ++count >= 2) return true;
  return false;
}

void OoConstraint::SetEqualTo(double limit) {
  constant = -limit;
  sign = 0.0;
}

void OoConstraint::SetAtLeast(double limit) {
  constant = -limit;
  sign = 1.0;
}

void OoConstraint::SetAtMost(double limit) {
  constant = -limit;
  sign = -1.0;
}

void OoConstraint::MakeAtLeast() {
  if (sign != -1.0) return;
  for (double& c : *this) c = -c;
  constant = -constant;
  sign = 1.0;
}

void OoConstraint::MakeAtMost() {
  if (sign == -1.0 || sign == 0.0) return;
  // Negating both sides keeps the same points: {1, 1} with constant -1 and sign +1 becomes {-1,
  // -1}, +1 and -1.
  for (double& c : *this) c = -c;
  constant = -constant;
  sign = -1.0;
}

bool OoConstraint::operator==(const OoConstraint& other) const {
  if (size() != other.size() || constant != other.constant || sign != other.sign) return false;
  for (std::size_t i = 0; i < size(); ++i)
    if (std::fabs((*this)[i] - other[i]) > kNearlyEqualTolerance) return false;
  return true;
}

bool OoConstraint::IsSatisfied(const IRealArray& point, std::size_t count) const {
  if (point.Size() < count) return false;
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double c = GetCoefficient(static_cast<std::ptrdiff_t>(i));
    const double x = point.ValueAt(i);
    if (!IsNearlyEqual(c, 0.0, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor) && IsMissing(x))
      return false;
    sum += c * x;
  }
  // For x_A + x_B >= 1, the point (0.3, 0.5) gives (0.8 - 1) * 1 = -0.2 and fails.
  return (sum + constant) * sign >= -kSqrtNearlyEqualTolerance;
}
