/*
 * Represents a model term as an outer coefficient times a sorted set of distinct monomials, with
 * arithmetic, ordering, classification, text output and parsing. Sums and products run through
 * AddMonomial, which merges equal monomials and keeps a lone one at coefficient 1 with its size in
 * m_coefficient. Exponent edits run through Reinsert, which rebuilds the set because exponents
 * decide its order. Coefficients are changed in place, which works as long as they play no part in
 * that order.
 */
#include "model/terms/OoModelTerm.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

// ---------------------------------------------------------------- construction

OoModelTerm::OoModelTerm(const OoTerm& monomial) : OoModelTerm(OoTerm(monomial)) {}

// m_coefficient is read before the body resets the monomial's coefficient to 1, so 3AB becomes 3
// times AB. The ordered-range tag promises sorted, unique input, which a single element meets by
// itself.
OoModelTerm::OoModelTerm(OoTerm&& monomial) : m_coefficient(monomial.GetCoefficient()) {
  monomial.SetCoefficient(1.0);
  // The only monomial: it goes in without a search for its place.
  m_monomials.insert(boost::container::ordered_unique_range, std::make_move_iterator(&monomial),
                     std::make_move_iterator(&monomial + 1));
}

OoModelTerm::OoModelTerm(const std::string& text) { Parse(text); }

// The intercept gets a constant monomial because GetKind and IsIntercept recognise it by content;
// other kinds start without monomials and are told apart by m_kind.
OoModelTerm OoModelTerm::OfKind(int kind) {
  OoModelTerm term;
  term.m_kind = kind;
  if (kind == kTermIntercept) term.m_monomials.insert(OoTerm());
  return term;
}

int OoModelTerm::GetKind() const {
  // The stored kind counts just while there are no monomials; after that the content decides.
  if (m_monomials.empty()) return m_kind;
  if (m_monomials.size() == 1 && m_monomials.begin()->IsConstant()) return kTermIntercept;
  return kTermPolynomial;
}

void OoModelTerm::Clear() {
  m_monomials.clear();
  m_coefficient = 1.0;
}

// ---------------------------------------------------------------- comparison

bool OoModelTerm::operator==(const OoModelTerm& other) const {
  // Neither m_coefficient nor the stored kind is compared, so 2A and A are equal.
  return m_monomials.size() == other.m_monomials.size() &&
         std::equal(m_monomials.begin(), m_monomials.end(), other.m_monomials.begin());
}

bool OoModelTerm::operator<(const OoModelTerm& other) const {
  if (m_monomials.size() == 1 && other.m_monomials.size() == 1) {
    // One monomial each, as nearly every term has: a constant one is the
    // intercept; two others compare as their monomials do, which compare
    // their degrees first.
    const OoTerm& monomial = *m_monomials.begin();
    const OoTerm& otherMonomial = *other.m_monomials.begin();
    const bool intercept = monomial.IsConstant();
    const bool otherIntercept = otherMonomial.IsConstant();
    if (!intercept && !otherIntercept) return monomial < otherMonomial;
    return (intercept ? kTermIntercept : kTermPolynomial) < (otherIntercept ? kTermIntercept : kTermPolynomial);
  }
  const int kind = GetKind();
  const int otherKind = other.GetKind();
  // Degree decides first, then the number of monomials, then the monomials themselves. ABC comes
  // before A^2B - AB^2: both have degree 3, but it has one monomial against two.
  if (kind == kTermPolynomial && otherKind == kTermPolynomial) {
    const short degree = GetDegree();
    const short otherDegree = other.GetDegree();
    if (degree != otherDegree) return degree < otherDegree;
    if (m_monomials.size() != other.m_monomials.size()) return m_monomials.size() < other.m_monomials.size();
    return std::lexicographical_compare(m_monomials.begin(), m_monomials.end(), other.m_monomials.begin(),
                                        other.m_monomials.end());
  }
  return kind < otherKind;
}

// ---------------------------------------------------------------- algebra

