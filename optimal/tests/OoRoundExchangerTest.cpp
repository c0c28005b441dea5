// Round exchanger: the rounded values (away from zero first, the grid, the
// bounds and constraints), the order in which they are tried, fixed rows,
// whole-plot rounding, combining nearby points and an all-categoric design.
#include "optimal/search/OoRoundExchanger.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

using optimal_test::AtMost;
using testsupport::DesignBuilder;

namespace {

// Coordinate changes are worth `change` (the invalid value refuses them),
// every one asked about is recorded; exchanges are worth `exchange`.
class RecordingCriterion : public OoOptimalityCriterion {
 public:
  double Evaluate(const OoWorkMatrix&, bool) override { return 7.0; }
  double TwoRowExchangeValue(const OoWorkMatrix&, int, int, const arma::vec&, const arma::vec&) override {
    return kInvalidCriterionValue;
  }
  double CoordinateChangeValue(const OoWorkMatrix&, double value, int row, int factor) override {
    asked.emplace_back(value, row, factor);
    return change;
  }
  double ExchangeValue(const OoWorkMatrix&, const OoCandidateWorkMatrix&, int, int, int) override { return exchange; }
  double RemovalValue(const OoWorkMatrix&, int) override { return kInvalidCriterionValue; }
  double AdditionValue(const OoWorkMatrix&, const OoCandidateWorkMatrix&, int, std::int64_t) override {
    return kInvalidCriterionValue;
  }
  double NoChangeValue() const override { return 1.0; }
  int GetKind() const override { return kCriterionD; }
  std::unique_ptr<OoOptimalityCriterion> Clone() const override { return std::make_unique<RecordingCriterion>(*this); }
  bool Refresh(const OoWorkMatrix&, bool) override { return false; }
  void OnRowAdded(const OoWorkMatrix&, const arma::vec&) override {}
  void OnRowRemoved(const OoWorkMatrix&, const arma::vec&, int) override {}
  void OnRowChanged(const OoWorkMatrix&, const arma::vec&, const arma::vec&, int) override {}

  double change = kInvalidCriterionValue;
  double exchange = kInvalidCriterionValue;
  std::vector<std::tuple<double, int, int>> asked;
};

std::shared_ptr<OoWorkMatrix> WorkWith(OoDesign& d, const std::vector<OoFloatArray>& rows, const char* model) {
  auto work = MakeWorkMatrix(OoUserModel(model), OoModelSpace(&d), 1);
  for (const OoFloatArray& p : rows) work->AddRow(p);
  return work;
}

}  // namespace

TEST(OoRoundExchanger, RoundedValuesAwayFromZeroThenToward) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  const OoRoundExchanger round(d, 2);
  struct Case {
    double v;
    double scale;
    double away;
    double toward;
  };
  // Hand-worked: trunc(10 x 0.47) / 10 = 0.4 and trunc((0.47 + 0.1) x 10) / 10
  // = 0.5; at hundredths 0.473 gives 0.48 and 0.47.
  const Case cases[] = {
      {0.47, 10, 0.5, 0.4},
      {-0.47, 10, -0.5, -0.4},
      {0.473, 100, 0.48, 0.47},
      {-0.05, 10, -0.1, 0.0},
      {0.5, 10, kMissingValue, kMissingValue},
      {0.5 + 1e-13, 10, kMissingValue, kMissingValue},
      {0.5 - 1e-13, 10, kMissingValue, kMissingValue},
      {0.47, 100, kMissingValue, kMissingValue},
  };
  for (const Case& k : cases) {
    const auto work = WorkWith(d, {{k.v, 0.0}}, "Intercept A B");
    const auto [away, toward] = round.RoundedValues(*work, {0}, 0, k.scale);
    if (IsMissing(k.away)) {
      EXPECT_TRUE(IsMissing(away)) << k.v;
      EXPECT_TRUE(IsMissing(toward)) << k.v;
    } else {
      EXPECT_NEAR(away, k.away, 1e-15) << k.v;
      EXPECT_NEAR(toward, k.toward, 1e-15) << k.v;
    }
  }
}

