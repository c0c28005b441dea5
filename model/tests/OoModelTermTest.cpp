/*
 * Checks the algebra of polynomial terms, where a term is an ordered set of monomials with one
 * coefficient of its own in front. Small builders turn exponent lists into monomials and terms,
 * and the results are flattened into plain entries for comparison. Equality looks at exponents
 * alone, so the tests check coefficients, kinds and flags separately. The cases go from
 * construction and ordering through sums, products and derivatives to order membership, parent
 * terms and edits of the factor list. The last test uses a shared set of added terms, which it
 * empties before and after use.
 */
#include "model/terms/OoModelTerm.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The position in the list is the factor index, so {2, 1} means A^2B and {0, 1} means B.
OoTerm M(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoTerm::FromExponents(exponents, coefficient);
}

// The constructor moves the coefficient from the monomial to the term, so T({1}, 2.0) holds the
// monomial A with coefficient 1 and a term coefficient of 2.
OoModelTerm T(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoModelTerm(M(exponents, coefficient));
}

// A term holding the monomials as given (sum rule from an empty term).
OoModelTerm Poly(std::initializer_list<OoTerm> monomials) {
  OoModelTerm term;
  for (const OoTerm& m : monomials) term.AddMonomial(m);
  return term;
}

// The flag changes which orders accept a term and whether it can be a parent, but not whether it
// equals another term.
OoTerm Flagged(std::initializer_list<short> exponents) {
  OoTerm m = M(exponents);
  m.SetFlag(true);
  return m;
}

// The (exponents, coefficient) pairs of a term in set order, for comparisons.
struct Entry {
  std::vector<short> exponents;
  double coefficient;
  // The coefficients are compared exactly. This works because the expected values are small whole
  // numbers, or products and sums of them, which a double holds without rounding.
  bool operator==(const Entry& o) const {
    return coefficient == o.coefficient && Normal(exponents) == Normal(o.exponents);
  }
  // Trailing zeros carry no information, so {1, 1, 0} becomes {1, 1} and {0} becomes {}. Zeros in
  // front or between stay, since they fix the factor index of what follows.
  static std::vector<short> Normal(std::vector<short> e) {
    while (!e.empty() && e.back() == 0) e.pop_back();
    return e;
  }
};

// It has to stand in the same namespace as Entry, or the test library would not find it and would
// print raw bytes on a failure.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  out << "{";
  for (short x : e.exponents) out << x << " ";
  return out << ": " << e.coefficient << "}";
}

// The coefficients returned are those of the monomials alone. The factor in front of the term is
// not multiplied in, so tests that care about it read GetCoefficient as well.
std::vector<Entry> Entries(const OoModelTerm& term) {
  std::vector<Entry> out;
  for (const OoTerm& m : term.GetMonomials()) {
    // A named copy makes both iterators below come from one object, even if GetExponents returns a
    // new one at each call.
    const OoTerm::Exponents exponents = m.GetExponents();
    out.push_back({{exponents.begin(), exponents.end()}, m.GetCoefficient()});
  }
  return out;
}

