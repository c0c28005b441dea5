// The steps of the optimal build around its search: forced center points per
// categoric level, leverage replicates, and the balancing of categoric levels
// when nothing is to be balanced.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/UnitTestMode.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoModelSpace.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "optimal/search/OptimalBuildSteps.h"
#include "optimal/search/WorkBuffers.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/RecordingProgress.h"

#include <memory>
#include <set>
#include <vector>

using testsupport::DesignBuilder;

namespace {

std::vector<OoFactorInfo> FactorsOf(const OoDesign& d) {
  std::vector<OoFactorInfo> out;
  d.GetFactorInfos(out, false);
  return out;
}

std::vector<int> BuildTypes(const OoWorkMatrix& work) {
  std::vector<int> types;
  for (int row = 0; row < work.GetRowCount(); ++row) types.push_back(work.GetBuildPointType(row));
  return types;
}

std::vector<OoFloatArray> Points(const OoWorkMatrix& work) {
  std::vector<OoFloatArray> points;
  for (int row = 0; row < work.GetRowCount(); ++row) points.push_back(work.GetPoint(row));
  return points;
}

}  // namespace

// A numeric factor A and a categoric factor C of three levels, 2 center points:
// two rows at A = 0 for each level index of C, the first level first, all
// typed Center and fixed; each combination's point joins the candidates once.
TEST(OptimalBuildSteps, CenterPointsForEveryCategoricLevel) {
  OoDesign d;
  DesignBuilder(d).Numeric(1).Categoric(1, 3).Build();
  const OoUserModel model = BuildStandardModel(1, 1, 2);
  const OoModelSpace space(&d);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  const std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, 1);

  AddCenterPoints(*work, set);  // no center points asked: nothing
  EXPECT_EQ(work->GetRowCount(), 0);

  counts.centerPoints = 2;
  AddCenterPoints(*work, set);
  const std::vector<OoFloatArray> expected{{0, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 2}, {0, 2}};
  EXPECT_EQ(Points(*work), expected);
  EXPECT_EQ(BuildTypes(*work), std::vector<int>(6, kBuildPointCenter));
  EXPECT_EQ(work->GetFixedRowCount(), 6);
  ASSERT_EQ(set.GetPointCount(), 3u);
  EXPECT_EQ(set.GetPoints().GetPoint(2), (OoFloatArray{0, 2}));
  EXPECT_EQ(set.GetPoints().GetPointTypes(0), (OoPointTypeMap{{kFactorNumeric, 7}}));
}

// Two-level categoric factors beside a numeric one, 1 center point: up to
// the walk limit (12 factors, 2^12 = 4096 combinations) a row for every
// combination in the odometer's order (row k holds the binary digits of k,
// the first factor lowest); past it (13 factors, 8192) the bounded walk: the
// combinations of the rows already in first, in their order, then distinct
// others up to the limit.
TEST(OptimalBuildSteps, CenterPointsPastTheWalkLimitFollowTheBoundedWalk) {
  struct Case {
    int categoric;
    bool pastLimit;
  };
  for (const Case c : {Case{12, false}, Case{13, true}}) {
    SCOPED_TRACE(c.categoric);
    OoDesign d;
    DesignBuilder(d).Numeric(1).Categoric(c.categoric, 2).Build();
    const OoUserModel model = BuildStandardModel(1, 1, 1 + c.categoric);
    const OoModelSpace space(&d);
    OoCandidateCounts counts;
    counts.centerPoints = 1;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    const std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, 1);
    // Two runs already in: every categoric factor at its second level, and
    // only the last one there.
    OoFloatArray high(static_cast<std::size_t>(1 + c.categoric), 1.0);
    OoFloatArray last(static_cast<std::size_t>(1 + c.categoric), 0.0);
    last.back() = 1.0;
    work->AddRow(high);
    work->AddRow(last);
    work->FixAllRows();

    AddCenterPoints(*work, set);
    ASSERT_EQ(work->GetRowCount(), 2 + 4096);
    EXPECT_EQ(set.GetPointCount(), 4096u);
    std::set<std::vector<int>> seen;
    for (int row = 2; row < work->GetRowCount(); ++row) {
      const OoFloatArray& point = work->GetPoint(row);
      EXPECT_EQ(point[0], 0.0) << row;
      std::vector<int> levels;
      for (int f = 1; f <= c.categoric; ++f) {
        const double v = point[static_cast<std::size_t>(f)];
        EXPECT_TRUE(v == 0.0 || v == 1.0) << row << " " << f << " " << v;
        levels.push_back(static_cast<int>(v));
      }
      EXPECT_TRUE(seen.insert(levels).second) << "row " << row << " repeats a combination";
      if (!c.pastLimit) {
        const int k = row - 2;
        for (int f = 0; f < c.categoric; ++f) ASSERT_EQ(levels[static_cast<std::size_t>(f)], (k >> f) & 1) << row;
      }
    }
    EXPECT_EQ(BuildTypes(*work)[2], kBuildPointCenter);
    EXPECT_EQ(work->GetFixedRowCount(), work->GetRowCount());
    if (c.pastLimit) {
      // The runs' combinations at the centre of A, in the runs' order.
      high[0] = 0.0;
      EXPECT_EQ(work->GetPoint(2), high);
      EXPECT_EQ(work->GetPoint(3), last);
    }
  }
}

