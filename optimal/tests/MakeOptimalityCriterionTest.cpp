// Criterion factory: the class, kind and name made for each kind code, the
// split-plot criterion for hard-to-change designs, and the I criterion's
// weight in model-row order.
#include "optimal/criteria/MakeOptimalityCriterion.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/criteria/OoDistanceOptimality.h"
#include "optimal/criteria/OoLinearOptimality.h"
#include "optimal/criteria/OoSplitDOptimality.h"
#include "optimal/search/OoWorkMatrix.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

using testsupport::DesignBuilder;

namespace {

// Two numeric factors, four runs, model (1, A, B).
void MakeTwoFactorDesign(OoDesign& d, int blocks = 1) {
  DesignBuilder builder(d);
  builder.Numeric(2).Runs(4);
  if (blocks > 1) builder.Blocks(blocks);
  builder.Build();
  d.SetUserModel(OoUserModel("Intercept A B"));
}

}  // namespace

TEST(MakeOptimalityCriterion, KindCodes) {
  OoDesign d;
  MakeTwoFactorDesign(d);
  struct Case {
    int kind;
    int expectedKind;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, "D-optimal"}, {1, 1, "Distance"}, {2, 1, "Distance"}, {3, 3, "A-optimal"}, {4, 4, "I-optimal"},
  };
  for (const Case& c : cases) {
    auto criterion = MakeOptimalityCriterion(c.kind, d, false, 1.0);
    ASSERT_NE(criterion, nullptr) << c.kind;
    EXPECT_EQ(criterion->GetKind(), c.expectedKind) << c.kind;
    EXPECT_EQ(criterion->GetName(), c.name) << c.kind;
  }
  EXPECT_FALSE(dynamic_cast<OoDistanceOptimality&>(*MakeOptimalityCriterion(1, d, false, 1.0)).IsModified());
  EXPECT_TRUE(dynamic_cast<OoDistanceOptimality&>(*MakeOptimalityCriterion(2, d, false, 1.0)).IsModified());
  EXPECT_EQ(MakeOptimalityCriterion(5, d, false, 1.0), nullptr);
  EXPECT_EQ(MakeOptimalityCriterion(-1, d, false, 1.0), nullptr);
  // The I weight: the moment matrix of (1, A, B) over the square,
  // diag(1, 1/3, 1/3).
  auto iv = MakeOptimalityCriterion(4, d, false, 1.0);
  const arma::mat expected = arma::diagmat(arma::vec{1.0, 1.0 / 3.0, 1.0 / 3.0});
  EXPECT_TRUE(arma::approx_equal(dynamic_cast<OoIVOptimality&>(*iv).GetWeight(), expected, "absdiff", 1e-15));
}

TEST(MakeOptimalityCriterion, HardToChangeDesignsGetTheSplitPlotCriterion) {
  OoDesign d;
  MakeTwoFactorDesign(d);
  d.GetFactor(0)->changeClass = kChangeClassHard;
  for (int kind : {0, 1, 2, 3, 4, 5, -1}) {
    auto criterion = MakeOptimalityCriterion(kind, d, false, 2.5);
    ASSERT_NE(criterion, nullptr) << kind;
    auto* split = dynamic_cast<OoSplitDOptimality*>(criterion.get());
    ASSERT_NE(split, nullptr) << kind;
    EXPECT_EQ(split->GetVarianceRatio(), 2.5);
    EXPECT_EQ(split->GetName(), "D-optimal");
    EXPECT_EQ(split->GetKind(), 0);
  }
  // Whole plots ignored: the lack-of-fit distance criterion.
  auto lackOfFit = MakeOptimalityCriterion(1, d, true, 1.797693e308);
  EXPECT_EQ(lackOfFit->GetName(), "Lack of Fit");
  EXPECT_FALSE(dynamic_cast<OoDistanceOptimality&>(*lackOfFit).IsModified());
  EXPECT_EQ(MakeOptimalityCriterion(5, d, true, 1.0), nullptr);
  // Groups switched off: no whole plots.
  d.groupsSwitchedOff = true;
  EXPECT_EQ(MakeOptimalityCriterion(0, d, false, 1.0)->GetName(), "D-optimal");
  EXPECT_EQ(dynamic_cast<OoSplitDOptimality*>(MakeOptimalityCriterion(0, d, false, 1.0).get()), nullptr);
}

TEST(MakeOptimalityCriterion, IWeightFollowsTheModelRowsOfABlockedDesign) {
  OoDesign d;
  MakeTwoFactorDesign(d, 3);
  auto iv = MakeOptimalityCriterion(4, d, false, 1.0);
  const arma::mat& W = dynamic_cast<OoIVOptimality&>(*iv).GetWeight();
  // Two block entries (no weight) first, then 1, A, B.
  const arma::mat expected = arma::diagmat(arma::vec{0.0, 0.0, 1.0, 1.0 / 3.0, 1.0 / 3.0});
  EXPECT_TRUE(arma::approx_equal(W, expected, "absdiff", 1e-15));
  // It scores a blocked work matrix of the same model: trace(inv(X'X) W).
  auto wm = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace({OoFactorInfo(), OoFactorInfo()}), 3);
  const double points[6][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}, {0, 1}, {1, 0}};
  for (int i = 0; i < 6; ++i) wm->AddRow(OoFloatArray{points[i][0], points[i][1]}, i % 3);
  ASSERT_EQ(wm->GetModelRowLength(), 5u);
  const arma::mat X = wm->GetModelMatrix();
  EXPECT_NEAR(iv->Evaluate(*wm, false), 1.0 / arma::trace(arma::inv(X * X.t()) * W), 1e-12);
}
