// The criteria list of a design's optimization: rebuilt, kept in step with
// factors and responses, filtered and named; criterion goal conversions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoCpkModel.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoOptimization.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "optimization/OoResponseModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <armadillo>

#include <cmath>
#include <memory>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MainFrameRecorder;
using testsupport::MessageBoxRecorder;

namespace {

const double M = kMissingValue;

// 8 runs of a 2^3 factorial plus a fourth numeric factor, study type
// response surface, two responses with values 10..17 and 20..27.
void FactorialDesign(OoDesign& d, int factors = 4) {
  std::vector<std::vector<double>> rows(8, std::vector<double>(static_cast<std::size_t>(factors)));
  std::vector<double> first, second;
  for (int r = 0; r < 8; ++r) {
    for (int i = 0; i < factors; ++i) rows[r][i] = (r >> (i % 3)) & 1 ? 1.0 : -1.0;
    first.push_back(10.0 + r);
    second.push_back(20.0 + r);
  }
  DesignBuilder(d)
      .Study(kStudyResponseSurface)
      .Rows(rows)
      .Responses(2)
      .ResponseValues(0, first)
      .ResponseValues(1, second)
      .Blocks(1)
      .Build();
  d.PrepareAllAnalyses();
}

// kind:index of every criterion, in list order.
std::vector<std::pair<int, int>> Layout(const OoOptimization& o) {
  std::vector<std::pair<int, int>> out;
  for (const OoOptiCriterion& c : o.GetCriteria()) out.emplace_back(c.GetKind(), c.GetIndex());
  return out;
}

OoOptiCriterion* FindCriterion(OoOptimization& o, int kind, int index) {
  for (OoOptiCriterion& c : o.GetCriteria())
    if (c.GetKind() == kind && c.GetIndex() == index) return &c;
  return nullptr;
}

OoTransform Make(int kind, double k = 0.0) {
  OoTransform t;
  MakeTransform(t, kind, false, k, 0.0);
  return t;
}

}  // namespace

TEST(OoOptimization, DesignCreatesItAndRebuildLaysOutTheCriteria) {
  OoDesign d;
  ASSERT_TRUE(d.GetOptimization());
  EXPECT_TRUE(d.GetOptimization()->HasNoCriteria());
  FactorialDesign(d);
  d.GetFactor(0)->name = "Temperature";
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0},
                                                     {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(Layout(o), expected);
  EXPECT_EQ(o.GetFactorRangeCount(), 4u);
  EXPECT_EQ(o.GetFactorRange(0).low, -1.0);
  EXPECT_EQ(o.GetFactorRange(0).high, 1.0);

  // A factor criterion: "is in range" over the coded range, actual units on display.
  const OoOptiCriterion& a = o.GetCriteria()[0];
  EXPECT_EQ(a.GetGoal().GetKind(), kGoalInRange);
  EXPECT_EQ(a.GetGoal().GetCoding(), 1);
  EXPECT_EQ(a.GetDisplayGoal().GetCoding(), 0);
  EXPECT_EQ(a.GetLimits(), OoFloatRange(-1.0, 1.0));
  EXPECT_EQ(a.GetDisplayGoal().GetLimits(), OoFloatRange(d.GetFactor(0)->low, d.GetFactor(0)->high));
  OoFloatArray point{0.25, 0.0, 0.0, 0.0};
  EXPECT_DOUBLE_EQ(a.GetModelValue(point), 0.25);

  // The response criterion's data range is the observed range, limits too.
  const OoOptiCriterion& r0 = o.GetCriteria()[4];
  EXPECT_EQ(r0.GetGoal().DataRange(), OoFloatRange(10.0, 17.0));
  EXPECT_EQ(r0.GetDisplayGoal().DataRange(), OoFloatRange(10.0, 17.0));

  // Standard-error criteria follow the math preference, whichever way it is
  // set: both are listed, and counted as included only while it is on.
  const OoValue saved = GetMathPrefs().GetValue(OoMathPrefs::kIncludeStdErrorModels);
  for (const bool include : {true, false}) {
    GetMathPrefs().SetValue(OoMathPrefs::kIncludeStdErrorModels, OoValue(include ? 1 : 0));
    o.RebuildCriteria(true);
    EXPECT_EQ(o.GetCriteria()[6].included, include);
    EXPECT_EQ(o.CountCriteria(kFilterStdErrors), 2);
    EXPECT_EQ(o.CountCriteria(kFilterAll), 10);
    EXPECT_EQ(o.CountCriteria(kFilterListed), include ? 10 : 8);
  }
  GetMathPrefs().SetValue(OoMathPrefs::kIncludeStdErrorModels, saved);

  std::vector<std::string> names;
  o.GetCriterionNames(names, kFilterListed);
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "A: Temperature");
}

