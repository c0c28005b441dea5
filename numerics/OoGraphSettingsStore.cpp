/*
 * Keeps one list of reference lines per graph, keyed by context, graph method and axes, together
 * with one record of FDS graph settings, and moves both to and from XML. Lookups build a key and
 * create the list on a miss; RenumberKeys rebuilds keys when the items they refer to are inserted
 * or deleted. The XML nests graphArea, graph and refLineData, and the code depends on the markup's
 * current position, so each IntoElem is paired with an OutOfElem. LoadFromDocument fills the same
 * map from a name and value dictionary instead.
 */
#include "numerics/OoGraphSettingsStore.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <boost/regex.hpp>

#include "preferences/store/XmlNameMaps.h"
#include "preferences/groups/GraphSettingsNames.h"
#include "preferences/store/OoXmlMarkup.h"

namespace {

std::string NumberText(double x) { return OoValue(x).ToString(); }

// Moves to the child of the current level with that name whose attribute has
// the value (an absent attribute reads as absentValue), adding one at the end
// of the level when none matches; the match becomes the current element.
void FindOrAddElement(OoXmlMarkup& xml, const char* name, const char* attribute, const std::string& value,
                      const std::string& absentValue, bool writeAttribute) {
  // FindElem searches onward from the current position, so without the reset the children already
  // passed would be missed.
  xml.ResetMainPos();
  while (xml.FindElem(name)) {
    std::string text = xml.GetAttrib(attribute);
    if (text.empty()) text = absentValue;
    if (text == value) return;
  }
  xml.ResetMainPos();
  // Runs to the last child, so that the new element lands behind it.
  while (xml.FindElem()) {
  }
  xml.AddElem(name);
  if (writeAttribute) xml.SetAttrib(attribute, value);
}

// "graphArea" of the context name whose "index" is n (absent counts as -1).
void FindOrAddGraphAreaElement(OoXmlMarkup& xml, const std::string& contextName, int n) {
  xml.ResetMainPos();
  while (xml.FindElem("graphArea")) {
    if (xml.GetAttrib("name") != contextName) continue;
    const std::string indexText = xml.GetAttrib("index");
    const int index = indexText.empty() ? -1 : OoValue(indexText).ToInt();
    if (index == n) return;
  }
  xml.ResetMainPos();
  while (xml.FindElem()) {
  }
  xml.AddElem("graphArea");
  xml.SetAttrib("name", contextName);
  // Leaving the attribute out is how -1 is stored; the search above reads an absent index as -1
  // again.
  if (n != -1) xml.SetAttrib("index", n);
}

void FindOrAddGraphElement(OoXmlMarkup& xml, const std::string& methodName) {
  FindOrAddElement(xml, "graph", "method", methodName, std::string(), true);
}

}  // namespace

OoGraphSettingsStore::OoGraphSettingsStore() = default;

OoGraphSettingsStore::~OoGraphSettingsStore() { Clear(); }

void OoGraphSettingsStore::Clear() { lists.clear(); }

// A miss adds an empty list, so this never returns null and even a pure lookup can grow the map;
// WriteRefLines later skips lists that stayed empty. The store owns the list. The pointer survives
// other insertions, but not Clear, a Store under the same key, or the deletion of the item in
// RenumberKeys.
OoRefLineInfo* OoGraphSettingsStore::FindOrCreateRefLines(std::int32_t context, std::int32_t graphMethod,
                                                          const OoGraphSettingsKey::Axes& axes) {
  const OoGraphSettingsKey key(context, graphMethod, axes);
  auto it = lists.find(key);
  if (it == lists.end()) it = lists.emplace(key, std::make_unique<OoRefLineInfo>()).first;
  return it->second.get();
}

OoRefLineInfo* OoGraphSettingsStore::FindRefLines(std::int32_t context, std::int32_t graphMethod, std::int32_t x1Kind,
                                                  std::int32_t x1Index, std::int32_t y1Kind, std::int32_t y1Index) {
  OoGraphSettingsKey::Axes axes = OoGraphSettingsKey::MakeDefaultAxes();
  axes[kDimensionX1] = OoGraphKeyAxis{x1Kind, x1Index, false};
  axes[kDimensionY1] = OoGraphKeyAxis{y1Kind, y1Index, false};
  return FindOrCreateRefLines(context, graphMethod, axes);
}

