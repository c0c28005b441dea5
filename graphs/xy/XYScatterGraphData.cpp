/*
 * Keeps the axis records of a plot of design columns and moves them to and from XML. A column
 * index is turned by the column list into a factor or response number, and records are stored
 * under that number, or under the column index for other design columns. The axis getters create
 * or update the stored record for the data to be plotted and return a copy, so an edit lasts only
 * when it comes back through SetAxisSettings. The column list has to match the design before
 * records are refreshed, saved or loaded, since these steps all translate or check numbers through
 * it.
 */
#include "graphs/xy/XYScatterGraphData.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlNames.h"

namespace {

// Vocabulary ids of the saved state.
constexpr int kXmlAxis = 565;
constexpr int kXmlAxisType = 566;
constexpr int kXmlAxisIndex = 567;

// Written by SaveSettings and compared by LoadSettings. If one of these words changes, axis
// elements saved with the old word are skipped on loading.
constexpr const char* kFactorAxisType = "factor";
constexpr const char* kResponseAxisType = "response";

// Text element whose index is a column of the list.
constexpr int kTextColumn = 16;

// Grows the list as needed: index 4 on a list of two makes it five long, the new records being
// default ones. The index must not be negative, as the cast would turn it into a huge size;
// callers check first. Growing can move the records, so a reference from an earlier call may no
// longer hold.
OoAxisSettings& RecordAt(std::vector<OoAxisSettings>& records, int index) {
  const std::size_t k = static_cast<std::size_t>(index);
  if (records.size() <= k) records.resize(k + 1);
  return records[k];
}

}  // namespace

XYScatterGraphData::XYScatterGraphData(const OoDesign& design) {
  SetViewKind(kGraphViewColumns);
  columns.Build(design);
}

// Members not named here take their initial values from the class, the three lists of axis records
// included. A new field that should survive a copy has to be added to this list.
XYScatterGraphData::XYScatterGraphData(const XYScatterGraphData& other)
    : OoGraphData(other),
      selectedPoint(other.selectedPoint),
      viewFlagKept(other.viewFlagKept),
      xColumn(other.xColumn),
      yColumn(other.yColumn),
      colorByColumn(other.colorByColumn),
      loessLegend(other.loessLegend),
      loessShown(other.loessShown),
      loessBandwidth(other.loessBandwidth),
      columns(other.columns) {}

OoGraphTextKey XYScatterGraphData::GetTextKey(int element, int index, int) const {
  int column = 0;
  switch (element) {
    case kTextXAxis:
      column = xColumn;
      break;
    case kTextYAxis:
      column = yColumn;
      break;
    case kTextColumn:
      column = index;
      break;
    case kTextProgramName:
      return {kSeriesProgramName, 0};
    default:
      return {kSeriesUnknown, -1};
  }
  // Series numbers are 1-based while factor and response indexes are 0-based: factor index 2 gives
  // {kSeriesFactor, 3}. A column that yields neither index falls through to its design column
  // kind.
  if (columns.IsFactorColumn(column, false) && columns.ToFactorIndex(column) >= 0)
    return {kSeriesFactor, columns.ToFactorIndex(column) + 1};
  if (columns.IsResponseColumn(column) && columns.ToResponseIndex(column) >= 0)
    return {kSeriesResponse, columns.ToResponseIndex(column) + 1};
  return {kSeriesDesignColumn, columns.GetKind(column)};
}

void XYScatterGraphData::Refresh(const OoDesign& design) {
  // Comes first because the index lookups in the loop read the rebuilt list.
  columns.Build(design);
  for (int i = 0; i < static_cast<int>(columns.names.size()); ++i) {
    OoAxisSettings* record = nullptr;
    const int factor = columns.ToFactorIndex(i);
    const int response = columns.ToResponseIndex(i);
    if (factor >= 0 && static_cast<std::size_t>(factor) < factorAxes.size())
      record = &factorAxes[static_cast<std::size_t>(factor)];
    if (response >= 0 && static_cast<std::size_t>(response) < responseAxes.size())
      record = &responseAxes[static_cast<std::size_t>(response)];
    // Only records that already exist are relabelled. Columns never plotted, and plain design
    // columns, have none to update here.
    if (record == nullptr) continue;
    record->label = GetText(kTextColumn, i);
    record->defaultLabel = GetDefaultText(kTextColumn, i);
  }
}

