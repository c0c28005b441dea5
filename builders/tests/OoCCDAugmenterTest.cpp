/*
 * Checks that augmenting a three-factor, two-level factorial appends axial runs and then centre
 * runs behind its eight rows, and turns the design into a central composite one with a quadratic
 * model. Each test builds the factorial, fills an augmenter and runs AugmentToCCD, then reads
 * factor values and blocks through the augmenter and the rest from the design. Rejected settings
 * must leave the design as it was.
 */
#include "builders/driver/OoCCDAugmenter.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

// The 2^3 full factorial in standard order, one block.
void MakeFactorial(OoDesign& design, int blocks = 1) {
  std::vector<std::vector<double>> rows;
  // Bit f of r gives the sign of factor f, so the first factor changes fastest: r = 5 is binary
  // 101 and gives +1, -1, +1.
  for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0});
  testsupport::DesignBuilder(design).Numeric(3).Rows(rows).Blocks(blocks).Build();
}

OoCCDAugmenter Augmenter(int centerPoints, int axialReps, double alpha, int targetBlock) {
  OoCCDAugmenter a;
  a.mCenterPoints = centerPoints;
  a.mAxialReps = axialReps;
  a.mAlpha = alpha;
  a.mTargetBlock = targetBlock;
  return a;
}

}  // namespace

TEST(AugmentToCCD, AddsTheAxialRunsFactorByFactor) {
  OoDesign design;
  MakeFactorial(design);
  OoCCDAugmenter augmenter = Augmenter(0, 1, 1.5, 0);
  AugmentToCCD(augmenter, design);
  ASSERT_EQ(design.GetRunCount(), 14);
  EXPECT_EQ(design.studyType, kStudyResponseSurface);
  EXPECT_EQ(design.designType, kDesignCentralComposite);
  // Axial runs come in pairs per factor, -alpha first: i = 3 is row 11, factor 3 / 2 = 1, odd, so
  // +1.5 there and 0 elsewhere.
  for (int i = 0; i < 6; ++i) {
    const int row = 8 + i;
    for (int f = 0; f < 3; ++f)
      EXPECT_EQ(augmenter.GetFactorValue(f, row), f == i / 2 ? (i % 2 ? 1.5 : -1.5) : 0.0) << row << " " << f;
    // The stored map (the design classifies standard designs itself).
    EXPECT_EQ(design.GetRun(row).GetPointTypes().at(1), kPointAxial) << row;
    EXPECT_EQ(augmenter.GetRunBlock(row), 0);
  }
  // Ten quadratic terms in three factors.
  EXPECT_EQ(design.GetUserModel().GetTermCount(), 10);
  EXPECT_TRUE(design.GetUserModel().Contains(OoModelTerm("A^2")));
}

TEST(AugmentToCCD, ReplicatesShareTheirDesignIdAndCentreRunsGoToANewBlock) {
  OoDesign design;
  MakeFactorial(design);
  // Block 1 equals the current block count, which asks for a new block; 2 replicates of 6 axial
  // points give 12 runs.
  OoCCDAugmenter augmenter = Augmenter(2, 2, 1.0, 1);
  AugmentToCCD(augmenter, design);
  ASSERT_EQ(design.GetRunCount(), 8 + 12 + 2);
  EXPECT_EQ(design.GetBlockCount(), 2);
  EXPECT_EQ(augmenter.mTargetBlock, 1);
  for (int row = 8; row < 22; ++row) EXPECT_EQ(augmenter.GetRunBlock(row), 1) << row;
  // Both replicates of -alpha on A share one new id; the face-centred points
  // are new points of the design.
  EXPECT_EQ(design.GetDesignId(8), design.GetDesignId(9));
  EXPECT_NE(design.GetDesignId(8), design.GetDesignId(10));
  EXPECT_GT(design.GetDesignId(8), 8);
  // Centre runs follow the axial ones and carry design id 0, not a new id.
  for (int row = 20; row < 22; ++row) {
    EXPECT_EQ(design.GetDesignId(row), 0);
    EXPECT_EQ(design.GetRun(row).GetPointTypes().at(1), kPointCenter);
  }
}

TEST(AugmentToCCD, BadInputThrowsAndLeavesTheDesignAlone) {
  const OoCCDAugmenter cases[] = {
      Augmenter(0, 1, 0.0, 0),                                     // no alpha
      Augmenter(0, 1, kMissingValue, 0), Augmenter(0, 0, 1.5, 0),  // no axial replicate
      Augmenter(-1, 1, 1.5, 0),                                    // negative centre points
      Augmenter(0, 1, 1.5, -1),                                    // no such block
      Augmenter(0, 1, 1.5, 2),                                     // past the new block
  };
  for (OoCCDAugmenter augmenter : cases) {
    OoDesign design;
    MakeFactorial(design);
    try {
      AugmentToCCD(augmenter, design);
      // Non-fatal, so the checks for an unchanged design below still run.
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Error while augmenting to CCD - one of the input fields was not set correctly.");
    }
    EXPECT_EQ(design.GetRunCount(), 8);
    EXPECT_EQ(design.GetBlockCount(), 1);
    EXPECT_NE(design.designType, kDesignCentralComposite);
  }
}
