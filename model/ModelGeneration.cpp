/*
 * Builds the term list of a polynomial model from a family, an order and a set of factors.
 * GenerateModelTerms first works out how many terms the model may hold, then walks the factor
 * combinations degree by degree, adding terms until that limit, and finally adds squares and
 * sorts. Families 0 and 1 start from an intercept, while 2 and 3 are Scheffé mixture models with
 * difference terms in its place. GenerateOrderModel and BuildStandardModel only choose the factor
 * numbers and pass the rest on.
 */
#include "model/ModelGeneration.h"

#include "foundation/OoTaskProgress.h"
#include "model/OoFactorKinds.h"
#include "model/OoTermGen.h"
#include "model/TermCounts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// C(n, k) for the small arguments of the nested additions.
std::int64_t Choose(std::int64_t n, std::int64_t k) {
  if (k < 0 || n < k) return 0;
  std::int64_t value = 1;
  // Multiplying before dividing keeps each division exact, because after step i the value is C(n -
  // k + i, i). C(5, 3) runs 3, 6, 10.
  for (std::int64_t i = 1; i <= k; ++i) value = value * (n - k + i) / i;
  return value;
}

// Number of terms the standard model of the (already adjusted) family holds,
// with room for the extra terms of the nested flag and the squares.
std::int64_t TermBudget(int family, int order, int n, bool nested, bool squares) {
  const int k = std::abs(order);
  std::int64_t c = 0;
  switch (family) {
    case 0:
      c = order == 0 ? 1 : FactorialTermCount(order, n);
      break;
    case 1:
      c = order == 0 ? 1 : PolynomialTermCount(order, n);
      break;
    case 2:
    case 3:
      c = FamilyTermCount(order, family, n, 0, 0);
      if (c > 0 && nested && k > 3 && n > 2) {
        // These counts must match what the nested flag adds in GenerateModelTerms: the plain
        // product of each triple, and for order -4 also a cubic difference per pair. Four factors
        // give 6 + 4 = 10 extra terms at -4, and 4 at order 4. Too small a budget would cut the
        // model short.
        if (order == -4)
          c += Choose(n, 2) + Choose(n, 3);
        else if (order >= 4)
          c += Choose(n, 3);
      }
      break;
    default:
      break;
  }
  // An order the family has no model for stays empty, squares or not.
  if (c > 0 && squares && order != -1) c += n;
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

}  // namespace