TEST(OoModelTermTest, ConstructionAndEffectiveKind) {
  const OoModelTerm empty;
  EXPECT_EQ(empty.GetKind(), kTermPolynomial);
  EXPECT_EQ(empty.GetCoefficient(), 1.0);

  const OoModelTerm a(M({1}, 2.5));
  EXPECT_EQ(a.GetCoefficient(), 2.5);
  EXPECT_EQ(Entries(a), (std::vector<Entry>{{{1}, 1.0}}));
  EXPECT_EQ(a.GetKind(), kTermPolynomial);
  // From a monomial that stays as it was: the coefficient moves to the term.
  const OoTerm squared = M({0, 2}, -1.5);
  const OoModelTerm b(squared);
  EXPECT_EQ(b.GetCoefficient(), -1.5);
  EXPECT_EQ(Entries(b), (std::vector<Entry>{{{0, 2}, 1.0}}));
  EXPECT_EQ(squared.GetCoefficient(), -1.5);

  const OoModelTerm constant(M({0, 0}));
  // The stored kind stays polynomial. GetKind looks at the monomials and reports an intercept when
  // the only one is constant, so the two queries can differ for the same term.
  EXPECT_EQ(constant.GetStoredKind(), kTermPolynomial);
  EXPECT_EQ(constant.GetKind(), kTermIntercept);
  EXPECT_TRUE(constant.IsIntercept());

  EXPECT_EQ(OoModelTerm::OfKind(kTermBlock).GetKind(), kTermBlock);
  EXPECT_EQ(OoModelTerm::OfKind(kTermIntercept).GetMonomialCount(), 1);

  OoModelTerm cleared = OoModelTerm::OfKind(kTermCurvature);
  cleared.SetCoefficient(3.0);
  // Clear puts the coefficient back to 1 but keeps the kind, so a cleared curvature term does not
  // turn into a polynomial one.
  cleared.Clear();
  EXPECT_EQ(cleared.GetCoefficient(), 1.0);
  EXPECT_EQ(cleared.GetKind(), kTermCurvature);
}

TEST(OoModelTermTest, EqualityComparesMonomialsOnly) {
  // Neither term has monomials, so they are equal, yet the next line shows that one sorts before
  // the other. Two terms that compare equal can therefore still be distinct in a container ordered
  // by <.
  EXPECT_EQ(OoModelTerm::OfKind(kTermBlock), OoModelTerm::OfKind(kTermCurvature));
  EXPECT_TRUE(OoModelTerm::OfKind(kTermCurvature) < OoModelTerm::OfKind(kTermBlock));
  EXPECT_EQ(T({1, 1}, 3.0), T({1, 1, 0}, -1.0));
  EXPECT_NE(T({1}), T({0, 1}));
  EXPECT_NE(T({1}), Poly({M({1}), M({0, 1})}));
}

TEST(OoModelTermTest, TermOrder) {
  const OoModelTerm intercept = OoModelTerm::OfKind(kTermIntercept);
  const OoModelTerm curvature = OoModelTerm::OfKind(kTermCurvature);
  const OoModelTerm block = OoModelTerm::OfKind(kTermBlock);
  const OoModelTerm mixture = OoModelTerm::OfKind(kTermLinearMixture);
  const OoModelTerm a = T({1});
  const OoModelTerm b = T({0, 1});
  const OoModelTerm ab = T({1, 1});
  const OoModelTerm a2 = T({2});
  const OoModelTerm abDiff = Poly({M({2, 1}), M({1, 2}, -1.0)});  // AB(A-B)
  const OoModelTerm abc = T({1, 1, 1});
  const OoModelTerm a2b = T({2, 1});
  // Special kinds come first, then polynomial terms by rising degree. Within a degree the lower
  // powers lead, AB before A^2, and a single monomial comes before a sum.
  const std::vector<OoModelTerm> expected = {intercept, curvature, block, mixture, a, b, ab, a2, abc, a2b, abDiff};
  std::vector<OoModelTerm> shuffled = expected;
  // The fixed seed makes each run produce the same shuffles, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 5; ++round) {
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    std::stable_sort(shuffled.begin(), shuffled.end());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(shuffled[i], expected[i]) << i;
      // Comparing the terms is not enough: curvature, block and linear mixture are told apart by
      // kind, not by equality.
      EXPECT_EQ(shuffled[i].GetKind(), expected[i].GetKind()) << i;
    }
  }
  EXPECT_TRUE(ab < a2);
  EXPECT_TRUE(a2b < T({1, 2}));
  EXPECT_FALSE(T({1}) < T({1, 0, 0}));
  // A constant monomial is the intercept: before every polynomial term, equal
  // in order to the intercept however it is written.
  EXPECT_TRUE(T({0, 0}) < a);
  EXPECT_FALSE(a < T({0, 0}));
  EXPECT_FALSE(T({0}) < intercept);
  EXPECT_FALSE(intercept < T({0}));
  EXPECT_TRUE(T({0}) < block);
  // Same degree: one monomial before two.
  EXPECT_TRUE(abc < abDiff);
  EXPECT_FALSE(abDiff < abc);
}

