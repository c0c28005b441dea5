#include "builders/setup/OoSetupDummyMix.h"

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
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"

namespace {

constexpr int kMinComponents = 2;
constexpr int kMaxComponents = 50;
constexpr int kMaxCategoricFactors = 10;
constexpr int kLinearOrder = 1;

// Page kinds and dialogs of the design-build window.
constexpr int kPageFactors = 6;
constexpr int kPageResponses = 16;
constexpr int kPageNone = 19;
constexpr int kDialogFactors = 5292;

bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out, int index = -1) {
  OoValue value;
  if (!dictionary.GetValue(id, value, index)) return false;
  out = value.ToInt();
  return true;
}

}  // namespace

std::unique_ptr<DesignBuilderInterface> OoSetupDummyMix::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupDummyMix>(&context);
}

OoSetupDummyMix::OoSetupDummyMix(OoBuildContext* context)
    : DesignBuilderInterface(context, kStudyMixture, kDesignHistoricalData, true),
      mRowCount(kMissingInt),
      mRowRangeText(FormatString("Rows (2-%d):", kMaxEntryRows)) {
  mCatalogName = "Historical Data";
  mNamePrefix = "";
  mMinFactorCount = kMinComponents;
  mMaxFactorCount = kMaxComponents;
  mMaxCategoricFactorCount = kMaxCategoricFactors;
}

OoSetupDummyMix::~OoSetupDummyMix() = default;

std::string OoSetupDummyMix::GetDesignDescription() const {
  return "Design for importing data that already exists. Specify the minimum and maximum values for each component. "
         "Set Rows to equal the number of historical data points you have. Use Copy and Paste to import data into "
         "the blank design layout.";
}

// ====================================================================== pages

DesignBuilderInterface::PageIds OoSetupDummyMix::GetPageIds(int page) const {
  if (page == 0) return {kPageFactors, kDialogFactors};
  if (page == 1) return {kPageResponses, -1};
  return {kPageNone, -1};
}

void OoSetupDummyMix::OnPageChange(int page, OoBuildContext& context) {
  if (page == 0) ClearModelCaches(true, true);
  if (page == 1) mConstraints = context.GetActiveConstraints();
}

void OoSetupDummyMix::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlRows), OoValue(mRowCount));
  page.SetValue(OoPropertyKey(kControlRowsLabel), OoValue(mRowRangeText));
}

bool OoSetupDummyMix::ValidateEntries(OoInterface& page, int controlId) {
  return ValidateRowsPageEntry(page, controlId, kControlEditConstraints, kControlRows, mRowCount, mContext);
}

bool OoSetupDummyMix::HasNextPage(int page) {
  return page != 0 || CanLeaveRowsPage(mRowCount, mContext, kFactorMixture);
}

// ====================================================================== settings

void OoSetupDummyMix::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int value = 0;
  if (ReadInt(dictionary, kMixFacCount, value, 0) && mContext != nullptr) mContext->SetFactorCount(value);
  ReadInt(dictionary, kDummyRows, mRowCount);
}

void OoSetupDummyMix::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  dictionary.SetValue(kMixFacCount, OoValue(mContext != nullptr ? mContext->GetFactorCount() : 0), 0);
  dictionary.SetValue(kDummyRows, OoValue(mRowCount), -1);
}

// ====================================================================== build

void OoSetupDummyMix::Build() {
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  SetDesignType(kDesignHistoricalData);
  // A script's rows are checked as the page checks them.
  if (!CheckRowCountForBuild(mRowCount)) {
    SetRunCount(0);
    return;
  }
  SetRunCount(mRowCount);

  // The linear mixture model; a component whose limits are equal is fixed.
  const int n = GetFactorCount();
  OoFactorKinds kinds;
  for (int f = 0; f < n; ++f) kinds.AddKind(kFactorMixture, IsNearlyEqual(GetFactorLow(f), GetFactorHigh(f)));
  SetModel(GenerateOrderModel(kinds, kFactorMixture, kLinearOrder));

  for (int f = 0; f < n; ++f)
    for (int row = 0; row < mRowCount; ++row) SetFactorValue(f, row, kMissingValue);
  SetBlockCount(1);
  for (int row = 0; row < mRowCount; ++row) SetRunBlock(row, 0);

  // The constraints the page copied (a script reaches the build without the
  // page, so they are taken again from the context) with each component's
  // bounds.
  if (mContext != nullptr) mConstraints = mContext->GetActiveConstraints();
  std::vector<OoConstraint> constraints = mConstraints;
  mDesign->AddComponentBoundConstraints(constraints);
  SetDesignConstraints(constraints);
  SetComponentTotals();
  AssignPointTypesSimple();

  SetReferencePoint(OoFloatArray(static_cast<std::size_t>(n), n > 0 ? 1.0 / n : 0.0));
  OoFloatArray reference;
  mDesign->ComputeReferencePoint(reference);
}
