/*
 * Sets up a central composite design, randomized or split-plot, and writes its runs: a two-level
 * core, axial points at plus and minus alpha, and center points. The page's events reach
 * ValidateEntries, which refreshes the state in a fixed order: list of cores, chosen core, block
 * choices, block sizes with default center counts, then the run count. Build works from that state
 * and does not refresh it, so the block sizes, alpha and run count have to be up to date before it
 * is called. Core and blocks are each held twice, as a list index for the page and as a value for
 * saving, and the two must be kept in step.
 */
#include "builders/setup/OoSetupCCD.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/OoTwoLevelPlan.h"
#include "design/catalogues/OoCannedDesign.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/steps/FractionResolution.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int kMinFactors = 2;
constexpr int kMaxRandomizedFactors = 50;
constexpr int kMaxSplitPlotFactors = 21;
constexpr int kMaxCategoricFactors = 10;
// Factor count from which the practical alpha is the first choice.
constexpr int kPracticalAlphaFactors = 6;
// Catalogue entries of one core are numbered from 1, and the searches try no number above this
// one.
constexpr int kLargestBlockSearch = 9;
constexpr int kQuadratic = 2;
constexpr int kPolynomialFamily = 1;
// At resolution V no main effect or two-factor interaction is aliased with another one, so the
// core can support the quadratic model.
constexpr int kResolutionV = 5;

// Entry dialogs.
constexpr int kRandomizedDialog = 5207;
constexpr int kSplitPlotDialog = 5399;

const char kSplitPlotWarning[] =
    "Before using one of these designs we recommend building the corresponding Split-Plot Optimal design and "
    "comparing the properties of the two designs.";
const char kSmallCoreWarning[] =
    "Warning! Small CCD designs are minimal point designs.\nThey are very sensitive to outliers.";

// Block counts a regular core may be split into, with the block code of its
// factorial blocks.
struct BlockOption {
  int blocks;
  int blockCode;
};
// From two blocks on, one of them is the axial block and the rest hold the core, split into 2 to
// the power of the block code: 5 blocks are 4 factorial ones with code 2, plus the axial one. With
// 1 block everything stands together.
constexpr BlockOption kRegularBlockOptions[] = {{1, 0}, {2, 0}, {3, 1}, {5, 2}, {9, 3}};

// Numbers are padded to two digits: 4 factors, letter S and entry 1 give CCD04S01.
std::string CatalogueKey(int factors, char letter, int j) { return FormatString("CCD%02d%c%02d", factors, letter, j); }
std::string MinRunResVKey(int factors) { return FormatString("MRV_F%d", factors); }

// A 0 tells ChooseCatalogueEntry that the core has no lettered entries to search.
char CoreLetter(int kind) {
  switch (kind) {
    case kCoreFull:
      return 'F';
    case kCoreFraction:
      return 'R';
    case kCoreSmall:
      return 'S';
    default:
      return 0;
  }
}

std::vector<int> BlockSizesOf(const OoCannedDesign& entry) {
  std::vector<int> sizes;
  for (std::size_t i = 0; i < entry.blockSizes.size(); ++i) sizes.push_back(static_cast<int>(entry.blockSizes[i]));
  return sizes;
}

// When the entry is absent, out keeps its value. LoadSettings relies on this to leave a setting as
// it was.
bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out) {
  OoValue value;
  if (!dictionary.GetValue(id, value, -1)) return false;
  out = value.ToInt();
  return true;
}

// Runs of the 1/2^p fraction of the 2^k factorial, capped at the largest int.
int FactorialRunCount(int factors, int exponent) {
  // A shift by 31 or more does not fit an int, so this test has to come before the shift. A full
  // factorial of 50 factors is therefore reported as the largest int.
  if (factors - exponent >= 31) return std::numeric_limits<int>::max();
  if (factors < exponent || factors < 0) return 0;
  return 1 << (factors - exponent);
}

// -1 marks a count that has not been chosen yet; a 0 is a real choice and stays.
void ReplaceDefault(int& count, int value) {
  if (count == -1) count = value;
}

}  // namespace

// ====================================================================== construction

std::unique_ptr<DesignBuilderInterface> OoSetupCCD::Create(OoBuildContext& context, const BuilderCatalogRow& row) {
  return std::make_unique<OoSetupCCD>(&context, row.splitPlotFlag > 0);
}

// Without a context the settings are those of 2 factors. The upper limit of 0 keeps categoric
// factors out of the split-plot form.
OoSetupCCD::OoSetupCCD(OoBuildContext* context, bool splitPlot)
    : DesignBuilderInterface(context, kStudyResponseSurface, kDesignCentralComposite, true), mSplitPlot(splitPlot) {
  mCatalogName = "Central Composite";
  mNamePrefix = "";
  mMinFactorCount = kMinFactors;
  mMaxFactorCount = splitPlot ? kMaxSplitPlotFactors : kMaxRandomizedFactors;
  mMaxCategoricFactorCount = splitPlot ? 0 : kMaxCategoricFactors;
  mSplitPlotKind = splitPlot ? kBuilderSplitPlot : kBuilderRandomized;
  if (splitPlot) mWarningText = kSplitPlotWarning;
  const int factors = context != nullptr ? context->GetFactorCount() : kMinFactors;
  mSettings = OoCCDSettings::ForFactorCount(factors);
}

