// Split-plot exchangers: every pass keeps each plot on one hard-to-change
// setting, fixed rows keep the plots where they are, full plots end the
// adjustment addition, settings that break a coupling constraint for one run
// of the plot are skipped, and the CP-star level change that would worsen a
// plot's balance stands only with a partner row, judged by the balance of the
// level chosen.
#include "optimal/search/OoSplitPlotExchangers.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoSplitDOptimality.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

using optimal_test::AtMost;
using testsupport::DesignBuilder;

namespace {

using optimal_test::LevelCriterion;

const OoUserModel kModel("Intercept A B AB A^2 B^2");

// A hard to change (class 1), B easy, both on [-1, 1].
void MakeSplitDesign(OoDesign& d, const OoUserModel& model) {
  DesignBuilder(d).Numeric(2).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.SetUserModel(model);
}

// Whether every run of every plot has the plot's A, and how many runs are
// in plots.
bool PlotsShareTheirSetting(const OoWorkMatrix& work) {
  for (int row = 0; row < work.GetRowCount(); ++row) {
    const std::uint64_t plot = work.GetGroupOfRow(row);
    if (plot == OoWorkMatrix::kNoGroup) return false;
    if (std::fabs(work.GetPoint(row)[0] - work.GetGroupValues(static_cast<int>(plot))[0]) > 1e-12) return false;
  }
  return true;
}

// Counts the passes after which some plot's runs disagree with it.
class CheckingSplitExchanger : public AdjustmentSplitExchanger {
 public:
  CheckingSplitExchanger(OoDesign& design, std::shared_ptr<int> passes, std::shared_ptr<int> broken)
      : AdjustmentSplitExchanger(design, 0.8, 0.02), m_passes(std::move(passes)), m_broken(std::move(broken)) {}
  std::unique_ptr<OoOptimalExchanger> Clone() const override { return std::make_unique<CheckingSplitExchanger>(*this); }
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override {
    const double value = AdjustmentSplitExchanger::Iterate(work, criterion);
    ++*m_passes;
    if (!PlotsShareTheirSetting(work)) ++*m_broken;
    return value;
  }

 private:
  std::shared_ptr<int> m_passes;
  std::shared_ptr<int> m_broken;
};

// The 3 x 3 grid, grouped by A.
std::unique_ptr<OoCandidateWorkMatrix> GridCandidates(OoDesign& d) {
  auto c = std::make_unique<OoCandidateWorkMatrix>(d.GetUserModel(), OoModelSpace(&d), 1);
  c->SetShowProgress(false);
  for (double a : {-1.0, 0.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) c->AddCandidate(OoFloatArray{a, b}, 0);
  c->BuildGroups();
  return c;
}

std::vector<double> SettingsOfRows(const OoWorkMatrix& work) {
  std::vector<double> a;
  for (int row = 0; row < work.GetRowCount(); ++row) a.push_back(work.GetPoint(row)[0]);
  return a;
}

}  // namespace

TEST(AdjustmentSplitExchanger, EveryPassKeepsEachPlotOnOneSetting) {
  OoDesign d;
  MakeSplitDesign(d, kModel);
  auto passes = std::make_shared<int>(0);
  auto broken = std::make_shared<int>(0);
  const CheckingSplitExchanger exchanger(d, passes, broken);
  const OoCoordinateBootstrap bootstrap{OoRandomPointSampler(d)};
  const OoSplitDOptimality criterion(1.0);
  auto templateMatrix = MakeWorkMatrix(kModel, OoModelSpace(&d), 1);
  templateMatrix->SetGroups(4, 12);  // four plots of three runs
  SeedThreadRng(21);
  const auto [value, design] = RunTrial(*templateMatrix, bootstrap, exchanger, criterion, 12, false);
  ASSERT_NE(design, nullptr);
  ASSERT_EQ(design->GetRowCount(), 12);
  EXPECT_NE(value, kInvalidCriterionValue);
  EXPECT_GT(*passes, 0);
  EXPECT_EQ(*broken, 0);
  EXPECT_TRUE(PlotsShareTheirSetting(*design));
  for (int plot = 0; plot < 4; ++plot) EXPECT_EQ(design->GetGroupSize(plot), 3) << plot;
}

TEST(AdjustmentSplitExchanger, AllPlotsFullEndsTheAdditionAtOnce) {
  OoDesign d;
  MakeSplitDesign(d, kModel);
  AdjustmentSplitExchanger exchanger(d, 0.8, 0.02);
  auto work = MakeWorkMatrix(kModel, OoModelSpace(&d), 1);
  work->SetGroups(2, 4);
  for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, -1}, OoFloatArray{1, 1}})
    work->AddRow(p);
  ASSERT_TRUE(work->IsGroupFull(0));
  ASSERT_TRUE(work->IsGroupFull(1));
  OoSplitDOptimality criterion(1.0);
  EXPECT_EQ(exchanger.AddPoints(*work, 3, criterion), 1.797693e308);
  EXPECT_EQ(work->GetRowCount(), 4);
}

