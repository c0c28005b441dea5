/*
 * Converts between three forms of a graph's settings key: the in-memory key with its dimension
 * map, the "axesInfo" XML, and the legacy text of older files. Legacy text goes through regular
 * expressions into a ParsedGraphKey, and OoGraphKeyNames then turns its ids, letters and labels
 * into 0-based factor and response numbers. Equality and hash both walk the same five dimensions
 * through GetAxis, so they must change together. The index methods renumber a key's references
 * when the design's factors or responses are renumbered.
 */
#include "preferences/groups/OoGraphSettingsKey.h"

#include <cstdlib>
#include <functional>

#include <boost/regex.hpp>

#include "preferences/store/XmlNameMaps.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/GraphSettingsNames.h"
#include "preferences/store/OoXmlMarkup.h"

namespace {

// Bounds the loops that build, compare and hash a key, covering dimensions 0 to 4; a map entry
// under another number takes no part in equality or the hash.
constexpr std::int32_t kDimensionCount = 5;

// Integer value of a text as the C library reads it: leading blanks, a sign and
// digits; 0 without digits.
int LeadingInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// The shifted seed makes the result depend on order, so swapping the axes of X1 and X2 normally
// gives another hash.
void HashCombine(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b9 + (seed << 6) + (seed >> 2); }

// First match of the pattern anywhere in text; its first capture, or false.
bool FirstCapture(const std::string& text, const char* pattern, std::string& capture) {
  // Compiling a regex is costly, so each thread keeps its compiled patterns and needs no lock. The
  // map compares pointers, not characters, so a pattern must be a string literal or otherwise live
  // unchanged as long as the thread.
  static thread_local std::map<const char*, boost::regex> compiled;
  auto it = compiled.find(pattern);
  if (it == compiled.end()) it = compiled.emplace(pattern, boost::regex(pattern)).first;
  boost::smatch match;
  if (!boost::regex_search(text, match, it->second)) return false;
  // The pattern needs at least one group. Without a match, capture keeps its earlier content.
  capture = match[1].str();
  return true;
}

// Graph methods a legacy key names, compared without regard to case.
int LegacyGraphMethod(const std::string& typeName) {
  static const std::pair<const char*, int> kMethods[] = {{"PerturbationGraph", 1}, {"OneFactorGraph", 2},
                                                         {"InteractionGraph", 11}, {"TwoFactorMixGraph", 12},
                                                         {"FDSGraph", 14},         {"GraphColumns", 17}};
  for (const auto& [name, method] : kMethods) {
    if (EqualsNoCase(typeName, name)) return method;
  }
  return -1;
}

// Design columns of the graph-columns plot, compared without regard to case.
int DesignColumnKind(const std::string& text) {
  // These kinds stand for a whole design column, so ParseKey pairs them with index -1.
  static const std::pair<const char*, int> kColumns[] = {{"Standard Order", kAxisKindStandardOrder},
                                                         {"Run", kAxisKindRunOrder},
                                                         {"Block", kAxisKindBlock},
                                                         {"Design ID", kAxisKindDesignId},
                                                         {"Standard Error", kAxisKindStandardError},
                                                         {"FDS", kAxisKindFds},
                                                         {"Point Type", kAxisKindSpacePointType}};
  for (const auto& [name, kind] : kColumns) {
    if (EqualsNoCase(text, name)) return kind;
  }
  return -1;
}

}  // namespace

OoGraphSettingsKey::Axes OoGraphSettingsKey::MakeDefaultAxes() {
  Axes axes;
  for (std::int32_t d = 0; d < kDimensionCount; ++d) axes.emplace(d, kDefaultGraphKeyAxis);
  return axes;
}

void OoGraphSettingsKey::SetAxis(std::int32_t dimension, std::int32_t kind, std::int32_t index, bool transformed) {
  axes[dimension] = OoGraphKeyAxis{kind, index, transformed};
}

OoGraphKeyAxis OoGraphSettingsKey::GetAxis(std::int32_t dimension) const {
  auto it = axes.find(dimension);
  return it == axes.end() ? kDefaultGraphKeyAxis : it->second;
}

bool OoGraphSettingsKey::RefersTo(std::int32_t kind, std::int32_t index) const {
  for (const auto& [dimension, axis] : axes) {
    if (axis.kind == kind && axis.index == index) return true;
  }
  return false;
}

bool OoGraphSettingsKey::RefersToFrom(std::int32_t kind, std::int32_t n) const {
  for (const auto& [dimension, axis] : axes) {
    if (axis.kind == kind && axis.index >= n) return true;
  }
  return false;
}

void OoGraphSettingsKey::ShiftIndices(std::int32_t kind, std::int32_t n) {
  for (auto& [dimension, axis] : axes) {
    // With n = 2, the indices 1, 2, 3 become 1, 3, 4, which leaves number 2 free for an inserted
    // item.
    if (axis.kind == kind && axis.index >= n) ++axis.index;
  }
}

