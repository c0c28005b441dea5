/*
 * Pins down how a monomial stores its exponents and how it is compared, ordered and edited.
 * Position i of the array holds the exponent of factor i, and a position past the end reads as 0.
 * Two views of a term are therefore tested: operator== and the order ignore trailing zeros, the
 * flag and the coefficient, while the stored array keeps its length. Tests that care about that
 * length compare the copied array or GetExponentCount instead of the terms.
 */
#include "model/terms/OoTerm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Position in the list is the factor: M({1, 0, 3}) is x_0 x_2^3, and M({}) is the constant.
OoTerm M(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoTerm::FromExponents(exponents, coefficient);
}

// Copies the stored array with its trailing zeros, so a comparison also catches a wrong length,
// which operator== on terms would let pass.
std::vector<short> Exponents(const OoTerm& t) {
  const OoTerm::Exponents exponents = t.GetExponents();
  return {exponents.begin(), exponents.end()};
}

TEST(OoTermTest, ConstructorsAndExponentAccess) {
  const OoTerm empty;
  EXPECT_FALSE(empty.GetFlag());
  EXPECT_EQ(empty.GetCoefficient(), 1.0);
  EXPECT_TRUE(empty.IsConstant());
  EXPECT_EQ(empty.GetExponent(5), 0);
  EXPECT_EQ(empty.GetLastFactor(), -1);

  OoTerm::Exponents e{0, 2};
  const OoTerm fromArray(&e);
  EXPECT_EQ(fromArray, M({0, 2}));
  EXPECT_EQ(OoTerm(static_cast<const OoTerm::Exponents*>(nullptr)).GetExponentCount(), 0);
  EXPECT_TRUE(OoTerm(true).GetFlag());

  // Tuple (0, 0, 1) over factors (2, 4): x_2^2 x_4.
  const OoTerm tuple({0, 0, 1}, {2, 4});
  EXPECT_EQ(Exponents(tuple), (std::vector<short>{0, 0, 2, 0, 1}));
  // Out of position order, and entries naming no factor skipped: (1, 0, 1, 5, -1)
  // over factors (2, 4) is x_2 x_4^2.
  const OoTerm unordered({1, 0, 1, 5, -1}, {2, 4});
  EXPECT_EQ(Exponents(unordered), (std::vector<short>{0, 0, 1, 0, 2}));
  EXPECT_EQ(unordered, M({0, 0, 1, 0, 2}));

  OoTerm t;
  t.SetExponent(3, -1);
  EXPECT_EQ(Exponents(t), (std::vector<short>{0, 0, 0, -1}));
  // Bits 0 and 2 of 0b101 give exponents 1, 0, 1; position 3 lies outside the 3 bits and keeps its
  // -1.
  t.SetExponentsFromBits(0b101, 3);
  EXPECT_EQ(Exponents(t), (std::vector<short>{1, 0, 1, -1}));
  t.Clear();
  EXPECT_EQ(t.GetExponentCount(), 0);
}

TEST(OoTermTest, DerivedQuantities) {
  // The degree is the signed sum 1 + 3 - 1 + 3 = 6. Factors 2 and 4 share the largest exponent 3
  // and the lower one is reported; the zero at position 5 leaves factor 4 as the last.
  const OoTerm t = M({1, 0, 3, -1, 3, 0});
  EXPECT_EQ(t.GetDegree(), 6);
  EXPECT_EQ(t.GetMaxExponent(), 3);
  EXPECT_EQ(t.GetMaxExponentFactor(), 2);
  EXPECT_EQ(t.GetLastFactor(), 4);
  EXPECT_FALSE(t.IsConstant());
  EXPECT_FALSE(t.HasNoNegativeExponent());
  EXPECT_FALSE(t.HasOnlyEvenExponents());
  EXPECT_TRUE(M({2, 0, -2}).HasOnlyEvenExponents());
  // An exponent of -1 counts as use, which is also why the list without factor 3 fails below.
  EXPECT_TRUE(t.UsesFactor(3));
  EXPECT_FALSE(t.UsesFactor(1));
  EXPECT_FALSE(t.UsesFactor(40));
  EXPECT_TRUE(t.UsesOnlyFactors({4, 3, 2, 0}));
  EXPECT_FALSE(t.UsesOnlyFactors({0, 2, 4}));
  // With no exponent above 0 both results are 0, so a result of factor 0 does not show that factor
  // 0 has a positive exponent.
  EXPECT_EQ(M({-1, -2}).GetMaxExponent(), 0);
  EXPECT_EQ(M({-1, -2}).GetMaxExponentFactor(), 0);
  EXPECT_TRUE(M({0, 0, 0}).IsConstant());
}

