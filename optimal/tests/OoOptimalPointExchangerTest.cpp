// Point exchange: the improvement loop and its limits, greedy addition with
// replicates and first-best ties, DETMAX excursions (depth, undo, the
// excursion that finds no row to delete), the leverage replicates and one
// trial of the multi-start search.
#include "optimal/search/OoOptimalPointExchanger.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/criteria/OoLinearOptimality.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

const OoModelSpace& OneNumeric() {
  static const OoModelSpace space({OoFactorInfo()});
  return space;
}
const OoModelSpace& TwoNumeric() {
  static const OoModelSpace space({OoFactorInfo(), OoFactorInfo()});
  return space;
}
const OoUserModel kLine("Intercept A");
const OoUserModel kFullQuadratic("Intercept A B AB A^2 B^2");

// A criterion whose values the test sets: addition values by candidate,
// removal values by the row's point (the first coordinate), the design's
// value as the negated sum of the first coordinates (so adding larger values
// lowers it), every call counted.
class ScriptedCriterion : public OoOptimalityCriterion {
 public:
  double Evaluate(const OoWorkMatrix& wm, bool) override {
    ++evaluations;
    if (rising) return 10.0 * evaluations;
    double sum = 0.0;
    for (int row = 0; row < wm.GetRowCount(); ++row) sum += wm.GetPoint(row)[0];
    return 100.0 - sum;
  }
  double TwoRowExchangeValue(const OoWorkMatrix&, int, int, const arma::vec&, const arma::vec&) override { return 0.0; }
  double CoordinateChangeValue(const OoWorkMatrix&, double, int, int) override { return 0.0; }
  double ExchangeValue(const OoWorkMatrix&, const OoCandidateWorkMatrix&, int, int, int) override { return 0.0; }
  double RemovalValue(const OoWorkMatrix& wm, int row) override {
    ++removals;
    const auto found = removal.find(wm.GetPoint(row)[0]);
    return found == removal.end() ? kInvalidCriterionValue : found->second;
  }
  double AdditionValue(const OoWorkMatrix&, const OoCandidateWorkMatrix&, int candidate, std::int64_t) override {
    ++additions;
    return addition.at(static_cast<std::size_t>(candidate));
  }
  double NoChangeValue() const override { return 0.0; }
  int GetKind() const override { return kCriterionD; }
  std::unique_ptr<OoOptimalityCriterion> Clone() const override { return std::make_unique<ScriptedCriterion>(*this); }
  bool Refresh(const OoWorkMatrix&, bool) override { return false; }
  void OnRowAdded(const OoWorkMatrix&, const arma::vec&) override {}
  void OnRowRemoved(const OoWorkMatrix&, const arma::vec&, int) override {}
  void OnRowChanged(const OoWorkMatrix&, const arma::vec&, const arma::vec&, int) override {}

  std::vector<double> addition;
  std::map<double, double> removal;
  bool rising = false;
  int evaluations = 0;
  int additions = 0;
  int removals = 0;
};

std::unique_ptr<OoCandidateWorkMatrix> LineCandidates(const std::vector<double>& values) {
  auto c = std::make_unique<OoCandidateWorkMatrix>(kLine, OneNumeric(), 1);
  c->SetShowProgress(false);
  for (double a : values) c->AddCandidate(OoFloatArray{a}, 0);
  return c;
}

std::shared_ptr<OoWorkMatrix> LineDesign(const std::vector<double>& values) {
  auto wm = MakeWorkMatrix(kLine, OneNumeric(), 1);
  for (double a : values) wm->AddRow(OoFloatArray{a});
  return wm;
}

std::vector<double> FirstCoordinates(const OoWorkMatrix& wm) {
  std::vector<double> out;
  for (int row = 0; row < wm.GetRowCount(); ++row) out.push_back(wm.GetPoint(row)[0]);
  return out;
}

