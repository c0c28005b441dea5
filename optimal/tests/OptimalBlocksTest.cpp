// Blocks in optimal designs: the fair block size, runs without a block, the
// blocks of an existing design (the best split of the 2^3 factorial kept, a
// confounded start repaired, fixed runs, the failure text) and the block step
// of the optimal build.
#include "optimal/search/OptimalBlocks.h"

#include "design/object/OoDesign.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/MakeOptimalityCriterion.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "optimal/search/OoWorkMatrix.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

const char kModelText[] = "Intercept A B C AB AC BC";

// The 2^3 factorial in standard order (A fastest), two blocks, model (1, A,
// B, C, AB, AC, BC).
void MakeCube(OoDesign& d) {
  DesignBuilder(d)
      .Rows({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}})
      .Blocks(2)
      .Build();
  d.SetUserModel(OoUserModel(kModelText));
}

// Block 0 where ABC = +1, and block 0 where C = -1 (C confounded).
const std::vector<int> kAbcSplit = {1, 0, 0, 1, 0, 1, 1, 0};
const std::vector<int> kCSplit = {0, 0, 0, 0, 1, 1, 1, 1};

// Rank of the cube's model matrix with the block column (+1 block 0, -1
// block 1) built here from the factor levels.
arma::uword BlockedRank(const std::vector<int>& blocks) {
  arma::mat X(8, 8);
  for (arma::uword r = 0; r < 8; ++r) {
    const double a = (r & 1) ? 1 : -1, b = (r & 2) ? 1 : -1, c = (r & 4) ? 1 : -1;
    X.row(r) = arma::rowvec{1, a, b, c, a * b, a * c, b * c, blocks[r] == 0 ? 1.0 : -1.0};
  }
  return arma::rank(X);
}

std::vector<int> AsVector(const OoZRArray<int>& blocks) { return std::vector<int>(blocks.begin(), blocks.end()); }

}  // namespace

TEST(FairBlockSize, SharesWhatTheFullBlocksLeave) {
  struct Case {
    std::vector<int> counts;
    int total;
    int expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, 10, 3},  // 10 / 3
      {{6, 0, 0}, 10, 2},  // block 0 holds its share: (10 - 6) / 2
      {{5, 5}, 10, 0},     // both full
      {{0, 0, 0}, 0, 0},   // nothing to share
      {{0, 0, 0}, 2, 0},   // share 0
      {{4, 1, 0}, 9, 2},   // 3: block 0 out; (9 - 4) / 2 = 2: block 1 stays
      {{3, 3, 0}, 9, 3},   // blocks 0 and 1 out: (9 - 6) / 1
      {{3, 3, 3}, 9, 0},   // every block out
  };
  for (const Case& c : cases) EXPECT_EQ(FairBlockSize(c.counts, c.total), c.expected) << c.total;
}

TEST(PlaceRunsWithoutBlock, TheFewestRunsFirstOnTies) {
  OoZRArray<int> blocks = {0, -1, 1, 5, -1, 2};
  PlaceRunsWithoutBlock(blocks, 3);
  // Sizes 1, 1, 1: -1 -> 0 (2, 1, 1); 5 -> 1 (2, 2, 1); -1 -> 2.
  EXPECT_EQ(AsVector(blocks), (std::vector<int>{0, 0, 1, 1, 2, 2}));
}

TEST(AddBlocksToDesign, OneBlockGivesZerosWithoutASearch) {
  OoDesign d;
  MakeCube(d);
  const OoZRArray<int> blocks = AddBlocksToDesign(d, d.GetUserModel(), {5, 5, 5, 5, 5, 5, 5, 5}, {}, 1);
  EXPECT_EQ(AsVector(blocks), std::vector<int>(8, 0));
}

TEST(AddBlocksToDesign, TheBestSplitStaysAndAConfoundedOneIsRepaired) {
  OoDesign d;
  MakeCube(d);
  const OoZRArray<int> best(kAbcSplit.begin(), kAbcSplit.end());
  EXPECT_EQ(AsVector(AddBlocksToDesign(d, d.GetUserModel(), best, {}, 2)), kAbcSplit);

  ASSERT_EQ(BlockedRank(kCSplit), 7u);
  SeedThreadRng(11);
  const std::vector<int> repaired =
      AsVector(AddBlocksToDesign(d, d.GetUserModel(), OoZRArray<int>(kCSplit.begin(), kCSplit.end()), {}, 2));
  EXPECT_EQ(BlockedRank(repaired), 8u);
  EXPECT_EQ(std::count(repaired.begin(), repaired.end(), 0), 4);
}