OoRefLineInfo* OoGraphSettingsStore::FindRefLines(std::int32_t context, std::int32_t graphMethod, bool untransformed,
                                                  std::int32_t responseKind, std::int32_t response,
                                                  const AxisFactors& axisFactors, bool allResponses) {
  return FindOrCreateRefLines(
      context, graphMethod,
      MakeMethodAxes(graphMethod, untransformed, responseKind, response, axisFactors, allResponses));
}

// Builds the axes that tell one graph's list from another's. Y1 is the response unless the method
// says otherwise, and X1 onward hold either one fixed quantity or the chosen factors. Dimensions
// that a method does not use keep their defaults, so differences in the arguments that do not
// matter to it lead to the same key.
OoGraphSettingsKey::Axes OoGraphSettingsStore::MakeMethodAxes(std::int32_t graphMethod, bool untransformed,
                                                              std::int32_t responseKind, std::int32_t response,
                                                              const AxisFactors& axisFactors, bool allResponses) {
  const std::int32_t kind = allResponses ? kAxisKindAllResponses : ResponseKindToGraphQuantity(responseKind);
  const OoGraphKeyAxis responseAxis{kind, response, !untransformed};
  auto factorAxis = [&axisFactors](int slot) {
    return OoGraphKeyAxis{kAxisKindFactor, axisFactors[static_cast<std::size_t>(slot)], false};
  };
  // The number of factor axes X1, X2, ... of each method that shows factors.
  int factorAxes = 0;
  OoGraphKeyAxis y1 = responseAxis;
  OoGraphKeyAxis x1;
  switch (graphMethod) {
    case 0:
    case 1:
      x1 = OoGraphKeyAxis{kAxisKindDeviation, -1, false};
      break;
    case 2:
    case 3:
      factorAxes = 1;
      break;
    case 4:
    case 5:
    case 7:
      // A third factor of -1 means that none is chosen: factors 0, 2, -1 fill X1 and X2 only,
      // while 0, 2, 1 fill X3 as well.
      factorAxes = axisFactors[2] != -1 ? 3 : 2;
      break;
    case 6:
    case 8:
      factorAxes = 4;
      break;
    case 9:
    case 10:
    case 13:
      factorAxes = 3;
      break;
    case 11:
    case 12:
      factorAxes = 2;
      break;
    case 14:
      // The response is not part of this key, so all responses share one list for each setting of
      // untransformed.
      y1 = OoGraphKeyAxis{kAxisKindStandardError, -1, !untransformed};
      x1 = OoGraphKeyAxis{kAxisKindFds, -1, false};
      break;
    case 16:
      x1 = OoGraphKeyAxis{kAxisKindRunOrder, -1, false};
      break;
    default:
      // Other methods get one list per context and method, whatever the response or factors.
      return OoGraphSettingsKey::MakeDefaultAxes();
  }
  OoGraphSettingsKey::Axes axes = OoGraphSettingsKey::MakeDefaultAxes();
  axes[kDimensionY1] = y1;
  if (factorAxes == 0) {
    axes[kDimensionX1] = x1;
  } else {
    // Relies on the X dimensions having consecutive numbers from kDimensionX1.
    for (int slot = 0; slot < factorAxes; ++slot) axes[kDimensionX1 + slot] = factorAxis(slot);
  }
  return axes;
}

// Change 0 shifts the keys from index on, change 1 those from index + 1 on, and change 2 drops the
// lists of the item itself and decrements the rest. Any other change puts the lists back under
// their old keys.
void OoGraphSettingsStore::RenumberKeys(std::int32_t itemKind, std::int32_t change, std::int32_t index) {
  if (itemKind != 0 && itemKind != 1) return;
  // Changed entries wait here until the walk is over. Stored at once, a key going from index 3 to
  // 4 would replace the list still waiting under 4, or be met again later in the walk.
  std::vector<std::pair<OoGraphSettingsKey, std::unique_ptr<OoRefLineInfo>>> moved;
  for (auto it = lists.begin(); it != lists.end();) {
    if (!it->first.RefersToFrom(itemKind, index)) {
      ++it;
      continue;
    }
    OoGraphSettingsKey key = it->first;
    // The list must be moved out before the erase, which would destroy it with its entry.
    std::unique_ptr<OoRefLineInfo> list = std::move(it->second);
    it = lists.erase(it);
    if (change == 0) {
      key.ShiftIndices(itemKind, index);
    } else if (change == 1) {
      key.ShiftIndices(itemKind, index + 1);
    } else if (change == 2) {
      if (key.RefersTo(itemKind, index)) continue;  // the list goes with the item
      key.DecrementIndices(itemKind, index);
    }
    moved.emplace_back(std::move(key), std::move(list));
  }
  for (auto& [key, list] : moved) Store(key, std::move(list));
}

