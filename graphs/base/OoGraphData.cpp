/*
 * Keeps the texts of a graph under keys built by GetTextKey, and writes and reads them with the
 * graph's settings as XML. Each text carries a changed mark, which decides whether it still
 * follows its default and whether it is saved. Series and view kinds are stored by name, so the
 * name tables serve writing and reading alike. The XML functions share one markup object and work
 * from its current position, so the order of their calls matters.
 */
#include "graphs/base/OoGraphData.h"

#include "foundation/values/OoValue.h"
#include "preferences/store/OoXmlMarkup.h"
#include "preferences/store/XmlNameMaps.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlNames.h"

#include <algorithm>
#include <cctype>

namespace {

// Vocabulary ids of the graph state.
constexpr int kXmlGraphSettings = 558;
constexpr int kXmlLabel = 559;
constexpr int kXmlLabelType = 560;
constexpr int kXmlLabelIndex = 561;
constexpr int kXmlGraphArea = 562;
constexpr int kXmlGraphAreaName = 563;
constexpr int kXmlGraphAreaIndex = 564;

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  // The characters are taken as unsigned because std::tolower is undefined for negative values
  // other than EOF.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The view kind of a graph area's name, -1 for none.
int ViewKindOfName(const std::string& name) {
  // Mirrors GraphViewKindName, which writes the column view as an empty name.
  if (name.empty()) return kGraphViewColumns;
  for (const auto& [kindName, kind] : ParseReportKindMap())
    if (EqualsIgnoringCase(kindName, name)) return kind;
  return -1;
}

}  // namespace

OoGraphData::~OoGraphData() = default;

OoGraphTextElement& OoGraphData::Element(int element, int index, int level) {
  // Indexing the map adds a missing entry, so even the getters can make texts grow; that is why
  // they are not const.
  return texts[GetTextKey(element, index, level)];
}

std::string OoGraphData::GetText(int element, int index, int level) { return Element(element, index, level).text; }

std::string OoGraphData::GetDefaultText(int element, int index, int level) {
  return Element(element, index, level).defaultText;
}

void OoGraphData::SetDefaultText(int element, const std::string& text, int index, int level) {
  OoGraphTextElement& e = Element(element, index, level);
  e.defaultText = text;
  // A changed text survives a new default. With default "A" and text set to "B", a new default "C"
  // leaves "B" showing and only replaces defaultText.
  if (!e.changed) e.text = text;
}

void OoGraphData::SetText(int element, const std::string& text, int index, int level) {
  OoGraphTextElement& e = Element(element, index, level);
  e.text = text;
  // The mark is only ever switched on here: setting the text back to its default later leaves it
  // marked, and so still saved and no longer following new defaults.
  if (!e.changed && text != e.defaultText) e.changed = true;
}

std::map<int, std::string> GraphMethodNames() {
  return {{0, "Trace"},         {1, "Perturbation"},    {2, "OneFactor"},   {3, "AllFactors"},
          {4, "Contour"},       {5, "RealContour"},     {6, "CombinedMix"}, {7, "3D"},
          {8, "3DMixMix"},      {9, "3DMixMixProc"},    {10, "Cube"},       {11, "Interaction"},
          {12, "TwoFactorMix"}, {13, "ContourMixProc"}, {14, "FDS"},        {15, "PredVsActual"},
          {16, "SimpleSample"}};
}

std::map<int, std::string> DiagnosticGraphNames() {
  return {{0, "NormalProb"},       {1, "ResVsPred"},           {2, "ResVsRun"},
          {3, "ActualVsPred"},     {4, "ActualVsPredUntrans"}, {5, "BoxCox"},
          {6, "ResVsFactor"},      {7, "CooksDistance"},       {8, "Leverage"},
          {9, "RunsVsDFFITS"},     {10, "RunsVsDFBETAS"},      {11, "CooksDistanceRandom"},
          {12, "CovarianceRatio"}, {13, "CovarianceTrace"},    {14, "CaseStatistics"}};
}

// These names are written as label types and looked up again on reading, so renaming one cuts off
// the labels already saved under the old name. The numbers are the first half of a text key.
std::map<int, std::string> GraphSeriesNames() {
  return {{0, "factor"},
          {1, "response"},
          {2, "transformedResponse"},
          {3, "stdError"},
          {4, "poe"},
          {5, "title"},
          {6, "subTitle"},
          {7, "resVsFactorTitle"},
          {8, "traceTitle"},
          {9, "deviation"},
          {10, "normal"},
          {11, "effect"},
          {12, "rank"},
          {13, "residuals"},
          {14, "predicted"},
          {15, "actual"},
          {16, "logResidualSS"},
          {17, "lambda"},
          {18, "leverage"},
          {19, "dffits"},
          {20, "dfbetas"},
          {21, "cooksDistance"},
          {22, "designColumn"},
          {23, "fds"},
          {24, "factorLevel"},
          {25, "limit"},
          {26, "programName"},
          {27, "cooksDistanceRandom"},
          {30, "Undefined"},
          {31, "Unknown"}};
}