// Rows -1, 0 and 1 of a straight line: the ends have leverage 5/6, the centre
// 1/3, so the first end is replicated. A cancelled progress adds nothing.
TEST(OptimalBuildSteps, LeverageReplicates) {
  OoDesign d;
  DesignBuilder(d).Numeric(1).Build();
  const OoUserModel model = BuildStandardModel(1, 1, 1);
  const OoModelSpace space(&d);
  OoCandidateCounts counts;
  counts.optimalityCriterion = 0;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  const std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, 1);
  for (double a : {-1.0, 0.0, 1.0}) work->AddRow(OoFloatArray{a});
  work->FixAllRows();

  AddLeverageReplicates(d, *work, set, -1, nullptr);  // no replicates asked
  EXPECT_EQ(work->GetRowCount(), 3);

  counts.replicates = 1;
  testsupport::RecordingProgress cancelled(0);
  AddLeverageReplicates(d, *work, set, -1, &cancelled);
  EXPECT_EQ(work->GetRowCount(), 3);

  testsupport::RecordingProgress progress;
  AddLeverageReplicates(d, *work, set, -1, &progress);
  ASSERT_EQ(work->GetRowCount(), 4);
  EXPECT_EQ(work->GetPoint(3), OoFloatArray{-1.0});
  EXPECT_EQ(work->GetBuildPointType(3), kBuildPointReplicate);
  EXPECT_EQ(work->GetFixedRowCount(), 4);
}

// Balance not forced, or levels already balanced: the rows stay and nothing
// is asked.
TEST(OptimalBuildSteps, BalanceLeavesBalancedOrUnforcedDesigns) {
  SetUnitTestMode(false);
  testsupport::MessageBoxRecorder messages;
  OoDesign d;
  DesignBuilder(d).Numeric(1).Categoric(1, 2).Build();
  const OoUserModel model = BuildStandardModel(1, 1, 2);
  const OoModelSpace space(&d);
  OoCandidateCounts counts;
  counts.optimalityCriterion = 0;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  const std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, 1);
  const std::vector<OoFloatArray> rows{{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
  for (const OoFloatArray& p : rows) work->AddRow(p);
  work->FixAllRows();
  for (int forced : {0, 1}) {
    counts.forceCategoricBalance = forced;
    BalanceCategoricLevels(d, *work, 0, set);
    EXPECT_EQ(Points(*work), rows) << forced;
  }
  EXPECT_TRUE(messages.Ids().empty());
  ResetMessageModes();
}

namespace {

// A numeric factor A and a categoric factor C of two levels under the model
// A + C: rows 0 to 2 are kept, row 3 may change. Rows (A, C) (1, 1), (-1, 0),
// (0, 0) and (1, 0) use C's level 0 three times in four runs, so balancing
// moves row 3 to (1, 1).
struct UnbalancedRows {
  UnbalancedRows() {
    DesignBuilder(design).Numeric(1).Categoric(1, 2).Build();
    model = BuildStandardModel(1, 1, 2);
    design.SetUserModel(model);
    counts.optimalityCriterion = kCriterionD;
    counts.forceCategoricBalance = 1;
    set = std::make_unique<AlgCandidateData>(FactorsOf(design), &counts, 3, &design, false);
    const OoModelSpace space(&design);
    const WorkBuffers tracker({{}, {0.0, 1.0}}, 0.3);
    work = MakeWorkMatrix(model, space, 1, 0, tracker);
    for (const OoFloatArray& p : rows) work->AddRow(p);
    work->FixAllRows();
  }
  OoDesign design;
  OoUserModel model;
  OoCandidateCounts counts;
  std::unique_ptr<AlgCandidateData> set;
  std::shared_ptr<OoWorkMatrix> work;
  const std::vector<OoFloatArray> rows{{1, 1}, {-1, 0}, {0, 0}, {1, 0}};
};

}  // namespace

// With C coded +1 / -1 (levels 0 / 1), X'X over (1, A, C) is
// [[4, 1, 2], [1, 3, -1], [2, -1, 4]] before, det 24, and
// [[4, 1, 0], [1, 3, -3], [0, -3, 4]] after, det 8. The D criterion is
// ln det, so the loss is (ln 8 - ln 24) / ln 24 x -100 = 34.57 per cent:
// message 281 asks, Yes takes the balanced rows and No keeps the design.
TEST(OptimalBuildSteps, BalanceAsksBeforeLosingCriterion) {
  SetUnitTestMode(false);
  for (int answer : {1, 0}) {
    testsupport::MessageBoxRecorder messages(answer);
    UnbalancedRows r;
    BalanceCategoricLevels(r.design, *r.work, 3, *r.set);
    ASSERT_EQ(messages.Ids(), std::vector<int>{kMsgBalanceLoss});
    EXPECT_NE(messages.Texts()[0].find("34.57% loss in the D-optimal criteria"), std::string::npos)
        << messages.Texts()[0];
    std::vector<OoFloatArray> expected = r.rows;
    if (answer == 1) expected[3] = OoFloatArray{1, 1};
    EXPECT_EQ(Points(*r.work), expected) << answer;
  }
  ResetMessageModes();
}

// A cancelled balancing that may change every row fails: message 282, and
// the design stays as it was.
TEST(OptimalBuildSteps, BalanceFailureIsShown) {
  SetUnitTestMode(false);
  testsupport::MessageBoxRecorder messages;
  UnbalancedRows r;
  SetCancelRequested(true);
  BalanceCategoricLevels(r.design, *r.work, 0, *r.set);
  SetCancelRequested(false);
  EXPECT_EQ(messages.Ids(), std::vector<int>{kMsgCannotBalance});
  EXPECT_EQ(Points(*r.work), r.rows);
  ResetMessageModes();
}
