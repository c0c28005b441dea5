// Terms as polynomials: evaluation at a point, substitution of held levels and
// of polynomials for factors, the rewriting of a term in the coordinates of a
// model graph, and the builders of the special mixture terms.
#include "model/terms/OoModelTerm.h"

#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/text/StringUtils.h"
#include "factors/factor/OoFactorSettings.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Negative exponents also reach std::pow, so x = 0 gives an infinity there.
double IntegerPower(double x, short e) {
  switch (e) {
    case 0:
      return 1.0;
    case 1:
      return x;
    case 2:
      return x * x;
    default:
      return std::pow(x, static_cast<double>(e));
  }
}

// Positions holding exponent 1, in order, at most count of them.
std::vector<int> UnitPositions(const OoTerm& m, std::size_t count) {
  // The list is shorter than count when too few exponents are exactly 1; the callers test its
  // size.
  std::vector<int> positions;
  for (int i = 0; i < m.GetExponentCount() && positions.size() < count; ++i)
    if (m.GetExponent(i) == 1) positions.push_back(i);
  return positions;
}

OoTerm Monomial(std::initializer_list<std::pair<int, short>> exponents, double coefficient) {
  OoTerm m;
  for (const auto& [i, e] : exponents) m.SetExponent(i, e);
  m.SetCoefficient(coefficient);
  return m;
}

// x_a := total - weight * x_b - x_a as a polynomial term.
OoModelTerm ClosingPolynomial(double total, int b, double weight, int a) {
  // A negative a leaves out the last part, for the case where only two components share the total.
  OoModelTerm p;
  p.AddMonomial(Monomial({}, total));
  p.AddMonomial(Monomial({{b, 1}}, -weight));
  if (a >= 0) p.AddMonomial(Monomial({{a, 1}}, -1.0));
  return p;
}

// Moves the factor at position from to position 0 and the factor at second
// to position 1; when second is 0 its exponents sit at from after the first
// exchange.
void MoveToAxes(OoModelTerm& term, int first, int second) {
  // With first = 2 and second = 0, the first exchange sends factor 0 to position 2, so the second
  // exchange has to fetch it from there. A negative second means there is just one axis to place.
  term.SwapFactors(0, first);
  if (second < 0) return;
  if (second != 0)
    term.SwapFactors(1, second);
  else if (first != 0)
    term.SwapFactors(1, first);
}

}  // namespace

// ---------------------------------------------------------------- evaluation

double OoTerm::Evaluate(const IRealArray& point) const {
  // A point without data counts as length 0, which leaves the bare coefficient as the value.
  const double* values = point.DataOrNull();
  const std::size_t n = std::min(static_cast<std::size_t>(m_length), values == nullptr ? std::size_t{0} : point.Size());
  double product = m_coefficient;
  for (const Power& power : m_powers) {
    const auto i = static_cast<std::size_t>(power.position);
    // Powers are kept in position order, so every later one lies past the end too.
    if (i >= n) break;
    product *= IntegerPower(values[i], power.exponent);
  }
  return product;
}

double OoModelTerm::Evaluate(const IRealArray& point) const {
  double sum = 0.0;
  for (const OoTerm& m : m_monomials) sum += m.Evaluate(point);
  return sum * m_coefficient;
}

// ---------------------------------------------------------------- substitution

bool OoTerm::SubstituteHeldLevels(const OoFactorSettings& settings, OoModelTerm& out, int units) const {
  // The loop walks this term's own powers while exponents are cleared in the copy, so the walk is
  // not disturbed.
  OoTerm copy(*this);
  const std::size_t n = std::min(static_cast<std::size_t>(m_length), settings.GetFactorCount());
  for (const Power& power : m_powers) {
    const auto i = static_cast<std::size_t>(power.position);
    if (i >= n) break;
    // A factor beyond the end of onAxis is treated as held.
    if (i < settings.onAxis.size() && settings.onAxis[i] != 0) continue;
    double level = settings.levels[i];
    if (units == kRealUnits) level = settings.ToRealUnits(i, level);
    // The held factor moves into the coefficient: 3A^2B with A held at 2 becomes 12B.
    copy.m_coefficient *= std::pow(level, static_cast<double>(power.exponent));
    copy.SetExponent(power.position, 0);
  }
  out.AddMonomial(copy);
  return true;
}

bool OoModelTerm::SubstituteHeldLevels(const OoFactorSettings& settings, OoModelTerm& out, int units) const {
  OoModelTerm result;
  for (const OoTerm& m : m_monomials) m.SubstituteHeldLevels(settings, result, units);
  result.m_coefficient *= m_coefficient;
  out = std::move(result);
  return true;
}

