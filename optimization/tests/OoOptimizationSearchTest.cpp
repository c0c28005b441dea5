// The numerical optimum search of a design's optimization: the multi-start
// loop, its combinations and start points, the overlay limits it derives and
// the overlay graph's criteria.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <cmath>
#include <memory>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

const double M = kMissingValue;

// Sets math preferences for the length of a test.
class MathPrefScope {
 public:
  MathPrefScope(int index, const OoValue& value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, value);
  }
  ~MathPrefScope() { GetMathPrefs().SetValue(m_index, m_saved); }
  MathPrefScope(const MathPrefScope&) = delete;
  MathPrefScope& operator=(const MathPrefScope&) = delete;

 private:
  int m_index;
  OoValue m_saved;
};

// Response r fitted exactly as intercept + slope * A.
void FitLine(OoDesign& d, const OoModelSpace& space, int r, double intercept, double slope) {
  OoResponse& response = *d.GetResponse(r);
  response.BindModelSpace(&space);
  OoUserModel model;
  model.AddTerm(OoModelTerm(OoTerm()));
  model.AddTerm(OoModelTerm("A"));
  response.GetCompModel()->SetModel(model);
  response.GetCompModel()->SetCoefficients(OoFloatArray{intercept, slope});
  response.ConnectModels(false, true);
}

void SetGoalKind(OoOptiCriterion& c, int kind) {
  OoOptiGoal g = c.GetDisplayGoal();
  g.SetKind(kind);
  c.SetGoal(g);
}

// One numeric factor A at -1, 0 and 1; y1 = A and y2 = -A fitted exactly.
struct TwoOpposedResponses {
  TwoOpposedResponses() {
    DesignBuilder(d)
        .Study(kStudyResponseSurface)
        .Rows({{-1.0}, {0.0}, {1.0}})
        .Responses(2)
        .ResponseValues(0, {-1.0, 0.0, 1.0})
        .ResponseValues(1, {1.0, 0.0, -1.0})
        .Build();
    d.PrepareAllAnalyses();
    space = std::make_unique<OoModelSpace>(&d);
    FitLine(d, *space, 0, 0.0, 1.0);
    FitLine(d, *space, 1, 0.0, -1.0);
    OoOptimization& o = *d.GetOptimization();
    o.RebuildCriteria(true);
    for (int r = 0; r < 2; ++r) SetGoalKind(*o.FindResponseCriterion(r), kGoalMaximize);
  }
  OoDesign d;
  std::unique_ptr<OoModelSpace> space;
};

// Only categoric factor A with three levels, runs at each level.
void ThreeLevelCategoric(OoDesign& d) {
  DesignBuilder(d).Study(kStudyFactorial).Categoric(1, 3).Rows({{0.0}, {1.0}, {2.0}}).Build();
  d.GetOptimization()->RebuildCriteria(true);
}

}  // namespace