std::vector<double> Sorted(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The 3 x 3 grid of the coded square.
std::unique_ptr<OoCandidateWorkMatrix> GridCandidates(const OoUserModel& model) {
  auto c = std::make_unique<OoCandidateWorkMatrix>(model, TwoNumeric(), 1);
  c->SetShowProgress(false);
  for (double a : {-1.0, 0.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) c->AddCandidate(OoFloatArray{a, b}, 0);
  return c;
}

}  // namespace

TEST(OoOptimalExchanger, LoopSettingsComeFromTheMathPreferences) {
  const auto candidates = LineCandidates({-1.0, 1.0});
  {
    const optimal_test::ScopedMathPref loops(OoMathPrefs::kOptimalLoops, 7);
    const optimal_test::ScopedMathPref depth(OoMathPrefs::kOptimalExchanges, 3);
    OoDETMAXExchanger x(candidates.get());
    EXPECT_EQ(x.GetLoopLimit(), 7);
    EXPECT_FALSE(x.IsLoopUnlimited());
    EXPECT_EQ(x.GetMaxDepth(), 3);
    EXPECT_EQ(x.GetKind(), kExchangerPoint);
    EXPECT_EQ(x.GetAddStepCount(4), 4);
    EXPECT_EQ(x.GetRunStepCount(4), 28);
  }
  // Defaults: 30 loops, depth 5; unlimited loops count no steps.
  OoDETMAXExchanger x(candidates.get());
  EXPECT_EQ(x.GetLoopLimit(), 30);
  EXPECT_EQ(x.GetMaxDepth(), 5);
  x.SetLoops(30, true);
  EXPECT_EQ(x.GetRunStepCount(4), 0);
  // A clone keeps the settings.
  const auto copy = x.Clone();
  EXPECT_TRUE(copy->IsLoopUnlimited());
  EXPECT_EQ(copy->GetLoopLimit(), 30);
}

TEST(OoOptimalExchanger, NoLoopsReturnTheScaledStartingValue) {
  const optimal_test::ScopedMathPref loops(OoMathPrefs::kOptimalLoops, 0);
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  // Rows at 0 and 0.5: X'X = [2 0.5; 0.5 0.25], det 0.25.
  const auto wm = LineDesign({0.0, 0.5});
  const auto d = std::make_shared<OoDOptimality>();
  EXPECT_NEAR(x.Run(wm, d), std::log(0.25), 1e-12);
  EXPECT_EQ(FirstCoordinates(*wm), (std::vector<double>{0.0, 0.5}));
}

TEST(OoOptimalExchanger, RunImprovesUntilAPassGainsTooLittle) {
  // Two rows at 0 and 0.5 of a straight line over -1, 0, 1: DETMAX moves to
  // the two ends, det X'X = 4.
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  const auto wm = LineDesign({0.0, 0.5});
  const auto d = std::make_shared<OoDOptimality>();
  EXPECT_NEAR(x.Run(wm, d), std::log(4.0), 1e-12);
  EXPECT_EQ(Sorted(FirstCoordinates(*wm)), (std::vector<double>{-1.0, 1.0}));
}

TEST(OoOptimalExchanger, RunStopsAtACancel) {
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  const auto wm = LineDesign({0.0, 0.5});
  SetCancelRequested(true);
  EXPECT_NEAR(x.Run(wm, std::make_shared<OoDOptimality>()), std::log(0.25), 1e-12);
  OoDOptimality d;
  EXPECT_EQ(x.AddPoints(*wm, 1, d), kInvalidCriterionValue);
  SetCancelRequested(false);
  EXPECT_EQ(wm->GetRowCount(), 2);
}

TEST(OoOptimalPointExchanger, AddsTheBestCandidateAndKeepsItForReplicates) {
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  ScriptedCriterion c;
  // Ties within 3e-12 keep the first; an invalid value is never taken.
  struct Case {
    std::vector<double> values;
    double expected;
  };
  const Case cases[] = {
      {{1.0, 1.0 + 1e-12, 0.5}, -1.0},
      {{1.0, 1.0 + 1e-11, 0.5}, 0.0},
      {{kInvalidCriterionValue, -5.0, -6.0}, 0.0},
  };
  for (const Case& k : cases) {
    c.addition = k.values;
    const auto wm = LineDesign({0.5});
    x.AddPoints(*wm, 2, c);
    // The same candidate twice: candidates stay in the list.
    EXPECT_EQ(FirstCoordinates(*wm), (std::vector<double>{0.5, k.expected, k.expected}));
  }
  c.addition = {kInvalidCriterionValue, kInvalidCriterionValue, kInvalidCriterionValue};
  const auto wm = LineDesign({0.5});
  EXPECT_EQ(x.AddPoints(*wm, 3, c), 100.0 - 0.5);  // nothing to add: the value of the design as it is
  EXPECT_EQ(wm->GetRowCount(), 1);
}

TEST(OoDETMAXExchanger, BestAdditionAndDeletionKeepTheFirstOfTies) {
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  ScriptedCriterion c;
  const auto wm = LineDesign({0.25, 0.5, 0.75});
  wm->SetFixedRowCount(1);
  c.addition = {2.0, 2.0 + 1e-12, 1.0};
  EXPECT_EQ(x.FindBestAddition(*wm, c), 0);
  c.addition = {2.0, 2.0 + 1e-11, 1.0};
  EXPECT_EQ(x.FindBestAddition(*wm, c), 1);
  // Only gains above 3e-12 qualify.
  c.addition = {0.0, 1e-12, kInvalidCriterionValue};
  EXPECT_EQ(x.FindBestAddition(*wm, c), -1);
  // Deletion: the smallest loss after the fixed row (row 0 would be smaller).
  c.removal = {{0.25, 0.1}, {0.5, 0.4}, {0.75, 0.4 - 1e-12}};
  EXPECT_EQ(x.FindBestDeletion(*wm, c), 1);
  c.removal = {{0.25, 0.1}, {0.5, 0.4}, {0.75, 0.3}};
  EXPECT_EQ(x.FindBestDeletion(*wm, c), 2);
  c.removal = {};
  EXPECT_EQ(x.FindBestDeletion(*wm, c), -1);
}

TEST(OoDETMAXExchanger, BalanceFirstPrefersTheBetterBalancedDesign) {
  // A's three levels tracked at weight 1; rows -1, -1, 0. Balance factors
  // (1 + 99 (imbalance - min) / (max - min), imbalance = sum (count - n/3)^2):
  // now 34; adding -1: 40.6, adding 0: 20.8, adding 1: 1; removing a -1: 1,
  // removing the 0: 100.
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  ScriptedCriterion c;
  c.addition = {3.0, 1.0, 1e-13};
  c.removal = {{-1.0, 0.5}, {0.0, 0.001}};
  auto wm = MakeWorkMatrix(kLine, OneNumeric(), 1, 0, WorkBuffers({{-1.0, 0.0, 1.0}}, 1.0));
  for (double a : {-1.0, -1.0, 0.0}) wm->AddRow(OoFloatArray{a});
  ASSERT_TRUE(wm->IsBalanceFirst());
  EXPECT_NEAR(wm->GetBalanceTracker().GetBalanceFactor(), 34.0, 1e-12);
  // Balance first: 0 improves the balance with a useful gain; 1 would improve
  // it more, but its gain is no gain. Removing a -1 improves the balance.
  EXPECT_EQ(x.FindBestAddition(*wm, c), 1);
  EXPECT_EQ(x.FindBestDeletion(*wm, c), 0);
  // Otherwise gains are divided and losses multiplied by the factor after the
  // change: 3 / 40.6 beats 1 / 20.8; 0.001 x 100 = 0.1 beats 0.5 x 1, but
  // 0.01 x 100 = 1 does not.
  wm->SetBalanceFirst(false);
  EXPECT_EQ(x.FindBestAddition(*wm, c), 0);
  EXPECT_EQ(x.FindBestDeletion(*wm, c), 2);
  c.removal[0.0] = 0.01;
  EXPECT_EQ(x.FindBestDeletion(*wm, c), 0);
}

TEST(OoDETMAXExchanger, DepthOneRunsOneAddOneDeleteOneExcursion) {
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  x.SetMaxDepth(1);
  x.SetSingleChain(true);
  ScriptedCriterion c;
  c.rising = true;  // every excursion seems to gain, so only the depth limit stops
  c.addition = {1.0, 3.0, 2.0};
  c.removal = {{0.25, 0.2}, {0.5, 0.1}, {0.0, 0.3}};
  const auto wm = LineDesign({0.25, 0.5});
  x.Iterate(*wm, c);
  // One scan of the three candidates, one of the three rows after the addition.
  EXPECT_EQ(c.additions, 3);
  EXPECT_EQ(c.removals, 3);
  EXPECT_EQ(FirstCoordinates(*wm), (std::vector<double>{0.25, 0.0}));
  // The added row stays (moved up to row 1); 0.5 left.
  EXPECT_EQ(x.GetAddedRows(), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(x.GetRemovedPoints(), (std::vector<OoFloatArray>{OoFloatArray{0.5}}));
}

TEST(OoDETMAXExchanger, AnExcursionThatLosesIsUndone) {
  // Adding 1 and removing -1 raises the sum of the first coordinates by 2:
  // the scripted value falls from 100 to 98, and the design is restored.
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  ScriptedCriterion c;
  c.addition = {0.5, 0.5, 2.0};
  c.removal = {{-1.0, 0.1}, {0.0, 0.4}, {1.0, 0.5}};
  const auto wm = LineDesign({-1.0, 0.0, 1.0});
  EXPECT_EQ(x.Iterate(*wm, c), 100.0);
  EXPECT_EQ(Sorted(FirstCoordinates(*wm)), (std::vector<double>{-1.0, 0.0, 1.0}));
  // A loss within 3e-12 is kept: the scripted value of 0.5 + 1e-13 over 0.5.
  const auto candidatesClose = LineCandidates({0.5 + 1e-13});
  OoDETMAXExchanger y(candidatesClose.get());
  c.addition = {1.0};
  c.removal = {{0.5, 0.1}, {0.5 + 1e-13, 0.2}};
  const auto close = LineDesign({0.5});
  y.Iterate(*close, c);
  EXPECT_EQ(FirstCoordinates(*close), (std::vector<double>{0.5 + 1e-13}));
}

// A design that no excursion improves: adding 1 and removing -1 loses 2 at
// depth 1, adding 1 twice and removing -1 and 0 loses 3 at depth 2 (values
// 100 - sum of the first coordinates). Each losing excursion is undone and
// the next goes one step deeper, so with maximum depth 2 the candidates are
// scanned 1 + 2 = 3 times (9 addition values); the single chain stops after
// the first loss (3 addition values). The design is restored either way.
TEST(OoDETMAXExchanger, AFailedExcursionIsFollowedByADeeperOne) {
  for (const bool singleChain : {false, true}) {
    const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
    OoDETMAXExchanger x(candidates.get());
    x.SetMaxDepth(2);
    x.SetSingleChain(singleChain);
    ScriptedCriterion c;
    c.addition = {0.5, 0.5, 2.0};
    c.removal = {{-1.0, 0.1}, {0.0, 0.4}, {1.0, 0.5}};
    const auto wm = LineDesign({-1.0, 0.0, 1.0});
    EXPECT_EQ(x.Iterate(*wm, c), 100.0) << singleChain;
    EXPECT_EQ(c.additions, singleChain ? 3 : 9);
    EXPECT_EQ(Sorted(FirstCoordinates(*wm)), (std::vector<double>{-1.0, 0.0, 1.0})) << singleChain;
  }
}

// Row exchange on a straight line over -1, 0, 1 from rows 0 and 0.5
// (det X'X = 0.25): row 0 goes to -1 (det 2 x 1.25 - 0.25 = 2.25; to 1 it
// would be 2 x 1.25 - 2.25 = 0.25), then row 0.5 goes to 1 (det 4; to 0 it
// would be 2 x 1 - 1 = 1). A second pass finds nothing better.
TEST(OoDETMAXExchanger, ExchangeRowsMovesEachRowToItsBestCandidate) {
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  const OoDETMAXExchanger x(candidates.get());
  const auto wm = LineDesign({0.0, 0.5});
  const auto d = std::make_shared<OoDOptimality>();
  wm->SetCriterion(d);
  EXPECT_TRUE(x.ExchangeRows(*wm, *d));
  EXPECT_EQ(FirstCoordinates(*wm), (std::vector<double>{-1.0, 1.0}));
  EXPECT_NEAR(d->Evaluate(*wm, true), std::log(4.0), 1e-12);
  EXPECT_FALSE(x.ExchangeRows(*wm, *d));
  // With level balancing on, no exchange.
  auto balanced = MakeWorkMatrix(kLine, OneNumeric(), 1, 0, WorkBuffers({{-1.0, 0.0, 1.0}}, 1.0));
  balanced->AddRow(OoFloatArray{0.0});
  balanced->AddRow(OoFloatArray{0.5});
  balanced->SetCriterion(d);
  EXPECT_FALSE(x.ExchangeRows(*balanced, *d));
  EXPECT_EQ(FirstCoordinates(*balanced), (std::vector<double>{0.0, 0.5}));
}

// The values of every candidate (and row) at once for the rows 0 and 0.5 of a straight
// line: X'X = [2 0.5; 0.5 0.25] (det 0.25), M = [1 -2; -2 8], so d(-1) = 13,
// d(0) = 1, d(1) = 5 (adding -1 gives det 3.5 = 0.25 x 14). Replacing row 0
// by -1, 0, 1 gives det 2.25, 0.25, 0.25 (ratios 9, 1, 1); row 0.5 by -1, 0,
// 1 gives det 1, 0, 1 (ratios 4, 0, 4).
TEST(OoDOptimality, ValuesOfEveryCandidateAtOnce) {
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  const auto wm = LineDesign({0.0, 0.5});
  OoDOptimality d;
  std::vector<double> additions;
  d.AdditionValues(*wm, *candidates, additions);
  ASSERT_EQ(additions.size(), 3u);
  const double expectedAdditions[] = {13.0, 1.0, 5.0};
  for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(additions[j], expectedAdditions[j], 1e-12) << j;
  const double expected[2][3] = {{9.0, 1.0, 1.0}, {4.0, 0.0, 4.0}};
  for (int row = 0; row < 2; ++row) {
    std::vector<double> kept;
    std::vector<double> values;
    d.ExchangeValues(*wm, *candidates, row, kept, values);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(kept.size(), 3u);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(values[static_cast<std::size_t>(j)], expected[row][j], 1e-12) << row << " " << j;
      EXPECT_NEAR(values[static_cast<std::size_t>(j)], d.ExchangeValue(*wm, *candidates, row, j, 0), 1e-12);
    }
  }
  // Both rows of the saturated design have leverage 1; rows before the first
  // asked for are invalid.
  std::vector<double> removals;
  d.RemovalValues(*wm, 0, removals);
  ASSERT_EQ(removals.size(), 2u);
  EXPECT_NEAR(removals[0], 1.0, 1e-12);
  EXPECT_NEAR(removals[1], 1.0, 1e-12);
  d.RemovalValues(*wm, 1, removals);
  EXPECT_EQ(removals[0], kInvalidCriterionValue);
  EXPECT_NEAR(removals[1], d.RemovalValue(*wm, 1), 1e-12);
  // A design whose X'X cannot be inverted with a p-column M: every value is
  // the pairwise one (here the candidate's own variances of a projector).
  const auto single = LineDesign({0.5});
  d.AdditionValues(*single, *candidates, additions);
  for (int j = 0; j < 3; ++j)
    EXPECT_EQ(additions[static_cast<std::size_t>(j)], d.AdditionValue(*single, *candidates, j, -1)) << j;
}

TEST(OoDETMAXExchanger, AnExcursionWithoutADeletableRowCanBeUndoneExactly) {
  // Depth 2 adds 1 and 0; only the original row 0.5 can be deleted, so the
  // second deletion finds none and the last row (0, an added one) goes.
  const auto candidates = LineCandidates({1.0, 0.0});
  OoDETMAXExchanger x(candidates.get());
  ScriptedCriterion c;
  c.addition = {2.0, 1.0};
  c.removal = {{0.5, 0.1}};
  const auto wm = LineDesign({-0.5, 0.5});
  x.Excursion(*wm, c, 2);
  EXPECT_EQ(FirstCoordinates(*wm), (std::vector<double>{-0.5, 1.0}));
  EXPECT_EQ(x.GetAddedRows(), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(x.GetRemovedPoints(), (std::vector<OoFloatArray>{OoFloatArray{0.5}}));
  x.UndoExcursion(*wm);
  EXPECT_EQ(FirstCoordinates(*wm), (std::vector<double>{-0.5, 0.5}));
}

TEST(OoLeverageExchanger, ReplicatesTheDesignPointOfHighestLeverage) {
  // Rows -1, 0, 1 of a straight line: the ends have leverage 5/6, the centre
  // 1/3; the first end is replicated. X'X = [4 -1; -1 3], det 11.
  OoLeverageExchanger x(-1);
  OoDOptimality d;
  const auto wm = LineDesign({-1.0, 0.0, 1.0});
  wm->SetFixedRowCount(3);
  EXPECT_NEAR(x.AddPoints(*wm, 1, d), std::log(11.0), 1e-12);
  EXPECT_EQ(FirstCoordinates(*wm), (std::vector<double>{-1.0, 0.0, 1.0, -1.0}));
  EXPECT_EQ(x.GetCandidates(), nullptr);
  // A block filter that no row has: nothing is added.
  OoLeverageExchanger none(3);
  EXPECT_NEAR(none.AddPoints(*wm, 2, d), std::log(11.0), 1e-12);
  EXPECT_EQ(wm->GetRowCount(), 4);
  EXPECT_NE(dynamic_cast<OoLeverageExchanger*>(none.Clone().get()), nullptr);
}

TEST(RunTrial, FillsTheDesignToTheRunCountAndImprovesIt) {
  const auto candidates = GridCandidates(kFullQuadratic);
  const OoCandidateBootstrap bootstrap(GridCandidates(kFullQuadratic));
  const OoDETMAXExchanger exchanger(candidates.get());
  const OoDOptimality d;
  const auto templateMatrix = MakeWorkMatrix(kFullQuadratic, TwoNumeric(), 1);
  SeedThreadRng(11);
  const auto [value, design] = RunTrial(*templateMatrix, bootstrap, exchanger, d, 9, false);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->GetRowCount(), 9);
  EXPECT_EQ(templateMatrix->GetRowCount(), 0);
  // At most ln 5184, the best 9-run value (exhaustive enumeration in R:
  // max det(crossprod(X)) over all multisets of 9 grid points).
  EXPECT_LE(value, std::log(5184.0) + 1e-9);
  EXPECT_GT(value, 0.0);
  OoDOptimality fresh;
  EXPECT_NEAR(value, fresh.Evaluate(*design, true), 1e-9);
  // The same seed gives the same trial.
  SeedThreadRng(11);
  const auto again = RunTrial(*templateMatrix, bootstrap, exchanger, d, 9, false);
  EXPECT_EQ(again.first, value);
  EXPECT_EQ(FirstCoordinates(*again.second), FirstCoordinates(*design));
}

// The restarts go on from the trial's first search and never end below it;
// on the 3 x 3 grid they reach ln 5184, the best 9-run value (exhaustive
// enumeration in R, as above), from every seed tried.
TEST(RunTrial, RestartsNeverLoseTheFirstSearchAndReachTheBestDesign) {
  const auto candidates = GridCandidates(kFullQuadratic);
  const OoCandidateBootstrap bootstrap(GridCandidates(kFullQuadratic));
  OoDETMAXExchanger once(candidates.get());
  once.SetRestarts(0);
  const OoDETMAXExchanger restarting(candidates.get());
  EXPECT_EQ(restarting.GetRestarts(), kPointRestarts);
  EXPECT_DOUBLE_EQ(restarting.GetRestartShare(), kPointRestartShare);
  EXPECT_DOUBLE_EQ(restarting.Clone()->GetRestartShare(), kPointRestartShare);
  const OoDOptimality d;
  const auto templateMatrix = MakeWorkMatrix(kFullQuadratic, TwoNumeric(), 1);
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SeedThreadRng(seed);
    const double first = RunTrial(*templateMatrix, bootstrap, once, d, 9, false).first;
    SeedThreadRng(seed);
    const auto [value, design] = RunTrial(*templateMatrix, bootstrap, restarting, d, 9, false);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetRowCount(), 9);
    EXPECT_GE(value, first - 1e-9) << seed;
    EXPECT_NEAR(value, std::log(5184.0), 1e-9) << seed;
    OoDOptimality fresh;
    EXPECT_NEAR(value, fresh.Evaluate(*design, true), 1e-9) << seed;
  }
  // With OptimalLoops 0 no pass runs, and no restart either.
  OoDETMAXExchanger idle(candidates.get());
  idle.SetLoops(0, false);
  OoDETMAXExchanger idleOnce(candidates.get());
  idleOnce.SetLoops(0, false);
  idleOnce.SetRestarts(0);
  SeedThreadRng(4);
  const auto plain = RunTrial(*templateMatrix, bootstrap, idleOnce, d, 9, false);
  SeedThreadRng(4);
  const auto idled = RunTrial(*templateMatrix, bootstrap, idle, d, 9, false);
  EXPECT_EQ(idled.first, plain.first);
  EXPECT_EQ(FirstCoordinates(*idled.second), FirstCoordinates(*plain.second));
}

