// Adding blocks to a design with measured runs: the empty runs shared out in
// row order (the spare run to the first block of fair size), center points
// evenly or left to the search, measured runs kept in their blocks, empty
// whole plots shared out in group order, the errors thrown before any block
// changes, and the run order renumbered block by block.
#include "builders/driver/BlockAugmentation.h"

#include "builders/driver/OoDesignBuilder.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "factors/factor/FactorTypes.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

std::vector<int> RunBlocks(const OoDesign& d) {
  std::vector<int> out;
  OoDesignBuilder reader(const_cast<OoDesign*>(&d));
  for (int row = 0; row < d.GetRunCount(); ++row) out.push_back(reader.GetRunBlock(row));
  return out;
}

// The run orders held by each block's runs form one stretch, blocks in order.
void ExpectRunOrderByBlock(const OoDesign& d) {
  const std::vector<int> blocks = RunBlocks(d);
  for (int a = 0; a < d.GetRunCount(); ++a)
    for (int b = 0; b < d.GetRunCount(); ++b)
      if (blocks[static_cast<std::size_t>(a)] < blocks[static_cast<std::size_t>(b)]) {
        EXPECT_LT(d.GetRunOrder(a), d.GetRunOrder(b)) << a << " " << b;
      }
}

// Whether the message of the exception thrown is text.
template <typename F>
void ExpectError(F call, const std::string& text) {
  try {
    call();
    FAIL() << "no error: " << text;
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }
}

}  // namespace

TEST(AddBlocksToGroups, EmptyRunsFillTheBlocksInRowOrder) {
  // Ten unmeasured runs into three blocks: fair size 3, rows 0-2, 3-5 and 6-8
  // to blocks 0, 1 and 2, the spare row 9 to block 0. Under the intercept
  // alone no exchange keeps the sizes and gains, so the search keeps them.
  OoDesign d;
  DesignBuilder(d).Rows({{-1}, {1}, {-1}, {1}, {-1}, {1}, {-1}, {1}, {-1}, {1}}).Responses(1).Build();
  OoDesignBuilder builder;
  SeedThreadRng(3);
  AddBlocksToGroups(builder, d, OoUserModel("Intercept"), 3, kCenterPointsDOptimally);
  EXPECT_EQ(builder.GetDesign(), &d);
  EXPECT_EQ(d.GetBlockCount(), 3);
  EXPECT_EQ(RunBlocks(d), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0}));
  ExpectRunOrderByBlock(d);
  EXPECT_EQ(d.GetUserModel().GetTermCount(), 1);
}

TEST(AddBlocksToGroups, OneBlockChangesNothing) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1}, {1}, {0}}).Blocks(1).Build();
  OoDesignBuilder builder;
  AddBlocksToGroups(builder, d, OoUserModel("Intercept A"), 1, kCenterPointsEvenly);
  EXPECT_EQ(d.GetBlockCount(), 1);
  EXPECT_EQ(builder.GetDesign(), nullptr);
}

namespace {

// The 2^2 factorial then four center points, each run's space point types
// stored with it.
void MakeSquareWithCenters(OoDesign& d) {
  DesignBuilder(d)
      .Study(kStudyNone)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}})
      .Responses(1)
      .Blocks(1)
      .Build();
  OoDesignBuilder builder(&d);
  for (int row = 0; row < 8; ++row)
    builder.SetSpacePointTypes(row, {{kFactorNumeric, row < 4 ? kPointFactorial : kPointCenter}});
}

}  // namespace

TEST(AddBlocksToGroups, CenterPointsEvenlyOrByTheSearch) {
  // Two blocks of fair size 4. With X = (b, 1, A, B) over these runs,
  // det X'X = 8 (8 x 16 - 4 (b.A)^2 - 4 (b.B)^2) for blocks of four: best
  // when the block column is orthogonal to A and B.
  struct Case {
    int choice;
    std::vector<int> centerBlocks;  // rows 4 to 7
  };
  // Evenly: two center points to each block first (rows 4, 5 to block 0),
  // then rows 0, 1 and 2, 3; the search then trades row 0 for row 2, which
  // makes b.B = 0. D-optimally: the factorial runs fill block 0 and the
  // center points block 1, where b.A = b.B = 0 already.
  const Case cases[] = {{kCenterPointsEvenly, {0, 0, 1, 1}}, {kCenterPointsDOptimally, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    OoDesign d;
    MakeSquareWithCenters(d);
    OoDesignBuilder builder;
    SeedThreadRng(4);
    AddBlocksToGroups(builder, d, OoUserModel("Intercept A B"), 2, c.choice);
    const std::vector<int> blocks = RunBlocks(d);
    EXPECT_EQ(std::vector<int>(blocks.begin() + 4, blocks.end()), c.centerBlocks) << c.choice;
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), 0), 4) << c.choice;
    int bA = 0, bB = 0;
    for (int row = 0; row < 8; ++row) {
      const int b = blocks[static_cast<std::size_t>(row)] == 0 ? 1 : -1;
      bA += b * static_cast<int>(d.GetRunPointArray(row)[0]);
      bB += b * static_cast<int>(d.GetRunPointArray(row)[1]);
    }
    EXPECT_EQ(bA, 0) << c.choice;
    EXPECT_EQ(bB, 0) << c.choice;
    ExpectRunOrderByBlock(d);
  }
}

