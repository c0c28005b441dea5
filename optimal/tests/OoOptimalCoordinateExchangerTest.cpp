// Coordinate exchange: the adjustment step schedule and its step count, one
// adjustment pass, a whole search reaching the best grid design of the full
// quadratic, point construction group by group, and the CP-star level pass
// with its level swap.
#include "optimal/search/OoOptimalCoordinateExchanger.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <armadillo>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using testsupport::DesignBuilder;

namespace {

using optimal_test::LevelCriterion;

const OoUserModel kFullQuadratic("Intercept A B AB A^2 B^2");

// Records the step of every pass and changes nothing.
class StepRecorder : public OoAdjustmentExchanger {
 public:
  using OoAdjustmentExchanger::OoAdjustmentExchanger;
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override {
    steps.push_back(GetCurrentStep());
    return criterion.Evaluate(work, false);
  }
  std::vector<double> steps;
};

// Makes every factor of the design numeric at the levels -1, 0 and 1.
void MakeThreeLevelFactors(OoDesign& d) {
  for (int i = 0; i < d.GetFactorCount(); ++i) {
    OoFactor& f = *d.GetFactor(i);
    f.MakeDiscrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0});
    f.kind = kFactorNumeric;
    f.NormalizeDiscreteKind();
  }
}

// The largest log det X'X over all multisets of six points of the 3 x 3 grid
// for the full quadratic, by enumeration with Armadillo (independent of the
// criterion classes).
double BestGridValue() {
  std::vector<arma::rowvec> rows;
  for (double a : {-1.0, 0.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) rows.push_back(arma::rowvec{1, a, b, a * b, a * a, b * b});
  double best = -1e300;
  int pick[6];
  // Non-decreasing index sequences: multisets.
  for (pick[0] = 0; pick[0] < 9; ++pick[0])
    for (pick[1] = pick[0]; pick[1] < 9; ++pick[1])
      for (pick[2] = pick[1]; pick[2] < 9; ++pick[2])
        for (pick[3] = pick[2]; pick[3] < 9; ++pick[3])
          for (pick[4] = pick[3]; pick[4] < 9; ++pick[4])
            for (pick[5] = pick[4]; pick[5] < 9; ++pick[5]) {
              arma::mat X(6, 6);
              for (int r = 0; r < 6; ++r) X.row(static_cast<arma::uword>(r)) = rows[static_cast<std::size_t>(pick[r])];
              const double det = arma::det(X.t() * X);
              if (det > 1e-9) best = std::max(best, std::log(det));
            }
  return best;
}

}  // namespace

TEST(OoAdjustmentExchanger, StepSchedule) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  struct Case {
    double start;
    double stop;
    std::vector<double> steps;
    int countFor3;
  };
  const Case cases[] = {
      {0.8, 0.02, {0.8, 0.4, 0.2, 0.1, 0.05, 0.025, 0.02}, 21},
      // 0.4 would pass below 0.5: the stop step is used once instead.
      {0.8, 0.5, {0.8, 0.5}, 6},
      // Start = stop: one pass, and the schedule counts no steps.
      {0.3, 0.3, {0.3}, 0},
      // An exact halving lands on the stop step.
      {0.8, 0.1, {0.8, 0.4, 0.2, 0.1}, 12},
  };
  for (const Case& k : cases) {
    StepRecorder exchanger(d, k.start, k.stop);
    EXPECT_EQ(exchanger.GetRunStepCount(3), k.countFor3) << k.start << " " << k.stop;
    auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
    for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}}) work->AddRow(p);
    exchanger.Run(work, std::make_shared<OoDOptimality>());
    ASSERT_EQ(exchanger.steps.size(), k.steps.size()) << k.start << " " << k.stop;
    for (std::size_t i = 0; i < k.steps.size(); ++i) EXPECT_NEAR(exchanger.steps[i], k.steps[i], 1e-15) << i;
  }
}

TEST(OoAdjustmentExchanger, AnAllCategoricDesignStopsAfterTheFirstFlatPass) {
  OoDesign d;
  DesignBuilder(d).Categoric(2, 3).Build();
  StepRecorder exchanger(d, 0.8, 0.02);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  for (const OoFloatArray& p : {OoFloatArray{0, 0}, OoFloatArray{1, 2}, OoFloatArray{2, 1}}) work->AddRow(p);
  exchanger.Run(work, std::make_shared<OoDOptimality>());
  EXPECT_EQ(exchanger.steps, (std::vector<double>{0.8}));
}