// A search of many starts shares the default search's restarts among them:
// a trial at a budget share runs that share of its restarts (at least one),
// the same trial as one set to that many.
TEST(RunTrial, ABudgetShareRunsThatShareOfTheRestarts) {
  const auto candidates = GridCandidates(kFullQuadratic);
  const OoCandidateBootstrap bootstrap(GridCandidates(kFullQuadratic));
  const OoDOptimality d;
  const auto templateMatrix = MakeWorkMatrix(kFullQuadratic, TwoNumeric(), 1);
  struct Case {
    int restarts;
    double share;
    int runs;
  };
  const Case cases[] = {{120, 0.1, 12}, {120, 0.25, 30}, {5, 0.1, 1}, {120, 1.0, 120}};
  for (const Case& c : cases) {
    OoDETMAXExchanger shared(candidates.get());
    shared.SetRestarts(c.restarts);
    shared.SetRestartBudgetShare(c.share);
    EXPECT_DOUBLE_EQ(shared.Clone()->GetRestartBudgetShare(), c.share);
    OoDETMAXExchanger counted(candidates.get());
    counted.SetRestarts(c.runs);
    OoDETMAXExchanger fewer(candidates.get());
    fewer.SetRestarts(c.runs - 1);
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SeedThreadRng(seed);
      const auto a = RunTrial(*templateMatrix, bootstrap, shared, d, 9, false);
      const std::uint32_t afterShared = RandomInt();
      SeedThreadRng(seed);
      const auto b = RunTrial(*templateMatrix, bootstrap, counted, d, 9, false);
      const std::uint32_t afterCounted = RandomInt();
      SeedThreadRng(seed);
      RunTrial(*templateMatrix, bootstrap, fewer, d, 9, false);
      const std::uint32_t afterFewer = RandomInt();
      EXPECT_EQ(a.first, b.first) << c.restarts << " x " << c.share << ", seed " << seed;
      EXPECT_EQ(FirstCoordinates(*a.second), FirstCoordinates(*b.second));
      // The random draws after the trial tell a run of one restart more or less.
      EXPECT_EQ(afterShared, afterCounted);
      EXPECT_NE(afterShared, afterFewer);
    }
  }
}

