#include "model/terms/OoModelTerm.h"

#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/OoFloatArray.h"
#include "factors/factor/OoFactorSettings.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

OoTerm M(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoTerm::FromExponents(exponents, coefficient);
}

OoModelTerm T(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoModelTerm(M(exponents, coefficient));
}

OoModelTerm Poly(std::initializer_list<OoTerm> monomials, double coefficient = 1.0) {
  OoModelTerm term;
  for (const OoTerm& m : monomials) term.AddMonomial(m);
  term.SetCoefficient(term.GetCoefficient() * coefficient);
  return term;
}

// Same monomials with the same scaled coefficients.
void ExpectSamePolynomial(const OoModelTerm& actual, const OoModelTerm& expected) {
  ASSERT_EQ(actual, expected) << TermKindName(actual) << " vs " << TermKindName(expected);
  for (int n = 0; n < expected.GetMonomialCount(); ++n)
    EXPECT_NEAR(actual.GetMonomialCoefficient(n, true), expected.GetMonomialCoefficient(n, true), 1e-12)
        << "monomial " << n << " of " << TermKindName(expected);
}

// ---------------------------------------------------------------- evaluation

TEST(TermEvaluate, MonomialAndTerm) {
  const OoTerm m = M({2, 1}, 3.0);
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{2.0, 0.5}), 6.0);
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{2.0}), 12.0);  // B beyond the point
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{}), 3.0);
  EXPECT_DOUBLE_EQ(M({-1, 3}).Evaluate(OoFloatArray{4.0, 2.0}), 2.0);
  EXPECT_DOUBLE_EQ(M({}, 2.5).Evaluate(OoFloatArray{7.0}), 2.5);

  // 0.75 (A^2B - AB^2) at (2, 3): 0.75 (12 - 18) = -4.5.
  const OoModelTerm cubic("AB(A-B)");
  OoModelTerm scaled(cubic);
  scaled.SetCoefficient(0.75);
  EXPECT_DOUBLE_EQ(scaled.Evaluate(OoFloatArray{2.0, 3.0}), -4.5);
  EXPECT_DOUBLE_EQ(T({2, 1}, 3.0).Evaluate(OoFloatArray{2.0, 0.5}), 6.0);
  EXPECT_DOUBLE_EQ(OoModelTerm::OfKind(kTermBlock).Evaluate(OoFloatArray{1.0}), 0.0);
  EXPECT_DOUBLE_EQ(OoModelTerm::OfKind(kTermIntercept).Evaluate(OoFloatArray{}), 1.0);
}

// ---------------------------------------------------------------- substitution

TEST(TermSubstitute, PolynomialForFactor) {
  // x_C := 1 - x_A - x_B in x_C^2.
  const OoModelTerm closing = Poly({M({}), M({1}, -1.0), M({0, 1}, -1.0)});
  OoModelTerm out;
  T({0, 0, 2}).SubstituteFactor(closing, 2, out);
  ExpectSamePolynomial(out, Poly({M({}), M({1}, -2.0), M({0, 1}, -2.0), M({2}), M({1, 1}, 2.0), M({0, 2})}));
  EXPECT_EQ(out.GetKind(), kTermPolynomial);

  // The term's coefficient and the rest of the monomial carry through:
  // 3 x_A x_C with x_C := 1 - x_A gives 3 x_A - 3 x_A^2.
  T({1, 0, 1}, 3.0).SubstituteFactor(Poly({M({}), M({1}, -1.0)}), 2, out);
  ExpectSamePolynomial(out, Poly({M({1}, 3.0), M({2}, -3.0)}));

  // A term without the factor is unchanged; a negative exponent drops the factor.
  T({1, 1}, 2.0).SubstituteFactor(closing, 2, out);
  ExpectSamePolynomial(out, T({1, 1}, 2.0));
  T({1, 0, -1}).SubstituteFactor(closing, 2, out);
  ExpectSamePolynomial(out, T({1}));

  // In place.
  OoModelTerm term = T({0, 0, 2});
  term.SubstituteFactor(closing, 2, term);
  EXPECT_EQ(term.GetMonomialCount(), 6);
}

TEST(TermSubstitute, AgreesWithEvaluation) {
  // Substituting p for x_1 and evaluating equals evaluating at x_1 = p(x).
  const OoModelTerm p = Poly({M({}, 0.3), M({2}, -1.5), M({0, 0, 1}, 0.5)});
  const OoModelTerm term = Poly({M({1, 2}), M({0, 3}, -2.0), M({1, 1, 1}, 4.0), M({2})}, 1.25);
  OoModelTerm out;
  term.SubstituteFactor(p, 1, out);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k < 20; ++k) {
    OoFloatArray point{u(random), u(random), u(random)};
    const double value = out.Evaluate(point);
    point[1] = p.Evaluate(point);
    EXPECT_NEAR(value, term.Evaluate(point), 1e-12);
  }
}