TEST(OoTermTest, BitSets) {
  OoSortableArray<bool> bits{false, true};
  // Marks are added to those already there: bit 1 stays set though its exponent is 0, and the set
  // grows from 2 to 4 bits. Factor 2, at -1, is not marked here, although UsesFactor counts a
  // negative exponent.
  M({1, 0, -1, 2}).MarkUsedFactors(bits);
  EXPECT_EQ(std::vector<bool>(bits.begin(), bits.end()), (std::vector<bool>{true, true, false, true}));

  OoTerm t = M({1, 1, 1, 1, 1});
  // Set bits name the factors to zero, here 0 and 2; factors 3 and 4, past the end of the set,
  // keep their exponents.
  t.ClearFactors(OoSortableArray<bool>{true, false, true});
  EXPECT_EQ(Exponents(t), (std::vector<short>{0, 1, 0, 1, 1}));
}

TEST(OoTermTest, EqualityIgnoresTrailingZerosFlagAndCoefficient) {
  EXPECT_EQ(M({1}), M({1, 0, 0}));
  // The order has to agree with equality: neither of two equal terms may come before the other, or
  // sorting and searching would treat them as different.
  EXPECT_FALSE(M({1}) < M({1, 0, 0}));
  EXPECT_FALSE(M({1, 0, 0}) < M({1}));
  OoTerm flagged = M({1}, 5.0);
  flagged.SetFlag(true);
  EXPECT_EQ(flagged, M({1, 0}));
  EXPECT_NE(M({1}), M({0, 1}));
  EXPECT_EQ(OoTerm(), M({0, 0}));
}

// A monomial of two factors among 400 keeps the length of its exponent
// array, zeros included, through edits of its factors and a division.
TEST(OoTermTest, AMonomialOverManyFactorsKeepsItsArraysLength) {
  OoTerm t;
  t.SetExponent(399, 2);
  t.SetExponent(17, 1);
  EXPECT_EQ(t.GetExponentCount(), 400);
  const OoTerm::Exponents exponents = t.GetExponents();
  ASSERT_EQ(exponents.size(), 400u);
  EXPECT_EQ(std::count(exponents.begin(), exponents.end(), short{0}), 398);
  EXPECT_EQ(exponents[17], 1);
  EXPECT_EQ(exponents[399], 2);
  EXPECT_EQ(t.GetLastFactor(), 399);
  EXPECT_EQ(t.GetMaxExponentFactor(), 399);

  // Every later factor moves up by one, 17 to 18 and 399 to 400. Removing factor 18 then drops the
  // exponent 1 and brings the square back to 399, leaving degree 2.
  t.InsertFactor(0);
  EXPECT_EQ(t.GetExponentCount(), 401);
  EXPECT_EQ(t.GetExponent(18), 1);
  EXPECT_EQ(t.GetExponent(400), 2);
  t.RemoveFactor(18);
  EXPECT_EQ(t.GetExponentCount(), 400);
  EXPECT_EQ(t.GetDegree(), 2);
  EXPECT_EQ(t.GetExponent(399), 2);

  // 0 at position 399 falls short of 3 there: the quotient holds the 399
  // positions before it.
  OoTerm divisor;
  divisor.SetExponent(399, 3);
  OoTerm quotient;
  EXPECT_FALSE(t.DivideBy(divisor, quotient));
  EXPECT_EQ(quotient.GetExponentCount(), 399);
  EXPECT_TRUE(quotient.IsConstant());

  // Writing a zero at the last position does not shorten the array; only the comparison disregards
  // it.
  t.SetExponent(399, 0);
  EXPECT_EQ(t.GetExponentCount(), 400);
  EXPECT_TRUE(t.IsConstant());
  EXPECT_EQ(t, OoTerm());
}

