/*
 * Builds a two-level screening design by copying a stored matrix instead of computing one. The
 * factor count picks the catalogue size, and UpdateDerived turns it into mRunCount, which goes
 * into the total shown on the entry page and which Build checks against the loaded entry. Build
 * works out the counts again, so it does not depend on the page having been used. It then sizes
 * the design, fills it factor by factor, sets the model and appends the centre runs after the
 * catalogue rows.
 */
#include "builders/setup/OoSetupPlackettBurman.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "design/catalogues/OoCannedDesign.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/values/OoLink.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelGeneration.h"

#include <algorithm>
#include <array>

namespace {

// Keep these ascending: ClampCount takes the first size that fits and falls back to the last one.
constexpr std::array<int, 9> kSizes = {11, 19, 23, 27, 31, 35, 39, 43, 47};
constexpr int kDialogPlackettBurman = 5208;
// Products of distinct factors, order 1: the main effects.
constexpr int kFactorialFamily = 0;
constexpr int kMainEffects = 1;
// Two-level factors a centre point is duplicated over, at most.
constexpr int kLargestCategoricShift = 30;

const char kCancelledText[] = "Cancelled during build. You will have to restart the build process again.";
const char kAliasWarningText[] =
    "Warning: No attempt is made to optimize the aliases for Plackett and Burman Designs. We recommend you use "
    "'Regular 2-Level Factorial' designs if possible.";
const char kSlotNoteText[] =
    "If you are studying less than the number of factors in the table, assign your factors beginning in slot A, then "
    "B, etc. After you have entered all your factors identify the remainder of the slots in the table as Dummy1, "
    "Dummy2, etc.";

}  // namespace

std::unique_ptr<DesignBuilderInterface> OoSetupPlackettBurman::Create(OoBuildContext& context,
                                                                      const BuilderCatalogRow&) {
  return std::make_unique<OoSetupPlackettBurman>(&context);
}

OoSetupPlackettBurman::OoSetupPlackettBurman(OoBuildContext* context)
    : OoSetupCannedTwoLevel(context, kDesignPlackettBurman, kDialogPlackettBurman),
      mAliasWarning(kAliasWarningText),
      mSlotNote(kSlotNoteText) {
  mCatalogName = "Plackett-Burman";
  mMinFactorCount = 2;
  mMaxFactorCount = 47;
  mMaxCategoricFactorCount = 10;
}

int OoSetupPlackettBurman::ClampCount(int n) {
  // 12 factors give 19 and 23 give 23; a count above 47 leaves the loop and gets 47.
  for (int size : kSizes)
    if (n <= size) return size;
  return kSizes.back();
}

int OoSetupPlackettBurman::ClampFactorCount() const { return ClampCount(FactorCount()); }

void OoSetupPlackettBurman::GetFactorCountChoices(std::vector<int>& out) const {
  out.assign(kSizes.begin(), kSizes.end());
}

std::string OoSetupPlackettBurman::GetFactorRangeText() const { return "(11, 19, 23, ..., 47)"; }

std::string OoSetupPlackettBurman::GetCatalogueKey() const { return FormatString("PB_F%d", ClampFactorCount()); }

std::string OoSetupPlackettBurman::GetDesignDescription() const {
  return FormatString(
      "Specialized design for %d to %d factors where each factor is set to 2 levels. Use if you can assume the "
      "absence of two-factor interactions, otherwise use a higher resolution fractional factorial design. Useful for "
      "ruggedness testing where you hope to find little or no effect on the response due to any of the factors.",
      mMinFactorCount, mMaxFactorCount);
}

// An array has one run more than it has columns, so 12 factors use 19 columns and 20 runs.
void OoSetupPlackettBurman::UpdateDerived() { mRunCount = ClampFactorCount() + 1; }

void OoSetupPlackettBurman::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlTotalRuns), OoValue(mTotalRunCount));
  page.SetValue(OoPropertyKey(kControlCenterPointEdit), OoValue(mCenterPointCount));
  page.SetValue(OoPropertyKey(kControlAliasWarning), OoValue(mAliasWarning));
  page.SetValue(OoPropertyKey(kControlSlotNote), OoValue(mSlotNote));
}

