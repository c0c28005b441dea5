// Work matrix: rows with groups and closing, group capacities, blocks, sorted
// order, balance counts after changes, criterion notifications, copies and
// the text form.
#include "optimal/search/OoWorkMatrix.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <sstream>
#include <vector>

namespace {

OoFactorInfo Numeric(bool hardToChange = false) {
  OoFactorInfo f;
  if (hardToChange) f.changeClass = kChangeClassHard;
  return f;
}

OoFactorInfo Categoric(int levels, bool hardToChange = false) {
  OoFactorInfo f;
  f.MakeCategoric(levels, true);
  if (hardToChange) f.changeClass = kChangeClassHard;
  return f;
}

// Two numeric factors, A hard to change; model (1, A, B): p = 3.
std::shared_ptr<OoWorkMatrix> SplitPlotMatrix() {
  return MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace({Numeric(true), Numeric()}), 1);
}

std::vector<std::int64_t> MaxSizes(const OoWorkMatrix& m) {
  std::vector<std::int64_t> out;
  for (int g = 0; g < m.GetGroupCount(); ++g) out.push_back(m.GetGroupMaxSize(g));
  return out;
}

// Records every notification.
struct Recorder : OoWorkMatrixListener {
  void OnRowAdded(const OoWorkMatrix&, const arma::vec& newRow) override { calls.push_back({'a', newRow, {}, -1}); }
  void OnRowRemoved(const OoWorkMatrix&, const arma::vec& oldRow, int row) override {
    calls.push_back({'r', {}, oldRow, row});
  }
  void OnRowChanged(const OoWorkMatrix&, const arma::vec& newRow, const arma::vec& oldRow, int row) override {
    calls.push_back({'c', newRow, oldRow, row});
  }
  struct Call {
    char kind;
    arma::vec newRow;
    arma::vec oldRow;
    int row;
  };
  std::vector<Call> calls;
};

}  // namespace

TEST(OoWorkMatrix, WithoutGroupsEveryRowGoesToGroupZero) {
  auto m = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace({Numeric()}), 1);
  m->AddRow(OoFloatArray{0.5});
  m->AddRow(OoFloatArray{-0.5}, -1, 3);  // a given group is ignored with one group record
  EXPECT_EQ(m->GetRowCount(), 2);
  EXPECT_EQ(m->GetGroupOfRow(1), 0u);
  EXPECT_EQ(m->GetBuildPointType(0), kBuildPointNotApplicable);
  EXPECT_EQ(m->GetGroupSize(0), 2);
  EXPECT_FALSE(m->HasGroups());
}

TEST(OoWorkMatrix, GroupCapacities) {
  auto m = SplitPlotMatrix();
  // 10 runs over 3 groups: 4, 3, 3.
  m->SetGroups(3, 10);
  EXPECT_EQ(MaxSizes(*m), (std::vector<std::int64_t>{4, 3, 3}));
  // runs -1 shares p = 3 rows: 1, 1, 1.
  m->SetGroups(3);
  EXPECT_EQ(MaxSizes(*m), (std::vector<std::int64_t>{1, 1, 1}));
  // 7 runs: 3, 2, 2; two more places go to the smallest groups: 3, 3, 3.
  m->SetGroups(3, 7);
  EXPECT_EQ(MaxSizes(*m), (std::vector<std::int64_t>{3, 2, 2}));
  m->AddGroupCapacity(0, 2);
  EXPECT_EQ(MaxSizes(*m), (std::vector<std::int64_t>{3, 3, 3}));
  // From a group past the last one (the fixed rows use every group) there is
  // nowhere to give room: the sizes stay.
  m->AddGroupCapacity(3, 2);
  EXPECT_EQ(MaxSizes(*m), (std::vector<std::int64_t>{3, 3, 3}));
  EXPECT_EQ(m->GetHardToChangeFactors(), std::vector<int>{0});
  // The model reduced to A: (1, A), two columns.
  EXPECT_EQ(m->GetWholePlotColumnCount(), 2);

  // Two fixed rows in the one group: it keeps 2, the new groups share 10.
  auto fixed = SplitPlotMatrix();
  fixed->AddRow(OoFloatArray{-1, 0});
  fixed->AddRow(OoFloatArray{-1, 1});
  fixed->FixAllRows();
  fixed->SetGroups(3, 10);
  EXPECT_EQ(MaxSizes(*fixed), (std::vector<std::int64_t>{2, 4, 3, 3}));
  EXPECT_EQ(fixed->GroupsUsedByFixedRows(), 1);
}

