#pragma once
// What the run sheet's structural edits share: the undo descriptions that
// number the items they touch, and the re-keying of the design's stored
// graph settings after factors or responses were inserted or removed.
#include "design/object/OoDesign.h"
#include "numerics/OoGraphSettingsStore.h"

#include <string>

// Item kinds and changes of the graph settings' re-keying.
inline constexpr int kGraphKeyFactors = 0;
inline constexpr int kGraphKeyResponses = 1;
inline constexpr int kGraphKeyInserted = 0;
inline constexpr int kGraphKeyRemoved = 2;

// "<singular>n" for one item, "<plural>a-b" for several (1-based numbers).
inline std::string RangeDescription(const char* singular, const char* plural, int first, int count) {
  if (count == 1) return singular + std::to_string(first + 1);
  return plural + std::to_string(first + 1) + "-" + std::to_string(first + count);
}

// The stored graph settings re-keyed once for each of times items inserted
// or removed at index; nothing without stored settings.
inline void RenumberGraphKeys(OoDesign& design, int itemKind, int change, int index, int times) {
  if (!design.graphSettings) return;
  for (int k = 0; k < times; ++k) design.graphSettings->RenumberKeys(itemKind, change, index);
}