// Sets up the factor's record on first use, otherwise brings it up to date, and returns a copy.
// The stored record keeps the changes made here for the next call.
OoAxisSettings XYScatterGraphData::GetFactorAxisSettings(int factorNumber, const OoFactor& factor,
                                                         const OoFloatRange& dataRange) {
  if (factorNumber < 0) return OoAxisSettings();
  OoAxisSettings& record = RecordAt(factorAxes, factorNumber);
  if (record.IsUnset()) {
    record.title = "X Axis";
    record.SetFilter(factor.MakeFilter(), record.formatSet);
    if (factor.IsCategoric()) record.ResetToDefaults();
    record.axisKind = factor.IsMixture() ? kAxisMixtureComponent : kAxisFactor;
  } else {
    // The filter reads the factor it was made from: a kept record takes one
    // of the factor as it is now (the design's factors may have been
    // replaced since), keeping its format.
    record.SetFilter(factor.MakeFilter(), true);
  }
  // Read before the new default range goes in, so that it tells about the record as it was stored.
  const bool changed = record.IsChanged(false);
  record.SetDefaultRange(dataRange);
  const int coding = factor.GetDisplayCoding();
  // A new coding resets an unedited record, since its range was in the old units, while an edited
  // one keeps its settings. A missing range forces the reset in either case.
  if (record.HasMissingRange() || (coding != record.coding && !changed)) record.ResetToDefaults();
  record.coding = coding;
  // One tick per level: a factor of three levels has 2 degrees of freedom and gets 3 ticks.
  if (factor.IsCategoric()) record.tickCount = factor.GetDegreesOfFreedom(true) + 1;
  return record;
}

// Works like the factor version, but takes the filter from the caller and does not read the
// response itself.
OoAxisSettings XYScatterGraphData::GetResponseAxisSettings(int responseNumber, const OoResponse&,
                                                           const OoRef<OoFilter>& filter,
                                                           const OoFloatRange& dataRange) {
  if (responseNumber < 0) return OoAxisSettings();
  OoAxisSettings& record = RecordAt(responseAxes, responseNumber);
  if (record.IsUnset()) {
    record.title = "X Axis";
    record.SetFilter(filter, false);
    record.axisKind = kAxisResponse;
  } else {
    record.SetFilter(filter, true);
  }
  const bool changed = record.IsChanged(false);
  record.SetDefaultRange(dataRange);
  // An unedited response axis follows the data range on every call, not just after a change of
  // coding as a factor axis does. An edited one is reset only when its range is missing.
  if (record.HasMissingRange() || !changed) record.ResetToDefaults();
  return record;
}

OoAxisSettings XYScatterGraphData::GetDesignColumnAxisSettings(int column, const OoFloatRange& dataRange) {
  if (column < 0) return OoAxisSettings();
  OoAxisSettings& record = RecordAt(designColumnAxes, column);
  // Set up once, while the range is missing. After that the record is returned as stored and
  // dataRange has no effect.
  if (record.HasMissingRange())
    record = OoAxisSettings("X Axis", dataRange, dataRange, 5, 5, MakeFormatFilter(OoFormat(0, OoFormat::kFixed)),
                            kAxisFactor);
  return record;
}

void XYScatterGraphData::SetAxisSettings(int column, const OoAxisSettings& settings) {
  const int factor = columns.ToFactorIndex(column);
  const int response = columns.ToResponseIndex(column);
  if (factor >= 0) {
    RecordAt(factorAxes, factor) = settings;
  } else if (response >= 0) {
    RecordAt(responseAxes, response) = settings;
  } else if (column >= 0) {
    RecordAt(designColumnAxes, column) = settings;
  }
}

void XYScatterGraphData::SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const {
  if (!xml) return;
  columns.SaveColorBy(*xml, colorByColumn);
  // Going through the columns limits saving to axes whose factor or response is in the list now.
  // Records of plain design columns are not written.
  for (int i = 0; i < static_cast<int>(columns.names.size()); ++i) {
    const int factor = columns.ToFactorIndex(i);
    const int response = columns.ToResponseIndex(i);
    if (factor >= 0 && static_cast<std::size_t>(factor) < factorAxes.size()) {
      const OoAxisSettings& record = factorAxes[static_cast<std::size_t>(factor)];
      // A categoric factor's axis shows its levels and is never saved.
      const bool choices = record.filter && record.filter->HasChoices();
      if (record.IsChanged(true) && !choices) record.SaveXml(*xml, kFactorAxisType, factor, false);
    } else if (response >= 0 && static_cast<std::size_t>(response) < responseAxes.size()) {
      const OoAxisSettings& record = responseAxes[static_cast<std::size_t>(response)];
      if (record.IsChanged(true)) record.SaveXml(*xml, kResponseAxisType, response, false);
    }
  }
}

void XYScatterGraphData::LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) {
  if (!xml) return;
  xml->ResetMainPos();
  colorByColumn = columns.LoadColorBy(*xml, colorByColumn);
  // The search for axis elements runs forward from the current position, which reading the
  // colour-by column may have moved.
  xml->ResetMainPos();
  while (xml->FindElem(GetXmlName(kXmlAxis))) {
    // Skipped before the index is read, so a missing attribute cannot pass for a number.
    if (!HasXmlAttribute(*xml, kXmlAxisIndex)) continue;
    const std::string type = xml->GetAttrib(GetXmlName(kXmlAxisType));
    const std::int32_t index = ReadXmlInt(*xml, kXmlAxisIndex, false);
    // Only the design's own factors and responses have records.
    if (type == kFactorAxisType && index >= 0 && index < columns.factorCount) {
      // May create the record ahead of the first GetFactorAxisSettings call, which then finds the
      // loaded values in it.
      RecordAt(factorAxes, index).LoadXml(*xml);
    } else if (type == kResponseAxisType && index >= 0 && index < columns.responseCount) {
      RecordAt(responseAxes, index).LoadXml(*xml);
    }
  }
}