// A- and I-optimal trials restart too (their exchanges value every candidate
// at once): over the 3 x 3 x 3 grid, 16 runs of the full quadratic model in
// three factors, they never end below the trial's first search, and gain on
// it from some seed.
TEST(RunTrial, AAndITrialsRestartWithoutLosingTheFirstSearch) {
  static const OoModelSpace three({OoFactorInfo(), OoFactorInfo(), OoFactorInfo()});
  const OoUserModel model("Intercept A B C AB AC BC A^2 B^2 C^2");
  auto grid = [&] {
    auto c = std::make_unique<OoCandidateWorkMatrix>(model, three, 1);
    c->SetShowProgress(false);
    for (double a : {-1.0, 0.0, 1.0})
      for (double b : {-1.0, 0.0, 1.0})
        for (double e : {-1.0, 0.0, 1.0}) c->AddCandidate(OoFloatArray{a, b, e}, 0);
    return c;
  };
  const auto candidates = grid();
  const OoCandidateBootstrap bootstrap(grid());
  OoDETMAXExchanger once(candidates.get());
  once.SetRestarts(0);
  const OoDETMAXExchanger restarting(candidates.get());
  const auto templateMatrix = MakeWorkMatrix(model, three, 1);
  // W: the moment matrix of the model over the cube [-1, 1]^3 with uniform
  // weight (E x^2 = 1/3, E x^4 = 1/5, E x^2 y^2 = 1/9), in model-row order.
  arma::mat W(10, 10, arma::fill::zeros);
  W(0, 0) = 1.0;
  for (arma::uword k = 1; k <= 3; ++k) W(k, k) = 1.0 / 3.0;
  for (arma::uword k = 4; k <= 6; ++k) W(k, k) = 1.0 / 9.0;
  for (arma::uword k = 7; k <= 9; ++k) {
    W(k, k) = 1.0 / 5.0;
    W(0, k) = W(k, 0) = 1.0 / 3.0;
    for (arma::uword l = 7; l <= 9; ++l)
      if (l != k) W(k, l) = 1.0 / 9.0;
  }
  const OoAOptimality a;
  const OoIVOptimality iv(W);
  for (const OoOptimalityCriterion* c :
       {static_cast<const OoOptimalityCriterion*>(&a), static_cast<const OoOptimalityCriterion*>(&iv)}) {
    int gained = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SeedThreadRng(seed);
      const double first = RunTrial(*templateMatrix, bootstrap, once, *c, 16, false).first;
      SeedThreadRng(seed);
      const auto [value, design] = RunTrial(*templateMatrix, bootstrap, restarting, *c, 16, false);
      ASSERT_NE(design, nullptr);
      EXPECT_EQ(design->GetRowCount(), 16);
      EXPECT_GT(first, 0.0);
      EXPECT_GE(value, first - 1e-12) << c->GetName() << " " << seed;
      EXPECT_NEAR(value, c->Clone()->Evaluate(*design, true), 1e-12) << c->GetName() << " " << seed;
      gained += value > first * (1.0 + 1e-9) ? 1 : 0;
    }
    EXPECT_GE(gained, 1) << c->GetName();
  }
}

