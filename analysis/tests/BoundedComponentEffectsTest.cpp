#include "analysis/response/BoundedComponentEffects.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "factors/factor/FindTraceEndPoints.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <armadillo>
#include <cmath>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// A linear blend of the first components, in the point's own (pseudo) units.
class LinearBlend : public OoFn {
 public:
  explicit LinearBlend(std::vector<double> coefficients) : m_coefficients(std::move(coefficients)) {}
  std::string GetName() const override { return "blend"; }
  double Evaluate(const OoFloatArray& point) const override {
    double y = 0.0;
    for (std::size_t i = 0; i < m_coefficients.size(); ++i) y += m_coefficients[i] * point[i];
    return y;
  }
  OoFn* Clone() const override { return new LinearBlend(*this); }

 private:
  std::vector<double> m_coefficients;
};

// The seven blends of the simplex-centroid design in three components.
const std::vector<std::vector<double>> kCentroidBlends = {
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}};

// (X'X)^-1 of the rows: an input of the computation, like the fit's.
arma::mat CrossProductInverse(const std::vector<std::vector<double>>& rows) {
  arma::mat x(rows.size(), rows[0].size());
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) x(r, c) = rows[r][c];
  return arma::inv_sympd(x.t() * x);
}

// Components A, B, C over the whole simplex (total 1, L-pseudo coding) with
// the centroid blends as runs and the centroid as reference point.
void WholeSimplex(OoDesign& d) {
  DesignBuilder(d).Study(kStudyMixture).Mixture(3).MixtureTotal(1.0).Rows(kCentroidBlends).Build();
  d.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
}

struct Fixture {
  OoDesign design;
  OoModelSpace space;
  OoUserModel model{"A B C"};
  AnovaResults results;
  OoBoundedEffectsInputs inputs;

  explicit Fixture(const LinearBlend& fn) {
    WholeSimplex(design);
    space = OoModelSpace(&design);
    inputs.design = &design;
    inputs.modelSpace = &space;
    inputs.model = &model;
    inputs.modelFunction = &fn;
    inputs.referencePoint = OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3};
    inputs.residual = OoSumSquares(1.0, 1);
  }
  void Run(const arma::mat& m) { ComputeBoundedComponentEffects(m, inputs, results); }
};

void ExpectValues(const OoFloatArray& actual, const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (IsMissing(expected[i]))
      EXPECT_TRUE(IsMissing(actual[i])) << "entry " << i << " is " << actual[i];
    else
      EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
  }
}

}  // namespace

// The simplex-centroid design with responses 10.2, 19.8, 30.1, 15.3, 19.9,
// 25.2, 20.1 and the linear mixture model. In R:
//   X <- rbind(c(1,0,0),c(0,1,0),c(0,0,1),c(.5,.5,0),c(.5,0,.5),c(0,.5,.5),c(1,1,1)/3)
//   f <- lm(c(10.2,19.8,30.1,15.3,19.9,25.2,20.1) ~ X - 1)
// gives 10.19238095, 19.99238095, 30.07238095 with residual SS 0.1632380952
// on 4 df. At the centroid every direction runs from the opposite edge's
// midpoint to the vertex: effect of A = b_A - (b_B + b_C) / 2 = -14.84, of B
// -0.14, of C 14.98, over a range of 1. With U = (1, -1/2, -1/2),
//   sqrt(t(U) %*% solve(t(X) %*% X) %*% U * 0.1632380952 / 4) = 0.2212948905.
TEST(BoundedComponentEffects, SimplexCentroidReference) {
  const LinearBlend fn({10.19238095238095, 19.99238095238095, 30.07238095238095});
  Fixture f(fn);
  f.inputs.residual = OoSumSquares(0.1632380952380952, 4);
  f.Run(CrossProductInverse(kCentroidBlends));
  ASSERT_EQ(f.results.componentEffects.size(), 3u);
  ASSERT_EQ(f.results.pseudoSlopes.size(), 3u);
  for (int direction : {kTraceCox, kTracePiepel, kTraceOrthogonal}) {
    SCOPED_TRACE(direction);
    const auto d = static_cast<std::size_t>(direction);
    ExpectValues(f.results.componentEffects[d], {-14.84, -0.14, 14.98}, 1e-9);
    ExpectValues(f.results.componentSlopes[d], {-14.84, -0.14, 14.98}, 1e-9);
    ExpectValues(f.results.componentEffectStdErrors[d], {0.2212948905, 0.2212948905, 0.2212948905}, 1e-9);
  }
  ExpectValues(f.results.pseudoSlopes[kTracePiepel], {-14.84, -0.14, 14.98}, 1e-9);
  EXPECT_TRUE(f.results.pseudoSlopes[kTraceCox].empty());
  EXPECT_TRUE(f.results.pseudoSlopes[kTraceOrthogonal].empty());
}