OoSetupCCD::~OoSetupCCD() = default;

std::string OoSetupCCD::GetDesignDescription() const {
  return "Each numeric factor is set to 5 levels: plus and minus alpha (axial points), plus and minus 1 (factorial "
         "points) and the center point. If categoric factors are added, the central composite design will be "
         "duplicated for every combination of the categorical factor levels.";
}

int OoSetupCCD::NumericFactorCount() const {
  const int k = mContext != nullptr ? mContext->GetFactorCount() : kMinFactors;
  // The result stays inside the builder's limits even when the context holds another count, so
  // arrays sized by it and shifts based on it stay in range.
  return std::clamp(k, mMinFactorCount, mMaxFactorCount);
}

int OoSetupCCD::GetHardToChangeCount() const {
  if (!mSplitPlot || mContext == nullptr || mContext->GetFactorTable() == nullptr) return 0;
  const int k = NumericFactorCount();
  int hard = 0;
  // Only the first k numeric factors are looked at. Categoric factors in between are passed over
  // without using up one of the k places.
  for (int i = 0, numeric = 0; i < mContext->GetTotalFactorCount() && numeric < k; ++i) {
    if (mContext->CtxGetFactorType(i) != kFactorNumeric) continue;
    ++numeric;
    if (mContext->CtxGetFactorChangeClass(i) == kChangeClassHard) ++hard;
  }
  return hard;
}

// ====================================================================== cores and blocks

void OoSetupCCD::RefreshCoreList() {
  // The search for cores runs only after something has marked the list stale; other calls just
  // check the index.
  if (mCoreListStale) {
    FindCCDCore(EasyFactorCount(), mCoreKinds, mCoreExponents, mSplitPlotKind);
    mCoreListStale = false;
  }
  // A shorter list pulls the index back to its last entry. An empty list leaves the index alone,
  // so users of the index test the range themselves.
  if (!mCoreKinds.empty() && mCoreIndex >= static_cast<int>(mCoreKinds.size()))
    mCoreIndex = static_cast<int>(mCoreKinds.size()) - 1;
}

void OoSetupCCD::FormatCoreChoices() {
  // The list is always searched again here, since the number of factors or their change classes
  // may be different now.
  mCoreListStale = true;
  RefreshCoreList();
  OoStringArray labels;
  for (std::size_t i = 0; i < mCoreKinds.size(); ++i) {
    switch (mCoreKinds[i]) {
      case kCoreFull:
        labels.push_back("Full");
        break;
      case kCoreFraction:
        // The exponent is a power of two: 1 gives 1/2 and 2 gives 1/4.
        labels.push_back(FormatString("1/%d Fraction", 1 << mCoreExponents[i]));
        break;
      case kCoreSmall:
        labels.push_back("Small");
        break;
      case kCoreMinRunResV:
        labels.push_back("Min-Run Res V");
        break;
      default:
        break;
    }
  }
  mCoreChoicesText = labels.Join("|");
  // From here on the index decides: it overwrites the stored kind and exponent. A core that was
  // loaded must have been turned into an index by SelectStoredCore before this runs.
  if (mCoreIndex >= 0 && mCoreIndex < static_cast<int>(mCoreKinds.size())) {
    mCoreKind = mCoreKinds[static_cast<std::size_t>(mCoreIndex)];
    mFractionExponent = mCoreExponents[static_cast<std::size_t>(mCoreIndex)];
  }
}

// Kind and exponent must both match, because several fractions share one kind. Without a match the
// index stays where it was.
void OoSetupCCD::SelectStoredCore() {
  RefreshCoreList();
  for (std::size_t i = 0; i < mCoreKinds.size(); ++i)
    if (mCoreKinds[i] == mCoreKind && mCoreExponents[i] == mFractionExponent) mCoreIndex = static_cast<int>(i);
}

void OoSetupCCD::ListBlockChoices() {
  mBlockChoices.clear();
  // Whole plots take the place of blocks in a split-plot design, so one block is the only choice.
  if (mSplitPlot) {
    mBlockChoices.push_back(1);
    return;
  }
  const int k = NumericFactorCount();
  switch (mCoreKind) {
    case kCoreFull:
    case kCoreFraction: {
      const int p = mCoreKind == kCoreFull ? 0 : mFractionExponent;
      // A block count is offered only if the core still has resolution V after being split that
      // way.
      for (const BlockOption& option : kRegularBlockOptions)
        if (GetFractionResolution(k, k - p, option.blockCode) >= kResolutionV) mBlockChoices.push_back(option.blocks);
      break;
    }
    case kCoreSmall: {
      OoCannedDesign entry;
      // The search ends at the first number the catalogue does not hold, so entries must be
      // numbered without gaps.
      for (int j = 1; j <= kLargestBlockSearch && entry.Load(CatalogueKey(k, 'S', j)); ++j)
        mBlockChoices.push_back(static_cast<int>(entry.blockSizes.size()));
      // Entries come in key order, which need not be the order of their block counts.
      std::sort(mBlockChoices.begin(), mBlockChoices.end());
      break;
    }
    case kCoreMinRunResV:
      mBlockChoices = {1, 2};
      break;
    default:
      break;
  }
}

