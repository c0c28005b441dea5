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
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class OoFactorSettings;
class OoFnLinearXY;
class OoMixtureGroup;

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
  // |(sum + constant) * sign| <= 1e-6; false when the point holds fewer values
  // than there are stored coefficients or one of those is missing. An equality
  // (sign 0) is on its boundary at every complete point.
  bool IsOnBoundary(const IRealArray& point) const;
  // |c.x + constant| / |c| over the point's length; the missing value when
  // |c| < 3e-12 or a coordinate with a non-zero coefficient is missing.
  double DistanceToPoint(const IRealArray& point) const;
  // Where the line start + t * direction meets the plane sum + constant = 0:
  // start + t * direction with t = -(c.start + constant) / (c.direction).
  // leaving is set when moving along +direction lowers the signed value
  // (sign * c.direction < 0). A direction parallel to the plane (|c.d| <=
  // 3e-12) gives an array of the direction's length full of missing values.
  OoFloatArray LineIntersection(const IRealArray& start, const IRealArray& direction, bool& leaving) const;
  // One step from an infeasible point straight toward centre, stopping on the
  // boundary. True when the point satisfies the constraint (moved false) or
  // the boundary point does (the point becomes it, moved true); false, point
  // unchanged, otherwise (also when a coordinate the step needs is missing).
  bool ProjectToFeasible(OoFloatArray& point, const IRealArray& centre, std::size_t count, bool& moved) const;

  // ------------------------------------------------------------ transformations
  // Rewrites the constraint in new units u_i where the old value is
  // x_i = scale_i * u_i + offset_i (pairs[i] = {scale_i, offset_i}; a factor
  // beyond the list keeps scale 1, offset 0). The result has sign +1, or stays
  // an equality (sign 0).
  void ChangeCoding(const std::vector<std::pair<double, double>>& pairs);
  // Factors removed and kept become one factor (kept), removed leaves the
  // factor list. The kept coefficient becomes the one that keeps the merged
  // constraint a relaxation: the removed one when kept had none, either when
  // they are nearly equal, else the larger for ">=" and the smaller for "<="
  // or "=". Coefficients above removed move down by one.
  void MergeFactor(int removed, int kept);
  // The constraint on the plane of a model graph: the held factors at their
  // levels, the axis factors as the plane's x and y (units as in
  // OoModelTerm::ToAxisCoordinates). The plane is feasible where out >= 0.
  void ToLinearXY(const OoFactorSettings& settings, OoFnLinearXY& out, int mode) const;
  // Readable form such as "A +  2.00 * B - D > 5.00"; the numbers with the
  // given decimals (the forced precision when exponential display is forced).
  void ToText(std::string& out, int precision) const;
  std::string ToText(int precision) const;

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

// The two-sided form low <= sum of c_i * x_i <= high of a constraint. Only the
// limits count; the constant and sign keep their defaults.
class DoubleConstraint : public OoConstraint {
 public:
  DoubleConstraint() = default;
  // c's coefficients with every other field at its default.
  static DoubleConstraint WithCoefficientsOf(const OoConstraint& c);

  // Upper and lower limit of the sum; missing when there is none.
  double high = kMissingValue;
  double low = kMissingValue;
  // The sum over two or more factors is fixed (the limits coincide), or the
  // row came from a mixture group.
  bool fixesSum = false;
  // That fixed sum is 0: the factors sum to another factor.
  bool zeroSum = false;
  // majorComponent of the mixture-group constraint the row was built from; -1
  // otherwise.
  std::int32_t linkedMajorComponent = -1;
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

// Two-sided rows, one per distinct coefficient array.
class DoubleConstraintList : public std::vector<DoubleConstraint> {
 public:
  using std::vector<DoubleConstraint>::vector;

  // Merges one one-sided constraint: into the first row with the same
  // coefficients (within sqrt(3e-12)) by tightening its limit, else as a new
  // row. An equality sets both limits.
  void Add(const OoConstraint& c);
  // Each row as its ">=" (low) and then its "<=" (high) constraint.
  void ToOneSided(OoConstraintList& out) const;
  // As ToOneSided; rows whose limits coincide while the list has fixed sums
  // also give back their mixture group (the inverse of
  // AddMixtureGroupConstraints followed by ToDoubleConstraints).
  void SplitToOneSided(OoConstraintList& out, std::vector<OoMixtureGroup>& groups) const;

  // Some row fixes a sum / some row fixes a sum at 0.
  bool hasFixedSums = false;
  bool hasZeroSums = false;
};

// ---------------------------------------------------------------- lists
// The functions take the list as a std::vector so that the plain vectors held
// by graph settings work too.

// For each group two constraints, sum >= total and sum <= total (a zero or
// missing total: sum - x_major >= 0 and <= 0), flagged as mixture-group
// constraints. Groups without components give none.
void AddMixtureGroupConstraints(std::vector<OoConstraint>& list, const std::vector<OoMixtureGroup>& groups);
// MergeFactor on every constraint, then the groups' own merge.
void MergeFactor(std::vector<OoConstraint>& list, std::vector<OoMixtureGroup>& groups, int removed, int kept);
// Every constraint with at most n coefficients is grown with zeros to n + 1.
void EnsureCoefficientIndex(std::vector<OoConstraint>& list, std::size_t n);
// IsSatisfied(point, count) for every constraint; true for an empty list.
bool AllConstraintsSatisfied(const IRealArray& point, const std::vector<OoConstraint>& list, std::size_t count);
// Removes the equalities (sign 0), keeping the order of the others.
void DropEqualities(std::vector<OoConstraint>& list);
// Appends x_i >= low_i and x_i <= high_i for every factor i of low, in that
// order (high at least as long as low).
void AppendRangeBounds(std::vector<OoConstraint>& list, const OoFloatArray& low, const OoFloatArray& high);
// Factor i leaves the design: its coefficient goes from every constraint, and
// a constraint that used it is dropped when no other factor is left in it (or,
// with strict, only one is left and it was not entered as a one-factor
// bound). True when any constraint used factor i.
bool RemoveFactor(std::vector<OoConstraint>& list, int i, bool strict);
// Removes the mixture-group constraints, keeping the order of the others.
void DropMajorComponentConstraints(std::vector<OoConstraint>& list);
// The list in two-sided form (DoubleConstraintList::Add of each in order).
DoubleConstraintList ToDoubleConstraints(const std::vector<OoConstraint>& list);