TEST(AddBlocksToDesign, FixedRunsKeepTheirBlocks) {
  OoDesign d;
  MakeCube(d);
  // The C split with runs 0 to 3 fixed: only runs 4 to 7 can trade, among
  // themselves, so the blocks stay as they are; C stays confounded.
  OoZRArray<bool> fixed(8, false);
  std::fill(fixed.begin(), fixed.begin() + 4, true);
  try {
    AddBlocksToDesign(d, d.GetUserModel(), OoZRArray<int>(kCSplit.begin(), kCSplit.end()), fixed, 2);
    FAIL() << "a confounded split was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Unable to add blocks. There may not be enough degrees of freedom in the design to support the number of "
              "blocks chosen. Try adding additional runs by augmenting, or removing terms from the Design Model.");
  }
  // Runs 1 and 2 fixed in the ABC split; every run keeps its block.
  OoZRArray<bool> some(3, false);
  some[1] = some[2] = true;
  EXPECT_EQ(
      AsVector(AddBlocksToDesign(d, d.GetUserModel(), OoZRArray<int>(kAbcSplit.begin(), kAbcSplit.end()), some, 2)),
      kAbcSplit);
}

// Fewer runs than columns: the 2^2 factorial with two centre runs (6 runs)
// under the six-term quadratic in 6 blocks needs 6 + 5 = 11 columns; in 2
// blocks 7 columns, still one more than the runs. Both are refused with the
// degrees-of-freedom text (the caller then leaves the runs as they were).
TEST(AddBlocksToDesign, FewerRunsThanModelAndBlockColumnsAreRefused) {
  for (const int blockCount : {6, 2}) {
    OoDesign d;
    DesignBuilder(d).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}}).Blocks(blockCount).Build();
    d.SetUserModel(OoUserModel("Intercept A B AB A^2 B^2"));
    try {
      AddBlocksToDesign(d, d.GetUserModel(), {}, {}, blockCount);
      FAIL() << blockCount << " blocks were given to 6 runs";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Unable to add blocks. There may not be enough degrees of freedom", 0), 0u)
          << e.what();
    }
  }
}

namespace {

std::vector<OoFactorInfo> FactorsOf(const OoDesign& d) {
  std::vector<OoFactorInfo> out;
  d.GetFactorInfos(out, false);
  return out;
}

// The cube's runs as the fixed rows of an unblocked work matrix, as the
// optimal search leaves them.
std::shared_ptr<OoWorkMatrix> SearchResult(OoDesign& d, const OoModelSpace& space) {
  auto m = MakeWorkMatrix(d.GetUserModel(), space, 1);
  m->LoadDesign(d);
  return m;
}

std::vector<int> RowBlocks(const OoWorkMatrix& m) {
  std::vector<int> out;
  for (int row = 0; row < m.GetRowCount(); ++row) out.push_back(m.GetBlockOfRow(row));
  return out;
}

}  // namespace

TEST(BlockOptimalDesign, SpreadsTheRowsOverTheBlocksUnderEachCriterion) {
  OoDesign d;
  MakeCube(d);
  const OoModelSpace space(&d);
  for (int kind : {0, 3, 4}) {
    OoCandidateCounts counts;
    counts.optimalityCriterion = kind;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    set.blockCount = 2;
    auto m = SearchResult(d, space);
    testsupport::RecordingProgress progress;
    SeedThreadRng(5);
    BlockOptimalDesign(d, m, set, progress);
    // Row order first puts C = -1 in block 0; the bootstrap and the exchanger
    // leave a non-singular split of four and four.
    const std::vector<int> blocks = RowBlocks(*m);
    EXPECT_EQ(m->GetModelRowLength(), 8u) << kind;
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), 0), 4) << kind;
    EXPECT_EQ(BlockedRank(blocks), 8u) << kind;
  }
}

TEST(BlockOptimalDesign, OneBlockOrACancelLeavesTheRowsAlone) {
  OoDesign d;
  MakeCube(d);
  const OoModelSpace space(&d);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.blockCount = 1;
  auto m = SearchResult(d, space);
  testsupport::RecordingProgress progress;
  BlockOptimalDesign(d, m, set, progress);
  EXPECT_EQ(m->GetModelRowLength(), 7u);

  set.blockCount = 2;
  testsupport::RecordingProgress cancelled(0);
  BlockOptimalDesign(d, m, set, cancelled);
  EXPECT_EQ(m->GetModelRowLength(), 7u);
  EXPECT_EQ(RowBlocks(*m), std::vector<int>(8, 0));
}

TEST(BlockOptimalDesign, TheIWeightHasItsBlockPartBeforeTheDesignHasRuns) {
  // A new design has no runs while its rows are blocked. The moment matrix
  // of (1, A, B, C, AB, AC, BC) over the cube: E[x^2] = 1/3, E[x^2 y^2] =
  // 1/9, every other product 0; the block entry in front has no weight.
  OoDesign d;
  DesignBuilder(d).Numeric(3).Blocks(2).Build();
  d.SetUserModel(OoUserModel(kModelText));
  ASSERT_EQ(d.GetRunCount(), 0);
  const arma::vec terms = {1.0, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 9, 1.0 / 9, 1.0 / 9};
  EXPECT_TRUE(arma::approx_equal(MomentMatrixInModelRowOrder(d), arma::mat(arma::diagmat(terms)), "absdiff", 1e-12));
  const arma::mat widened = arma::diagmat(arma::join_cols(arma::vec{0.0}, terms));
  EXPECT_TRUE(arma::approx_equal(MomentMatrixInModelRowOrder(d, true), widened, "absdiff", 1e-12));
}
