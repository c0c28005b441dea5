/*
 * Keeps the point and group counts of a design search together with its search settings. The
 * setters and RemoveRequiredGroups change single counts, while LoadFromDictionary overwrites most
 * of them from a stored design. The loaded flags record that a count was supplied and not merely
 * left at its initial value, so they have to move together with the count they describe.
 */
#include "optimal/OoCandidateCounts.h"

#include "design/object/DesignTypes.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/OoValue.h"
#include "preferences/OoMathPrefs.h"

#include <algorithm>
#include <cstdlib>
#include <string>

OoCandidateCounts::OoCandidateCounts() : varianceRatio(GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio)) {}

void OoCandidateCounts::SetModelPoints(std::int64_t n, bool loaded) {
  modelPoints = n;
  if (loaded) modelPointsLoaded = true;
}

void OoCandidateCounts::SetExtraGroups(std::int64_t n, bool loaded) {
  extraGroups = n;
  if (loaded) groupsLoaded = true;
}

void OoCandidateCounts::RemoveRequiredGroups() {
  // The difference is held at zero: 3 extra groups less 5 required ones give 0, not -2. The result
  // is a derived count, so it no longer passes as a loaded one.
  const std::int64_t rest = extraGroups - requiredGroups;
  extraGroups = rest > 0 ? rest : 0;
  groupsLoaded = false;
}

// The loaded flags and the lack-of-fit, replicate and center counts stay as they are.
void OoCandidateCounts::ClearModelCounts() {
  requiredModelPoints = 0;
  modelPoints = 0;
  requiredGroups = 0;
  extraGroups = 0;
  recommendedExtraGroups = 0;
}

std::int64_t OoCandidateCounts::RecommendedExtraGroups(bool severalGroups) const {
  // ceil(g / 4) in integers; required groups are never negative in practice,
  // but a negative count must not round the wrong way.
  const std::int64_t g = std::max<std::int64_t>(requiredGroups, 0);
  // Adding 3 before dividing rounds up: 9 required groups give 12 / 4 = 3, and 8 give 11 / 4 = 2.
  // The floor of 2 or 3 then decides for small designs.
  const std::int64_t quarter = (g + 3) / 4;
  return std::max<std::int64_t>(quarter, severalGroups ? 3 : 2);
}

void OoCandidateCounts::LoadFromDictionary(const OoDesignDictionary& dictionary, int studyType, int designType) {
  OoValue value;
  // An entry absent from the dictionary leaves the field at its earlier value.
  const auto readInt = [&](int id, std::int32_t& field) {
    if (dictionary.GetValue(id, value, -1)) field = value.ToInt();
  };
  if (designType != kDesignUserDefined) {
    readInt(DictKey::kOptLOFCount, lackOfFitPoints);
    readInt(DictKey::kReplicateCount, replicates);
    // A negative stored count is ignored and does not set the loaded flag.
    if (dictionary.GetValue(DictKey::kOptModelCount, value, -1) && value.ToInt() >= 0) {
      modelPoints = value.ToInt();
      modelPointsLoaded = true;
    }
    readInt(DictKey::kCenterPointCount, centerPoints);
    readInt(DictKey::kOptimalType, optimalityCriterion);
    if (studyType != kStudyMixture) {
      if (dictionary.GetValue(DictKey::kForceCatBalance, value, -1)) forceCategoricBalance = value.ToInt() != 0 ? 1 : 0;
      if (dictionary.GetValue(DictKey::kNumGroups, value, -1)) {
        extraGroups = value.ToInt();
        groupsLoaded = true;
      }
      if (dictionary.GetValue(DictKey::kNumCenterGroups, value, -1)) {
        centerGroups = value.ToInt();
        if (centerGroups != 0) {
          // Integer division makes all center groups the same size and the remainder is dropped: 7
          // center points in 3 groups become 3 groups of 2, so 6 points.
          centerGroupSize = centerPoints / centerGroups;
          centerPoints = static_cast<std::int32_t>(centerGroups * centerGroupSize);
        }
      }
    }
    readInt(DictKey::kOptCoordExch, coordinateExchangeRuns);
    readInt(DictKey::kOptPointExch, pointExchangeRuns);
    if (dictionary.GetValue(DictKey::kVarianceRatio, value, -1)) varianceRatio = value.ToDouble();
  }
  // The four lists are emptied for user-defined designs too, so kinds from an earlier load cannot
  // linger.
  kindsPerType.assign(4, {});
  for (int i = 0; i < 4; ++i) {
    if (!dictionary.GetValue(DictKey::kUseCandidateType, value, i)) continue;
    std::string text = value.ToString();
    std::size_t start = 0;
    while (start <= text.size()) {
      // Without a further comma the end is the text's end, and start then moves past the size and
      // stops the loop. Empty pieces, trailing characters and codes outside 0 to 7 are dropped:
      // "0,3,x,9" keeps 0 and 3.
      const std::size_t end = std::min(text.find(',', start), text.size());
      const std::string piece = text.substr(start, end - start);
      char* stop = nullptr;
      const long code = std::strtol(piece.c_str(), &stop, 10);
      const bool whole = !piece.empty() && stop != nullptr && *stop == '\0';
      if (whole && code >= 0 && code <= 7) kindsPerType[static_cast<std::size_t>(i)].push_back(static_cast<int>(code));
      start = end + 1;
    }
  }
}