// Perturb moves rows after the fixed ones onto candidates and keeps the row
// count; with no free row, or no candidate, it changes nothing.
TEST(OoDETMAXExchanger, PerturbMovesFreeRowsOntoCandidates) {
  const auto candidates = LineCandidates({-1.0, 0.0, 1.0});
  OoDETMAXExchanger x(candidates.get());
  SeedThreadRng(9);
  const auto wm = LineDesign({0.5, 0.25, -0.25, -0.5});
  wm->SetFixedRowCount(1);
  EXPECT_TRUE(x.Perturb(*wm, 12));
  const std::vector<double> rows = FirstCoordinates(*wm);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], 0.5);
  int moved = 0;
  for (std::size_t i = 1; i < 4; ++i) {
    const bool onCandidate = rows[i] == -1.0 || rows[i] == 0.0 || rows[i] == 1.0;
    const bool unchanged = rows[i] == 0.25 || rows[i] == -0.25 || rows[i] == -0.5;
    EXPECT_TRUE(onCandidate || unchanged) << rows[i];
    moved += onCandidate ? 1 : 0;
  }
  EXPECT_GE(moved, 1);
  wm->SetFixedRowCount(4);
  EXPECT_FALSE(x.Perturb(*wm, 2));
  EXPECT_EQ(FirstCoordinates(*wm), rows);
}

