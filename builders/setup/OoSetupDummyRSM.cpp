/*
 * Sets up a blank response-surface layout into which existing data are imported. The page methods
 * first map the window's page index through ShiftedPage, because the categoric page drops out when
 * the context has no categoric factors. Factor counts live in the build context, while the row
 * count and constraints live in the builder. When the design is made, SetModelAndMissingValues
 * gives it a quadratic model and blanks the numeric cells.
 */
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
constexpr int kDesignModelOrder = 2;

// Dialogs of the design-build window.
constexpr int kDialogFactors = 5292;

}  // namespace

std::unique_ptr<DesignBuilderInterface> OoSetupDummyRSM::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupDummyRSM>(&context);
}

OoSetupDummyRSM::OoSetupDummyRSM(OoBuildContext* context)
    : OoSetupHistoricalData(context, kStudyResponseSurface, kFactorNumeric, kMinNumericFactors, kMaxNumericFactors) {}

OoSetupDummyRSM::~OoSetupDummyRSM() = default;

std::string OoSetupDummyRSM::GetDesignDescription() const {
  return "Design for importing data that already exists. Specify the minimum and maximum values for each numeric "
         "factor. Specify the levels for categoric factors -- the level names are case sensitive and imported data "
         "must match exactly. Set Rows to equal the number of historical data points you have. Use Copy and Paste to "
         "import data into the blank design layout.";
}

// Read from the context on each call, so the page order follows a changed count at once. Without a
// context the count is 0 and the categoric page is skipped.
int OoSetupDummyRSM::CategoricCount() const { return mContext != nullptr ? mContext->CtxGetCategoricCount() : 0; }

// With no categoric factors, page 1 becomes 2 (responses) and page 2 becomes 3 (the end). Page 0
// never moves, and with categoric factors no page does.
int OoSetupDummyRSM::ShiftedPage(int page) const { return page > 0 && CategoricCount() <= 0 ? page + 1 : page; }

// ====================================================================== pages

DesignBuilderInterface::PageIds OoSetupDummyRSM::GetPageIds(int page) const {
  switch (ShiftedPage(page)) {
    case 0:
      return {kBuildPageNumericFactors, kDialogFactors};
    case 1:
      return {kBuildPageCategoricFactors, -1};
    case 2:
      return {kBuildPageResponses, -1};
    default:
      return {kBuildPageNone, -1};
  }
}

void OoSetupDummyRSM::OnPageChange(int page, OoBuildContext& context) {
  const int shifted = ShiftedPage(page);
  if (shifted == 0) ClearModelCaches(true, true);
  // Tested on the shifted index, so the copy happens on the responses page whether the window
  // calls it page 1 or page 2.
  if (shifted == 2) mConstraints = context.GetActiveConstraints();
}

// ====================================================================== settings

void OoSetupDummyRSM::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int value = 0;
  // Both factor counts go to the context and are dropped when there is none; the row count is kept
  // here.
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

void OoSetupDummyRSM::SetModelAndMissingValues() {
  // Numeric factors are counted first because the kinds are added in two blocks. With 3 numeric
  // and 2 categoric factors, kinds 0 to 2 are numeric and 3 to 4 categoric.
  int numeric = 0;
  for (int f = 0; f < GetFactorCount(); ++f)
    if (!IsFactorCategoric(f)) ++numeric;
  OoFactorKinds kinds;
  for (int f = 0; f < numeric; ++f) kinds.AddKind(kFactorNumeric, false);
  for (int f = numeric; f < GetFactorCount(); ++f) kinds.AddKind(kFactorCategoric, false);
  SetModel(BuildUniformOrderModel(kinds, kDesignModelOrder, -1, false));

  for (int f = 0; f < GetFactorCount(); ++f) {
    // Categoric factors keep their levels; only numeric cells are blanked, over mRowCount rows.
    if (IsFactorCategoric(f)) continue;
    for (int row = 0; row < mRowCount; ++row) SetFactorValue(f, row, kMissingValue);
  }
}