void OoTerm::SubstituteFactor(const OoModelTerm& replacement, int i, OoModelTerm& out) const {
  OoModelTerm result;
  // For A^2B with A replaced by 1 - B, the power is 1 - 2B + B^2, and multiplying by the remaining
  // B gives B - 2B^2 + B^3. The coefficient stays on rest, so it enters the product once.
  OoModelTerm::Power(replacement, GetExponent(i), result);
  OoTerm rest(*this);
  rest.SetExponent(i, 0);
  result.Multiply(OoModelTerm(rest));
  out = std::move(result);
}

void OoModelTerm::SubstituteFactor(const OoModelTerm& replacement, int i, OoModelTerm& out) const {
  // Collected in a local because ToAxisCoordinates passes one object as both source and out;
  // writing to out early would destroy the monomials still being walked.
  OoModelTerm result;
  for (const OoTerm& m : m_monomials) {
    OoModelTerm part;
    m.SubstituteFactor(replacement, i, part);
    result.Add(part);
  }
  // Has to precede the move, since out may be this very term.
  result.m_coefficient *= m_coefficient;
  out = std::move(result);
}

// ---------------------------------------------------------------- graph coordinates

bool OoModelTerm::ToAxisCoordinates(const OoFactorSettings& settings, OoModelTerm& out, int units) const {
  const int s0 = settings.GetAxisFactor(0);
  const int s1 = settings.GetAxisFactor(1);
  const int s2 = settings.GetAxisFactor(2);
  const int kind = settings.GetAxesKind();

  OoModelTerm result;
  // Held factors become numbers first, so the substitutions below deal with the graphed factors.
  // Work stays in result, and a false return leaves out untouched.
  SubstituteHeldLevels(settings, result, units);
  if (kind == 7) {
    // Ternary plot of the components s0, s1, s2.
    if (s0 < 0 || s1 < 0 || s2 < 0) return false;
    // What the constants leave for the graphed components: if they sum to 0.2, total is 0.8.
    const double total = 1.0 - settings.SumOfConstants(settings.kinds[static_cast<std::size_t>(s0)], units);
    result.SubstituteFactor(ClosingPolynomial(total, s0, 1.0, s1), s2, result);
    // Must follow the removal of s2, whose replacement brings in s1. Position s1 then holds a plot
    // coordinate x, with component s1 = total - 0.5 s0 - x and s2 = x - 0.5 s0. For total 1, s0 =
    // 0.4 and x = 0.5 both are 0.3, and the three add up to 1.
    result.SubstituteFactor(ClosingPolynomial(total, s0, 0.5, s1), s1, result);
    MoveToAxes(result, s1, s0);
  } else if (kind == 6) {
    // The components s0 and s1 against the numeric factor s2.
    if (s0 < 0 || s1 < 0 || s2 < 0) return false;
    const double total = 1.0 - settings.SumOfConstants(settings.kinds[static_cast<std::size_t>(s0)], units);
    // Component s1 is whatever s0 leaves of the total, so s0 alone spans the mixture axis.
    result.SubstituteFactor(ClosingPolynomial(total, s0, 1.0, -1), s1, result);
    MoveToAxes(result, s0, s2);
  } else {
    // A missing s1 is accepted here: MoveToAxes then places s0 only.
    if (s0 < 0) return false;
    MoveToAxes(result, s0, s1);
  }
  out = std::move(result);
  return true;
}

bool OoModelTerm::LoadIntoLinearXY(OoFnLinearXY& f) const {
  bool complete = true;
  for (const OoTerm& m : m_monomials) {
    const double c = m.GetCoefficient() * m_coefficient;
    // Slot 0 takes the constant, slots 1 and 2 the factors at positions 0 and 1. Degree 1 alone
    // would also admit A^2B^-1, hence the test for negative exponents below. A monomial that does
    // not fit is skipped and turns the result false, while the others are still loaded.
    const int last = m.GetLastFactor();
    if (last < 0)
      f.SetCoefficient(0, c);
    else if (last <= 1 && m.GetDegree() == 1 && m.HasNoNegativeExponent())
      f.SetCoefficient(1 + last, c);
    else
      complete = false;
  }
  return complete;
}

// ---------------------------------------------------------------- mixture terms