// Goes from the stored block count to its index, while RefreshBlocks goes from the index to the
// count. A count that is no longer offered falls back to the first choice.
void OoSetupCCD::SelectStoredBlocks() {
  RefreshCoreList();
  ListBlockChoices();
  const auto found = std::find(mBlockChoices.begin(), mBlockChoices.end(), mBlockCount);
  mBlockIndex = found == mBlockChoices.end() ? 0 : static_cast<int>(found - mBlockChoices.begin());
  mBlockCount = mBlockChoices.empty() ? 1 : mBlockChoices[static_cast<std::size_t>(mBlockIndex)];
}

// The -1 values are replaced by the defaults of the new core and block count the next time
// ChooseCatalogueEntry runs.
void OoSetupCCD::ResetCenterCounts() {
  mSettings.mCenterPerFactorialBlock = -1;
  mSettings.mCenterPerAxialBlock = -1;
  mSettings.mCenterGroups = -1;
}

void OoSetupCCD::RefreshBlocks() {
  ListBlockChoices();
  mBlockChoicesText = JoinInts(mBlockChoices);
  // An index outside the new list means the old block count is gone, so the center counts that
  // went with it are dropped too.
  if (mBlockIndex < 0 || mBlockIndex >= static_cast<int>(mBlockChoices.size())) {
    mBlockIndex = 0;
    ResetCenterCounts();
  }
  mBlockCount = mBlockChoices.empty() ? 1 : mBlockChoices[static_cast<std::size_t>(mBlockIndex)];
  ChooseCatalogueEntry();
}

// Returns false only when the key does not exist, which ends the caller's search. An entry that
// exists but does not suit returns true with taken unchanged, so the next number is tried.
bool OoSetupCCD::TryCatalogueEntry(const std::string& key, char letter, bool& taken, int& factorialDefault,
                                   int& axialDefault) {
  OoCannedDesign entry;
  if (!entry.Load(key)) return false;
  if (static_cast<int>(entry.blockSizes.size()) != mBlockCount) return true;
  // Fractions of different size share the letter R, so the run count tells them apart: 6 factors
  // with exponent 1 need an entry of 32 runs.
  if (letter == 'R') {
    const int k = NumericFactorCount();
    if (entry.runs != FactorialRunCount(k, mFractionExponent)) return true;
  }
  mSettings.mBlockSizes = BlockSizesOf(entry);
  factorialDefault = entry.centrePointsPerBlock;
  axialDefault = entry.lastBlockCount;
  mCatalogueEntryName = key;
  taken = true;
  return true;
}

