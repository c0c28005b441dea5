/*
 * Checks defining words, resolution and blocking contrasts on a half fraction of four factors in 8
 * runs. HalfFraction fills both the factor columns and the design-level record, because the
 * contrast functions are handed that record along with the design. Unblocked designs get their
 * resolution from the words, while blocked ones are compared with a table.
 */
#include "design/steps/DesignContrasts.h"

#include "design/steps/FractionResolution.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoPreanalysis.h"
#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Numbers = OoSortableArray<int>;

// A factorial design of four numeric factors in 8 runs, D = sign * ABC, with
// centreRuns centre runs appended; the design-level record uses every run and
// flags the centre runs.
std::unique_ptr<OoDesign> HalfFraction(double sign, int centreRuns = 0) {
  auto design = std::make_unique<OoDesign>(4, 4);
  const int runs = 8 + centreRuns;
  design->SetRunCount(runs);
  for (int r = 0; r < runs; ++r) {
    double product = sign;
    for (int f = 0; f < 3; ++f) {
      const double v = r >= 8 ? 0.0 : (((r >> f) & 1) ? 1.0 : -1.0);
      (*design->GetFactor(f))[static_cast<std::size_t>(r)] = v;
      // A centre run has 0 in the first three columns, so the product, and with it D, is 0 as
      // well.
      product *= v;
    }
    (*design->GetFactor(3))[static_cast<std::size_t>(r)] = product;
  }
  OoPreanalysis& record = *design->designPreanalysis;
  record = OoPreanalysis();
  record.usedRunCount = runs;
  OoSortableArray<bool> mask(static_cast<std::size_t>(runs), false);
  for (int r = 0; r < runs; ++r) {
    record.usedRuns.push_back(r);
    record.usedRunOrders.push_back(r + 1);
    record.pointCodes.push_back(0);
    if (r >= 8) mask[static_cast<std::size_t>(r)] = true;
  }
  if (centreRuns > 0) record.centerPointMasks.push_back(mask);
  return design;
}

TEST(DesignContrastsTest, WordsAndResolutionOfADesign) {
  for (const double sign : {1.0, -1.0}) {
    const auto design = HalfFraction(sign, 2);
    OoFactorWordList words;
    CalcDefiningContrasts(words, *design, *design->designPreanalysis, 1, nullptr);
    // The sign of the word sits on its first number: D = -ABC gives -ABCD, written -1, 2, 3, 4.
    // Its length of four is the resolution.
    EXPECT_EQ(words, (OoFactorWordList{sign > 0 ? Numbers{1, 2, 3, 4} : Numbers{-1, 2, 3, 4}}));
    EXPECT_EQ(design->GetResolution(), 4);
  }
}

TEST(DesignContrastsTest, BlockedDesignsReadTheTable) {
  const auto design = HalfFraction(1.0);
  design->SetBlockCount(2);
  // The arguments are four factors, 8 = 2^3 runs and 2 = 2^1 blocks. Three blocks are no power of
  // two, so the answer below is -1.
  EXPECT_EQ(design->GetResolution(), GetFractionResolution(4, 3, 1));
  design->SetBlockCount(3);
  EXPECT_EQ(design->GetResolution(), -1);
}

TEST(DesignContrastsTest, BlockingContrastsOfADesign) {
  const auto design = HalfFraction(1.0);
  OoMatrix blocks(8, 1);
  // The block column is the product AB: 1 where the bits of A and B agree. As ABCD is constant in
  // this fraction, CD gives the same column and is listed too.
  for (int r = 0; r < 8; ++r) blocks.Set(static_cast<std::uint64_t>(r), 0, (r & 1) == ((r >> 1) & 1) ? 1.0 : -1.0);
  OoZRArray<OoStringArray> texts(1);
  CalcBlockingContrasts(texts, *design, *design->designPreanalysis, 0, blocks, nullptr);
  EXPECT_EQ(texts[0], (OoStringArray{"CD", "AB"}));
}

TEST(DesignContrastsTest, ADesignWithoutRunsHasResolutionZero) {
  OoDesign design(4, 3);
  EXPECT_EQ(design.GetResolution(), 0);
}

}  // namespace