TEST(TermSubstitute, HeldLevels) {
  OoFactorSettings settings(3);
  settings.SetAxisFactor(0, 0);
  settings.SetAxisFactor(1, 1);
  settings.SetAxisFactor(-1, 2);
  settings.SetFactorLevel(2, 0.5);
  ASSERT_EQ(settings.onAxis[2], 0);

  OoModelTerm out;
  EXPECT_TRUE(T({1, 0, 1}, 2.0).SubstituteHeldLevels(settings, out, kDefaultUnits));
  ExpectSamePolynomial(out, T({1}));
  EXPECT_DOUBLE_EQ(out.GetCoefficient(), 1.0);

  EXPECT_TRUE(Poly({M({}, 2.0), M({1, 0, 1})}).SubstituteHeldLevels(settings, out, kDefaultUnits));
  ExpectSamePolynomial(out, Poly({M({}, 2.0), M({1}, 0.5)}));

  // Units 3 convert the held level through the coding map: 0.5 -> 10 + 4 * 0.5 = 12.
  settings.SetCodingMap(2, {4.0, 10.0});
  EXPECT_TRUE(T({0, 1, 2}).SubstituteHeldLevels(settings, out, kRealUnits));
  ExpectSamePolynomial(out, T({0, 1}, 144.0));
  EXPECT_TRUE(T({0, 1, 2}).SubstituteHeldLevels(settings, out, kDefaultUnits));
  ExpectSamePolynomial(out, T({0, 1}, 0.25));
  // A negative exponent takes the inverse power.
  EXPECT_TRUE(T({0, 0, -1}).SubstituteHeldLevels(settings, out, kDefaultUnits));
  ExpectSamePolynomial(out, T({}, 2.0));
}

// ---------------------------------------------------------------- graph coordinates

// Settings over count factors of the given kinds with the listed factors on
// slots 0, 1, 2 (-1 leaves a slot empty) and the held levels.
OoFactorSettings Settings(const std::vector<std::uint32_t>& kinds, const std::vector<int>& slots,
                          const std::vector<double>& levels) {
  OoFactorSettings settings(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    settings.SetFactorKind(i, kinds[i]);
    settings.SetFactorLevel(i, levels[i]);
  }
  settings.ClearAxes(0);
  for (std::size_t s = 0; s < slots.size(); ++s) settings.SetAxisFactor(slots[s], static_cast<int>(s));
  return settings;
}

TEST(TermAxisCoordinates, ProcessFactorsToLine) {
  // A, B, C, D numeric; C on the horizontal axis, A on the vertical one; B at
  // 0.5 and D at -1. The constraint 1 + 2A + 3B + 4C + 5D becomes -2.5 + 4x + 2y.
  const OoFactorSettings settings = Settings({1, 1, 1, 1}, {2, 0}, {0.0, 0.5, 0.0, -1.0});
  ASSERT_EQ(settings.GetAxesKind(), 5);
  const OoModelTerm constraint =
      Poly({M({}, 1.0), M({1}, 2.0), M({0, 1}, 3.0), M({0, 0, 1}, 4.0), M({0, 0, 0, 1}, 5.0)});
  OoModelTerm out;
  ASSERT_TRUE(constraint.ToAxisCoordinates(settings, out, kDefaultUnits));
  ExpectSamePolynomial(out, Poly({M({}, -2.5), M({1}, 4.0), M({0, 1}, 2.0)}));

  OoFnLinearXY line;
  EXPECT_TRUE(out.LoadIntoLinearXY(line));
  EXPECT_DOUBLE_EQ(line.c0, -2.5);
  EXPECT_DOUBLE_EQ(line.c1, 4.0);
  EXPECT_DOUBLE_EQ(line.c2, 2.0);
}