// The one-term model, also the answer of GenerateOrderModel when no factor can be used.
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
  // The highest degree; a negative order stands for a reduced model of that degree. For a
  // polynomial, -2 leaves out powers and -3 leaves out third-degree terms with a repeated factor.
  // For mixtures, -3 has no cubic differences. Order -4 stops before degree 4.
  const int k = std::abs(order);

  // Squares on a polynomial model (other than Linear+Squared): the products of
  // distinct factors, the squares added at the end.
  if (family == 1 && squares && order != -1) family = 0;
  // Taken before the family is switched for a slack model, so the limit is that of the original
  // family. Three components at order 2 fit either way: 3 linear terms and 3 products, or, with
  // one left out, an intercept, 2 linear and 3 second-degree terms.
  const std::int64_t c = TermBudget(family, order, n, nested, squares);
  if (excluded != -1) family = 1;  // slack model: a polynomial in the other components
  const bool scheffe = family == 2 || family == 3;

  OoUserModel result;
  if (c <= 0) return result;
  const auto limit = static_cast<std::size_t>(c);
  // Caps the memory reserved up front at 65536 terms; the limit itself stays as computed.
  result.terms.reserve(std::min<std::size_t>(limit, 1u << 16));

  std::unique_ptr<OoFactorialTermGen> factorial;
  std::unique_ptr<OoStandardTermGen> standard;
  OoTermGen* gen = nullptr;
  // The standard generator can repeat a factor in a tuple and so yields powers; the factorial one
  // uses distinct factors. The two pointers own the generators and gen only refers to the one in
  // use.
  if (family == 1 && order != -2) {
    standard = std::make_unique<OoStandardTermGen>(n, k);
    gen = standard.get();
  } else {
    factorial = std::make_unique<OoFactorialTermGen>(n, k);
    gen = factorial.get();
  }

  std::vector<OoModelTerm>& terms = result.terms;
  // A Scheffé model has no intercept, except at order 0, where it is the whole model.
  if (family == 0 || family == 1 || k == 0) terms.push_back(OoModelTerm::OfKind(kTermIntercept));

  bool full = terms.size() >= limit;
  // Appends unless the list is full; a full list ends the generation.
  auto append = [&](OoModelTerm&& term) {
    if (terms.size() >= limit) {
      full = true;
      return;
    }
    terms.push_back(std::move(term));
  };

  for (int d = 1; d <= k && !full; ++d) {
    if (order == -4 && d == 4) break;
    // Tested first because the loop body reads a tuple before it asks for the next one.
    if (!gen->Reset(n, d)) continue;
    do {
      const OoZRArray<int>& tuple = gen->GetTuple();
      // Tuples hold positions in the factor list, and the terms hold the factor numbers found
      // there.
      OoTerm m(tuple, factors);
      if (scheffe) {
        if (d == 2) {
          int i = factors[static_cast<std::size_t>(tuple[0])];
          int j = factors[static_cast<std::size_t>(tuple[1])];
          // Swapping i and j would flip the sign of the cubic difference, so the smaller factor
          // number always comes first.
          if (j < i) std::swap(i, j);
          if (k >= 3 && order != -3 && (nested || order != -4)) append(CubicDifference(i, j));
          if (order >= 4 && !full) append(QuarticDifference(i, j));
          if (full) break;
        } else if (d == 3 && k > 3) {
          int ijl[3] = {factors[static_cast<std::size_t>(tuple[0])], factors[static_cast<std::size_t>(tuple[1])],
                        factors[static_cast<std::size_t>(tuple[2])]};
          std::sort(ijl, ijl + 3);
          // Each triple gives three terms with one factor squared in turn: factors 1, 2 and 4 give
          // x1^2 x2 x4, x1 x2^2 x4 and x1 x2 x4^2.
          for (int p = 0; p < 3 && !full; ++p) {
            OoTerm t = Monomial({{ijl[0], 1}, {ijl[1], 1}, {ijl[2], 1}}, 1.0);
            t.SetExponent(ijl[p], 2);
            append(OoModelTerm(t));
          }
          if (full) break;
          // Without the nested flag the plain product is left out at this degree. A continue here
          // still evaluates the loop condition, so the generator moves on to the next tuple.
          if (!nested) continue;
        }
      } else if (d == 3 && order == -3 && m.GetMaxExponent() > 1) {
        continue;
      }
      if (full || terms.size() >= limit) {
        full = true;
        break;
      }
      // Tuples run over all the listed factors, the excluded one too, so its terms are dropped
      // here and do not use up the limit.
      if (excluded != -1 && m.UsesFactor(excluded)) continue;
      terms.emplace_back(m);
    } while (gen->Next());
    if (terms.size() >= limit) full = true;
  }

  if (squares) {
    result.squaresAdded = true;
    for (int f : factors) {
      // Squares take the room the products leave: three factors at order 2 have 1 + 3 + 3 terms
      // and then 3 squares, 10 in all.
      if (terms.size() >= limit) break;
      OoTerm square;
      square.SetExponent(f, 2);
      square.SetFlag(true);
      terms.emplace_back(square);
    }
  }

  result.SortTerms();
  return result;
}

// The kind serves both to pick the factors and as the model family. Held factors are left out, and
// the terms keep the factors' original numbers.
OoUserModel GenerateOrderModel(const OoFactorKinds& kinds, int kind, int order, int excluded, bool nested,
                               bool squares) {
  std::vector<int> factors;
  for (int i = 0; i < kinds.GetCount(); ++i)
    if (kinds.GetKind(i) == kind && !kinds.IsHeld(i)) factors.push_back(i);
  if (factors.empty()) return InterceptModel();
  return GenerateModelTerms(kind, order, factors, excluded, nested, squares);
}

OoUserModel BuildStandardModel(int family, int order, int n, int excluded, bool nested, bool squares) {
  // A negative count is taken as zero, since the cast would otherwise ask for a huge list.
  std::vector<int> factors(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) factors[static_cast<std::size_t>(i)] = i;
  return GenerateModelTerms(family, order, factors, excluded, nested, squares);
}
