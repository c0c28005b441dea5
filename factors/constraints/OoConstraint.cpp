/*
 * Holds a linear constraint as one coefficient per factor index, a constant and a sign: sum +
 * constant is compared with 0, where sign 1 means at least, -1 at most and 0 equal. Its methods
 * test and project points, recode or merge factors, and print. DoubleConstraintList::Add folds
 * constraints with the same coefficients into rows with a low and a high limit. ToOneSided and
 * SplitToOneSided unfold them, the latter also deriving mixture groups from fixed sums, while
 * AddMixtureGroupConstraints turns groups back into constraints. The other free functions edit or
 * test whole lists.
 */
#include "factors/constraints/OoConstraint.h"

#include "factors/factor/FactorLetters.h"
#include "factors/filters/OoFnLinearXY.h"
#include "factors/factor/OoFactorSettings.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>

namespace {

// The zero test of the constraint code: exactly 0 or below the standard floor.
bool IsZero(double x, double tolerance = kSqrtNearlyEqualTolerance) {
  return IsNearlyEqual(x, 0.0, tolerance, true, kNearlyEqualFloor);
}

bool NearlyEqual(double a, double b, double tolerance = kSqrtNearlyEqualTolerance) {
  return IsNearlyEqual(a, b, tolerance, true, kNearlyEqualFloor);
}

}  // namespace

// An index outside the array reads as 0, so a constraint may be shorter than the points and factor
// lists it is used with. The signed parameter lets a negative index be caught instead of wrapping.
double OoConstraint::GetCoefficient(std::ptrdiff_t i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= size()) return 0.0;
  return (*this)[static_cast<std::size_t>(i)];
}

void OoConstraint::SetCoefficient(std::size_t i, double value) {
  // Slots between the old end and i become 0, which means "factor not used".
  if (i >= size()) resize(i + 1, 0.0);
  (*this)[i] = value;
}

// Coefficients after i move down one index even when the removed one was 0; the result tells
// whether the constraint really used the factor.
bool OoConstraint::RemoveCoefficient(std::size_t i) {
  if (i >= size()) return false;
  const double c = (*this)[i];
  Erase(i, 1);
  return std::fabs(c) > kSqrtNearlyEqualTolerance;
}

// Also gives 0 when no coefficient is non-zero, so the result alone does not prove that factor 0
// is used.
int OoConstraint::LastNonZeroIndex() const {
  for (std::size_t i = size(); i-- > 0;)
    if (std::fabs((*this)[i]) > kNearlyEqualTolerance) return static_cast<int>(i);
  return 0;
}

bool OoConstraint::HasSeveralFactors() const {
  int count = 0;
  for (double c : *this)
    if (!IsMissing(c) && std::fabs(c) > kNearlyEqualTolerance && ++count >= 2) return true;
  return false;
}

void OoConstraint::SetEqualTo(double limit) {
  // The limit moves to the left side of the comparison, so a limit of 5 is stored as -5.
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

// Negates both sides, so A - 5 <= 0 becomes -A + 5 >= 0. Equalities and at-least constraints are
// left alone.
void OoConstraint::MakeAtLeast() {
  if (sign != -1.0) return;
  for (double& c : *this) c = -c;
  constant = -constant;
  sign = 1.0;
}

void OoConstraint::MakeAtMost() {
  // An equality has no direction to turn, so it is left as it is.
  if (sign == -1.0 || sign == 0.0) return;
  for (double& c : *this) c = -c;
  constant = -constant;
  sign = -1.0;
}

// Only the coefficients get a tolerance; constant and sign must match exactly. A trailing zero
// coefficient makes two constraints differ, while the major component fields are not compared.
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
    if (IsZero(c)) continue;  // a factor the constraint does not use
    // Must come after the zero test: a missing coordinate fails the point only if the constraint
    // uses that factor.
    if (IsMissing(x)) return false;
    sum += c * x;
  }
  // A + B <= 10 has constant -10 and sign -1; the point (4, 5) gives (9 - 10) * -1 = 1, so it
  // holds.
  return (sum + constant) * sign >= -kSqrtNearlyEqualTolerance;
}

bool OoConstraint::IsOnBoundary(const IRealArray& point) const {
  if (point.Size() < size()) return false;
  double sum = 0.0;
  for (std::size_t i = 0; i < size(); ++i) {
    const double x = point.ValueAt(i);
    // Unlike IsSatisfied, this refuses a missing coordinate even where the coefficient is 0.
    if (IsMissing(x)) return false;
    sum += (*this)[i] * x;
  }
  return std::fabs((sum + constant) * sign) <= 1e-6;
}

