// The moment matrix of a model over a design's region, computed by the model
// space bound to the design.
#include "model/space/OoExpectations.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/factor/OoFactor.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ModelSpaceExpectationsTest, PlainCubeAndBlockMoments) {
  OoDesign design(3, 1);
  const OoModelSpace space(&design);
  const OoUserModel model("Intercept A");
  OoExpectations E;
  space.ComputeExpectations(model, E, 1, false, 0, 0);
  ASSERT_EQ(E.GetColumnCount(), 2u);
  EXPECT_DOUBLE_EQ(E.Get(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(E.Get(1, 1), 1.0 / 3);
  EXPECT_DOUBLE_EQ(E.Get(0, 1), 0.0);
  EXPECT_DOUBLE_EQ(E.Get(1, 0), 0.0);

  OoExpectations blocks;
  space.ComputeExpectations(model, blocks, 3, true, 0, 0);
  ASSERT_EQ(blocks.GetColumnCount(), 4u);
  ASSERT_EQ(blocks.GetRowCount(), 4u);
  const double want[4][4] = {{1, 0, 0, 0}, {0, 2.0 / 3, 1.0 / 3, 0}, {0, 1.0 / 3, 2.0 / 3, 0}, {0, 0, 0, 1.0 / 3}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(blocks.Get(i, j), want[i][j]) << i << "," << j;
}

TEST(ModelSpaceExpectationsTest, CategoricLevelMoments) {
  OoDesign design(3, 2);
  design.GetFactor(0)->MakeCategoric(4, true);
  design.GetFactor(1)->MakeCategoric(3, true);
  const OoModelSpace space(&design);
  OoExpectations E;
  space.ComputeExpectations(OoUserModel("Intercept A"), E, 1, false, 0, 0);
  ASSERT_EQ(E.GetColumnCount(), 4u);
  for (int i = 1; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(E.Get(0, i), 0.0);
    for (int j = 1; j < 4; ++j) EXPECT_DOUBLE_EQ(E.Get(i, j), i == j ? 0.5 : 0.25);
  }

  // AB: the Kronecker product numbered like the term's columns (A fastest):
  // columns q and r share B's column when q / 3 == r / 3.
  OoExpectations AB;
  space.ComputeExpectations(OoUserModel("AB"), AB, 1, false, 0, 0);
  ASSERT_EQ(AB.GetColumnCount(), 6u);
  for (int q = 0; q < 6; ++q)
    for (int r = 0; r < 6; ++r) {
      const double a = (q % 3 == r % 3) ? 0.5 : 0.25;
      const double b = (q / 3 == r / 3) ? 2.0 / 3 : 1.0 / 3;
      EXPECT_DOUBLE_EQ(AB.Get(q, r), a * b) << q << "," << r;
    }
}

TEST(ModelSpaceExpectationsTest, EqualInputsRecomputeNothing) {
  OoDesign design(3, 1);
  const OoModelSpace space(&design);
  OoExpectations E;
  space.ComputeExpectations(OoUserModel("Intercept A"), E, 1, false, 0, 0);
  E.Set(1, 1, 42.0);
  space.ComputeExpectations(OoUserModel("Intercept A"), E, 1, false, 0, 0);
  EXPECT_EQ(E.Get(1, 1), 42.0);
  // Another block count is not served from the cache.
  space.ComputeExpectations(OoUserModel("Intercept A"), E, 2, true, 0, 0);
  ASSERT_EQ(E.GetColumnCount(), 3u);
  EXPECT_DOUBLE_EQ(E.Get(1, 1), 1.0);  // the moment of one block contrast over two blocks
  EXPECT_DOUBLE_EQ(E.Get(2, 2), 1.0 / 3);
  space.ComputeExpectations(OoUserModel("Intercept A"), E, 1, false, 0, 0);
  ASSERT_EQ(E.GetColumnCount(), 2u);
  space.ComputeExpectations(OoUserModel("Intercept A A^2"), E, 1, false, 0, 0);
  EXPECT_DOUBLE_EQ(E.Get(1, 1), 1.0 / 3);
  EXPECT_DOUBLE_EQ(E.Get(2, 2), 0.2);
  EXPECT_DOUBLE_EQ(E.Get(0, 2), 1.0 / 3);
}

TEST(ModelSpaceExpectationsTest, ColumnNamesOfSeveralColumnTerms) {
  OoDesign design(3, 2);
  design.GetFactor(0)->MakeCategoric(3, true);
  const OoModelSpace space(&design);
  OoZRArray<int> counts;
  counts.push_back(2);
  counts.push_back(0);
  TermColumnCountScope scope(counts);
  EXPECT_EQ(space.GetColumnNames(OoUserModel("Intercept A B AB"), false, false),
            (std::vector<std::string>{"Intercept", "A[1]", "A[2]", "B", "A[1]B", "A[2]B"}));
}

TEST(ModelSpaceExpectationsTest, WholeSimplexInClosedForm) {
  OoDesign design(2, 3);
  for (int i = 0; i < 3; ++i) design.GetFactor(i)->SetRange(0.0, 1.0, kFactorMixture);
  design.SetComponentTotal(0, 1.0);
  const OoModelSpace space(&design);
  OoExpectations E;
  space.ComputeExpectations(OoUserModel("A B C"), E, 1, false, 0, 0);
  EXPECT_FALSE(E.needsSampling);
  ASSERT_EQ(E.GetColumnCount(), 3u);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(E.Get(i, j), i == j ? 1.0 / 6 : 1.0 / 12) << i << "," << j;
}

TEST(ModelSpaceExpectationsTest, Failures) {
  OoDesign design(3, 1);
  OoExpectations E;
  EXPECT_EQ(MessageOf([&] { OoModelSpace().ComputeExpectations(OoUserModel("A"), E, 1, false, 0, 0); }),
            "Null design.");
  EXPECT_EQ(MessageOf([&] { OoModelSpace(&design).ComputeExpectations(OoUserModel(), E, 1, false, 0, 0); }),
            "Empty model.");
}

TEST(ModelSpaceExpectationsTest, ConstrainedFactorsAreSampled) {
  // A + B <= 0.5 cuts the corner off the square: the mean of A over the rest
  // is -0.5625 / 2.875 and that of A^2 is 0.9114583 / 2.875.
  OoDesign design(3, 2);
  OoConstraint c{1, 1};
  c.SetAtMost(0.5);
  design.SetConstraints({c});
  const OoModelSpace space(&design);
  SeedThreadRng(12345);
  OoExpectations E;
  space.ComputeExpectations(OoUserModel("Intercept A B"), E, 1, false, 0, 4000);
  EXPECT_TRUE(E.needsSampling);
  EXPECT_NEAR(E.Get(0, 1), -0.5625 / 2.875, 0.03);
  EXPECT_NEAR(E.Get(1, 1), 0.91145833 / 2.875, 0.03);
  EXPECT_DOUBLE_EQ(E.Get(0, 0), 1.0);
}

TEST(ModelSpaceExpectationsTest, BoundSpaceReadsTheDesign) {
  OoDesign design(3, 2);
  OoModelSpace space(&design);
  EXPECT_EQ(space.GetFactorCount(true), 2);
  design.GetFactor(1)->heldConstant = true;
  EXPECT_EQ(space.GetFactorCount(false), 1);
  EXPECT_TRUE(space.IsFactorHeld(1));
  EXPECT_EQ(space.GetBlockFactor(), design.GetBlockFactor());

  // Block degrees of freedom: a subset of the runs drops the unused blocks.
  design.SetRunCount(4);
  design.SetBlockCount(3);
  OoFactor& block = *design.GetBlockFactor();
  block.assign({0, 1, 2, 2});
  OoPreanalysis all;
  all.usedRunCount = 4;
  all.usedRuns = {0, 1, 2, 3};
  all.usedRunOrders = {0, 1, 2, 3};
  all.pointCodes = {0, 0, 0, 0};
  EXPECT_EQ(space.GetBlockDf(all), 2);
  OoPreanalysis two;
  two.usedRunCount = 2;
  two.usedRuns = {0, 1};
  two.usedRunOrders = {0, 1};
  two.pointCodes = {0, 0, -1, -1};
  EXPECT_EQ(space.GetBlockDf(two), 1);
  EXPECT_EQ(block.GetLevelCount(), 3);  // the design's factor is left alone
  EXPECT_THROW(OoModelSpace().GetBlockDf(all), std::runtime_error);
}

TEST(ModelSpaceExpectationsTest, ConstrainedNumericFactorsAreIntegratedExactly) {
  // The same corner cut off: the means are exact, not drawn.
  OoDesign design(3, 2);
  OoConstraint c{1, 1};
  c.SetAtMost(0.5);
  design.SetConstraints({c});
  OoExpectations E;
  OoModelSpace(&design).ComputeExpectations(OoUserModel("Intercept A B"), E, 1, false, 0, 0);
  EXPECT_FALSE(E.momentsSampled);
  EXPECT_NEAR(E.Get(0, 1), -0.5625 / 2.875, 1e-14);
  EXPECT_NEAR(E.Get(1, 1), 0.91145833333333333 / 2.875, 1e-14);

  // A constraint the whole square meets leaves the plain square's moments.
  OoDesign box(3, 3);
  OoDesign loose(3, 3);
  OoConstraint far{1, 1};
  far.SetAtMost(2.0);
  loose.SetConstraints({far});
  const OoUserModel quadratic("Intercept A B C AB AC BC A^2 B^2 C^2");
  OoExpectations plain;
  OoExpectations cut;
  OoModelSpace(&box).ComputeExpectations(quadratic, plain, 1, false, 0, 0);
  OoModelSpace(&loose).ComputeExpectations(quadratic, cut, 1, false, 0, 0);
  EXPECT_FALSE(plain.needsSampling);
  EXPECT_TRUE(cut.needsSampling);
  EXPECT_FALSE(cut.momentsSampled);
  ASSERT_EQ(cut.GetColumnCount(), plain.GetColumnCount());
  for (std::uint64_t i = 0; i < plain.GetColumnCount(); ++i)
    for (std::uint64_t j = 0; j < plain.GetColumnCount(); ++j)
      EXPECT_NEAR(cut.Get(i, j), plain.Get(i, j), 1e-14) << i << "," << j;
}

TEST(ModelSpaceExpectationsTest, AConstrainedSimplexIsIntegratedExactly) {
  // A at most 1/2 on the simplex of three components: A has density 2 (1 - a)
  // on the simplex, 3/4 of it below 1/2, and B is even on 0..1 - a given
  // A = a. So E[A^2] = 2 (1/24 - 1/64) / (3/4) = 5/72; E[AB] = the integral
  // of a (1 - a)^2 over 0..1/2, 11/192, over 3/4 = 11/144; E[B^2] = the
  // integral of 2 (1 - a)^3 / 3 over 0..1/2, (2/3) (15/64), over 3/4 = 5/24.
  OoDesign design(2, 3);
  for (int i = 0; i < 3; ++i) design.GetFactor(i)->SetRange(0.0, i == 0 ? 0.5 : 1.0, kFactorMixture);
  design.SetComponentTotal(0, 1.0);
  OoExpectations E;
  OoModelSpace(&design).ComputeExpectations(OoUserModel("A B C"), E, 1, false, 0, 0);
  EXPECT_TRUE(E.needsSampling);
  EXPECT_FALSE(E.momentsSampled);
  ASSERT_EQ(E.GetColumnCount(), 3u);
  EXPECT_NEAR(E.Get(0, 0), 5.0 / 72, 1e-14);
  EXPECT_NEAR(E.Get(0, 1), 11.0 / 144, 1e-14);
  EXPECT_NEAR(E.Get(1, 1), 5.0 / 24, 1e-14);

  // In real units the whole simplex of three unit components is integrated
  // too: 1/6 on the diagonal, 1/12 off it.
  OoDesign whole(2, 3);
  for (int i = 0; i < 3; ++i) whole.GetFactor(i)->SetRange(0.0, 1.0, kFactorMixture);
  whole.SetComponentTotal(0, 1.0);
  OoExpectations real;
  OoModelSpace(&whole).ComputeExpectations(OoUserModel("A B C"), real, 1, false, 1, 0);
  EXPECT_FALSE(real.momentsSampled);
  for (std::uint64_t i = 0; i < 3; ++i)
    for (std::uint64_t j = 0; j < 3; ++j) EXPECT_NEAR(real.Get(i, j), i == j ? 1.0 / 6 : 1.0 / 12, 1e-14);
}