void OoGraphSettingsKey::DecrementIndices(std::int32_t kind, std::int32_t n) {
  for (auto& [dimension, axis] : axes) {
    // An index equal to n is lowered too: with n = 2, the indices 1, 2, 3 become 1, 1, 2. To close
    // the gap left by item 2 without touching references to it, n is 3.
    if (axis.kind == kind && axis.index >= n) --axis.index;
  }
}

void OoGraphSettingsKey::WriteAxesXml(OoXmlMarkup& xml) const {
  const std::map<int, std::string> dimensionNames = AxisNameMap();
  const std::map<int, std::string> kindNames = GraphResponseNameMap();
  xml.AddElem("axesInfo");
  xml.IntoElem();
  for (const auto& [dimension, axis] : axes) {
    // Only kind and index decide whether a dimension counts as unused; the transformed flag alone
    // does not get it written.
    if (axis.kind == kAxisKindNone && axis.index == -1) continue;
    std::string dimensionName;
    if (!NameOfCode(dimensionNames, dimension, dimensionName)) continue;
    xml.AddElem("axis");
    xml.SetAttrib("dimension", dimensionName);
    std::string kindName;
    if (axis.kind != kAxisKindNone && NameOfCode(kindNames, axis.kind, kindName)) {
      xml.SetAttrib("name", kindName);
    }
    // A left-out index reads back as -1 in ReadAxesXml, so the pair survives a round trip.
    if (axis.index != -1) xml.SetAttrib("index", axis.index);
    xml.SetAttrib("transformed", axis.transformed ? xmlname::kTrue : xmlname::kFalse);
  }
  xml.OutOfElem();
}

void OoGraphSettingsKey::ReadAxesXml(OoXmlMarkup& xml) {
  // Returning before IntoElem keeps the cursor at the caller's level; past this point each
  // IntoElem needs its OutOfElem.
  if (!xml.FindElem("axesInfo")) return;
  const std::map<int, std::string> dimensionNames = AxisNameMap();
  const std::map<int, std::string> kindNames = GraphResponseNameMap();
  xml.IntoElem();
  while (xml.FindElem("axis")) {
    const std::string dimensionName = xml.GetAttrib("dimension");
    if (dimensionName.empty()) continue;
    const int dimension = CodeOfNameNoCase(dimensionNames, dimensionName, kDimensionX1);
    const int kind = CodeOfNameNoCase(kindNames, xml.GetAttrib("name"), kAxisKindNone);
    const std::string indexText = xml.GetAttrib("index");
    int index = indexText.empty() ? -1 : LeadingInt(indexText);
    // Negative numbers below -1 fold into -1, the one value that means no index.
    if (index < -1) index = -1;
    const bool transformed = EqualsNoCase(xml.GetAttrib("transformed"), xmlname::kTrue);
    // Dimensions the XML does not list keep their present axis, so reading into a key that is not
    // at its defaults merges the two.
    SetAxis(dimension, kind, index, transformed);
  }
  xml.OutOfElem();
}

bool operator==(const OoGraphSettingsKey& a, const OoGraphSettingsKey& b) {
  if (a.context != b.context || a.graphMethod != b.graphMethod) return false;
  // GetAxis fills in the default, so a key that lacks a dimension equals one that holds the
  // default axis there.
  for (std::int32_t d = 0; d < kDimensionCount; ++d) {
    if (!(a.GetAxis(d) == b.GetAxis(d))) return false;
  }
  return true;
}

// Reads the dimensions through GetAxis as operator== does, so equal keys hash alike even when one
// map lacks a default dimension. A field added to the equality can be left out here, but a field
// hashed here must also be compared there.
std::size_t OoGraphSettingsKeyHash::operator()(const OoGraphSettingsKey& key) const {
  const std::hash<std::int32_t> hashInt;
  std::size_t seed = 0;
  HashCombine(seed, hashInt(key.GetContext()));
  HashCombine(seed, hashInt(key.GetGraphMethod()));
  for (std::int32_t d = 0; d < kDimensionCount; ++d) {
    const OoGraphKeyAxis axis = key.GetAxis(d);
    HashCombine(seed, hashInt(axis.kind));
    HashCombine(seed, hashInt(axis.index));
    HashCombine(seed, std::hash<bool>()(axis.transformed));
  }
  return seed;
}