// Block columns lead X'X inverse; the slope does not involve them, so their
// variance leaves the standard error alone.
TEST(BoundedComponentEffects, BlockColumnsDoNotEnterTheStandardError) {
  const LinearBlend fn({10.19238095238095, 19.99238095238095, 30.07238095238095});
  Fixture f(fn);
  f.inputs.residual = OoSumSquares(0.1632380952380952, 4);
  f.inputs.blockDf = 1;
  arma::mat m(4, 4, arma::fill::zeros);
  m(0, 0) = 100.0;
  m.submat(1, 1, 3, 3) = CrossProductInverse(kCentroidBlends);
  f.Run(m);
  ExpectValues(f.results.componentEffectStdErrors[kTraceCox], {0.2212948905, 0.2212948905, 0.2212948905}, 1e-9);
}

TEST(BoundedComponentEffects, NoResidualDegreesOfFreedomLeaveTheStandardErrorMissing) {
  const LinearBlend fn({10, 20, 30});
  Fixture f(fn);
  f.inputs.residual = OoSumSquares(0.0, 0);
  f.Run(CrossProductInverse(kCentroidBlends));
  ExpectValues(f.results.componentEffects[kTraceCox], {-15, 0, 15}, 1e-12);
  ExpectValues(f.results.componentEffectStdErrors[kTraceCox], {kMissingValue, kMissingValue, kMissingValue}, 0);
}

TEST(BoundedComponentEffects, EmptyMatrixComputesNothing) {
  const LinearBlend fn({10, 20, 30});
  Fixture f(fn);
  f.Run(arma::mat());
  EXPECT_TRUE(f.results.componentEffects.empty());
  EXPECT_TRUE(f.results.componentEffectStdErrors.empty());
}

// Every component with the same coefficient: the response does not change
// along any trace, and the rounding left in yUp - yLow is reported as 0.
TEST(BoundedComponentEffects, TinyEffectIsZero) {
  const LinearBlend fn({0.7, 0.7, 0.7});
  Fixture f(fn);
  f.Run(CrossProductInverse(kCentroidBlends));
  for (const OoFloatArray& effects : f.results.componentEffects)
    for (double e : effects) EXPECT_EQ(e, 0.0);
}

// A, B over 0 .. 0.8 and C fixed at 0.2: pseudo units (x - low) / 0.8, C's
// pseudo value 0. At the reference (0.4, 0.4, 0.2) the Cox trace of A runs
// from (0, 0.8, 0.2) to (0.8, 0, 0.2), pseudo (0, 1) to (1, 0): effect
// y = 10 a + 20 b gives 10 - 20 = -10 over a Real range 0.8 (slope -12.5)
// and a pseudo range 1 (Piepel pseudo slope -10). C has no trace.
TEST(BoundedComponentEffects, FixedComponentIsMissing) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyMixture).Components({{0, 0.8}, {0, 0.8}, {0.2, 0.2}}).MixtureTotal(1.0).Build();
  ASSERT_TRUE(d.GetFactor(2)->IsHeldConstant());
  OoModelSpace space(&d);
  const OoUserModel model("A B");
  const LinearBlend fn({10, 20});
  OoBoundedEffectsInputs in;
  in.design = &d;
  in.modelSpace = &space;
  in.model = &model;
  in.modelFunction = &fn;
  in.referencePoint = OoFloatArray{0.5, 0.5, 0.0};
  in.residual = OoSumSquares(1.0, 1);
  AnovaResults out;
  ComputeBoundedComponentEffects(arma::mat(2, 2, arma::fill::eye), in, out);
  for (int direction : {kTraceCox, kTracePiepel, kTraceOrthogonal}) {
    SCOPED_TRACE(direction);
    const auto dd = static_cast<std::size_t>(direction);
    ExpectValues(out.componentEffects[dd], {-10, 10, kMissingValue}, 1e-12);
    ExpectValues(out.componentSlopes[dd], {-12.5, 12.5, kMissingValue}, 1e-12);
    EXPECT_FALSE(IsMissing(out.componentEffectStdErrors[dd][0]));
    EXPECT_TRUE(IsMissing(out.componentEffectStdErrors[dd][2]));
  }
  ExpectValues(out.pseudoSlopes[kTracePiepel], {-10, 10, kMissingValue}, 1e-12);
}