// Numbers 14 and 16 have no entry, and OoGraph::GetTextElementName answers an empty string for
// them.
std::map<int, std::string> GraphTextElementNames() {
  return {{0, "title"},         {1, "subTitle"}, {2, "factorLevel"}, {3, "xAxis"},      {4, "x2Axis"},
          {5, "yAxis"},         {6, "y2Axis"},   {7, "zAxis"},       {8, "cubeCorner"}, {9, "contour"},
          {10, "contourPoint"}, {11, "mixLow"},  {12, "mixHigh"},    {13, "warning"},   {15, "programName"}};
}

std::string GraphViewKindName(int viewKind) {
  if (viewKind == kGraphViewColumns) return std::string();
  const std::map<int, std::string> names = ReportKindNameMap();
  const auto found = names.find(viewKind);
  return found == names.end() ? std::string() : found->second;
}

void OoGraphData::WriteGraphAreaStart(OoXmlMarkup& xml, int viewKind, int response) {
  xml.AddElem(GetXmlName(kXmlGraphArea));
  xml.SetAttrib(GetXmlName(kXmlGraphAreaName), GraphViewKindName(viewKind));
  // A negative response writes no index at all; ReadXmlState relies on this to recognise the area
  // of a data without a response.
  if (response >= 0) xml.SetAttrib(GetXmlName(kXmlGraphAreaIndex), response);
  // Steps into the new area so that the labels and settings written next become its children.
  xml.IntoElem();
}

bool OoGraphData::FindGraphArea(OoXmlMarkup& xml, int viewKind, int response) {
  // Starts over from the top wherever the markup stood. On success the position is on the matching
  // area, not inside it, so the caller must still call IntoElem.
  xml.ResetPos();
  if (!xml.FindElem(GetXmlName(kXmlGraphSettings))) return false;
  xml.IntoElem();
  while (xml.FindElem(GetXmlName(kXmlGraphArea))) {
    if (ViewKindOfName(xml.GetAttrib(GetXmlName(kXmlGraphAreaName))) != viewKind) continue;
    // A missing index counts as 0, so such an area matches response 0 as well as -1, which accepts
    // any index.
    const int index = HasXmlAttribute(xml, kXmlGraphAreaIndex) ? ReadXmlInt(xml, kXmlGraphAreaIndex, false) : 0;
    if (response == -1 || index == response) return true;
  }
  return false;
}

void OoGraphData::WriteGraphLabels(OoXmlMarkup& xml) const {
  const std::map<int, std::string> series = GraphSeriesNames();
  for (const auto& [key, element] : texts) {
    if (!element.changed) continue;
    xml.AddElem(GetXmlName(kXmlLabel), element.text);
    const auto name = series.find(key.first);
    xml.SetAttrib(GetXmlName(kXmlLabelType), name == series.end() ? std::string() : name->second);
    xml.SetAttrib(GetXmlName(kXmlLabelIndex), key.second);
  }
}

void OoGraphData::ReadGraphLabels(OoXmlMarkup& xml) {
  std::map<std::string, int> seriesOfName;
  // Turns the table round, from name to number, for looking up the stored label types.
  for (const auto& [series, name] : GraphSeriesNames()) seriesOfName.emplace(name, series);
  while (xml.FindElem(GetXmlName(kXmlLabel))) {
    const auto found = seriesOfName.find(xml.GetAttrib(GetXmlName(kXmlLabelType)));
    // Labels with unrecognised types share one series, so among those with the same index the last
    // one read stays.
    const int series = found == seriesOfName.end() ? kSeriesUnknown : found->second;
    const int index = ReadXmlInt(xml, kXmlLabelIndex, false);
    OoGraphTextElement& element = texts[{series, index}];
    element.text = xml.GetData();
    if (!element.changed && element.text != element.defaultText) element.changed = true;
  }
}

std::string OoGraphData::WriteXmlState() const {
  const auto xml = std::make_shared<OoXmlMarkup>();
  // The area must be opened first, since labels and settings go to the current position. The text
  // has the area as its outermost element, whereas ReadXmlState expects it within a graph settings
  // element.
  WriteGraphAreaStart(*xml, GetViewKind(), GetResponse());
  WriteGraphLabels(*xml);
  SaveSettings(xml);
  return xml->GetDoc();
}

bool OoGraphData::ReadXmlState(const std::string& text) {
  const auto xml = std::make_shared<OoXmlMarkup>();
  if (!xml->SetDoc(text)) return false;
  xml->ResetPos();
  if (!xml->FindElem(GetXmlName(kXmlGraphSettings))) return false;
  const bool found = FindGraphArea(*xml, GetViewKind(), GetResponse());
  // A data of no response finds any area of its name; its own has no index.
  const bool own = found && (GetResponse() >= 0 || !HasXmlAttribute(*xml, kXmlGraphAreaIndex));
  // Reading labels moves the position, so the area's place is saved for the return below.
  xml->SavePos("graphArea");
  // Labels beside the areas are read first and those inside the matching area second, so for the
  // same key the area's own text wins.
  ReadGraphLabels(*xml);
  // By now the labels beside the areas have been taken over, although the answer is false and the
  // settings stay untouched.
  if (!found) return false;
  xml->RestorePos("graphArea");
  xml->IntoElem();
  ReadGraphLabels(*xml);
  LoadSettings(xml);
  // False does not always mean that nothing was loaded: a data of response -1 that found an area
  // with index 2 has taken its labels and settings, yet answers false.
  return own;
}