TEST(OoAdjustmentExchanger, ClonesOwnTheirRoundExchangerAndSteps) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoAdjustmentExchanger exchanger(d, 0.6, 0.05);
  EXPECT_EQ(exchanger.GetKind(), 1);
  EXPECT_EQ(exchanger.GetSelector().GetStepCount(), GetMathPrefs().GetInt(OoMathPrefs::kCoordExchSteps));
  const auto clone = exchanger.Clone();
  const auto& copy = dynamic_cast<const OoAdjustmentExchanger&>(*clone);
  EXPECT_EQ(copy.GetStartStep(), 0.6);
  EXPECT_EQ(copy.GetStopStep(), 0.05);
  EXPECT_FALSE(copy.HasChanged());
  EXPECT_NE(&copy.GetRoundExchanger(), &exchanger.GetRoundExchanger());
}

TEST(OoAdjustmentExchanger, ReachesTheBestGridDesignOfTheFullQuadratic) {
  // Six runs of the full quadratic in A and B on [-1, 1]^2.
  const double bestGrid = BestGridValue();
  EXPECT_NEAR(bestGrid, std::log(256.0), 1e-9);  // ln 256 = 5.545177

  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  d.SetUserModel(kFullQuadratic);
  const OoCoordinateBootstrap bootstrap{OoRandomPointSampler(d)};
  const OoAdjustmentExchanger exchanger(d, 0.8, 0.02);
  const OoDOptimality criterion;
  const auto templateMatrix = MakeWorkMatrix(kFullQuadratic, OoModelSpace(&d), 1);
  double best = kInvalidCriterionValue;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SeedThreadRng(seed);
    const auto [value, design] = RunTrial(*templateMatrix, bootstrap, exchanger, criterion, 6, false);
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->GetRowCount(), 6);
    // Every run stays in the square.
    for (int row = 0; row < 6; ++row)
      for (double v : design->GetPoint(row)) {
        EXPECT_GE(v, -1.0 - 1e-9);
        EXPECT_LE(v, 1.0 + 1e-9);
      }
    best = std::max(best, value);
  }
  EXPECT_GE(best, bestGrid - 1e-9);
}

TEST(OoAdjustmentExchanger, APassTakesTheBestCandidateOfAnImprovingGroup) {
  // Main effects in A and B, three runs with the last at the centre: one pass
  // at step 0.8 (1.6 for numeric groups) moves it outward and gains.
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  d.SetUserModel(OoUserModel("Intercept A B"));
  OoAdjustmentExchanger exchanger(d, 0.8, 0.02);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{0, 0}}) work->AddRow(p);
  work->SetFixedRowCount(2);
  auto criterion = std::make_shared<OoDOptimality>();
  work->SetCriterion(criterion);
  const double before = criterion->Evaluate(*work, true);
  SeedThreadRng(6);
  const double after = exchanger.Iterate(*work, *criterion);
  EXPECT_TRUE(exchanger.HasChanged());
  EXPECT_GT(after, before + 1e-6);
  EXPECT_NEAR(after, criterion->Evaluate(*work, true), 1e-9);
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{-1, -1}));
  EXPECT_EQ(work->GetPoint(1), (OoFloatArray{1, -1}));
}

namespace {

// The D criterion, counting the rows and groups it is asked about, over the
// candidates or over differences kept from them.
class CountingD : public OoDOptimality {
 public:
  void ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                      std::vector<double>& additions, std::vector<double>& values) override {
    ++asks;
    OoDOptimality::ExchangeValues(wm, cands, row, additions, values);
  }
  bool ExchangeValuesOfDifferences(const OoWorkMatrix& wm, int row, const arma::uword* changed, std::size_t m,
                                   const double* differences, std::size_t n, std::vector<double>& additions,
                                   std::vector<double>& values) override {
    const bool priced =
        OoDOptimality::ExchangeValuesOfDifferences(wm, row, changed, m, differences, n, additions, values);
    if (priced) {
      ++asks;
      ++keptAsks;
    }
    return priced;
  }
  int asks = 0;
  int keptAsks = 0;
};

// The D criterion asked over the candidates every time: it keeps nothing of
// them for the exchanger to price again.
class CandidatesOnlyD : public OoDOptimality {
 public:
  bool PricesDifferences() const override { return false; }
};

}  // namespace