TEST(OoWorkMatrix, RowsFindTheirGroups) {
  auto m = SplitPlotMatrix();
  m->SetGroups(2, 8);
  // closeGroup on a group of maximum size 4 receiving its first row.
  m->AddRow(OoFloatArray{-1, 0}, -1, -1, true);
  EXPECT_EQ(m->GetGroupSize(0), 1);
  EXPECT_EQ(m->GetGroupMaxSize(0), 1);
  EXPECT_TRUE(m->IsGroupFull(0));
  // A matches group 0, which is full: the next empty open group takes it.
  m->AddRow(OoFloatArray{-1, 1});
  EXPECT_EQ(m->GetGroupOfRow(1), 1u);
  EXPECT_EQ(m->GetGroupValues(1)[0], -1.0);
  // Group 1 holds A = -1; A = 1 fits no group and there is no empty group.
  m->AddRow(OoFloatArray{1, 1});
  EXPECT_EQ(m->GetRowCount(), 2);
  m->AddRow(OoFloatArray{-1, -1});
  EXPECT_EQ(m->GetGroupOfRow(2), 1u);
  EXPECT_EQ(m->FindGroupFor(OoFloatArray{-1, 0}, false, false), (std::pair<int, std::int64_t>{1, 2}));
  EXPECT_EQ(m->OpenGroups(), OoIndex({1}));
  EXPECT_EQ(m->PickOpenGroup(), 1);
  EXPECT_EQ(m->CountUsedGroups(), 2);
  EXPECT_EQ(m->FindEmptyGroup(), -1);

  // A row of no group changes no group when removed.
  m->SetGroupOfRow(2, OoWorkMatrix::kNoGroup);
  m->RemoveRow(2);
  EXPECT_EQ(m->GetGroupSize(1), 2);
  m->RemoveRow(1);
  EXPECT_EQ(m->GetGroupSize(1), 1);
  EXPECT_EQ(m->GetGroupValues(1)[0], -1.0);  // the group keeps its values
}

TEST(OoWorkMatrix, AssignBlocksSplitsRowsInOrder) {
  auto m = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace({Numeric()}), 1);
  for (int i = 0; i < 7; ++i) m->AddRow(OoFloatArray{0.1 * i});
  m->AssignBlocks(OoWorkRows::DefaultBlockCoding(3));
  // 7 rows over 3 blocks: 3, 2, 2.
  std::vector<int> blocks;
  for (int i = 0; i < 7; ++i) blocks.push_back(m->GetBlockOfRow(i));
  EXPECT_EQ(blocks, (std::vector<int>{0, 0, 0, 1, 1, 2, 2}));
  EXPECT_EQ(m->GetModelRowLength(), 4u);
  const arma::vec row = m->GetModelRow(6);
  EXPECT_EQ(row[0], -1.0);
  EXPECT_EQ(row[1], -1.0);
  EXPECT_DOUBLE_EQ(row[3], 0.6);

  // With groups the group records are split and the rows follow them.
  auto g = SplitPlotMatrix();
  g->SetGroups(3, 6);
  for (double a : {-1.0, 0.0, 1.0}) g->AddRow(OoFloatArray{a, 0});
  g->AddRow(OoFloatArray{1.0, 1}, -1, 2);
  g->AssignBlocks(OoWorkRows::DefaultBlockCoding(2));
  EXPECT_EQ(g->GetGroupBlock(0), 0);
  EXPECT_EQ(g->GetGroupBlock(1), 0);
  EXPECT_EQ(g->GetGroupBlock(2), 1);
  EXPECT_EQ(g->GetBlockOfRow(3), 1);
  g->SwapGroupBlocks(0, 2);
  EXPECT_EQ(g->GetBlockOfRow(0), 1);
  EXPECT_EQ(g->GetBlockOfRow(3), 0);
  EXPECT_EQ(g->GetGroupBlock(2), 0);
}

