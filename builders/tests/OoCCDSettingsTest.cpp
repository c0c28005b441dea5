/*
 * Checks how the settings of a central composite design turn block sizes, centre points and factor
 * counts into run totals and axial distances. CountRuns comes first: it fills in the counts, the
 * display texts and one candidate alpha per computed kind, left missing where it is not defined.
 * ApplyAlphaType then puts the value of the chosen kind into mAlpha and returns true when it had
 * to use 1.0 instead. The last test swaps the options dialog for a function of its own.
 */
#include "builders/plans/OoCCDSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Settings of a randomized CCD with the given block sizes and centre points.
OoCCDSettings Settings(std::vector<int> blockSizes, int centerPerFactorialBlock, int centerPerAxialBlock) {
  OoCCDSettings s;
  s.mBlockSizes = std::move(blockSizes);
  s.mCenterPerFactorialBlock = centerPerFactorialBlock;
  s.mCenterPerAxialBlock = centerPerAxialBlock;
  return s;
}

}  // namespace

TEST(OoCCDSettings, NewSettingsStartRotatableBelowSixFactorsElsePractical) {
  EXPECT_EQ(OoCCDSettings::ForFactorCount(5).mAlphaType, kAlphaRotatable);
  EXPECT_EQ(OoCCDSettings::ForFactorCount(6).mAlphaType, kAlphaPractical);
  const OoCCDSettings fresh;
  EXPECT_EQ(fresh.mCenterPerFactorialBlock, -1);
  EXPECT_EQ(fresh.mCenterGroups, -1);
  EXPECT_TRUE(IsMissing(fresh.mUserAlpha));
}

TEST(OoCCDSettings, TwoFactorsInOneBlock) {
  // Full core of 4 runs + 4 axial runs in one block: {4 + 2k}; 5 centre points.
  OoCCDSettings s = Settings({8}, -1, 5);
  // The first argument counts the hard factors, the second the easy ones. With a single block the
  // factorial centre count of -1 becomes 0, so the total is 8 + 5 = 13.
  s.CountRuns(0, 2);
  EXPECT_EQ(s.mRunCount, 13);
  EXPECT_EQ(s.mCenterPerFactorialBlock, 0);
  EXPECT_NEAR(s.mRotatableAlpha, 1.414214, 1e-6);            // 4^(1/4)
  EXPECT_NEAR(s.mOrthogonalQuadraticAlpha, 1.267103, 1e-6);  // sqrt(sqrt(13) - 2)
  EXPECT_NEAR(s.mSphericalAlpha, 1.414214, 1e-6);            // sqrt(2)
  EXPECT_NEAR(s.mPracticalAlpha, 1.189207, 1e-6);            // 2^(1/4)
  EXPECT_TRUE(IsMissing(s.mOrthogonalBlocksAlpha));
  EXPECT_EQ(s.mCenterTexts[0], "5");
  EXPECT_EQ(s.mNonCenterTexts[0], "8");
  EXPECT_EQ(s.mCenterTexts[1], "");
}

TEST(OoCCDSettings, ThreeFactorsInTwoBlocks) {
  OoCCDSettings s = Settings({8, 6}, 3, 2);
  s.mAlphaType = kAlphaOrthogonalBlocks;
  s.CountRuns(0, 3);
  EXPECT_EQ(s.mRunCount, 19);
  // sqrt(3 (2/6 + 1) / (3/8 + 1))
  EXPECT_NEAR(s.mOrthogonalBlocksAlpha, 1.705606, 1e-6);
  EXPECT_FALSE(s.ApplyAlphaType());
  EXPECT_NEAR(s.mAlpha, 1.705606, 1e-6);
  EXPECT_EQ(s.mNonCenterTexts[0], "8");
  EXPECT_EQ(s.mCenterTexts[0], "3");
  EXPECT_EQ(s.mNonCenterTexts[1], "6");
  EXPECT_EQ(s.mCenterTexts[1], "2");

  // Two factors, 3 and 3 centre points: sqrt(2 (3/4 + 1) / (3/4 + 1)) = sqrt 2.
  OoCCDSettings two = Settings({4, 4}, 3, 3);
  two.CountRuns(0, 2);
  EXPECT_NEAR(two.mOrthogonalBlocksAlpha, 1.414214, 1e-6);
}

TEST(OoCCDSettings, OrthogonalBlocksFallBackWithOneBlock) {
  struct Case {
    int factors;
    CCDAlphaType expected;
  };
  for (const Case c : {Case{3, kAlphaRotatable}, Case{5, kAlphaRotatable}, Case{6, kAlphaPractical}}) {
    // The block size is the full core plus the axial runs, 8 + 6 = 14 for three factors. CountRuns
    // itself replaces the kind, since one block admits no orthogonal-blocks alpha.
    OoCCDSettings s = Settings({(1 << c.factors) + 2 * c.factors}, 0, 6);
    s.mAlphaType = kAlphaOrthogonalBlocks;
    s.CountRuns(0, c.factors);
    EXPECT_EQ(s.mAlphaType, c.expected) << c.factors;
  }
}