TEST(OoAdjustmentExchanger, APassOverTheSameDesignAsksNothingAgain) {
  // Main effects in A and B at levels -1, 0, 1, the four corners: no move to
  // another level gains, so a pass asks about every row and changes nothing.
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  MakeThreeLevelFactors(d);
  d.SetUserModel(OoUserModel("Intercept A B"));
  OoAdjustmentExchanger exchanger(d, 0.8, 0.02);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 1}})
    work->AddRow(p);
  auto criterion = std::make_shared<CountingD>();
  work->SetCriterion(criterion);
  const double value = criterion->Evaluate(*work, true);  // ln det(4 I) = ln 64
  EXPECT_NEAR(value, std::log(64.0), 1e-12);
  SeedThreadRng(7);
  exchanger.Iterate(*work, *criterion);
  EXPECT_FALSE(exchanger.HasChanged());
  const int asks = criterion->asks;
  EXPECT_GE(asks, 4);
  // The same design again: nothing is asked, and the random draws are those
  // of a pass that asks (a copy knows no settled rows and asks again).
  const std::unique_ptr<OoOptimalExchanger> copy = exchanger.Clone();
  SeedThreadRng(8);
  exchanger.Iterate(*work, *criterion);
  EXPECT_EQ(criterion->asks, asks);
  const double drawn = RandomUniform01(1.0);
  SeedThreadRng(8);
  copy->Iterate(*work, *criterion);
  EXPECT_EQ(criterion->asks, 2 * asks);
  EXPECT_EQ(RandomUniform01(1.0), drawn);
  // A change of the design (moved and moved back) and every row is asked
  // about again.
  work->SetCoordinate(0, 0, 0.0);
  work->SetCoordinate(0, 0, -1.0);
  exchanger.Iterate(*work, *criterion);
  EXPECT_EQ(criterion->asks, 3 * asks);
  EXPECT_NEAR(criterion->Evaluate(*work, true), value, 1e-12);

  // Continuous factors draw their candidates at random: every pass asks.
  OoDesign c;
  DesignBuilder(c).Numeric(2).Build();
  c.SetUserModel(OoUserModel("Intercept A B"));
  OoAdjustmentExchanger drawing(c, 0.8, 0.02);
  auto corners = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&c), 1);
  for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 1}})
    corners->AddRow(p);
  auto counting = std::make_shared<CountingD>();
  corners->SetCriterion(counting);
  drawing.Iterate(*corners, *counting);
  const int first = counting->asks;
  EXPECT_GE(first, 4);
  drawing.Iterate(*corners, *counting);
  EXPECT_EQ(counting->asks, 2 * first);
}

// The kept differences of a row's candidates stand for the candidates: a
// search with restarts (rows moved, designs put back, the same points in
// other rows) ends on the same design, to the bit, as one that makes every
// row's candidates again. Three factors at -1, 0 and 1, the full quadratic
// (10 columns) in 14 runs from the face-centred composite design.
TEST(OoAdjustmentExchanger, KeptDifferencesPriceAsTheCandidatesDo) {
  OoDesign d;
  DesignBuilder(d).Numeric(3).Build();
  MakeThreeLevelFactors(d);
  const OoUserModel model("Intercept A B C AB AC BC A^2 B^2 C^2");
  d.SetUserModel(model);
  const auto search = [&](const std::shared_ptr<OoOptimalityCriterion>& criterion) {
    OoAdjustmentExchanger exchanger(d, 0.8, 0.02);
    exchanger.SetFinishEveryRun(false);
    auto work = MakeWorkMatrix(model, OoModelSpace(&d), 1);
    // The face-centred central composite design without a centre run.
    for (double a : {-1.0, 1.0})
      for (double b : {-1.0, 1.0})
        for (double c : {-1.0, 1.0}) work->AddRow(OoFloatArray{a, b, c});
    for (int f = 0; f < 3; ++f)
      for (double v : {-1.0, 1.0}) {
        OoFloatArray p{0.0, 0.0, 0.0};
        p[static_cast<std::size_t>(f)] = v;
        work->AddRow(p);
      }
    SeedThreadRng(21);
    work->SetCriterion(criterion);
    std::vector<double> values;
    double best = exchanger.Run(work, criterion);
    OoWorkMatrix kept(*work);
    for (int restart = 0; restart < 30; ++restart) {
      exchanger.Perturb(*work, 3);
      const double value = exchanger.Run(work, criterion);
      values.push_back(value);
      if (value > best) {
        best = value;
        kept = *work;
      } else {
        *work = kept;
        work->SetCriterion(criterion);
        criterion->Evaluate(*work, true);
      }
    }
    std::vector<OoFloatArray> points;
    for (int i = 0; i < work->GetRowCount(); ++i) points.push_back(work->GetPoint(i));
    return std::make_pair(values, points);
  };
  const auto counting = std::make_shared<CountingD>();
  const auto [keptValues, keptPoints] = search(counting);
  const auto [madeValues, madePoints] = search(std::make_shared<CandidatesOnlyD>());
  ASSERT_EQ(keptValues.size(), madeValues.size());
  for (std::size_t i = 0; i < keptValues.size(); ++i) EXPECT_EQ(keptValues[i], madeValues[i]) << i;
  EXPECT_EQ(keptPoints, madePoints);
  // Many rows are asked again with the point and model row they had.
  EXPECT_GT(counting->keptAsks, counting->asks / 3);
}