TEST(OoWorkMatrix, SortedRowOrder) {
  auto m = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace({Numeric(), Numeric()}), 1);
  for (const OoFloatArray& p : {OoFloatArray{0, 0}, OoFloatArray{0, 0}, OoFloatArray{1, 1}, OoFloatArray{-1, 1},
                                OoFloatArray{1, -1}, OoFloatArray{-1, -1}})
    m->AddRow(p);
  // Rows 2..5 sorted with B as main key and A changing fastest:
  // (-1,-1) row 5, (1,-1) row 4, (-1,1) row 3, (1,1) row 2.
  EXPECT_EQ(m->SortedRowOrder(2), OoIndex({0, 1, 5, 4, 3, 2}));
  EXPECT_TRUE(m->SortedRowOrder(6).empty());
  // With two blocks the block is the main key.
  m->SetBlockCount(2, {0, 0, 0, 1, 0, 1});
  EXPECT_EQ(m->SortedRowOrder(2), OoIndex({0, 1, 4, 2, 5, 3}));
}

TEST(OoWorkMatrix, BalanceCountsFollowTheRows) {
  // Two three-level factors, A hard to change, both tracked.
  const WorkBuffers balance({{0, 1, 2}, {0, 1, 2}}, 1.0);
  OoWorkMatrix m(OoUserModel("Intercept A B"), OoModelSpace({Categoric(3, true), Categoric(3)}), 1, 0, balance);
  m.SetGroups(2, 6);
  for (const OoFloatArray& p : {OoFloatArray{0, 0}, OoFloatArray{0, 1}, OoFloatArray{1, 2}, OoFloatArray{1, 0}})
    m.AddRow(p);
  ASSERT_EQ(m.GetRowCount(), 4);
  m.ReplaceRow(1, OoFloatArray{0, 2});
  m.SetCoordinate(3, 1, 1);
  m.SetGroupCoordinate(1, 0, 2);
  EXPECT_EQ(m.GetGroupValues(1)[0], 2.0);
  EXPECT_EQ(m.GetValue(0, 2), 2.0);
  WorkBuffers recount({{0, 1, 2}, {0, 1, 2}}, 1.0);
  recount.AddPoints(m.GetRowStore().GetPoints());
  for (int f = 0; f < 2; ++f)
    for (int level = 0; level < 3; ++level)
      EXPECT_EQ(m.GetBalanceTracker().GetCount(f, level), recount.GetCount(f, level)) << f << " " << level;
  // Rows now (0,0), (0,2), (2,2), (2,1): A counts 2, 0, 2 -> imbalance
  // (2 - 4/3)^2 x 2 + (4/3)^2 = 24/9; B counts 1, 1, 2 -> 2/9 + 4/9 = 6/9.
  EXPECT_NEAR(m.GetBalanceTracker().GetImbalance(), 30.0 / 9.0, 1e-12);

  // Switching balance off and on again counts the present rows afresh.
  m.SetBalanceWeight(0.0);
  m.AddRow(OoFloatArray{0, 1}, -1, 0);
  m.SetBalanceWeight(0.5);
  EXPECT_EQ(m.GetBalanceTracker().GetPointCount(), 5);
  EXPECT_EQ(m.GetBalanceTracker().GetCount(1, 1), 2);
  EXPECT_EQ(m.GetBalanceWeight(), 0.5);
}