// Takes ownership, and a list already stored under an equal key is destroyed: the last one stored
// wins.
void OoGraphSettingsStore::Store(const OoGraphSettingsKey& key, std::unique_ptr<OoRefLineInfo> list) {
  lists.insert_or_assign(key, std::move(list));
}

// Adds to what the store already holds; call Clear first for a fresh start. Areas and graphs with
// unknown names are skipped before IntoElem, which keeps the levels balanced. The index of a
// graphArea is not read, because each refLineData carries its own axes.
void OoGraphSettingsStore::ReadXml(OoXmlMarkup& xml) {
  if (!xml.FindElem("graphSettings")) return;
  const std::map<int, std::string> contextNames = ReportKindNameMap();
  const std::map<int, std::string> methodNames = GraphTypeNameMap();
  xml.IntoElem();
  while (xml.FindElem("graphArea")) {
    const int context = CodeOfNameNoCase(contextNames, xml.GetAttrib("name"), -1);
    if (context < 0) continue;
    xml.IntoElem();
    while (xml.FindElem("graph")) {
      const int method = CodeOfNameNoCase(methodNames, xml.GetAttrib("method"), -1);
      if (method < 0) continue;
      xml.IntoElem();
      ReadRefLines(xml, context, method);
      // The settings are siblings of the refLineData elements, and both readers reset the
      // position, so neither depends on where the other stopped.
      if (context == kContextEvaluation && method == kMethodFds) ReadFdsSettings(xml);
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  xml.OutOfElem();
}

void OoGraphSettingsStore::ReadRefLines(OoXmlMarkup& xml, std::int32_t context, std::int32_t graphMethod) {
  xml.ResetMainPos();
  while (xml.FindElem("refLineData")) {
    xml.IntoElem();
    OoGraphSettingsKey key(context, graphMethod, OoGraphSettingsKey::MakeDefaultAxes());
    key.ReadAxesXml(xml);
    auto list = std::make_unique<OoRefLineInfo>(xml);
    Store(key, std::move(list));
    xml.OutOfElem();
  }
}

void OoGraphSettingsStore::ReadFdsSettings(OoXmlMarkup& xml) {
  const std::map<int, std::string> errorNames = IntervalColumnNameMap();
  xml.ResetMainPos();
  // Visits every child, whatever the order; tags without a branch, such as refLineData, are passed
  // over. The setters still apply their ranges, so an alpha of 2 in the XML becomes missing.
  while (xml.FindElem()) {
    const std::string tag = xml.GetTagName();
    const double value = OoValue(xml.GetData()).ToDouble();
    if (tag == "sigma") {
      fdsSettings.SetSigma(value);
    } else if (tag == "alpha") {
      fdsSettings.SetAlpha(value);
    } else if (tag == "varianceScale") {
      fdsSettings.SetVarianceScale(value);
    } else if (tag == "population") {
      fdsSettings.SetPopulation(value);
    } else if (tag == "delta") {
      const int type = CodeOfNameNoCase(errorNames, xml.GetAttrib("errorType"), -1);
      if (type >= 0) fdsSettings.SetDelta(type, value);
    }
  }
}

void OoGraphSettingsStore::WriteXml(OoXmlMarkup& xml) const {
  // The line count is asked of the class, not of this store, so it is only a first filter;
  // WriteRefLines checks each list. Once either condition holds, the FDS settings are written too,
  // even when they are all defaults.
  const bool writeLines = !lists.empty() && OoRefLineInfo::GetProcessLineCount() != 0;
  if (!writeLines && !fdsSettings.HasCustomValues()) return;
  if (!xml.FindElem("graphSettings")) xml.AddElem("graphSettings");
  xml.IntoElem();
  if (writeLines) WriteRefLines(xml);
  WriteFdsSettings(xml);
  xml.OutOfElem();
}

void OoGraphSettingsStore::WriteRefLines(OoXmlMarkup& xml) const {
  const std::map<int, std::string> contextNames = ReportKindNameMap();
  const std::map<int, std::string> methodNames = GraphTypeNameMap();
  for (const auto& [key, list] : lists) {
    std::string contextName;
    std::string methodName;
    if (list->GetLineCount() == 0 || !NameOfCode(contextNames, key.GetContext(), contextName) ||
        !NameOfCode(methodNames, key.GetGraphMethod(), methodName)) {
      continue;
    }
    // Only the model context gets an area per Y1 index: index 2 goes to the graphArea with index
    // 2, while the other contexts share one area without an index.
    const int n = key.GetContext() == kContextModel ? key.GetAxis(kDimensionY1).index : -1;
    FindOrAddGraphAreaElement(xml, contextName, n);
    xml.IntoElem();
    FindOrAddGraphElement(xml, methodName);
    xml.IntoElem();
    xml.ResetMainPos();
    while (xml.FindElem()) {
    }
    xml.AddElem("refLineData");
    xml.IntoElem();
    key.WriteAxesXml(xml);
    list->WriteXml(xml);
    // Leaves refLineData, graph and graphArea in turn, so that the next list searches for its area
    // at the top level again.
    xml.OutOfElem();
    xml.OutOfElem();
    xml.OutOfElem();
  }
}

void OoGraphSettingsStore::WriteFdsSettings(OoXmlMarkup& xml) const {
  const std::map<int, std::string> contextNames = ReportKindNameMap();
  const std::map<int, std::string> methodNames = GraphTypeNameMap();
  // Finds the area and graph that WriteRefLines may just have made and appends to them. at throws
  // std::out_of_range if the name maps lack these codes.
  FindOrAddGraphAreaElement(xml, contextNames.at(kContextEvaluation), -1);
  xml.IntoElem();
  FindOrAddGraphElement(xml, methodNames.at(kMethodFds));
  xml.IntoElem();
  xml.ResetMainPos();
  while (xml.FindElem()) {
  }
  xml.AddElem("sigma", NumberText(fdsSettings.GetSigma()));
  // A missing alpha or population is written as the preference in force now, so reading the XML
  // back fixes that number in the record, even if the preference changes later.
  xml.AddElem("alpha", NumberText(GetSignificanceOrDefault(fdsSettings)));
  xml.AddElem("varianceScale", NumberText(fdsSettings.GetVarianceScale()));
  xml.AddElem("population", NumberText(GetToleranceOrDefault(fdsSettings)));
  const std::map<int, std::string> errorNames = IntervalColumnNameMap();
  for (const auto& [type, delta] : fdsSettings.GetDeltas()) {
    std::string typeName;
    if (!NameOfCode(errorNames, type, typeName)) continue;
    xml.AddElem("delta", NumberText(delta));
    // The attribute goes to the delta element added just before, so the two calls must stay
    // together.
    xml.SetAttrib("errorType", typeName);
  }
  xml.OutOfElem();
  xml.OutOfElem();
}

void OoGraphSettingsStore::LoadFromDocument(const std::map<std::string, OoValue>& dictionary, const OoDesign& design) {
  const OoGraphKeyNames names(design);
  static const boost::regex kGraphType(R"(<GraphType ([A-Za-z]+)>)");
  for (const auto& [name, value] : dictionary) {
    // Cheap filter ahead of the XML parsing: names without a GraphType part belong to other
    // settings.
    if (!boost::regex_search(name, kGraphType)) continue;
    const std::string text = value.ToString();
    OoXmlMarkup xml(text);
    std::string lineCount;
    if (xml.FindElem("RefLineInfo")) lineCount = xml.GetAttrib("NumOfRefLines");
    // Only an explicit count of 0 skips the entry here; a text without a RefLineInfo element still
    // goes on to the name check.
    if (lineCount == "0") continue;
    OoGraphSettingsKey key(kContextModel, -1, OoGraphSettingsKey::MakeDefaultAxes());
    // The graph's identity is in the entry's name, not in its text; an entry whose name cannot be
    // parsed is left out.
    if (!names.ParseKey(name, key)) continue;
    Store(key, std::make_unique<OoRefLineInfo>(text));
  }
}