// Arrays of different lengths are equal when the longer one's tail holds
// only zeros, whichever side is the longer.
TEST(OoTermTest, EqualityOfArraysOfDifferentLengthsReadsTheLongerTail) {
  struct Case {
    std::vector<short> a;
    std::vector<short> b;
    bool equal;
  };
  const std::vector<Case> cases = {
      {{1, 0}, {1, 0, 0, 0}, true}, {{1, 0}, {1, 0, 0, 2}, false}, {{0, 1}, {0, 1, 0}, true},
      {{0, 1}, {0, 2, 0}, false},   {{}, {0, 0, 0, 0, 0}, true},   {{}, {0, 0, 0, 0, -1}, false},
      {{2, 0, 1}, {2, 0, 1}, true}, {{2, 0, 1}, {2, 1, 1}, false},
  };
  for (const Case& c : cases) {
    OoTerm a;
    OoTerm b;
    for (std::size_t i = 0; i < c.a.size(); ++i) a.SetExponent(static_cast<int>(i), c.a[i]);
    for (std::size_t i = 0; i < c.b.size(); ++i) b.SetExponent(static_cast<int>(i), c.b[i]);
    EXPECT_EQ(a == b, c.equal) << ::testing::PrintToString(c.a) << " " << ::testing::PrintToString(c.b);
    EXPECT_EQ(b == a, c.equal) << ::testing::PrintToString(c.b) << " " << ::testing::PrintToString(c.a);
  }
}

// Lower degree comes first, then the smaller largest exponent, so AB (1) precedes A2 (2).
// Remaining ties go to the term with the higher exponent at the first factor where they differ:
// A2C (2, 0, 1) precedes AB2 (1, 2).
TEST(OoTermTest, MonomialOrderOverThreeFactors) {
  // 1 < A < B < C < AB < AC < BC < A2 < B2 < C2 < ABC < A2B < A2C < AB2 < AC2 < B2C < BC2 < A3 < B3 < C3
  const std::vector<OoTerm> expected = {M({}),        M({1}),       M({0, 1}),    M({0, 0, 1}), M({1, 1}),
                                        M({1, 0, 1}), M({0, 1, 1}), M({2}),       M({0, 2}),    M({0, 0, 2}),
                                        M({1, 1, 1}), M({2, 1}),    M({2, 0, 1}), M({1, 2}),    M({1, 0, 2}),
                                        M({0, 2, 1}), M({0, 1, 2}), M({3}),       M({0, 3}),    M({0, 0, 3})};
  std::vector<OoTerm> shuffled = expected;
  std::mt19937 rng(20);
  for (int round = 0; round < 5; ++round) {
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    std::sort(shuffled.begin(), shuffled.end());
    // No two of the 20 terms are equal, so std::sort, which is not stable, still has just one
    // correct result.
    EXPECT_EQ(shuffled, expected);
  }
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
    EXPECT_TRUE(expected[i] < expected[i + 1]) << i;
    EXPECT_TRUE(expected[i + 1] > expected[i]) << i;
    EXPECT_FALSE(expected[i] > expected[i + 1]) << i;
  }
  EXPECT_FALSE(M({1}) > M({1, 0}));
  // B before AB; an inverse power counts by its signed value in the degree.
  EXPECT_TRUE(M({0, 1}) < M({1, 1}));
  EXPECT_TRUE(M({-1, 1}) < M({0, 1}));
  EXPECT_TRUE(M({1, -1}) < M({-1, 1}));
}

TEST(OoTermTest, MultiplyAndDivide) {
  OoTerm t = M({1, 2}, 2.0);
  // Exponents add, 2 - 1 = 1 for factor 1, and the product 2 * -1.5 is both stored in the term and
  // returned.
  EXPECT_EQ(t.Multiply(M({0, -1, 3}, -1.5)), -3.0);
  EXPECT_EQ(Exponents(t), (std::vector<short>{1, 1, 3}));
  EXPECT_EQ(t.GetCoefficient(), -3.0);

  OoTerm q;
  // Exponents subtract to (1, 0, 1), but the dividend's coefficient 4 does not reach the quotient.
  EXPECT_TRUE(M({2, 1, 1}, 4.0).DivideBy(M({1, 1}), q));
  EXPECT_EQ(Exponents(q), (std::vector<short>{1, 0, 1}));
  EXPECT_EQ(q.GetCoefficient(), 1.0);
  EXPECT_FALSE(M({2, 0, 1}).DivideBy(M({1, 1}), q));
  EXPECT_EQ(Exponents(q), (std::vector<short>{1}));  // the positions before the failure
  EXPECT_TRUE(M({1}).DivideBy(M({1, 0, 0, 0}), q));
  EXPECT_TRUE(q.IsConstant());
}

