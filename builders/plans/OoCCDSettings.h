#pragma once
// OoCCDSettings: the geometry of one central composite design (CCD): the
// replicate and centre-point counts, the five alpha values and the one in
// use, the run count, the block sizes with the per-block texts of the block
// table, and the whole-plot counts of the split-plot CCD.
//
// A CCD of k factors is a two-level factorial core, 2k axial points at
// +-alpha on one factor (every other factor at 0) and centre points. With
// B >= 2 blocks the factorial runs fill blocks 0 .. B-2 and the axial runs
// with their centre points the last ("axial") block.
//
// The record is a value: the CCD builder keeps one, its options dialog edits
// a copy (RunCCDOptionsDialog) and the builder takes the copy back on OK.
// The -1 counts mean "not chosen yet": the builder puts its defaults in their
// place when it picks the catalogue entry.
#include "design/steps/CCDCores.h"
#include "foundation/values/MissingValues.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

struct OoCCDSettings {
  // Number of blocks the block table shows.
  static constexpr int kBlockTableRows = 9;

  int mFactorialReps = 1;
  int mAxialReps = 1;
  // Centre points in each factorial block; -1 takes the default.
  int mCenterPerFactorialBlock = -1;
  // Centre points in the axial block (with one block: all of them); -1 takes
  // the default.
  int mCenterPerAxialBlock = -1;
  double mAlpha = 0.0;
  double mPracticalAlpha = 0.0;
  double mOrthogonalQuadraticAlpha = 0.0;
  double mRotatableAlpha = 0.0;
  double mSphericalAlpha = 0.0;
  // Missing when the design has no orthogonal blocking.
  double mOrthogonalBlocksAlpha = 0.0;
  double mUserAlpha = kMissingValue;
  CCDAlphaType mAlphaType = kAlphaRotatable;
  int mRunCount = 0;
  // Randomized CCD: with B >= 2 blocks the factorial runs of each factorial
  // block, then 2e (axial runs before replication); with one block the
  // factorial runs plus 2k. Split-plot CCD: the runs of one factorial whole
  // plot.
  std::vector<int> mBlockSizes;
  std::array<std::string, kBlockTableRows> mCenterTexts;
  std::array<std::string, kBlockTableRows> mNonCenterTexts;
  // Split-plot whole plots: sizes (-1 takes the default) and counts.
  int mRunsPerFactorialGroup = 1;
  int mRunsPerCenterGroup = -1;
  int mRunsPerHTCAxialGroup = -1;
  int mRunsPerETCAxialGroup = 0;
  int mCenterGroups = -1;
  int mFactorialGroups = 1;
  int mHTCAxialGroups = 2;
  int mETCAxialGroups = 1;
  int mTotalGroups = 0;

  // A new builder's settings: rotatable alpha below 6 factors, else practical.
  static OoCCDSettings ForFactorCount(int factors);

  // The alpha values, the run count, the split-plot whole-plot counts and the
  // block table from the counts in the record, for hardCount hard-to-change
  // and easyCount other factors. Needs at least one block size (none: no
  // runs). Without axial replicates every alpha is missing; without blocking
  // the orthogonal-blocks alpha is missing and an orthogonal-blocks alpha
  // kind falls back to rotatable (k <= 5) or practical.
  void CountRuns(int hardCount, int easyCount);
  // mAlpha from mAlphaType (a code outside 120-126 leaves it). A missing
  // value, or a user alpha of 0 or less, becomes 1.0: true then.
  bool ApplyAlphaType();
  // Block texts: per block the centre points and the non-centre runs.
  void FormatBlockTable(int factors);
  // The value of an alpha kind; missing for an unknown code.
  double GetAlphaOfType(CCDAlphaType type) const;
};

// The CCD options dialog of the design-build window, reached through a
// replaceable hook: it edits a copy of the settings (replicates, centre
// points, whole-plot sizes, the alpha kind or the "Other" value), calling
// CountRuns and ApplyAlphaType on it. Without one the dialog is not available
// and RunCCDOptionsDialog answers false (as a dialog closed with Cancel).
using CCDOptionsDialog = std::function<bool(OoCCDSettings& settings, int hardCount, int easyCount)>;

// Installs the dialog (an empty one removes it) and returns the previous one.
CCDOptionsDialog SetCCDOptionsDialog(CCDOptionsDialog dialog);

// Runs the installed dialog on the copy; true when closed with OK.
bool RunCCDOptionsDialog(OoCCDSettings& settings, int hardCount, int easyCount);
