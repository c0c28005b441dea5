/*
 * Checks which terms a standard model holds for a family, an order and a number of factors, and in
 * which sequence they come. BuildStandardModel numbers the factors from 0, GenerateModelTerms
 * takes an explicit factor list, and GenerateOrderModel picks the factors of one kind out of an
 * OoFactorKinds. The tests compare small models as text and larger ones by term count, by
 * membership and by neighbouring terms under operator<. An order that a family does not know gives
 * a model without terms.
 */
#include "model/terms/ModelGeneration.h"

#include "model/terms/OoFactorKinds.h"
#include "model/terms/TermCounts.h"

#include "model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using model_test::Names;

// The term texts joined by blanks ("Intercept" for the intercept).
int FlaggedCount(const OoUserModel& model) {
  // A term counts once however many of its monomials are flagged.
  int n = 0;
  for (const OoModelTerm& t : model.terms) n += t.HasFlaggedMonomial() ? 1 : 0;
  return n;
}

TEST(ModelGenerationTest, StandardModelsByFamilyAndOrder) {
  // The excluded field is the zero-based index of the slack factor, -1 for none: {2, 1, 3, 1}
  // drops B, brings in the intercept and gives "Intercept A C". The squares field adds a square
  // for every factor, the excluded one too, so {2, -1, 3, 1} with squares still holds B^2. Squares
  // the order already brings are not doubled, as {1, 2, 2} with squares shows. An empty want means
  // no terms at all.
  struct Case {
    int family, order, n, excluded;
    bool nested, squares;
    const char* want;
  } cases[] = {
      // Numeric factors.
      {1, 0, 3, -1, false, false, "Intercept"},
      {1, 1, 3, -1, false, false, "Intercept A B C"},
      {1, 2, 3, -1, false, false, "Intercept A B C AB AC BC A^2 B^2 C^2"},
      {1, -1, 2, -1, false, false, "Intercept A B"},
      {1, -1, 2, -1, false, true, "Intercept A B A^2 B^2"},
      {1, -2, 3, -1, false, false, "Intercept A B C AB AC BC"},
      {1, -3, 2, -1, false, false, "Intercept A B AB A^2 B^2"},
      {1, -3, 3, -1, false, false, "Intercept A B C AB AC BC A^2 B^2 C^2 ABC"},
      {1, 2, 2, -1, false, true, "Intercept A B AB A^2 B^2"},
      {1, -4, 3, -1, false, false, ""},
      {1, 7, 3, -1, false, false, ""},
      // Categoric factors: products of distinct factors.
      {0, 2, 3, -1, false, false, "Intercept A B C AB AC BC"},
      {0, 3, 3, -1, false, false, "Intercept A B C AB AC BC ABC"},
      {0, -2, 3, -1, false, false, "Intercept A B C AB AC BC"},
      {0, -1, 3, -1, false, false, ""},
      {0, -3, 3, -1, false, false, ""},
      {0, 0, 3, -1, false, false, "Intercept"},
      // Scheffe mixtures.
      {2, 1, 3, -1, false, false, "A B C"},
      {2, 2, 3, -1, false, false, "A B C AB AC BC"},
      {2, 3, 3, -1, false, false, "A B C AB AC BC ABC AB(A-B) AC(A-C) BC(B-C)"},
      {3, 3, 3, -1, false, false, "A B C AB AC BC ABC AB(A-B) AC(A-C) BC(B-C)"},
      {2, -3, 3, -1, false, false, "A B C AB AC BC ABC"},
      {2, -1, 3, -1, false, false, "A B C"},
      {2, -1, 3, -1, false, true, "A B C A^2 B^2 C^2"},
      {2, 0, 3, -1, false, false, "Intercept"},
      // Partial quadratic: the pairs in generation order, cut at the count 4.
      {2, -2, 3, -1, false, false, "A B C AB"},
      {4, 2, 3, -1, false, false, ""},
      // Slack models.
      {2, 1, 3, 1, false, false, "Intercept A C"},
      {2, -2, 3, 1, false, false, "Intercept A C AC"},
      {2, -1, 3, 1, false, true, "Intercept A C A^2 B^2 C^2"},
      {2, 2, 4, 2, false, false, "Intercept A B D AB AD BD A^2 B^2 D^2"},
  };
  for (const Case& c : cases) {
    const OoUserModel m = BuildStandardModel(c.family, c.order, c.n, c.excluded, c.nested, c.squares);
    EXPECT_EQ(Names(m), c.want) << "family " << c.family << " order " << c.order << " n " << c.n << " excluded "
                                << c.excluded;
  }
}