TEST(TermAxisCoordinates, SlotRulesAgreeWithEvaluation) {
  // Every placement of two numeric factors out of four on the axes, factor 0
  // included on either slot: the rewritten term at (x, y) equals the original
  // at the factor point with the held levels.
  const std::vector<double> levels{0.2, -0.4, 0.7, 0.1};
  const OoModelTerm term =
      Poly({M({}, 0.5), M({1, 2}), M({0, 1, 1}, -2.0), M({2, 0, 0, 1}, 3.0), M({0, 0, 0, 2}, 1.5)});
  std::mt19937 random(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int s0 = 0; s0 < 4; ++s0) {
    for (int s1 = 0; s1 < 4; ++s1) {
      if (s0 == s1) continue;
      const OoFactorSettings settings = Settings({1, 1, 1, 1}, {s0, s1}, levels);
      OoModelTerm out;
      ASSERT_TRUE(term.ToAxisCoordinates(settings, out, kDefaultUnits));
      for (int k = 0; k < 5; ++k) {
        const double x = u(random);
        const double y = u(random);
        OoFloatArray point(levels.data(), levels.size());
        point[static_cast<std::size_t>(s0)] = x;
        point[static_cast<std::size_t>(s1)] = y;
        EXPECT_NEAR(out.Evaluate(OoFloatArray{x, y}), term.Evaluate(point), 1e-12) << s0 << " " << s1;
      }
    }
  }
}

TEST(TermAxisCoordinates, MixtureTriangle) {
  // Components A, B, C, D (kind 2); A, C, D on slots 0, 1, 2, B held at 0.1:
  // T = 0.9. The graph point (X, Y) is A = Y, C = T - Y/2 - X, D = X - Y/2.
  const std::vector<double> levels{0.0, 0.1, 0.0, 0.0};
  const OoFactorSettings settings = Settings({2, 2, 2, 2}, {0, 2, 3}, levels);
  ASSERT_EQ(settings.GetAxesKind(), 7);
  const OoModelTerm term =
      Poly({M({1}, 2.0), M({0, 0, 1}, -1.0), M({1, 1, 0, 1}, 4.0), M({0, 0, 2, 1}, 0.5), M({0, 0, 0, 1}, 3.0)});
  OoModelTerm out;
  ASSERT_TRUE(term.ToAxisCoordinates(settings, out, kDefaultUnits));
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.45, 0.3}, {0.2, 0.1}, {0.6, 0.0}, {0.3, 0.6}}) {
    const OoFloatArray point{y, 0.1, 0.9 - 0.5 * y - x, x - 0.5 * y};
    EXPECT_NEAR(out.Evaluate(OoFloatArray{x, y}), term.Evaluate(point), 1e-12) << x << " " << y;
  }
  // The constraint A + C + D <= 0.9 (as 0.9 - A - C - D) holds on the whole plane.
  OoFnLinearXY line;
  ASSERT_TRUE(Poly({M({}, 0.9), M({1}, -1.0), M({0, 0, 1}, -1.0), M({0, 0, 0, 1}, -1.0)})
                  .ToAxisCoordinates(settings, out, kDefaultUnits));
  EXPECT_TRUE(out.LoadIntoLinearXY(line));
  EXPECT_NEAR(line.c0, 0.0, 1e-15);
  EXPECT_NEAR(line.c1, 0.0, 1e-15);
  EXPECT_NEAR(line.c2, 0.0, 1e-15);
  // A >= 0.2 becomes y >= 0.2; D >= 0.1 becomes x - y/2 - 0.1 >= 0.
  ASSERT_TRUE(Poly({M({}, -0.2), M({1})}).ToAxisCoordinates(settings, out, kDefaultUnits));
  EXPECT_TRUE(out.LoadIntoLinearXY(line));
  EXPECT_NEAR(line.c0, -0.2, 1e-15);
  EXPECT_NEAR(line.c1, 0.0, 1e-15);
  EXPECT_NEAR(line.c2, 1.0, 1e-15);
  ASSERT_TRUE(Poly({M({}, -0.1), M({0, 0, 0, 1})}).ToAxisCoordinates(settings, out, kDefaultUnits));
  line.Set(0, 0, 0);
  EXPECT_TRUE(out.LoadIntoLinearXY(line));
  EXPECT_NEAR(line.c0, -0.1, 1e-15);
  EXPECT_NEAR(line.c1, 1.0, 1e-15);
  EXPECT_NEAR(line.c2, -0.5, 1e-15);
}

TEST(TermAxisCoordinates, MixtureAgainstNumericFactor) {
  // A, B components, C numeric, D component held at 0.25: A on x, C on y, B
  // closes the mixture: B = 0.75 - A.
  const std::vector<double> levels{0.0, 0.0, 0.0, 0.25};
  for (const auto& slots : std::vector<std::vector<int>>{{0, 1, 2}, {1, 0, 2}}) {
    const int s0 = slots[0];
    const int s1 = slots[1];
    const OoFactorSettings settings = Settings({2, 2, 1, 2}, slots, levels);
    ASSERT_EQ(settings.GetAxesKind(), 6);
    const OoModelTerm term =
        Poly({M({1, 1}, 2.0), M({0, 1, 1}, -1.0), M({0, 2}, 0.5), M({1, 0, 0, 1}, 3.0), M({0, 0, 1})});
    OoModelTerm out;
    ASSERT_TRUE(term.ToAxisCoordinates(settings, out, kDefaultUnits));
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.1, -0.5}, {0.7, 0.9}, {0.4, 0.0}}) {
      OoFloatArray point{0.0, 0.0, y, 0.25};
      point[static_cast<std::size_t>(s0)] = x;
      point[static_cast<std::size_t>(s1)] = 0.75 - x;
      EXPECT_NEAR(out.Evaluate(OoFloatArray{x, y}), term.Evaluate(point), 1e-12) << s0;
    }
  }
}