TEST(OoOptimization, RebuildKeepsGoalsUnlessReset) {
  OoDesign d;
  FactorialDesign(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal g = o.GetCriteria()[1].GetDisplayGoal();
  g.SetKind(kGoalMaximize);
  o.GetCriteria()[1].SetGoal(g);
  ASSERT_EQ(o.GetCriteria()[1].GetGoal().GetKind(), kGoalMaximize);

  // A factor added at the end gets its own criterion; B keeps its goal.
  d.InsertFactors(4, 1);
  o.RebuildCriteria(false);
  EXPECT_EQ(o.GetCriteria()[1].GetGoal().GetKind(), kGoalMaximize);
  ASSERT_NE(FindCriterion(o, 0, 4), nullptr);
  EXPECT_EQ(FindCriterion(o, 0, 4)->GetGoal().GetKind(), kGoalInRange);

  o.RebuildCriteria(true);
  EXPECT_EQ(o.GetCriteria()[1].GetGoal().GetKind(), kGoalInRange);

  // Study type none: nothing rebuilt, the old criteria stay unless reset.
  d.studyType = 0;
  o.RebuildCriteria(false);
  EXPECT_EQ(o.GetCriteria().size(), 11u);
  o.RebuildCriteria(true);
  EXPECT_TRUE(o.HasNoCriteria());
}

TEST(OoOptimization, DeletingFactorsRenumbersTheLaterOnes) {
  OoDesign d;
  FactorialDesign(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal g = o.GetCriteria()[3].GetDisplayGoal();
  g.SetKind(kGoalMinimize);
  o.GetCriteria()[3].SetGoal(g);

  d.DeleteFactors(1, 2);
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(Layout(o), expected);
  EXPECT_EQ(o.GetCriteria()[1].GetGoal().GetKind(), kGoalMinimize);  // was factor 3
  EXPECT_EQ(o.GetFactorRangeCount(), 2u);
  EXPECT_FALSE(o.IsSearchDone());
}

TEST(OoOptimization, AskingAnEmptyListForACriterionThrows) {
  OoDesign d;
  FactorialDesign(d);
  OoOptimization& o = *d.GetOptimization();
  o.ClearCriteria();
  EXPECT_THROW(o.GetCriterion(0, kFilterListed), std::out_of_range);
  o.RebuildCriteria(true);
  EXPECT_EQ(&o.GetCriterion(999, kFilterListed), &o.GetCriteria().front());
}

TEST(OoOptimization, InsertedFactorsMoveTheLaterOnesUp) {
  OoDesign d;
  FactorialDesign(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal g = o.GetCriteria()[1].GetDisplayGoal();  // factor 1
  g.SetKind(kGoalMinimize);
  o.GetCriteria()[1].SetGoal(g);

  d.InsertFactors(1, 2);
  // The goal moved with its factor, now at position 3; a rebuild that keeps
  // goals finds it there and gives the new factors their own.
  const OoOptiCriterion* moved = nullptr;
  for (const OoOptiCriterion& c : o.GetCriteria())
    if (c.GetKind() == kCriterionFactor && c.GetIndex() == 3) moved = &c;
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetGoal().GetKind(), kGoalMinimize);
  EXPECT_EQ(o.GetFactorRangeCount(), 6u);
  o.RebuildCriteria(false);
  for (const OoOptiCriterion& c : o.GetCriteria()) {
    if (c.GetKind() != kCriterionFactor) continue;
    EXPECT_EQ(c.GetGoal().GetKind() == kGoalMinimize, c.GetIndex() == 3) << "factor " << c.GetIndex();
  }
}

TEST(OoOptimization, ResponsesAddedAndDeletedKeepTheGrouping) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal g = FindCriterion(o, 1, 1)->GetDisplayGoal();
  g.SetKind(kGoalMaximize);
  FindCriterion(o, 1, 1)->SetGoal(g);

  // A response inserted between the two gets the free id 2 and its three
  // criteria between theirs.
  d.InsertResponses(1, 1, true);
  ASSERT_EQ(d.GetResponseId(1), 2);
  std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {1, 2},
                                               {2, 2}, {3, 2}, {1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(Layout(o), expected);

  // Deleting the first response drops only its criteria; the goals of the others stay.
  d.DeleteResponses(0, 1, true);
  expected = {{0, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(Layout(o), expected);
  EXPECT_EQ(FindCriterion(o, 1, 1)->GetGoal().GetKind(), kGoalMaximize);

  // Without the flag the criteria are left alone.
  d.DeleteResponses(0, 1, false);
  EXPECT_EQ(Layout(o), expected);
}

TEST(OoOptimization, TransformChangeRefitsTheGoalLimits) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  EXPECT_EQ(o.SetResponseCriterionScale(0, 0), 1);  // no criterion yet
  o.RebuildCriteria(true);

  OoOptiCriterion& r = *FindCriterion(o, 1, 0);
  OoOptiGoal g = r.GetDisplayGoal();
  g.SetKind(kGoalTarget);
  g.SetLimits(12.0, 15.0);
  g.SetTargetValue(13.0);
  r.SetGoal(g);

  // A log transformation: limits that differ from the data range become it,
  // the target its middle, and the working goal follows.
  d.SetResponseTransform(0, Make(kTransformNaturalLog));
  EXPECT_EQ(r.GetDisplayGoal().GetLimits(), OoFloatRange(10.0, 17.0));
  EXPECT_EQ(r.GetDisplayGoal().GetTargetValue(), 13.5);
  EXPECT_EQ(r.GetGoal().GetLimits(), OoFloatRange(10.0, 17.0));

  // A square root keeps the goal as it is.
  g.SetLimits(12.0, 15.0);
  r.SetGoal(g);
  d.SetResponseTransform(0, Make(kTransformSquareRoot));
  EXPECT_EQ(r.GetDisplayGoal().GetLimits(), OoFloatRange(12.0, 15.0));

  // Reset: data range and limits the observed range, defaults otherwise.
  o.ResetResponseCriterion(0);
  EXPECT_EQ(r.GetDisplayGoal().GetKind(), kGoalNone);
  EXPECT_EQ(r.GetGoal().GetLimits(), OoFloatRange(10.0, 17.0));
  EXPECT_EQ(r.GetDisplayGoal().UsesOriginalScale(), GetResponseScaleMode());
}

TEST(OoOptimization, ResponseGoalConvertsBetweenScales) {
  auto response = std::make_shared<OoResponse>();
  response->SetTransform(Make(kTransformInverse));
  OoOptiCriterion c;
  c.SetResponseModel(response, OoFloatRange());
  ASSERT_EQ(c.GetTransformKind().kind, kTransformInverse);

  // Maximize 2..4 on the original scale is minimize 0.25..0.5 on the transformed one.
  OoOptiGoal s;
  s.SetScale(1);
  s.SetKind(kGoalMaximize);
  s.SetLimits(2.0, 4.0);
  s.SetDataRangeValues(1.0, 5.0);
  s.SetWeights(1.0, 3.0);
  OoOptiGoal t;
  t.SetScale(0);
  c.ConvertGoal(t, s);
  EXPECT_EQ(t.GetKind(), kGoalMinimize);
  EXPECT_DOUBLE_EQ(t.GetLimits().low, 0.25);
  EXPECT_DOUBLE_EQ(t.GetLimits().high, 0.5);
  EXPECT_DOUBLE_EQ(t.DataRange().low, 0.2);
  EXPECT_DOUBLE_EQ(t.DataRange().high, 1.0);
  EXPECT_EQ(t.GetWeights(), std::make_pair(3.0, 1.0));
  EXPECT_EQ(t.UsesOriginalScale(), 0);

  // Back again through the inverse.
  OoOptiGoal back;
  back.SetScale(1);
  c.ConvertGoal(back, t);
  EXPECT_EQ(back.GetKind(), kGoalMaximize);
  EXPECT_DOUBLE_EQ(back.GetLimits().low, 2.0);
  EXPECT_DOUBLE_EQ(back.GetLimits().high, 4.0);

  // Limits outside the domain of the log become missing.
  response->SetTransform(Make(kTransformNaturalLog));
  c.SetResponseModel(response, OoFloatRange());
  s.SetLimits(-1.0, 4.0);
  c.ConvertGoal(t, s);
  EXPECT_TRUE(IsMissing(t.GetLimits().low) && IsMissing(t.GetLimits().high));

  // A missing observed range leaves the criterion without a goal.
  EXPECT_EQ(c.GetGoal().GetKind(), kGoalNone);
}

TEST(OoOptimization, FitGoalToRange) {
  OoOptiCriterion c;
  c.SetKind(kCriterionPoe);
  c.GetGoal().SetKind(kGoalMaximize);
  c.FitGoalToRange(OoFloatRange(2.0, 6.0), nullptr);
  EXPECT_EQ(c.GetGoal().DataRange(), OoFloatRange(2.0, 6.0));
  EXPECT_EQ(c.GetLimits(), OoFloatRange(2.0, 6.0));
  EXPECT_EQ(c.GetGoal().GetKind(), kGoalMaximize);

  // Equal limits are replaced by the range; "in range" keeps them otherwise.
  OoOptiCriterion e;
  e.SetKind(kCriterionPoe);
  e.GetGoal().SetKind(kGoalInRange);
  e.GetGoal().SetLimits(3.0, 3.0);
  e.FitGoalToRange(OoFloatRange(2.0, 6.0), nullptr);
  EXPECT_EQ(e.GetGoal().GetKind(), kGoalInRange);
  EXPECT_EQ(e.GetLimits(), OoFloatRange(2.0, 6.0));
  EXPECT_EQ(e.GetGoal().GetGoalValue(), 4.0);
  e.GetGoal().SetLimits(2.5, 3.0);
  e.FitGoalToRange(OoFloatRange(0.0, 9.0), nullptr);
  EXPECT_EQ(e.GetLimits(), OoFloatRange(2.5, 3.0));
  EXPECT_EQ(e.GetGoal().GetGoalValue(), 2.75);  // the target moved inside the limits

  // Limits that come out equal while the data range has a width: "equal to" that value.
  OoOptiCriterion q;
  q.SetKind(kCriterionPoe);
  q.GetGoal().SetKind(kGoalMaximize);
  q.GetGoal().SetDataRangeValues(1.0, 5.0);
  q.FitGoalToRange(OoFloatRange(3.0, 3.0), nullptr);
  EXPECT_EQ(q.GetGoal().GetKind(), kGoalEqualTo);
  EXPECT_EQ(q.GetGoal().GetGoalValue(), 3.0);

  // A range of zero width leaves no goal.
  OoOptiCriterion z;
  z.SetKind(kCriterionPoe);
  z.GetGoal().SetKind(kGoalMaximize);
  z.FitGoalToRange(OoFloatRange(1.0, 1.0), nullptr);
  EXPECT_EQ(z.GetGoal().GetKind(), kGoalNone);
}

TEST(OoOptimization, CategoricFactorModelGivesTheLevelIndex) {
  OoDesign d;
  FactorialDesign(d, 3);
  d.GetFactor(2)->MakeCategoric(3, true);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  EXPECT_EQ(o.GetFactorRange(2).low, 0.0);
  EXPECT_EQ(o.GetFactorRange(2).high, 2.0);
  OoOptiCriterion* c = FindCriterion(o, 0, 2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetLimits(), OoFloatRange(0.0, 2.0));
  for (int level = 0; level < 3; ++level) {
    OoFloatArray point{0.0, 0.0, static_cast<double>(level)};
    EXPECT_NEAR(c->GetModelValue(point), level, 1e-9) << level;
  }
  // The categoric factor is held at a level per combination, not searched.
  EXPECT_EQ(std::vector<int>(o.GetDiscreteFactors().begin(), o.GetDiscreteFactors().end()), std::vector<int>{2});
  EXPECT_EQ(std::vector<int>(o.GetSearchVariables().begin(), o.GetSearchVariables().end()), (std::vector<int>{0, 1}));
}

TEST(OoOptimization, FiltersAndPositions) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiCriterion& se = *FindCriterion(o, 3, 0);
  se.included = false;
  EXPECT_TRUE(o.PassesFilter(se, kFilterAll));
  EXPECT_TRUE(o.PassesFilter(se, kFilterStdErrors));
  for (int f : {0, 1, 2, 3, 4, 5, 6}) EXPECT_FALSE(o.PassesFilter(se, f)) << f;

  OoOptiCriterion& a = o.GetCriteria()[0];
  OoOptiGoal g = a.GetDisplayGoal();
  g.SetKind(kGoalNone);
  g.SetHideOnReport(1);
  a.SetGoal(g);
  EXPECT_TRUE(o.PassesFilter(a, kFilterInSearch));
  EXPECT_FALSE(o.PassesFilter(a, kFilterReported));
  EXPECT_FALSE(o.PassesFilter(a, kFilterDesirability));
  EXPECT_EQ(o.GetCriterionPosition(a, kFilterReported), -1);
  EXPECT_EQ(o.GetCriterionPosition(o.GetCriteria()[1], kFilterReported), 0);
  EXPECT_EQ(&o.GetCriterion(0, kFilterReported), &o.GetCriteria()[1]);
  EXPECT_EQ(o.FindResponseCriterion(1), FindCriterion(o, 1, 1));
  EXPECT_EQ(o.FindResponseCriterion(9), nullptr);

  // No search yet: no solutions, the current point still answers.
  EXPECT_EQ(o.GetSolutionCount(), 0);
  EXPECT_EQ(&o.GetSolution(-1), &o.GetSolution(5));
  EXPECT_THROW(o.GetSolutionChecked(0), std::out_of_range);
  EXPECT_EQ(o.GetSolutionValue(3), 0.0);
  EXPECT_EQ(o.GetSolutionFactorValue(-1, 7), 0.0);

  // Used factors: a factor "in range" does not count; a maximized one does.
  OoFactorBits bits(2, false);
  o.GetUsedFactors(bits, true);
  EXPECT_EQ(std::vector<bool>(bits.begin(), bits.end()), (std::vector<bool>{false, false}));
  OoOptiGoal up = o.GetCriteria()[1].GetDisplayGoal();
  up.SetKind(kGoalMaximize);
  o.GetCriteria()[1].SetGoal(up);
  o.GetUsedFactors(bits, true);
  EXPECT_EQ(std::vector<bool>(bits.begin(), bits.end()), (std::vector<bool>{false, true}));
}

TEST(OoOptimization, DesirabilityFunctionOverTheCriteria) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoDesirabilityFn& fn = o.GetDesirabilityFn();
  EXPECT_EQ(fn.Evaluate(OoFloatArray{0.0, 0.0}), 1.0);  // nothing listed yet

  // A: maximize over -1..1 (importance 3), B: in range.
  OoOptiGoal g = o.GetCriteria()[0].GetDisplayGoal();
  g.SetKind(kGoalMaximize);
  o.GetCriteria()[0].SetGoal(g);
  fn.Rebuild();
  ASSERT_EQ(fn.GetListed().size(), 2u);
  EXPECT_DOUBLE_EQ(fn.GetExponents()[0], 1.0);  // the only weighted goal
  EXPECT_DOUBLE_EQ(fn.GetExponents()[1], 1.0);  // in range
  EXPECT_DOUBLE_EQ(fn.Evaluate(OoFloatArray{0.0, 0.0}), 0.5);
  EXPECT_DOUBLE_EQ(fn.Evaluate(OoFloatArray{0.0, 2.0}), 0.0);
  EXPECT_DOUBLE_EQ(fn.EvaluatePenalized(OoFloatArray{0.0, 2.0}, 1.0), -1.5);

  // A copy of the optimization lists nothing until rebuilt.
  OoOptimization copy(o, &d);
  EXPECT_EQ(copy.GetCriteria().size(), o.GetCriteria().size());
  EXPECT_EQ(copy.GetDesirabilityFn().Evaluate(OoFloatArray{0.0, 2.0}), 1.0);
}

TEST(OoOptimization, ChangeBookkeepingRebuildsWithDefaultGoals) {
  MainFrameRecorder quiet;
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal g = o.GetCriteria()[0].GetDisplayGoal();
  g.SetKind(kGoalMaximize);
  o.GetCriteria()[0].SetGoal(g);
  for (auto& f : d.factors) f->changeFlag1 = f->changeFlag2 = f->changeFlag3 = false;
  for (auto& r : d.responses) r->changeFlag1 = r->changeFlag2 = r->changeFlag3 = false;
  d.GetBlockFactor()->changeFlag1 = d.GetBlockFactor()->changeFlag2 = false;
  d.pendingPreparation = false;

  // A changed response alone: the goals stay, the response's transformation is reset.
  d.GetResponse(0)->changeFlag2 = true;
  bool changed = false, redo = false, third = false;
  std::vector<bool> responses;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_FALSE(redo);
  EXPECT_EQ(o.GetCriteria()[0].GetGoal().GetKind(), kGoalMaximize);

  // A factor's second flag redoes everything: every goal back to its default.
  d.GetFactor(1)->changeFlag2 = true;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_TRUE(redo);
  EXPECT_EQ(o.GetCriteria()[0].GetGoal().GetKind(), kGoalInRange);
  EXPECT_EQ(o.GetCriteria().size(), 8u);
}

TEST(OoOptimization, ClearingTheDesignClearsTheCriteria) {
  OoDesign d;
  FactorialDesign(d, 2);
  d.GetOptimization()->RebuildCriteria(true);
  ASSERT_FALSE(d.GetOptimization()->HasNoCriteria());
  d.Clear();
  EXPECT_TRUE(d.GetOptimization()->HasNoCriteria());
}

TEST(OoOptimization, FactorsInNoModelAreHeldAtTheirMiddle) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoUserModel model;
  model.AddTerm(OoModelTerm("A"));
  for (int r = 0; r < 2; ++r) d.GetResponse(r)->SetModel(model);

  o.UpdateFactorUsage();
  const OoOptiCriterion& b = o.GetCriteria()[1];
  EXPECT_TRUE(b.notInModel);
  EXPECT_TRUE(o.factorNotInModel);
  EXPECT_EQ(b.GetGoal().GetKind(), kGoalEqualTo);
  EXPECT_EQ(b.GetGoal().GetGoalValue(), 0.0);
  EXPECT_FALSE(o.GetCriteria()[0].notInModel);
  std::vector<std::string> names;
  o.GetCriterionNames(names, kFilterListed);
  EXPECT_EQ(names[1].substr(0, 4), "* B:");

  model.AddTerm(OoModelTerm("B"));
  for (int r = 0; r < 2; ++r) d.GetResponse(r)->SetModel(model);
  o.UpdateFactorUsage();
  EXPECT_FALSE(b.notInModel);
  EXPECT_EQ(b.GetGoal().GetKind(), kGoalInRange);
}

