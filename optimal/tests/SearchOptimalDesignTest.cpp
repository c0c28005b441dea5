// The search step of an optimal build: sharing the trials among the groups,
// where the lack-of-fit points are chosen, and whole searches over program
// candidates whose best designs are known.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/runtime/UnitTestMode.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoModelSpace.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/search/MultiStartSearch.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoOptimalCoordinateExchanger.h"
#include "optimal/search/OoOptimalPointExchanger.h"
#include "optimal/search/OoSplitPlotExchangers.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/search/SearchOptimalDesign.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using optimal_test::ScopedMathPref;
using testsupport::DesignBuilder;

namespace {

std::vector<OoFactorInfo> FactorsOf(const OoDesign& d) {
  std::vector<OoFactorInfo> out;
  d.GetFactorInfos(out, false);
  return out;
}

// A candidate-based search over a design: the candidate set with its program
// candidates, the candidate and design work matrices, then the search.
struct Search {
  Search(OoDesign& d, const OoUserModel& m, OoCandidateCounts& c, bool categoricOnly) : design(d), model(m), space(&d) {
    d.SetUserModel(model);  // the coordinate exchangers move points for the design's model
    if (categoricOnly)
      set = std::make_unique<CategoricalCandidateData>(FactorsOf(d), &c, 3, &d, false);
    else
      set = std::make_unique<AlgCandidateData>(FactorsOf(d), &c, 3, &d, false);
    set->SetModel(&model);
    if (c.pointExchangeRuns == 1) {
      EXPECT_TRUE(ComputeCandidatePoints(*set, true, false));
    }
    candidates = MakeCandidateWorkMatrix(model, space, 1);
    candidates->SetShowProgress(false);
    for (std::size_t i = 0; i < set->GetPointCount(); ++i) candidates->AddCandidate(set->GetPoints().GetPoint(i), 0);
    work = MakeWorkMatrix(model, space, 1);
  }
  void Run() { SearchOptimalDesign(design, *work, *candidates, *set, space); }

  OoDesign& design;
  OoUserModel model;
  OoModelSpace space;
  std::unique_ptr<AlgCandidateData> set;
  std::shared_ptr<OoCandidateWorkMatrix> candidates;
  std::shared_ptr<OoWorkMatrix> work;
};

std::vector<int> BuildTypes(const OoWorkMatrix& work) {
  std::vector<int> types;
  for (int row = 0; row < work.GetRowCount(); ++row) types.push_back(work.GetBuildPointType(row));
  return types;
}

}  // namespace