TEST(OoRoundExchanger, ValuesBreakingABoundOrAConstraintAreNeverTried) {
  // A on [-1, 1] coded as it is; A + B <= 0.9.
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  d.SetConstraints({AtMost({1, 1}, 0.9)});
  const OoRoundExchanger round(d, 2);
  // The bounds of both factors and the constraint.
  EXPECT_EQ(round.GetConstraints().size(), 5U);

  // 0.47 rounds away to 0.5: with B = 0.3 that meets A + B <= 0.9, with
  // B = 0.45 it breaks it.
  const auto work = WorkWith(d, {{0.47, 0.3}, {0.47, 0.45}, {0.47, -0.5}}, "Intercept A B");
  auto [away, toward] = round.RoundedValues(*work, {0}, 0, 10);
  EXPECT_NEAR(away, 0.5, 1e-15);  // 0.8 <= 0.9
  EXPECT_NEAR(toward, 0.4, 1e-15);
  std::tie(away, toward) = round.RoundedValues(*work, {1}, 0, 10);
  EXPECT_TRUE(IsMissing(away));  // 0.95 > 0.9
  EXPECT_NEAR(toward, 0.4, 1e-15);
  // For a set of rows every row must allow the value.
  std::tie(away, toward) = round.RoundedValues(*work, {2, 1}, 0, 10);
  EXPECT_TRUE(IsMissing(away));

  // The factor bounds are among the constraints: from 1.04 (just outside) the
  // away value 1.1 is not tried, the toward value 1.0 is.
  const auto outside = WorkWith(d, {{1.04, -0.5}}, "Intercept A B");
  std::tie(away, toward) = round.RoundedValues(*outside, {0}, 0, 10);
  EXPECT_TRUE(IsMissing(away));
  EXPECT_NEAR(toward, 1.0, 1e-15);
}

TEST(OoRoundExchanger, TriesAwayThenTowardAndSkipsFixedRows) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoRoundExchanger round(d, 2);
  EXPECT_EQ(round.GetKind(), 3);
  EXPECT_EQ(round.GetRunStepCount(4), 4 * (1 + 2));  // one non-categoric kind, extra 2
  EXPECT_EQ(round.AddPoints(*WorkWith(d, {}, "Intercept A"), 1, *std::make_shared<RecordingCriterion>()),
            kLargestCriterionValue);

  // Every change refused: row 1 is asked about 0.5, then 0.4 (A); B = -0.47
  // about -0.5, then -0.4. Row 0 is fixed and never asked about.
  auto work = WorkWith(d, {{0.47, 0.47}, {0.47, -0.47}}, "Intercept A B");
  work->SetFixedRowCount(1);
  auto refusing = std::make_shared<RecordingCriterion>();
  EXPECT_EQ(round.Run(work, refusing), 7.0);
  using Asked = std::tuple<double, int, int>;
  ASSERT_EQ(refusing->asked.size(), 4U);
  const std::vector<Asked> expected = {{0.5, 1, 0}, {0.4, 1, 0}, {-0.5, 1, 1}, {-0.4, 1, 1}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(std::get<0>(refusing->asked[k]), std::get<0>(expected[k]), 1e-15) << k;
    EXPECT_EQ(std::get<1>(refusing->asked[k]), std::get<1>(expected[k])) << k;
    EXPECT_EQ(std::get<2>(refusing->asked[k]), std::get<2>(expected[k])) << k;
  }

  // A change within the tolerance of "no change" is taken: the first value
  // offered (away) wins, and the fixed row keeps its settings.
  auto accepting = std::make_shared<RecordingCriterion>();
  accepting->change = 1.0 - 1e-12;
  round.Run(work, accepting);
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{0.47, 0.47}));
  EXPECT_NEAR(work->GetPoint(1)[0], 0.5, 1e-15);
  EXPECT_NEAR(work->GetPoint(1)[1], -0.5, 1e-15);
}

TEST(OoRoundExchanger, WholePlotSettingsAreRoundedForTheWholePlot) {
  // A hard to change (class 1), B easy; two plots of two runs.
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  OoRoundExchanger round(d, 2);
  EXPECT_TRUE(round.HasHardToChange());
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  work->SetGroups(2, 4);
  for (const OoFloatArray& p :
       {OoFloatArray{0.47, 0.2}, OoFloatArray{0.47, -0.3}, OoFloatArray{-0.83, 0.6}, OoFloatArray{-0.83, -0.6}})
    work->AddRow(p);
  ASSERT_TRUE(work->HasGroups());
  ASSERT_EQ(work->GetGroupOfRow(2), 1U);
  auto accepting = std::make_shared<RecordingCriterion>();
  accepting->change = 1.0;
  round.Run(work, accepting);
  // Every run of a plot shares the rounded setting, and so does the plot.
  for (int row = 0; row < 4; ++row) EXPECT_NEAR(work->GetPoint(row)[0], row < 2 ? 0.5 : -0.9, 1e-15) << row;
  EXPECT_NEAR(work->GetGroupValues(0)[0], 0.5, 1e-15);
  EXPECT_NEAR(work->GetGroupValues(1)[0], -0.9, 1e-15);
  // The plots' A was asked about through their first runs only.
  for (const auto& [value, row, factor] : accepting->asked)
    if (factor == 0) {
      EXPECT_TRUE(row == 0 || row == 2) << row;
    }
}