void OoModelTerm::AddMonomial(OoTerm monomial) {
  // The outer coefficient is multiplied into the monomials before a new one joins, or it would
  // scale the newcomer too. Adding B to 3 times A turns A into 3A, resets the outer value to 1 and
  // ends as 3A + B.
  if (!m_monomials.empty() && !IsNearlyEqual(m_coefficient, 1.0, kNearlyEqualTolerance, true)) {
    for (const OoTerm& m : m_monomials) {
      OoTerm& target = Mutable(m);
      target.SetCoefficient(target.GetCoefficient() * m_coefficient);
    }
    m_coefficient = 1.0;
  }
  // Read before the move, since the merge below needs it. A monomial already present takes the sum
  // of the coefficients and keeps its own flag; a sum of 0 does not remove it.
  const double coefficient = monomial.GetCoefficient();
  const auto [position, inserted] = m_monomials.insert(std::move(monomial));
  if (!inserted) {
    OoTerm& present = Mutable(*position);
    present.SetCoefficient(present.GetCoefficient() + coefficient);
  }
  // Restores the form in which a lone monomial has coefficient 1: adding 2A to a cleared term
  // gives m_coefficient 2 and the monomial A.
  if (m_monomials.size() == 1) {
    OoTerm& only = Mutable(*m_monomials.begin());
    if (only.GetCoefficient() != 1.0) {
      m_coefficient *= only.GetCoefficient();
      only.SetCoefficient(1.0);
    }
  }
  StoreKind();
}

// The outer coefficient of other is worked into its monomials on the way in: 2 times (B - C)
// arrives as 2B and -2C.
void OoModelTerm::Add(const OoModelTerm& other) {
  // A copy first: other may be this term.
  const Monomials monomials = other.m_monomials;
  const double scale = other.m_coefficient;
  for (const OoTerm& m : monomials) {
    OoTerm scaled(m);
    scaled.SetCoefficient(m.GetCoefficient() * scale);
    AddMonomial(scaled);
  }
  StoreKind();
}

// Multiplies the sets pair by pair while AddMonomial collects equal products: (A+B)(A+B) gives
// A^2, AB twice merged to 2AB, and B^2. If either side has no monomials, the result has none.
void OoModelTerm::Multiply(const OoModelTerm& other) {
  // Taken before the reset below, because other may be this term.
  const double c = m_coefficient * other.m_coefficient;
  m_coefficient = 1.0;
  // The term's own monomials are taken, not copied, and other's are read in
  // place unless other is this term.
  const Monomials first = std::move(m_monomials);
  // A moved-from container has unspecified content, so it is emptied before products go in.
  m_monomials.clear();
  const Monomials& second = &other == this ? first : other.m_monomials;
  for (const OoTerm& m : first) {
    for (const OoTerm& n : second) {
      OoTerm product(m);
      product.Multiply(n);
      product.SetFlag(m.GetFlag() || n.GetFlag());
      AddMonomial(std::move(product));
    }
  }
  StoreKind();
  m_coefficient = c;
}

// Starts from a constant monomial and multiplies n times, so n of 0 or less leaves the intercept.
void OoModelTerm::Power(const OoModelTerm& base, int n, OoModelTerm& out) {
  const OoModelTerm factor(base);  // base may be out itself
  out.Clear();
  out.AddMonomial(OoTerm());
  for (int k = 0; k < n; ++k) out.Multiply(factor);
}

// Exponents fix a monomial's place in the set, so each one is copied, edited and inserted into a
// new set. Monomials that become equal collapse to the first, without adding coefficients as
// AddMonomial does.
template <class Edit>
void OoModelTerm::Reinsert(Edit edit) {
  Monomials rebuilt;
  for (const OoTerm& m : m_monomials) {
    OoTerm changed(m);
    edit(changed);
    rebuilt.insert(std::move(changed));  // an equal one already kept wins
  }
  m_monomials.swap(rebuilt);
}

void OoModelTerm::Differentiate(int i) {
  Reinsert([i](OoTerm& m) { m.DifferentiateStep(i); });
}

