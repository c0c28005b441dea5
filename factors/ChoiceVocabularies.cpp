/*
 * Derives the keyword lookup from the kind table, so a keyword added there is parsed without a
 * second edit.
 */
#include "factors/ChoiceVocabularies.h"

std::map<int, std::string> ColumnKindMap() {
  return {
      {0, "stdorder"},  {1, "designid"},        {2, "block"},      {3, "group"},
      {4, "runorder"},  {5, "buildpointtype"},  {6, "pointtype"},  {7, "rowstatus"},
      {8, "notes"},     {9, "factor"},          {10, "response"},  {11, "unknown"},
      {12, "subgroup"},
  };
}

std::map<std::string, int> ParseColumnKind() {
  std::map<std::string, int> kinds;
  for (const auto& [kind, keyword] : ColumnKindMap()) kinds.emplace(keyword, kind);
  // A second keyword for kind 4, beside "runorder".
  kinds.emplace("run", 4);
  return kinds;
}
