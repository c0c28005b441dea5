/*
 * Builds two-level designs by copying a stored catalogue entry, found by a key made from the
 * design kind and the factor count. The shared base does the page handling, the counts and the
 * build, while the derived classes supply the key, the texts and the saved settings. Whatever
 * changes the key, such as the run choice or the factor count, must be followed by RefreshCounts
 * before the page is written again. Build loads the entry afresh, writes its runs and blocks, and
 * appends the centre runs after them.
 */
#include "builders/setup/OoSetupMinResFAC.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "design/catalogues/OoCannedDesign.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kMaxCategoricFactors = 10;
// Products of distinct factors: main effects and two-factor interactions.
constexpr int kFactorialFamily = 0;
constexpr int kTwoFactorInteractions = 2;
// Two-level factors a centre point is duplicated over, at most.
constexpr int kLargestCategoricShift = 30;

constexpr int kDialogMinimumRun = 5301;
constexpr int kDialogIrregular = 5210;

const char kCenterPointLimits[] = " [0-1000]";
const char kMinimumRunsWarning[] =
    "Warning a minimum run resolution IV design is not robust to missing or botched runs; we recommend using the "
    "minimum plus 2 run design if possible.";
const char kPlusTwoSuggestion[] =
    "Suggestion: Only use \"Min-Run Screening\" designs if you cannot afford the runs required by an orthogonal "
    "\"Two-Level Factorial\" design. Consider using the orthogonal resolution IV (yellow) designs under \"2-Level "
    "Factorial.\"";

// A missing dictionary entry leaves out as it was, which lets LoadSettings read straight into
// members and keep their defaults.
bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out) {
  OoValue value;
  if (!dictionary.GetValue(id, value, -1)) return false;
  out = value.ToInt();
  return true;
}

// Symbolic entries keep their numbers in matrix, the others behind the values pointer. A null
// pointer counts as 0 values, which makes LoadBuildEntry refuse the entry.
std::size_t EntryValueCount(const OoCannedDesign& entry) {
  if (entry.symbolic != 0) return entry.matrix.size();
  return entry.values ? entry.values->size() : 0;
}

}  // namespace

// ====================================================================== the shared base

OoSetupCannedTwoLevel::OoSetupCannedTwoLevel(OoBuildContext* context, std::int32_t designType, int entryDialog)
    : DesignBuilderInterface(context, kStudyFactorial, designType, true), mEntryDialog(entryDialog) {
  mNamePrefix = "";
  mMaxCategoricFactorCount = kMaxCategoricFactors;
  mSplitPlotKind = kBuilderRandomized;
}

OoSetupCannedTwoLevel::~OoSetupCannedTwoLevel() = default;

std::string OoSetupCannedTwoLevel::GetDesignDescription() const {
  return FormatString("Design for %d to %d factors where each factor is set to 2 levels.", mMinFactorCount,
                      mMaxFactorCount) +
         GetDescriptionTail();
}

// Without a context the design's own factor count is used, and with neither the count is 0, which
// LoadBuildEntry rejects.
int OoSetupCannedTwoLevel::FactorCount() const {
  if (mContext != nullptr) return mContext->GetFactorCount();
  return mDesign != nullptr ? mDesign->GetFactorCount() : 0;
}

// The total takes each centre point once. The runs Build creates can be more, because
// CenterRunCount multiplies the centre points by blocks and categoric combinations.
void OoSetupCannedTwoLevel::RefreshCounts() {
  OoCannedDesign entry;
  mCatalogueRunCount = entry.Load(GetCatalogueKey()) ? entry.runs : 0;
  mTotalRunCount = mCatalogueRunCount + mCenterPointCount;
}

// With 2 blocks, 3 centre points and 2 categoric factors this gives 2 x 3 x 4 = 24 runs. A block
// count below 1 is taken as 1, and without a context no factor counts as categoric.
int OoSetupCannedTwoLevel::CenterRunCount(int blocks) const {
  int categoric = 0;
  const int factors = mContext != nullptr ? mContext->GetTotalFactorCount() : 0;
  for (int i = 0; i < factors; ++i)
    if (mContext->CtxGetFactorType(i) == kFactorCategoric) ++categoric;
  if (mCenterPointCount > 0 && factors > 0 && categoric == factors) return 0;
  // The shift stops at 30 because 1 << 31 does not fit a signed 32-bit int.
  const int combinations = 1 << std::min(categoric, kLargestCategoricShift);
  return std::max(blocks, 1) * mCenterPointCount * combinations;
}