// Perpendicular distance, without regard to side: for 3A + 4B = 10 the origin gives 10 / 5 = 2.
// The result is missing when a used coordinate is missing or the coefficients are practically all
// zero.
double OoConstraint::DistanceToPoint(const IRealArray& point) const {
  double dot = 0.0;
  double norm2 = 0.0;
  for (std::size_t i = 0; i < point.Size(); ++i) {
    const double c = GetCoefficient(static_cast<std::ptrdiff_t>(i));
    if (c == 0.0) continue;
    const double x = point.ValueAt(i);
    if (IsMissing(x)) return kMissingValue;
    dot += c * x;
    norm2 += c * c;
  }
  const double norm = std::sqrt(norm2);
  if (norm < kNearlyEqualTolerance) return kMissingValue;
  return std::fabs(dot + constant) / norm;
}

// Along start + t * direction the sum is a + t * b, which meets the boundary where a + t * b +
// constant is 0. For A <= 10, start 4 and direction 2, t is 3 and the result 10. leaving is true
// there, since moving forward lowers the signed value.
OoFloatArray OoConstraint::LineIntersection(const IRealArray& start, const IRealArray& direction, bool& leaving) const {
  double a = 0.0;
  double b = 0.0;
  const std::size_t n = std::min(start.Size(), direction.Size());
  for (std::size_t i = 0; i < n; ++i) {
    const double c = GetCoefficient(static_cast<std::ptrdiff_t>(i));
    if (c == 0.0) continue;
    a += c * start.ValueAt(i);
    b += c * direction.ValueAt(i);
  }
  leaving = sign * b < 0.0;
  // Written as a negated test so that a NaN slope is caught along with a line parallel to the
  // boundary.
  if (!(std::fabs(b) > kNearlyEqualTolerance)) return OoFloatArray(direction.Size(), kMissingValue);
  const double t = -(a + constant) / b;
  OoFloatArray result(start);
  for (std::size_t i = 0; i < n; ++i) result[i] = start.ValueAt(i) + t * direction.ValueAt(i);
  return result;
}

// Moves an infeasible point along the line through the centre onto the boundary. True with moved
// false means that the point already held; when the result is false the point is unchanged.
bool OoConstraint::ProjectToFeasible(OoFloatArray& point, const IRealArray& centre, std::size_t count,
                                     bool& moved) const {
  moved = false;
  if (IsSatisfied(point, count)) return true;
  // A missing coordinate cannot be moved toward the centre; the step would
  // run through the missing marker's magnitude.
  if (centre.Size() < point.size()) return false;
  OoFloatArray direction(point.size());
  for (std::size_t i = 0; i < point.size(); ++i) {
    const double x = point[i];
    const double m = centre.ValueAt(i);
    if (IsMissing(x) || IsMissing(m)) {
      // A missing value matters only for a factor the constraint uses; otherwise the direction is
      // 0 there and the value is put back at the end.
      if (GetCoefficient(static_cast<std::ptrdiff_t>(i)) != 0.0) return false;
      direction[i] = 0.0;
    } else {
      direction[i] = m - x;
    }
  }
  bool leaving = false;
  OoFloatArray boundary = LineIntersection(point, direction, leaving);
  // A line parallel to the boundary comes back as missing coordinates, which fail this test too.
  if (boundary.size() != point.size() || !IsSatisfied(boundary, count)) return false;
  // Coordinates the constraint does not use keep their values, missing ones
  // included.
  for (std::size_t i = 0; i < point.size(); ++i)
    if (IsMissing(point[i]) || IsMissing(centre.ValueAt(i))) boundary[i] = point[i];
  point = std::move(boundary);
  moved = true;
  return true;
}

// Each pair is (scale, offset) with old = scale * new + offset. For 2A - 10 <= 0 and the pair (5,
// 3) the signs turn first, giving -2A + 10 >= 0; then the constant becomes 10 - 6 = 4 and the
// coefficient -10.
void OoConstraint::ChangeCoding(const std::vector<std::pair<double, double>>& pairs) {
  // An equality is rewritten as a ">=" would be and stays an equality.
  const double s = sign == 0.0 ? 1.0 : sign;
  double a = constant * s;
  for (std::size_t i = 0; i < size(); ++i) {
    const double d = (*this)[i] * s;
    if (IsZero(d, kNearlyEqualTolerance)) continue;
    // Factors beyond the pairs keep their coding: scale 1, offset 0.
    const double scale = i < pairs.size() ? pairs[i].first : 1.0;
    const double offset = i < pairs.size() ? pairs[i].second : 0.0;
    a += d * offset;
    (*this)[i] = scale * d;
  }
  constant = a;
  // Everything was multiplied by the old sign, so an at-most constraint is now an at-least one.
  if (sign != 0.0) sign = 1.0;
}