TEST(AdjustmentSplitExchanger, AFirstPointOpensAPlotAndALaterOneKeepsItsSetting) {
  OoDesign d;
  MakeSplitDesign(d, OoUserModel("Intercept A B"));
  AdjustmentSplitExchanger exchanger(d, 0.8, 0.02);
  EXPECT_EQ(exchanger.HardGroups(), (std::vector<int>{1}));
  EXPECT_EQ(exchanger.EasyGroups(), (std::vector<int>{0}));
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  work->SetGroups(2, 4);
  // Plot 0 holds one run; plot 1 is empty and opens with the next point.
  work->AddRow(OoFloatArray{0.3, 0.1}, -1, 0);
  OoSplitDOptimality criterion(1.0);
  SeedThreadRng(5);
  exchanger.AddPoints(*work, 1, criterion);
  ASSERT_EQ(work->GetRowCount(), 2);
  EXPECT_EQ(work->GetGroupOfRow(1), 1U);
  // Then plot 0 (the only one with room besides plot 1, chosen at random
  // among both) keeps its setting for a run that joins it.
  exchanger.AddPoints(*work, 2, criterion);
  ASSERT_EQ(work->GetRowCount(), 4);
  EXPECT_TRUE(PlotsShareTheirSetting(*work));
  EXPECT_NEAR(work->GetGroupValues(0)[0], 0.3, 1e-15);
}

TEST(AdjustmentSplitExchanger, ASettingInfeasibleForOneRunOfThePlotIsSkipped) {
  // A + B <= 1 ties the hard A to the easy B.
  OoDesign d;
  MakeSplitDesign(d, OoUserModel("Intercept A B"));
  d.SetConstraints({AtMost({1, 1}, 1.0)});
  AdjustmentSplitExchanger exchanger(d, 0.8, 0.02);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  work->SetGroups(2, 4);
  for (const OoFloatArray& p :
       {OoFloatArray{0, 0}, OoFloatArray{0, 0.5}, OoFloatArray{-0.5, -1}, OoFloatArray{-0.5, 0.2}})
    work->AddRow(p);
  // A = 0.6 suits the first run of plot 0 (0.6) but not its second (1.1).
  EXPECT_FALSE(exchanger.IsSettingFeasible(*work, 0, OoFloatArray{0.6}));
  EXPECT_TRUE(exchanger.IsSettingFeasible(*work, 0, OoFloatArray{0.5}));
  EXPECT_TRUE(exchanger.IsSettingFeasible(*work, 1, OoFloatArray{0.8}));

  // Passes never put a plot on a setting that breaks the constraint for any
  // of its runs, though larger |A| is what the criterion wants.
  auto criterion = std::make_shared<OoSplitDOptimality>(1.0);
  work->SetCriterion(criterion);
  SeedThreadRng(8);
  for (int pass = 0; pass < 5; ++pass) {
    exchanger.Iterate(*work, *criterion);
    EXPECT_TRUE(PlotsShareTheirSetting(*work));
    for (int row = 0; row < 4; ++row) EXPECT_LE(work->GetPoint(row)[0] + work->GetPoint(row)[1], 1.0 + 1e-6) << row;
  }

  // Without a constraint that ties hard and easy factors every setting is
  // feasible.
  OoDesign free;
  MakeSplitDesign(free, OoUserModel("Intercept A B"));
  const AdjustmentSplitExchanger unconstrained(free, 0.8, 0.02);
  EXPECT_TRUE(unconstrained.IsSettingFeasible(*work, 0, OoFloatArray{5.0}));
}

TEST(OoSPDExchanger, RowsAndPlotsMoveAmongTheCandidateSettings) {
  OoDesign d;
  MakeSplitDesign(d, kModel);
  const auto candidates = GridCandidates(d);
  ASSERT_EQ(candidates->GetGroupCount(), 3);
  OoSPDExchanger exchanger(candidates.get());
  EXPECT_EQ(exchanger.GetKind(), 2);
  auto work = MakeWorkMatrix(kModel, OoModelSpace(&d), 1);
  work->SetGroups(4, 12);
  // A poor start: every plot at A = 0 but one.
  for (const OoFloatArray& p : {OoFloatArray{0, -1}, OoFloatArray{0, 0}, OoFloatArray{0, 1}, OoFloatArray{1, -1},
                                OoFloatArray{1, 0}, OoFloatArray{1, 1}, OoFloatArray{-1, -1}})
    work->AddRow(p);
  auto criterion = std::make_shared<OoSplitDOptimality>(1.0);
  work->SetCriterion(criterion);
  // The additions fill the open places of the plots.
  exchanger.AddPoints(*work, 5, *criterion);
  ASSERT_EQ(work->GetRowCount(), 12);
  EXPECT_TRUE(PlotsShareTheirSetting(*work));
  const double before = criterion->Evaluate(*work, true);
  const double after = exchanger.Iterate(*work, *criterion);
  EXPECT_GE(after, before - 1e-12);
  EXPECT_NEAR(after, OoSplitDOptimality(1.0).Evaluate(*work, true), 1e-9);
  EXPECT_TRUE(PlotsShareTheirSetting(*work));
}