// Criteria as a design file gives them back: B held equal to 0.5 with its
// flag not yet set. Out of every model again, B stays at 0.5.
TEST(OoOptimization, AFactorHeldAtAValueKeepsItWhenFoundInNoModel) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal held = o.GetCriteria()[1].GetGoal();
  held.SetKind(kGoalEqualTo);
  held.SetTargetValue(0.5);
  ASSERT_TRUE(o.SetCriterionActive(kCriterionFactor, 1, false, held));
  OoUserModel model;
  model.AddTerm(OoModelTerm("A"));
  for (int r = 0; r < 2; ++r) d.GetResponse(r)->SetModel(model);
  o.UpdateFactorUsage();
  const OoOptiCriterion& b = o.GetCriteria()[1];
  EXPECT_TRUE(b.notInModel);
  EXPECT_EQ(b.GetGoal().GetKind(), kGoalEqualTo);
  EXPECT_EQ(b.GetGoal().GetGoalValue(), 0.5);
}

TEST(OoOptimization, FactorValueChecks) {
  MessageBoxRecorder shown;
  OoDesign d;
  FactorialDesign(d, 3);
  d.GetFactor(2)->MakeCategoric(3, true);
  OoOptimization& o = *d.GetOptimization();
  EXPECT_TRUE(o.CheckFactorValue(0, 0.5));
  EXPECT_TRUE(o.CheckFactorValue(2, 2.0));
  EXPECT_FALSE(o.CheckFactorValue(2, 3.0));
  EXPECT_FALSE(o.CheckFactorValue(0, 1e6));
  d.GetFactor(2)->MakeCategoric(1, true);
  EXPECT_FALSE(o.CheckFactorValue(2, 1.0));
  EXPECT_EQ(shown.Ids(), (std::vector<int>{61, 81, 129}));
}