TEST(OoOptimizationSearch, TwoOpposedMaximaMeetInTheMiddle) {
  MessageBoxRecorder boxes;
  TwoOpposedResponses f;
  OoOptimization& o = *f.d.GetOptimization();
  const OoOptiCriterion& y1 = *o.FindResponseCriterion(0);
  ASSERT_TRUE(y1.IsModelValid());
  ASSERT_EQ(y1.GetLimits(), OoFloatRange(-1.0, 1.0));  // the observed range
  SeedThreadRng(7);
  o.SearchOptimum();
  EXPECT_TRUE(o.IsSearchDone());
  EXPECT_TRUE(o.HaveResultsChanged());
  EXPECT_EQ(o.GetPenaltyScale(), 0.0);
  ASSERT_GE(o.GetSolutionCount(), 1);
  EXPECT_EQ(o.GetCurrentSolution(), 0);
  // d1 = (A + 1) / 2, d2 = (1 - A) / 2, equal weights: D = sqrt((1 - A^2) / 4), at most 1/2 at A = 0.
  EXPECT_NEAR(o.GetSolutionFactorValue(0, 0), 0.0, 1e-3);
  EXPECT_NEAR(o.GetSolutionValue(0), 0.5, 1e-6);
  for (int i = 1; i < o.GetSolutionCount(); ++i) EXPECT_LE(o.GetSolutionValue(i), o.GetSolutionValue(i - 1));
  // Three design runs and 100 random starts; every local search ends feasible.
  EXPECT_EQ(o.GetStartPointCount(), 103);
  EXPECT_EQ(o.GetCombinationCount(), 1);
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(OoOptimizationSearch, AFixedSeedRepeatsTheSolutions) {
  TwoOpposedResponses f;
  OoOptimization& o = *f.d.GetOptimization();
  // A looser merge keeps a few distinct solutions to compare.
  MathPrefScope sense(OoMathPrefs::kOptiDupSense, OoValue(0.0));
  MathPrefScope cycles(OoMathPrefs::kOptiCycleCount, OoValue(10));
  SeedThreadRng(11);
  o.SearchOptimum();
  std::vector<double> first;
  for (int i = 0; i < o.GetSolutionCount(); ++i) first.push_back(o.GetSolutionFactorValue(i, 0));
  SeedThreadRng(11);
  o.ClearSearchDone();
  o.SearchOptimum();
  std::vector<double> second;
  for (int i = 0; i < o.GetSolutionCount(); ++i) second.push_back(o.GetSolutionFactorValue(i, 0));
  EXPECT_EQ(first, second);
}

TEST(OoOptimizationSearch, CategoricFactorsOnlyGetOneStartPerCombination) {
  OoDesign d;
  ThreeLevelCategoric(d);
  OoOptimization& o = *d.GetOptimization();
  MathPrefScope designPoints(OoMathPrefs::kOptiNumDesignPoints, OoValue(0));
  o.SearchOptimum();
  // Levels 0, 1, 2 (two degrees of freedom + 1): one random start each, no local search.
  EXPECT_EQ(o.GetCombinationCount(), 3);
  EXPECT_EQ(o.GetVariableCount(), 0);
  EXPECT_EQ(o.GetMinimiser().GetEvaluationCount(), 0);
  ASSERT_EQ(o.GetStartPointCount(), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(o.GetStartPoint(k)[0], k);
  // "In range" everywhere: D = 1 at every level, each kept (nothing moves, nothing merges).
  EXPECT_EQ(o.GetSolutionCount(), 3);
}

TEST(OoOptimizationSearch, WithDesignStartsAStartUsedBeforeIsNotKeptAgain) {
  OoDesign d;
  ThreeLevelCategoric(d);
  OoOptimization& o = *d.GetOptimization();
  o.SearchOptimum();
  // The three runs start the first pass; the random start of each level repeats one of them.
  EXPECT_EQ(o.GetStartPointCount(), 3);
  EXPECT_EQ(o.GetSolutionCount(), 3);
}

TEST(OoOptimizationSearch, EqualToGoalsLeaveOneCombination) {
  OoDesign d;
  ThreeLevelCategoric(d);
  OoOptimization& o = *d.GetOptimization();
  OoOptiCriterion& a = o.GetCriteria()[0];
  OoOptiGoal g = a.GetDisplayGoal();
  g.SetKind(kGoalEqualTo);
  g.SetTargetValue(2.0);
  a.SetGoal(g);
  ASSERT_EQ(a.GetGoal().GetGoalValue(), 2.0);
  MathPrefScope designPoints(OoMathPrefs::kOptiNumDesignPoints, OoValue(0));
  o.SearchOptimum();
  EXPECT_EQ(o.GetCombinationCount(), 1);
  ASSERT_EQ(o.GetStartPointCount(), 1);
  ASSERT_EQ(o.GetSolutionCount(), 1);
  EXPECT_EQ(o.GetSolutionFactorValue(0, 0), 2.0);
}

TEST(OoOptimizationSearch, NoCyclesLeaveOnlyTheFirstCombinationsDesignStarts) {
  // A numeric, B categoric with two levels: six runs, two combinations.
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyResponseSurface)
      .Numeric(1)
      .Categoric(1, 2)
      .Rows({{-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
      .Build();
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  MathPrefScope cycles(OoMathPrefs::kOptiCycleCount, OoValue(0));
  struct Case {
    int designPoints;
    int starts;
  };
  // D0 = min(N, 6 qualifying runs); nothing random; N = 0: no search at all.
  for (const Case& c : {Case{50, 6}, Case{2, 2}, Case{0, 0}}) {
    MathPrefScope designPoints(OoMathPrefs::kOptiNumDesignPoints, OoValue(c.designPoints));
    o.SearchOptimum();
    EXPECT_EQ(o.GetCombinationCount(), 2);
    EXPECT_EQ(o.GetStartPointCount(), c.starts) << c.designPoints;
    EXPECT_TRUE(o.IsSearchDone());
    if (c.starts == 0) {
      EXPECT_EQ(o.GetSolutionCount(), 0);
      EXPECT_EQ(o.GetCurrentSolution(), -1);
    }
  }
}

TEST(OoOptimizationSearch, RunsOutsideTheFactorRangesDoNotStart) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyResponseSurface).Rows({{-1.0}, {0.0}, {0.5}, {1.0}}).Build();
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  OoOptiGoal g = o.GetCriteria()[0].GetDisplayGoal();
  g.SetLimits(-0.25, 1.0);
  o.GetCriteria()[0].SetGoal(g);
  ASSERT_EQ(o.GetCriteria()[0].GetLimits(), OoFloatRange(-0.25, 1.0));
  MathPrefScope cycles(OoMathPrefs::kOptiCycleCount, OoValue(0));
  o.SearchOptimum();
  // The search range of A is its goal limits: runs 0, 0.5 and 1 qualify.
  EXPECT_EQ(o.GetFactorRange(0).low, -0.25);
  EXPECT_EQ(o.GetFactorRange(0).high, 1.0);
  EXPECT_EQ(o.GetStartPointCount(), 3);
}

TEST(OoOptimizationSearch, DuplicateToleranceFollowsTheSensitivity) {
  // 0.001 * 200^s.
  EXPECT_NEAR(OoOptimization::DuplicateTolerance(0.0), 0.001, 1e-15);
  EXPECT_NEAR(OoOptimization::DuplicateTolerance(0.5), 0.001 * std::sqrt(200.0), 1e-12);  // 0.0141421356
  EXPECT_NEAR(OoOptimization::DuplicateTolerance(1.0), 0.2, 1e-12);
}

TEST(OoOptimizationSearch, UnsetOverlayLimitsComeFromTheGoal) {
  TwoOpposedResponses f;
  OoOptimization& o = *f.d.GetOptimization();
  OoOptiCriterion& y1 = *o.FindResponseCriterion(0);
  OoOptiCriterion& y2 = *o.FindResponseCriterion(1);
  SetGoalKind(y2, kGoalMinimize);
  o.DeriveOverlayLimits();
  EXPECT_EQ(y1.GetGoal().GetOverlayLimits(), OoFloatRange(-1.0, M));
  EXPECT_EQ(y2.GetGoal().GetOverlayLimits(), OoFloatRange(M, 1.0));

  // Set limits stay; plain "in range" limits around all the data stay unset.
  OoOptiGoal kept = y1.GetDisplayGoal();
  kept.SetOverlayLimits(M, 0.5);
  y1.SetGoal(kept);
  SetGoalKind(y2, kGoalInRange);
  OoOptiGoal unset = y2.GetDisplayGoal();
  unset.SetOverlayLimits(M, M);
  y2.SetGoal(unset);
  o.DeriveOverlayLimits();
  EXPECT_EQ(y1.GetGoal().GetOverlayLimits(), OoFloatRange(M, 0.5));
  EXPECT_EQ(y2.GetGoal().GetOverlayLimits(), OoFloatRange(M, M));
  // Limits inside the data do bound the region.
  OoOptiGoal narrow = y2.GetDisplayGoal();
  narrow.SetLimits(-0.5, 0.5);
  y2.SetGoal(narrow);
  o.DeriveOverlayLimits();
  EXPECT_EQ(y2.GetGoal().GetOverlayLimits(), OoFloatRange(-0.5, 0.5));
}

TEST(OoOptimizationSearch, OverlayCriteriaCarryTheIntervalEnds) {
  TwoOpposedResponses f;
  OoOptimization& o = *f.d.GetOptimization();
  // Response 0 shows a prediction interval at both overlay limits; response 1 shows one but has no limits.
  OoOptiGoal g = o.FindResponseCriterion(0)->GetDisplayGoal();
  g.SetOverlayLimits(-0.5, 0.5);
  g.SetSecondIntervalFlag(1);
  g.SetIntervalType(2);
  o.FindResponseCriterion(0)->SetGoal(g);
  OoOptiGoal h = o.FindResponseCriterion(1)->GetDisplayGoal();
  h.SetOverlayLimits(M, M);
  h.SetSecondIntervalFlag(1);
  o.FindResponseCriterion(1)->SetGoal(h);
  // POE and standard-error criteria never add ends, whatever their goals say.
  for (OoOptiCriterion& c : o.GetCriteria()) {
    if (c.GetKind() != kCriterionPoe && c.GetKind() != kCriterionStdError) continue;
    OoOptiGoal e = c.GetDisplayGoal();
    e.SetOverlayLimits(0.0, 1.0);
    e.SetSecondIntervalFlag(1);
    c.SetGoal(e);
  }

  std::vector<OoFn*> functions;
  std::vector<int> positions;
  std::vector<int> kinds;
  o.CreateOverlayGraphCriteria(functions, positions, kinds, kFilterGraphical);
  EXPECT_EQ(kinds, (std::vector<int>{1, 4, 4, 1}));
  EXPECT_EQ(positions, (std::vector<int>{0, 0, 0, 1}));
  ASSERT_EQ(functions.size(), 4u);
  EXPECT_EQ(functions[0], o.FindResponseCriterion(0)->GetModel());
  EXPECT_EQ(functions[1], o.FindResponseCriterion(0)->GetLowModel().get());
  EXPECT_EQ(functions[2], o.FindResponseCriterion(0)->GetHighModel().get());
  EXPECT_EQ(functions[1]->GetName(), "PI Low");
  EXPECT_EQ(functions[2]->GetName(), "PI High");

  // Every criterion: A (factor), then per response its prediction, POE and standard error.
  o.CreateOverlayGraphCriteria(functions, positions, kinds, kFilterAll);
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 4, 4, 2, 3, 1, 2, 3}));
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 1, 1, 2, 3, 4, 5, 6}));

  // Nothing passes: the lists are emptied.
  OoDesign empty;
  DesignBuilder(empty).Study(kStudyResponseSurface).Rows({{-1.0}, {1.0}}).Build();
  empty.GetOptimization()->RebuildCriteria(true);
  empty.GetOptimization()->CreateOverlayGraphCriteria(functions, positions, kinds, kFilterGraphical);
  EXPECT_TRUE(functions.empty());
  EXPECT_TRUE(positions.empty());
  EXPECT_TRUE(kinds.empty());
}
