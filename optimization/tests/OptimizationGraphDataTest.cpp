// The two cached model-graph data objects of a design's optimization.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "graphs/model/OoModelGraphData.h"
#include "optimization/OoOptimization.h"
#include "testsupport/DesignBuilder.h"

#include <memory>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// Two numeric factors (-1..1 and 0..10) over four runs and three responses.
void SmallDesign(OoDesign& d, int study = kStudyResponseSurface) {
  // Row values are in actual units: B's 0 and 10 are its coded ends -1 and 1, so the four runs are
  // the corners of the coded square.
  DesignBuilder(d)
      .Study(study)
      .Numeric(1)
      .Numeric(1, 0.0, 10.0)
      .Responses(3)
      .Rows({{-1, 0}, {1, 0}, {-1, 10}, {1, 10}})
      .ResponseValues(0, {1, 2, 3, 4})
      .ResponseValues(1, {5, 6, 7, 9})
      .ResponseValues(2, {0, 1, 0, 1})
      .Build();
  d.PrepareAllAnalyses();
}

TEST(OptimizationGraphData, OptimizationGraphsShowTheDesirability) {
  OoDesign d;
  SmallDesign(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  // Peeking returns an empty pointer until the first request and creates nothing itself, so this
  // check must come before the first GetModelGraphData(true).
  EXPECT_FALSE(o.PeekModelGraphData(true));

  const std::shared_ptr<OoModelGraphData> data = o.GetModelGraphData(true);
  ASSERT_TRUE(data);
  EXPECT_EQ(o.PeekModelGraphData(true), data);
  EXPECT_EQ(o.GetModelGraphData(true), data);  // made once
  EXPECT_EQ(data->GetDesign(), &d);
  EXPECT_EQ(data->GetViewKind(), kGraphViewNumericalOptimization);
  EXPECT_EQ(data->GetResponseKind(), kShowDesirability);
  EXPECT_EQ(data->GetDesirabilityFn(), &o.GetDesirabilityFn());
  EXPECT_EQ(data->GetViewOptionT(), 0);
  EXPECT_TRUE(data->HasRangesPerResponse());
  // One colour range for each of the three responses set up in SmallDesign.
  EXPECT_EQ(data->GetColourRangeCount(), 3u);
  const std::array<double, 4> region = {-1.0, -1.0, 1.0, 1.0};
  EXPECT_EQ(data->GetFactorSettings().triangleView, region);
  EXPECT_TRUE(data->GetFlags().empty());
  // The two kinds are created separately: requesting the optimization data has not made the
  // overlay data.
  EXPECT_FALSE(o.PeekModelGraphData(false));
}

TEST(OptimizationGraphData, MixtureStudyRegionStartsAtZero) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyMixture).Mixture(3).Responses(1).Build();
  // The region depends on the study type alone here; no criteria are rebuilt before the request.
  const std::shared_ptr<OoModelGraphData> data = d.GetOptimization()->GetModelGraphData(true);
  const std::array<double, 4> region = {0.0, 0.0, 1.0, 1.0};
  EXPECT_EQ(data->GetFactorSettings().triangleView, region);
}

TEST(OptimizationGraphData, OverlayGraphsHaveTheirOwnData) {
  OoDesign d;
  SmallDesign(d);
  OoOptimization& o = *d.GetOptimization();
  const std::shared_ptr<OoModelGraphData> overlay = o.GetModelGraphData(false);
  EXPECT_EQ(overlay->GetViewKind(), kGraphViewGraphicalOptimization);
  EXPECT_EQ(overlay->GetResponseKind(), kShowPrediction);
  EXPECT_EQ(overlay->GetDesirabilityFn(), nullptr);
  EXPECT_NE(o.GetModelGraphData(true), overlay);
  // Releasing the models drops both.
  o.ReleaseModels();
  // The test still holds overlay, so these checks show that the optimization gave up its own
  // references, not that the objects were destroyed.
  EXPECT_FALSE(o.PeekModelGraphData(true));
  EXPECT_FALSE(o.PeekModelGraphData(false));
}

TEST(OptimizationGraphData, EveryRequestGivesOneFlagPerSolution) {
  OoDesign d;
  SmallDesign(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  o.GetDesirabilityFn().Rebuild();
  // The criteria, the desirability function and the search variables are set up in this order
  // before solutions are added.
  o.SetupSearchVariables();
  const std::shared_ptr<OoModelGraphData> data = o.GetModelGraphData(true);
  const OoFloatArray widths{2.0, 2.0};
  // Both additions must succeed, because the flag counts of 2 below rest on them.
  ASSERT_TRUE(o.AddSolution(OoFloatArray{0.0, 0.0}, widths, 0.01));
  ASSERT_TRUE(o.AddSolution(OoFloatArray{0.5, -0.5}, widths, 0.01));
  EXPECT_TRUE(data->GetFlags().empty());  // a peek leaves it alone
  EXPECT_TRUE(o.PeekModelGraphData(true)->GetFlags().empty());
  EXPECT_EQ(o.GetModelGraphData(true)->GetFlags().size(), 2u);
  // This is the first overlay request, so the call that creates the data also fills its flags.
  EXPECT_EQ(o.GetModelGraphData(false)->GetFlags().size(), 2u);
  o.ClearSolutions();
  // A request replaces the flags instead of appending to them: with the solutions cleared, the two
  // earlier flags are gone.
  EXPECT_TRUE(o.GetModelGraphData(true)->GetFlags().empty());
}

TEST(OptimizationGraphData, AxesTakeTheFactorGoalLimits) {
  OoDesign d;
  SmallDesign(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  // Factor B's goal over 2..6 actual is -0.6..0.2 coded (x = (B - 5) / 5).
  OoOptiCriterion* b = nullptr;
  // Factor indices start at 0, so index 1 is B. The pointer refers to an element of the
  // optimization's own criteria, so do not rebuild them while b is in use.
  for (OoOptiCriterion& c : o.GetCriteria())
    if (c.GetKind() == kCriterionFactor && c.GetIndex() == 1) b = &c;
  ASSERT_NE(b, nullptr);
  OoOptiGoal goal = b->GetDisplayGoal();
  goal.SetLimits(2.0, 6.0);
  // The goal was edited as a local object; the new limits reach the criterion only through this
  // call.
  b->SetGoal(goal);
  // The limits are applied only while the criterion's model is valid, so this must hold before the
  // axes are set.
  ASSERT_TRUE(b->IsModelValid());

  o.SetGraphAxesToLimits();
  // A peek is enough here, because setting the axes has already created the data.
  const std::shared_ptr<OoModelGraphData> data = o.PeekModelGraphData(true);
  ASSERT_TRUE(data);
  OoAxisSettings axis;
  data->GetAxisSettings(axis, 1);
  EXPECT_NEAR(axis.range.low, -0.6, 1e-12);
  EXPECT_NEAR(axis.range.high, 0.2, 1e-12);
  EXPECT_TRUE(axis.IsChanged(false));
  data->GetAxisSettings(axis, 0);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.0));  // A's goal is its whole range

  // Without a valid model the axis goes back to its default range.
  b->SetModel(nullptr);
  // The second call resets the axis in the same data object, so -0.6..0.2 gives way to the full
  // coded range, which is 0..10 actual.
  o.SetGraphAxesToLimits();
  data->GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.0));
  EXPECT_FALSE(axis.IsChanged(false));
}

}  // namespace