// A factor without a name is named by its letter in the range message.
TEST(OoOptimization, AFactorValueMessageNamesAnUnnamedFactorByItsLetter) {
  MessageBoxRecorder shown;
  OoDesign d;
  FactorialDesign(d, 3);
  d.GetFactor(2)->MakeCategoric(3, true);
  d.GetFactor(2)->name = "";
  OoOptimization& o = *d.GetOptimization();
  EXPECT_FALSE(o.CheckFactorValue(2, 3.0));
  EXPECT_EQ(shown.Texts(), std::vector<std::string>{"Value [3] is outside valid range [0 .. 2] for factor C."});
}

TEST(OoOptimization, DisplayRecordAndDesignRuns) {
  OoDesign d;
  FactorialDesign(d, 2);
  d.GetFactor(0)->SetNumericRange(100.0, 200.0);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiCriterion& a = o.GetCriteria()[0];
  OoOptiGoal g = a.GetDisplayGoal();
  g.SetKind(kGoalTarget);
  g.SetTargetValue(175.0);
  a.SetGoal(g);
  EXPECT_DOUBLE_EQ(a.GetGoal().GetGoalValue(), 0.5);  // coded

  OoOptiDisplayRecord record;
  const double shownValue = a.FillDisplayRecord(record);
  EXPECT_EQ(record.goal.GetCoding(), GetDisplayCodingForKind(kFactorNumeric));
  if (record.goal.GetCoding() == kCodingActual) {
    EXPECT_DOUBLE_EQ(shownValue, 175.0);
    EXPECT_EQ(record.factorRange, OoFloatRange(100.0, 200.0));
  }
  EXPECT_EQ(record.validationMessage, 81);
  EXPECT_EQ(record.criterionKind, kCriterionFactor);

  o.FillDesignRuns();
  EXPECT_EQ(o.GetDesignRunCount(), 8);
  OoFloatArray point;
  o.GetDesignRunPoint(3, point);
  EXPECT_EQ(point.size(), 2u);
}

TEST(OoOptimization, MixtureGoalsMustLeaveRoomForTheTotal) {
  MessageBoxRecorder shown;
  OoDesign d;
  d.studyType = 3;
  d.SetSize(3, 0);
  d.mixtureTotal = 1.0;
  for (int i = 0; i < 3; ++i) {
    OoFactor& f = *d.GetFactor(i);
    f.kind = kFactorMixture;
    f.low = 0.0;
    f.high = 1.0;
  }
  d.SetComponentTotal(0, 1.0);
  d.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  ASSERT_EQ(o.GetCriteria().size(), 3u);
  EXPECT_EQ(std::vector<int>(o.GetMixtureComponents().begin(), o.GetMixtureComponents().end()),
            (std::vector<int>{0, 1, 2}));
  // The last component follows from the others.
  EXPECT_EQ(std::vector<int>(o.GetSearchVariables().begin(), o.GetSearchVariables().end()), (std::vector<int>{0, 1}));

  auto setEqual = [&](int i, double x) {
    OoOptiGoal& g = o.GetCriteria()[static_cast<std::size_t>(i)].GetGoal();
    g.SetKind(kGoalEqualTo);
    g.SetTargetValue(x);
  };
  setEqual(0, 0.3);
  setEqual(1, 0.3);
  EXPECT_TRUE(o.ValidateGoals(kFilterListed, 0));
  EXPECT_TRUE(shown.boxes.empty());

  setEqual(0, 0.6);
  setEqual(1, 0.6);
  EXPECT_FALSE(o.ValidateGoals(kFilterListed, 0));
  EXPECT_EQ(shown.Ids(), std::vector<int>{126});
}

TEST(OoOptimization, ResponseCriterionEvaluatesTheFittedModel) {
  OoDesign d;
  FactorialDesign(d, 2);
  // Response 0 is fitted as 13.5 + 2 A.
  OoResponse& r = *d.GetResponse(0);
  const OoModelSpace space(&d);
  r.BindModelSpace(&space);
  OoUserModel model;
  model.AddTerm(OoModelTerm(OoTerm()));
  model.AddTerm(OoModelTerm("A"));
  r.GetCompModel()->SetModel(model);
  r.GetCompModel()->SetCoefficients(OoFloatArray{13.5, 2.0});
  r.ConnectModels(false, true);
  ASSERT_TRUE(r.GetResponseModel()->IsValid());

  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiCriterion& c = *o.FindResponseCriterion(0);
  ASSERT_TRUE(c.IsModelValid());
  EXPECT_DOUBLE_EQ(c.GetModelValue(OoFloatArray{1.0, 0.0}), 15.5);
  EXPECT_TRUE(o.PassesFilter(c, kFilterResponseModels));
  EXPECT_FALSE(o.PassesFilter(*o.FindResponseCriterion(1), kFilterResponseModels));  // not fitted

  // Maximize over the observed range 10..17: at A = 0.25 the prediction is 14.
  OoOptiGoal g = c.GetDisplayGoal();
  g.SetKind(kGoalMaximize);
  c.SetGoal(g);
  EXPECT_EQ(c.GetLimits(), OoFloatRange(10.0, 17.0));
  EXPECT_NEAR(c.GetDesirability(OoFloatArray{0.25, 0.0}, true), 4.0 / 7.0, 1e-12);
  EXPECT_TRUE(o.IsResponseInDesirability(0));
  o.GetDesirabilityFn().Rebuild();
  // Listed: factors A and B ("in range") and the response.
  EXPECT_EQ(o.GetDesirabilityFn().GetListed().size(), 3u);
  EXPECT_NEAR(o.GetDesirabilityFn().Evaluate(OoFloatArray{0.25, 0.0}), 4.0 / 7.0, 1e-12);
}

TEST(OoOptimization, OverallDesirabilityWeighsByImportance) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  // A: maximize, importance 5 (stored 4); B: minimize, importance 1 (stored 0). R = 6.
  OoOptiGoal a = o.GetCriteria()[0].GetDisplayGoal();
  a.SetKind(kGoalMaximize);
  a.SetImportance(4);
  o.GetCriteria()[0].SetGoal(a);
  OoOptiGoal b = o.GetCriteria()[1].GetDisplayGoal();
  b.SetKind(kGoalMinimize);
  b.SetImportance(0);
  o.GetCriteria()[1].SetGoal(b);
  OoDesirabilityFn& fn = o.GetDesirabilityFn();
  fn.Rebuild();
  ASSERT_EQ(fn.GetListed().size(), 2u);
  EXPECT_DOUBLE_EQ(fn.GetExponents()[0], 5.0 / 6.0);
  EXPECT_DOUBLE_EQ(fn.GetExponents()[1], 1.0 / 6.0);
  // A = 0: d = 0.5; B = 0.5: d = (0.5 - 1) / (-1 - 1) = 0.25.
  // D = 0.5^(5/6) 0.25^(1/6) = 0.5^(7/6).
  EXPECT_NEAR(fn.Evaluate(OoFloatArray{0.0, 0.5}), std::pow(0.5, 7.0 / 6.0), 1e-12);
  EXPECT_NEAR(fn.EvaluatePenalized(OoFloatArray{0.0, 0.5}, 1.0), std::pow(0.5, 7.0 / 6.0), 1e-12);
  // A below its lower end: D = 0; the penalty (-1.5 - -1) / 2 = 0.25 is subtracted.
  EXPECT_EQ(fn.Evaluate(OoFloatArray{-1.5, 0.5}), 0.0);
  EXPECT_NEAR(fn.EvaluatePenalized(OoFloatArray{-1.5, 0.5}, 2.0), -0.5, 1e-12);
}