TEST(OoSPDExchanger, FixedRowsKeepEveryPlotSetting) {
  // Without A^2, plots at A = 0, 0 and 1: moving a plot at 0 to -1 gains.
  const OoUserModel model("Intercept A B AB B^2");
  OoDesign d;
  MakeSplitDesign(d, model);
  const auto candidates = GridCandidates(d);
  OoSPDExchanger exchanger(candidates.get());
  for (const int fixedRows : {1, 0}) {
    auto work = MakeWorkMatrix(model, OoModelSpace(&d), 1);
    work->SetGroups(3, 9);
    for (int plot = 0; plot < 3; ++plot)
      for (double b : {-1.0, 0.0, 1.0}) work->AddRow(OoFloatArray{plot == 2 ? 1.0 : 0.0, b}, -1, plot);
    work->SetFixedRowCount(static_cast<std::uint64_t>(fixedRows));
    auto criterion = std::make_shared<OoSplitDOptimality>(1.0);
    work->SetCriterion(criterion);
    const std::vector<double> settings = SettingsOfRows(*work);
    exchanger.Iterate(*work, *criterion);
    EXPECT_TRUE(PlotsShareTheirSetting(*work));
    if (fixedRows > 0) {
      EXPECT_EQ(SettingsOfRows(*work), settings);
      EXPECT_EQ(work->GetPoint(0), (OoFloatArray{0, -1}));
    } else {
      // Without fixed rows some plot moves to A = -1.
      const std::vector<double> moved = SettingsOfRows(*work);
      EXPECT_NE(std::find(moved.begin(), moved.end(), -1.0), moved.end());
    }
  }
}

TEST(OoCPStarSplitExchanger, AChangeWorseningItsPlotsBalanceNeedsAPartnerInThePlot) {
  // A: two levels, hard to change; B: three levels, easy.
  OoDesign d;
  DesignBuilder(d).Categoric(1, 2).Categoric(1, 3).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.SetUserModel(OoUserModel("Intercept A B"));
  OoCPStarSplitExchanger exchanger(d, OoRandomPointSampler(d));
  EXPECT_EQ(exchanger.GetKind(), 5);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  work->SetGroups(2, 4);
  for (const OoFloatArray& p : {OoFloatArray{0, 0}, OoFloatArray{0, 1}, OoFloatArray{1, 0}, OoFloatArray{1, 1}})
    work->AddRow(p);
  LevelCriterion criterion;

  // Run 0's B goes from 0 to 1 and its plot's balance worsens (1 -> 1.5): run 1
  // of the same plot sits at 1, but moving it to 0 helps nothing, so the
  // change is undone. Run 3 at level 1 in the other plot does not count.
  criterion.worth = {{0.0, kInvalidCriterionValue}};
  exchanger.ApplyLevelChange(*work, criterion, 0, 1, 0.0, 1.0, false, 1.0, 1.0, 1.5, 1.0);
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{0, 0}));
  EXPECT_EQ(work->GetPoint(1), (OoFloatArray{0, 1}));
  EXPECT_EQ(work->GetPoint(3), (OoFloatArray{1, 1}));

  // With a partner that gains by moving to 0 the two runs swap levels.
  criterion.worth = {{0.0, 2.0}};
  exchanger.ApplyLevelChange(*work, criterion, 0, 1, 0.0, 1.0, false, 1.0, 1.0, 1.5, 1.0);
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{0, 1}));
  EXPECT_EQ(work->GetPoint(1), (OoFloatArray{0, 0}));

  // A worse overall balance alone takes a partner from any plot.
  criterion.worth = {{0.0, 2.0}};
  exchanger.ApplyLevelChange(*work, criterion, 2, 1, 0.0, 1.0, false, 1.0, 1.0, 1.0, 1.5);
  EXPECT_EQ(work->GetPoint(2), (OoFloatArray{1, 1}));
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{0, 0}));  // the first run at 1

  // In the plot pass a hard factor changes for the whole plot and stays.
  exchanger.ApplyLevelChange(*work, criterion, 0, 0, 0.0, 1.0, true, 1.0, 1.0, 9.0, 9.0);
  EXPECT_EQ(work->GetPoint(0)[0], 1.0);
  EXPECT_EQ(work->GetPoint(1)[0], 1.0);
  EXPECT_EQ(work->GetGroupValues(0)[0], 1.0);
}