TEST(OoOptimalCoordinateExchanger, AddPointsBuildsFeasiblePointsGroupByGroup) {
  // A + B <= 0.5 cuts a corner off the square.
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoConstraint cut({1, 1});
  cut.SetAtMost(0.5);
  d.SetConstraints({cut});
  d.SetUserModel(OoUserModel("Intercept A B"));
  OoAdjustmentExchanger exchanger(d, 0.8, 0.02);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{0.5, -1}, OoFloatArray{-1, 0.5}}) work->AddRow(p);
  auto criterion = std::make_shared<OoDOptimality>();
  work->SetCriterion(criterion);
  SeedThreadRng(12);
  const double value = exchanger.AddPoints(*work, 3, *criterion);
  ASSERT_EQ(work->GetRowCount(), 6);
  EXPECT_NEAR(value, criterion->Evaluate(*work, true), 1e-9);
  for (int row = 3; row < 6; ++row) {
    const OoFloatArray& p = work->GetPoint(row);
    EXPECT_LE(p[0] + p[1], 0.5 + 1e-6) << row;
  }

  // A cancel returns the invalid value at once and adds nothing.
  SetCancelRequested(true);
  EXPECT_EQ(exchanger.AddPoints(*work, 1, *criterion), kInvalidCriterionValue);
  SetCancelRequested(false);
  EXPECT_EQ(work->GetRowCount(), 6);
}

// Restarts (with fresh chains) only where every factor varies over levels;
// Perturb moves one coordinate of each chosen row after the fixed ones to
// another of its levels (-1, 0, 1 of two discrete numeric factors) and keeps
// the row count.
TEST(OoOptimalCoordinateExchanger, PerturbMovesOneCoordinateOfARowToAnotherLevel) {
  OoDesign continuous;
  DesignBuilder(continuous).Numeric(2).Build();
  EXPECT_EQ(OoAdjustmentExchanger(continuous, 0.8, 0.02).GetRestarts(), 0);

  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  MakeThreeLevelFactors(d);
  d.SetUserModel(kFullQuadratic);
  OoAdjustmentExchanger exchanger(d, 0.8, 0.02);
  EXPECT_EQ(exchanger.GetRestarts(), kCoordinateRestarts);
  EXPECT_TRUE(exchanger.StartsFreshChains());
  EXPECT_DOUBLE_EQ(exchanger.GetRestartShare(), kDefaultRestartShare);
  auto work = MakeWorkMatrix(kFullQuadratic, OoModelSpace(&d), 1);
  const std::vector<OoFloatArray> start = {OoFloatArray{0.0, 0.0}, OoFloatArray{1.0, -1.0}, OoFloatArray{-1.0, 0.0},
                                           OoFloatArray{0.0, 1.0}};
  for (const OoFloatArray& p : start) work->AddRow(p);
  work->SetFixedRowCount(1);
  SeedThreadRng(3);
  std::vector<int> movedRows(4, 0);
  for (int call = 0; call < 30; ++call) {
    std::vector<OoFloatArray> before;
    for (int row = 0; row < 4; ++row) before.push_back(work->GetPoint(row));
    ASSERT_TRUE(exchanger.Perturb(*work, 1));
    ASSERT_EQ(work->GetRowCount(), 4);
    int changedCoordinates = 0;
    for (int row = 0; row < 4; ++row) {
      const OoFloatArray& p = work->GetPoint(row);
      for (std::size_t c = 0; c < p.size(); ++c) {
        if (p[c] == before[static_cast<std::size_t>(row)][c]) continue;
        ++changedCoordinates;
        ++movedRows[static_cast<std::size_t>(row)];
        EXPECT_TRUE(p[c] == -1.0 || p[c] == 0.0 || p[c] == 1.0) << row << " " << p[c];
      }
    }
    EXPECT_EQ(changedCoordinates, 1) << "call " << call;
  }
  EXPECT_EQ(movedRows[0], 0);  // the fixed row
  for (int row = 1; row < 4; ++row) EXPECT_GE(movedRows[static_cast<std::size_t>(row)], 1) << row;
  work->SetFixedRowCount(4);
  EXPECT_FALSE(exchanger.Perturb(*work, 2));
}