// Sets the block sizes, from the catalogue where it has a suitable entry and by formula otherwise,
// and then fills in the center counts still at -1. The name kept in mCatalogueEntryName is what
// Build loads later.
void OoSetupCCD::ChooseCatalogueEntry() {
  const int k = NumericFactorCount();
  const int e = EasyFactorCount();
  const int blocks = mBlockCount;
  bool taken = false;
  int factorialDefault = 0;
  int axialDefault = 0;

  if (!mSplitPlot && mCoreKind == kCoreMinRunResV) {
    OoCannedDesign entry;
    const std::string key = MinRunResVKey(k);
    // The core is only offered when the catalogue holds it.
    if (!entry.Load(key)) return;
    if (blocks == 1 || blocks == 2) {
      // In one block the 2k axial runs are added to the core; in two blocks they form the second
      // block. The default center points move with them: 6 in the single block, or 6 with the core
      // and 2 with the axial runs.
      mSettings.mBlockSizes = blocks == 1 ? std::vector<int>{entry.runs + 2 * k} : std::vector<int>{entry.runs, 2 * k};
      factorialDefault = blocks == 1 ? 0 : 6;
      axialDefault = blocks == 1 ? 6 : 2;
      mCatalogueEntryName = key;
      taken = true;
    }
  } else if (!mSplitPlot && CoreLetter(mCoreKind) != 0) {
    const char letter = CoreLetter(mCoreKind);
    for (int j = 1; j <= kLargestBlockSearch && !taken; ++j)
      if (!TryCatalogueEntry(CatalogueKey(k, letter, j), letter, taken, factorialDefault, axialDefault)) break;
  }

  if (!taken) {
    // An old name must not survive here, or Build would load an entry that does not belong to the
    // present choice.
    mCatalogueEntryName.clear();
    const int p = mCoreKind == kCoreFraction ? mFractionExponent : 0;
    const int factorialRuns = FactorialRunCount(e, p);
    // The default is shared out over the factorial blocks: 2 blocks give 8 center points in the
    // one factorial block, 3 give 4 in each, 5 give 16 / 4 = 4 and 9 give 16 / 8 = 2.
    factorialDefault = blocks == 1 ? 0 : (blocks <= 4 ? 8 : 16) / (blocks - 1);
    axialDefault = mSplitPlot ? 3 : blocks > 1 ? 4 : 10;
    if (blocks >= 2) {
      // The core is divided evenly and the axial block goes last, where BuildRandomized expects
      // it. With 5 factors, a full core and 3 blocks the sizes are 16, 16 and 10.
      mSettings.mBlockSizes.assign(static_cast<std::size_t>(blocks - 1), factorialRuns / (blocks - 1));
      mSettings.mBlockSizes.push_back(2 * e);
    } else {
      // The split-plot size leaves out the axial runs, which are counted in groups of their own.
      mSettings.mBlockSizes = {mSplitPlot ? factorialRuns : factorialRuns + 2 * e};
    }
  }

  // Only counts still at -1 take a default, so what the user entered survives a refresh.
  ReplaceDefault(mSettings.mCenterPerFactorialBlock, factorialDefault);
  ReplaceDefault(mSettings.mCenterPerAxialBlock, axialDefault);
  ReplaceDefault(mSettings.mCenterGroups, axialDefault);
  ReplaceDefault(mSettings.mRunsPerCenterGroup, 3);
  ReplaceDefault(mSettings.mRunsPerHTCAxialGroup, 2);

  mSettings.FormatBlockTable(k);
  CountRuns();
  // The practical alpha is the starting value for a user alpha that is not set yet. This comes
  // before ApplyAlphaType so that the value is there when the alpha is worked out.
  if (!IsMissing(mSettings.mPracticalAlpha) && IsMissing(mSettings.mUserAlpha))
    mSettings.mUserAlpha = mSettings.mPracticalAlpha;
  mSettings.ApplyAlphaType();
}

// ====================================================================== entry page

void OoSetupCCD::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlType, "list"), OoValue(mCoreChoicesText));
  page.SetValue(OoPropertyKey(kControlType), OoValue(mCoreIndex));
  // The randomized page has a block list and a block table; the split-plot page shows numbers of
  // groups and runs per group instead.
  if (!mSplitPlot) {
    page.SetValue(OoPropertyKey(kControlBlocks, "list"), OoValue(mBlockChoicesText));
    page.SetValue(OoPropertyKey(kControlBlocks), OoValue(mBlockIndex));
    // The controls of the table rows have consecutive ids, so the row number is added to the first
    // id.
    for (int i = 0; i < OoCCDSettings::kBlockTableRows; ++i) {
      const std::size_t row = static_cast<std::size_t>(i);
      page.SetValue(OoPropertyKey(kControlFirstNonCenterText + i), OoValue(mSettings.mNonCenterTexts[row]));
      page.SetValue(OoPropertyKey(kControlFirstCenterText + i), OoValue(mSettings.mCenterTexts[row]));
    }
  } else {
    const std::pair<int, int> counts[] = {{728, mSettings.mCenterGroups},
                                          {729, mSettings.mRunsPerCenterGroup},
                                          {719, mSettings.mFactorialGroups},
                                          {730, mSettings.mRunsPerFactorialGroup},
                                          {726, mSettings.mHTCAxialGroups},
                                          {731, mSettings.mRunsPerHTCAxialGroup},
                                          {727, mSettings.mETCAxialGroups},
                                          {732, mSettings.mRunsPerETCAxialGroup},
                                          {kControlTotalGroups, mSettings.mTotalGroups}};
    for (const auto& [control, count] : counts) page.SetValue(OoPropertyKey(control), OoValue(count));
  }
  page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mSettings.mRunCount));
  page.SetValue(OoPropertyKey(kControlAlpha), OoValue(mSettings.mAlpha));
  page.SetValue(OoPropertyKey(kControlEntryAsLevels), OoValue(mEntryMode));
  page.SetValue(OoPropertyKey(kControlWarning), OoValue(mWarningText));
}

