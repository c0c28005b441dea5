/*
 * Prepares a blank mixture design into which existing data can be pasted, with the row count
 * chosen by the user. The constraints are taken from the context at page 1 and kept until
 * SetConstraints adds the component bounds and hands them to the design. SetModelAndMissingValues
 * gives the design a linear mixture model and blanks every factor cell.
 */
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

// A mixture needs two components to vary at all, since a single one always makes up the whole
// total.
constexpr int kMinComponents = 2;
constexpr int kMaxComponents = 50;
constexpr int kLinearOrder = 1;

// Dialogs of the design-build window.
constexpr int kDialogFactors = 5292;

}  // namespace

std::unique_ptr<DesignBuilderInterface> OoSetupDummyMix::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupDummyMix>(&context);
}

OoSetupDummyMix::OoSetupDummyMix(OoBuildContext* context)
    : OoSetupHistoricalData(context, kStudyMixture, kFactorMixture, kMinComponents, kMaxComponents) {}

OoSetupDummyMix::~OoSetupDummyMix() = default;

std::string OoSetupDummyMix::GetDesignDescription() const {
  return "Design for importing data that already exists. Specify the minimum and maximum values for each component. "
         "Set Rows to equal the number of historical data points you have. Use Copy and Paste to import data into "
         "the blank design layout.";
}

// ====================================================================== pages

DesignBuilderInterface::PageIds OoSetupDummyMix::GetPageIds(int page) const {
  if (page == 0) return {kBuildPageMixtureComponents, kDialogFactors};
  if (page == 1) return {kBuildPageResponses, -1};
  return {kBuildPageNone, -1};
}

// Page 0 drops cached models because its components may change. Page 1 copies the constraints
// active by then; SetConstraints works from that copy and not from the context.
void OoSetupDummyMix::OnPageChange(int page, OoBuildContext& context) {
  if (page == 0) ClearModelCaches(true, true);
  if (page == 1) mConstraints = context.GetActiveConstraints();
}

// ====================================================================== settings

void OoSetupDummyMix::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int value = 0;
  // Without a stored component count the context keeps the one it has.
  if (ReadInt(dictionary, kMixFacCount, value, 0) && mContext != nullptr) mContext->SetFactorCount(value);
  ReadInt(dictionary, kDummyRows, mRowCount);
}

void OoSetupDummyMix::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  // Written at index 0, the index LoadSettings reads; the two must stay alike.
  dictionary.SetValue(kMixFacCount, OoValue(mContext != nullptr ? mContext->GetFactorCount() : 0), 0);
  dictionary.SetValue(kDummyRows, OoValue(mRowCount), -1);
}

// ====================================================================== build

void OoSetupDummyMix::SetModelAndMissingValues() {
  const int n = GetFactorCount();
  OoFactorKinds kinds;
  // Kinds are added in factor order. The flag is true for a component whose bounds nearly
  // coincide, such as 0.2 to 0.2, which has no room to vary.
  for (int f = 0; f < n; ++f) kinds.AddKind(kFactorMixture, IsNearlyEqual(GetFactorLow(f), GetFactorHigh(f)));
  SetModel(GenerateOrderModel(kinds, kFactorMixture, kLinearOrder));

  // Cells are marked missing and not set to 0, because 0 is a possible amount of a component.
  // Three components and 20 rows give 60 blank cells.
  for (int f = 0; f < n; ++f)
    for (int row = 0; row < mRowCount; ++row) SetFactorValue(f, row, kMissingValue);
}

void OoSetupDummyMix::SetConstraints() {
  // The bounds are appended to a local copy, so mConstraints stays as page 1 left it and a second
  // call does not add them twice.
  std::vector<OoConstraint> constraints = mConstraints;
  mDesign->AddComponentBoundConstraints(constraints);
  SetDesignConstraints(constraints);
  SetComponentTotals();
  AssignPointTypesSimple();

  const int n = GetFactorCount();
  // Equal shares that sum to 1, such as 0.25 each for four components; the test on n avoids
  // dividing by zero when there are none.
  SetReferencePoint(OoFloatArray(static_cast<std::size_t>(n), n > 0 ? 1.0 / n : 0.0));
  OoFloatArray reference;
  mDesign->ComputeReferencePoint(reference);
}
