/*
 * Turns a row of the kTaguchiArrays table into a design whose factors are all categoric, one
 * factor per array column. The context's factor count and subtype are the only inputs to the
 * choice: the count is clamped to a column count, GetChosenArray turns the pair into a table
 * index, and ShowArray copies that array's run and level counts into members. The entry page
 * displays those members and Build takes its run count from them, so ShowArray has to run before
 * either reads them. Build then writes the levels run by run and finishes with a main-effects
 * model.
 */
#include "builders/setup/OoSetupTaguchi.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/TaguchiArrays.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"

#include <algorithm>

namespace {

// Dialogs of the design-build window.
constexpr int kDialogTaguchi = 175;

constexpr int kFactorialFamily = 0;
constexpr int kMainEffects = 1;

const char kNotAvailableText[] = "That design is not currently available! Please choose a different one.";
const char kCancelledText[] = "Cancelled during build. You will have to restart the build process again.";
const char kHelpText[] =
    "Taguchi designs are saturated orthogonal arrays--all main effects and no interactions. Using Taguchi's linear "
    "graphs (or, better yet, the alias structure from design evaluation) you can choose to estimate main effects and "
    "delete columns to estimate certain interactions. (Really strings of aliased interactions).\n\nUse these designs "
    "with caution! Always use the design evaluation to examine aliasing before running any experiments and again "
    "when analyzing and interpreting results.\n\nSee \"Taguchi designs\" in Help System.";

// The index is not checked here, so callers pass either a loop index below kTaguchiArrayCount or a
// result of ChooseArray.
const OoTaguchiArray& ArrayAt(int d) { return kTaguchiArrays[static_cast<std::size_t>(d)]; }

}  // namespace

std::unique_ptr<DesignBuilderInterface> OoSetupTaguchi::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupTaguchi>(&context);
}

OoSetupTaguchi::OoSetupTaguchi(OoBuildContext* context)
    : DesignBuilderInterface(context, kStudyFactorial, kDesignTaguchi, true), mHelpText(kHelpText) {
  mCatalogName = "Taguchi OA";
  mNamePrefix = "";
  mSplitPlotKind = kBuilderRandomized;
  // The same 3 is the floor that ClampCount returns for small or missing factor counts.
  mMinFactorCount = 3;
  mMaxFactorCount = 63;
  mMaxCategoricFactorCount = 63;
}

OoSetupTaguchi::~OoSetupTaguchi() = default;

// Scans the whole table, so the rows need not be sorted by column count. If the table held arrays
// of 3, 7 and 11 columns, n = 10 would give 7 and n = 0 would give 3.
int OoSetupTaguchi::ClampCount(int n) {
  int best = 3;
  for (int d = 0; d < kTaguchiArrayCount; ++d)
    if (ArrayAt(d).columns <= n) best = std::max(best, ArrayAt(d).columns);
  return best;
}

int OoSetupTaguchi::ChooseArray(int n, int subtype) {
  // The range tests must come before ArrayAt: a subtype of -1 would otherwise be cast to a huge
  // unsigned index.
  if (subtype >= 0 && subtype < kTaguchiArrayCount && ArrayAt(subtype).columns == n) return subtype;
  for (int d = 0; d < kTaguchiArrayCount; ++d)
    if (ArrayAt(d).columns == n) return d;
  // No array has n columns. A count above 3 from ClampCount was taken from the table, so it cannot
  // end here; a direct call with another n can.
  return 0;
}

int OoSetupTaguchi::ClampFactorCount() const {
  return ClampCount(mContext != nullptr ? mContext->GetFactorCount() : 0);
}

// Without a context this becomes ChooseArray(3, 0), so the page still has an array to show.
int OoSetupTaguchi::GetChosenArray() const {
  return ChooseArray(ClampFactorCount(), mContext != nullptr ? mContext->CtxGetSubtype() : 0);
}

void OoSetupTaguchi::GetFactorCountChoices(std::vector<int>& out) const {
  out.clear();
  for (int d = 0; d < kTaguchiArrayCount; ++d) out.push_back(ArrayAt(d).columns);
}

void OoSetupTaguchi::GetChoiceTexts(OoStringArray& out) const {
  out.clear();
  for (int d = 0; d < kTaguchiArrayCount; ++d) out.push_back(ArrayAt(d).designation);
}

std::string OoSetupTaguchi::GetDesignDescription() const {
  return "Orthogonal array designs from Taguchi's textbook. Explore Regular Two-Level Factorial and Optimal (custom) "
         "designs as alternatives. Pay attention to the alias structure for these designs to ensure estimation of the "
         "effects needed.";
}

// Overwrites all four counts and flags, so nothing of a previously shown array remains. Index k
// stands for k + 2 levels: levelColumns {1, 7, 0, 0} gives the flags {1, 1, 0, 0}, which show the
// two- and three-level counts and hide the others.
void OoSetupTaguchi::ShowArray(int d) {
  const OoTaguchiArray& array = ArrayAt(d);
  for (std::size_t k = 0; k < 4; ++k) {
    mLevelCounts[k] = array.levelColumns[k];
    mShowFlags[k] = mLevelCounts[k] != 0 ? 1 : 0;
  }
  mRunCount = array.runs;
}