void OoModelTerm::InsertFactor(int i) {
  Reinsert([i](OoTerm& m) { m.InsertFactor(i); });
}

void OoModelTerm::RemoveFactor(int i) {
  Reinsert([i](OoTerm& m) { m.RemoveFactor(i); });
}

// True in bits marks a factor to drop. Clearing A and B from AC - BC leaves C once; clearing the
// last factors of a term leaves the intercept, which the extractors in ModelParts.cpp test for.
void OoModelTerm::ClearFactors(const OoSortableArray<bool>& bits) {
  Reinsert([&bits](OoTerm& m) { m.ClearFactors(bits); });
}

void OoModelTerm::PermuteFactors(const std::vector<int>& order) {
  Reinsert([&order](OoTerm& m) { m.PermuteFactors(order); });
}

void OoModelTerm::SwapFactors(int i, int j) {
  if (i == j) return;
  Reinsert([i, j](OoTerm& m) { m.SwapFactors(i, j); });
}

// ---------------------------------------------------------------- monomial access

double OoModelTerm::GetMonomialCoefficient(int n, bool scaled) const {
  // n is a position in the sorted set, so it may name another monomial after an edit. Out of range
  // gives kMissingValue, because 0 could be a real coefficient.
  if (n < 0 || static_cast<std::size_t>(n) >= m_monomials.size()) return kMissingValue;
  const double c = std::next(m_monomials.begin(), n)->GetCoefficient();
  return scaled ? c * m_coefficient : c;
}

short OoModelTerm::GetMonomialExponent(int n, int i) const {
  if (n < 0 || static_cast<std::size_t>(n) >= m_monomials.size()) return 0;
  return std::next(m_monomials.begin(), n)->GetExponent(i);
}

// The constructor moves the monomial's coefficient outward and the term's is multiplied on: 2
// inside a term of 3 yields 6. Which monomial is first follows the set's order, not the order of
// entry.
OoModelTerm OoModelTerm::GetFirstMonomialTerm() const {
  if (m_monomials.empty()) return OoModelTerm();
  OoModelTerm term(*m_monomials.begin());
  term.m_coefficient *= m_coefficient;
  return term;
}

// The outer coefficient is spread over the parts, so they sum to this term: 2 times (A - B) splits
// into 2A and -2B.
std::vector<OoModelTerm> OoModelTerm::SplitMonomials() const {
  std::vector<OoModelTerm> terms;
  terms.reserve(m_monomials.size());
  for (const OoTerm& m : m_monomials) {
    terms.emplace_back(m);
    terms.back().m_coefficient *= m_coefficient;
  }
  return terms;
}

// ---------------------------------------------------------------- queries

short OoModelTerm::GetDegree() const {
  // The first flag lets a negative degree through: a maximum started at 0 would report A^-1 as 0
  // instead of -1.
  short degree = 0;
  bool first = true;
  for (const OoTerm& m : m_monomials) {
    const short d = m.GetDegree();
    if (first || d > degree) degree = d;
    first = false;
  }
  return degree;
}

short OoModelTerm::GetMinDegree() const {
  if (m_monomials.empty()) return 99;
  short degree = m_monomials.begin()->GetDegree();
  for (const OoTerm& m : m_monomials) degree = std::min(degree, m.GetDegree());
  return degree;
}

short OoModelTerm::GetMaxExponent() const {
  // Starts at 0, so a term whose exponents are all negative gives 0.
  short largest = 0;
  for (const OoTerm& m : m_monomials) largest = std::max(largest, m.GetMaxExponent());
  return largest;
}

short OoModelTerm::GetMaxExponentOf(int i) const {
  short largest = 0;
  for (const OoTerm& m : m_monomials) largest = std::max(largest, m.GetExponent(i));
  return largest;
}

int OoModelTerm::GetFactorCount() const {
  // The monomials mark one shared array, so a factor used in several of them counts once: A^2B -
  // AB^2 has two factors.
  OoSortableArray<bool> used;
  for (const OoTerm& m : m_monomials) m.MarkUsedFactors(used);
  return static_cast<int>(std::count(used.begin(), used.end(), true));
}