TEST(ModelGenerationTest, ScheffeSpecialQuarticCountsAndNestedTerms) {
  const OoUserModel plain = BuildStandardModel(2, -4, 4);
  // 4 components + 6 pairs + 3 terms for each of the 4 triples (A^2BC, AB^2C, ABC^2) = 22.
  EXPECT_EQ(plain.GetTermCount(), 22);
  EXPECT_EQ(Names(BuildStandardModel(2, -4, 3)), "A B C AB AC BC A^2BC AB^2C ABC^2");
  const OoUserModel nested = BuildStandardModel(2, -4, 4, -1, true);
  // Nesting adds the lower-order terms that the special quartic itself leaves out: 6 cubic
  // differences such as AB(A-B) and 4 plain triples such as BCD, so 22 + 10 = 32.
  EXPECT_EQ(nested.GetTermCount(), 32);
  EXPECT_EQ(plain.TermsNotIn(nested).GetTermCount(), 10);
  EXPECT_TRUE(nested.Contains(OoModelTerm("AB(A-B)")));
  EXPECT_TRUE(nested.Contains(OoModelTerm("BCD")));
  EXPECT_FALSE(plain.Contains(OoModelTerm("BCD")));
  EXPECT_FALSE(nested.Contains(OoModelTerm("AB(A-B)^2")));
}

TEST(ModelGenerationTest, ScheffeQuarticHoldsEveryDifferenceTerm) {
  // 4 + 6 + 6 cubic + 6 quartic differences + 12 triple terms + ABCD = 35.
  const OoUserModel m = BuildStandardModel(2, 4, 4);
  EXPECT_EQ(m.GetTermCount(), 35);
  EXPECT_TRUE(m.Contains(OoModelTerm("AB(A-B)^2")));
  EXPECT_TRUE(m.Contains(OoModelTerm("A^2BC")));
  EXPECT_TRUE(m.Contains(OoModelTerm("ABCD")));
  EXPECT_FALSE(m.Contains(OoModelTerm("ABC")));
  const OoUserModel nested = BuildStandardModel(2, 4, 4, -1, true);
  // The cubic differences are in the plain quartic already, so nesting adds just the 4 plain
  // triples: 35 + 4 = 39.
  EXPECT_EQ(nested.GetTermCount(), 39);
  EXPECT_TRUE(nested.Contains(OoModelTerm("ABC")));
  // Quartic difference of the pair: coefficients 1, -2, 1.
  const OoModelTerm& q = m.terms[static_cast<std::size_t>(m.IndexOf(OoModelTerm("AB(A-B)^2")))];
  // AB(A-B)^2 expands to A^3B - 2A^2B^2 + AB^3. The coefficients sum to 0 in whatever order the
  // monomials are held, so the check does not depend on that order.
  EXPECT_EQ(q.GetMonomialCount(), 3);
  EXPECT_EQ(q.GetMonomialCoefficient(1, true) + q.GetMonomialCoefficient(0, true) + q.GetMonomialCoefficient(2, true),
            0.0);
}

TEST(ModelGenerationTest, FullPolynomialSizesMatchTheCounts) {
  for (int order = 1; order <= 6; ++order)
    for (int n = 1; n <= 4; ++n) {
      // A full polynomial holds every monomial up to the order: order 2 in 3 factors gives 1 + 3 +
      // 3 + 3 = 10 terms. The degree check below catches a model of the right size that stops
      // short of its order.
      const OoUserModel m = BuildStandardModel(1, order, n);
      EXPECT_EQ(m.GetTermCount(), PolynomialTermCount(order, n)) << order << " " << n;
      EXPECT_EQ(m.GetMaxDegree(true), order);
    }
}

TEST(ModelGenerationTest, ResultsComeInTheTermOrder) {
  const OoUserModel m = BuildStandardModel(2, 3, 4);
  // Only a step backwards fails here; equal neighbours would pass. The 400-factor test below
  // demands a strict increase.
  for (std::size_t i = 1; i < m.terms.size(); ++i) EXPECT_FALSE(m.terms[i] < m.terms[i - 1]) << i;
  // Factors listed out of order give the same model.
  EXPECT_EQ(GenerateModelTerms(1, 2, {2, 0, 1}), BuildStandardModel(1, 2, 3));
  EXPECT_EQ(GenerateModelTerms(2, 3, {2, 0, 1}), BuildStandardModel(2, 3, 3));
}