TEST(OoCPStarExchanger, TakesTheBestOtherLevelOfTheFirstImprovingFactor) {
  OoDesign d;
  DesignBuilder(d).Categoric(2, 3).Build();
  OoCPStarExchanger exchanger(d);
  EXPECT_EQ(exchanger.GetKind(), 5);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  work->AddRow(OoFloatArray{0, 0});
  LevelCriterion criterion(1.0);
  // Level 1 is worth 2, level 2 worth 5: factor A takes level 2, B is not
  // visited for this row.
  criterion.worth = {{1.0, 2.0}, {2.0, 5.0}};
  EXPECT_EQ(exchanger.Iterate(*work, criterion), 3.0);
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{2, 0}));
  // A value within the tolerance of "no change" is no improvement.
  criterion.worth = {{0.0, 1.0 + 1e-13}, {1.0, 1.0 + 1e-13}};
  exchanger.Iterate(*work, criterion);
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{2, 0}));
}

TEST(OoCPStarExchanger, BalanceFirstSwapsWithAPartnerOrUndoes) {
  OoDesign d;
  DesignBuilder(d).Categoric(1, 3).Build();
  OoCPStarExchanger exchanger(d);
  LevelCriterion criterion(1.0);
  criterion.worth = {{0.0, 2.0}, {2.0, 4.0}};

  // No other run at level 2: the change of run 0 from 0 to 2 is undone, and so
  // is that of run 1.
  auto alone = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace(&d), 1);
  for (double a : {0.0, 0.0, 1.0}) alone->AddRow(OoFloatArray{a});
  alone->SetBalanceFirst(true);
  exchanger.Iterate(*alone, criterion);
  EXPECT_EQ(alone->GetPoint(0), (OoFloatArray{0}));
  EXPECT_EQ(alone->GetPoint(1), (OoFloatArray{0}));
  EXPECT_EQ(alone->GetPoint(2), (OoFloatArray{1}));

  // A partner at level 2 moves to 0: the two runs swap levels.
  auto paired = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace(&d), 1);
  for (double a : {0.0, 1.0, 2.0}) paired->AddRow(OoFloatArray{a});
  paired->SetBalanceFirst(true);
  paired->SetCoordinate(0, 0, 2.0);
  EXPECT_TRUE(exchanger.SwapLevel(*paired, criterion, 0, 0, 0.0, 2.0));
  EXPECT_EQ(paired->GetPoint(0), (OoFloatArray{2}));
  EXPECT_EQ(paired->GetPoint(2), (OoFloatArray{0}));
}

TEST(OoCPStarExchanger, DiscreteNumericFactorsMoveBetweenTheirCodedLevels) {
  // A discrete numeric factor on [0, 10] with levels 0, 2 and 10: coded -1,
  // -0.6 and 1.
  OoDesign d;
  DesignBuilder(d).Numeric(1, 0, 10).Build();
  OoFactor& f = *d.GetFactor(0);
  f.kind = kFactorCategoric;
  f.subtype = kSubtypeDiscrete;
  f.levelCount = 3;
  const double coded[3] = {-1.0, -0.6, 1.0};
  for (int i = 0; i < 3; ++i) f.SetLevelValue(i, coded[i]);
  OoCPStarExchanger exchanger(d);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace(&d), 1);
  work->AddRow(OoFloatArray{-1.0});
  // Only the setting -0.6 is worth anything; level indexes would not be.
  LevelCriterion criterion(1.0);
  criterion.worth = {{-0.6, 2.0}};
  exchanger.Iterate(*work, criterion);
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{-0.6}));
}