int OoModelTerm::GetLastFactor() const {
  // A term without monomials gives 0, the same answer as for a term in the factor with index 0.
  int last = 0;
  for (const OoTerm& m : m_monomials) last = std::max(last, m.GetLastFactor());
  return last;
}

bool OoModelTerm::UsesFactor(int i) const {
  return std::any_of(m_monomials.begin(), m_monomials.end(), [i](const OoTerm& m) { return m.UsesFactor(i); });
}

bool OoModelTerm::UsesAllFactorsOf(const OoModelTerm& other) const {
  // The factors may be spread over several monomials: A + B uses those of AB. The answer is true
  // when other uses no factor.
  OoSortableArray<bool> used;
  for (const OoTerm& m : other.m_monomials) m.MarkUsedFactors(used);
  for (std::size_t i = 0; i < used.size(); ++i)
    if (used[i] && !UsesFactor(static_cast<int>(i))) return false;
  return true;
}

bool OoModelTerm::UsesOnlyFactors(const std::vector<int>& factors, bool all) const {
  if (m_monomials.empty()) return factors.empty();
  for (const OoTerm& m : m_monomials)
    if (!m.UsesOnlyFactors(factors)) return false;
  // Adds the reverse check: with A, B and C listed, AB passes when all is false and fails when it
  // is true.
  if (all) {
    for (int f : factors)
      if (!UsesFactor(f)) return false;
  }
  return true;
}

bool OoModelTerm::HasInverseFactor() const {
  return std::any_of(m_monomials.begin(), m_monomials.end(),
                     [](const OoTerm& m) { return !m.HasNoNegativeExponent(); });
}

bool OoModelTerm::HasOnlyEvenExponents() const {
  return std::all_of(m_monomials.begin(), m_monomials.end(), [](const OoTerm& m) { return m.HasOnlyEvenExponents(); });
}

bool OoModelTerm::HasFlaggedMonomial() const {
  return std::any_of(m_monomials.begin(), m_monomials.end(), [](const OoTerm& m) { return m.GetFlag(); });
}

bool OoModelTerm::IsIntercept() const { return m_monomials.size() == 1 && m_monomials.begin()->IsConstant(); }

bool OoModelTerm::IsMainEffect() const { return m_monomials.size() == 1 && m_monomials.begin()->GetDegree() == 1; }

bool OoModelTerm::IsInOrder(int order) const {
  const int degree = GetDegree();
  const int largest = GetMaxExponent();
  const bool noNegative = !HasInverseFactor();
  bool flagged = HasFlaggedMonomial();
  // A plain square counts as flagged for this order. Exponent and degree both 2 admit A^2 but not
  // AB, whose largest exponent is 1.
  if (order == kOrderLinearSquared) {
    flagged = flagged || std::any_of(m_monomials.begin(), m_monomials.end(),
                                     [](const OoTerm& m) { return m.GetMaxExponent() == 2 && m.GetDegree() == 2; });
  }
  if (order >= 0) return noNegative && degree <= order && !flagged;
  switch (order) {
    case kOrderLinearSquared:
      return noNegative && (degree <= 1 || flagged) && m_monomials.size() == 1;
    case kOrderTwoFactorOrPartialQuadratic:
      // AB passes with degree 2 and exponent 1, while A^2 needs the flag.
      return flagged || (noNegative && degree <= 2 && largest <= 1);
    case kOrderSpecialCubic:
      // ABC passes and A^2B fails on its exponent 2. An intercept fails too, since its largest
      // exponent is 0.
      return noNegative && degree <= 3 && !flagged && largest == 1;
    default:
      // For order -4, A^2BC and A^2B^2 pass the first half and A^3B fails on its exponent 3; A and
      // AB pass the second half.
      return (noNegative && !flagged && degree == -order && largest == 2) || (degree <= 2 && largest == 1);
  }
}