bool OoSetupPlackettBurman::ValidateEntries(OoInterface& page, int controlId) {
  // The factor count may differ from the last time, so the array size is renewed before the total
  // is formed from it.
  UpdateDerived();
  if (controlId == kControlCenterPointEdit) {
    OoValue value;
    if (page.GetValue(OoPropertyKey(kControlCenterPointEdit), value)) mCenterPointCount = value.ToInt();
    ClampCenterPoints();
  }
  mTotalRunCount = mRunCount + mCenterPointCount;
  BindControls(page);
  return true;
}

void OoSetupPlackettBurman::Build() {
  // A design that is already built is left as it stands; the settings are not applied to it again.
  if (mContext != nullptr && mContext->CtxIsDesignBuilt()) return;
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  UpdateDerived();
  ClampCenterPoints();
  mTotalRunCount = mRunCount + mCenterPointCount;

  const std::string key = GetCatalogueKey();
  OoCannedDesign entry;
  // The entry must have exactly the expected shape and enough matrix values for runs times
  // factors, because the copy loop below indexes it without further checks.
  if (!entry.Load(key) || entry.runs != mRunCount || entry.factors + 1 != mRunCount ||
      entry.matrix.size() < static_cast<std::size_t>(entry.runs) * static_cast<std::size_t>(entry.factors))
    throw std::runtime_error("Couldn't load design " + key);

  // Only the design's own factors take columns of the entry.
  const int k = std::min(GetFactorCount(), entry.factors);
  int categoric = 0;
  for (int f = 0; f < GetFactorCount(); ++f)
    if (IsFactorCategoric(f)) ++categoric;
  // The design is sized for array and centre runs together before values are written; the centre
  // runs start at row mRunCount.
  const int centreRuns = CenterRunCount(1);
  SetRunCount(mRunCount + centreRuns);
  OoDesignBuilder::SetBlockCount(1);

  OoTaskProgressUI progress(0.0, static_cast<double>(k) * mRunCount, true);
  progress.SetText("Building PlackettBurman Design");
  for (int f = 0; f < k; ++f) {
    const bool isCategoric = IsFactorCategoric(f);
    for (int r = 0; r < mRunCount; ++r) {
      // One step is counted per cell, matching the k * mRunCount total given to the progress
      // display. A cancel leaves the loop by exception, so the cells written so far stay in the
      // design.
      if (!progress.Step(1.0) || IsCancelRequested()) throw CancelException(kCancelledText);
      SetRunBlock(r, 0);
      const double value = entry.GetValue(f, r);
      // A categoric factor takes level indexes, so -1 becomes 0 and +1 stays 1; a numeric factor
      // keeps its coded -1 and +1.
      SetFactorValue(f, r, isCategoric && value < 0.0 ? 0.0 : value);
    }
  }
  SetDesignType(kDesignPlackettBurman);
  SetModel(BuildStandardModel(kFactorialFamily, kMainEffects, GetFactorCount()));

  // Each centre point is repeated for every combination of two-level categoric factors: three of
  // them give 1 << 3 = 8 runs per point. The cap of 30 keeps the shift inside a 32-bit int.
  if (centreRuns > 0)
    AddCenterRuns(*this, mRunCount, 1, mCenterPointCount, 1 << std::min(categoric, kLargestCategoricShift), false);
}

void OoSetupPlackettBurman::SaveSettings(OoDesignDictionary& dictionary) const {
  dictionary.SetValue(DictKey::kCenterPointCount, OoValue(mCenterPointCount), -1);
}

void OoSetupPlackettBurman::LoadSettings(const OoDesignDictionary& dictionary) {
  OoValue value;
  // A dictionary without the entry leaves the current count alone. The range is not checked here;
  // Build clamps it.
  if (dictionary.GetValue(DictKey::kCenterPointCount, value, -1)) mCenterPointCount = value.ToInt();
}