bool OoSetupCCD::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  switch (controlId) {
    case kControlFactorCount:
    // Id 0 shares the refresh with a new factor count but drops none of the user's choices.
    case 0:
      if (controlId == kControlFactorCount) {
        mCoreIndex = 0;
        // The stored core is looked up in the list of the new factor count,
        // not in the old one.
        mCoreListStale = true;
        ResetCenterCounts();
        if (!mSplitPlot) mWarningText.clear();
        // The user alpha belonged to the old factor count. Once missing, it can take the new
        // practical alpha as its starting value.
        mSettings.mUserAlpha = kMissingValue;
        mResetAlphaType = true;
      }
      // The count has to be in the context first, because the alpha choice and all the lists below
      // read it from there.
      if (mContext != nullptr) mContext->SetFactorCount(ClampFactorCount());
      if (mResetAlphaType) {
        // From 6 factors on the practical alpha is chosen. Below that it is spherical when a
        // factor is hard to change and rotatable when none is.
        const int k = NumericFactorCount();
        if (k >= kPracticalAlphaFactors)
          mSettings.mAlphaType = kAlphaPractical;
        else
          mSettings.mAlphaType = GetHardToChangeCount() > 0 ? kAlphaSpherical : kAlphaRotatable;
        mResetAlphaType = false;
      }
      UpdateDerived();
      BindControls(page);
      break;
    case kControlBlocks:
      if (page.GetValue(OoPropertyKey(kControlBlocks), value)) mBlockIndex = value.ToInt();
      // The defaults depend on the block count, so both must be back at -1 before RefreshBlocks
      // runs. The center groups belong to the split-plot form and are left alone.
      mSettings.mCenterPerFactorialBlock = -1;
      mSettings.mCenterPerAxialBlock = -1;
      RefreshBlocks();
      break;
    case kControlOptions: {
      // The dialog edits a copy, so leaving it without accepting changes nothing here.
      OoCCDSettings copy = mSettings;
      if (!RunCCDOptionsDialog(copy, GetHardToChangeCount(), EasyFactorCount())) return true;
      mSettings = std::move(copy);
      // The page shows the runs, the alpha and the block table the dialog left.
      mSettings.FormatBlockTable(NumericFactorCount());
      BindControls(page);
      return true;
    }
    case kControlType:
      if (page.GetValue(OoPropertyKey(kControlType), value)) mCoreIndex = value.ToInt();
      OnChoiceChanged(page, kControlType);
      break;
    case kControlEntryAsLevels:
    case kControlEntryAsAlphas:
      // Both buttons are read through the id of the first one. Any value other than the alpha
      // choice counts as entry by levels.
      if (page.GetValue(OoPropertyKey(kControlEntryAsLevels), value))
        mEntryMode = value.ToInt() == kControlEntryAsAlphas ? kControlEntryAsAlphas : kControlEntryAsLevels;
      break;
    default:
      break;
  }
  mSettings.FormatBlockTable(NumericFactorCount());
  return true;
}

bool OoSetupCCD::OnChoiceChanged(OoInterface& page, int) {
  if (mCoreIndex >= 0 && mCoreIndex < static_cast<int>(mCoreKinds.size())) {
    mCoreKind = mCoreKinds[static_cast<std::size_t>(mCoreIndex)];
    mFractionExponent = mCoreExponents[static_cast<std::size_t>(mCoreIndex)];
  }
  // The split-plot warning is set once by the constructor and stays; only the randomized form
  // changes its warning with the core.
  if (!mSplitPlot) mWarningText = mCoreKind == kCoreSmall ? kSmallCoreWarning : "";
  // Must come before RefreshBlocks, which keeps every count that is not -1.
  ResetCenterCounts();
  RefreshBlocks();
  BindControls(page);
  mSettings.FormatBlockTable(NumericFactorCount());
  return true;
}

void OoSetupCCD::Notify(int key, int) {
  // Changing whether a factor is hard to change alters the number of easy ones, and with it the
  // cores on offer, the blocks and the run count.
  if (key != kKeyChangeClassEdited) return;
  FormatCoreChoices();
  RefreshBlocks();
  CountRuns();
  mSettings.FormatBlockTable(NumericFactorCount());
}

void OoSetupCCD::UpdateDerived() {
  // The stored core and blocks are turned into indexes first. FormatCoreChoices and RefreshBlocks
  // copy the values back from the indexes, so running them earlier would replace a loaded design
  // by whatever the old index points to.
  SelectStoredCore();
  SelectStoredBlocks();
  FormatCoreChoices();
  RefreshBlocks();
  CountRuns();
}

// ====================================================================== pages

DesignBuilderInterface::PageIds OoSetupCCD::GetPageIds(int page) const {
  if (page <= 0) return {kBuildPageCompositeFactors, mSplitPlot ? kSplitPlotDialog : kRandomizedDialog};
  // All categoric factors share one page, which exists only if there are any. With categoric
  // factors and 3 blocks the pages are 1 categoric, 2 block names, 3 responses and 4 none; with
  // neither, page 1 is already the responses page.
  const int categoricPages = mContext != nullptr && mContext->CtxGetCategoricCount() > 0 ? 1 : 0;
  if (page <= categoricPages) return {kBuildPageCategoricFactors, 0};
  const int step = page - categoricPages;
  if (mBlockCount < 2) return {step == 1 ? kBuildPageResponses : kBuildPageNone, -1};
  if (step == 1) return {kBuildPageBlockNames, -1};
  return {step == 2 ? kBuildPageResponses : kBuildPageNone, -1};
}

