#include "builders/setup/OoSetupDummyRSM.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/EmptyRowChecks.h"
#include "builders/driver/MixtureRegionChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/CombinedModels.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"

namespace {

constexpr int kMinNumericFactors = 1;
constexpr int kMaxNumericFactors = 50;
constexpr int kMaxCategoricFactors = 10;
constexpr int kDesignModelOrder = 2;

// Page kinds and dialogs of the design-build window.
constexpr int kPageNumericFactors = 2;
constexpr int kPageCategoricFactors = 3;
constexpr int kPageResponses = 16;
constexpr int kPageNone = 19;
constexpr int kDialogFactors = 5292;

bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out) {
  OoValue value;
  if (!dictionary.GetValue(id, value, -1)) return false;
  out = value.ToInt();
  return true;
}

}  // namespace

std::unique_ptr<DesignBuilderInterface> OoSetupDummyRSM::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupDummyRSM>(&context);
}

OoSetupDummyRSM::OoSetupDummyRSM(OoBuildContext* context)
    : DesignBuilderInterface(context, kStudyResponseSurface, kDesignHistoricalData, true),
      mRowCount(kMissingInt),
      mRowRangeText(FormatString("Rows (2-%d):", kMaxEntryRows)) {
  mCatalogName = "Historical Data";
  mNamePrefix = "";
  mMinFactorCount = kMinNumericFactors;
  mMaxFactorCount = kMaxNumericFactors;
  mMaxCategoricFactorCount = kMaxCategoricFactors;
}

OoSetupDummyRSM::~OoSetupDummyRSM() = default;

std::string OoSetupDummyRSM::GetDesignDescription() const {
  return "Design for importing data that already exists. Specify the minimum and maximum values for each numeric "
         "factor. Specify the levels for categoric factors -- the level names are case sensitive and imported data "
         "must match exactly. Set Rows to equal the number of historical data points you have. Use Copy and Paste to "
         "import data into the blank design layout.";
}

int OoSetupDummyRSM::CategoricCount() const { return mContext != nullptr ? mContext->CtxGetCategoricCount() : 0; }

int OoSetupDummyRSM::ShiftedPage(int page) const { return page > 0 && CategoricCount() <= 0 ? page + 1 : page; }

// ====================================================================== pages

DesignBuilderInterface::PageIds OoSetupDummyRSM::GetPageIds(int page) const {
  switch (ShiftedPage(page)) {
    case 0:
      return {kPageNumericFactors, kDialogFactors};
    case 1:
      return {kPageCategoricFactors, -1};
    case 2:
      return {kPageResponses, -1};
    default:
      return {kPageNone, -1};
  }
}

void OoSetupDummyRSM::OnPageChange(int page, OoBuildContext& context) {
  const int shifted = ShiftedPage(page);
  if (shifted == 0) ClearModelCaches(true, true);
  if (shifted == 2) mConstraints = context.GetActiveConstraints();
}

void OoSetupDummyRSM::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlRows), OoValue(mRowCount));
  page.SetValue(OoPropertyKey(kControlRowsLabel), OoValue(mRowRangeText));
}

bool OoSetupDummyRSM::ValidateEntries(OoInterface& page, int controlId) {
  return ValidateRowsPageEntry(page, controlId, kControlEditConstraints, kControlRows, mRowCount, mContext);
}

bool OoSetupDummyRSM::HasNextPage(int page) {
  return page != 0 || CanLeaveRowsPage(mRowCount, mContext, kFactorNumeric);
}

// ====================================================================== settings

void OoSetupDummyRSM::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int value = 0;
  if (ReadInt(dictionary, kCatFacCount, value) && mContext != nullptr) mContext->CtxSetCountByKind(value);
  if (ReadInt(dictionary, kNumFacCount, value) && mContext != nullptr) mContext->SetFactorCount(value);
  ReadInt(dictionary, kDummyRows, mRowCount);
}

void OoSetupDummyRSM::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  dictionary.SetValue(kCatFacCount, OoValue(CategoricCount()), -1);
  dictionary.SetValue(kNumFacCount, OoValue(mContext != nullptr ? mContext->GetFactorCount() : 0), -1);
  dictionary.SetValue(kDummyRows, OoValue(mRowCount), -1);
}

// ====================================================================== build

void OoSetupDummyRSM::Build() {
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  SetDesignType(kDesignHistoricalData);
  // A script's rows are checked as the page checks them.
  if (!CheckRowCountForBuild(mRowCount)) {
    SetRunCount(0);
    return;
  }
  SetRunCount(mRowCount);

  // The quadratic model over the numeric factors, then the categoric ones.
  int numeric = 0;
  for (int f = 0; f < GetFactorCount(); ++f)
    if (!IsFactorCategoric(f)) ++numeric;
  OoFactorKinds kinds;
  for (int f = 0; f < numeric; ++f) kinds.AddKind(kFactorNumeric, false);
  for (int f = numeric; f < GetFactorCount(); ++f) kinds.AddKind(kFactorCategoric, false);
  SetModel(BuildUniformOrderModel(kinds, kDesignModelOrder, -1, false));

  for (int f = 0; f < GetFactorCount(); ++f) {
    if (IsFactorCategoric(f)) continue;
    for (int row = 0; row < mRowCount; ++row) SetFactorValue(f, row, kMissingValue);
  }
  SetBlockCount(1);
  for (int row = 0; row < mRowCount; ++row) SetRunBlock(row, 0);

  // The constraints the page copied; a script reaches the build without the
  // page, so they are taken again from the context.
  if (mContext != nullptr) mConstraints = mContext->GetActiveConstraints();
  SetDesignConstraints(mConstraints);
}