// Tests the degree alone. True means IsInOrder would refuse the term as well; false does not mean
// that it belongs. For order -4, degree 3 is out while 2 and 4 are not.
bool OoModelTerm::IsDegreeOutOfOrder(int degree, int order) {
  if (order >= 0) return degree > order;
  switch (order) {
    case kOrderLinearSquared:
    case kOrderTwoFactorOrPartialQuadratic:
      return false;
    case kOrderSpecialCubic:
      return degree > 3;
    default:
      return degree != -order && degree > 2;
  }
}

bool OoModelTerm::IsLikeTerm(const OoModelTerm& other, int factorCount) const {
  if (m_monomials.size() != other.m_monomials.size() || GetDegree() != other.GetDegree() ||
      GetMaxExponent() != other.GetMaxExponent())
    return false;
  if (IsIntercept() && other.IsIntercept()) return true;
  for (const OoTerm& m : m_monomials) {
    for (const OoTerm& o : other.m_monomials) {
      if (m.IsConstant() && o.IsConstant()) break;
      if (m.GetDegree() != o.GetDegree() || m.GetMaxExponent() != o.GetMaxExponent()) continue;
      for (int i = 0; i < factorCount; ++i) {
        if (o.UsesFactor(i) && m.GetExponent(i) != o.GetExponent(i)) return false;
      }
    }
  }
  return true;
}

bool OoModelTerm::IsParentOf(const OoModelTerm& term) const {
  if (m_monomials.empty() || term.m_monomials.empty()) return false;
  // The first monomials stand for the whole terms in the tests below.
  const OoTerm& parent = *m_monomials.begin();
  const OoTerm& child = *term.m_monomials.begin();
  if (parent.GetFlag()) return false;
  if (m_monomials.size() > 1 && term.m_monomials.size() == 1) return false;
  // Keeps a term from being its own parent.
  if (parent.GetDegree() == child.GetDegree()) return false;
  OoTerm quotient;
  if (!child.DivideBy(parent, quotient)) return false;
  // With several monomials on both sides, divisibility is not enough: the quotient must bring in a
  // factor the parent lacks. A quotient of C makes AB(A-B) a parent of ABC(A-B); a quotient of A
  // would not do.
  if (m_monomials.size() == 1 || term.m_monomials.size() == 1) return true;
  const int last = quotient.GetLastFactor();
  for (int i = 0; i <= last; ++i) {
    if (quotient.GetExponent(i) > 0 && parent.GetExponent(i) <= 0) return true;
  }
  return false;
}

// ---------------------------------------------------------------- text

std::string TermKindName(const OoModelTerm& term, bool withCoefficient, const OoStringArray& names, int column,
                         bool realExponents) {
  // Goes by the stored kind, not GetKind, so m_kind has to be current when a name is asked for.
  switch (term.GetStoredKind()) {
    case kTermCurvature:
      return "Curvature";
    case kTermBlock:
      return "Block";
    case kTermLinearMixture:
      return "Linear Mixture";
    case kTermIntercept:
    case kTermPolynomial:
      return term.GetPolynomialName(withCoefficient, names, column, realExponents);
    default:
      return "Unknown";
  }
}

std::string OoModelTerm::GetPolynomialName(bool withCoefficient, const OoStringArray& names, int column,
                                           bool realExponents) const {
  if (m_monomials.size() == 1) return m_monomials.begin()->GetName(withCoefficient, names, column, realExponents);
  OoTerm common;
  OoModelTerm quotient;
  // A^2B - AB^2 splits into AB and A - B and reads AB(A-B). Without a common factor the sum is
  // written out.
  if (!FactorCommonMonomial(common, quotient) || common.IsConstant())
    return GetPolynomialText(withCoefficient, names, column, realExponents);
  std::string name = common.GetName(withCoefficient, names, column, realExponents);
  if (!names.empty()) name += " * ";
  name += '(';
  OoModelTerm binomial;
  if (MatchSquaredBinomial(quotient, binomial)) {
    name += binomial.GetPolynomialText(withCoefficient, names, column, realExponents);
    name += ")^2";
  } else {
    name += quotient.GetPolynomialText(withCoefficient, names, column, realExponents);
    name += ')';
  }
  return name;
}