void OoSetupCCD::OnPageChange(int page, OoBuildContext& context) {
  if (page != 0) return;
  OoDesign* design = context.CtxGetDesign();
  if (mSplitPlot && design != nullptr && design->dictionary)
    design->dictionary->SetDesignKind(kStudyResponseSurface, kDesignCentralComposite, kBuilderSplitPlot);
  ClearModelCaches(true, true);
}

bool OoSetupCCD::HasNextPage(int page) {
  const int categoric = mContext != nullptr ? mContext->CtxGetCategoricCount() : 0;
  if (categoric <= 0 || std::abs(page) != categoric) return true;
  // A design in one block still has one factorial part, so the count does not drop to 0. With 3
  // blocks and 4 center points in each block the sum is 4 * 2 + 4 = 12.
  const int factorialBlocks = std::max(mBlockCount - 1, 1);
  const long centres =
      static_cast<long>(mSettings.mCenterPerFactorialBlock) * factorialBlocks + mSettings.mCenterPerAxialBlock;
  if (centres <= 0) return true;
  return CheckCenterPoints(centres);
}

// ====================================================================== settings

void OoSetupCCD::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  const int factors = mContext != nullptr ? mContext->GetFactorCount() : NumericFactorCount();
  dictionary.SetValue(kNumFacCount, OoValue(factors), -1);
  dictionary.SetValue(kCatFacCount, OoValue(mContext != nullptr ? mContext->CtxGetCategoricCount() : 0), -1);
  dictionary.SetValue(kCCDAlphaType, OoValue(mSettings.mAlphaType), -1);
  // The user alpha is written only when it is in use; for the other kinds the alpha type alone is
  // stored.
  if (mSettings.mAlphaType == kAlphaUser) dictionary.SetValue(kCCDAlphaUser, OoValue(mSettings.mUserAlpha), -1);
  dictionary.SetValue(kBlockCount, OoValue(mBlockCount), -1);
  // The core is saved as kind and exponent and not as a list index, since the index has a meaning
  // only within the list of one factor count.
  dictionary.SetValue(kCCDType, OoValue(mCoreKind), -1);
  dictionary.SetValue(kCCDFraction, OoValue(mFractionExponent), -1);
  dictionary.SetValue(kCCDCtrPerFacBlk, OoValue(mSettings.mCenterPerFactorialBlock), -1);
  dictionary.SetValue(kCCDFacReps, OoValue(mSettings.mFactorialReps), -1);
  dictionary.SetValue(kCCDAxialReps, OoValue(mSettings.mAxialReps), -1);
  dictionary.SetValue(kCCDCtrPerAxialBlk, OoValue(mSettings.mCenterPerAxialBlock), -1);
  // The runs per centre whole plot are kept for the session only: the
  // dictionary has no key for them.
  dictionary.SetValue(kCCDEntry, OoValue(mEntryMode == kControlEntryAsAlphas ? 1 : 0), -1);
}

// Restores only the choices. The indexes, block sizes and run count follow when UpdateDerived
// runs, which has to happen before Build. Keys that are absent leave the current settings in
// place.
void OoSetupCCD::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int value = 0;
  if (ReadInt(dictionary, kNumFacCount, value) && mContext != nullptr) {
    mContext->SetFactorCount(value);
    mContext->SetFactorCount(ClampFactorCount());
  }
  if (ReadInt(dictionary, kCCDAlphaType, value)) mSettings.mAlphaType = value;
  OoValue alpha;
  if (dictionary.GetValue(kCCDAlphaUser, alpha, -1)) mSettings.mUserAlpha = alpha.ToDouble();
  if (ReadInt(dictionary, kCCDType, value)) {
    mCoreKind = value;
    // An exponent is read only together with a core kind, and a missing one means no fraction.
    mFractionExponent = ReadInt(dictionary, kCCDFraction, value) ? value : 0;
  }
  // The loaded alpha kind survives the page's first check.
  mResetAlphaType = false;
  ReadInt(dictionary, kCCDCtrPerFacBlk, mSettings.mCenterPerFactorialBlock);
  ReadInt(dictionary, kCCDFacReps, mSettings.mFactorialReps);
  ReadInt(dictionary, kCCDAxialReps, mSettings.mAxialReps);
  ReadInt(dictionary, kCCDCtrPerAxialBlk, mSettings.mCenterPerAxialBlock);
  if (ReadInt(dictionary, kCCDEntry, value)) mEntryMode = value != 0 ? kControlEntryAsAlphas : kControlEntryAsLevels;
  // Only the count is restored; SelectStoredBlocks finds the index that goes with it.
  ReadInt(dictionary, kBlockCount, mBlockCount);
}

// ====================================================================== build

