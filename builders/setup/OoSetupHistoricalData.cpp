/*
 * Makes an empty design for data the user already has: a checked number of runs, one block and the
 * user's constraints, with the factor values left to the derived class. The page stores its entry
 * in mRowCount, and both HasNextPage and Build test that same number. Build sets the run count
 * first, since the derived class's step and the block loop work on those rows, and hands over the
 * constraints last.
 */
#include "builders/setup/OoSetupHistoricalData.h"

#include "builders/driver/EmptyRowChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"

namespace {

constexpr int kMaxCategoricFactors = 10;

}  // namespace

// The row count starts as missing rather than as a usable default, so a build makes no runs until
// a number has been given.
OoSetupHistoricalData::OoSetupHistoricalData(OoBuildContext* context, std::int32_t studyType, int factorKind,
                                             int minFactors, int maxFactors)
    : DesignBuilderInterface(context, studyType, kDesignHistoricalData, true),
      mRowCount(kMissingInt),
      mRowRangeText(FormatString("Rows (2-%d):", kMaxEntryRows)),
      mFactorKind(factorKind) {
  mCatalogName = "Historical Data";
  mNamePrefix = "";
  mMinFactorCount = minFactors;
  mMaxFactorCount = maxFactors;
  mMaxCategoricFactorCount = kMaxCategoricFactors;
}

OoSetupHistoricalData::~OoSetupHistoricalData() = default;

void OoSetupHistoricalData::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlRows), OoValue(mRowCount));
  page.SetValue(OoPropertyKey(kControlRowsLabel), OoValue(mRowRangeText));
}

bool OoSetupHistoricalData::ValidateEntries(OoInterface& page, int controlId) {
  return ValidateRowsPageEntry(page, controlId, kControlEditConstraints, kControlRows, mRowCount, mContext);
}

bool OoSetupHistoricalData::HasNextPage(int page) {
  return page != 0 || CanLeaveRowsPage(mRowCount, mContext, mFactorKind);
}

// Leaves out untouched when the dictionary has no value, so a caller's default survives.
bool OoSetupHistoricalData::ReadInt(const OoDesignDictionary& dictionary, int id, int& out, int index) {
  OoValue value;
  if (!dictionary.GetValue(id, value, index)) return false;
  out = value.ToInt();
  return true;
}

void OoSetupHistoricalData::Build() {
  // The context's design takes precedence; the one already held serves when there is no context or
  // the context has none.
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  SetDesignType(kDesignHistoricalData);
  // A script's rows are checked as the page checks them.
  if (!CheckRowCountForBuild(mRowCount)) {
    SetRunCount(0);
    return;
  }
  SetRunCount(mRowCount);
  SetModelAndMissingValues();
  SetBlockCount(1);
  for (int row = 0; row < mRowCount; ++row) SetRunBlock(row, 0);
  // The constraints the page copied; a script reaches the build without the
  // page, so they are taken again from the context.
  if (mContext != nullptr) mConstraints = mContext->GetActiveConstraints();
  SetConstraints();
}

void OoSetupHistoricalData::SetConstraints() { SetDesignConstraints(mConstraints); }