TEST(RunTrial, ABootstrapThatFailsGivesNoDesign) {
  // Candidates that never vary B cannot start a model in A and B.
  auto flat = std::make_unique<OoCandidateWorkMatrix>(kFullQuadratic, TwoNumeric(), 1);
  flat->SetShowProgress(false);
  for (double a : {-1.0, 0.0, 1.0}) flat->AddCandidate(OoFloatArray{a, 0.0}, 0);
  const OoCandidateBootstrap bootstrap(std::move(flat));
  const auto candidates = GridCandidates(kFullQuadratic);
  const OoDETMAXExchanger exchanger(candidates.get());
  const auto templateMatrix = MakeWorkMatrix(kFullQuadratic, TwoNumeric(), 1);
  SeedThreadRng(3);
  const auto [value, design] = RunTrial(*templateMatrix, bootstrap, exchanger, OoDOptimality(), 9, false);
  EXPECT_EQ(value, kInvalidCriterionValue);
  EXPECT_EQ(design, nullptr);
}

TEST(RunTrial, ABalanceCycleMovesTheWeightOnAndReturnsTheRawValue) {
  const auto candidates = GridCandidates(kFullQuadratic);
  const OoCandidateBootstrap bootstrap(GridCandidates(kFullQuadratic));
  const OoDETMAXExchanger exchanger(candidates.get());
  const OoDOptimality d;
  // A's three levels are tracked.
  const std::vector<std::vector<double>> levels = {{-1.0, 0.0, 1.0}, {}};
  struct Case {
    double weight;
    bool cycle;
    double expected;
  };
  const Case cases[] = {{0.0, true, 0.5}, {0.5, true, 1.0}, {0.3, true, 0.0}, {0.3, false, 0.3}};
  for (const Case& k : cases) {
    const auto templateMatrix = MakeWorkMatrix(kFullQuadratic, TwoNumeric(), 1, 0, WorkBuffers(levels, k.weight));
    SeedThreadRng(5);
    const auto [value, design] = RunTrial(*templateMatrix, bootstrap, exchanger, d, 7, k.cycle);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetBalanceWeight(), k.expected) << k.weight;
    OoDOptimality fresh;
    const double raw = fresh.Evaluate(*design, true);
    const double factor = design->GetBalanceTracker().GetBalanceFactor();
    EXPECT_NEAR(value, k.cycle ? raw : raw / factor, 1e-9) << k.weight;
  }
}