void OoSetupCCD::Build() {
  // A design in the context takes precedence over the one already held. With neither, nothing is
  // built.
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  const int k = NumericFactorCount();

  OoCannedDesign entry;
  // The formula is right for regular cores. Small and minimum-run cores take their run count from
  // the catalogue entry instead, and their points as well.
  int factorialRuns = FactorialRunCount(k, mCoreKind == kCoreFraction ? mFractionExponent : 0);
  int order = kQuadratic;
  if (!mCatalogueEntryName.empty() && entry.Load(mCatalogueEntryName)) {
    factorialRuns = entry.runs;
    order = entry.GetModelOrder();
  }
  if (mSplitPlot)
    BuildSplitPlot(factorialRuns);
  else
    BuildRandomized(entry, factorialRuns);
  SetModel(BuildStandardModel(kPolynomialFamily, order, k));
  SetDesignType(kDesignCentralComposite);
  // Comes after the runs are written: they are in coded units and stay as they are while the
  // ranges of the factors change.
  if (mEntryMode == kControlEntryAsAlphas) RescaleRangesFromAlpha();
}

int OoSetupCCD::WriteRun(int row, const std::vector<double>& values, int block, int group) {
  // Once the design is full, the row comes back unchanged and nothing is written, so a plan longer
  // than the run count is cut off at its end. A negative group leaves the run's group as it is.
  if (row >= GetRunCount()) return row;
  for (int f = 0; f < static_cast<int>(values.size()) && f < GetFactorCount(); ++f)
    SetFactorValue(f, row, values[static_cast<std::size_t>(f)]);
  SetRunBlock(row, block);
  if (group >= 0) SetRunGroup(row, group);
  return row + 1;
}

int OoSetupCCD::WriteCenterRuns(int row, int count, int block, int group) {
  const std::vector<double> centre(static_cast<std::size_t>(NumericFactorCount()), 0.0);
  // A count of 0 or less writes nothing and returns the row it was given.
  for (int c = 0; c < count; ++c) row = WriteRun(row, centre, block, group);
  return row;
}

void OoSetupCCD::BuildRandomized(const OoCannedDesign& entry, int factorialRuns) {
  const int k = NumericFactorCount();
  const int blocks = mBlockCount;
  // The last block holds the axial runs. With one block this is block 0, the same one the core
  // uses.
  const int axialBlock = blocks - 1;
  const std::vector<int>& sizes = mSettings.mBlockSizes;
  // The run count has to be set first, because WriteRun refuses rows beyond it.
  SetRunCount(mSettings.mRunCount);
  SetBlockCount(blocks);

  int row = 0;
  if (mCoreKind == kCoreFull || mCoreKind == kCoreFraction) {
    const int p = mCoreKind == kCoreFraction ? mFractionExponent : 0;
    OoTwoLevelPlan plan(k, k - p, mSettings.mFactorialReps, std::max(blocks - 1, 1));
    plan.BuildMatrix();
    plan.CopyToDesign(*this);
    // The plan has filled the first rows itself, so writing goes on behind its runs and
    // replicates, but never beyond the end of the design.
    row = std::min(factorialRuns * mSettings.mFactorialReps, GetRunCount());
    for (int j = 0; j < std::max(blocks - 1, 1); ++j)
      row = WriteCenterRuns(row, mSettings.mCenterPerFactorialBlock, j, -1);
  } else {
    // The offset is the catalogue row at which the current block starts; it moves on by the block
    // size after each block.
    int offset = 0;
    std::vector<double> values(static_cast<std::size_t>(k));
    for (int i = 0; i < std::max(blocks - 1, 1) && i < static_cast<int>(sizes.size()); ++i) {
      const int size = sizes[static_cast<std::size_t>(i)];
      // With one block the size includes the 2k axial runs, which are not in the catalogue entry
      // and are written further down.
      const int n = blocks == 1 ? size - 2 * k : size;
      for (int r = 0; r < n && offset + r < entry.runs; ++r) {
        for (int f = 0; f < k; ++f) values[static_cast<std::size_t>(f)] = entry.GetValue(f, offset + r);
        for (int rep = 0; rep < mSettings.mFactorialReps; ++rep) row = WriteRun(row, values, i, -1);
      }
      row = WriteCenterRuns(row, mSettings.mCenterPerFactorialBlock, i, -1);
      offset += size;
    }
  }

  for (int i = 0; i < 2 * k; ++i) {
    std::vector<double> values(static_cast<std::size_t>(k), 0.0);
    // Two runs per factor, first at minus and then at plus alpha, with the other factors at 0. For
    // i = 5 this sets factor index 2 to plus alpha.
    values[static_cast<std::size_t>(i / 2)] = i % 2 == 0 ? -mSettings.mAlpha : mSettings.mAlpha;
    for (int rep = 0; rep < mSettings.mAxialReps; ++rep) row = WriteRun(row, values, axialBlock, -1);
  }
  WriteCenterRuns(row, mSettings.mCenterPerAxialBlock, axialBlock, -1);
}

