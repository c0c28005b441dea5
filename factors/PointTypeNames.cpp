/*
 * Turns numeric point-type codes into display names, joins the names of a set of codes into one
 * text, and fills a choice list with row statuses.
 */
#include "factors/PointTypeNames.h"

#include "factors/EnumerationVocabularies.h"

#include <array>

std::string SpacePointTypeName(int code) {
  static constexpr std::array<const char*, 13> kNames = {
      "Vertex", "CentEdge", "ThirdEdge", "TripBlend", "PlaneCent", "AxialCB", "Interior",
      "Center", "Edge",     "Plane",     "Axial",     "Factorial", "IBFact"};
  if (code >= 0 && code < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(code)];
  // The blend size is the code less 100, so 105 gives "5 Blend"; 101 to 103 fall through to
  // "Unknown".
  if (code >= 104 && code <= 200) return std::to_string(code - 100) + " Blend";
  return "Unknown";
}

std::string FormatPointTypeSet(const std::map<int, int>& pointTypes) {
  // -1 lies outside both ranges, so an empty map reads "Unknown".
  if (pointTypes.empty()) return SpacePointTypeName(-1);
  if (pointTypes.size() == 1) return SpacePointTypeName(pointTypes.begin()->second);
  std::string text;
  auto append = [&text](int code) {
    if (!text.empty()) text += " x ";
    text += SpacePointTypeName(code);
  };
  // Key 1 is appended last, after the higher keys in ascending order: {1: 0, 2: 7} reads "Center x
  // Vertex".
  for (const auto& [kind, code] : pointTypes)
    if (kind > 1) append(code);
  if (auto process = pointTypes.find(1); process != pointTypes.end()) append(process->second);
  return text;
}

void GetRowStatusNames(OoChoiceList& out) {
  out.Clear();
  for (int status = 0; status <= 3; ++status) out.Add(status, RowStatusName(status));
}