// log det X'X of the full quadratic in two factors, from the points alone.
double QuadraticLogDet(const std::vector<std::pair<double, double>>& points) {
  arma::mat x(points.size(), 6);
  for (std::size_t r = 0; r < points.size(); ++r) {
    const auto [a, b] = points[r];
    x.row(r) = arma::rowvec{1.0, a, b, a * b, a * a, b * b};
  }
  double value = 0.0;
  double sign = 0.0;
  arma::log_det(value, sign, x.t() * x);
  return value;
}

// The preview of an excursion equals what the excursion does: the
// candidates of largest variance added one by one, then the rows of smallest
// variance removed one by one (the first of ties, as the exchanger takes
// them), and the change of log det X'X taken from scratch from the points
// before and after. "Returns" when the removals take just the added rows.
TEST(OoDOptimality, PreviewOfAnExcursionMatchesTheExcursionDoneByHand) {
  const auto candidates = GridCandidates(kFullQuadratic);
  struct Case {
    std::vector<std::pair<double, double>> design;
    int depth;
  };
  const Case cases[] = {
      {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {1, 0}}, 1},
      {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {1, 0}}, 2},
      {{{-1, -1}, {1, -1}, {-1, 1}, {0, 1}, {0, 0}, {1, 0}, {0, -1}}, 1},
      {{{-1, -1}, {1, -1}, {-1, 1}, {0, 1}, {0, 0}, {1, 0}, {0, -1}}, 3},
      {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}, {0, 0}}, 2},
      {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}, {0, 0}}, 3},
      {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 0}, {0, 1}}, 2},
      {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 0}, {0, 1}}, 3},
      {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, -1}}, 1},
      {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, -1}}, 4},
  };
  for (const Case& c : cases) {
    auto wm = MakeWorkMatrix(kFullQuadratic, TwoNumeric(), 1);
    auto d = std::make_shared<OoDOptimality>();
    wm->SetCriterion(d);
    for (const auto& [a, b] : c.design) wm->AddRow(OoFloatArray{a, b});
    double change = 0.0;
    bool returns = false;
    ASSERT_TRUE(d->PreviewExcursion(*wm, *candidates, c.depth, change, returns)) << c.depth;

    // The excursion by hand, on the points.
    std::vector<std::pair<double, double>> points = c.design;
    const std::size_t n = points.size();
    std::vector<bool> added(n, false);
    for (int k = 0; k < c.depth; ++k) {
      std::vector<double> values;
      d->AdditionValues(*wm, *candidates, values);
      int best = -1;
      for (int j = 0; j < candidates->GetCandidateCount(); ++j)
        if (best < 0 || values[static_cast<std::size_t>(j)] > values[static_cast<std::size_t>(best)] + 3e-12) best = j;
      const OoFloatArray& point = candidates->GetPoint(best);
      wm->AddRow(point);
      points.emplace_back(point[0], point[1]);
      added.push_back(true);
    }
    bool tookOnlyAdded = true;
    for (int k = 0; k < c.depth; ++k) {
      std::vector<double> values;
      d->RemovalValues(*wm, 0, values);
      int worst = 0;
      for (int i = 1; i < wm->GetRowCount(); ++i)
        if (values[static_cast<std::size_t>(i)] < values[static_cast<std::size_t>(worst)] - 3e-12) worst = i;
      if (!added[static_cast<std::size_t>(worst)]) tookOnlyAdded = false;
      wm->RemoveRow(worst);
      points.erase(points.begin() + worst);
      added.erase(added.begin() + worst);
    }
    EXPECT_NEAR(change, QuadraticLogDet(points) - QuadraticLogDet(c.design), 1e-10) << c.depth;
    EXPECT_EQ(returns, tookOnlyAdded) << c.depth;
  }
}