TEST(OoModelTermTest, SumRule) {
  // AB (coefficient 3) + AB: push down to 3, sum 4, fold back.
  OoModelTerm ab = T({1, 1}, 3.0);
  ab.AddMonomial(M({1, 1}));
  EXPECT_EQ(Entries(ab), (std::vector<Entry>{{{1, 1}, 1.0}}));
  EXPECT_EQ(ab.GetCoefficient(), 4.0);

  // A (coefficient 2) + B (-1).
  OoModelTerm a = T({1}, 2.0);
  a.AddMonomial(M({0, 1}, -1.0));
  // The 2 is pushed down onto A before B joins. With two monomials there is no single coefficient
  // to fold back, so the term coefficient ends at 1.
  EXPECT_EQ(Entries(a), (std::vector<Entry>{{{1}, 2.0}, {{0, 1}, -1.0}}));
  EXPECT_EQ(a.GetCoefficient(), 1.0);
  EXPECT_EQ(a.GetKind(), kTermPolynomial);
  EXPECT_EQ(a.GetStoredKind(), kTermPolynomial);

  // A - A: the monomial stays, the coefficient becomes 0.
  OoModelTerm zero;
  zero.AddMonomial(M({1}));
  zero.AddMonomial(M({1}, -1.0));
  // The monomial is not removed when the sum reaches 0. The fold puts the 0 in front of the term
  // and leaves the monomial with coefficient 1, so the term still shows its factors.
  EXPECT_EQ(Entries(zero), (std::vector<Entry>{{{1}, 1.0}}));
  EXPECT_EQ(zero.GetCoefficient(), 0.0);

  // The flag of the monomial already present is kept.
  OoModelTerm flagged;
  flagged.AddMonomial(Flagged({2}));
  flagged.AddMonomial(M({2}));
  EXPECT_TRUE(flagged.HasFlaggedMonomial());
  EXPECT_EQ(flagged.GetCoefficient(), 2.0);

  // A term of a special kind becomes what its monomials make it.
  OoModelTerm block = OoModelTerm::OfKind(kTermBlock);
  block.AddMonomial(M({}));
  EXPECT_EQ(block.GetStoredKind(), kTermIntercept);

  // Add scales the other's monomials by its coefficient; a term may add itself.
  OoModelTerm sum = T({1});
  OoModelTerm other = Poly({M({1}), M({0, 1}, -1.0)});
  other.SetCoefficient(2.0);
  sum.Add(other);
  // Adding 2(A - B) to A gives 1 + 2 = 3 for A and 2 x -1 = -2 for B.
  EXPECT_EQ(Entries(sum), (std::vector<Entry>{{{1}, 3.0}, {{0, 1}, -2.0}}));
  // When a term adds itself, source and target are one set. Each coefficient must double exactly
  // once, from 3 to 6 and from -2 to -4, even though the set is being changed.
  sum.Add(sum);
  EXPECT_EQ(Entries(sum), (std::vector<Entry>{{{1}, 6.0}, {{0, 1}, -4.0}}));
}