void OoSetupCannedTwoLevel::ClampCenterPoints() {
  if (mCenterPointCount >= 0 && mCenterPointCount <= kMaxCenterPoints) return;
  QueueMessage(kMsgCenterPointsOutOfRange, kCenterPointLimits);
  ShowQueuedError();
  // An unset count has to become 0 before the clamp, which could otherwise carry it to the upper
  // limit, depending on which side of the range the missing value lies.
  if (mCenterPointCount == kMissingInt) mCenterPointCount = 0;
  mCenterPointCount = std::clamp(mCenterPointCount, 0, kMaxCenterPoints);
}

void OoSetupCannedTwoLevel::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mTotalRunCount));
  page.SetValue(OoPropertyKey(kControlCenterPoints), OoValue(mCenterPointCount));
}

bool OoSetupCannedTwoLevel::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  switch (controlId) {
    case 0:
    case kControlFactorCount:
      RefreshCounts();
      BindControls(page);
      break;
    case kControlCenterPoints:
      if (page.GetValue(OoPropertyKey(kControlCenterPoints), value)) mCenterPointCount = value.ToInt();
      ClampCenterPoints();
      // A new centre-point count does not change the catalogue key, so the catalogue count already
      // held is reused without loading the entry again.
      mTotalRunCount = mCatalogueRunCount + mCenterPointCount;
      BindControls(page);
      break;
    default:
      break;
  }
  return true;
}

void OoSetupCannedTwoLevel::OnPageChange(int page, OoBuildContext& context) {
  ClearEvaluationOnFirstPage(page, context);
}

DesignBuilderInterface::PageIds OoSetupCannedTwoLevel::GetPageIds(int page) const {
  return EvaluatedPageIds(page, {kBuildPageFactorialFactors, mEntryDialog});
}

bool OoSetupCannedTwoLevel::HasNextPage(int page) {
  if (page != 0 || mCenterPointCount <= 0) return true;
  return CheckCenterPoints(mCenterPointCount);
}

void OoSetupCannedTwoLevel::LoadBuildEntry(OoCannedDesign& entry, const std::string& key, int factors) const {
  // The tests run from left to right: runs and factors are known to be positive before they are
  // multiplied as unsigned sizes, so a negative count cannot turn into a huge one.
  const bool loaded = entry.Load(key) && factors > 0 && entry.factors == factors && entry.runs > 0 &&
                      EntryValueCount(entry) >= static_cast<std::size_t>(entry.runs) * factors;
  if (!loaded) throw std::runtime_error("Couldn't load design " + key);
}