TEST(OoCPStarSplitExchanger, RunPutsTheBalanceWeightBack) {
  OoDesign d;
  DesignBuilder(d).Categoric(1, 2).Categoric(1, 3).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.GetFactor(1)->changeClass = kChangeClassVeryHard;  // treated as easy here
  d.SetUserModel(OoUserModel("Intercept A B"));
  OoCPStarSplitExchanger exchanger(d, OoRandomPointSampler(d));
  EXPECT_EQ(exchanger.GetRunStepCount(2), 2 * 2 * exchanger.GetLoopLimit());
  const std::vector<std::vector<double>> levels = {{0, 1}, {0, 1, 2}};
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1, 0, WorkBuffers(levels, 0.3));
  work->SetGroups(2, 4);
  for (const OoFloatArray& p : {OoFloatArray{0, 0}, OoFloatArray{0, 0}, OoFloatArray{1, 0}, OoFloatArray{1, 0}})
    work->AddRow(p);
  // B = 2 is worth a gain, A's other level nothing: the class 2 factor B is
  // varied run by run like an easy factor, and some run takes level 2.
  auto criterion = std::make_shared<LevelCriterion>();
  criterion->worth = {{2.0, 1.0}};
  exchanger.Run(work, criterion);
  EXPECT_EQ(work->GetBalanceWeight(), 0.3);
  int atTwo = 0;
  for (int row = 0; row < 4; ++row) atTwo += work->GetPoint(row)[1] == 2.0 ? 1 : 0;
  EXPECT_GT(atTwo, 0);
  EXPECT_TRUE(PlotsShareTheirSetting(*work));
}

namespace {

// Level changes of one run and factor are worth what `worth` says for the new
// value; every other change is invalid.
class RunLevelCriterion : public LevelCriterion {
 public:
  double CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) override {
    return row == run && factor == varied ? LevelCriterion::CoordinateChangeValue(wm, value, row, factor)
                                          : kInvalidCriterionValue;
  }
  int run = 0;
  int varied = 0;
};

}  // namespace

TEST(OoCPStarSplitExchanger, TheChangeIsJudgedByTheBalanceOfTheLevelChosen) {
  // A: two levels, hard to change; B: three levels, easy; balance first.
  OoDesign d;
  DesignBuilder(d).Categoric(1, 2).Categoric(1, 3).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.SetUserModel(OoUserModel("Intercept A B"));
  OoCPStarSplitExchanger exchanger(d, OoRandomPointSampler(d));
  const std::vector<std::vector<double>> levels = {{0, 1}, {0, 1, 2}};
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1, 0, WorkBuffers(levels, 1.0));
  work->SetBalanceFirst(true);
  work->SetGroups(2, 6);
  // Plot 0: B = 2, 1, 1; plot 1: B = 1, 2, 2. B's counts overall: 0, 3, 3.
  for (const OoFloatArray& p : {OoFloatArray{0, 2}, OoFloatArray{0, 1}, OoFloatArray{0, 1}, OoFloatArray{1, 1},
                                OoFloatArray{1, 2}, OoFloatArray{1, 2}})
    work->AddRow(p);
  ASSERT_EQ(work->GetGroupOfRow(3), 1U);
  // Run 0's B: level 0 leaves its plot as balanced as before (counts 1, 2, 0
  // for 0, 2, 1) and improves the overall counts (1, 3, 2); level 1, tried
  // last, would worsen both (0, 3, 0 and 0, 4, 2) and is not taken though
  // worth more. Judged by level 0's balance the change needs no partner and
  // stays; judged by level 1's it would need a run at 0 and be undone.
  const double e = work->GroupBalanceFactor(0);
  EXPECT_NEAR(work->GroupBalanceIfChanged(0.0, 0, 1), e, 1e-12);
  EXPECT_GT(work->GroupBalanceIfChanged(1.0, 0, 1), e + 1e-6);
  const double overall = work->GetBalanceTracker().GetBalanceFactor();
  EXPECT_LT(work->GetBalanceTracker().BalanceFactorIfChanged(1, 2.0, 0.0), overall);
  EXPECT_GT(work->GetBalanceTracker().BalanceFactorIfChanged(1, 2.0, 1.0), overall);

  RunLevelCriterion criterion;
  criterion.run = 0;
  criterion.varied = 1;
  criterion.worth = {{0.0, 2.0}, {1.0, 3.0}};
  exchanger.LevelPass(*work, criterion, {1}, false);
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{0, 0}));
  for (int row = 1; row < 6; ++row) EXPECT_EQ(work->GetPoint(row)[1], row == 1 || row == 2 || row == 3 ? 1.0 : 2.0);
}
