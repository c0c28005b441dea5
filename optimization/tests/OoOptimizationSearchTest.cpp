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
#include <set>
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

// Response r fitted exactly as the sum of the coefficients times their terms
// ("1" the intercept).
void FitTerms(OoDesign& d, const OoModelSpace& space, int r, const std::vector<std::string>& terms,
              const OoFloatArray& coefficients) {
  OoResponse& response = *d.GetResponse(r);
  response.BindModelSpace(&space);
  OoUserModel model;
  for (const std::string& t : terms) model.AddTerm(t == "1" ? OoModelTerm(OoTerm()) : OoModelTerm(t));
  response.GetCompModel()->SetModel(model);
  response.GetCompModel()->SetCoefficients(coefficients);
  response.ConnectModels(false, true);
}

// Response r fitted exactly as intercept + slope * A.
void FitLine(OoDesign& d, const OoModelSpace& space, int r, double intercept, double slope) {
  FitTerms(d, space, r, {"1", "A"}, OoFloatArray{intercept, slope});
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

namespace {

// Response 0 maximized between the given limits.
void MaximizeBetween(OoOptimization& o, double low, double high) {
  OoOptiCriterion& y = *o.FindResponseCriterion(0);
  OoOptiGoal g = y.GetDisplayGoal();
  g.SetKind(kGoalMaximize);
  g.SetLimits(low, high);
  y.SetGoal(g);
}

// Every kept solution's factor values, one row per solution.
std::vector<std::vector<double>> SolutionPoints(const OoOptimization& o, int factors) {
  std::vector<std::vector<double>> points;
  for (int i = 0; i < o.GetSolutionCount(); ++i) {
    std::vector<double> p;
    for (int f = 0; f < factors; ++f) p.push_back(o.GetSolutionFactorValue(i, f));
    points.push_back(p);
  }
  return points;
}

}  // namespace

TEST(OoOptimizationSearch, ACornerOptimumIsListedOnceAtTheCorner) {
  // A 2^4 factorial, y = 10 + 2A + 3B - C + D + AB: the highest y of the cube is 18 at the run (1, 1, -1, 1).
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  for (int run = 0; run < 16; ++run) {
    std::vector<double> x;
    for (int f = 0; f < 4; ++f) x.push_back((run >> f) & 1 ? 1.0 : -1.0);
    y.push_back(10 + 2 * x[0] + 3 * x[1] - x[2] + x[3] + x[0] * x[1]);
    rows.push_back(x);
  }
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Build();
  d.PrepareAllAnalyses();
  OoModelSpace space(&d);
  FitTerms(d, space, 0, {"1", "A", "B", "C", "D", "AB"}, OoFloatArray{10, 2, 3, -1, 1, 1});
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  MaximizeBetween(o, 0.0, 18.0);
  SeedThreadRng(3);
  o.SearchOptimum();
  const std::vector<std::vector<double>> points = SolutionPoints(o, 4);
  ASSERT_EQ(points.size(), 1u);
  const std::vector<double> corner{1.0, 1.0, -1.0, 1.0};
  for (int f = 0; f < 4; ++f) EXPECT_NEAR(points[0][f], corner[f], 2e-6) << f;  // 1e-6 of the range 2
  EXPECT_NEAR(o.GetSolutionValue(0), 1.0, 1e-6);
}

TEST(OoOptimizationSearch, AQuadraticsStationaryPointIsReachedToAMillionthOfTheRange) {
  // A face-centred central composite design, y = 80 + 4A + 3B - 5A^2 - 7B^2 + 2AB. The gradient
  // 4 - 10A + 2B = 0, 3 + 2A - 14B = 0 gives A = 31/68, B = 19/68 (0.455882, 0.279412), y = 80 + 181/136.
  auto yAt = [](double a, double b) { return 80 + 4 * a + 3 * b - 5 * a * a - 7 * b * b + 2 * a * b; };
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  for (double a : {-1.0, 0.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) {
      rows.push_back({a, b});
      y.push_back(yAt(a, b));
    }
  OoDesign d;
  DesignBuilder(d).Study(kStudyResponseSurface).Rows(rows).Responses(1).ResponseValues(0, y).Build();
  d.PrepareAllAnalyses();
  OoModelSpace space(&d);
  FitTerms(d, space, 0, {"1", "A", "B", "A^2", "B^2", "AB"}, OoFloatArray{80, 4, 3, -5, -7, 2});
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  MaximizeBetween(o, 70.0, 85.0);
  for (int seed : {5, 6}) {
    SeedThreadRng(seed);
    o.ClearSearchDone();
    o.SearchOptimum();
    const std::vector<std::vector<double>> points = SolutionPoints(o, 2);
    ASSERT_EQ(points.size(), 1u) << seed;
    EXPECT_NEAR(points[0][0], 31.0 / 68.0, 2e-6) << seed;
    EXPECT_NEAR(points[0][1], 19.0 / 68.0, 2e-6) << seed;
    EXPECT_NEAR(o.GetSolutionValue(0), (80.0 + 181.0 / 136.0 - 70.0) / 15.0, 1e-9) << seed;
  }
}

TEST(OoOptimizationSearch, AnOptimumOnAMixtureEdgeLeavesNoOtherPointOfThatEdge) {
  // Three components of total 1 and an optimum inside one edge of the simplex: y = 10 (1 - x_k) + 8 x_i x_j, with
  // {i, j, k} the three components, is highest, 12, at x_i = x_j = 1/2, x_k = 0; every other point of that edge
  // is lower. The cases put the edge against each component.
  struct Case {
    int i, j, k;
  };
  for (const Case& c : {Case{0, 1, 2}, Case{1, 2, 0}, Case{0, 2, 1}}) {
    const std::vector<std::vector<double>> rows{
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}};
    std::vector<double> y;
    for (const std::vector<double>& r : rows) y.push_back(10 * (1 - r[c.k]) + 8 * r[c.i] * r[c.j]);
    OoDesign d;
    DesignBuilder(d)
        .Study(kStudyMixture)
        .Mixture(3)
        .MixtureTotal(1.0)
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, y)
        .Build();
    d.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
    d.PrepareAllAnalyses();
    OoModelSpace space(&d);
    OoFloatArray linear(3, 10.0);
    linear[static_cast<std::size_t>(c.k)] = 0.0;
    const std::string letters = "ABC";
    std::string pair{letters[static_cast<std::size_t>(std::min(c.i, c.j))],
                     letters[static_cast<std::size_t>(std::max(c.i, c.j))]};
    FitTerms(d, space, 0, {"A", "B", "C", pair}, OoFloatArray{linear[0], linear[1], linear[2], 8});
    OoOptimization& o = *d.GetOptimization();
    o.RebuildCriteria(true);
    MaximizeBetween(o, 0.0, 15.0);
    SeedThreadRng(9);
    o.SearchOptimum();
    const std::vector<std::vector<double>> points = SolutionPoints(o, 3);
    ASSERT_GE(points.size(), 1u) << c.k;
    EXPECT_NEAR(points[0][static_cast<std::size_t>(c.i)], 0.5, 1e-6) << c.k;
    EXPECT_NEAR(points[0][static_cast<std::size_t>(c.j)], 0.5, 1e-6) << c.k;
    EXPECT_NEAR(points[0][static_cast<std::size_t>(c.k)], 0.0, 1e-6) << c.k;
    EXPECT_NEAR(o.GetSolutionValue(0), 12.0 / 15.0, 1e-9) << c.k;
    for (std::size_t s = 1; s < points.size(); ++s)
      EXPECT_GT(points[s][static_cast<std::size_t>(c.k)], 1e-3) << c.k << " " << s;  // none left on the edge
  }
}