// A pass of row exchanges over an unchanged design (rows asked in order from
// the first, each candidate's variance kept) prices every (row, candidate)
// pair as det(X'X with the row replaced) / det(X'X), both taken from scratch
// from the points.
TEST(OoDOptimality, ExchangeValuesOfAPassEqualTheDeterminantRatios) {
  const auto candidates = GridCandidates(kFullQuadratic);
  const std::vector<std::pair<double, double>> design = {{-1, -1}, {1, -1}, {-1, 1}, {0, 1}, {0, 0}, {1, 0}, {0, -1}};
  auto wm = MakeWorkMatrix(kFullQuadratic, TwoNumeric(), 1);
  for (const auto& [a, b] : design) wm->AddRow(OoFloatArray{a, b});
  OoDOptimality d;
  std::vector<double> additions;
  d.AdditionValues(*wm, *candidates, additions);
  const double before = QuadraticLogDet(design);
  for (int row = 0; row < wm->GetRowCount(); ++row) {
    std::vector<double> values;
    d.ExchangeValues(*wm, *candidates, row, additions, values);
    ASSERT_EQ(values.size(), 9u);
    for (int j = 0; j < 9; ++j) {
      std::vector<std::pair<double, double>> changed = design;
      const OoFloatArray& point = candidates->GetPoint(j);
      changed[static_cast<std::size_t>(row)] = {point[0], point[1]};
      arma::mat x(changed.size(), 6);
      for (std::size_t r = 0; r < changed.size(); ++r) {
        const auto [a, b] = changed[r];
        x.row(r) = arma::rowvec{1.0, a, b, a * b, a * a, b * b};
      }
      const double ratio = arma::det(x.t() * x) / std::exp(before);
      EXPECT_NEAR(values[static_cast<std::size_t>(j)], ratio, 1e-9) << row << " " << j;
    }
  }
}

// The pass's cross values made at the first row follow the design through an
// added row, replacements that wait until a row is asked, and a removed row:
// after each change every (row, candidate) pair is still priced as
// det(X'X with the row replaced) / det(X'X), both from scratch, whichever
// row is asked first.
TEST(OoDOptimality, ExchangeValuesFollowAddedReplacedAndRemovedRows) {
  const auto candidates = GridCandidates(kFullQuadratic);
  std::vector<std::pair<double, double>> design = {{-1, -1}, {1, -1}, {-1, 1}, {0, 1}, {0, 0}, {1, 0}, {0, -1}};
  auto wm = MakeWorkMatrix(kFullQuadratic, TwoNumeric(), 1);
  auto d = std::make_shared<OoDOptimality>();
  wm->SetCriterion(d);
  for (const auto& [a, b] : design) wm->AddRow(OoFloatArray{a, b});
  // Asks the rows from `first` on, then those before it.
  const auto check = [&](int first, const char* step) {
    std::vector<double> additions;
    const int rows = wm->GetRowCount();
    ASSERT_EQ(rows, static_cast<int>(design.size())) << step;
    const double before = QuadraticLogDet(design);
    for (int n = 0; n < rows; ++n) {
      const int row = (first + n) % rows;
      std::vector<double> values;
      d->ExchangeValues(*wm, *candidates, row, additions, values);
      ASSERT_EQ(values.size(), 9u) << step;
      for (int j = 0; j < 9; ++j) {
        std::vector<std::pair<double, double>> changed = design;
        const OoFloatArray& point = candidates->GetPoint(j);
        changed[static_cast<std::size_t>(row)] = {point[0], point[1]};
        EXPECT_NEAR(values[static_cast<std::size_t>(j)], std::exp(QuadraticLogDet(changed) - before), 1e-9)
            << step << " row " << row << " candidate " << j;
      }
    }
  };
  check(0, "made");
  wm->AddRow(OoFloatArray{1, 1});
  design.emplace_back(1, 1);
  check(1, "added");
  wm->ReplaceRow(4, OoFloatArray{-1, 0});
  design[4] = {-1, 0};
  wm->ReplaceRow(2, OoFloatArray{0, 0});
  design[2] = {0, 0};
  wm->ReplaceRow(4, OoFloatArray{-1, 1});
  design[4] = {-1, 1};
  check(3, "replaced");
  wm->RemoveRow(1);
  design.erase(design.begin() + 1);
  check(2, "removed");
  wm->ReplaceRow(0, OoFloatArray{1, -1});
  design[0] = {1, -1};
  wm->AddRow(OoFloatArray{-1, -1});
  design.emplace_back(-1, -1);
  wm->RemoveRow(3);
  design.erase(design.begin() + 3);
  check(4, "replaced, added, removed");
}
