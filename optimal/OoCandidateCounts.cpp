#include "optimal/OoCandidateCounts.h"

#include "preferences/OoMathPrefs.h"

#include <algorithm>

OoCandidateCounts::OoCandidateCounts()
    : varianceRatio(GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio)) {}

void OoCandidateCounts::SetModelPoints(std::int64_t n, bool loaded) {
  modelPoints = n;
  if (loaded) modelPointsLoaded = true;
}

void OoCandidateCounts::SetExtraGroups(std::int64_t n, bool loaded) {
  extraGroups = n;
  if (loaded) groupsLoaded = true;
}

void OoCandidateCounts::RemoveRequiredGroups() {
  const std::int64_t rest = extraGroups - requiredGroups;
  extraGroups = rest > 0 ? rest : 0;
  groupsLoaded = false;
}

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
  const std::int64_t quarter = (g + 3) / 4;
  return std::max<std::int64_t>(quarter, severalGroups ? 3 : 2);
}