TEST(OoModelTermTest, ProductRule) {
  OoModelTerm diff = Poly({M({1}), M({0, 1}, -1.0)});
  // Here too the argument is the object being changed. (A - B)^2 gives A^2 - 2AB + B^2, and AB
  // comes first because it has the lower powers.
  diff.Multiply(diff);
  EXPECT_EQ(Entries(diff), (std::vector<Entry>{{{1, 1}, -2.0}, {{2}, 1.0}, {{0, 2}, 1.0}}));
  EXPECT_EQ(diff.GetCoefficient(), 1.0);

  OoModelTerm intercept = OoModelTerm::OfKind(kTermIntercept);
  intercept.Multiply(T({1}, 2.0));
  EXPECT_EQ(Entries(intercept), (std::vector<Entry>{{{1}, 1.0}}));
  EXPECT_EQ(intercept.GetStoredKind(), kTermPolynomial);
  EXPECT_EQ(intercept.GetCoefficient(), 2.0);

  OoModelTerm block = OoModelTerm::OfKind(kTermBlock);
  block.Multiply(T({1, 1}, 3.0));
  // A block term has no monomials, so the product has none either, and the kind is kept.
  EXPECT_EQ(block.GetMonomialCount(), 0);
  EXPECT_EQ(block.GetKind(), kTermBlock);

  // Coefficients multiply; flags carry into products.
  OoModelTerm square(Flagged({2}));
  square.SetCoefficient(2.0);
  square.Multiply(T({0, 0, 1}, -3.0));
  EXPECT_EQ(square.GetCoefficient(), -6.0);
  EXPECT_TRUE(square.HasFlaggedMonomial());
  EXPECT_EQ(square, T({2, 0, 1}));

  OoModelTerm cube;
  OoModelTerm::Power(Poly({M({1}), M({0, 1}, -1.0)}), 3, cube);
  // The signs follow (A - B)^3 = A^3 - 3A^2B + 3AB^2 - B^3, listed in set order and not by falling
  // powers of A.
  EXPECT_EQ(Entries(cube), (std::vector<Entry>{{{2, 1}, -3.0}, {{1, 2}, 3.0}, {{3}, 1.0}, {{0, 3}, -1.0}}));
  OoModelTerm one;
  OoModelTerm::Power(T({1}), 0, one);
  EXPECT_TRUE(one.IsIntercept());
  EXPECT_EQ(one.GetCoefficient(), 1.0);
}

TEST(OoModelTermTest, Differentiate) {
  OoModelTerm a2 = T({2});
  a2.Differentiate(0);
  EXPECT_EQ(a2, T({1}));
  // Equality ignores coefficients, so the 2 of 2A needs its own check. Passing true multiplies the
  // coefficient of the monomial by that of the term.
  EXPECT_EQ(a2.GetMonomialCoefficient(0, true), 2.0);

  OoModelTerm b = T({0, 1});
  b.Differentiate(0);
  EXPECT_EQ(b, T({0, 1}));
  // B does not depend on A. Its monomial stays with coefficient 0 instead of being dropped, so the
  // comparison above still holds.
  EXPECT_EQ(b.GetMonomialCoefficient(0, false), 0.0);

  // d/dB of AB^2 - AB, monomial by monomial: 2AB - A.
  OoModelTerm sum = Poly({M({1, 2}), M({1, 1}, -1.0)});
  sum.Differentiate(1);
  EXPECT_EQ(Entries(sum), (std::vector<Entry>{{{1}, -1.0}, {{1, 1}, 2.0}}));
}

TEST(OoModelTermTest, MonomialAccess) {
  OoModelTerm t = Poly({M({2, 1}), M({1, 2}, -1.0)});
  t.SetCoefficient(2.0);
  EXPECT_EQ(t.GetMonomialCoefficient(1, false), -1.0);
  EXPECT_EQ(t.GetMonomialCoefficient(1, true), -2.0);
  // An index past the end gives the missing value for a coefficient but 0 for an exponent, which
  // looks the same as an unused factor.
  EXPECT_EQ(t.GetMonomialCoefficient(2, true), kMissingValue);
  EXPECT_EQ(t.GetMonomialExponent(0, 0), 2);
  EXPECT_EQ(t.GetMonomialExponent(5, 0), 0);

  const OoModelTerm first = t.GetFirstMonomialTerm();
  EXPECT_EQ(first, T({2, 1}));
  EXPECT_EQ(first.GetCoefficient(), 2.0);
  EXPECT_EQ(OoModelTerm().GetFirstMonomialTerm().GetMonomialCount(), 0);

  const std::vector<OoModelTerm> parts = t.SplitMonomials();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1], T({1, 2}));
  // Each part takes over the coefficient in front of the whole, here 2 x -1 = -2, and its own
  // monomial is left at 1.
  EXPECT_EQ(parts[1].GetCoefficient(), -2.0);
  EXPECT_EQ(Entries(parts[1]), (std::vector<Entry>{{{1, 2}, 1.0}}));
}