TEST(OoOptimization, StructuralChangesDropTheDesirabilityListing) {
  OoDesign d;
  FactorialDesign(d, 4);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoDesirabilityFn& fn = o.GetDesirabilityFn();
  fn.Rebuild();
  ASSERT_EQ(fn.GetListed().size(), 4u);  // the four factors, "in range"
  // The listed positions would point past the end (or at other criteria) after the list changed;
  // the function lists nothing until it is rebuilt.
  o.DeleteFactors(1, 2);
  EXPECT_TRUE(fn.GetListed().empty());
  EXPECT_EQ(fn.Evaluate(OoFloatArray{0.0, 0.0}), 1.0);
  fn.Rebuild();
  EXPECT_EQ(fn.GetListed().size(), 2u);
  o.ClearCriteria();
  EXPECT_TRUE(fn.GetListed().empty());
  EXPECT_EQ(fn.Evaluate(OoFloatArray{0.0, 0.0, 0.0, 0.0}), 1.0);

  OoDesign e;
  FactorialDesign(e, 2);
  OoOptimization& p = *e.GetOptimization();
  p.RebuildCriteria(true);
  p.GetDesirabilityFn().Rebuild();
  ASSERT_FALSE(p.GetDesirabilityFn().GetListed().empty());
  p.DeleteResponses(0, 1);
  EXPECT_TRUE(p.GetDesirabilityFn().GetListed().empty());
  p.GetDesirabilityFn().Rebuild();
  ASSERT_FALSE(p.GetDesirabilityFn().GetListed().empty());
  p.RebuildCriteria(false);
  EXPECT_TRUE(p.GetDesirabilityFn().GetListed().empty());
  p.GetDesirabilityFn().Rebuild();
  ASSERT_FALSE(p.GetDesirabilityFn().GetListed().empty());
  p.AddResponseCriteria(0, 1, false);
  EXPECT_TRUE(p.GetDesirabilityFn().GetListed().empty());
}

TEST(OoOptimization, ARenumberedFactorCriterionReadsItsNewPosition) {
  OoDesign d;
  FactorialDesign(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  d.DeleteFactors(1, 2);
  // The criterion of the old factor 3 is now factor 1's: its model reads entry 1 of a two-factor point.
  const OoOptiCriterion& c = o.GetCriteria()[1];
  ASSERT_EQ(c.GetIndex(), 1);
  EXPECT_DOUBLE_EQ(c.GetModelValue(OoFloatArray{0.3, 0.7}), 0.7);
  EXPECT_DOUBLE_EQ(o.GetCriteria()[0].GetModelValue(OoFloatArray{0.3, 0.7}), 0.3);
  OoFactorBits bits(2, false);
  c.GetModel()->GetUsedFactors(bits, true);
  EXPECT_EQ(std::vector<bool>(bits.begin(), bits.end()), (std::vector<bool>{false, true}));
}

TEST(OoOptimization, FactorGoalConvertsBetweenCodings) {
  OoDesign d;
  FactorialDesign(d, 2);
  d.GetFactor(0)->SetNumericRange(100.0, 200.0);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiCriterion& a = o.GetCriteria()[0];
  ASSERT_EQ(a.GetDisplayGoal().GetCoding(), kCodingActual);
  ASSERT_EQ(a.GetGoal().GetCoding(), kCodingCoded);
  EXPECT_EQ(a.GetSourceName(), d.GetFactor(0)->name);

  // Actual x maps to coded (x - 150) / 50; 200 + 1e-10 lands within 3e-12 of 1 and snaps to it.
  OoOptiGoal s = a.GetDisplayGoal();
  s.SetKind(kGoalMaximize);
  s.SetLimits(120.0, 200.0 + 1e-10);
  s.SetWeights(2.0, 0.5);
  s.SetImportance(4);
  s.SetIntervalFlag(1);
  s.SetSecondIntervalFlag(1);
  s.SetIntervalType(2);
  s.SetHideOnReport(1);
  s.SetRestrictDiscrete(true);
  a.SetGoal(s);
  const OoOptiGoal& g = a.GetGoal();
  EXPECT_EQ(g.GetKind(), kGoalMaximize);
  EXPECT_DOUBLE_EQ(g.GetLimits().low, -0.6);
  EXPECT_EQ(g.GetLimits().high, 1.0);
  EXPECT_EQ(g.GetGoalValue(), 1.0);
  EXPECT_EQ(g.DataRange(), OoFloatRange(-1.0, 1.0));
  EXPECT_EQ(g.GetWeights(), std::make_pair(2.0, 0.5));
  EXPECT_EQ(g.GetImportance(), 4);
  EXPECT_EQ(g.GetIntervalFlag(), 0);
  EXPECT_EQ(g.GetSecondIntervalFlag(), 0);
  EXPECT_EQ(g.GetIntervalType(), 0);
  EXPECT_EQ(g.GetHideOnReport(), 1);
  EXPECT_TRUE(g.GetRestrictDiscrete());
  EXPECT_EQ(g.GetCoding(), kCodingCoded);

  // Limits given high to low come out in order, and maximize becomes minimize.
  s.SetLimits(180.0, 120.0);
  a.SetGoal(s);
  EXPECT_EQ(a.GetGoal().GetKind(), kGoalMinimize);
  EXPECT_DOUBLE_EQ(a.GetLimits().low, -0.6);
  EXPECT_DOUBLE_EQ(a.GetLimits().high, 0.6);

  // Working values shown in the display coding of process factors.
  OoDisplaySettingsScope keep;
  SetProcessDisplayCoding(kCodingActual);
  EXPECT_DOUBLE_EQ(a.ToDisplayUnits(0.5), 175.0);
  EXPECT_EQ(a.FormatDisplayValue(0.5), "175");
  SetProcessDisplayCoding(kCodingCoded);
  EXPECT_EQ(a.ToDisplayUnits(0.5), 0.5);
  // Response criteria are shown as evaluated.
  OoOptiCriterion& r = *o.FindResponseCriterion(0);
  EXPECT_EQ(r.ToDisplayUnits(0.5), 0.5);
  EXPECT_EQ(r.GetSourceName(), d.GetResponse(0)->name);
  EXPECT_EQ(OoOptiCriterion().GetSourceName(), "");
}

TEST(OoOptimization, OnlyFirstGroupComponentsAtZeroStopTheRamp) {
  OoDesign d;
  d.studyType = 3;
  d.SetSize(3, 0);
  d.mixtureTotal = 1.0;
  for (int i = 0; i < 3; ++i) {
    OoFactor& f = *d.GetFactor(i);
    f.kind = kFactorMixture;
    f.low = 0.0;
    f.high = 1.0;
  }
  d.SetComponentTotal(0, 1.0);
  d.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiCriterion& c = o.GetCriteria()[0];
  ASSERT_EQ(c.GetFactorType(), kFactorMixture);
  const OoFloatArray atZero{0.0, 0.5, 0.5};
  // A ramp over (-1, 1) would give 0.5 at 0; a first-group component at 0 is 0 under maximize and
  // target, 1 under minimize and in range.
  struct Case {
    int kind;
    double expected;
  };
  const Case cases[] = {{kGoalMaximize, 0.0}, {kGoalTarget, 0.0}, {kGoalMinimize, 1.0}, {kGoalInRange, 1.0}};
  OoOptiGoal& g = c.GetGoal();
  for (const Case& k : cases) {
    g.SetKind(k.kind);
    g.SetLimits(-1.0, 1.0);
    g.SetTargetValue(0.5);
    EXPECT_EQ(c.GetDesirability(atZero, true), k.expected) << k.kind;
  }
  // A component of the second group is an ordinary variable here.
  d.GetFactor(0)->kind = kFactorMixture2;
  c.SetFactorModel(d.GetFactorShared(0), 0, OoFloatRange(0.0, 1.0), d);
  ASSERT_EQ(c.GetFactorType(), kFactorMixture2);
  g.SetKind(kGoalMaximize);
  g.SetLimits(-1.0, 1.0);
  EXPECT_DOUBLE_EQ(c.GetDesirability(atZero, true), 0.5);
  g.SetKind(kGoalMinimize);
  EXPECT_DOUBLE_EQ(c.GetDesirability(atZero, true), 0.5);
}

TEST(OoOptimization, ResponseCriterionScalesAndCpkLimits) {
  OoDesign d;
  FactorialDesign(d, 2);
  // Response 0 analysed as ln(y) = 1 + 0.5 A.
  OoResponse& r = *d.GetResponse(0);
  r.SetTransform(Make(kTransformNaturalLog));
  const OoModelSpace space(&d);
  r.BindModelSpace(&space);
  OoUserModel model;
  model.AddTerm(OoModelTerm(OoTerm()));
  model.AddTerm(OoModelTerm("A"));
  r.GetCompModel()->SetModel(model);
  r.GetCompModel()->SetCoefficients(OoFloatArray{1.0, 0.5});
  r.ConnectModels(false, true);

  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiCriterion& c = *o.FindResponseCriterion(0);
  ASSERT_TRUE(c.IsModelValid());
  const int before = SetResponseScaleMode(1);
  OoOptiGoal& working = c.GetGoal();
  working.SetScale(0);
  EXPECT_NEAR(c.GetModelValue(OoFloatArray{1.0, 0.0}), 1.5, 1e-12);
  EXPECT_EQ(GetResponseScaleMode(), 1);  // restored
  SetResponseScaleMode(0);
  working.SetScale(1);
  EXPECT_NEAR(c.GetModelValue(OoFloatArray{1.0, 0.0}), std::exp(1.5), 1e-9);
  EXPECT_EQ(GetResponseScaleMode(), 0);

  // A goal set on a response also gives the response's Cpk model its limits (stored transformed).
  OoOptiGoal s;
  s.SetScale(1);
  s.SetKind(kGoalCpk);
  s.SetLimits(std::exp(2.0), std::exp(3.0));
  c.SetGoal(s);
  const auto& cpk = *r.GetCpkModelSlot();
  ASSERT_TRUE(cpk);
  EXPECT_NEAR(cpk->GetSpecLimits(0).low, 2.0, 1e-12);
  EXPECT_NEAR(cpk->GetSpecLimits(0).high, 3.0, 1e-12);
  EXPECT_TRUE(c.GetGoal().Equals(s));
  EXPECT_TRUE(c.GetDisplayGoal().Equals(s));
  SetResponseScaleMode(before);
}

TEST(OoOptimization, DesirabilityOfASingleListedCriterion) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal a = o.GetCriteria()[0].GetDisplayGoal();
  a.SetKind(kGoalMaximize);
  o.GetCriteria()[0].SetGoal(a);
  OoOptiGoal b = o.GetCriteria()[1].GetDisplayGoal();
  b.SetKind(kGoalNone);
  o.GetCriteria()[1].SetGoal(b);
  OoDesirabilityFn& fn = o.GetDesirabilityFn();
  fn.Rebuild();
  ASSERT_EQ(fn.GetListed().size(), 1u);
  EXPECT_EQ(fn.GetExponents()[0], 1.0);  // (2 + 1) / 3
  EXPECT_EQ(fn.GetName(), "Desirability Function");
  // A at its lower limit -1: d = 0; halfway: 0.5.
  EXPECT_EQ(fn.Evaluate(OoFloatArray{-1.0, 0.0}), 0.0);
  EXPECT_EQ(fn.EvaluateWithoutIntervals(OoFloatArray{-1.0, 0.0}), 0.0);
  EXPECT_DOUBLE_EQ(fn.Evaluate(OoFloatArray{0.0, 0.0}), 0.5);
  const std::unique_ptr<OoFn> copy(fn.Clone());
  EXPECT_DOUBLE_EQ(copy->Evaluate(OoFloatArray{0.0, 0.0}), 0.5);
  EXPECT_EQ(copy->Evaluate(OoFloatArray{-1.0, 0.0}), 0.0);
  // Below the ramp the penalty pulls the search back: (-1 - -2) / 2.
  EXPECT_DOUBLE_EQ(fn.EvaluatePenalized(OoFloatArray{-2.0, 0.0}, 3.0), -1.5);
}

