/*
 * Turns codes into display names and free text back into codes. The parsers first drop case and
 * spaces, then look for word fragments, so the order of their tests settles a text that matches
 * several.
 */
#include "factors/EnumerationVocabularies.h"

#include "foundation/StringUtils.h"

#include <utility>

namespace {

// Lower-cased with every space (code 32) removed; other white space stays.
std::string LowerWithoutSpaces(std::string text) { return RemoveSpaces(ToLower(std::move(text))); }

bool Contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

}  // namespace

std::string ResponseKindName(int kind) {
  return kind == kResponseProportion ? "Proportion" : "Continuous";
}

bool IsProportionText(std::string text) {
  return Contains(LowerWithoutSpaces(std::move(text)), "proportion");
}

std::string GraphColumnKindName(int kind) {
  switch (kind) {
    case kPointSortRunOrder:
      return "Run Order";
    case kPointSortLeverage:
      return "Leverage";
    case kPointSortSpaceType:
      return "Space Type";
    case kPointSortBuildType:
      return "Build Type";
    case kPointSortStandardOrder:
      return "Standard Order";
    default:
      return "None";
  }
}

int ParsePointSortKind(std::string text) {
  const std::string t = LowerWithoutSpaces(std::move(text));
  // Test order decides, not position in the text: "Build Run" gives 0.
  if (Contains(t, "run")) return kPointSortRunOrder;
  if (Contains(t, "leverage")) return kPointSortLeverage;
  if (Contains(t, "space")) return kPointSortSpaceType;
  if (Contains(t, "build")) return kPointSortBuildType;
  // "None", the name given to unknown codes, also ends here and reads back as 4.
  return kPointSortStandardOrder;
}

int ParseBoundSide(std::string text) {
  const std::string t = LowerWithoutSpaces(std::move(text));
  // Tested before the single sides, so "Two-sided, low" gives 3 and not 1.
  if (Contains(t, "two") && Contains(t, "side")) return kBoundTwoSided;
  if (Contains(t, "low")) return kBoundLow;
  if (Contains(t, "high") || Contains(t, "upper")) return kBoundHigh;
  return kBoundNone;
}