TEST(AddBlocksToGroups, MeasuredRunsKeepTheirBlocks) {
  // The square measured in block 0: fair size 4 (block 0 holds its share).
  // Evenly, with two center points a block: rows 4 and 5 go to block 1;
  // rows 6 and 7 find no block with exactly two center points (block 1 holds
  // three once row 6 is in) and row 7 goes to the block with the fewest runs,
  // block 1 again. Measured runs never move.
  OoDesign d;
  MakeSquareWithCenters(d);
  for (int row = 0; row < 4; ++row) (*d.GetResponse(0))[static_cast<std::size_t>(row)] = 10.0 + row;
  OoDesignBuilder builder;
  AddBlocksToGroups(builder, d, OoUserModel("Intercept A B"), 2, kCenterPointsEvenly);
  EXPECT_EQ(RunBlocks(d), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));

  // Every run measured: nothing left to share.
  OoDesign full;
  MakeSquareWithCenters(full);
  for (int row = 0; row < 8; ++row) (*full.GetResponse(0))[static_cast<std::size_t>(row)] = 1.0;
  ExpectError([&] { AddBlocksToGroups(builder, full, OoUserModel("Intercept A B"), 2, kCenterPointsEvenly); },
              "Not enough empty runs to add blocks");
  EXPECT_EQ(RunBlocks(full), std::vector<int>(8, 0));
}

namespace {

// Whole plots of two runs each, A hard to change (its setting alternating
// from plot to plot), B changing within a plot; plots given their data.
void MakePlots(OoDesign& d, int plots, const std::vector<bool>& measured) {
  std::vector<std::vector<double>> rows;
  for (int g = 0; g < plots; ++g)
    for (double b : {-1.0, 1.0}) rows.push_back({g % 2 == 0 ? -1.0 : 1.0, b});
  DesignBuilder(d).Rows(rows).Responses(1).Blocks(1).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  for (int row = 0; row < 2 * plots; ++row) {
    d.SetRunGroup(row, row / 2);
    if (measured[static_cast<std::size_t>(row / 2)]) (*d.GetResponse(0))[static_cast<std::size_t>(row)] = 1.0;
  }
}

}  // namespace

TEST(AddBlocksToGroups, EmptyWholePlotsGoToTheBlocksInGroupOrder) {
  // Five empty plots into two blocks: plots 0, 1, 2 to block 0, plots 3, 4
  // to block 1. Under the intercept alone, swapping plots of equal size
  // gains nothing, so the search keeps them.
  OoDesign d;
  MakePlots(d, 5, std::vector<bool>(5, false));
  ASSERT_TRUE(d.HasHardToChangeFactors());
  OoDesignBuilder builder;
  AddBlocksToGroups(builder, d, OoUserModel("Intercept"), 2, kCenterPointsEvenly);
  EXPECT_EQ(RunBlocks(d), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));

  // A measured plot keeps its block (here the design's second) while three
  // empty plots go one to each of three blocks.
  OoDesign measured;
  MakePlots(measured, 4, {false, true, false, false});
  measured.SetBlockCount(2);
  for (int row : {2, 3}) measured.SetRunBlock(row, 1);
  AddBlocksToGroups(builder, measured, OoUserModel("Intercept"), 3, kCenterPointsEvenly);
  EXPECT_EQ(RunBlocks(measured), (std::vector<int>{0, 0, 1, 1, 1, 1, 2, 2}));
}

TEST(AddBlocksToGroups, TooFewEmptyPlots) {
  OoDesign d;
  MakePlots(d, 3, {true, false, true});
  OoDesignBuilder builder;
  ExpectError([&] { AddBlocksToGroups(builder, d, OoUserModel("Intercept A B"), 2, kCenterPointsEvenly); },
              "Not enough empty groups to add blocks");
  EXPECT_EQ(RunBlocks(d), std::vector<int>(6, 0));
}
