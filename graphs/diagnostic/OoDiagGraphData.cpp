/*
 * Holds the state behind the diagnostic graphs and answers which graph, residual kind, titles and
 * axis settings apply. Refresh takes flags, counts and choices from one or two sets of case
 * diagnostics and from the design, and the getters work from those results until the next call.
 * Axis settings live in records per graph type, except that residual axes share two records and
 * factor x axes have their own list. Saving writes the changed records under names, and loading
 * finds the records by the same names. The factor choice numbers groups, blocks and factors in one
 * list, which several methods must count alike.
 */
#include "graphs/diagnostic/OoDiagGraphData.h"

#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlNames.h"

#include <algorithm>

namespace {

// Vocabulary ids of the saved state.
constexpr int kXmlAxis = 565;
constexpr int kXmlAxisType = 566;
constexpr int kXmlAxisIndex = 567;

constexpr const char* kStudentizedAxisType = "studentizedResiduals";
constexpr const char* kRawAxisType = "rawResiduals";
constexpr const char* kFactorAxisType = "factor";

// Types with a per-type record.
constexpr int kAxisTypeCount = 14;

// The text series of a type's x and y axis titles.
int XAxisSeries(int t) {
  // The series also supplies the axis's name in the saved state, through GetAxisKeyNames. Types
  // returning the same series therefore share a name there, as 3 and 4 do.
  if (t == 0) return 13;
  if (t == 1) return 14;
  if (t == 2 || (t >= 6 && t <= 13)) return 22;
  if (t == 3 || t == 4) return 15;
  if (t == 5) return 17;
  return 25;
}

// Types 1, 2 and 6 plot residuals on y and return the series that type 0 uses on x, because that
// graph has its residuals there.
int YAxisSeries(int t) {
  switch (t) {
    case 1:
    case 2:
    case 6:
      return 13;
    case 0:
      return 10;
    case 3:
    case 4:
      return 14;
    case 5:
      return 16;
    case 7:
      return 21;
    case 8:
      return 18;
    case 9:
      return 19;
    case 10:
      return 20;
    case 11:
      return 27;
    case 12:
      return 29;
    case 13:
      return 28;
    default:
      return 25;
  }
}

template <class Values>
bool HoldsValue(const Values& values) {
  // False for an empty array as well as for one with nothing but missing values.
  return std::any_of(values.begin(), values.end(), [](double x) { return !IsMissing(x); });
}

OoDiagGraphData::SetFlags FlagsOf(const OoCaseDiagnostics& set) {
  OoDiagGraphData::SetFlags flags;
  // Raw residuals count only when the set also holds actual values.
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

// Gives -1 without a design, which SaveColorBy reads as no response to fall back on.
int OoDiagGraphData::GetResponse() const { return design == nullptr ? -1 : design->GetResponseIndex(responseId); }

// Brings everything derived from the case diagnostics up to date; call it again when the sets or
// the design change. Without a first set the counts, flags and transform keep their earlier
// values, while the curvature and term flags are cleared and the degrees of freedom become
// missing.
void OoDiagGraphData::Refresh(const OoCaseDiagnostics* first, const OoCaseDiagnostics* second) {
  firstSet = first;
  secondSet = second;
  if (first != nullptr) {
    firstCount = static_cast<std::int32_t>(first->actual.size());
    randomModel = first->mixedModel;
  }
  hasSecondSet = second != nullptr;
  // The choice returns to the first set when there is no second one, and this must precede the use
  // of ChosenFlags below.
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
  firstCurvatureAdjusted = first != nullptr && first->curvatureAdjusted;
  secondCurvatureAdjusted = second != nullptr && second->curvatureAdjusted;
  multiDfTerms = first != nullptr && first->multiDfTerms;
  // Held as a double so that a missing value can stand for an absent set, which 0 degrees of
  // freedom could not express.
  firstResidualDf = first != nullptr ? static_cast<double>(first->residualDf) : kMissingValue;
  secondResidualDf = second != nullptr ? static_cast<double>(second->residualDf) : kMissingValue;
  if (first != nullptr) {
    analysedCount = static_cast<std::int32_t>(first->actual.size());
    verificationCount = static_cast<std::int32_t>(first->verificationActual.size());
  }

  // Runs after the flags are filled, since it reads them. Without factors the kind is raw; with
  // factors but no externally studentized values it becomes 1, whatever was chosen before.
  // GetEffectiveResidualKind steps down further if those are absent too.
  if (!hasFactors) {
    residualKind = 0;
  } else if (first != nullptr && !ChosenFlags().external) {
    residualKind = 1;
  }
  if (design != nullptr) {
    // The columns must be rebuilt before the lookup, because the stored choice is turned into a
    // column number of the new list. Its fallback is this response's own column: if responses
    // start at column 5, response index 2 gives column 7.
    columns.Build(*design);
    colorByColumn =
        columns.ColumnOf(colorByChoice, columns.FindKind(kGraphColumnResponse) + design->GetResponseIndex(responseId));
  }
  if (groupsVary) {
    // Groups come right after the block entry in the factor choice, so they sit at 1 with blocks
    // and at 0 without. FactorAxisTitle and CountFactorEntries count the same way.
    groupsChoice = hasBlocks ? 1 : 0;
    cooksChoice = 0;
    covarianceChoice = 0;
  }
  if (first != nullptr) transform = first->transform;
}

// Keeps the choice beside the column number, because the number holds only for the present column
// list; Refresh finds the column again from the choice.
void OoDiagGraphData::ChooseColorBy(int column) {
  colorByColumn = column;
  colorByChoice = columns.ChoiceOf(column);
}

// A forced type wins even when there are no residuals. Otherwise a graph without residuals becomes
// the case statistics, and the Cook's distance and covariance pairs are settled by their choice: a
// stored kDiagCooksDistance with cooksChoice 1 shows kDiagCooksDistanceRandom.
int OoDiagGraphData::GetShownGraphType() const {
  if (forceGraphType) return forcedGraphType;
  if (!HasResiduals()) return kDiagCaseStatistics;
  if (graphType == kDiagCooksDistance || graphType == kDiagCooksDistanceRandom)
    return cooksChoice == 1 ? kDiagCooksDistanceRandom : kDiagCooksDistance;
  if (graphType == kDiagCovarianceRatio || graphType == kDiagCovarianceTrace)
    return covarianceChoice != 0 ? kDiagCovarianceTrace : kDiagCovarianceRatio;
  return graphType;
}

// While a type is forced only the forced one changes, so the ordinary choice is still there once
// forcing ends.
void OoDiagGraphData::SetGraphType(int type) {
  if (forceGraphType) {
    forcedGraphType = type;
  } else {
    graphType = type;
  }
}

// Steps down from the chosen kind to one that has values, leaving residualKind itself alone. The
// order of the tests matters: kind 2 with neither studentized array goes to 1 and then to 0.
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

// Builds the key of a graph text from a series and an index within it. The title index is the type
// plus 18, so type 3 gives 21, while the factor graph is keyed by factor choice and has a title
// for each. Axis texts carry the residual kind only where the axis shows residuals.
OoGraphTextKey OoDiagGraphData::GetTextKey(int element, int, int) const {
  const int t = GetCurrentGraphType();
  switch (element) {
    case 0:  // title
      return t == kDiagResVsFactor ? OoGraphTextKey(7, factorChoice) : OoGraphTextKey(5, t + 18);
    case 3:  // x axis
      return {XAxisSeries(t), t == 0 ? residualKind : 0};
    case 5:  // y axis
      return {YAxisSeries(t), (t == 1 || t == 2 || t == 6) ? residualKind : 0};
    case 14:
      return {25, 0};
    case 15:  // program name
      return {26, t + 18};
    default:
      return {31, 0};
  }
}

std::string OoDiagGraphData::CooksDistanceTitle() const {
  // An index outside the list of names gives the plain title instead of reading past the end.
  if (!cooksNames.empty() && cooksChoice >= 0 && static_cast<std::size_t>(cooksChoice) < cooksNames.size())
    return "Cook's Distance " + cooksNames[static_cast<std::size_t>(cooksChoice)];
  return "Cook's Distance";
}

// Turns the factor choice into a factor index by taking off the entries ahead of the factors. With
// blocks at 0 and groups at 1, choice 2 drops to 1 for the groups and to 0 for the blocks, which
// is the first factor.
std::string OoDiagGraphData::FactorAxisTitle() const {
  int c = factorChoice;
  if (groupsVary) {
    if (c == groupsChoice) return "Groups";
    --c;
  }
  if (hasBlocks) --c;
  // Choice 0 with blocks ends up negative here and is the block column. A missing design or an
  // index past the last factor gets the same title.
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
      // Relies on the numbering of the types: those between these two without a case above are all
      // plotted against run number.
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

// Several types share a position, so the current choices pick among them. Position 9, for
// instance, is DFBETAS for an ordinary model and one of the covariance graphs for a random one.
int OoDiagGraphData::GraphTypeAtPosition(int position) const {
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

// The way back from GraphTypeAtPosition, but variants fall together: types 10, 12 and 13 all give
// 9, and going forward again may return another of them. An unknown type gives position 0.
int OoDiagGraphData::PositionOfGraphType(int type) {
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

// Needs externally studentized values in the chosen set, and leaves out internally studentized
// residuals. Of the types 0 to 4 and the factor graph it accepts, predicted against actual is
// included although it plots no residuals.
bool OoDiagGraphData::ShowsLimits() const {
  const int t = GetCurrentGraphType();
  return ChosenFlags().limits && residualKind != 1 && ((t >= 0 && t <= 4) || t == kDiagResVsFactor);
}

// Returns an entry for each type with a record, empty when its series has no name. Saving and
// loading can therefore use at() for these types without a check, and skip the empty names.
std::map<int, std::string> OoDiagGraphData::GetAxisKeyNames(bool xAxis) {
  const std::map<int, std::string> series = GraphSeriesNames();
  std::map<int, std::string> names;
  for (int t = 0; t < kAxisTypeCount; ++t) {
    const auto it = series.find(xAxis ? XAxisSeries(t) : YAxisSeries(t));
    names[t] = it == series.end() ? std::string() : it->second;
  }
  if (xAxis) {
    // These replace series names that also occur on the other axis: type 0 on x shares its series
    // with y of types 1, 2 and 6, and type 1 on x with y of types 3 and 4. Loading compares each
    // saved name with both axes, so a common name would fill a record on each.
    names[0] = "normalStudResiduals";
    names[1] = "predictedX";
  } else {
    names[1] = "predictedY";
  }
  return names;
}

// On the normal plot the x axis counts as a residual axis for kinds 0 and 1 only; with kind 2 it
// uses the record of its type. The y axis of the three residual graphs counts for every kind.
bool OoDiagGraphData::IsResidualAxis(bool xAxis) const {
  const int t = GetCurrentGraphType();
  if (xAxis) return t == kDiagNormalProb && (residualKind == 0 || residualKind == 1);
  return t == kDiagResVsPred || t == kDiagResVsRun || t == kDiagResVsFactor;
}

// Picks the record that the getters read and the setters write. Residual axes share one record for
// raw and one for studentized residuals, so a range set on one residual graph also holds on the
// others. Returns null for a type without a record, such as the case statistics.
const OoAxisSettings* OoDiagGraphData::AxisRecord(bool xAxis) const {
  if (IsResidualAxis(xAxis)) return residualKind == 0 ? &rawAxis : &studentizedAxis;
  const int t = GetCurrentGraphType();
  if (t < 0 || t >= kAxisTypeCount) return nullptr;
  return &(xAxis ? xAxes : yAxes)[static_cast<std::size_t>(t)];
}

OoAxisSettings* OoDiagGraphData::AxisRecord(bool xAxis) {
  // Dropping const is sound here because the object itself is not const in this overload.
  return const_cast<OoAxisSettings*>(static_cast<const OoDiagGraphData*>(this)->AxisRecord(xAxis));
}

OoAxisSettings OoDiagGraphData::GetXAxisSettings() const {
  const OoAxisSettings* record = AxisRecord(true);
  return record == nullptr ? OoAxisSettings() : *record;
}

OoAxisSettings OoDiagGraphData::GetYAxisSettings() const {
  const OoAxisSettings* record = AxisRecord(false);
  return record == nullptr ? OoAxisSettings() : *record;
}

void OoDiagGraphData::SetXAxisSettings(const OoAxisSettings& settings) {
  // With no record for the shown type the settings are dropped.
  if (OoAxisSettings* record = AxisRecord(true)) *record = settings;
}

void OoDiagGraphData::SetYAxisSettings(const OoAxisSettings& settings) {
  if (OoAxisSettings* record = AxisRecord(false)) *record = settings;
}

// Brings the stored record up to date with the graph's data range and returns a copy of it. A type
// without a record gets settings made on the spot, which are not kept.
OoAxisSettings OoDiagGraphData::AxisSettingsFor(bool xAxis, const OoFloatRange& dataRange, const OoFormat& format,
                                                int axisKind, bool reset) {
  const char* title = xAxis ? "X Axis" : "Y Axis";
  OoAxisSettings* record = AxisRecord(xAxis);
  if (record == nullptr) return OoAxisSettings(title, dataRange, MakeFormatFilter(format), axisKind, false);
  const bool residual = IsResidualAxis(xAxis);
  // First use: title, kind and format are filled in once and later calls leave them alone.
  // Residual axes are marked as response axes whatever kind the caller passes.
  if (record->IsUnset()) {
    record->title = title;
    record->axisKind = residual ? kAxisResponse : axisKind;
    record->SetFilter(MakeFormatFilter(format), false);
  }
  // Read before the new default range is set, so the answer concerns the record as it was left and
  // not its distance from the new data.
  const bool changed = record->IsChanged(false);
  record->SetDefaultRange(dataRange);
  // A record without a range always takes the defaults. An unchanged one follows the new data on a
  // residual axis or when the caller asks for a reset, while a changed range is kept even then.
  if (record->HasMissingRange() || ((reset || residual) && !changed)) record->ResetToDefaults();
  return *record;
}

OoAxisSettings OoDiagGraphData::GetXAxisSettingsFor(const OoFloatRange& dataRange, const OoFormat& format, int axisKind,
                                                    bool reset) {
  return AxisSettingsFor(true, dataRange, format, axisKind, reset);
}

OoAxisSettings OoDiagGraphData::GetYAxisSettingsFor(const OoFloatRange& dataRange, const OoFormat& format, int axisKind,
                                                    bool reset) {
  return AxisSettingsFor(false, dataRange, format, axisKind, reset);
}

// Covers the records per type; the shared residual records and the factor x axes keep their
// settings.
void OoDiagGraphData::ResetAxes() {
  for (OoAxisSettings& record : xAxes) record.ResetToDefaults();
  for (OoAxisSettings& record : yAxes) record.ResetToDefaults();
}

// Writes only records that were changed, so a record that is absent on loading simply keeps its
// present state.
void OoDiagGraphData::SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const {
  if (!xml) return;
  if (studentizedAxis.IsChanged(true)) studentizedAxis.SaveXml(*xml, kStudentizedAxisType, -1, false);
  if (rawAxis.IsChanged(true)) rawAxis.SaveXml(*xml, kRawAxisType, -1, false);
  const std::map<int, std::string> xNames = GetAxisKeyNames(true);
  const std::map<int, std::string> yNames = GetAxisKeyNames(false);
  for (int t = 0; t < kAxisTypeCount; ++t) {
    const std::size_t k = static_cast<std::size_t>(t);
    // The same rule as IsResidualAxis, applied to each type and not just the current one. These
    // axes are already written above from the shared records, and their own records are not in
    // use.
    const bool residualX = t == kDiagNormalProb && (residualKind == 0 || residualKind == 1);
    const bool residualY = t == kDiagResVsPred || t == kDiagResVsRun || t == kDiagResVsFactor;
    if (!residualX && !xNames.at(t).empty() && k < xAxes.size() && xAxes[k].IsChanged(true))
      xAxes[k].SaveXml(*xml, xNames.at(t), -1, false);
    if (!residualY && !yNames.at(t).empty() && k < yAxes.size() && yAxes[k].IsChanged(true))
      yAxes[k].SaveXml(*xml, yNames.at(t), -1, false);
  }
  // The position in the list is saved as the index, which LoadSettings uses to find the entry
  // again.
  for (std::size_t k = 0; k < factorXAxes.size(); ++k)
    if (factorXAxes[k].IsChanged(true)) factorXAxes[k].SaveXml(*xml, kFactorAxisType, static_cast<int>(k), false);
  SaveColorBy(*xml);
}

void OoDiagGraphData::SaveColorBy(OoXmlMarkup& xml) const {
  // Columns never built from the design place no column: the choice read
  // earlier, else the response's own, which a refresh would show.
  const bool built = !columns.names.empty();
  // A kind below 0 means that no choice has been read or made.
  if (!built && colorByChoice.kind >= 0) {
    OoGraphColumnList::WriteColorBy(xml, colorByChoice);
  } else if (!built && GetResponse() >= 0) {
    OoGraphColumnList::WriteColorBy(xml, OoColorByChoice{kGraphColumnResponse, GetResponse()});
  } else {
    columns.SaveColorBy(xml, colorByColumn);
  }
}

// Counts the entries of the factor choice: three factors with blocks and varied groups give 5, so
// valid entries are 0 to 4.
int OoDiagGraphData::CountFactorEntries() const {
  const int factors = design != nullptr ? design->GetFactorCount(true) : 0;
  return factors + (hasBlocks ? 1 : 0) + (groupsVary ? 1 : 0);
}

// The design and the block and group flags should be in place first, because they bound the factor
// entries that are accepted. Elements with an unknown type match nothing and are ignored.
void OoDiagGraphData::LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) {
  if (!xml) return;
  const std::map<int, std::string> xNames = GetAxisKeyNames(true);
  const std::map<int, std::string> yNames = GetAxisKeyNames(false);
  const int entries = CountFactorEntries();
  // The search moves forward from the current position, so it has to start from the beginning.
  xml->ResetMainPos();
  while (xml->FindElem(GetXmlName(kXmlAxis))) {
    const std::string type = xml->GetAttrib(GetXmlName(kXmlAxisType));
    if (type == kStudentizedAxisType) studentizedAxis.LoadXml(*xml);
    if (type == kRawAxisType) rawAxis.LoadXml(*xml);
    if (type == kFactorAxisType) {
      // Without an index the element cannot be assigned to a factor and is skipped.
      if (!HasXmlAttribute(*xml, kXmlAxisIndex)) continue;
      const std::int32_t index = ReadXmlInt(*xml, kXmlAxisIndex, false);
      // Only the entries of the factor choice have records.
      if (index < 0 || index >= entries) continue;
      const std::size_t k = static_cast<std::size_t>(index);
      // The list grows as needed: index 2 on an empty list makes three entries, the first two with
      // default settings.
      if (factorXAxes.size() <= k) factorXAxes.resize(k + 1);
      factorXAxes[k].LoadXml(*xml);
    }
    // A name several types share lands on the lowest of them.
    for (int t = 0; t < kAxisTypeCount; ++t)
      if (!xNames.at(t).empty() && xNames.at(t) == type) {
        xAxes[static_cast<std::size_t>(t)].LoadXml(*xml);
        break;
      }
    for (int t = 0; t < kAxisTypeCount; ++t)
      if (!yNames.at(t).empty() && yNames.at(t) == type) {
        yAxes[static_cast<std::size_t>(t)].LoadXml(*xml);
        break;
      }
  }
  // The loop has run to the end of the elements, so the position is set back before the colour
  // choice is looked for.
  xml->ResetMainPos();
  const OoColorByChoice read = OoGraphColumnList::ReadColorBy(*xml);
  // A file without a colour choice leaves the present one. The choice is kept along with the
  // column, so that Refresh can find its column once the list is built.
  if (read.kind >= 0) colorByChoice = read;
  colorByColumn = columns.ColumnOf(read, colorByColumn);
}
