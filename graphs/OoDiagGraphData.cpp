#include "graphs/OoDiagGraphData.h"

#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "factors/FactorLetters.h"
#include "factors/OoFactor.h"
#include "foundation/MissingValues.h"
#include "preferences/OoGraphPrefs.h"

#include <algorithm>

namespace {

template <class Values>
bool HoldsValue(const Values& values) {
  return std::any_of(values.begin(), values.end(), [](double x) { return !IsMissing(x); });
}

OoDiagGraphData::SetFlags FlagsOf(const OoCaseDiagnostics& set) {
  OoDiagGraphData::SetFlags flags;
  flags.raw = !set.actual.empty() && HoldsValue(set.residuals);
  flags.internal = HoldsValue(set.internallyStudentized);
  flags.external = HoldsValue(set.externallyStudentized);
  // The outlier limits are drawn for the externally studentized residuals.
  flags.limits = flags.external;
  flags.further = set.mixedServiceFlag;
  return flags;
}

}  // namespace

OoDiagGraphData::OoDiagGraphData() {
  SetViewKind(kGraphViewDiagnostics);
  showGuideLine = GetGraphPrefs().GetInt(OoGraphPrefs::kShowNormalGuideLine);
}

int OoDiagGraphData::GetResponse() const { return design == nullptr ? -1 : design->GetResponseIndex(responseId); }

void OoDiagGraphData::SaveSettings(const std::shared_ptr<OoXmlMarkup>&) const {}

void OoDiagGraphData::LoadSettings(const std::shared_ptr<OoXmlMarkup>&) {}

void OoDiagGraphData::Refresh(const OoCaseDiagnostics* first, const OoCaseDiagnostics* second) {
  firstSet = first;
  secondSet = second;
  if (first != nullptr) {
    firstCount = static_cast<std::int32_t>(first->actual.size());
    randomModel = first->mixedModel;
  }
  hasSecondSet = second != nullptr;
  if (!hasSecondSet) chosenSet = 0;
  secondCount = second != nullptr ? static_cast<std::int32_t>(second->actual.size()) : 0;

  if (design != nullptr) {
    hasFactors = design->GetFactorCount(false) > 0;
    hasBlocks = design->GetBlockCount() > 1;
    groupsVary = design->IsGroupVaried(responseId);
  }

  if (first != nullptr) {
    firstFlags = FlagsOf(*first);
    hasExtraStatistic = HoldsValue(first->randomCooksDistance);
    valueCount = static_cast<std::int32_t>(first->residuals.size());
    termCount = static_cast<std::int32_t>(first->dfbetas.GetColumnCount());
  }
  if (second != nullptr) secondFlags = FlagsOf(*second);

  if (!hasFactors) {
    residualKind = 0;
  } else if (first != nullptr && !ChosenFlags().external) {
    residualKind = 1;
  }
  if (groupsVary) {
    groupsChoice = hasBlocks ? 1 : 0;
    cooksChoice = 0;
    covarianceChoice = 0;
  }
  if (first != nullptr) transform = first->transform;
}

int OoDiagGraphData::GetShownGraphType() const {
  if (forceGraphType) return forcedGraphType;
  if (!HasResiduals()) return kDiagCaseStatistics;
  if (graphType == kDiagCooksDistance || graphType == kDiagCooksDistanceRandom)
    return cooksChoice == 1 ? kDiagCooksDistanceRandom : kDiagCooksDistance;
  if (graphType == kDiagCovarianceRatio || graphType == kDiagCovarianceTrace)
    return covarianceChoice != 0 ? kDiagCovarianceTrace : kDiagCovarianceRatio;
  return graphType;
}

void OoDiagGraphData::SetGraphType(int type) {
  if (forceGraphType) {
    forcedGraphType = type;
  } else {
    graphType = type;
  }
}

int OoDiagGraphData::GetEffectiveResidualKind() const {
  int kind = residualKind;
  if (kind == 2 && !ChosenFlags().external) kind = 1;
  if (kind == 1 && !ChosenFlags().internal) kind = 0;
  return kind;
}

bool OoDiagGraphData::HasResiduals() const {
  const SetFlags& flags = ChosenFlags();
  return flags.raw || flags.internal || flags.external;
}

std::string OoDiagGraphData::GetResidualKindName(int kind) {
  switch (kind) {
    case 0:
      return "Residuals";
    case 1:
      return "Internally Studentized Residuals";
    case 2:
      return "Externally Studentized Residuals";
    default:
      return {};
  }
}

OoGraphTextKey OoDiagGraphData::GetTextKey(int element, int, int) const {
  const int t = GetCurrentGraphType();
  switch (element) {
    case 0:  // title
      return t == kDiagResVsFactor ? OoGraphTextKey(7, factorChoice) : OoGraphTextKey(5, t + 18);
    case 3:  // x axis
      if (t == 0) return {13, residualKind};
      if (t == 1) return {14, 0};
      if (t == 2 || (t >= 6 && t <= 13)) return {22, 0};
      if (t == 3 || t == 4) return {15, 0};
      if (t == 5) return {17, 0};
      return {25, 0};
    case 5:  // y axis
      switch (t) {
        case 1:
        case 2:
        case 6:
          return {13, residualKind};
        case 0:
          return {10, 0};
        case 3:
        case 4:
          return {14, 0};
        case 5:
          return {16, 0};
        case 7:
          return {21, 0};
        case 8:
          return {18, 0};
        case 9:
          return {19, 0};
        case 10:
          return {20, 0};
        case 11:
          return {27, 0};
        case 12:
          return {29, 0};
        case 13:
          return {28, 0};
        default:
          return {25, 0};
      }
    case 14:
      return {25, 0};
    case 15:  // program name
      return {26, t + 18};
    default:
      return {31, 0};
  }
}