void OoSetupTaguchi::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mRunCount));
  for (std::size_t k = 0; k < 4; ++k) {
    page.SetValue(OoPropertyKey(kControlLevelCounts[k]), OoValue(mLevelCounts[k]));
    page.SetValue(OoPropertyKey(kControlLevelCounts[k], "show"), OoValue(mShowFlags[k]));
    page.SetValue(OoPropertyKey(kControlLevelLabels[k], "show"), OoValue(mShowFlags[k]));
  }
  page.SetValue(OoPropertyKey(kControlHelp), OoValue(mHelpText));
}

bool OoSetupTaguchi::ValidateEntries(OoInterface& page, int controlId) {
  if (controlId != 0 && controlId != kControlDesignation) return true;
  // Done for both ids, since the factor count may have changed the choice since the page was last
  // filled.
  ShowArray(GetChosenArray());
  if (controlId == kControlDesignation && mContext != nullptr) {
    // The factor index runs on across the level groups, so two-level factors come first, then
    // three-level ones and so on. With mLevelCounts {1, 7, 0, 0}, factor 0 gets 2 levels and
    // factors 1 to 7 get 3.
    int factor = 0;
    for (std::size_t k = 0; k < 4; ++k)
      for (int i = 0; i < mLevelCounts[k]; ++i) mContext->CtxSetFactorLevelCount(factor++, static_cast<int>(k) + 2);
  }
  BindControls(page);
  return true;
}

void OoSetupTaguchi::Build() {
  if (mContext == nullptr || mContext->CtxIsDesignBuilt()) return;
  // The context's design wins; a design this builder already holds is used only when the context
  // has none.
  if (mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  // The array the entry page shows: a subtype read from a file may not fit.
  const int d = GetChosenArray();
  const OoTaguchiArray& array = ArrayAt(d);
  // Sets mRunCount, which the run count, the progress range and the fill loop below all use.
  ShowArray(d);
  // A script build reaches this without the entry page, which offers only
  // the column counts of the arrays.
  if (mContext->GetFactorCount() != array.columns) {
    // The refused build leaves a design with no runs, and the message is queued before it is
    // shown.
    SetRunCount(0);
    QueueMessage(kMsgPlainText, kNotAvailableText);
    ShowQueuedError();
    return;
  }
  SetSize(mContext->GetFactorCount(), mContext->CtxGetResponseCount());
  SetDesignType(kDesignTaguchi);
  // Keeps j inside the array's columns for LevelCount and Level.
  const int k = std::min(GetFactorCount(), array.columns);
  for (int j = 0; j < k; ++j) {
    OoFactor& factor = *mDesign->GetFactor(j);
    // A factor that is already categoric with the right number of levels is left untouched.
    if (factor.kind != kFactorCategoric || factor.GetLevelCount() != array.LevelCount(j))
      factor.MakeCategoric(array.LevelCount(j), false);
  }
  SetRunCount(mRunCount);
  OoDesignBuilder::SetBlockCount(1);

  OoTaskProgressUI progress(0.0, mRunCount, true);
  progress.SetText("Building Design for Taguchi, adding rows");
  for (int i = 0; i < mRunCount; ++i) {
    // Checked before each run is written. The exception leaves Build before SetModel, so a
    // cancelled build does not reach its model.
    if (!progress.SetValue(i) || IsCancelRequested()) throw CancelException(kCancelledText);
    SetRunBlock(i, 0);
    for (int j = 0; j < k; ++j) SetFactorValue(j, i, array.Level(i, j));
  }
  SetModel(BuildStandardModel(kFactorialFamily, kMainEffects, GetFactorCount()));
}

void OoSetupTaguchi::OnPageChange(int page, OoBuildContext& context) { ClearEvaluationOnFirstPage(page, context); }

DesignBuilderInterface::PageIds OoSetupTaguchi::GetPageIds(int page) const {
  return EvaluatedPageIds(page, {kBuildPageTaguchiFactors, kDialogTaguchi});
}

void OoSetupTaguchi::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  OoValue value;
  if (mContext == nullptr) return;
  if (dictionary.GetValue(kCatFacCount, value, -1)) mContext->SetCountByKind(kFactorCategoric, value.ToInt());
  // The subtype is stored as read, without a range check; ChooseArray decides later whether it
  // fits the factor count.
  if (dictionary.GetValue(kTaguchiSubType, value, -1)) mContext->CtxSetSubtype(value.ToInt());
}

void OoSetupTaguchi::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  if (mContext == nullptr) return;
  // Every factor of these designs is categoric, so the total factor count is saved under the
  // categoric key, from which LoadSettings restores it.
  dictionary.SetValue(kCatFacCount, OoValue(mContext->GetFactorCount()), -1);
  dictionary.SetValue(kTaguchiSubType, OoValue(mContext->CtxGetSubtype()), -1);
}