void OoSetupCannedTwoLevel::Build() {
  // A design that is already built is left alone, in line with KeepsBuiltDesign.
  if (mContext != nullptr && mContext->CtxIsDesignBuilt()) return;
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  const int k = FactorCount();
  SetDesignType(GetDesignType());
  SetModel(BuildStandardModel(kFactorialFamily, kTwoFactorInteractions, k));

  const std::string key = GetCatalogueKey();
  OoCannedDesign entry;
  LoadBuildEntry(entry, key, k);
  // LoadSettings stores the centre-point count without a range check, so it is clamped here before
  // it sizes the design.
  ClampCenterPoints();

  // An entry without block sizes is one block holding all its runs.
  const int blocks = std::max(static_cast<int>(entry.blockSizes.size()), 1);
  const int centreRuns = CenterRunCount(blocks);
  mCatalogueRunCount = entry.runs;
  mTotalRunCount = entry.runs + mCenterPointCount;
  SetRunCount(entry.runs + centreRuns);
  SetBlockCount(blocks);

  for (int f = 0; f < k; ++f) {
    const bool categoric = IsFactorCategoric(f);
    for (int r = 0; r < entry.runs; ++r) {
      const double value = entry.GetValue(f, r);
      // Categoric levels count from 0, so the catalogue's -1 becomes 0 while its +1 already names
      // level 1. Numeric factors keep the coded value.
      SetFactorValue(f, r, categoric && value == -1.0 ? 0.0 : value);
    }
  }
  int row = 0;
  // Blocks take consecutive rows: sizes 8 and 8 put rows 0 to 7 in block 0 and rows 8 to 15 in
  // block 1. The bound on row keeps sizes that add up to more than the entry's runs from reaching
  // the centre rows.
  for (int b = 0; b < blocks; ++b) {
    const int size =
        entry.blockSizes.empty() ? entry.runs : static_cast<int>(entry.blockSizes[static_cast<std::size_t>(b)]);
    for (int r = 0; r < size && row < entry.runs; ++r) SetRunBlock(row++, b);
  }

  if (centreRuns <= 0) return;
  // This categoric count must agree with the one in CenterRunCount, because that one sized the
  // design and this one decides how many centre runs are written from row entry.runs on.
  int categoric = 0;
  for (int f = 0; f < k; ++f)
    if (IsFactorCategoric(f)) ++categoric;
  AddCenterRuns(*this, entry.runs, blocks, mCenterPointCount, 1 << std::min(categoric, kLargestCategoricShift), false);
}

// ====================================================================== minimum-run designs

std::unique_ptr<DesignBuilderInterface> OoSetupMinResFAC::CreateResV(OoBuildContext& context,
                                                                     const BuilderCatalogRow&) {
  return std::make_unique<OoSetupMinResFAC>(&context, 5);
}

std::unique_ptr<DesignBuilderInterface> OoSetupMinResFAC::CreateResIV(OoBuildContext& context,
                                                                      const BuilderCatalogRow&) {
  return std::make_unique<OoSetupMinResFAC>(&context, 4);
}

// Any resolution other than 4 is treated as 5. The smallest factor count is one more than the
// resolution, so 5 for IV and 6 for V.
OoSetupMinResFAC::OoSetupMinResFAC(OoBuildContext* context, int resolution)
    : OoSetupCannedTwoLevel(context, resolution == 4 ? kDesignMinRunResIV : kDesignMinRunResV, kDialogMinimumRun),
      mResolution(resolution == 4 ? 4 : 5),
      mShowRunChoice(resolution == 4),
      mShowWarning(resolution == 4) {
  mCatalogName = std::string("Min-Run ") + (mResolution == 4 ? "Screen" : "Characterize");
  mMinFactorCount = mResolution + 1;
  mMaxFactorCount = 50;
}

std::string OoSetupMinResFAC::GetDisplayName() const {
  return std::string("Minimum-Run Resolution ") + (mResolution == 4 ? "IV Screening" : "V Characterization");
}

std::string OoSetupMinResFAC::GetDescriptionTail() const {
  if (mResolution == 4)
    return " Resolution IV designs will allow estimation of main effects. Two-factor interactions will be aliased "
           "with other two-factor and higher interactions. Good designs to reduce the number of runs if interactions "
           "are unlikely.";
  return " Resolution V designs will allow estimation of main effects. Two-factor interactions will only be aliased "
         "with three-factor and higher interactions. Excellent designs to reduce the number of runs and still "
         "obtain clean results.";
}

std::string OoSetupMinResFAC::GetCatalogueKey() const {
  // mRunChoice starts as plus two for both resolutions. The test of mShowRunChoice, true for
  // resolution IV alone, is what keeps the suffix off resolution V keys: 7 factors give "MRV_F7",
  // but "MRIV_F7+2".
  const bool plusTwo = mShowRunChoice && mRunChoice == kControlPlusTwo;
  return FormatString("MR%s_F%d%s", mResolution == 4 ? "IV" : "V", FactorCount(), plusTwo ? "+2" : "");
}

void OoSetupMinResFAC::RefreshWarning() {
  if (!mShowWarning)
    mWarningText.clear();
  else
    mWarningText = mRunChoice == kControlMinimum ? kMinimumRunsWarning : kPlusTwoSuggestion;
}