TEST(OoWorkMatrix, StaleColumnsAndCriterionNotifications) {
  auto m = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace({Numeric(), Numeric()}), 1);
  auto recorder = std::make_shared<Recorder>();
  m->SetCriterion(recorder);
  m->AddRow(OoFloatArray{0.5, 0.25});
  m->AddRow(OoFloatArray{-1, 1});
  ASSERT_EQ(recorder->calls.size(), 2u);
  EXPECT_EQ(recorder->calls[1].kind, 'a');
  EXPECT_EQ(recorder->calls[1].newRow[1], -1.0);

  // Without a criterion a replaced row stays stale until asked for.
  auto quiet = std::make_shared<OoWorkMatrix>(*m);
  quiet->SetCriterion(nullptr);
  quiet->ReplaceRow(0, OoFloatArray{0.0, 0.75});
  EXPECT_FALSE(quiet->GetRowStore().IsCurrent(0));
  EXPECT_EQ(quiet->GetModelRow(0)[2], 0.75);
  EXPECT_TRUE(quiet->GetRowStore().IsCurrent(0));
  EXPECT_EQ(recorder->calls.size(), 2u);

  m->SetCoordinate(0, 1, -0.5);
  ASSERT_EQ(recorder->calls.size(), 3u);
  EXPECT_EQ(recorder->calls[2].kind, 'c');
  EXPECT_EQ(recorder->calls[2].row, 0);
  EXPECT_EQ(recorder->calls[2].oldRow[2], 0.25);
  EXPECT_EQ(recorder->calls[2].newRow[2], -0.5);
  m->RemoveRow(0);
  ASSERT_EQ(recorder->calls.size(), 4u);
  EXPECT_EQ(recorder->calls[3].kind, 'r');
  EXPECT_EQ(recorder->calls[3].oldRow[2], -0.5);
  // Group changes and clearing tell nothing; a criterion gone is not called.
  m->SetGroupCoordinate(0, 0, 0.0);
  m->ClearRows(false);
  EXPECT_EQ(recorder->calls.size(), 4u);
  recorder.reset();
  m->AddRow(OoFloatArray{0, 0});
  EXPECT_EQ(m->GetRowCount(), 1);
}

TEST(OoWorkMatrix, CopiesAreDeepAndTakeAVersionOfTheirOwn) {
  auto m = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace({Numeric()}), 1);
  const OoVersion first = m->GetVersion();
  m->AddRow(OoFloatArray{0.5});
  m->AddRow(OoFloatArray{0.25});
  EXPECT_EQ(m->GetVersion(), first + 2);
  m->SetBuildPointType(0, kBuildPointCenter);
  OoWorkMatrix copy(*m);
  // Past every version the source has had, and far enough that the source's
  // own changes never reach it.
  EXPECT_GE(copy.GetVersion(), first + (OoVersion{1} << 32));
  copy.SetCoordinate(0, 0, -1.0);
  EXPECT_EQ(m->GetValue(0, 0), 0.5);

  auto other = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace({Numeric()}), 1);
  other->AddRow(OoFloatArray{1});
  other->SetBuildPointType(0, kBuildPointReplicate);
  copy.CopyFrom(*other, true);
  EXPECT_EQ(copy.GetRowCount(), 1);
  EXPECT_EQ(copy.GetBuildPointType(0), kBuildPointCenter);
}

TEST(OoWorkMatrix, TextForm) {
  auto m = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace({Numeric(), Numeric()}), 1);
  m->AddRow(OoFloatArray{1, 2});
  m->AddRow(OoFloatArray{-0.5, 0});
  std::ostringstream out;
  out << std::showpos;
  const std::ios_base::fmtflags flags = out.flags();
  out << *m;
  EXPECT_EQ(out.str(), "Point:  Point\n+0: +1 +2 \n+1: -0.5 +0 \n\n");
  EXPECT_EQ(out.flags(), flags);

  auto g = SplitPlotMatrix();
  g->SetGroups(2, 4);  // maximum sizes 2, 2
  g->AddRow(OoFloatArray{1, 0});
  g->AddRow(OoFloatArray{-1, 0});
  g->AddRow(OoFloatArray{1, 1});
  g->SetBlockCount(2, {0, 1, 0});
  std::ostringstream text;
  text << *g;
  EXPECT_EQ(text.str(),
            "1/2 full groups\nPoint: [group (* = not full)]  Block,  Point\n0: [0] 0, 1 0 \n2: [0] 0, 1 1 \n"
            "1: [1]* 1, -1 0 \n\n");
}

TEST(OoWorkMatrix, LoadDesignFixesTheRuns) {
  OoDesign design;
  testsupport::DesignBuilder(design).Rows({{-1, 1}, {1, -1}, {0, 0}}).Build();
  const OoModelSpace space(&design);
  auto m = MakeWorkMatrix(OoUserModel("Intercept A B"), space, 1);
  m->LoadDesign(design);
  ASSERT_EQ(m->GetRowCount(), 3);
  EXPECT_EQ(m->GetFixedRowCount(), 3);
  EXPECT_EQ(m->GetValue(1, 0), 1.0);
  EXPECT_EQ(m->GetValue(0, 1), 1.0);
  EXPECT_EQ(m->GetBuildPointType(2), design.GetBuildPointType(2));
}
