/*
 * Checks the text side of model terms in both directions: monomials and polynomials are written as
 * names, and names are parsed back into exponents, coefficients and kinds. Expected terms are
 * built from exponent lists, so the writing tests do not lean on the parser. Names also depend on
 * state outside the terms, the factor letter case and the column counts; the fixture resets the
 * first and scope objects restore the second. The later tests cover text that must be refused and
 * the limit on a monomial's divisors.
 */
#include "factors/factor/FactorLetters.h"
#include "foundation/values/OoFloatArray.h"
#include "model/terms/OoModelTerm.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The position in the list is the factor: {2, 1} is A^2B and {1, 0, 1} is AC. An empty list is the
// constant monomial, named Intercept.
OoTerm M(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoTerm::FromExponents(exponents, coefficient);
}

OoModelTerm T(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoModelTerm(M(exponents, coefficient));
}

// The coefficients stay on the monomials; the term's own coefficient is left at its default.
OoModelTerm Poly(std::initializer_list<OoTerm> monomials) {
  OoModelTerm term;
  for (const OoTerm& m : monomials) term.AddMonomial(m);
  return term;
}

// Coefficient of each monomial, keyed by its name.
std::map<std::string, double> Coefficients(const OoModelTerm& term) {
  // A coefficient can sit on the monomial or on the term, so the product is compared. The key is
  // the name without coefficient, which keeps it the same for A and -A.
  std::map<std::string, double> out;
  for (const OoTerm& m : term.GetMonomials()) out[m.GetName()] = m.GetCoefficient() * term.GetCoefficient();
  return out;
}

const OoModelTerm kCubicAB = Poly({M({2, 1}), M({1, 2}, -1.0)});               // AB(A-B)
const OoModelTerm kQuarticAB = Poly({M({3, 1}), M({2, 2}, -2.0), M({1, 3})});  // AB(A-B)^2
// The third exponent, that of C, is zero, so D has to be found at its own position and not as the
// third factor present.
const OoModelTerm kQuarticABD = Poly({M({3, 1, 0, 1}), M({2, 2, 0, 1}, -2.0), M({1, 3, 0, 1})});

// A letter case set by one test would change the names in the next, "AB" into "Ab". Resetting
// before as well as after also covers state left by tests outside this fixture.
class TermTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFactorLetterCase(); }
  void TearDown() override { ResetFactorLetterCase(); }
};

