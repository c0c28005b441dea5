/*
 * Checks the arithmetic behind central composite designs: candidate axial distances, the code
 * given to a distance, the factorial cores offered for a factor count, the core nearest to a run
 * count, and the run counts behind catalogue names. Cores travel as two parallel lists, kinds and
 * exponents, where equal positions describe one core. Expected values are literal numbers or
 * closed formulas, so a changed formula, tolerance or option order shows up here.
 */
#include "design/steps/CCDCores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using Cores = std::vector<std::pair<int, int>>;

// Pairs the two parallel output lists so that one comparison covers both contents and order. The
// lists start with stale entries of unequal length, so leftovers would show up in the size check
// or in the pairs.
Cores Offered(int easyCount, int splitPlotKind) {
  std::vector<int> kinds{9}, exponents{9, 9};  // emptied first
  FindCCDCore(easyCount, kinds, exponents, splitPlotKind);
  EXPECT_EQ(kinds.size(), exponents.size());
  Cores out;
  for (std::size_t i = 0; i < kinds.size(); ++i) out.emplace_back(kinds[i], exponents[i]);
  return out;
}

TEST(CCDCoresTest, AlphaValuesOfTwoAndThreeFactorDesigns) {
  // k = 2, one block: F = 4, A = 4, 5 centre points.
  double practical = 0, quadratic = 0, rotatable = 0, blocks = -7, spherical = 0;
  // The practical value is the fourth root of k, here 2^(1/4) = 1.189207, and is also the return
  // value. Rotatable is the fourth root of F, which for F = 4 coincides with the spherical
  // sqrt(k).
  EXPECT_NEAR(ComputeCCDAlphas(practical, quadratic, rotatable, blocks, spherical, 1, 4, 0, 4, 5, 2), 1.189207, 1e-6);
  EXPECT_NEAR(practical, 1.189207, 1e-6);
  EXPECT_NEAR(rotatable, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(spherical, std::sqrt(2.0), 1e-12);
  // ((sqrt 13 - 2)^2 * 4 / 4)^(1/4)
  EXPECT_NEAR(quadratic, std::sqrt(std::sqrt(13.0) - 2.0), 1e-12);
  EXPECT_NEAR(blocks, std::sqrt(2.0 * (5.0 / 4.0 + 1.0)), 1e-12);

  // k = 3, two blocks: F = 8, Cf = 3, A = 6, Ca = 2.
  ComputeCCDAlphas(practical, quadratic, rotatable, blocks, spherical, 1, 8, 3, 6, 2, 3);
  // sqrt(k * (Ca/A + 1) / (Cf/F + 1)) = sqrt(3 * 1.3333 / 1.375) = 1.70561.
  EXPECT_NEAR(blocks, 1.70561, 1e-5);
  EXPECT_NEAR(rotatable, 1.681793, 1e-6);

  // No axial points: orthogonal blocks is left alone.
  blocks = -7;
  // With A = 0 the ratio Ca/A has no value, so a caller must not read blocks as a result after
  // such a call.
  ComputeCCDAlphas(practical, quadratic, rotatable, blocks, spherical, 1, 8, 3, 0, 2, 3);
  EXPECT_EQ(blocks, -7);
}

TEST(CCDCoresTest, ClassifiesAlphaInOrder) {
  struct Case {
    double alpha;
    int r, F, Cf, A, Ca, k;
    int expected;
  };
  const Case cases[] = {
      {1.0, 1, 2, 0, 2, 3, 1, 120},             // face centred wins although spherical and practical are 1 too
      {1.0 + 1e-7, 1, 4, 0, 4, 5, 2, 120},      // within sqrt(3e-12) relative
      {std::sqrt(2.0), 1, 4, 0, 4, 5, 2, 121},  // rotatable before spherical
      {1.70561, 1, 8, 3, 6, 2, 3, 122},
      {std::sqrt(3.0), 1, 8, 3, 6, 2, 3, 125},
      {std::pow(3.0, 0.25), 1, 8, 3, 6, 2, 3, 126},
      {1.681793 * 1.0002, 1, 8, 3, 6, 2, 3, 121},  // relative 0.0003 of the sum
      {2.5, 1, 8, 3, 6, 2, 3, 123},
      {1.70561, 1, 8, 3, 0, 2, 3, 123},  // no axial points: orthogonal blocks never matches
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyCCDAlpha(c.alpha, c.r, c.F, c.Cf, c.A, c.Ca, c.k), c.expected) << c.alpha << " k=" << c.k;

  // Orthogonal quadratic: F = 16, 7 centre points, 8 axial points, k = 4.
  double practical = 0, quadratic = 0, rotatable = 0, blocks = 0, spherical = 0;
  ComputeCCDAlphas(practical, quadratic, rotatable, blocks, spherical, 1, 16, 0, 8, 7, 4);
  // The distance is (((sqrt 31 - 4)^2) * 16 / 4)^(1/4) = 1.7707, clear of rotatable and spherical
  // (both 2) and practical (1.4142), so no earlier match hides it.
  EXPECT_EQ(ClassifyCCDAlpha(quadratic, 1, 16, 0, 8, 7, 4), 124);
}

TEST(CCDCoresTest, CoresOfferedByFactorCount) {
  EXPECT_EQ(Offered(3, 0), (Cores{{1, 0}, {3, 0}}));
  EXPECT_EQ(Offered(5, 0), (Cores{{1, 0}, {2, 1}, {3, 0}}));
  // A split-plot kind of 1 drops core kind 3 from the list.
  EXPECT_EQ(Offered(5, 1), (Cores{{1, 0}, {2, 1}}));
  EXPECT_EQ(Offered(6, 0), (Cores{{1, 0}, {2, 1}, {5, 0}, {3, 0}}));
  // Ten factors: no full factorial; fractions down to resolution V.
  const Cores ten = Offered(10, 0);
  ASSERT_FALSE(ten.empty());
  EXPECT_EQ(ten.front(), (std::pair<int, int>{2, 1}));
  EXPECT_EQ(ten[ten.size() - 2], (std::pair<int, int>{5, 0}));
  EXPECT_EQ(ten.back(), (std::pair<int, int>{3, 0}));
  EXPECT_EQ(Offered(30, 0), (Cores{{5, 0}}));
}

TEST(CCDCoresTest, ClosestCoreByFactorialRuns) {
  const std::vector<int> kinds{1, 2, 3}, exponents{0, 1, 0};  // 32, 16 and 11 runs for 5 factors
  EXPECT_EQ(FindClosestCCDCore(5, 0, exponents, kinds), -1);
  // The nearest core, 11 runs, is 10 away from 1 and still gives -1, so callers must handle "no
  // match" even with a filled list.
  EXPECT_EQ(FindClosestCCDCore(5, 1, exponents, kinds), -1);
  EXPECT_EQ(FindClosestCCDCore(5, 32, exponents, kinds), 0);
  EXPECT_EQ(FindClosestCCDCore(5, 16, exponents, kinds), 1);
  EXPECT_EQ(FindClosestCCDCore(5, 12, exponents, kinds), 2);
  EXPECT_EQ(FindClosestCCDCore(5, 100, exponents, kinds), 0);
  // A tie keeps the earlier option; an unknown kind counts 0 runs.
  EXPECT_EQ(FindClosestCCDCore(4, 12, {0, 0}, {1, 3}), 0);
  EXPECT_EQ(FindClosestCCDCore(4, 3, {0}, {4}), -1);
  // The full factorial has 64 runs, 42 away from 22, so kind 5 wins.
  EXPECT_EQ(FindClosestCCDCore(6, 22, {0, 0}, {1, 5}), 1);
}

TEST(CCDCoresTest, CatalogueCoreRuns) {
  EXPECT_EQ(GetCatalogueCoreRuns("CCD03S01"), 4);
  EXPECT_EQ(GetCatalogueCoreRuns("CCD05S01"), 11);
  EXPECT_EQ(GetCatalogueCoreRuns("CCD10S02"), 46);
  EXPECT_EQ(GetCatalogueCoreRuns("CCD02S01"), -1);
  EXPECT_EQ(GetCatalogueCoreRuns("CCD11S01"), -1);
  EXPECT_EQ(GetCatalogueCoreRuns("ccd05s01"), -1);
  EXPECT_EQ(GetCatalogueCoreRuns("MRV_F6"), 22);
  EXPECT_EQ(GetCatalogueCoreRuns("MRV_F7"), 30);
  // The MRV counts checked here fit 1 + k + k(k-1)/2 raised to an even number: 22 for 6, 29 raised
  // to 30 for 7, 1276 for 50.
  EXPECT_EQ(GetCatalogueCoreRuns("MRV_F50"), 1276);
  EXPECT_EQ(GetCatalogueCoreRuns("MRV_F5"), -1);
  EXPECT_EQ(GetCatalogueCoreRuns("MRV_F51"), -1);
  // The number must be written without a leading zero, unlike in the CCD names.
  EXPECT_EQ(GetCatalogueCoreRuns("MRV_F06"), -1);
  EXPECT_EQ(GetCatalogueCoreRuns("INVALID"), -1);
}

}  // namespace
