#include "model/terms/ModelGeneration.h"

#include "factors/factor/FactorTypes.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/OoFactorKinds.h"
#include "model/terms/OoTermGen.h"
#include "model/terms/TermCounts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// C(n, k) for the small arguments of the nested additions.
std::int64_t Choose(std::int64_t n, std::int64_t k) {
  if (k < 0 || n < k) return 0;
  std::int64_t value = 1;
  for (std::int64_t i = 1; i <= k; ++i) value = value * (n - k + i) / i;
  return value;
}

// Number of terms the standard model of the (already adjusted) family holds,
// with room for the extra terms of the nested flag and the squares.
std::int64_t TermBudget(int family, int order, int n, bool nested, bool squares) {
  const int k = std::abs(order);
  std::int64_t c = 0;
  switch (family) {
    case kFactorCategoric:
      c = order == kOrderMean ? 1 : FactorialTermCount(order, n);
      break;
    case kFactorNumeric:
      c = order == kOrderMean ? 1 : PolynomialTermCount(order, n);
      break;
    case kFactorMixture:
    case kFactorMixture2:
      c = FamilyTermCount(order, family, n, 0, 0);
      if (c > 0 && nested && k > 3 && n > 2) {
        if (order == kOrderSpecialQuartic)
          c += Choose(n, 2) + Choose(n, 3);
        else if (order >= 4)
          c += Choose(n, 3);
      }
      break;
    default:
      break;
  }
  // An order the family has no model for stays empty, squares or not.
  if (c > 0 && squares && order != kOrderLinearSquared) c += n;
  return c;
}

OoTerm Monomial(std::initializer_list<std::pair<int, short>> powers, double coefficient) {
  OoTerm m;
  for (const auto& [factor, exponent] : powers) m.SetExponent(factor, exponent);
  m.SetCoefficient(coefficient);
  return m;
}

// x_i x_j (x_i - x_j): x_i^2 x_j - x_i x_j^2.
OoModelTerm CubicDifference(int i, int j) {
  OoModelTerm t;
  t.AddMonomial(Monomial({{i, 2}, {j, 1}}, 1.0));
  t.AddMonomial(Monomial({{i, 1}, {j, 2}}, -1.0));
  return t;
}

// x_i x_j (x_i - x_j)^2: x_i^3 x_j - 2 x_i^2 x_j^2 + x_i x_j^3.
OoModelTerm QuarticDifference(int i, int j) {
  OoModelTerm t;
  t.AddMonomial(Monomial({{i, 3}, {j, 1}}, 1.0));
  t.AddMonomial(Monomial({{i, 2}, {j, 2}}, -2.0));
  t.AddMonomial(Monomial({{i, 1}, {j, 3}}, 1.0));
  return t;
}

// The generation of one model's terms: the factors, the order's settings and
// the term list, which ends the generation when it is full.
struct TermGeneration {
  const std::vector<int>& factors;
  int order;
  int k;
  int excluded;
  bool nested;
  bool scheffe;
  std::vector<OoModelTerm>& terms;
  std::size_t limit;
  bool full;

  // Appends unless the list is full.
  void Append(OoModelTerm&& term) {
    if (terms.size() >= limit) {
      full = true;
      return;
    }
    terms.push_back(std::move(term));
  }
};

// The blending terms a Scheffe model adds for a pair or triple of components.
// False when the tuple's own product is not to follow (a triple of a model
// that is not nested).
bool AppendScheffeBlends(TermGeneration& g, const OoZRArray<int>& tuple, int d) {
  const std::vector<int>& factors = g.factors;
  if (d == 2) {
    int i = factors[static_cast<std::size_t>(tuple[0])];
    int j = factors[static_cast<std::size_t>(tuple[1])];
    if (j < i) std::swap(i, j);
    if (g.k >= 3 && g.order != kOrderSpecialCubic && (g.nested || g.order != kOrderSpecialQuartic))
      g.Append(CubicDifference(i, j));
    if (g.order >= 4 && !g.full) g.Append(QuarticDifference(i, j));
  } else if (d == 3 && g.k > 3) {
    int ijl[3] = {factors[static_cast<std::size_t>(tuple[0])], factors[static_cast<std::size_t>(tuple[1])],
                  factors[static_cast<std::size_t>(tuple[2])]};
    std::sort(ijl, ijl + 3);
    for (int p = 0; p < 3 && !g.full; ++p) {
      OoTerm t = Monomial({{ijl[0], 1}, {ijl[1], 1}, {ijl[2], 1}}, 1.0);
      t.SetExponent(ijl[p], 2);
      g.Append(OoModelTerm(t));
    }
    return g.nested;
  }
  return true;
}

