// Block exchangers: the best split of the 2^3 factorial kept, flagged runs
// and groups that stay, swaps that keep the block sizes, whole groups moved
// together, pairs moved as units (a run without a partner never chosen), the
// present design's value as the bar a pair move must clear, cancellation and
// the unsupported slots.
#include "optimal/search/OoBlockExchanger.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const OoModelSpace kThreeNumeric({OoFactorInfo(), OoFactorInfo(), OoFactorInfo()});
// Seven columns: with two blocks p = 8.
const OoUserModel kTwoFactorInteractions("Intercept A B C AB AC BC");

// The 2^3 factorial in standard order (A fastest).
const std::vector<OoFloatArray> kCube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

// Block 0 where ABC = +1: rows 1, 2, 4, 7.
const std::vector<int> kAbcSplit = {1, 0, 0, 1, 0, 1, 1, 0};

std::shared_ptr<OoWorkMatrix> Cube(const std::vector<int>& blocks) {
  auto m = MakeWorkMatrix(kTwoFactorInteractions, kThreeNumeric, 1);
  for (const OoFloatArray& p : kCube) m->AddRow(p);
  m->SetBlockCount(2, blocks);
  return m;
}

std::vector<int> Blocks(const OoWorkMatrix& m) {
  std::vector<int> out;
  for (int row = 0; row < m.GetRowCount(); ++row) out.push_back(m.GetBlockOfRow(row));
  return out;
}

int CountBlock(const std::vector<int>& blocks, int block) {
  return static_cast<int>(std::count(blocks.begin(), blocks.end(), block));
}

// log det X'X of the work matrix's model rows, straight from Armadillo.
double LogDet(const OoWorkMatrix& m) {
  const arma::mat X = m.GetModelMatrix();
  return std::log(arma::det(X * X.t()));
}

// A D criterion that asks for a cancel once it has priced `limit` changes.
class CancellingD : public OoDOptimality {
 public:
  explicit CancellingD(int limit) : m_limit(limit) {}
  double TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya, const arma::vec& yb) override {
    if (++m_calls >= m_limit) SetCancelRequested(true);
    return OoDOptimality::TwoRowExchangeValue(wm, a, b, ya, yb);
  }

 private:
  int m_limit;
  int m_calls = 0;
};

struct CancelReset {
  ~CancelReset() { SetCancelRequested(false); }
};

}  // namespace

TEST(OoBlockExchanger, TheBestSplitOfTheCubeStays) {
  // ABC confounded with blocks: the block column is orthogonal to the seven
  // model columns, X'X = 8 I and log det = 8 ln 8 = 16.635532333.
  auto m = Cube(kAbcSplit);
  const double value = MakeBlockExchanger({})->Run(m, nullptr);
  EXPECT_NEAR(value, 8.0 * std::log(8.0), 1e-9);
  EXPECT_EQ(Blocks(*m), kAbcSplit);
}

TEST(OoBlockExchanger, OneBlockMovesNothing) {
  // Without blocks the seven orthogonal columns give 7 ln 8 = 14.556090791.
  auto m = MakeWorkMatrix(kTwoFactorInteractions, kThreeNumeric, 1);
  for (const OoFloatArray& p : kCube) m->AddRow(p);
  EXPECT_NEAR(MakeBlockExchanger({})->Run(m, std::make_shared<OoDOptimality>()), 7.0 * std::log(8.0), 1e-9);
  EXPECT_EQ(Blocks(*m), std::vector<int>(8, 0));
}

TEST(OoBlockExchanger, FlaggedRunsStayAndSwapsKeepTheBlockSizes) {
  // The ABC split with rows 0 and 1 exchanged: non-singular, not the best.
  std::vector<int> start = kAbcSplit;
  std::swap(start[0], start[1]);
  auto m = Cube(start);
  const double before = LogDet(*m);
  ASSERT_LT(before, 8.0 * std::log(8.0) - 1e-6);
  OoSortableArray<bool> fixed(8, false);
  fixed[0] = true;
  fixed[5] = true;
  auto criterion = std::make_shared<OoDOptimality>();
  const double value = MakeBlockExchanger(fixed)->Run(m, criterion);
  const std::vector<int> after = Blocks(*m);
  EXPECT_EQ(after[0], start[0]);
  EXPECT_EQ(after[5], start[5]);
  EXPECT_EQ(CountBlock(after, 0), 4);
  EXPECT_GT(value, before);
  EXPECT_NEAR(value, LogDet(*m), 1e-9);
}

TEST(OoBlockExchanger, CancelReturnsMinusOneAndKeepsTheSwapsMade) {
  CancelReset reset;
  // From the exchanged ABC split, row 0 finds its partner among the seven
  // rows it prices first, and the cancel comes while row 1 looks for one.
  std::vector<int> start = kAbcSplit;
  std::swap(start[0], start[1]);
  auto m = Cube(start);
  const double value = MakeBlockExchanger({})->Run(m, std::make_shared<CancellingD>(6));
  EXPECT_EQ(value, -1.0);
  EXPECT_NE(Blocks(*m)[0], start[0]);
  EXPECT_EQ(CountBlock(Blocks(*m), 0), 4);

  SetCancelRequested(true);
  auto pairs = Cube(start);
  EXPECT_EQ(MakePairedBlockExchanger({{0, 7}})->Run(pairs, nullptr), -1.0);
  EXPECT_EQ(Blocks(*pairs), start);
}