namespace {

// Three components 0..1 of one mixture with total 1, and its four runs
// (vertices and centroid).
void ThreeComponentMixture(OoDesign& d) {
  DesignBuilder(d)
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Build();
  d.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
}

}  // namespace

TEST(OoOptimization, TheDependentComponentCompletesTheMixture) {
  OoDesign d;
  ThreeComponentMixture(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  ASSERT_EQ(std::vector<int>(o.GetSearchVariables().begin(), o.GetSearchVariables().end()), (std::vector<int>{0, 1}));
  EXPECT_EQ(o.GetVariableCount(), 2);
  EXPECT_EQ(o.GetVariableName(1), "B");
  double low = 0.0;
  double high = 0.0;
  o.GetBounds(0, low, high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(0.0, 1.0));  // the runs' range
  EXPECT_EQ(o.GetTolerance(), 1e-6);
  EXPECT_EQ(o.GetMaxIterations(), 5000);

  // 0.7 + 0.5 overfill the total: both scaled by 1 / 1.2, the third takes the rest.
  OoFloatArray point{0.7, 0.5, 0.9};
  o.CompleteMixture(point);
  EXPECT_NEAR(point[0], 0.7 / 1.2, 1e-12);  // 0.583333
  EXPECT_NEAR(point[1], 0.5 / 1.2, 1e-12);  // 0.416667
  EXPECT_NEAR(point[2], 0.0, 1e-12);
  // Room left: the third component makes up 1.
  OoFloatArray inside{0.2, 0.3, 0.0};
  o.CompleteMixture(inside);
  EXPECT_NEAR(inside[2], 0.5, 1e-12);

  // A discrete last component: the dependent one is the last free component.
  OoOptiGoal& c = o.GetCriteria()[2].GetGoal();
  c.SetKind(kGoalEqualTo);
  c.SetTargetValue(0.2);
  o.SetupSearchVariables();
  EXPECT_EQ(std::vector<int>(o.GetSearchVariables().begin(), o.GetSearchVariables().end()), std::vector<int>{0});
  EXPECT_EQ(std::vector<int>(o.GetDiscreteFactors().begin(), o.GetDiscreteFactors().end()), std::vector<int>{2});
  EXPECT_EQ(o.GetDiscreteValues()[0], 0.2);
  OoFloatArray full;
  o.ToFactorPoint(OoFloatArray{0.5}, full);
  EXPECT_NEAR(full[0], 0.5, 1e-12);
  EXPECT_NEAR(full[1], 0.3, 1e-12);
  EXPECT_NEAR(full[2], 0.2, 1e-12);
}

TEST(OoOptimization, ApplyConstraintsScalesOnlyAnOverfilledVertex) {
  OoDesign d;
  ThreeComponentMixture(d);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoFloatArray under{0.5, 0.3};
  o.ApplyConstraints(under);
  EXPECT_EQ(under, (OoFloatArray{0.5, 0.3}));
  OoFloatArray over{0.75, 0.5};  // 1.25: each scaled by 0.8
  o.ApplyConstraints(over);
  EXPECT_NEAR(over[0], 0.6, 1e-12);
  EXPECT_NEAR(over[1], 0.4, 1e-12);

  // Without mixture components nothing changes.
  OoDesign p;
  FactorialDesign(p, 2);
  p.GetOptimization()->RebuildCriteria(true);
  OoFloatArray vertex{0.9, 0.9};
  p.GetOptimization()->ApplyConstraints(vertex);
  EXPECT_EQ(vertex, (OoFloatArray{0.9, 0.9}));
}

TEST(OoOptimization, TheObjectiveIsThePenalizedDesirability) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal a = o.GetCriteria()[0].GetDisplayGoal();
  a.SetKind(kGoalMaximize);
  o.GetCriteria()[0].SetGoal(a);
  o.GetDesirabilityFn().Rebuild();
  o.SetupSearchVariables();
  // A maximized over -1..1 and B in range: D = 0.75 at A = 0.5; outside the search range 1e10.
  EXPECT_DOUBLE_EQ(o.Objective(OoFloatArray{0.5, 0.0}), -0.75);
  EXPECT_EQ(o.Objective(OoFloatArray{1.5, 0.0}), 1e10);
  EXPECT_EQ(o.Objective(OoFloatArray{0.0, -1.0 - 1e-9}), 1e10);
}