void OoSetupCCD::BuildSplitPlot(int factorialRuns) {
  const int k = NumericFactorCount();
  const int h = GetHardToChangeCount();
  const int e = k - h;
  SetRunCount(mSettings.mRunCount);
  // The groups stand for the whole plots here, and all runs stay in block 0.
  SetBlockCount(1);
  std::vector<int> hardFactors;
  std::vector<int> easyFactors;
  // Keeps the positions of both kinds of factor, so that levels from the separate plans below land
  // in the right columns.
  for (int f = 0; f < k; ++f)
    (mDesign->GetFactor(f)->changeClass == kChangeClassHard ? hardFactors : easyFactors).push_back(f);

  int row = 0;
  int group = 0;
  if (mCoreKind == kCoreFraction && !hardFactors.empty()) {
    // Every hard-to-change setting is one whole plot holding the whole easy
    // fraction.
    OoTwoLevelPlan hard(h, h, 1, 1);
    hard.BuildMatrix();
    // Only the easy factors are fractionated. With 2 hard factors, 5 easy ones and exponent 1
    // there are 4 whole plots of 16 runs each.
    OoTwoLevelPlan easy(e, e - mFractionExponent, 1, 1);
    easy.BuildMatrix();
    std::vector<double> values(static_cast<std::size_t>(k));
    for (int hr = 0; hr < hard.GetRunCount(); ++hr, ++group) {
      for (int er = 0; er < easy.GetRunCount(); ++er) {
        for (int i = 0; i < h; ++i) values[static_cast<std::size_t>(hardFactors[i])] = hard.GetLevel(hr, i);
        for (int i = 0; i < e; ++i) values[static_cast<std::size_t>(easyFactors[i])] = easy.GetLevel(er, i);
        row = WriteRun(row, values, 0, group);
      }
    }
  } else {
    OoTwoLevelPlan plan(k, k, mSettings.mFactorialReps, 1);
    plan.BuildSplitPlotMatrix(*mDesign);
    plan.CopyToDesign(*this);
    // The lower limit of 1 keeps the divisions below from dividing by zero.
    const int perGroup = std::max(mSettings.mRunsPerFactorialGroup, 1);
    row = std::min(plan.GetRunCount(), GetRunCount());
    // Neighbouring rows form a whole plot: with 4 runs per group, rows 0 to 3 are group 0 and rows
    // 4 to 7 are group 1.
    for (int r = 0; r < row; ++r) SetRunGroup(r, r / perGroup);
    // The next free group number: 16 factorial runs in groups of 4 with one replicate fill groups
    // 0 to 3, so it is 4.
    group = factorialRuns / perGroup * mSettings.mFactorialReps;
  }

  // One center group comes right after the factorial runs and the others at the very end. The
  // number moves on even when there is no center group, and then stays unused.
  if (mSettings.mCenterGroups > 0) row = WriteCenterRuns(row, mSettings.mRunsPerCenterGroup, 0, group);
  ++group;
  for (const int f : hardFactors) {
    // Each axial setting of a hard factor is a whole plot of its own. After 4 factorial groups and
    // center group 4, a single hard factor takes groups 5 and 6.
    for (const double value : {-mSettings.mAlpha, mSettings.mAlpha}) {
      std::vector<double> values(static_cast<std::size_t>(k), 0.0);
      values[static_cast<std::size_t>(f)] = value;
      for (int r = 0; r < mSettings.mRunsPerHTCAxialGroup; ++r) row = WriteRun(row, values, 0, group);
      ++group;
    }
  }
  // The axial runs of all easy factors share one whole plot, since the hard factors stay at 0
  // throughout. In the example above this is group 7.
  for (int j = 0; j < 2 * e; ++j) {
    std::vector<double> values(static_cast<std::size_t>(k), 0.0);
    values[static_cast<std::size_t>(easyFactors[static_cast<std::size_t>(j / 2)])] =
        j % 2 == 0 ? -mSettings.mAlpha : mSettings.mAlpha;
    row = WriteRun(row, values, 0, group);
  }
  // Counting starts at 1 because the first center group is already written. The group number still
  // belongs to the easy axial runs, so the next center group gets group + 1, which is 8 in the
  // example.
  for (int c = 1; c < mSettings.mCenterGroups; ++c)
    row = WriteCenterRuns(row, mSettings.mRunsPerCenterGroup, 0, group + c);
}

void OoSetupCCD::RescaleRangesFromAlpha() {
  const double alpha = mSettings.mAlpha;
  // Written as a negated test so that a missing alpha stored as not-a-number stops here too, along
  // with 0 and negative values.
  if (!(alpha > 0.0)) return;
  for (int f = 0; f < GetFactorCount(); ++f) {
    if (IsFactorCategoric(f)) continue;
    // Reads the entered low and high as the axial positions and pulls them in to plus and minus 1.
    // A range of 10 to 50 with alpha 2 has center 30 and half-width 10, so it becomes 20 to 40 and
    // the axial points fall on 10 and 50. Center and half-width must both be worked out before
    // either limit is overwritten.
    const double centre = (GetFactorLow(f) + GetFactorHigh(f)) * 0.5;
    const double half = (GetFactorHigh(f) - centre) / alpha;
    SetFactorLow(f, centre - half);
    SetFactorHigh(f, centre + half);
  }
}