// The terms of degree d over the n factors, in the generator's order.
void AppendTermsOfDegree(TermGeneration& g, OoTermGen& gen, int n, int d) {
  if (!gen.Reset(n, d)) return;
  do {
    const OoZRArray<int>& tuple = gen.GetTuple();
    OoTerm m(tuple, g.factors);
    if (g.scheffe) {
      const bool keep = AppendScheffeBlends(g, tuple, d);
      if (g.full) break;
      if (!keep) continue;
    } else if (d == 3 && g.order == kOrderSpecialCubic && m.GetMaxExponent() > 1) {
      continue;
    }
    if (g.full || g.terms.size() >= g.limit) {
      g.full = true;
      break;
    }
    if (g.excluded != -1 && m.UsesFactor(g.excluded)) continue;
    g.terms.emplace_back(std::move(m));
  } while (gen.Next());
  if (g.terms.size() >= g.limit) g.full = true;
}

// The squares of the factors, flagged as added, while the list has room.
void AppendSquares(OoUserModel& result, const std::vector<int>& factors, std::size_t limit) {
  result.squaresAdded = true;
  for (int f : factors) {
    if (result.terms.size() >= limit) break;
    OoTerm square;
    square.SetExponent(f, 2);
    square.SetFlag(true);
    result.terms.emplace_back(square);
  }
}

}  // namespace

OoUserModel InterceptModel() {
  OoUserModel model;
  model.terms.push_back(OoModelTerm::OfKind(kTermIntercept));
  return model;
}

int GetMaxModelOrder() { return 6; }

OoUserModel GenerateModelTerms(int family, int order, const std::vector<int>& factors, int excluded, bool nested,
                               bool squares) {
  OoWaitCursor wait;
  const int n = static_cast<int>(factors.size());
  const int k = std::abs(order);

  // Squares on a polynomial model (other than Linear+Squared): the products of
  // distinct factors, the squares added at the end.
  if (family == kFactorNumeric && squares && order != kOrderLinearSquared) family = kFactorCategoric;
  const std::int64_t c = TermBudget(family, order, n, nested, squares);
  if (excluded != -1) family = kFactorNumeric;  // slack model: a polynomial in the other components
  const bool scheffe = IsMixtureType(family);

  OoUserModel result;
  if (c <= 0) return result;
  const auto limit = static_cast<std::size_t>(c);
  // Room for every term of a quadratic model of 400 factors (80,601) at
  // once; a larger budget grows the list as it fills.
  constexpr std::size_t kMostTermsReserved = std::size_t{1} << 17;
  result.terms.reserve(std::min(limit, kMostTermsReserved));

  std::unique_ptr<OoFactorialTermGen> factorial;
  std::unique_ptr<OoStandardTermGen> standard;
  OoTermGen* gen = nullptr;
  if (family == kFactorNumeric && order != kOrderTwoFactorOrPartialQuadratic) {
    standard = std::make_unique<OoStandardTermGen>(n, k);
    gen = standard.get();
  } else {
    factorial = std::make_unique<OoFactorialTermGen>(n, k);
    gen = factorial.get();
  }

  std::vector<OoModelTerm>& terms = result.terms;
  if (IsProcessType(family) || k == 0) terms.push_back(OoModelTerm::OfKind(kTermIntercept));

  TermGeneration generation{factors, order, k, excluded, nested, scheffe, terms, limit, terms.size() >= limit};
  for (int d = 1; d <= k && !generation.full; ++d) {
    if (order == kOrderSpecialQuartic && d == 4) break;
    AppendTermsOfDegree(generation, *gen, n, d);
  }
  if (squares) AppendSquares(result, factors, limit);

  result.SortTerms();
  return result;
}

OoUserModel GenerateOrderModel(const OoFactorKinds& kinds, int kind, int order, int excluded, bool nested,
                               bool squares) {
  std::vector<int> factors;
  for (int i = 0; i < kinds.GetCount(); ++i)
    if (kinds.GetKind(i) == kind && !kinds.IsHeld(i)) factors.push_back(i);
  if (factors.empty()) return InterceptModel();
  return GenerateModelTerms(kind, order, factors, excluded, nested, squares);
}

OoUserModel BuildStandardModel(int family, int order, int n, int excluded, bool nested, bool squares) {
  std::vector<int> factors(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) factors[static_cast<std::size_t>(i)] = i;
  return GenerateModelTerms(family, order, factors, excluded, nested, squares);
}