std::string OoModelTerm::GetPolynomialText(bool withCoefficient, const OoStringArray& names, int column,
                                           bool realExponents) const {
  std::string text;
  bool first = true;
  for (const OoTerm& m : m_monomials) {
    const double c = m.GetCoefficient();
    if (withCoefficient) {
      // Each monomial writes its own coefficient; a later one that does not
      // start with a minus sign gets a plus, so "A+2B" stays apart from "A2B".
      if (!first && !(c < 0)) text += '+';
      if (m.IsConstant()) {
        text += OoFormat::General().Format(c);
      } else {
        text += m.GetName(true, names, column, realExponents);
      }
    } else {
      // Signs between the monomials; a negative first monomial shows its minus.
      if (first) {
        if (c < 0) text += '-';
      } else {
        text += c > 0 ? '+' : '-';
      }
      text += m.IsConstant() ? std::string("1") : m.GetName(false, names, column, realExponents);
    }
    first = false;
  }
  return text;
}

bool OoModelTerm::FactorCommonMonomial(OoTerm& g, OoModelTerm& quotient) const {
  // Reset before the monomials are read, so quotient must not be this term.
  quotient = OoModelTerm();
  if (m_monomials.empty()) {
    g.Clear();
    return false;
  }
  g = *m_monomials.begin();
  for (auto it = std::next(m_monomials.begin()); it != m_monomials.end(); ++it) {
    // Runs to the longer exponent list, so a factor missing from one monomial lowers the minimum
    // to 0. Negative exponents work too: A^-1 + 1 has A^-1 in common and leaves 1 + A.
    const int n = std::max(g.GetExponentCount(), it->GetExponentCount());
    for (int i = 0; i < n; ++i) g.SetExponent(i, std::min(g.GetExponent(i), it->GetExponent(i)));
  }
  g.SetCoefficient(1.0);
  g.SetFlag(false);
  for (const OoTerm& m : m_monomials) {
    OoTerm part(m);
    const int n = std::max(part.GetExponentCount(), g.GetExponentCount());
    for (int i = 0; i < n; ++i) part.SetExponent(i, static_cast<short>(part.GetExponent(i) - g.GetExponent(i)));
    quotient.AddMonomial(part);
  }
  return !g.IsConstant();
}

bool OoModelTerm::MatchSquaredBinomial(const OoModelTerm& quotient, OoModelTerm& out) {
  if (quotient.m_monomials.size() != 3 || quotient.GetDegree() != 2) return false;
  auto it = quotient.m_monomials.begin();
  // Relies on the set's order placing the cross product before the squares. With a square in first
  // place the exponent test fails and the polynomial is written out in full.
  const OoTerm& cross = *it++;
  const OoTerm& squareI = *it++;
  const OoTerm& squareJ = *it;
  if (cross.GetMaxExponent() != 1 || cross.GetDegree() != 2) return false;
  if (squareI.GetMaxExponent() != 2 || squareJ.GetMaxExponent() != 2) return false;
  if (squareI.GetCoefficient() != 1.0 || squareJ.GetCoefficient() != 1.0) return false;
  // (x_i +- x_j)^2 has the cross product twice; any other multiple is not a square.
  if (!IsNearlyEqual(std::fabs(cross.GetCoefficient()), 2.0, kNearlyEqualTolerance, true)) return false;
  // Finds the factor that is squared here and occurs once in the cross product; -1 if there is
  // none, as for C^2 beside AB.
  auto lastMatch = [&cross](const OoTerm& square) {
    int found = -1;
    const int n = std::max(square.GetExponentCount(), cross.GetExponentCount());
    for (int k = 0; k < n; ++k)
      if (square.GetExponent(k) == 2 && cross.GetExponent(k) == 1) found = k;
    return found;
  };
  const int i = lastMatch(squareI);
  const int j = lastMatch(squareJ);
  if (i < 0 || j < 0) return false;
  out = OoModelTerm();
  OoTerm x;
  x.SetExponent(i, 1);
  out.AddMonomial(x);
  OoTerm y;
  y.SetExponent(j, 1);
  // The sign of the cross product goes to the second part: A^2 - 2AB + B^2 gives A - B. The
  // squares alone cannot tell it from A + B.
  y.SetCoefficient(cross.GetCoefficient() < 0 ? -1.0 : 1.0);
  out.AddMonomial(y);
  return true;
}

