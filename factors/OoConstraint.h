#pragma once
// One linear constraint on the factors, stored one-sided:
//
//     (sum of c_i * x_i + constant) * sign >= 0
//
// sign +1 reads "at least" (sum + k >= 0), -1 "at most" (sum + k <= 0) and 0
// "equal to" (sum + k = 0). A limit L is kept as constant = -L, so x_A + x_B >= 1
// is the coefficients {1, 1} with constant -1 and sign +1.
//
// The coefficients are the array itself, element i for factor i; coefficients
// beyond the stored ones count as 0.
#include "foundation/OoFloatArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class OoConstraint : public OoFloatArray {
 public:
  // No coefficients, no major component, both flags false, constant 0, sign +1.
  OoConstraint() = default;
  OoConstraint(const OoConstraint& other) = default;
  OoConstraint(OoConstraint&& other) noexcept = default;
  OoConstraint& operator=(const OoConstraint& other) = default;
  OoConstraint& operator=(OoConstraint&& other) noexcept = default;
  ~OoConstraint() override = default;

  // Coefficients as given, constant 0, sign +1.
  OoConstraint(std::initializer_list<double> coefficients) : OoFloatArray(coefficients) {}

  // Copies the coefficients and every field.
  void Assign(const OoConstraint& other) { *this = other; }

  // ------------------------------------------------------------ coefficients
  // c_i; 0 at or beyond the stored count (and for a negative index).
  double GetCoefficient(std::ptrdiff_t i) const;
  // Grows the array with zeros to i + 1 elements when needed, then sets c_i.
  void SetCoefficient(std::size_t i, double value);
  // Inside the array: removes element i (later factors move down by one) and
  // answers |c_i| > sqrt(3e-12). Outside: changes nothing, answers false.
  bool RemoveCoefficient(std::size_t i);
  // The largest i with |c_i| > 3e-12; 0 when there is none.
  int LastNonZeroIndex() const;
  // At least two coefficients that are not missing exceed 3e-12 in magnitude.
  bool HasSeveralFactors() const;

  // ------------------------------------------------------------ form
  // constant = -limit with sign 0, +1 or -1.
  void SetEqualTo(double limit);
  void SetAtLeast(double limit);
  void SetAtMost(double limit);
  void SetSingleTerm(bool single) { isSingleTerm = single; }
  // Sign -1 becomes +1 with every coefficient and the constant negated; sign
  // +1 or 0 is left alone.
  void MakeAtLeast();
  // Sign +1 becomes -1 with every coefficient and the constant negated; sign
  // -1 or 0 is left alone.
  void MakeAtMost();

  // Same number of stored coefficients, the same constant and sign, and every
  // coefficient within 3e-12 of the other's.
  bool operator==(const OoConstraint& other) const;

  // ------------------------------------------------------------ evaluation
  // False when the point holds fewer than count values, or when a coefficient
  // among the first count that is not zero meets a missing value. Otherwise
  // (sum + constant) * sign >= -sqrt(3e-12); an equality passes at every
  // complete point.
  bool IsSatisfied(const IRealArray& point, std::size_t count) const;

  // Index of the major component whose mixture group produced the constraint;
  // -1 when none.
  std::int32_t majorComponent = -1;
  // Generated from a mixture group.
  bool mIsMajorComponent = false;
  // Entered with exactly one non-zero term (a bound on one factor).
  bool isSingleTerm = false;
  double constant = 0.0;
  double sign = 1.0;
};

// The constraints of a design, in order. Equality of two lists is element by
// element (operator== of the constraints).
class OoConstraintList : public std::vector<OoConstraint> {
 public:
  using std::vector<OoConstraint>::vector;
  OoConstraintList() = default;
  OoConstraintList(const std::vector<OoConstraint>& v) : std::vector<OoConstraint>(v) {}
  OoConstraintList(std::vector<OoConstraint>&& v) noexcept : std::vector<OoConstraint>(std::move(v)) {}
};