TEST(OoOptimization, SolutionsKeepTheBestDistinctPoints) {
  OoDesign d;
  FactorialDesign(d, 2);
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal a = o.GetCriteria()[0].GetDisplayGoal();
  a.SetKind(kGoalMaximize);
  o.GetCriteria()[0].SetGoal(a);
  o.GetDesirabilityFn().Rebuild();
  o.SetupSearchVariables();
  const OoFloatArray widths{2.0, 2.0};

  // The record of a point: both factor criteria reported, d(A) = (x + 1) / 2, B in range.
  OoOptiSolution record;
  ASSERT_TRUE(o.EvaluatePoint(OoFloatArray{0.5, 0.25}, record));
  EXPECT_EQ(record.values.size(), o.GetCriteria().size());
  EXPECT_DOUBLE_EQ(record.values[0], 0.5);
  EXPECT_DOUBLE_EQ(record.values[1], 0.25);
  EXPECT_DOUBLE_EQ(record.desirabilities[0], 0.75);
  EXPECT_DOUBLE_EQ(record.desirabilities[1], 1.0);
  EXPECT_DOUBLE_EQ(record.overall, 0.75);
  EXPECT_DOUBLE_EQ(record.overallWithoutIntervals, 0.75);
  ASSERT_TRUE(o.EvaluateCurrentPoint(OoFloatArray{0.0, 0.0}));
  EXPECT_DOUBLE_EQ(o.GetSolutionValue(-1), 0.5);

  // A duplicate (|0.001| x 2 <= 0.01) that is better replaces the kept one in place and answers false.
  EXPECT_TRUE(o.AddSolution(OoFloatArray{0.0, 0.0}, widths, 0.01));
  EXPECT_FALSE(o.AddSolution(OoFloatArray{0.001, 0.0}, widths, 0.01));
  ASSERT_EQ(o.GetSolutionCount(), 1);
  EXPECT_DOUBLE_EQ(o.GetSolutionFactorValue(0, 0), 0.001);
  EXPECT_DOUBLE_EQ(o.GetSolutionValue(0), 0.5005);
  // A worse duplicate changes nothing.
  EXPECT_FALSE(o.AddSolution(OoFloatArray{-0.001, 0.0}, widths, 0.01));
  EXPECT_DOUBLE_EQ(o.GetSolutionFactorValue(0, 0), 0.001);

  // A full list: a distinct newcomer equal to the worst replaces the first worst; a worse one is refused.
  const OoValue cap = GetMathPrefs().GetValue(OoMathPrefs::kMaxOptSolns);
  GetMathPrefs().SetValue(OoMathPrefs::kMaxOptSolns, OoValue(3));
  EXPECT_TRUE(o.AddSolution(OoFloatArray{-0.5, 0.0}, widths, 0.01));  // 0.25
  EXPECT_TRUE(o.AddSolution(OoFloatArray{0.5, 0.0}, widths, 0.01));   // 0.75
  ASSERT_EQ(o.GetSolutionCount(), 3);
  EXPECT_TRUE(o.AddSolution(OoFloatArray{-0.5, 0.5}, widths, 0.01));  // 0.25 again
  EXPECT_EQ(o.GetSolutionCount(), 3);
  EXPECT_DOUBLE_EQ(o.GetSolutionFactorValue(1, 1), 0.5);
  EXPECT_FALSE(o.AddSolution(OoFloatArray{-0.9, 0.0}, widths, 0.01));  // 0.05
  EXPECT_EQ(o.GetSolutionCount(), 3);
  GetMathPrefs().SetValue(OoMathPrefs::kMaxOptSolns, cap);

  // With no search variables every point is added, duplicates included.
  OoOptiGoal held = o.GetCriteria()[0].GetDisplayGoal();
  held.SetKind(kGoalEqualTo);
  held.SetTargetValue(0.0);
  o.GetCriteria()[0].SetGoal(held);
  OoOptiGoal heldB = o.GetCriteria()[1].GetDisplayGoal();
  heldB.SetKind(kGoalEqualTo);
  heldB.SetTargetValue(0.0);
  o.GetCriteria()[1].SetGoal(heldB);
  o.SetupSearchVariables();
  ASSERT_EQ(o.GetVariableCount(), 0);
  o.ClearSolutions();
  EXPECT_TRUE(o.AddSolution(OoFloatArray{0.0, 0.0}, widths, 0.01));
  EXPECT_TRUE(o.AddSolution(OoFloatArray{0.0, 0.0}, widths, 0.01));
  EXPECT_EQ(o.GetSolutionCount(), 2);
}

TEST(OoOptimization, DisplayRecordChecksTheTransformDomain) {
  OoOptiDisplayRecord record;
  record.transform = Make(kTransformNaturalLog);
  record.goal.SetScale(1);
  record.goal.SetKind(kGoalInRange);
  record.goal.SetLimits(1.0, 5.0);
  std::string message;
  EXPECT_TRUE(record.CheckTransformDomain(message));
  EXPECT_TRUE(message.empty());
  record.goal.SetOverlayLimits(-2.0, kMissingValue);  // no logarithm of -2
  EXPECT_FALSE(record.CheckTransformDomain(message));
  EXPECT_EQ(message, record.transform.GetName());
  // On the transformed scale any value has an image back.
  record.goal.SetScale(0);
  EXPECT_TRUE(record.CheckTransformDomain(message));
}