// ---------------------------------------------------------------- parsing

bool OoModelTerm::Parse(const std::string& text, OoFloatArray* numbers) {
  // Earlier content goes before the text is checked, so a failed parse does not restore it.
  m_monomials.clear();
  m_coefficient = 1.0;
  const std::string lower = ToLower(text);
  if (lower == "intercept")
    m_kind = kTermIntercept;
  else if (lower == "block")
    m_kind = kTermBlock;
  else if (lower == "curvature")
    m_kind = kTermCurvature;
  else if (lower == "linearmix")
    m_kind = kTermLinearMixture;
  else
    m_kind = kTermPolynomial;
  if (m_kind != kTermPolynomial) {
    if (m_kind == kTermIntercept) m_monomials.insert(OoTerm());
    return true;
  }

  std::string leading = text;
  std::string inside;
  int power = 1;
  const std::size_t open = text.find('(');
  if (open != std::string::npos) {
    const std::size_t close = text.find(')');
    if (close == std::string::npos) return false;
    // Empty brackets are not taken as a factor: leading keeps the full text and the monomial
    // parser decides on it.
    if (close > open + 1) {
      inside = text.substr(open + 1, close - open - 1);
      std::size_t k = close + 1;
      if (k < text.size() && text[k] == '^') ++k;
      // Taken when the rest holds nothing but digits and dots; otherwise the power stays 1. atoi
      // stops at a dot, so 2.5 counts as 2.
      if (k < text.size() && text.find_first_not_of("0123456789.", k) == std::string::npos)
        power = std::atoi(text.c_str() + k);
      leading = text.substr(0, open);
    }
  }

  OoTerm m;
  if (!m.Parse(leading, numbers)) return false;
  m_monomials.insert(m);

  if (inside.empty()) {
    OoTerm& only = Mutable(*m_monomials.begin());
    if (only.GetCoefficient() != 1.0) {
      m_coefficient *= only.GetCoefficient();
      only.SetCoefficient(1.0);
    }
    return true;
  }

  OoModelTerm polynomial;
  std::size_t start = 0;
  while (start < inside.size()) {
    // The search starts one past the beginning of the piece, so its sign stays with it: A-B gives
    // A and -B.
    std::size_t end = inside.find_first_of("+-", start + 1);
    if (end == std::string::npos) end = inside.size();
    OoTerm piece;
    if (!piece.Parse(inside.substr(start, end - start))) return false;
    polynomial.AddMonomial(piece);
    start = end;
  }
  // For AB(A-B)^2 the raised bracket is A^2 - 2AB + B^2, and multiplying it into AB gives A^3B -
  // 2A^2B^2 + AB^3.
  OoModelTerm raised;
  Power(polynomial, power, raised);
  Multiply(raised);
  return true;
}

// ---------------------------------------------------------------- user-added terms

std::set<OoModelTerm>& UserAddedTerms() {
  // Built at the first call and shared from then on; callers get a reference, so a change is seen
  // by the others.
  static std::set<OoModelTerm> terms;
  return terms;
}

bool IsInCombinedModel(const OoModelTerm& term) {
  // The answer comes from UserAddedTerms, not from a model. Entries are tested with operator==, so
  // the outer coefficient plays no part.
  const std::set<OoModelTerm>& terms = UserAddedTerms();
  return std::any_of(terms.begin(), terms.end(), [&term](const OoModelTerm& t) { return t == term; });
}