TEST(OoModelTermTest, Queries) {
  // The term is AD - B^2D + A. Degree 3 comes from B^2D, the minimum of 1 from A, and the three
  // factors in use are A, B and D.
  const OoModelTerm t = Poly({M({1, 0, 0, 1}), M({0, 2, 0, 1}, -1.0), M({1})});
  EXPECT_EQ(t.GetDegree(), 3);
  EXPECT_EQ(t.GetMinDegree(), 1);
  EXPECT_EQ(t.GetMaxExponent(), 2);
  EXPECT_EQ(t.GetMaxExponentOf(1), 2);
  EXPECT_EQ(t.GetMaxExponentOf(2), 0);
  EXPECT_EQ(t.GetFactorCount(), 3);
  EXPECT_EQ(t.GetLastFactor(), 3);
  EXPECT_TRUE(t.UsesFactor(3));
  EXPECT_FALSE(t.UsesFactor(2));
  // A and B never share a monomial here. The query gathers factors over the whole term, so this is
  // still true.
  EXPECT_TRUE(t.UsesAllFactorsOf(T({1, 1})));
  EXPECT_FALSE(t.UsesAllFactorsOf(T({0, 0, 1})));
  EXPECT_TRUE(t.UsesOnlyFactors({0, 1, 3}, true));
  // With false the list may name factors the term lacks, as factor 2 here; with true both have to
  // match. An empty term passes just for an empty list, whatever the switch.
  EXPECT_TRUE(t.UsesOnlyFactors({0, 1, 3, 2}, false));
  EXPECT_FALSE(t.UsesOnlyFactors({0, 1, 3, 2}, true));
  EXPECT_FALSE(t.UsesOnlyFactors({0, 1}, false));
  EXPECT_TRUE(OoModelTerm().UsesOnlyFactors({}, true));
  EXPECT_FALSE(OoModelTerm().UsesOnlyFactors({0}, false));

  const OoModelTerm empty;
  EXPECT_EQ(empty.GetDegree(), 0);
  // With no monomials to lower it, the minimum stays at 99. The last factor is 0, the same index
  // as factor A, so a caller has to check for monomials first.
  EXPECT_EQ(empty.GetMinDegree(), 99);
  EXPECT_EQ(empty.GetLastFactor(), 0);
  EXPECT_TRUE(empty.HasOnlyEvenExponents());

  EXPECT_TRUE(T({1, -1}).HasInverseFactor());
  EXPECT_FALSE(t.HasInverseFactor());
  EXPECT_TRUE(T({2, 0, -2}).HasOnlyEvenExponents());
  EXPECT_TRUE(T({0, 1}).IsMainEffect());
  EXPECT_FALSE(T({1, 1}).IsMainEffect());
  EXPECT_FALSE(Poly({M({}), M({1})}).IsIntercept());
}