TEST(OoTermTest, DifferentiateStep) {
  // The old exponent multiplies the coefficient, 2 * 3 = 6, before the exponent drops to 2.
  OoTerm t = M({3, 1}, 2.0);
  t.DifferentiateStep(0);
  EXPECT_EQ(Exponents(t), (std::vector<short>{2, 1}));
  EXPECT_EQ(t.GetCoefficient(), 6.0);
  OoTerm b = M({0, 1});
  // Differentiating by an absent factor leaves the exponents alone and sets the coefficient to 0,
  // so only the coefficient shows that the derivative vanished.
  b.DifferentiateStep(0);
  EXPECT_EQ(b, M({0, 1}));
  EXPECT_EQ(b.GetCoefficient(), 0.0);
  OoTerm inverse = M({-1});
  inverse.DifferentiateStep(0);
  EXPECT_EQ(Exponents(inverse), (std::vector<short>{-2}));
  EXPECT_EQ(inverse.GetCoefficient(), -1.0);
  OoTerm beyond = M({1});
  beyond.DifferentiateStep(7);
  EXPECT_EQ(beyond.GetCoefficient(), 0.0);
}

TEST(OoTermTest, FactorEdits) {
  OoTerm t = M({1, 2, 3});
  t.InsertFactor(1);
  EXPECT_EQ(Exponents(t), (std::vector<short>{1, 0, 2, 3}));
  t.InsertFactor(4);  // at the end: nothing
  EXPECT_EQ(t.GetExponentCount(), 4);
  t.RemoveFactor(0);
  EXPECT_EQ(Exponents(t), (std::vector<short>{0, 2, 3}));
  t.RemoveFactor(3);
  EXPECT_EQ(t.GetExponentCount(), 3);
  // Position 5 is past the end, so the array grows to 6 even though both exchanged exponents are
  // 0.
  t.SwapFactors(0, 5);
  EXPECT_EQ(Exponents(t), (std::vector<short>{0, 2, 3, 0, 0, 0}));
  t.SwapFactors(1, 5);
  EXPECT_EQ(Exponents(t), (std::vector<short>{0, 0, 3, 0, 0, 2}));
  t.SwapFactors(2, 2);
  EXPECT_EQ(t.GetExponent(2), 3);

  OoTerm a = M({1, 2}, 3.0);
  OoTerm b(true);
  OoTerm::Swap(a, b);
  EXPECT_TRUE(a.GetFlag());
  EXPECT_EQ(a.GetExponentCount(), 0);
  EXPECT_EQ(b.GetCoefficient(), 3.0);
  EXPECT_EQ(Exponents(b), (std::vector<short>{1, 2}));
}

// Position i receives the exponent that stood at order[i]: with order (2, 0, 1), (1, 2, 3) becomes
// (3, 1, 2). In the second case (1, 2) first grows to (1, 2, 0) and then gives (0, 1, 2). An
// invalid order such as (0, 3) can still lengthen the array, here to reach index 3.
TEST(OoTermTest, PermuteGathers) {
  const struct {
    std::vector<short> exponents;
    std::vector<int> order;
    std::vector<short> expected;
  } cases[] = {
      {{1, 2, 3}, {2, 0, 1}, {3, 1, 2}},     // a full permutation
      {{1, 2}, {2, 0, 1}, {0, 1, 2}},        // grown to the list's length first
      {{1, 2, 3, 4}, {1, 0}, {2, 1, 3, 4}},  // a short list keeps the rest in place
      {{1, 2}, {0, 3}, {1, 2, 0, 0}},        // not a permutation: grown, nothing moves
      {{5}, {}, {5}},
  };
  for (const auto& c : cases) {
    OoTerm t;
    for (std::size_t i = 0; i < c.exponents.size(); ++i) t.SetExponent(static_cast<int>(i), c.exponents[i]);
    t.PermuteFactors(c.order);
    EXPECT_EQ(Exponents(t), c.expected);
  }
}

}  // namespace
