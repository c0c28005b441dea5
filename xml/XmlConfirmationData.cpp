// The confirmationData section of the XML design document: the confirmation
// table's significance level and interval side, and one runData element per
// data set with its factor settings and the observations of every response.
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

namespace {

constexpr int kXmlConfirmationData = 628;
constexpr int kXmlRunData = 629;
constexpr int kXmlNumRuns = 630;
constexpr int kXmlRunId = 631;
constexpr int kXmlFactorData = 632;
constexpr int kXmlActualValue = 633;
constexpr int kXmlResponseData = 634;
constexpr int kXmlResponseName = 635;
constexpr int kXmlResponseValue = 636;
constexpr int kXmlAlpha = 637;
constexpr int kXmlIntervalBound = 638;
constexpr int kXmlCodedValue = 366;

// A numRuns beyond this is taken as damage, not as a count of observations.
constexpr int kMostConfirmationRuns = 100000;

// The number of a value element's text: "Missing" in any case, an empty or
// unreadable text give the missing value.
double ReadValueText(const std::string& text) {
  if (boost::algorithm::iequals(text, "MISSING")) return kMissingValue;
  return OoValue(text).ToDouble();
}

// The stored count of observation rows; -1 when the text is no count that
// can be trusted (unreadable, negative or implausibly large).
int ReadRunCount(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || value < 0 || value > kMostConfirmationRuns) return -1;
  return value;
}

// The values of the child elements of the current child that carry the id,
// as numbers (the child position is kept).
OoFloatArray ReadValues(OoXmlMarkup& doc, int id) {
  OoFloatArray values;
  doc.IntoElem();
  while (XmlFindChildElem(doc, id)) values.push_back(ReadValueText(XmlGetChildData(doc)));
  doc.OutOfElem();
  return values;
}

// The point of a factorData element (the current child): its codedValue
// children, else its actualValue children converted.
OoFloatArray ReadPoint(OoXmlMarkup& doc, const ConfirmationActualToCoded& actualToCoded) {
  OoFloatArray point = ReadValues(doc, kXmlCodedValue);
  if (!point.empty()) return point;
  const OoFloatArray actual = ReadValues(doc, kXmlActualValue);
  for (std::size_t i = 0; i < actual.size(); ++i)
    point.push_back(actualToCoded ? actualToCoded(static_cast<int>(i), actual[i]) : actual[i]);
  return point;
}

void WriteDataSet(const OoConfirmationDataTable& table, const OoConfirmationData& set, OoXmlMarkup& doc) {
  std::size_t longest = 0;
  for (const OoFloatArray& row : set.values) longest = std::max(longest, row.size());
  XmlAddChildElem(doc, kXmlRunData);
  XmlSetChildAttribInt(doc, kXmlNumRuns, static_cast<int>(longest));
  XmlSetChildAttribInt(doc, kXmlRunId, set.id);
  doc.IntoElem();
  XmlAddChildElem(doc, kXmlFactorData);
  doc.IntoElem();
  for (double x : set.point) XmlAddChildElemText(doc, kXmlCodedValue, FormatXmlNumber(x));
  doc.OutOfElem();
  const std::vector<OoStringArray>& headers = table.GetHeaderLines();
  for (std::size_t i = 0; i < set.values.size(); ++i) {
    XmlAddChildElem(doc, kXmlResponseData);
    if (i < headers.size() && !headers[i].empty() && !headers[i][0].empty())
      XmlSetChildAttrib(doc, kXmlResponseName, headers[i][0]);
    doc.IntoElem();
    // Observations keep every digit typed; a missing one is an empty element.
    for (double y : set.values[i]) XmlAddChildElemText(doc, kXmlResponseValue, IsMissing(y) ? "" : FormatXmlNumber(y));
    doc.OutOfElem();
  }
  doc.OutOfElem();
}

}  // namespace

void WriteConfirmationDataXml(const OoConfirmationDataTable& table, OoXmlMarkup& doc) {
  // Stored sets are written even when the grid shows none (a table read from
  // a file shows no set until a point is chosen), so a save loses nothing. A
  // grid sized to the responses with no set stored (a first visit of the
  // view) writes nothing: its cells hold nothing to keep.
  const bool hasSets = !table.GetDataSets().empty();
  if (!hasSets && IsMissing(table.GetAlpha()) && table.GetSide() == 3) return;
  XmlAddChildElem(doc, kXmlConfirmationData);
  if (!IsMissing(table.GetAlpha())) XmlSetChildAttrib(doc, kXmlAlpha, FormatXmlNumber(table.GetAlpha()));
  if (table.GetSide() != 3) XmlSetChildAttrib(doc, kXmlIntervalBound, BoundSideName(table.GetSide()));
  if (!hasSets) return;
  doc.IntoElem();
  for (const OoConfirmationData& set : table.GetDataSets()) WriteDataSet(table, set, doc);
  doc.OutOfElem();
}

void ReadConfirmationDataXml(OoConfirmationDataTable& table, OoXmlMarkup& doc,
                             const ConfirmationActualToCoded& actualToCoded) {
  int carriedRows = table.GetRowCount();
  table.ClearDataSets();
  if (!XmlFindChildElem(doc, kXmlConfirmationData)) return;
  table.SetAlpha(ReadXmlDouble(doc, kXmlAlpha, true));
  const std::string bound = XmlGetChildAttrib(doc, kXmlIntervalBound);
  for (int side = 0; side <= 3; ++side)
    if (!bound.empty() && bound == BoundSideName(side)) table.SetSide(side);

  doc.IntoElem();
  while (XmlFindChildElem(doc, kXmlRunData)) {
    const std::string numRuns = XmlGetChildAttrib(doc, kXmlNumRuns);
    if (!numRuns.empty() && ReadRunCount(numRuns) >= 0) carriedRows = ReadRunCount(numRuns);
    OoConfirmationData set;
    set.id = ReadXmlInt(doc, kXmlRunId, true);
    doc.IntoElem();
    if (XmlFindChildElem(doc, kXmlFactorData)) set.point = ReadPoint(doc, actualToCoded);
    OoStringArray names;
    std::vector<OoFloatArray> rows;
    std::size_t longest = 0;
    while (XmlFindChildElem(doc, kXmlResponseData)) {
      names.push_back(XmlGetChildAttrib(doc, kXmlResponseName));
      rows.push_back(ReadValues(doc, kXmlResponseValue));
      longest = std::max(longest, rows.back().size());
    }
    doc.OutOfElem();
    const std::size_t length = std::max(static_cast<std::size_t>(std::max(carriedRows, 0)), longest);
    carriedRows = static_cast<int>(length);
    set.values = OoFloatArrayArray(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      OoFloatArray& values = set.values[i];
      values.assign(length, kMissingValue);
      std::copy(rows[i].begin(), rows[i].end(), values.begin());
    }
    table.SetHeaderLines(names);
    table.AppendDataSet(std::move(set));
  }
  doc.OutOfElem();
}
