/*
 * Turns the replicate, centre-point and block-size counts of a central composite design into its
 * alpha values, run total and block table texts. CountRuns does the counting and must run before
 * ApplyAlphaType, which picks the alpha in use from the values CountRuns left in the record. The
 * options dialog is a replaceable function held in one static object that the installing and the
 * running function share.
 */
#include "builders/plans/OoCCDSettings.h"

#include "foundation/text/StringUtils.h"

#include <numeric>
#include <utility>

namespace {

// Factor count from which a new design starts with the practical alpha.
constexpr int kPracticalAlphaFactors = 6;

CCDOptionsDialog& InstalledDialog() {
  // A function-local static is constructed on first use, so a dialog can be installed even during
  // the start-up of other static objects.
  static CCDOptionsDialog dialog;
  return dialog;
}

}  // namespace

OoCCDSettings OoCCDSettings::ForFactorCount(int factors) {
  OoCCDSettings settings;
  settings.mAlphaType = factors < kPracticalAlphaFactors ? kAlphaRotatable : kAlphaPractical;
  return settings;
}

void OoCCDSettings::CountRuns(int hardCount, int easyCount) {
  const int h = hardCount;
  const int e = easyCount;
  const int k = h + e;
  mRunCount = 0;
  const int blocks = static_cast<int>(mBlockSizes.size());
  if (blocks == 0) {
    FormatBlockTable(k);
    return;
  }

  int factorialPoints = 0;
  int centerInFactorialBlocks = 0;
  if (blocks == 1) {
    mCenterPerFactorialBlock = 0;
    // The single block size includes the 2k axial runs: with k = 3 and size 14, 14 - 6 = 8
    // factorial runs remain. All centre points are then counted in the axial number.
    factorialPoints = (mBlockSizes[0] - 2 * k) * mFactorialReps;
  } else {
    // The last size belongs to the axial block and is left out: sizes 4, 4 and 6 give 8 factorial
    // runs per replicate.
    factorialPoints = mFactorialReps * std::accumulate(mBlockSizes.begin(), mBlockSizes.end() - 1, 0);
    centerInFactorialBlocks = mCenterPerFactorialBlock * (blocks - 1);
  }

  mRunsPerFactorialGroup = 1;
  if (h > 0) {
    mRunsPerFactorialGroup = mBlockSizes[0];
    mFactorialGroups = 1 << h;
    mHTCAxialGroups = 2 * h;
    mETCAxialGroups = 1;
    mRunsPerETCAxialGroup = 2 * e;
    // Replaces the count from above, since a split-plot block size is one whole plot: size 4 with
    // h = 2 gives 4 << 2 = 16 runs in 4 whole plots.
    factorialPoints = mBlockSizes[0] << h;
  }

  const int axialPoints = mAxialReps * 2 * k;
  const int centerInAxialBlock = mCenterPerAxialBlock;
  if (mAxialReps <= 0) {
    mPracticalAlpha = mOrthogonalQuadraticAlpha = mRotatableAlpha = mOrthogonalBlocksAlpha = mSphericalAlpha =
        kMissingValue;
  } else {
    ComputeCCDAlphas(mPracticalAlpha, mOrthogonalQuadraticAlpha, mRotatableAlpha, mOrthogonalBlocksAlpha,
                     mSphericalAlpha, mAxialReps, factorialPoints, centerInFactorialBlocks, axialPoints,
                     centerInAxialBlock, k);
  }
  // This must follow ComputeCCDAlphas, which would otherwise overwrite the missing value.
  if (blocks < 2 || axialPoints <= 0 || factorialPoints <= 0) {
    mOrthogonalBlocksAlpha = kMissingValue;
    if (mAlphaType == kAlphaOrthogonalBlocks) mAlphaType = k <= 5 ? kAlphaRotatable : kAlphaPractical;
  }

  if (h == 0) {
    // Sizes 4, 4 and 6 with 2 centre points per block give 4 + 8 + 2 + 6 = 20 runs.
    mRunCount = centerInFactorialBlocks + factorialPoints + centerInAxialBlock + axialPoints;
  } else {
    // The whole-plot sizes and centre groups must be chosen by now, as a -1 would enter the sum.
    // With h = 1, e = 2, block size 4, one factorial replicate, 2 runs per hard axial group and 2
    // centre groups of 2, the total is 4 + 4 + 8 + 4 = 20.
    mRunCount = 2 * h * mRunsPerHTCAxialGroup + mCenterGroups * mRunsPerCenterGroup + factorialPoints * mFactorialReps +
                mRunsPerETCAxialGroup;
    mTotalGroups = mETCAxialGroups + mHTCAxialGroups + mFactorialGroups + mCenterGroups;
  }
  FormatBlockTable(k);
}

double OoCCDSettings::GetAlphaOfType(CCDAlphaType type) const {
  switch (type) {
    case kAlphaFaceCentred:
      return 1.0;
    case kAlphaRotatable:
      return mRotatableAlpha;
    case kAlphaOrthogonalBlocks:
      return mOrthogonalBlocksAlpha;
    case kAlphaUser:
      return mUserAlpha;
    case kAlphaOrthogonalQuadratic:
      return mOrthogonalQuadraticAlpha;
    case kAlphaSpherical:
      return mSphericalAlpha;
    case kAlphaPractical:
      return mPracticalAlpha;
    default:
      return kMissingValue;
  }
}

bool OoCCDSettings::ApplyAlphaType() {
  if (mAlphaType >= kAlphaFaceCentred && mAlphaType <= kAlphaPractical) mAlpha = GetAlphaOfType(mAlphaType);
  // An alpha of 0 or less would put the axial runs on the centre and make the
  // +-alpha range entry divide by zero: it counts as missing.
  if (IsMissing(mAlpha) || !(mAlpha > 0.0)) {
    mAlpha = 1.0;
    return true;
  }
  return false;
}

void OoCCDSettings::FormatBlockTable(int factors) {
  const int k = factors;
  // Clearing first removes the texts of rows that a former, longer block list had filled.
  mCenterTexts.fill(std::string());
  mNonCenterTexts.fill(std::string());
  const int blocks = static_cast<int>(mBlockSizes.size());
  for (int i = 0; i < blocks && i < kBlockTableRows; ++i) {
    const bool last = i == blocks - 1;
    const std::size_t row = static_cast<std::size_t>(i);
    // A single block is both first and last, so it takes both centre counts.
    int centre = !last || blocks == 1 ? mCenterPerFactorialBlock : 0;
    if (last) centre += mCenterPerAxialBlock;
    mCenterTexts[row] = FormatString("%d", centre);
    int nonCentre = 0;
    if (blocks == 1)
      nonCentre = (mBlockSizes[0] - 2 * k) * mFactorialReps + 2 * k * mAxialReps;
    else
      nonCentre = last ? 2 * k * mAxialReps : mBlockSizes[row] * mFactorialReps;
    mNonCenterTexts[row] = FormatString("%d", nonCentre);
  }
}

CCDOptionsDialog SetCCDOptionsDialog(CCDOptionsDialog dialog) {
  return std::exchange(InstalledDialog(), std::move(dialog));
}

bool RunCCDOptionsDialog(OoCCDSettings& settings, int hardCount, int easyCount) {
  const CCDOptionsDialog& dialog = InstalledDialog();
  // Calling an empty std::function throws, hence the test; the settings then stay unchanged.
  return dialog ? dialog(settings, hardCount, easyCount) : false;
}
