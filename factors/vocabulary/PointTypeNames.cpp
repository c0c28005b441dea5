#include "factors/vocabulary/PointTypeNames.h"

#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"

#include <array>

std::string SpacePointTypeName(int code) {
  static constexpr std::array<const char*, 13> kNames = {"Vertex",  "CentEdge",  "ThirdEdge", "TripBlend", "PlaneCent",
                                                         "AxialCB", "Interior",  "Center",    "Edge",      "Plane",
                                                         "Axial",   "Factorial", "IBFact"};
  if (code >= 0 && code < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(code)];
  if (code >= 104 && code <= 200) return std::to_string(code - 100) + " Blend";
  return "Unknown";
}

int ParseSpacePointType(const std::string& text) {
  struct Accepted {
    int code;
    std::array<const char*, 5> names;  // unused places are null
  };
  static constexpr Accepted kAccepted[] = {
      {0, {"vertices", "vertex"}},
      {1, {"centers of edges", "centedge"}},
      {2, {"thirds of edges", "thirdedge"}},
      {3, {"triple blends", "tripblend"}},
      {4, {"constraint plane centroids", "planecent"}},
      {5, {"axial checkblends", "axial check blends", "axial check points", "axialcb"}},
      {6, {"interior checkblends", "interior check blends", "interior points", "interior"}},
      {7, {"overall centroid", "center", "centroid", "center point", "center points"}},
      {8, {"edge"}},
      {9, {"plane"}},
      {10, {"axial", "star"}},
      {11, {"factorial"}},
      {12, {"ibfact"}},
      {-1, {"unknown"}}};
  const std::string lower = ToLower(text);
  for (const Accepted& entry : kAccepted)
    for (const char* name : entry.names)
      if (name != nullptr && lower == name) return entry.code;
  if (lower.find("blend") == std::string::npos) return -1;
  const std::size_t space = lower.find(' ');
  if (space == std::string::npos) return -1;
  // An unreadable count would overflow as the missing marker plus 100.
  const int components = OoValue(lower.substr(0, space)).ToInt();
  if (ConversionFailed() || components == kMissingInt || components > 2147483547) return -1;
  return components + 100;
}

std::string FormatPointTypeSet(const std::map<int, int>& pointTypes) {
  if (pointTypes.empty()) return SpacePointTypeName(-1);
  if (pointTypes.size() == 1) return SpacePointTypeName(pointTypes.begin()->second);
  std::string text;
  auto append = [&text](int code) {
    if (!text.empty()) text += " x ";
    text += SpacePointTypeName(code);
  };
  for (const auto& [kind, code] : pointTypes)
    if (kind > 1) append(code);
  if (auto process = pointTypes.find(1); process != pointTypes.end()) append(process->second);
  return text;
}

void GetRowStatusNames(OoChoiceList& out) {
  out.Clear();
  for (int status = 0; status <= 3; ++status) out.Add(status, RowStatusName(status));
}

std::string FactorKindPhrase(int levelCode) {
  if (levelCode == 0) return "a numeric factor";
  if (levelCode == 1) return "a mixture component";
  return FormatString("a %d level categoric factor", levelCode);
}