TEST(OoCCDSettings, SplitPlotWholePlots) {
  // 2 hard, 2 easy: 4 runs per factorial whole plot, 3 centre groups of 3,
  // HTC axial groups of 2.
  OoCCDSettings s = Settings({4}, 0, 3);
  s.mCenterGroups = 3;
  s.mRunsPerCenterGroup = 3;
  s.mRunsPerHTCAxialGroup = 2;
  s.CountRuns(2, 2);
  EXPECT_EQ(s.mRunsPerFactorialGroup, 4);
  EXPECT_EQ(s.mFactorialGroups, 4);
  EXPECT_EQ(s.mHTCAxialGroups, 4);
  EXPECT_EQ(s.mETCAxialGroups, 1);
  EXPECT_EQ(s.mRunsPerETCAxialGroup, 4);
  // HTC axial 4 x 2, centre 3 x 3, factorial 4 x 4 and ETC axial 1 x 4 runs give 37; the whole
  // plots add up as 4 + 3 + 4 + 1 = 12.
  EXPECT_EQ(s.mRunCount, 8 + 9 + 16 + 4);
  EXPECT_EQ(s.mTotalGroups, 12);
}

TEST(OoCCDSettings, NoAxialReplicatesLeaveEveryAlphaMissing) {
  OoCCDSettings s = Settings({14}, 0, 6);
  s.mAxialReps = 0;
  s.CountRuns(0, 3);
  for (double alpha :
       {s.mPracticalAlpha, s.mOrthogonalQuadraticAlpha, s.mRotatableAlpha, s.mSphericalAlpha, s.mOrthogonalBlocksAlpha})
    EXPECT_TRUE(IsMissing(alpha));
  // The chosen kind has no value to offer, so 1.0 is put in and the call reports it.
  EXPECT_TRUE(s.ApplyAlphaType());
  EXPECT_EQ(s.mAlpha, 1.0);
}

TEST(OoCCDSettings, ApplyAlphaTypeTakesTheKindsValue) {
  OoCCDSettings s = Settings({14}, 0, 6);
  // One count serves all cases, because ApplyAlphaType only selects. The kind is set after it, so
  // the orthogonal-blocks kind is not swapped here and ends at 1.0 instead.
  s.CountRuns(0, 3);
  struct Case {
    CCDAlphaType type;
    double userAlpha;
    double expected;
    bool replaced;
  };
  const Case cases[] = {
      {kAlphaFaceCentred, kMissingValue, 1.0, false},
      {kAlphaRotatable, kMissingValue, std::pow(8.0, 0.25), false},
      {kAlphaSpherical, kMissingValue, std::sqrt(3.0), false},
      {kAlphaPractical, kMissingValue, std::pow(3.0, 0.25), false},
      {kAlphaUser, 1.5, 1.5, false},
      {kAlphaUser, kMissingValue, 1.0, true},
      {kAlphaUser, 0.0, 1.0, true},  // would divide the +-alpha range entry by zero
      {kAlphaUser, -2.0, 1.0, true},
      {kAlphaOrthogonalBlocks, kMissingValue, 1.0, true},  // one block: not defined
  };
  for (const Case& c : cases) {
    s.mAlphaType = c.type;
    s.mUserAlpha = c.userAlpha;
    EXPECT_EQ(s.ApplyAlphaType(), c.replaced) << c.type;
    EXPECT_NEAR(s.mAlpha, c.expected, 1e-12) << c.type;
  }
  s.mAlpha = 1.25;
  // A kind outside the table leaves mAlpha as it stands and reports no replacement.
  s.mAlphaType = 119;
  EXPECT_FALSE(s.ApplyAlphaType());
  EXPECT_EQ(s.mAlpha, 1.25);
}

TEST(OoCCDSettings, OptionsDialogHookAnswersCancelWithoutADialog) {
  // The hook outlives this test, so the previous one is put back at the end. An empty hook counts
  // as a cancel.
  const CCDOptionsDialog previous = SetCCDOptionsDialog({});
  OoCCDSettings s;
  EXPECT_FALSE(RunCCDOptionsDialog(s, 0, 3));
  SetCCDOptionsDialog([](OoCCDSettings& copy, int, int easy) {
    copy.mAxialReps = easy;
    return true;
  });
  EXPECT_TRUE(RunCCDOptionsDialog(s, 0, 3));
  EXPECT_EQ(s.mAxialReps, 3);
  SetCCDOptionsDialog(previous);
}