// The default quadratic of a 400-factor study: 1 + 400 + 400 * 401 / 2 =
// 80,601 terms, each after the one before under operator< (no two equal):
// the intercept, the 400 main effects, the 79,800 products of two factors
// from AB on, then the 400 squares.
TEST(ModelGenerationTest, AQuadraticOfFourHundredFactorsComesInTheTermOrder) {
  const OoUserModel m = BuildStandardModel(1, 2, 400);
  ASSERT_EQ(m.GetTermCount(), 80601);
  // ASSERT stops at the first bad pair; EXPECT could report up to 80,600 of them.
  for (std::size_t i = 1; i < m.terms.size(); ++i) ASSERT_TRUE(m.terms[i - 1] < m.terms[i]) << i;
  // Index 401 follows the intercept and 400 main effects, so it must be AB. The squares start at 1
  // + 400 + 79,800 = 80,201.
  const OoTerm& firstProduct = *m.terms[401].GetMonomials().begin();
  EXPECT_EQ(firstProduct.GetExponent(0), 1);
  EXPECT_EQ(firstProduct.GetExponent(1), 1);
  EXPECT_EQ(firstProduct.GetDegree(), 2);
  const OoTerm& firstSquare = *m.terms[80201].GetMonomials().begin();
  EXPECT_EQ(firstSquare.GetExponent(0), 2);
  EXPECT_EQ(m.terms.back().GetMonomials().begin()->GetExponent(399), 2);
}

TEST(ModelGenerationTest, SquaresAreFlaggedAndMarkTheModel) {
  const OoUserModel pqm = BuildStandardModel(2, 2, 5, -1, false, true);
  EXPECT_TRUE(pqm.squaresAdded);
  // 5 components + 10 pairs + 5 squares = 20, and just the 5 squares carry the flag.
  EXPECT_EQ(pqm.GetTermCount(), 20);
  EXPECT_EQ(FlaggedCount(pqm), 5);
  const OoUserModel plain = BuildStandardModel(2, 2, 5);
  EXPECT_FALSE(plain.squaresAdded);
  EXPECT_EQ(FlaggedCount(plain), 0);
  // Unknown order: no terms, even with squares.
  EXPECT_EQ(BuildStandardModel(0, -3, 4, -1, false, true).GetTermCount(), 0);
  EXPECT_EQ(BuildStandardModel(1, -4, 4, -1, false, true).GetTermCount(), 0);
}

TEST(ModelGenerationTest, ExponentsAreIndexedByFactor) {
  // The list holds factor indices, not a count: 3 and 5 are D and F. The exponents stay at those
  // indices instead of being packed to 0 and 1, so the terms still fit the full factor list.
  const OoUserModel m = GenerateModelTerms(1, 1, {3, 5});
  ASSERT_EQ(m.GetTermCount(), 3);
  EXPECT_EQ(m.terms[1].GetMonomials().begin()->GetExponent(3), 1);
  EXPECT_EQ(m.terms[2].GetMonomials().begin()->GetExponent(5), 1);
  EXPECT_EQ(Names(m), "Intercept D F");
}

TEST(ModelGenerationTest, OrderModelOfAKind) {
  // The order of the AddKind calls sets the letters: A, B and the held C are components, D and E
  // numeric, F categoric.
  OoFactorKinds kinds;
  kinds.AddKind(2, false);
  kinds.AddKind(2, false);
  kinds.AddKind(2, true);  // held component
  kinds.AddKind(1, false);
  kinds.AddKind(1, false);
  kinds.AddKind(0, false);
  EXPECT_EQ(Names(GenerateOrderModel(kinds, 2, 2)), "A B AB");
  EXPECT_EQ(Names(GenerateOrderModel(kinds, 1, 2)), "Intercept D E DE D^2 E^2");
  EXPECT_EQ(Names(GenerateOrderModel(kinds, 0, 2)), "Intercept F");
  // No factor here has kind 3, so just the intercept is left, although kind 3 is a mixture family
  // that otherwise starts without one.
  EXPECT_EQ(Names(GenerateOrderModel(kinds, 3, 2)), "Intercept");
  // A cubic with both trailing flags on asks for many more terms than the plain quadratic, and the
  // held component must still stay out of all of them.
  const OoUserModel all = GenerateOrderModel(kinds, 2, 3, -1, true, true);
  EXPECT_FALSE(all.UsesFactor(2));
  OoFactorKinds none;
  EXPECT_EQ(Names(GenerateOrderModel(none, 1, 3)), "Intercept");
}

// The size test above writes its upper order 6 out, so it has to follow if this limit changes.
TEST(ModelGenerationTest, MaxModelOrder) { EXPECT_EQ(GetMaxModelOrder(), 6); }

}  // namespace