void OoConstraint::MergeFactor(int removed, int kept) {
  if (removed < 0 || kept < 0 || removed == kept) return;
  const double b = GetCoefficient(removed);
  const double a = GetCoefficient(kept);
  int nonZero = 0;
  for (double c : *this)
    if (c != 0.0) ++nonZero;
  // When removed is unused and at most one coefficient is non-zero there is nothing to merge, so a
  // bound on kept alone survives. Otherwise, coefficients 1 and 3 become 3 in an at-least
  // constraint and 1 in the other kinds.
  if (b != 0.0 || nonZero > 1) {
    double merged;
    if (a == 0.0)
      merged = b;
    else if (NearlyEqual(a, b))
      merged = b;
    else
      merged = sign == 1.0 ? std::max(a, b) : std::min(a, b);
    SetCoefficient(static_cast<std::size_t>(kept), merged);
  }
  // Must follow the write to kept, because erasing shifts the indices above removed.
  if (static_cast<std::size_t>(removed) < size()) Erase(static_cast<std::size_t>(removed), 1);
}

void OoConstraint::ToLinearXY(const OoFactorSettings& settings, OoFnLinearXY& out, int mode) const {
  // sign * (sum + constant) as a polynomial: >= 0 where the constraint holds.
  OoModelTerm term;
  OoTerm constantPart;
  constantPart.SetCoefficient(sign * constant);
  term.AddMonomial(constantPart);
  // Coefficients past the factor count have no setting to look up and are left out.
  const int n = static_cast<int>(std::min(size(), settings.GetFactorCount()));
  for (int i = 0; i < n; ++i) {
    const double c = (*this)[static_cast<std::size_t>(i)];
    if (c == 0.0 || settings.IsExcluded(i)) continue;
    OoTerm x;
    x.SetExponent(i, 1);
    x.SetCoefficient(sign * c);
    term.AddMonomial(x);
  }
  out.Set(0.0, 0.0, 0.0);
  OoModelTerm plane;
  // Without the factors the axes need the plane gets no limit.
  if (!term.ToAxisCoordinates(settings, plane, mode)) return;
  plane.LoadIntoLinearXY(out);
}

// With precision 1, coefficients 2 and -1, constant -5 and sign 1 give "   2.0 * A - B > 5.0". The
// limit is printed on the right, so the constant's sign is turned back.
void OoConstraint::ToText(std::string& out, int precision) const {
  if (GetMathPrefs().GetFlag(OoMathPrefs::kForceExponential)) precision = OoMathPrefs::GetForcedPrecision();
  if (precision < 0) precision = 0;
  out.clear();
  bool first = true;
  for (std::size_t i = 0; i < size(); ++i) {
    const double c = (*this)[i];
    if (c == 0.0) continue;
    if (first) {
      // The first term has no separate sign text, so -1 is printed as a number here, while later
      // terms show it as " - ".
      if (c != 1.0) out += FormatString("%6.*f * ", precision, c);
    } else {
      out += c >= 0.0 ? " + " : " - ";
      if (std::fabs(c) != 1.0) out += FormatString("%5.*f * ", precision, std::fabs(c));
    }
    first = false;
    out += FactorLetterToString(FactorLetterFromIndex(static_cast<int>(i)));
  }
  out += sign > 0.0 ? " > " : sign < 0.0 ? " < " : " = ";
  out += FormatString("%.*f", precision, -constant + 0.0);  // + 0.0: no "-0"
  if (mIsMajorComponent) out += " mIsMajorComponent";
}

std::string OoConstraint::ToText(int precision) const {
  std::string text;
  ToText(text, precision);
  return text;
}

// ---------------------------------------------------------------- DoubleConstraint

DoubleConstraint DoubleConstraint::WithCoefficientsOf(const OoConstraint& c) {
  DoubleConstraint row;
  // Assigning only the array base copies the coefficients and leaves the limits and flags at their
  // defaults.
  static_cast<OoFloatArray&>(row) = static_cast<const OoFloatArray&>(c);
  return row;
}

namespace {

// Arrays of different length do not match, even if the extra coefficients are 0.
bool SameCoefficients(const OoConstraint& a, const OoConstraint& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(std::fabs(a[i] - b[i]) <= kSqrtNearlyEqualTolerance)) return false;
  return true;
}

}  // namespace

