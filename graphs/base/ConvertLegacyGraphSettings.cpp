/*
 * Builds a small XML text from a dictionary of named values. Each group of keys (factors,
 * responses, graph methods, subtitles, diagnostics) is looked up in turn through AddLabel, which
 * appends to the one shared document. The order of the groups is therefore the order of the
 * labels.
 */
#include "graphs/base/ConvertLegacyGraphSettings.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoDictionary.h"
#include "foundation/values/OoValue.h"
#include "graphs/base/OoGraphData.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"

#include <map>

namespace {

constexpr int kXmlGraphSettings = 558;
constexpr int kXmlLabel = 559;
constexpr int kXmlLabelType = 560;
constexpr int kXmlLabelIndex = 561;
// The diagnostics graphs whose titles were kept: 0 to 13.
constexpr int kLegacyDiagnosticsCount = 14;
// Diagnostics titles follow the 18 titles of the other graphs.
constexpr int kDiagnosticsTitleBase = 18;

// A key the dictionary lacks adds no element, so callers can offer each possible key without
// checking first. The attributes go to the element just added.
void AddLabel(OoXmlMarkup& xml, const OoDictionary& dictionary, const std::string& key, const std::string& series,
              int index) {
  OoValue value;
  if (!dictionary.GetValue(key, value)) return;
  xml.AddElem(GetXmlName(kXmlLabel), value.ToString());
  xml.SetAttrib(GetXmlName(kXmlLabelType), series);
  xml.SetAttrib(GetXmlName(kXmlLabelIndex), index);
}

}  // namespace

std::string ConvertLegacyGraphSettings(const OoDictionary& dictionary, const OoDesign& design) {
  const std::map<int, std::string> series = GraphSeriesNames();
  OoXmlMarkup xml;
  xml.AddElem(GetXmlName(kXmlGraphSettings));
  xml.IntoElem();
  // The index follows the factor's place in the design, not the count of labels written: with the
  // second of three factors held constant, the labels carry 1 and 3.
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor* factor = design.GetFactor(i);
    if (factor != nullptr && !factor->IsHeldConstant())
      AddLabel(xml, dictionary, factor->name, series.at(kSeriesFactor), i + 1);
  }
  AddLabel(xml, dictionary, "Desirability", series.at(kSeriesResponse), 0);
  for (int i = 1; i <= design.GetResponseCount(); ++i) {
    const OoResponse* response = design.GetResponse(i - 1);
    if (response != nullptr) AddLabel(xml, dictionary, response->name, series.at(kSeriesResponse), i);
  }
  for (const auto& [method, name] : GraphMethodNames())
    AddLabel(xml, dictionary, "GraphMethod_" + name, series.at(kSeriesTitle), method);
  const int subTitled[] = {kSeriesFactor, kSeriesResponse, kSeriesPredicted};
  // The index is the place in subTitled, not the series number used to find the name.
  for (int i = 0; i < 3; ++i) AddLabel(xml, dictionary, series.at(subTitled[i]) + "Sub", series.at(kSeriesSubTitle), i);
  // Number 0 becomes index 18 and number 13 becomes 31, which keeps them apart from the graph
  // method titles of the same series.
  for (const auto& [number, name] : DiagnosticGraphNames())
    if (number < kLegacyDiagnosticsCount)
      AddLabel(xml, dictionary, name, series.at(kSeriesTitle), kDiagnosticsTitleBase + number);
  return xml.GetDoc();
}