TEST_F(TermTextTest, MonomialNames) {
  // Position 8 is J, not I, because no factor is called I. That leaves 25 letters, so position 25
  // starts the next round as A'.
  const struct {
    OoTerm monomial;
    const char* name;
  } cases[] = {
      {M({}), "Intercept"},
      {M({1}), "A"},
      {M({1, 1}), "AB"},
      {M({2}), "A^2"},
      {M({2, 1}), "A^2B"},
      {M({1, -1}), "AB^-1"},
      {M({0, 0, 0, 0, 0, 0, 0, 0, 1}), "J"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.monomial.GetName(), c.name);
  OoTerm primed;
  primed.SetExponent(1, 1);
  primed.SetExponent(25, 1);
  EXPECT_EQ(primed.GetName(), "BA'");
  EXPECT_EQ(M({2, 1}).GetName(false, {}, -1, true), "A^2.0B");
  // With a name for each factor the parts are joined by " * ". In the next case only the first of
  // three factors has a name; the others fall back to their letters and no separator is written.
  EXPECT_EQ(M({1, 2}).GetName(false, OoStringArray{"Temp", "Time"}), "Temp * Time^2");
  EXPECT_EQ(M({1, 1, 1}).GetName(false, OoStringArray{"Temp"}), "TempBC");

  // The flags go by factor position: 0 leaves A upper case, 1 makes B lower case. TearDown undoes
  // this.
  SetFactorLetterCase(2, {0, 1});
  EXPECT_EQ(M({1, 1}).GetName(), "Ab");
}

// A coefficient of 1, or one as close to it as 1.0000001, writes no number, and -1 writes just its
// sign. Without the flag the coefficient is left out altogether.
TEST_F(TermTextTest, CoefficientsInNames) {
  EXPECT_EQ(M({1, 1}, -1.0).GetName(true), "-AB");
  EXPECT_EQ(M({1, 1}, 1.0000001).GetName(true), "AB");
  EXPECT_EQ(M({1, 1}, 2.5).GetName(true), "2.5AB");
  EXPECT_EQ(M({1, 1}, -2.5).GetName(true), "-2.5AB");
  EXPECT_EQ(M({}, 2.0).GetName(true), "2Intercept");
  EXPECT_EQ(M({}, 2.0).GetName(false), "Intercept");
}

TEST_F(TermTextTest, ColumnSuffixesByMixedRadix) {
  {
    // A count of 0 marks a factor without columns: B gets no suffix. Column -1 asks for the plain
    // name even while counts are set.
    const TermColumnCountScope scope(OoZRArray<int>{2, 0});
    EXPECT_EQ(M({1, 1}).GetName(false, {}, 1), "A[2]B");
    EXPECT_EQ(M({1, 1}).GetName(false, {}, 0), "A[1]B");
    EXPECT_EQ(M({1, 1}).GetName(false, {}, -1), "AB");
  }
  EXPECT_TRUE(TermColumnCounts().empty());
  {
    // A with 2 columns (fastest), C with 3.
    const TermColumnCountScope scope(OoZRArray<int>{2, 0, 3});
    const char* expected[] = {"A[1]C[1]", "A[2]C[1]", "A[1]C[2]", "A[2]C[2]", "A[1]C[3]", "A[2]C[3]"};
    // k is split with the first factor as the lowest digit: k = 3 gives 3 % 2 = 1, hence A[2],
    // then 3 / 2 = 1, hence C[2]. B has no columns and takes no digit.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(M({1, 0, 1}).GetName(false, {}, k), expected[k]) << k;
    // A is not in this monomial, so it uses up no digit although it has 2 columns: 2 stays whole
    // and selects C[3]. The power follows the suffix.
    EXPECT_EQ(M({0, 0, 2}).GetName(false, {}, 2), "C[3]^2");
    {
      // Scopes nest: the empty list hides the outer counts, and leaving the block brings back all
      // three entries.
      const TermColumnCountScope inner(OoZRArray<int>{});
      EXPECT_EQ(M({1, 0, 1}).GetName(false, {}, 3), "AC");
    }
    EXPECT_EQ(TermColumnCounts().size(), 3u);
  }
}

// A polynomial is named as its common monomial times the rest, and a rest that is a squared
// binomial is written as one: A^3BD-2A^2B^2D+AB^3D becomes ABD(A-B)^2. A term without monomials
// has an empty name, and a kind without a name gives "Unknown".
TEST_F(TermTextTest, TermNames) {
  EXPECT_EQ(TermKindName(OoModelTerm::OfKind(kTermIntercept)), "Intercept");
  EXPECT_EQ(TermKindName(OoModelTerm::OfKind(kTermCurvature)), "Curvature");
  EXPECT_EQ(TermKindName(OoModelTerm::OfKind(kTermBlock)), "Block");
  EXPECT_EQ(TermKindName(OoModelTerm::OfKind(kTermLinearMixture)), "Linear Mixture");
  EXPECT_EQ(TermKindName(OoModelTerm()), "");
  EXPECT_EQ(TermKindName(OoModelTerm::OfKind(7)), "Unknown");
  EXPECT_EQ(TermKindName(kCubicAB), "AB(A-B)");
  EXPECT_EQ(TermKindName(kQuarticAB), "AB(A-B)^2");
  EXPECT_EQ(TermKindName(kQuarticABD), "ABD(A-B)^2");
  const OoStringArray names{"Temp", "Time"};
  EXPECT_EQ(kCubicAB.GetPolynomialName(false, names), "Temp * Time * (Temp-Time)");
  EXPECT_EQ(kQuarticAB.GetPolynomialName(false, names), "Temp * Time * (Temp-Time)^2");
  // No common factor: the polynomial text.
  EXPECT_EQ(Poly({M({1}), M({0, 1}, -1.0)}).GetPolynomialName(), "A-B");
  // A quotient that is not a squared binomial.
  EXPECT_EQ(Poly({M({3, 1}), M({2, 2}, 3.0), M({1, 3})}).GetPolynomialName(), "AB(AB+A^2+B^2)");
}

// By default only signs are written, not the size of a coefficient, which is why the 3 on AB does
// not show in the last name of the test above. A constant is written as 1 here, not as Intercept.
TEST_F(TermTextTest, PolynomialText) {
  EXPECT_EQ(Poly({M({1}), M({0, 1}, -1.0)}).GetPolynomialText(), "A-B");
  EXPECT_EQ(Poly({M({}), M({1})}).GetPolynomialText(), "1+A");
  EXPECT_EQ(OoModelTerm().GetPolynomialText(), "");
  // A negative first monomial keeps its sign; a constant after an inverse power
  // is set apart by its sign.
  EXPECT_EQ(Poly({M({1}, -1.0), M({0, 1})}).GetPolynomialText(), "-A+B");
  EXPECT_EQ(Poly({M({-1}), M({})}).GetPolynomialText(), "A^-1+1");
  EXPECT_EQ(Poly({M({}, -1.0), M({1})}).GetPolynomialText(), "-1+A");
  // With coefficients each monomial writes its own.
  EXPECT_EQ(Poly({M({1}), M({0, 1}, -1.0)}).GetPolynomialText(true), "A-B");
  EXPECT_EQ(Poly({M({1}), M({0, 1}, 2.0)}).GetPolynomialText(true), "A+2B");
  EXPECT_EQ(Poly({M({}, 3.0), M({1}, -2.5)}).GetPolynomialText(true), "3-2.5A");
}

TEST_F(TermTextTest, CommonMonomialAndSquaredBinomial) {
  OoTerm g;
  OoModelTerm q;
  EXPECT_FALSE(OoModelTerm().FactorCommonMonomial(g, q));
  // The common monomial takes the lowest exponent of each factor: A min(3, 2, 1) = 1, B min(1, 2,
  // 3) = 1, C 0, D 1. Dividing by ABD leaves A^2-2AB+B^2, used again below as q.
  EXPECT_TRUE(kQuarticABD.FactorCommonMonomial(g, q));
  EXPECT_EQ(g, M({1, 1, 0, 1}));
  EXPECT_EQ(Coefficients(q), (std::map<std::string, double>{{"AB", -2.0}, {"A^2", 1.0}, {"B^2", 1.0}}));
  OoTerm none;
  OoModelTerm whole;
  // With nothing in common the result is false, yet both outputs are set: the constant monomial
  // and the whole term.
  EXPECT_FALSE(Poly({M({1}), M({0, 1})}).FactorCommonMonomial(none, whole));
  EXPECT_TRUE(none.IsConstant());
  EXPECT_EQ(whole, Poly({M({1}), M({0, 1})}));

  OoModelTerm binomial;
  // The sign of the cross product decides the binomial: -2AB gives A-B, and 2AC in the next match
  // gives A+C. The monomials may be added in any order.
  EXPECT_TRUE(OoModelTerm::MatchSquaredBinomial(q, binomial));
  EXPECT_EQ(binomial.GetPolynomialText(), "A-B");
  EXPECT_TRUE(OoModelTerm::MatchSquaredBinomial(Poly({M({1, 0, 1}, 2.0), M({2}), M({0, 0, 2})}), binomial));
  EXPECT_EQ(binomial.GetPolynomialText(), "A+C");
  EXPECT_FALSE(OoModelTerm::MatchSquaredBinomial(Poly({M({1, 1}), M({2}, 2.0), M({0, 2})}), binomial));
  // A cross product other than twice is no square.
  EXPECT_FALSE(OoModelTerm::MatchSquaredBinomial(Poly({M({1, 1}, 3.0), M({2}), M({0, 2})}), binomial));
  EXPECT_FALSE(OoModelTerm::MatchSquaredBinomial(Poly({M({1, 1}), M({2})}), binomial));
  // The cross product must be of the two squared factors.
  EXPECT_FALSE(OoModelTerm::MatchSquaredBinomial(Poly({M({0, 1, 1}), M({2}), M({0, 2})}), binomial));
}

TEST_F(TermTextTest, NamesReadBack) {
  OoModelTerm primed;
  {
    OoTerm m;
    m.SetExponent(1, 1);
    m.SetExponent(25, 2);
    primed = OoModelTerm(m);
  }
  // The linear mixture kind is not in this list because its name, "Linear Mixture", does not
  // parse; the parser takes "LinearMix". Inverse powers are written but not read either.
  const OoModelTerm terms[] = {
      OoModelTerm::OfKind(kTermIntercept),
      OoModelTerm::OfKind(kTermCurvature),
      OoModelTerm::OfKind(kTermBlock),
      T({1}),
      T({0, 1, 1}),
      T({2}),
      T({2, 1}),
      T({1, 0, 0, 3}),
      primed,
      kCubicAB,
      kQuarticAB,
      kQuarticABD,
      Poly({M({2, 1, 1}), M({1, 2, 1}, -1.0)}),
  };
  for (const OoModelTerm& term : terms) {
    const std::string name = TermKindName(term);
    OoModelTerm back;
    ASSERT_TRUE(back.Parse(name)) << name;
    EXPECT_EQ(back, term) << name;
    EXPECT_EQ(back.GetKind(), term.GetKind()) << name;
    // Term equality ignores the term's coefficient, as the "-A" row in ParseTerms shows, so
    // coefficients need their own comparison.
    EXPECT_EQ(Coefficients(back), Coefficients(term)) << name;
  }
}

TEST_F(TermTextTest, ParseTerms) {
  // The power is multiplied out: AB times A^3-3A^2B+3AB^2-B^3.
  const OoModelTerm cubed("AB(A-B)^3");
  EXPECT_EQ(Coefficients(cubed),
            (std::map<std::string, double>{{"A^4B", 1.0}, {"A^3B^2", -3.0}, {"A^2B^3", 3.0}, {"AB^4", -1.0}}));

  OoFloatArray numbers;
  OoModelTerm listed;
  // A list in braces goes to numbers and leaves the coefficient at 1. The next Parse replaces the
  // contents of numbers instead of appending, so only 2.5 remains.
  ASSERT_TRUE(listed.Parse("{1,2}AB", &numbers));
  EXPECT_EQ(listed, T({1, 1}));
  EXPECT_EQ(listed.GetCoefficient(), 1.0);
  EXPECT_EQ(std::vector<double>(numbers.begin(), numbers.end()), (std::vector<double>{1.0, 2.0}));

  ASSERT_TRUE(listed.Parse("2.5AB", &numbers));
  EXPECT_EQ(listed.GetCoefficient(), 2.5);
  EXPECT_EQ(std::vector<double>(numbers.begin(), numbers.end()), (std::vector<double>{2.5}));

  const OoModelTerm intercept("2Intercept");
  EXPECT_EQ(intercept.GetKind(), kTermIntercept);
  EXPECT_EQ(intercept.GetCoefficient(), 2.0);

  // A repeated letter does not add to the power: "AA" is A. Text after the closing parenthesis is
  // dropped, as is a number before a brace. Kind words match in any case but only as the whole
  // text: " block" and "blocks" are read as factor letters, the same as "BCKLO" and "BCKLOS".
  const struct {
    const char* text;
    OoModelTerm expected;
    int kind;
    double coefficient;
  } cases[] = {
      {"AA", T({1}), kTermPolynomial, 1.0},
      {"A2B", T({2, 1}), kTermPolynomial, 1.0},
      {"A^2B", T({2, 1}), kTermPolynomial, 1.0},
      {"AB3", T({1, 3}), kTermPolynomial, 1.0},
      {"a b", T({1, 1}), kTermPolynomial, 1.0},
      {"-A", T({1}), kTermPolynomial, -1.0},
      {"+A", T({1}), kTermPolynomial, 1.0},
      {"1(A+B)", Poly({M({1}), M({0, 1})}), kTermPolynomial, 1.0},
      {"AB(A-B)C", kCubicAB, kTermPolynomial, 1.0},
      {"3{4}B", T({0, 1}), kTermPolynomial, 1.0},
      {"{A}B", T({0, 1}), kTermPolynomial, 1.0},
      {"Block", OoModelTerm::OfKind(kTermBlock), kTermBlock, 1.0},
      {"BLOCK", OoModelTerm::OfKind(kTermBlock), kTermBlock, 1.0},
      {"curvature", OoModelTerm::OfKind(kTermCurvature), kTermCurvature, 1.0},
      {"LinearMix", OoModelTerm::OfKind(kTermLinearMixture), kTermLinearMixture, 1.0},
      {"INTERCEPT", OoModelTerm::OfKind(kTermIntercept), kTermIntercept, 1.0},
      {" block", OoModelTerm("BCKLO"), kTermPolynomial, 1.0},
      {"blocks", OoModelTerm("BCKLOS"), kTermPolynomial, 1.0},
  };
  for (const auto& c : cases) {
    OoModelTerm term;
    ASSERT_TRUE(term.Parse(c.text)) << c.text;
    EXPECT_EQ(term.GetKind(), c.kind) << c.text;
    EXPECT_EQ(term.GetCoefficient(), c.coefficient) << c.text;
    if (c.kind == kTermPolynomial) {
      EXPECT_EQ(term, c.expected) << c.text;
    }
  }

  // A0B keeps a zero exponent for A.
  OoTerm zero;
  ASSERT_TRUE(zero.Parse("A0B"));
  EXPECT_EQ(zero.GetExponentCount(), 2);
  EXPECT_EQ(zero, M({0, 1}));

  OoTerm primes;
  // Each mark shifts the letter by whole rounds of 25: A' is 0 + 25, and B with a double quote is
  // 1 + 50 = 51.
  ASSERT_TRUE(primes.Parse("A'B\""));
  EXPECT_EQ(primes.GetExponent(25), 1);
  EXPECT_EQ(primes.GetExponent(51), 1);
  EXPECT_EQ(primes.GetDegree(), 2);
}

TEST_F(TermTextTest, ParseFailures) {
  // "(A+B)" fails although "1(A+B)" is read: a parenthesis needs something in front of it.
  for (const char* text : {"", "A^-1", "A*B", "{1B", "(A+B", "(", "()A", "A(A+B", "A_B", "(A+B)",
                           // no factor is named I; a sign or point alone is no coefficient
                           "AI", "Linear Mixture", "-", "1.2.3A", "1(A+)", "A(B*C)"}) {
    OoModelTerm term;
    EXPECT_FALSE(term.Parse(text)) << text;
    EXPECT_EQ(term.GetStoredKind(), kTermPolynomial) << text;
  }
  // After a failing piece the term holds the leading monomial.
  OoModelTerm partial;
  EXPECT_FALSE(partial.Parse("AB(A*B)"));
  EXPECT_EQ(partial, T({1, 1}));
}

// A typed or stored monomial is refused when it has more divisors than the
// hierarchy check could walk: the count is the product of (exponent + 1).
TEST_F(TermTextTest, MonomialsWithTooManyDivisorsAreRefused) {
  // Rows with read false hold 0 in divisors, which is not compared.
  const struct {
    const char* text;
    bool read;
    long long divisors;  // of the monomial read
  } cases[] = {
      {"A^6B^6", true, 49},                 // 7 x 7
      {"ABCDEFGHJKLM", true, 4096},         // twelve factors: 2^12, the limit
      {"A^4095", true, 4096},               // one factor: 4095 + 1
      {"ABCDEFGHJKLMN", false, 0},          // thirteen factors: 2^13 = 8192
      {"A^4096", false, 0},                 // 4097
      {"A^30000B^30000", false, 0},         // 30001^2, about 9e8
      {"A70000", false, 0},                 // beyond 16 bits (once read as 4464)
      {"A99999999999999999999", false, 0},  // beyond every integer type
  };
  for (const auto& c : cases) {
    OoTerm monomial;
    EXPECT_EQ(monomial.Parse(c.text), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(monomial.CountSubMonomials(), c.divisors) << c.text;
    }
    // The term parser has to refuse the same texts as the monomial parser. FromExponents has no
    // such check, which lets the lines below build a monomial beyond the limit and count it.
    OoModelTerm term;
    EXPECT_EQ(term.Parse(c.text), c.read) << c.text;
  }
  // Counting stops just past the limit, whatever the exponents.
  EXPECT_EQ(OoTerm::FromExponents({30000, 30000, 30000}).CountSubMonomials(), OoTerm::kMaxSubMonomials + 1);
  // Inverse powers have no positive divisors beyond the constant.
  EXPECT_EQ(OoTerm::FromExponents({-1, 2}).CountSubMonomials(), 3);
}

TEST_F(TermTextTest, ParseFactorLettersSplitsLettersAndPowers) {
  std::vector<int> factors;
  std::vector<int> powers;
  // Positions and powers come back as parallel lists, with power 1 where none is written: C' is 2
  // + 25 = 27. The next call replaces both lists; it cuts 2.5 to 2 and puts Z with a double quote
  // at 24 + 50 = 74.
  ASSERT_TRUE(ParseFactorLetters("AB3C'", factors, powers));
  EXPECT_EQ(factors, (std::vector<int>{0, 1, 27}));
  EXPECT_EQ(powers, (std::vector<int>{1, 3, 1}));
  ASSERT_TRUE(ParseFactorLetters("A2.5Z\"12", factors, powers));
  EXPECT_EQ(factors, (std::vector<int>{0, 74}));
  EXPECT_EQ(powers, (std::vector<int>{2, 12}));
  // Stricter than the term parser: a lower-case letter or a leading number is refused here, while
  // Parse accepts "a b" and "2.5AB".
  for (const char* bad : {"", "2A", "A-1", "'A", "A*", "AIB", "a"})
    EXPECT_FALSE(ParseFactorLetters(bad, factors, powers)) << bad;
}

}  // namespace