std::string OoDiagGraphData::CooksDistanceTitle() const {
  if (!cooksNames.empty() && cooksChoice >= 0 && static_cast<std::size_t>(cooksChoice) < cooksNames.size())
    return "Cook's Distance " + cooksNames[static_cast<std::size_t>(cooksChoice)];
  return "Cook's Distance";
}

std::string OoDiagGraphData::FactorAxisTitle() const {
  int c = factorChoice;
  if (groupsVary) {
    if (c == groupsChoice) return "Groups";
    --c;
  }
  if (hasBlocks) --c;
  if (c < 0 || design == nullptr || c >= design->GetFactorCount(true)) return "Block";
  const OoFactor& f = *design->GetFactor(c);
  std::string title = FactorLetterLabel(c, f.name);
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShowUnits) && !f.units.empty()) title += " (" + f.units + ")";
  return title;
}

std::string OoDiagGraphData::GetTitle() const {
  switch (GetCurrentGraphType()) {
    case kDiagNormalProb:
      return "Normal Plot of Residuals";
    case kDiagResVsPred:
      return "Residuals vs. Predicted";
    case kDiagResVsRun:
      return "Residuals vs. Run";
    case kDiagActualVsPred:
    case kDiagActualVsPredUntrans:
      return "Predicted vs. Actual";
    case kDiagBoxCox:
      return "Box-Cox Plot for Power Transforms";
    case kDiagResVsFactor:
      return "Residuals vs. " + GetXAxisTitle();
    case kDiagCooksDistance:
    case kDiagCooksDistanceRandom:
      return CooksDistanceTitle();
    case kDiagLeverage:
      return "Leverage vs. Run";
    case kDiagRunsVsDFFITS:
      return "DFFITS vs. Run";
    case kDiagRunsVsDFBETAS:
      return "DFBETAS for " + GetDfbetasTermName() + " vs. Run";
    case kDiagCovarianceRatio:
      return "Covariance Ratio";
    case kDiagCovarianceTrace:
      return "Covariance Trace";
    case kDiagCaseStatistics:
      return {};
    default:
      return "Diagnostics";
  }
}

std::string OoDiagGraphData::GetXAxisTitle() const {
  const int t = GetCurrentGraphType();
  switch (t) {
    case kDiagNormalProb:
      return GetResidualKindName(residualKind);
    case kDiagResVsPred:
      return "Predicted";
    case kDiagActualVsPred:
    case kDiagActualVsPredUntrans:
      return "Actual";
    case kDiagBoxCox:
      return "Lambda";
    case kDiagResVsFactor:
      return FactorAxisTitle();
    case kDiagCaseStatistics:
      return {};
    default:
      return t >= kDiagResVsRun && t <= kDiagCovarianceTrace ? "Run Number" : "X";
  }
}

std::string OoDiagGraphData::GetYAxisTitle() const {
  switch (GetCurrentGraphType()) {
    case kDiagNormalProb:
      return "Normal % Probability";
    case kDiagResVsPred:
    case kDiagResVsRun:
    case kDiagResVsFactor:
      return GetResidualKindName(residualKind);
    case kDiagActualVsPred:
    case kDiagActualVsPredUntrans:
      return "Predicted";
    case kDiagBoxCox:
      return randomModel ? "-2 Log Likelihood" : "Ln(ResidualSS)";
    case kDiagCooksDistance:
    case kDiagCooksDistanceRandom:
      return CooksDistanceTitle();
    case kDiagLeverage:
      return "Leverage";
    case kDiagRunsVsDFFITS:
      return "DFFITS";
    case kDiagRunsVsDFBETAS:
      return "DFBETAS for " + GetDfbetasTermName();
    case kDiagCovarianceRatio:
      return "Covariance Ratio";
    case kDiagCovarianceTrace:
      return "Covariance Trace";
    case kDiagCaseStatistics:
      return {};
    default:
      return "Y";
  }
}

int OoDiagGraphData::TypeForListPosition(int position) const {
  switch (position) {
    case 0:
    case 1:
    case 2:
      return position;
    case 3:
      return forceGraphType ? kDiagActualVsPredUntrans : kDiagActualVsPred;
    case 4:
      return kDiagBoxCox;
    case 5:
      return kDiagResVsFactor;
    case 6:
      return randomModel && cooksChoice == 1 ? kDiagCooksDistanceRandom : kDiagCooksDistance;
    case 7:
      return kDiagLeverage;
    case 8:
      return kDiagRunsVsDFFITS;
    case 9:
      if (!randomModel) return kDiagRunsVsDFBETAS;
      return covarianceChoice != 0 ? kDiagCovarianceTrace : kDiagCovarianceRatio;
    default:
      return kDiagCaseStatistics;
  }
}

int OoDiagGraphData::ListPositionForType(int type) {
  switch (type) {
    case 0:
    case 1:
    case 2:
      return type;
    case 3:
    case 4:
      return 3;
    case 5:
      return 4;
    case 6:
      return 5;
    case 7:
    case 11:
      return 6;
    case 8:
      return 7;
    case 9:
      return 8;
    case 10:
    case 12:
    case 13:
      return 9;
    case 14:
      return 10;
    default:
      return 0;
  }
}