TEST(TermAxisCoordinates, MissingSlotIsRefused) {
  // Nothing on slot 0: no position to move to the horizontal axis.
  const OoFactorSettings none = Settings({1, 1}, {}, {0.5, 0.5});
  OoModelTerm out = T({1}, 9.0);
  EXPECT_FALSE(T({1, 1}).ToAxisCoordinates(none, out, kDefaultUnits));
  ExpectSamePolynomial(out, T({1}, 9.0));

  // One factor on the axes: only the horizontal coordinate.
  const OoFactorSettings one = Settings({1, 1}, {1}, {0.5, 0.5});
  ASSERT_TRUE(Poly({M({1}, 2.0), M({0, 1}, 3.0)}).ToAxisCoordinates(one, out, kDefaultUnits));
  ExpectSamePolynomial(out, Poly({M({}, 1.0), M({1}, 3.0)}));

  // A mixture triangle needs three slots: with slot 2 emptied the kind is no
  // longer 7, and a two-component graph with slot 1 empty is refused for kind 6.
  OoFactorSettings pair = Settings({2, 2, 1}, {0, 1, 2}, {0.0, 0.0, 0.0});
  ASSERT_EQ(pair.GetAxesKind(), 6);
  pair.axisSlots[1] = -1;
  EXPECT_FALSE(T({1}).ToAxisCoordinates(pair, out, kDefaultUnits));
}

TEST(TermLinearXY, OnlyConstantXAndYAreLoaded) {
  OoFnLinearXY line;
  line.Set(7.0, 7.0, 7.0);
  EXPECT_TRUE(Poly({M({}, -1.0), M({1}, 2.0), M({0, 1}, 3.0)}).LoadIntoLinearXY(line));
  EXPECT_DOUBLE_EQ(line.c0, -1.0);
  EXPECT_DOUBLE_EQ(line.c1, 2.0);
  EXPECT_DOUBLE_EQ(line.c2, 3.0);

  // x*y and x^2 have no place: skipped, the rest loaded, false.
  line.Set(0.0, 0.0, 0.0);
  EXPECT_FALSE(Poly({M({}, 1.0), M({1, 1}, 5.0), M({2}, 6.0), M({0, 1}, -2.0)}).LoadIntoLinearXY(line));
  EXPECT_DOUBLE_EQ(line.c0, 1.0);
  EXPECT_DOUBLE_EQ(line.c1, 0.0);
  EXPECT_DOUBLE_EQ(line.c2, -2.0);
  EXPECT_FALSE(T({0, 0, 1}).LoadIntoLinearXY(line));

  // A single monomial keeps its value in the term's coefficient.
  line.Set(0.0, 0.0, 0.0);
  EXPECT_TRUE(T({}, -0.4).LoadIntoLinearXY(line));
  EXPECT_DOUBLE_EQ(line.c0, -0.4);
  EXPECT_TRUE(T({0, 1}, 2.5).LoadIntoLinearXY(line));
  EXPECT_DOUBLE_EQ(line.c2, 2.5);
}

// ---------------------------------------------------------------- mixture terms