// Merges into the row with the same coefficients, keeping the tighter limit: A + B >= 2, then <=
// 8, then <= 6 gives one row with low 2 and high 6.
void DoubleConstraintList::Add(const OoConstraint& c) {
  const double limit = -c.constant;
  const bool sets_low = c.sign >= 0.0;   // ">=" and "="
  const bool sets_high = c.sign <= 0.0;  // "<=" and "="
  const bool several = c.HasSeveralFactors();
  for (DoubleConstraint& row : *this) {
    if (!SameCoefficients(row, c)) continue;
    if (sets_high) row.high = IsMissing(row.high) ? limit : std::min(row.high, limit);
    if (sets_low) row.low = IsMissing(row.low) ? limit : std::max(row.low, limit);
    // An at-least and an at-most constraint that meet fix the sum just as an equality does. The
    // list-wide flag matters later: SplitToOneSided builds no groups without it.
    if (several && NearlyEqual(row.high, row.low)) {
      row.fixesSum = hasFixedSums = true;
      if (IsZero(row.high)) row.zeroSum = hasZeroSums = true;
    }
    return;
  }
  DoubleConstraint row = DoubleConstraint::WithCoefficientsOf(c);
  if (sets_high) row.high = limit;
  if (sets_low) row.low = limit;
  if (c.sign == 0.0 && several) {
    row.fixesSum = hasFixedSums = true;
    if (IsZero(limit)) row.zeroSum = hasZeroSums = true;
  }
  // AddMixtureGroupConstraints emits these in pairs: the first half creates the row and sets the
  // flags here, the second matches that row above and fills in the other limit.
  if (c.mIsMajorComponent) {
    row.fixesSum = hasFixedSums = true;
    row.linkedMajorComponent = c.majorComponent;
    if (IsMissing(limit) || IsZero(limit)) row.zeroSum = hasZeroSums = true;
  }
  push_back(std::move(row));
}

namespace {

OoConstraint OneSided(const DoubleConstraint& row, double limit, double sign) {
  OoConstraint c(row);  // every field of the row's one-sided part
  c.constant = -limit;
  c.sign = sign;
  return c;
}

}  // namespace

// An equality row comes out as two inequalities with the same limit, not as one constraint with
// sign 0.
void DoubleConstraintList::ToOneSided(OoConstraintList& out) const {
  out.clear();
  for (const DoubleConstraint& row : *this) {
    if (!IsMissing(row.low)) out.push_back(OneSided(row, row.low, 1.0));
    if (!IsMissing(row.high)) out.push_back(OneSided(row, row.high, -1.0));
  }
}

void DoubleConstraintList::SplitToOneSided(OoConstraintList& out, std::vector<OoMixtureGroup>& groups) const {
  out.clear();
  groups.clear();
  for (const DoubleConstraint& row : *this) {
    if (!IsMissing(row.low)) out.push_back(OneSided(row, row.low, 1.0));
    if (!IsMissing(row.high)) out.push_back(OneSided(row, row.high, -1.0));
    // Past this test both limits are present, so the last two entries of out belong to this row;
    // the tagging at the end relies on that.
    if (!hasFixedSums || IsMissing(row.low) || IsMissing(row.high) || !NearlyEqual(row.low, row.high)) continue;
    // Low and high may differ within the tolerance; this gives both halves exactly the same limit.
    out.back().constant = -row.low;
    out.back().sign = -1.0;

    int nonZero = 0;
    int lastNegative = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (IsZero(row[i])) continue;
      ++nonZero;
      if (row[i] < 0.0) lastNegative = static_cast<int>(i);
    }
    // A single fixed factor is no mixture.
    if (nonZero < 2) continue;
    OoMixtureGroup group;
    group.total = row.high;
    // A sum fixed at 0, such as A + B - C = 0, says that C carries the total of A and B: the last
    // negative coefficient becomes the major component, 2, and the members are 0 and 1. With A + B
    // + C = 1 all three are members and there is no major component.
    group.totalIsFactor = IsZero(group.total);
    group.majorComponent = group.totalIsFactor ? lastNegative : -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (IsZero(row[i])) continue;
      // The major component carries the group's sum; it is no member.
      if (static_cast<int>(i) == group.majorComponent) continue;
      group.components.push_back(static_cast<int>(i));
      group.coefficients.push_back(row[i]);
    }
    groups.push_back(std::move(group));
    for (std::size_t k = out.size() - 2; k < out.size(); ++k) {
      out[k].majorComponent = groups.back().majorComponent;
      out[k].mIsMajorComponent = true;
    }
  }
}

// ---------------------------------------------------------------- lists