// A + B <= 0.7 cuts off the vertices of A and B. From the centroid the Cox
// trace of A, direction (1, -1/2, -1/2), meets it at t = 1/15, the blend
// (0.4, 0.3, 0.3); y = 10 a + 20 b + 30 c is 19 there and 25 at the lower
// end (0, 0.5, 0.5): effect -6 over a range 0.4, slope -15.
TEST(BoundedComponentEffects, ConstraintBoundsTheTrace) {
  const LinearBlend fn({10, 20, 30});
  Fixture f(fn);
  OoConstraint ab{1.0, 1.0};
  ab.SetAtMost(0.7);
  f.design.SetConstraints({ab});
  f.Run(CrossProductInverse(kCentroidBlends));
  for (int direction : {kTraceCox, kTracePiepel, kTraceOrthogonal}) {
    SCOPED_TRACE(direction);
    EXPECT_NEAR(f.results.componentEffects[static_cast<std::size_t>(direction)][0], -6.0, 1e-12);
    EXPECT_NEAR(f.results.componentSlopes[static_cast<std::size_t>(direction)][0], -15.0, 1e-12);
  }
}

// The design's feasibility check holds A <= 0.5 while its constraint list no
// longer does, so the Cox trace of A reaches the vertex, which the design
// rejects. The inward grid has J = 101 / 2 = 50 steps of 2/3 / 50 from the
// vertex: the first feasible one is i = 38, A = 1/3 + 12/75 = 0.4933..., the
// others (1 - A) / 2, where y = 25 - 15 A; the effect is -15 A = -7.4 and the
// slope divides it by the whole trace range 1. The Piepel trace runs on the
// feasibility check and stops at A = 0.5: effect -7.5.
TEST(BoundedComponentEffects, InfeasibleEndWalksInward) {
  const LinearBlend fn({10, 20, 30});
  Fixture f(fn);
  OoConstraint a{1.0};
  a.SetAtMost(0.5);
  f.design.SetConstraints({a});
  f.design.GetConstraintList().clear();
  f.Run(CrossProductInverse(kCentroidBlends));
  EXPECT_NEAR(f.results.componentEffects[kTraceCox][0], -7.4, 1e-12);
  EXPECT_NEAR(f.results.componentSlopes[kTraceCox][0], -7.4, 1e-12);
  EXPECT_NEAR(f.results.componentEffects[kTracePiepel][0], -7.5, 1e-12);
  EXPECT_NEAR(f.results.componentSlopes[kTracePiepel][0], -15.0, 1e-12);
}

// With A <= 0.3 the reference itself is outside the check: no point of A's
// upper grid is feasible, so A's outputs are missing.
TEST(BoundedComponentEffects, NoFeasibleGridPointLeavesTheComponentMissing) {
  const LinearBlend fn({10, 20, 30});
  Fixture f(fn);
  OoConstraint a{1.0};
  a.SetAtMost(0.3);
  f.design.SetConstraints({a});
  f.design.GetConstraintList().clear();
  f.Run(CrossProductInverse(kCentroidBlends));
  EXPECT_TRUE(IsMissing(f.results.componentEffects[kTraceCox][0]));
  EXPECT_TRUE(IsMissing(f.results.componentSlopes[kTraceCox][0]));
  EXPECT_TRUE(IsMissing(f.results.componentEffectStdErrors[kTraceCox][0]));
}

// At the pure blend A the Cox and Piepel directions cannot be formed; the
// orthogonal direction recentres and runs A from (0, 0.5, 0.5) to the
// vertex: effect 10 - 25 = -15. B's orthogonal trace starts and ends at the
// vertex: missing.
TEST(BoundedComponentEffects, DirectionThatCannotBeFormedIsEmpty) {
  const LinearBlend fn({10, 20, 30});
  Fixture f(fn);
  f.inputs.referencePoint = OoFloatArray{1, 0, 0};
  f.Run(CrossProductInverse(kCentroidBlends));
  EXPECT_TRUE(f.results.componentEffects[kTraceCox].empty());
  EXPECT_TRUE(f.results.componentSlopes[kTraceCox].empty());
  EXPECT_TRUE(f.results.componentEffectStdErrors[kTraceCox].empty());
  EXPECT_TRUE(f.results.componentEffects[kTracePiepel].empty());
  EXPECT_TRUE(f.results.pseudoSlopes[kTracePiepel].empty());
  ASSERT_EQ(f.results.componentEffects[kTraceOrthogonal].size(), 3u);
  EXPECT_NEAR(f.results.componentEffects[kTraceOrthogonal][0], -15.0, 1e-12);
  EXPECT_TRUE(IsMissing(f.results.componentEffects[kTraceOrthogonal][1]));
}

// An analysis without least-squares results has no record to fill: the call
// leaves it without results.
TEST(BoundedComponentEffects, AnalysisWithoutResultsIsLeftAlone) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Rows(kCentroidBlends)
      .Responses(1)
      .ResponseValues(0, {10.2, 19.8, 30.1, 15.3, 19.9, 25.2, 20.1})
      .Build();
  d.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  OoAnalysisData analysis(&d, 0);
  const OoModelSpace space(&d);
  analysis.ComputeBoundedComponentEffects(CrossProductInverse(kCentroidBlends), space);
  EXPECT_EQ(analysis.GetAnovaResults(), nullptr);
}