namespace {

OoFactorInfo HardToChange() {
  OoFactorInfo f;
  f.changeClass = kChangeClassHard;
  return f;
}

const OoModelSpace kSplitPlotSpace({HardToChange(), OoFactorInfo()});

// Four whole plots of two runs, A hard to change: A = -1 in plots 0 and 2,
// +1 in plots 1 and 3; model (1, A, B), two blocks.
std::shared_ptr<OoWorkMatrix> Plots(const std::vector<int>& groupBlocks) {
  auto m = MakeWorkMatrix(OoUserModel("Intercept A B"), kSplitPlotSpace, 1);
  m->SetGroups(4, 8);
  std::vector<int> blocks;
  for (int g = 0; g < 4; ++g) {
    const double a = g % 2 == 0 ? -1.0 : 1.0;
    for (double b : {-1.0, 1.0}) {
      m->AddRow(OoFloatArray{a, b}, -1, g);
      blocks.push_back(groupBlocks[static_cast<std::size_t>(g)]);
    }
  }
  m->SetBlockCount(2, blocks);
  return m;
}

std::vector<int> GroupBlocks(const OoWorkMatrix& m) {
  std::vector<int> out;
  for (int g = 0; g < m.GetGroupCount(); ++g) out.push_back(m.GetGroupBlock(g));
  return out;
}

}  // namespace

TEST(OoBlockExchanger, WholePlotsMoveTogether) {
  // Plots 0 and 2 (A = -1) in block 0: blocks confound A and the design is
  // singular. Plot 0 then takes plot 1's block (plot 3 would do as well and
  // comes later); each block holds one plot of each A and X'X of (b, 1, A,
  // B) is 8 I: 4 ln 8 = 8.317766167.
  auto m = Plots({0, 1, 0, 1});
  ASSERT_TRUE(m->HasGroups());
  const double value = MakeBlockExchanger({})->Run(m, nullptr);
  EXPECT_EQ(GroupBlocks(*m), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(Blocks(*m), (std::vector<int>{1, 1, 0, 0, 0, 0, 1, 1}));
  EXPECT_NEAR(value, 4.0 * std::log(8.0), 1e-9);

  // Run 0 flagged: plot 0 stays, so plot 1 moves instead, trading with plot 2.
  auto flagged = Plots({0, 1, 0, 1});
  OoSortableArray<bool> fixed(1, true);
  EXPECT_NEAR(MakeBlockExchanger(fixed)->Run(flagged, nullptr), 4.0 * std::log(8.0), 1e-9);
  EXPECT_EQ(GroupBlocks(*flagged), (std::vector<int>{0, 0, 1, 1}));
}

TEST(PairedBlockExchanger, APairMovesOnlyWhenItBeatsThePresentDesign) {
  // Fold-over pairs of the cube under the best split: no exchange of pairs
  // can beat 8 ln 8, so nothing moves.
  auto m = Cube(kAbcSplit);
  const double value = MakePairedBlockExchanger({{0, 7}, {1, 6}, {2, 5}, {3, 4}})->Run(m, nullptr);
  EXPECT_NEAR(value, 8.0 * std::log(8.0), 1e-9);
  EXPECT_EQ(Blocks(*m), kAbcSplit);
}

TEST(PairedBlockExchanger, ASingleRunTradesWithAPairButAPairlessRunIsNeverChosen) {
  // (1, A) over A = -1, -1, 1, 1 with blocks 0, 0, 1, 1: the blocks confound
  // A. Pair (0, 1) finds no partner: (2, -1) has none. The single run 2 then
  // trades with the pair (0, 1): 2 goes to block 0, 0 and 1 to block 1.
  // Blocks 1, 1, 0, 1: X'X of (b, 1, A) = [4 -2 2; -2 4 0; 2 0 4], det 32.
  auto m = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace({OoFactorInfo()}), 1);
  for (double a : {-1.0, -1.0, 1.0, 1.0}) m->AddRow(OoFloatArray{a});
  m->SetBlockCount(2, {0, 0, 1, 1});
  const double value = MakePairedBlockExchanger({{0, 1}, {2, -1}})->Run(m, nullptr);
  EXPECT_EQ(Blocks(*m), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_NEAR(value, std::log(32.0), 1e-9);  // 3.465735903
}

TEST(OoBlockExchanger, SlotsAndClones) {
  OoSortableArray<bool> fixed(3, false);
  fixed[1] = true;
  const auto exchanger = MakeBlockExchanger(fixed);
  auto m = Cube(kAbcSplit);
  OoDOptimality d;
  EXPECT_EQ(exchanger->GetKind(), 4);
  EXPECT_EQ(exchanger->AddPoints(*m, 1, d), 1.797693e308);
  EXPECT_EQ(exchanger->Iterate(*m, d), 1.797693e308);
  EXPECT_EQ(exchanger->GetAddStepCount(12), 0);
  EXPECT_EQ(exchanger->GetRunStepCount(12), 144);
  EXPECT_EQ(exchanger->GetRunStepCount(100000), 2147483647);
  const auto copy = exchanger->Clone();
  EXPECT_EQ(dynamic_cast<OoBlockExchanger&>(*copy).GetFixed(), fixed);
  EXPECT_TRUE(exchanger->IsFixedRow(1));
  EXPECT_FALSE(exchanger->IsFixedRow(3));  // past the flags: free

  const auto paired = MakePairedBlockExchanger({{0, 7}, {4, -1}});
  EXPECT_EQ(paired->GetKind(), 4);
  EXPECT_TRUE(paired->GetFixed().empty());
  EXPECT_EQ(dynamic_cast<PairedBlockExchanger&>(*paired->Clone()).GetPairs(), paired->GetPairs());
}