// Each part is searched for on its own, so the order of the tags is free and a missing one leaves
// the member's initial value.
ParsedGraphKey::ParsedGraphKey(const std::string& text) {
  std::string capture;
  if (FirstCapture(text, R"(<GraphType ([A-Za-z]+)>)", capture)) typeName = capture;
  if (FirstCapture(text, R"(<Response ([0-9\-\.]*)>)", capture)) responseId = LeadingInt(capture);
  if (FirstCapture(text, R"(<XAxisId ([A-Za-z0-9:\s]*|@)>)", capture)) xId = capture;
  if (FirstCapture(text, R"(<yAxisId ([A-Za-z0-9:\s]*|@)>)", capture)) yId = capture;
  // Both spellings of the tag are accepted; when a text has both, the capital one wins because it
  // is tried last.
  if (FirstCapture(text, R"(<YAxisId ([A-Za-z0-9:\s]*|@)>)", capture)) yId = capture;
  // An explicit "<Response -1>" counts as no response, the same as a missing tag.
  if (responseId != -1) {
    context = 6;
  } else {
    context = typeName == xmlname::kGraphColumns ? 0 : 4;
  }
}

// Needs at least as many ids as response names, since both are read with the same i. When a name,
// id, label or letter repeats, the last one wins.
OoGraphKeyNames::OoGraphKeyNames(const std::vector<std::string>& responseNames, const std::vector<int>& responseIds,
                                 const std::vector<std::string>& factorLabels) {
  for (int i = 0; i < static_cast<int>(responseNames.size()); ++i) {
    responsesByName[responseNames[i]] = i;
    responsesById[responseIds[i]] = i;
  }
  for (int i = 0; i < static_cast<int>(factorLabels.size()); ++i) {
    const std::string& label = factorLabels[i];
    const std::size_t colon = label.find(':');
    if (colon == std::string::npos) continue;
    factorsByLabel[label] = i;
    // A label "B:Time" is filed here under "B" and above under its full text, because the two
    // kinds of legacy key refer to factors differently.
    factorsByLetter[label.substr(0, colon)] = i;
  }
}

int OoGraphKeyNames::Find(const std::map<std::string, int>& names, const std::string& text) {
  auto it = names.find(text);
  return it == names.end() ? -1 : it->second;
}

// For "<GraphType OneFactorGraph><Response 3><XAxisId A>" the method is 2 and the context 6; Y1
// becomes the position of the response with id 3, and X1 the factor whose letter is A. X2 stays
// unused because no y id is given.
bool OoGraphKeyNames::ParseKey(const std::string& text, OoGraphSettingsKey& key) const {
  const ParsedGraphKey parsed(text);
  const int method = LegacyGraphMethod(parsed.typeName);
  if (method < 0) return false;

  OoGraphKeyAxis x1;
  OoGraphKeyAxis x2;
  OoGraphKeyAxis y1;
  if (parsed.context == 6 || parsed.context == 4) {
    if (parsed.context == 6) {
      auto it = responsesById.find(parsed.responseId);
      y1 = {kAxisKindResponse, it == responsesById.end() ? 0 : it->second, false};
    } else {
      y1 = {kAxisKindStandardError, -1, false};
    }
    const int xFactor = Find(factorsByLetter, parsed.xId);
    if (xFactor >= 0) x1 = {kAxisKindFactor, xFactor, false};
    // In these contexts Y1 already holds the plotted quantity, so the text's y id names the second
    // factor and goes to X2.
    const int yFactor = Find(factorsByLetter, parsed.yId);
    if (yFactor >= 0) x2 = {kAxisKindFactor, yFactor, false};
    // An FDS graph has no factor axes, so any factors found above are replaced.
    if (parsed.context == 4 && method == 14) {
      x1 = {kAxisKindFds, -1, false};
      x2 = kDefaultGraphKeyAxis;
    } else if (method == 0 || method == 1) {
      x1 = {kAxisKindDeviation, -1, false};
      x2 = kDefaultGraphKeyAxis;
    }
  } else {
    auto resolve = [this](const std::string& id) {
      // The lookup order settles name clashes: a design column called "Block" is taken before a
      // factor label, and a factor label before a response name.
      const int column = DesignColumnKind(id);
      if (column >= 0) return OoGraphKeyAxis{column, -1, false};
      const int factor = Find(factorsByLabel, id);
      if (factor >= 0) return OoGraphKeyAxis{kAxisKindFactor, factor, false};
      const int response = Find(responsesByName, id);
      if (response >= 0) return OoGraphKeyAxis{kAxisKindResponse, response, false};
      return kDefaultGraphKeyAxis;
    };
    x1 = resolve(parsed.xId);
    y1 = resolve(parsed.yId);
  }
  // X2 may stay unused, but X1 and Y1 must both be resolved. The caller's key is assigned only
  // after this test.
  if (x1.kind == kAxisKindNone || y1.kind == kAxisKindNone) return false;

  OoGraphSettingsKey::Axes axes = OoGraphSettingsKey::MakeDefaultAxes();
  axes[kDimensionX1] = x1;
  axes[kDimensionX2] = x2;
  axes[kDimensionY1] = y1;
  key = OoGraphSettingsKey(parsed.context, method, axes);
  return true;
}