void OoSetupMinResFAC::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlWarning), OoValue(mWarningText));
  page.SetValue(OoPropertyKey(kControlWarning, "show"), OoValue(mShowWarning ? 1 : 0));
  page.SetValue(OoPropertyKey(kControlPlusTwo, "show"), OoValue(mShowRunChoice ? 1 : 0));
  page.SetValue(OoPropertyKey(kControlMinimum, "show"), OoValue(mShowRunChoice ? 1 : 0));
  // The two choice buttons share one value, stored under kControlPlusTwo: the id of the chosen
  // button, not a flag.
  if (mShowRunChoice) page.SetValue(OoPropertyKey(kControlPlusTwo), OoValue(mRunChoice));
  OoSetupCannedTwoLevel::BindControls(page);
}

bool OoSetupMinResFAC::ValidateEntries(OoInterface& page, int controlId) {
  switch (controlId) {
    case 0:
      RefreshWarning();
      RefreshCounts();
      BindControls(page);
      return true;
    case kControlPlusTwo:
    case kControlMinimum:
      // The id of the button is itself the stored choice. It must be set before the two refreshes,
      // since the warning text and the catalogue key both depend on it.
      mRunChoice = controlId;
      RefreshWarning();
      RefreshCounts();
      BindControls(page);
      return true;
    default:
      return OoSetupCannedTwoLevel::ValidateEntries(page, controlId);
  }
}

void OoSetupMinResFAC::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  dictionary.SetValue(kCenterPointCount, OoValue(mCenterPointCount), -1);
  // Stored as 1 or 0 rather than as a control id; LoadSettings turns it back into the id.
  if (mResolution == 4) dictionary.SetValue(kUseExtraMinResIVRuns, OoValue(mRunChoice == kControlPlusTwo ? 1 : 0), -1);
  // The total factor count, kept under this key.
  dictionary.SetValue(kCatFacCount, OoValue(FactorCount()), -1);
}

// Entries that are absent leave the present values in place. The warning text is brought up to
// date here, but the run counts are not: they follow when ValidateEntries calls RefreshCounts or
// when Build runs.
void OoSetupMinResFAC::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  ReadInt(dictionary, kCenterPointCount, mCenterPointCount);
  int value = 0;
  if (ReadInt(dictionary, kUseExtraMinResIVRuns, value)) mRunChoice = value != 0 ? kControlPlusTwo : kControlMinimum;
  // The factor count goes to the context because FactorCount, and through it the catalogue key,
  // reads it from there.
  if (ReadInt(dictionary, kCatFacCount, value) && mContext != nullptr) mContext->SetFactorCount(value);
  RefreshWarning();
}

// ====================================================================== irregular fractions

std::unique_ptr<DesignBuilderInterface> OoSetupAddelman::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupAddelman>(&context);
}

OoSetupAddelman::OoSetupAddelman(OoBuildContext* context)
    : OoSetupCannedTwoLevel(context, kDesignIrregularFraction, kDialogIrregular) {
  mCatalogName = "Irregular Res V";
  mMinFactorCount = 4;
  mMaxFactorCount = 11;
}

std::string OoSetupAddelman::GetDisplayName() const { return mNamePrefix + "Resolution V Irregular Fraction"; }

std::string OoSetupAddelman::GetDescriptionTail() const {
  return " Resolution V designs will allow estimation of main effects and two-factor interactions. Excellent designs "
         "to reduce the number of runs and still obtain clean results.";
}

std::string OoSetupAddelman::GetCatalogueKey() const { return FormatString("ADDEL_F%d", FactorCount()); }

void OoSetupAddelman::SaveSettings(OoDesignDictionary& dictionary) const {
  dictionary.SetValue(DictKey::kCenterPointCount, OoValue(mCenterPointCount), -1);
}

void OoSetupAddelman::LoadSettings(const OoDesignDictionary& dictionary) {
  // The count is taken as stored; Build clamps it before use.
  ReadInt(dictionary, DictKey::kCenterPointCount, mCenterPointCount);
}