TEST(OoOptimization, IntervalGoalsJudgeTheIntervalEnds) {
  // The mean is 10 everywhere; an intercept-only fit with (X'X)^-1 = 0.25, error variance 4 and
  // 10 residual degrees of freedom gives a standard error of 1; a criterion's interval ends are
  // one-sided, so each lies t = 1.81246112281168 away (R: qt(0.95, 10)).
  const double t = 1.81246112281168;
  std::vector<OoFactorInfo> factors(1);
  factors[0].SetNumericRange(-1.0, 1.0);
  const OoModelSpace space(factors);
  auto fitted = std::make_shared<OoCompModel>(space);
  fitted->SetExpression("10");
  OoResponseModel mean;
  mean.SetFittedModel(fitted);
  OoPredictionEvaluator fit;
  fit.SetCovariance(arma::mat(1, 1, arma::fill::value(0.25)), {}, {}, 0, false);
  fit.errorVariance = 4.0;
  fit.residualDf = 10.0;
  fit.UpdateVarianceScale();

  OoOptiCriterion c;
  c.SetKind(kCriterionResponse);
  c.SetModel(std::make_unique<OoResponseModel>(mean));
  for (const auto& end : {c.GetLowModel(), c.GetHighModel()}) {
    auto se = std::make_shared<OoCompModelStdError>();
    se->SetModelSpace(space);
    se->SetModel(OoUserModel("Intercept"));
    se->SetPredictionEvaluator(&fit);
    end->SetStdErrorModel(se);
    end->SetAlpha(0.05);
    end->SetPrediction(mean);
  }
  const OoFloatArray x{0.0};
  ASSERT_NEAR(c.GetLowModel()->Evaluate(x), 10.0 - t, 1e-9);

  // In range (9, 11.5) with the interval: sqrt(((10 - 9) / t) ((11.5 - 10) / t)) = sqrt(1.5) / t;
  // with (9, 12) the upper ratio 2 / t is held at 1.
  OoOptiGoal& g = c.GetGoal();
  g.SetKind(kGoalInRange);
  g.SetLimits(9.0, 11.5);
  g.SetIntervalFlag(1);
  EXPECT_NEAR(c.GetDesirability(x, true), std::sqrt(1.5) / t, 1e-9);
  EXPECT_EQ(c.GetDesirability(x, false), 1.0);
  g.SetLimits(9.0, 12.0);
  EXPECT_NEAR(c.GetDesirability(x, true), std::sqrt(1.0 / t), 1e-9);
  // Maximize (12, 14): the ramp's upper end moves out by t, so the penalty below it is 2 / (2 + t).
  g.SetKind(kGoalMaximize);
  g.SetLimits(12.0, 14.0);
  EXPECT_EQ(c.GetDesirability(x, true), 0.0);
  EXPECT_NEAR(c.GetPenalty(), 2.0 / (2.0 + t), 1e-9);
  EXPECT_EQ(c.GetDesirability(x, false), 0.0);
  EXPECT_NEAR(c.GetPenalty(), 1.0, 1e-12);
  // A target goal never uses the interval: target 11 on (9, 12) gives (10 - 9) / (11 - 9).
  g.SetKind(kGoalTarget);
  g.SetLimits(9.0, 12.0);
  g.SetTargetValue(11.0);
  EXPECT_NEAR(c.GetDesirability(x, true), 0.5, 1e-12);
}

TEST(OoOptimization, IntervalsAreOfferedUnlessAFactorIsHardToChange) {
  OoDesign d;
  FactorialDesign(d, 2);
  d.GetResponse(0)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  ASSERT_NE(d.GetResponse(0)->GetAnalysisTraits(), nullptr);
  EXPECT_TRUE(o.FindResponseCriterion(d.GetResponseId(0))->intervalsOffered);
  d.GetFactor(0)->changeClass = kChangeClassHard;
  o.UpdateResponseModels(0);
  EXPECT_FALSE(o.FindResponseCriterion(d.GetResponseId(0))->intervalsOffered);
  // A copy of a criterion does not carry the mark.
  d.GetFactor(0)->changeClass = kChangeClassEasy;
  o.UpdateResponseModels(0);
  const OoOptiCriterion copy(*o.FindResponseCriterion(d.GetResponseId(0)));
  EXPECT_FALSE(copy.intervalsOffered);
}

// A criterion moved (as a growing vector moves its elements) keeps its model
// and end-point objects and its goal; like a copy it does not carry the
// intervals mark, and the source is left without models.
TEST(OoOptimization, AMovedCriterionTakesItsModelsThemselves) {
  OoDesign d;
  FactorialDesign(d, 2);
  d.GetResponse(0)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiCriterion source(*o.FindResponseCriterion(d.GetResponseId(0)));
  source.intervalsOffered = true;
  source.GetGoal().SetTargetValue(7.5);
  const OoFn* model = source.GetModel();
  const OoIntervalEndPointModel* low = source.GetLowModel().get();
  const OoIntervalEndPointModel* high = source.GetHighModel().get();
  ASSERT_NE(model, nullptr);

  OoOptiCriterion moved(std::move(source));
  EXPECT_EQ(moved.GetModel(), model);
  EXPECT_EQ(moved.GetLowModel().get(), low);
  EXPECT_EQ(moved.GetHighModel().get(), high);
  EXPECT_EQ(moved.GetKind(), kCriterionResponse);
  EXPECT_EQ(moved.GetGoal().GetTargetValue(), 7.5);
  EXPECT_FALSE(moved.intervalsOffered);
  EXPECT_EQ(source.GetModel(), nullptr);  // NOLINT(bugprone-use-after-move): what the move leaves

  // Assigned from a criterion without models (one moved from), the target
  // gets new end-point models of its own, not none.
  OoOptiCriterion target;
  target = std::move(source);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(target.GetModel(), nullptr);
  ASSERT_NE(target.GetLowModel(), nullptr);
  ASSERT_NE(target.GetHighModel(), nullptr);
  EXPECT_NE(target.GetLowModel().get(), low);
}

// A new criterion's end-point models, made when first read, are one-sided,
// the low end and the high end; a copy or a move made before they were read
// has its own, and a move leaves the source without any, as a move of made
// ones does.
TEST(OoOptimization, EndPointModelsMadeOnFirstUseAreEveryCriterionsOwn) {
  OoOptiCriterion fresh;
  const OoOptiCriterion copy(fresh);
  OoOptiCriterion moved(std::move(fresh));
  EXPECT_EQ(fresh.GetLowModel(), nullptr);  // NOLINT(bugprone-use-after-move): what the move leaves
  EXPECT_EQ(fresh.GetHighModel(), nullptr);
  for (const OoOptiCriterion* c : {&copy, static_cast<const OoOptiCriterion*>(&moved)}) {
    ASSERT_NE(c->GetLowModel(), nullptr);
    ASSERT_NE(c->GetHighModel(), nullptr);
    EXPECT_EQ(c->GetLowModel()->GetEndSelector(), 0);
    EXPECT_EQ(c->GetHighModel()->GetEndSelector(), 1);
    EXPECT_EQ(c->GetLowModel()->GetHalfWidthMember().GetSides(), 1);
    EXPECT_EQ(c->GetHighModel()->GetHalfWidthMember().GetSides(), 1);
  }
  EXPECT_NE(copy.GetLowModel(), moved.GetLowModel());
  EXPECT_NE(copy.GetHighModel(), moved.GetHighModel());
}

// A rebuild that keeps the settings of a study whose factors and responses
// did not change keeps every criterion with its settings, the first
// response's goal, the second factor's and a POE criterion left out of the
// desirability among them, and marks the intervals offered again for each
// response that offers them (with analysis traits and no hard-to-change
// factor; a criterion made anew would lose the mark).
TEST(OoOptimization, ARebuildOfAnUnchangedStudyKeepsEveryCriterionsSettings) {
  OoDesign d;
  FactorialDesign(d, 2);
  d.GetResponse(0)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  const std::vector<std::pair<int, int>> layout = Layout(o);
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}};
  ASSERT_EQ(layout, expected);
  OoOptiGoal response = FindCriterion(o, kCriterionResponse, 0)->GetDisplayGoal();
  response.SetKind(kGoalMaximize);
  FindCriterion(o, kCriterionResponse, 0)->SetGoal(response);
  OoOptiGoal factor = FindCriterion(o, kCriterionFactor, 1)->GetDisplayGoal();
  factor.SetKind(kGoalMinimize);
  FindCriterion(o, kCriterionFactor, 1)->SetGoal(factor);
  FindCriterion(o, kCriterionPoe, 1)->included = false;
  ASSERT_TRUE(FindCriterion(o, kCriterionResponse, 0)->intervalsOffered);

  o.RebuildCriteria(false);
  EXPECT_EQ(Layout(o), expected);
  EXPECT_EQ(FindCriterion(o, kCriterionResponse, 0)->GetGoal().GetKind(), kGoalMaximize);
  EXPECT_EQ(FindCriterion(o, kCriterionFactor, 1)->GetGoal().GetKind(), kGoalMinimize);
  EXPECT_EQ(FindCriterion(o, kCriterionFactor, 0)->GetGoal().GetKind(), kGoalInRange);
  EXPECT_FALSE(FindCriterion(o, kCriterionPoe, 1)->included);
  EXPECT_TRUE(FindCriterion(o, kCriterionPoe, 0)->included);
  EXPECT_TRUE(FindCriterion(o, kCriterionResponse, 0)->intervalsOffered);
  EXPECT_FALSE(FindCriterion(o, kCriterionPoe, 0)->intervalsOffered);
  ASSERT_NE(FindCriterion(o, kCriterionFactor, 1)->GetModel(), nullptr);
}