TEST(SearchOptimalDesign, TrialShares) {
  struct Case {
    int trials;
    int groups;
    std::vector<int> shares;
  };
  const Case cases[] = {
      {20, 3, {6, 7, 7}}, {1, 2, {1}}, {20, 4, {5, 5, 5, 5}}, {20, 1, {20}}, {3, 4, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    ScopedMathPref trials(OoMathPrefs::kOptimalRandBoot, c.trials);
    std::vector<TrialGroup> groups(static_cast<std::size_t>(c.groups));
    ShareTrials(groups);
    std::vector<int> shares;
    for (const TrialGroup& g : groups) shares.push_back(g.trialCount);
    EXPECT_EQ(shares, c.shares) << c.trials << " over " << c.groups;
  }
}

// A group of more than 20 trials shares the restarts of 20 among them: each
// trial's share is 20 over its group's trials, as when its search runs alone
// with that many starts, whatever the other groups run.
TEST(SearchOptimalDesign, ManyStartsShareTheRestartsOfTwenty) {
  struct Case {
    int trials;
    int groups;
    double share;
  };
  const Case cases[] = {{200, 2, 0.2},        {200, 1, 0.1}, {80, 2, 0.5}, {40, 2, 1.0},
                        {21, 1, 20.0 / 21.0}, {21, 2, 1.0},  {20, 1, 1.0}, {5, 2, 1.0}};
  for (const Case& c : cases) {
    ScopedMathPref starts(OoMathPrefs::kOptimalRandBoot, c.trials);
    std::vector<TrialGroup> groups(static_cast<std::size_t>(c.groups));
    for (TrialGroup& g : groups) g.exchanger = std::make_shared<OoDETMAXExchanger>(nullptr);
    ShareTrials(groups);
    for (const TrialGroup& g : groups)
      EXPECT_DOUBLE_EQ(g.exchanger->GetRestartBudgetShare(), c.share) << c.trials << " over " << c.groups;
  }
}

TEST(SearchOptimalDesign, LackOfFitJoinsTheModelSearchOnlyForCategoricFactors) {
  OoCandidateCounts counts;
  OoDesign categoric;
  DesignBuilder(categoric).Categoric(2, 3).Build();
  OoDesign mixed;
  DesignBuilder(mixed).Categoric(1, 3).Numeric(1).Build();
  OoDesign discrete;
  DesignBuilder(discrete).Categoric(2, 3).Build();
  discrete.GetFactor(1)->subtype = kSubtypeDiscrete;
  EXPECT_TRUE(LackOfFitInModelSearch(categoric, counts));
  EXPECT_FALSE(LackOfFitInModelSearch(mixed, counts));
  EXPECT_FALSE(LackOfFitInModelSearch(discrete, counts));
  {
    ScopedMathPref distance(OoMathPrefs::kOptimalCatUsesDistLOF, 1);
    EXPECT_FALSE(LackOfFitInModelSearch(categoric, counts));
  }
  counts.forceCategoricBalance = 1;
  EXPECT_FALSE(LackOfFitInModelSearch(categoric, counts));
}

// Two numeric factors, the full quadratic model, point exchange only under D
// over the 17 default candidates (vertices, edge centres, axial and interior
// check points, centre). The best 6-run design has det X'X = 256 and the best
// 9-run design (the 3^2 factorial) det X'X = 5184: 9 runs of the 3^2 grid give
// X'X with the blocks [[9, 6, 6], [6, 6, 4], [6, 4, 6]] for (1, A^2, B^2),
// 6 for A and B and 4 for AB: (9 (36 - 16) - 6 (36 - 24) + 6 (24 - 36)) x 6 x 6
// x 4 = 36 x 144 = 5184.
TEST(SearchOptimalDesign, PointExchangeFindsTheBestQuadraticDesigns) {
  SetUnitTestMode(true);
  for (const auto& [runs, det] : {std::pair{6, 256.0}, std::pair{9, 5184.0}}) {
    OoDesign d;
    DesignBuilder(d).Numeric(2).Build();
    OoCandidateCounts counts;
    counts.optimalityCriterion = kCriterionD;
    counts.coordinateExchangeRuns = 0;
    counts.pointExchangeRuns = 1;
    Search search(d, BuildStandardModel(1, 2, 2), counts, false);
    ASSERT_EQ(search.set->candidateTotal, 17);
    counts.requiredModelPoints = runs;
    counts.modelPoints = 0;
    search.Run();
    ASSERT_EQ(search.work->GetRowCount(), runs);
    EXPECT_EQ(search.work->GetFixedRowCount(), runs);
    EXPECT_EQ(BuildTypes(*search.work), std::vector<int>(static_cast<std::size_t>(runs), kBuildPointModel));
    OoDOptimality d0;
    EXPECT_NEAR(d0.Evaluate(*search.work, true), std::log(det), 1e-9) << runs;
    EXPECT_EQ(counts.criterionUsed, kCriterionD);
    EXPECT_EQ(counts.exchangerUsed, kExchangerPoint);
  }
  SetUnitTestMode(false);
}

// D, 6 model points and 4 lack-of-fit points over numeric factors: the model
// search picks 6 runs, the distance search adds 4 typed Lack of Fit.
TEST(SearchOptimalDesign, LackOfFitPointsBySeparateSearch) {
  SetUnitTestMode(true);
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoCandidateCounts counts;
  counts.optimalityCriterion = kCriterionD;
  counts.coordinateExchangeRuns = 0;
  counts.pointExchangeRuns = 1;
  Search search(d, BuildStandardModel(1, 2, 2), counts, false);
  counts.requiredModelPoints = 6;
  counts.lackOfFitPoints = 4;
  search.Run();
  std::vector<int> expected(6, kBuildPointModel);
  expected.insert(expected.end(), 4, kBuildPointLackOfFit);
  EXPECT_EQ(BuildTypes(*search.work), expected);
  EXPECT_EQ(search.work->GetFixedRowCount(), 10);
  SetUnitTestMode(false);
}

// Every factor categoric (two of three levels, main effects: 5 columns): the
// 4 lack-of-fit points join the model search, 9 Model rows.
TEST(SearchOptimalDesign, CategoricLackOfFitJoinsTheModelSearch) {
  SetUnitTestMode(true);
  OoDesign d;
  DesignBuilder(d).Categoric(2, 3).Build();
  OoCandidateCounts counts;
  counts.optimalityCriterion = kCriterionD;
  counts.coordinateExchangeRuns = 0;
  counts.pointExchangeRuns = 1;
  Search search(d, BuildStandardModel(1, 1, 2), counts, true);
  ASSERT_EQ(search.set->candidateTotal, 9);
  counts.requiredModelPoints = 5;
  counts.lackOfFitPoints = 4;
  search.Run();
  EXPECT_EQ(BuildTypes(*search.work), std::vector<int>(9, kBuildPointModel));
  SetUnitTestMode(false);
}

// Coordinate exchange only over two numeric factors: the adjustment exchanger
// makes the design, and every run lies in the square.
TEST(SearchOptimalDesign, CoordinateExchangeOnly) {
  SetUnitTestMode(true);
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoCandidateCounts counts;
  counts.optimalityCriterion = kCriterionD;
  counts.coordinateExchangeRuns = 1;
  counts.pointExchangeRuns = 0;
  Search search(d, BuildStandardModel(1, 2, 2), counts, false);
  counts.requiredModelPoints = 6;
  search.Run();
  ASSERT_EQ(search.work->GetRowCount(), 6);
  EXPECT_EQ(BuildTypes(*search.work), std::vector<int>(6, kBuildPointModel));
  EXPECT_EQ(counts.exchangerUsed, kExchangerCoordinate);
  EXPECT_EQ(counts.criterionUsed, kCriterionD);
  for (int row = 0; row < 6; ++row)
    for (double x : search.work->GetPoint(row)) {
      EXPECT_GE(x, -1.0 - 1e-9);
      EXPECT_LE(x, 1.0 + 1e-9);
    }
  SetUnitTestMode(false);
}

namespace {

// The kinds of a plan's groups, in order: criterion, exchanger class and
// trial count.
struct GroupShape {
  int criterion;
  std::string exchanger;
  int trials;
  bool operator==(const GroupShape& o) const {
    return criterion == o.criterion && exchanger == o.exchanger && trials == o.trials;
  }
};

std::ostream& operator<<(std::ostream& out, const GroupShape& g) {
  return out << "{" << g.criterion << ", " << g.exchanger << ", " << g.trials << "}";
}

std::string ExchangerClass(const OoOptimalExchanger& e) {
  if (dynamic_cast<const AdjustmentSplitExchanger*>(&e)) return "AdjustmentSplit";
  if (dynamic_cast<const OoAdjustmentExchanger*>(&e)) return "Adjustment";
  if (dynamic_cast<const OoCPStarSplitExchanger*>(&e)) return "CPStarSplit";
  if (dynamic_cast<const OoCPStarExchanger*>(&e)) return "CPStar";
  if (dynamic_cast<const OoSPDExchanger*>(&e)) return "SPD";
  if (dynamic_cast<const OoDETMAXExchanger*>(&e)) return "DETMAX";
  return "other";
}

std::vector<GroupShape> Shapes(const OoSearchPlan& plan) {
  std::vector<GroupShape> shapes;
  for (const TrialGroup& g : plan.groups)
    shapes.push_back({g.criterion->GetKind(), ExchangerClass(*g.exchanger), g.trialCount});
  return shapes;
}

// Both exchange methods over the given design and criterion.
OoCandidateCounts BothMethods(int criterion) {
  OoCandidateCounts counts;
  counts.optimalityCriterion = criterion;
  counts.coordinateExchangeRuns = 1;
  counts.pointExchangeRuns = 1;
  counts.requiredModelPoints = 6;
  return counts;
}

}  // namespace

// I with both methods and 4 lack-of-fit points over numeric factors: the
// lack-of-fit points get a search of their own, so a D copy of each group
// searches beside it; 20 trials over 4 groups give 5 each.
TEST(SearchOptimalDesign, IPlanAddsDGroupsForTheLackOfFitSearch) {
  SetUnitTestMode(true);
  ScopedMathPref trials(OoMathPrefs::kOptimalRandBoot, 20);
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoCandidateCounts counts = BothMethods(kCriterionI);
  counts.lackOfFitPoints = 4;
  Search search(d, BuildStandardModel(1, 2, 2), counts, false);
  const OoSearchPlan plan = PlanOptimalSearch(d, *search.work, *search.candidates, *search.set, search.space);
  EXPECT_TRUE(plan.separateLackOfFit);
  EXPECT_EQ(plan.modelRuns, 6);
  const std::vector<GroupShape> expected{{kCriterionI, "Adjustment", 5},
                                         {kCriterionI, "DETMAX", 5},
                                         {kCriterionD, "Adjustment", 5},
                                         {kCriterionD, "DETMAX", 5}};
  EXPECT_EQ(Shapes(plan), expected);

  // Without lack-of-fit points, or under D, no copies: 10 trials each.
  counts.lackOfFitPoints = 0;
  const OoSearchPlan plain = PlanOptimalSearch(d, *search.work, *search.candidates, *search.set, search.space);
  EXPECT_EQ(Shapes(plain), (std::vector<GroupShape>{{kCriterionI, "Adjustment", 10}, {kCriterionI, "DETMAX", 10}}));
  SetUnitTestMode(false);
}

// Work with whole-plot groups takes the split-plot exchangers: adjustment and
// point exchange by plot for numeric factors, CP-star by plot when every
// factor is categoric; lack-of-fit points that join the model search add to
// the runs.
TEST(SearchOptimalDesign, SplitPlotWorkTakesTheSplitExchangers) {
  SetUnitTestMode(true);
  ScopedMathPref trials(OoMathPrefs::kOptimalRandBoot, 20);
  {
    OoDesign d;
    DesignBuilder(d).Numeric(2).Build();
    OoCandidateCounts counts = BothMethods(kCriterionD);
    Search search(d, BuildStandardModel(1, 2, 2), counts, false);
    search.work->SetGroups(3, 6);
    const OoSearchPlan plan = PlanOptimalSearch(d, *search.work, *search.candidates, *search.set, search.space);
    EXPECT_EQ(Shapes(plan), (std::vector<GroupShape>{{kCriterionD, "AdjustmentSplit", 10}, {kCriterionD, "SPD", 10}}));
  }
  {
    OoDesign d;
    DesignBuilder(d).Categoric(2, 3).Build();
    OoCandidateCounts counts = BothMethods(kCriterionD);
    counts.requiredModelPoints = 5;
    counts.lackOfFitPoints = 2;
    Search search(d, BuildStandardModel(1, 1, 2), counts, true);
    search.work->SetGroups(3, 5);
    const OoSearchPlan plan = PlanOptimalSearch(d, *search.work, *search.candidates, *search.set, search.space);
    EXPECT_FALSE(plan.separateLackOfFit);
    EXPECT_EQ(plan.modelRuns, 7);
    EXPECT_EQ(Shapes(plan), (std::vector<GroupShape>{{kCriterionD, "CPStarSplit", 10}, {kCriterionD, "SPD", 10}}));
  }
  SetUnitTestMode(false);
}