bool MakeCubicDifferenceTerm(OoModelTerm& out, const OoTerm& m) {
  // From AB this builds A^2B - AB^2, which is AB(A - B). Exponents other than 1 are passed over.
  const std::vector<int> p = UnitPositions(m, 2);
  if (p.size() < 2) return false;
  out.Clear();
  out.AddMonomial(Monomial({{p[0], 2}, {p[1], 1}}, 1.0));
  out.AddMonomial(Monomial({{p[0], 1}, {p[1], 2}}, -1.0));
  return true;
}

bool MakeQuarticDifferenceTerm(OoModelTerm& out, const OoModelTerm& cubic) {
  if (cubic.GetMonomialCount() == 0) return false;
  // Only the first monomial is read, and its square must come before the single power: A^2B gives
  // p = 0, q = 1, whereas AB^2 finds no q and fails.
  const OoTerm& first = *cubic.GetMonomials().begin();
  int p = -1;
  int q = -1;
  for (int i = 0; i < first.GetExponentCount(); ++i) {
    if (p < 0 && first.GetExponent(i) == 2) {
      p = i;
    } else if (p >= 0 && first.GetExponent(i) == 1) {
      q = i;
      break;
    }
  }
  if (q < 0) return false;
  out.Clear();
  // The three monomials expand AB(A - B)^2 when p is A and q is B.
  out.AddMonomial(Monomial({{p, 3}, {q, 1}}, 1.0));
  out.AddMonomial(Monomial({{p, 2}, {q, 2}}, -2.0));
  out.AddMonomial(Monomial({{p, 1}, {q, 3}}, 1.0));
  return true;
}

bool MakeSpecialQuarticTerm(OoModelTerm& out, const OoTerm& m, int variant) {
  if (variant < 0 || variant > 2) return false;
  const std::vector<int> p = UnitPositions(m, 3);
  if (p.size() < 3) return false;
  OoTerm product;
  // The variant picks which of the three factors is squared: from ABC, 0 gives A^2BC, 1 gives
  // AB^2C and 2 gives ABC^2.
  for (int k = 0; k < 3; ++k) product.SetExponent(p[static_cast<std::size_t>(k)], k == variant ? 2 : 1);
  out.Clear();
  out.AddMonomial(product);
  return true;
}

bool OoModelTerm::MergeCubicPair(OoModelTerm& out, const OoModelTerm& t1, const OoModelTerm& t2) {
  // A half is a single unflagged monomial such as A^2B. A lone A^2 passes as well and is turned
  // away later by the count of shared factors.
  const auto isHalf = [](const OoModelTerm& t) {
    if (t.m_monomials.size() != 1) return false;
    const OoTerm& m = *t.m_monomials.begin();
    return m.HasNoNegativeExponent() && m.GetDegree() <= 3 && !m.GetFlag() && m.GetMaxExponent() == 2;
  };
  if (!isHalf(t1) || !isHalf(t2)) return false;
  const int last = t1.GetLastFactor();
  // A last factor of 0 or less means fewer than two factors, so no pair is possible.
  if (last <= 0 || t2.GetLastFactor() != last) return false;

  const OoTerm& u = *t1.m_monomials.begin();
  const OoTerm& w = *t2.m_monomials.begin();
  // The same monomial twice would cancel to nothing.
  if (u == w) return false;
  int shared = 0;
  bool firstAbove = false;
  for (int i = 0; i <= last; ++i) {
    if (u.GetExponent(i) == 0 || w.GetExponent(i) == 0) continue;
    // Decided at the first shared factor: the monomial with the square there becomes the positive
    // half.
    if (shared == 0) firstAbove = u.GetExponent(i) > w.GetExponent(i);
    ++shared;
  }
  if (shared != 2) return false;
  // The halves must carry opposite coefficients, as 3 on A^2B and -3 on AB^2, to be one multiple
  // of a difference.
  if (!IsNearlyEqual(t1.m_coefficient, -t2.m_coefficient, kSqrtNearlyEqualTolerance, true)) return false;

  // Copies and c are taken before out is cleared, so out may be t1 or t2. With t1 = -3(AB^2) and
  // t2 = 3(A^2B), firstAbove is false, c is 3 and the result is 3(A^2B - AB^2).
  OoTerm positive = firstAbove ? u : w;
  OoTerm negative = firstAbove ? w : u;
  const double c = firstAbove ? t1.m_coefficient : t2.m_coefficient;
  positive.SetCoefficient(1.0);
  negative.SetCoefficient(-1.0);
  out.Clear();
  out.AddMonomial(positive);
  out.AddMonomial(negative);
  out.m_coefficient = c;
  return true;
}