TEST(OoOptimizationSearch, MoreCombinationsThanAWalkTakesStartAtTheRunsThenASample) {
  // 13 two-level categoric factors: 8,192 combinations, of which the search
  // walks 4,096: first the levels of the three runs (the second run twice),
  // then a seeded sample of the others, each one random start.
  OoDesign d;
  const std::vector<double> zeros(13, 0.0);
  std::vector<double> ones(13, 1.0);
  std::vector<double> mixed(13, 0.0);
  for (std::size_t i = 0; i < 13; i += 2) mixed[i] = 1.0;
  DesignBuilder(d).Study(kStudyFactorial).Categoric(13, 2).Rows({mixed, ones, ones, zeros}).Build();
  OoOptimization& o = *d.GetOptimization();
  o.RebuildCriteria(true);
  MathPrefScope designPoints(OoMathPrefs::kOptiNumDesignPoints, OoValue(0));
  o.SearchOptimum();
  EXPECT_EQ(o.GetCombinationCount(), 4096);
  ASSERT_EQ(o.GetStartPointCount(), 4096);
  const std::vector<std::vector<double>> runs = {mixed, ones, zeros};
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const OoFloatArray start = o.GetStartPoint(static_cast<int>(k));
    EXPECT_EQ(std::vector<double>(start.begin(), start.end()), runs[k]) << k;
  }
  std::set<std::vector<double>> distinct;
  for (int k = 0; k < o.GetStartPointCount(); ++k) {
    const OoFloatArray start = o.GetStartPoint(k);
    distinct.insert(std::vector<double>(start.begin(), start.end()));
  }
  EXPECT_EQ(distinct.size(), 4096u);
}