TEST(OoRoundExchanger, CombiningCopiesARunOfTheSamePlotOnly) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  OoRoundExchanger round(d, 2);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  work->SetGroups(2, 4);
  for (const OoFloatArray& p :
       {OoFloatArray{0.5, 0.2}, OoFloatArray{0.5, -0.3}, OoFloatArray{-0.9, 0.6}, OoFloatArray{-0.9, -0.6}})
    work->AddRow(p);
  // Every exchange loses exactly nothing: each run takes the last other run
  // of its plot offered (ties within the tolerance go to the later run).
  auto criterion = std::make_shared<RecordingCriterion>();
  criterion->exchange = 1.0;
  round.CombineNearbyPoints(*work, *criterion);
  // Row 0 copies row 1 (its only partner), row 1 copies row 0 (now equal);
  // likewise rows 2 and 3. No run takes a point of the other plot.
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{0.5, -0.3}));
  EXPECT_EQ(work->GetPoint(1), (OoFloatArray{0.5, -0.3}));
  EXPECT_EQ(work->GetPoint(2), (OoFloatArray{-0.9, -0.6}));
  EXPECT_EQ(work->GetPoint(3), (OoFloatArray{-0.9, -0.6}));
}

TEST(OoRoundExchanger, NearbyRunsMergeUnderD) {
  // Four fixed corners of [-1, 1]^2 and a fifth run near (1, 1): for the main
  // effects model the fifth run ends on the corner (1, 1).
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoRoundExchanger round(d, 2);
  auto work = WorkWith(d, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0.99, 0.99}}, "Intercept A B");
  work->SetFixedRowCount(4);
  auto criterion = std::make_shared<OoDOptimality>();
  // With the fifth run at (1, 1), X'X = [[5, 1, 1], [1, 5, 1], [1, 1, 5]] and
  // det = 5 x 24 - 4 - 4 = 112.
  round.Run(work, criterion);
  EXPECT_EQ(work->GetPoint(4), (OoFloatArray{1, 1}));
  EXPECT_NEAR(criterion->Evaluate(*work, true), std::log(112.0), 1e-9);
}

TEST(OoRoundExchanger, AnAllCategoricDesignIsLeftAlone) {
  OoDesign d;
  DesignBuilder(d).Categoric(2, 3).Build();
  OoRoundExchanger round(d, 2);
  EXPECT_FALSE(round.HasFreeNumeric());
  EXPECT_TRUE(round.GetKindSet().empty());
  auto work = WorkWith(d, {{0, 1}, {2, 2}, {1, 0}}, "Intercept A B");
  auto criterion = std::make_shared<RecordingCriterion>();
  criterion->change = 5.0;
  criterion->exchange = 5.0;
  EXPECT_EQ(round.Run(work, criterion), 7.0);
  EXPECT_TRUE(criterion->asked.empty());
  EXPECT_EQ(work->GetPoint(0), (OoFloatArray{0, 1}));
  EXPECT_EQ(work->GetPoint(1), (OoFloatArray{2, 2}));
  EXPECT_EQ(work->GetPoint(2), (OoFloatArray{1, 0}));
}

TEST(OoRoundExchanger, CombiningUnderDAsksEveryPairAfterEachReplacement) {
  // Runs of a quadratic in two factors, six of them within 0.02 of another
  // run or of a level: under D each may become a copy of a run where that
  // loses at most the tolerance. The replacements, in row order, must be
  // those of asking every pair (i, j) afresh after each one, one question a
  // pair, which an answer kept from before a replacement would not be.
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  const std::vector<OoFloatArray> rows = {{-1, -1},  {1, -1},       {-1, 1},     {1, 1},      {0, 0},
                                          {1, 0},    {0, 1},        {-1, 0},     {0, -1},     {0.99, 0.99},
                                          {1, 0.98}, {-0.99, 0.99}, {0.01, 0.0}, {-1, -0.99}, {0.0, 0.985}};
  OoRoundExchanger round(d, 2);
  auto work = WorkWith(d, rows, "Intercept A B A*B A^2 B^2");
  work->SetFixedRowCount(4);
  auto expected = WorkWith(d, rows, "Intercept A B A*B A^2 B^2");
  expected->SetFixedRowCount(4);
  auto criterion = std::make_shared<OoDOptimality>();
  auto reference = std::make_shared<OoDOptimality>();
  expected->SetCriterion(reference);
  OoCandidateWorkMatrix candidates(*expected);
  int replaced = 0;
  for (int i = 4; i < expected->GetRowCount(); ++i) {
    double best = reference->NoChangeValue();
    int chosen = -1;
    for (int j = 0; j < expected->GetRowCount(); ++j) {
      if (j == i) continue;
      const double h = reference->ExchangeValue(*expected, candidates, i, j, 0);
      if (h != kInvalidCriterionValue && h > best - reference->GetTolerance()) {
        chosen = j;
        best = h;
      }
    }
    if (chosen < 0) continue;
    const OoFloatArray point = candidates.GetPoint(chosen);
    expected->ReplaceRow(i, point);
    candidates.SetCandidatePoint(i, point);
    ++replaced;
  }
  ASSERT_GT(replaced, 1);
  work->SetCriterion(criterion);
  round.CombineNearbyPoints(*work, *criterion);
  for (int i = 0; i < work->GetRowCount(); ++i) EXPECT_EQ(work->GetPoint(i), expected->GetPoint(i)) << "row " << i;
}