TEST(OoModelTermTest, OrderMembership) {
  const OoModelTerm intercept = OoModelTerm::OfKind(kTermIntercept);
  const OoModelTerm a2 = T({2});
  const OoModelTerm flaggedA2(Flagged({2}));
  const OoModelTerm abc = T({1, 1, 1});
  const OoModelTerm a2b = T({2, 1});
  const OoModelTerm a2bc = T({2, 1, 1});
  const OoModelTerm ab = T({1, 1});
  const OoModelTerm inverse = T({1, -1});
  const struct {
    const OoModelTerm* term;
    int order;
    // Orders from 0 up are full polynomials of that degree, and negative ones are special sets.
    // Order -3 takes ABC but not A^2B, although both have degree 3. Order -4 takes A^2BC and AB
    // but not A^2B. The intercept belongs to -1 and -2 but not to -3 or -4.
    bool in;
  } cases[] = {
      {&a2, 2, true},         {&a2, 1, false},         {&a2, -2, false},        {&flaggedA2, -2, true},
      {&flaggedA2, -1, true}, {&flaggedA2, 2, false},  {&flaggedA2, -3, false}, {&flaggedA2, -4, false},
      {&a2, -1, true},        {&abc, -3, true},        {&a2b, -3, false},       {&a2bc, -4, true},
      {&ab, -4, true},        {&a2b, -4, false},       {&abc, -1, false},       {&inverse, 0, false},
      {&inverse, 3, false},   {&intercept, 0, true},   {&intercept, 6, true},   {&intercept, -1, true},
      {&intercept, -2, true}, {&intercept, -3, false}, {&intercept, -4, false}, {&a2bc, -5, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.term->IsInOrder(c.order), c.in) << TermKindName(*c.term) << " in " << c.order;
    // A degree the order refuses as such refuses every term of it.
    if (OoModelTerm::IsDegreeOutOfOrder(c.term->GetDegree(), c.order)) {
      EXPECT_FALSE(c.in) << TermKindName(*c.term) << " in " << c.order;
    }
  }
  // Degrees the orders refuse whatever the term: above a full order, above 3
  // for Special Cubic, above 2 but for the order's own degree for Special
  // Quartic and beyond; none for Linear+Squared and 2FI (flagged terms).
  const struct {
    int degree;
    int order;
    bool out;
  } degrees[] = {{3, 2, true},   {2, 2, false},  {1, 0, true},  {4, -3, true}, {3, -3, false}, {9, -1, false},
                 {9, -2, false}, {4, -4, false}, {3, -4, true}, {5, -4, true}, {2, -4, false}, {5, -5, false}};
  // Order -4 accepts degrees 2 and 4 but refuses 3 and 5, so the check cannot be a single upper
  // bound.
  for (const auto& d : degrees)
    EXPECT_EQ(OoModelTerm::IsDegreeOutOfOrder(d.degree, d.order), d.out) << d.degree << " in " << d.order;
}

TEST(OoModelTermTest, LikeTerms) {
  EXPECT_TRUE(T({1, 1}, 2.0).IsLikeTerm(T({1, 1}), 3));
  EXPECT_FALSE(T({1, 1}).IsLikeTerm(T({1, 0, 1}), 3));
  // Factors at or beyond the count are not examined.
  EXPECT_TRUE(T({1, 0, 1}).IsLikeTerm(T({1, 1}), 1));
  EXPECT_FALSE(T({1}).IsLikeTerm(T({2}), 3));
  EXPECT_TRUE(OoModelTerm::OfKind(kTermIntercept).IsLikeTerm(OoModelTerm(M({}, 2.0)), 3));
  EXPECT_FALSE(Poly({M({1}), M({0, 1})}).IsLikeTerm(T({1}), 3));
  EXPECT_TRUE(Poly({M({}), M({1})}).IsLikeTerm(Poly({M({}), M({1}, 2.0)}), 3));
}