void AddMixtureGroupConstraints(std::vector<OoConstraint>& list, const std::vector<OoMixtureGroup>& groups) {
  for (const OoMixtureGroup& group : groups) {
    if (group.components.empty()) continue;
    const int last = *std::max_element(group.components.begin(), group.components.end());
    if (last < 0) continue;
    OoConstraint c;
    c.assign(static_cast<std::size_t>(last) + 1, 0.0);
    for (std::size_t j = 0; j < group.components.size(); ++j) {
      if (group.components[j] < 0) continue;
      // Components without a stored coefficient count with 1.
      c[static_cast<std::size_t>(group.components[j])] = j < group.coefficients.size() ? group.coefficients[j] : 1.0;
    }
    const bool sumsToFactor = IsMissing(group.total) || IsNearlyEqual(group.total, 0.0, 1e-6, true, kNearlyEqualFloor);
    if (sumsToFactor) {
      c.constant = -0.0;
      // Brings the total to the left side, so members 0 and 1 with major component 2 give A + B -
      // C against 0. SetCoefficient lengthens the array if that index lies past the last member.
      if (group.majorComponent >= 0) c.SetCoefficient(static_cast<std::size_t>(group.majorComponent), -1.0);
    } else {
      c.constant = -group.total;
    }
    c.sign = 1.0;
    c.majorComponent = group.majorComponent;
    c.mIsMajorComponent = true;
    // Pushed as a copy, because c is changed into the at-most half next.
    list.push_back(c);
    c.sign = -1.0;
    list.push_back(std::move(c));
  }
}

// Groups refer to factors by index too, so both lists must change together or their indices would
// drift apart.
void MergeFactor(std::vector<OoConstraint>& list, std::vector<OoMixtureGroup>& groups, int removed, int kept) {
  for (OoConstraint& c : list) c.MergeFactor(removed, kept);
  for (OoMixtureGroup& group : groups) group.RemoveFactor(removed, kept);
}

// Afterwards index n can be read directly in every constraint; longer arrays are not cut.
void EnsureCoefficientIndex(std::vector<OoConstraint>& list, std::size_t n) {
  for (OoConstraint& c : list)
    if (c.size() <= n) c.resize(n + 1, 0.0);
}

// An empty list counts as satisfied.
bool AllConstraintsSatisfied(const IRealArray& point, const std::vector<OoConstraint>& list, std::size_t count) {
  for (const OoConstraint& c : list)
    if (!c.IsSatisfied(point, count)) return false;
  return true;
}

void DropEqualities(std::vector<OoConstraint>& list) {
  std::erase_if(list, [](const OoConstraint& c) { return c.sign == 0.0; });
}

// Adds an at-least and an at-most bound per factor, so high must have at least as many entries as
// low.
void AppendRangeBounds(std::vector<OoConstraint>& list, const OoFloatArray& low, const OoFloatArray& high) {
  list.reserve(list.size() + 2 * low.size());
  for (std::size_t i = 0; i < low.size(); ++i) {
    OoConstraint atLeast;
    atLeast.SetCoefficient(i, 1.0);
    atLeast.SetAtLeast(low[i]);
    list.push_back(atLeast);
    OoConstraint atMost;
    atMost.SetCoefficient(i, 1.0);
    atMost.SetAtMost(high[i]);
    list.push_back(atMost);
  }
}

// The slot is erased from every constraint, used or not, to keep the indices in step. Only
// constraints that used the factor can be dropped, and the result tells whether there were any.
bool RemoveFactor(std::vector<OoConstraint>& list, int i, bool strict) {
  if (i < 0) return false;
  bool used = false;
  for (auto it = list.begin(); it != list.end();) {
    if (!it->RemoveCoefficient(static_cast<std::size_t>(i))) {
      ++it;
      continue;
    }
    used = true;
    int left = 0;
    for (double c : *it)
      if (std::fabs(c) > kSqrtNearlyEqualTolerance) ++left;
    // Removing A from A + B >= 1 leaves B >= 1, which stays normally but is dropped when strict.
    // Constraints marked isSingleTerm are exempt and go only when nothing is left.
    const int threshold = (strict && !it->isSingleTerm) ? 1 : 0;
    if (left <= threshold)
      it = list.erase(it);
    else
      ++it;
  }
  return used;
}

// Removes the pairs that AddMixtureGroupConstraints adds and SplitToOneSided tags, leaving the
// other constraints in order.
void DropMajorComponentConstraints(std::vector<OoConstraint>& list) {
  std::erase_if(list, [](const OoConstraint& c) { return c.mIsMajorComponent; });
}

// Rows appear in the order in which their coefficients first occur in the list.
DoubleConstraintList ToDoubleConstraints(const std::vector<OoConstraint>& list) {
  DoubleConstraintList result;
  for (const OoConstraint& c : list) result.Add(c);
  return result;
}