TEST(MixtureTerms, CubicQuarticAndSpecialQuartic) {
  OoModelTerm cubic;
  ASSERT_TRUE(MakeCubicDifferenceTerm(cubic, M({0, 1, 0, 1})));
  ExpectSamePolynomial(cubic, Poly({M({0, 2, 0, 1}), M({0, 1, 0, 2}, -1.0)}));
  EXPECT_EQ(TermKindName(cubic), "BD(B-D)");
  EXPECT_EQ(cubic, OoModelTerm("BD(B-D)"));
  // Only the first two unit positions count.
  ASSERT_TRUE(MakeCubicDifferenceTerm(cubic, M({1, 2, 1, 1})));
  EXPECT_EQ(TermKindName(cubic), "AC(A-C)");

  OoModelTerm quartic;
  ASSERT_TRUE(MakeQuarticDifferenceTerm(quartic, OoModelTerm("BD(B-D)")));
  ExpectSamePolynomial(quartic, Poly({M({0, 3, 0, 1}), M({0, 2, 0, 2}, -2.0), M({0, 1, 0, 3})}));
  EXPECT_EQ(TermKindName(quartic), "BD(B-D)^2");

  OoModelTerm special;
  const char* names[] = {"A^2BD", "AB^2D", "ABD^2"};
  for (int v = 0; v < 3; ++v) {
    ASSERT_TRUE(MakeSpecialQuarticTerm(special, M({1, 1, 0, 1}), v));
    EXPECT_EQ(TermKindName(special), names[v]);
    EXPECT_EQ(special.GetMonomialCount(), 1);
    EXPECT_DOUBLE_EQ(special.GetCoefficient(), 1.0);
  }

  // Too few unit positions or a bad variant: false, out untouched.
  OoModelTerm out = T({1}, 4.0);
  EXPECT_FALSE(MakeCubicDifferenceTerm(out, M({2, 1})));
  EXPECT_FALSE(MakeQuarticDifferenceTerm(out, T({1, 1})));
  EXPECT_FALSE(MakeQuarticDifferenceTerm(out, OoModelTerm()));
  EXPECT_FALSE(MakeSpecialQuarticTerm(out, M({1, 1}), 0));
  EXPECT_FALSE(MakeSpecialQuarticTerm(out, M({1, 1, 1}), 3));
  ExpectSamePolynomial(out, T({1}, 4.0));
}

TEST(MixtureTerms, MergeCubicPair) {
  const OoModelTerm cubic("AB(A-B)");
  OoModelTerm out;
  ASSERT_TRUE(OoModelTerm::MergeCubicPair(out, T({2, 1}, 2.5), T({1, 2}, -2.5)));
  ExpectSamePolynomial(out, Poly({M({2, 1}), M({1, 2}, -1.0)}, 2.5));
  EXPECT_DOUBLE_EQ(out.GetCoefficient(), 2.5);
  EXPECT_EQ(TermKindName(out), "AB(A-B)");

  ASSERT_TRUE(OoModelTerm::MergeCubicPair(out, T({1, 2}, -2.5), T({2, 1}, 2.5)));
  ExpectSamePolynomial(out, Poly({M({2, 1}), M({1, 2}, -1.0)}, 2.5));
  // -c A^2C with c AC^2: -c AC(A-C).
  ASSERT_TRUE(OoModelTerm::MergeCubicPair(out, T({1, 0, 2}, 1.5), T({2, 0, 1}, -1.5000000001)));
  EXPECT_DOUBLE_EQ(out.GetCoefficient(), -1.5000000001);
  EXPECT_EQ(TermKindName(out), "AC(A-C)");

  // Refused, out untouched.
  const OoModelTerm before = T({1}, 9.0);
  const std::vector<std::pair<OoModelTerm, OoModelTerm>> refused = {
      {T({2, 1}, 2.5), T({1, 2}, 2.5)},      // coefficients not opposite
      {T({2, 0, 1}), T({0, 1, 2}, -1.0)},    // one shared factor (A^2C, BC^2)
      {T({2, 1}, 2.5), T({2, 1}, -2.5)},     // the same monomial twice
      {T({2, 1}), T({1, 1}, -1.0)},          // AB has no square
      {T({2, 1}), T({1, 2, 1}, -1.0)},       // degree 4
      {T({2, 1}), T({1, 2, 0, 0}, -1.0)},    // trailing zeros do not matter: accepted below
      {T({2, 1}), cubic},                    // two monomials
      {T({2}), T({2}, -1.0)},                // last factor 0
      {T({2, 1}), T({1, 0, 2}, -1.0)},       // other last factor
      {T({2, -1, 1}), T({1, -1, 2}, -1.0)},  // negative exponent
  };
  for (std::size_t k = 0; k < refused.size(); ++k) {
    if (k == 5) continue;
    OoModelTerm kept = before;
    EXPECT_FALSE(OoModelTerm::MergeCubicPair(kept, refused[k].first, refused[k].second)) << k;
    ExpectSamePolynomial(kept, before);
  }
  EXPECT_TRUE(OoModelTerm::MergeCubicPair(out, refused[5].first, refused[5].second));

  OoTerm flagged = M({2, 1});
  flagged.SetFlag(true);
  OoModelTerm kept = before;
  EXPECT_FALSE(OoModelTerm::MergeCubicPair(kept, OoModelTerm(flagged), T({1, 2}, -1.0)));
  ExpectSamePolynomial(kept, before);
}

}  // namespace