TEST(OoModelTermTest, Parents) {
  const OoModelTerm a = T({1});
  EXPECT_TRUE(a.IsParentOf(T({1, 1})));
  EXPECT_TRUE(a.IsParentOf(T({2})));
  EXPECT_FALSE(T({1, 1}).IsParentOf(T({2})));
  EXPECT_FALSE(a.IsParentOf(T({0, 1, 1})));
  // A term is not its own parent, since the quotient would be the constant.
  EXPECT_FALSE(a.IsParentOf(a));
  EXPECT_FALSE(T({1, 1}).IsParentOf(a));
  EXPECT_FALSE(OoModelTerm(Flagged({1})).IsParentOf(T({1, 1})));
  EXPECT_FALSE(OoModelTerm::OfKind(kTermBlock).IsParentOf(a));
  EXPECT_TRUE(OoModelTerm::OfKind(kTermIntercept).IsParentOf(a));

  // Several monomials on both sides: the quotient must bring in a factor the
  // parent lacks.
  const OoModelTerm abDiff = Poly({M({2, 1}), M({1, 2}, -1.0)});           // AB(A-B)
  const OoModelTerm abcDiff = Poly({M({2, 1, 1}), M({1, 2, 1}, -1.0)});    // ABC(A-B)
  const OoModelTerm abSq = Poly({M({3, 1}), M({2, 2}, -2.0), M({1, 3})});  // AB(A-B)^2
  // ABC(A-B) divided by AB(A-B) is C, a factor the parent lacks. For AB(A-B)^2 the quotient is A -
  // B, whose factors are already there. The rule does not bind single monomials: A is a parent of
  // A^2 above.
  EXPECT_TRUE(abDiff.IsParentOf(abcDiff));
  EXPECT_FALSE(abDiff.IsParentOf(abSq));
  EXPECT_FALSE(abDiff.IsParentOf(T({2, 1, 1})));
  EXPECT_TRUE(T({1, 1}).IsParentOf(abDiff));
}

TEST(OoModelTermTest, FactorEditsReinsert) {
  OoModelTerm t = Poly({M({1}), M({0, 1})});
  t.SetCoefficient(5.0);
  t.RemoveFactor(1);
  // B without its factor becomes a constant and moves to the front. The monomials have to be
  // inserted again after an edit, because changing them in place would break the order of the set.
  EXPECT_EQ(Entries(t), (std::vector<Entry>{{{}, 1.0}, {{1}, 1.0}}));
  EXPECT_EQ(t.GetCoefficient(), 5.0);
  // An index beyond the factors in use changes nothing.
  t.RemoveFactor(9);
  EXPECT_EQ(t.GetMonomialCount(), 2);

  OoModelTerm u = Poly({M({1, 0, 1}), M({0, 1, 1}, -1.0)});
  u.InsertFactor(1);
  // Factors from index 1 on move up by one, so AC becomes AD and BC becomes CD. The -1 is not
  // covered by this comparison, which ignores coefficients.
  EXPECT_EQ(u, Poly({M({1, 0, 0, 1}), M({0, 0, 1, 1})}));

  // Clearing factor 0 turns A and -A^2 into two constants: the first one kept
  // stays, coefficients are not summed.
  OoModelTerm v = Poly({M({1}), M({2}, -1.0)});
  OoSortableArray<bool> bits{true};
  v.ClearFactors(bits);
  EXPECT_EQ(Entries(v), (std::vector<Entry>{{{0}, 1.0}}));

  OoModelTerm w = Poly({M({2, 1}), M({1, 2}, -1.0)});
  w.SwapFactors(0, 2);
  EXPECT_EQ(w, Poly({M({0, 1, 2}), M({0, 2, 1})}));
  // This permutation is its own inverse, so the check does not show whether an entry names the old
  // or the new position of a factor.
  w.PermuteFactors({2, 1, 0});
  EXPECT_EQ(w, Poly({M({2, 1}), M({1, 2})}));
}

TEST(OoModelTermTest, UserAddedTerms) {
  // The set outlives the test, so entries left by other code would spoil the first check, and
  // entries left here could change later results.
  UserAddedTerms().clear();
  EXPECT_FALSE(IsInCombinedModel(T({1, 1})));
  UserAddedTerms().insert(T({1, 1}, 3.0));
  UserAddedTerms().insert(OoModelTerm::OfKind(kTermBlock));
  EXPECT_TRUE(IsInCombinedModel(T({1, 1, 0})));
  EXPECT_FALSE(IsInCombinedModel(T({2})));
  // Equality ignores kinds: any term without monomials matches the block term.
  EXPECT_TRUE(IsInCombinedModel(OoModelTerm::OfKind(kTermCurvature)));
  UserAddedTerms().clear();
}

}  // namespace
