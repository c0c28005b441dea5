/*
 * Moves the settings of a candidate-based build between the record and the design dictionary, and
 * keeps the point and group counts consistent. The dictionary holds model points and groups as
 * totals, while the record splits them into required and extra parts. Loading therefore puts a
 * total into the extra field and marks it as loaded, and saving adds the two parts together again.
 * The required part has to be taken off a loaded total before it is used as an extra count.
 */
#include "optimal/candidates/OoCandidateCounts.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cstdlib>
#include <string>

OoCandidateCounts::OoCandidateCounts() : varianceRatio(GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio)) {}

void OoCandidateCounts::SetModelPoints(std::int64_t n, bool loaded) {
  modelPoints = n;
  // The mark is only ever set here. A call with loaded false replaces the count but leaves an
  // earlier mark standing.
  if (loaded) modelPointsLoaded = true;
}

void OoCandidateCounts::SetExtraGroups(std::int64_t n, bool loaded) {
  extraGroups = n;
  if (loaded) groupsLoaded = true;
}

// Turns a loaded total into an extra count: a total of 10 with 4 required leaves 6, and a total of
// 3 with 4 required leaves 0. Clearing the mark records that the subtraction is done.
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
  // The floor of 2 or 3 decides for small designs. With 5 required groups the quarter is 2, so the
  // result is 3 for several groups; with 13 it is 4 either way.
  return std::max<std::int64_t>(quarter, severalGroups ? 3 : 2);
}

void OoCandidateCounts::LoadFromDictionary(const OoDesignDictionary& dictionary, int studyType, int designType) {
  OoValue value;
  const auto readInt = [&](int id, std::int32_t& field) {
    if (dictionary.GetValue(id, value, -1)) field = value.ToInt();
  };
  if (designType != kDesignUserDefined) {
    readInt(DictKey::kOptLOFCount, lackOfFitPoints);
    readInt(DictKey::kReplicateCount, replicates);
    // A negative stored total is ignored, so the field and its mark keep their values.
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
        // Relies on centerPoints having been read above. The division rounds down and the points
        // are cut to whole groups: 7 points in 2 groups become size 3 and 6 points. The test also
        // prevents a division by zero.
        if (centerGroups != 0) {
          centerGroupSize = centerPoints / centerGroups;
          centerPoints = static_cast<std::int32_t>(centerGroups * centerGroupSize);
        }
      }
    }
    readInt(DictKey::kOptCoordExch, coordinateExchangeRuns);
    readInt(DictKey::kOptPointExch, pointExchangeRuns);
    if (dictionary.GetValue(DictKey::kVarianceRatio, value, -1)) varianceRatio = value.ToDouble();
  }
  // Runs for every design type and discards earlier choices, so a type missing from the dictionary
  // ends with an empty list.
  kindsPerType.assign(4, {});
  for (int i = 0; i < 4; ++i) {
    if (!dictionary.GetValue(DictKey::kUseCandidateType, value, i)) continue;
    std::string text = value.ToString();
    std::size_t start = 0;
    // Splits at commas. The last piece ends at the text's end, which puts start past the size and
    // stops the loop. In "0,3,7," the piece after the final comma is empty and is skipped below.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find(',', start), text.size());
      const std::string piece = text.substr(start, end - start);
      char* stop = nullptr;
      const long code = std::strtol(piece.c_str(), &stop, 10);
      // Accepts a piece only when the number uses all of it, so "3x" is dropped rather than read
      // as 3.
      const bool whole = !piece.empty() && stop != nullptr && *stop == '\0';
      if (whole && code >= 0 && code <= 7) kindsPerType[static_cast<std::size_t>(i)].push_back(static_cast<int>(code));
      start = end + 1;
    }
  }
}

void SaveCandidateSettings(OoDesignDictionary& dictionary, const OoCandidateCounts& counts, int studyType,
                           int designType) {
  if (designType != kDesignOptimal && designType != kDesignUserDefined) return;
  const auto store = [&dictionary](int id, const OoValue& value, int index = -1) {
    dictionary.SetValue(id, value, index);
  };
  if (designType == kDesignOptimal) {
    store(DictKey::kOptLOFCount, OoValue(counts.lackOfFitPoints));
    store(DictKey::kReplicateCount, OoValue(counts.replicates));
    // Written as a total, so 10 required and 5 extra points are stored as 15.
    store(DictKey::kOptModelCount, OoValue(static_cast<int>(counts.requiredModelPoints + counts.modelPoints)));
    if (studyType != kStudyFactorial) store(DictKey::kCenterPointCount, OoValue(counts.centerPoints));
    store(DictKey::kOptimalType, OoValue(counts.optimalityCriterion));
    if (studyType != kStudyMixture) {
      store(DictKey::kForceCatBalance, OoValue(counts.forceCategoricBalance != 0 ? 1 : 0));
      const std::int64_t groups = counts.requiredGroups + counts.extraGroups;
      if (groups > 1) {
        store(DictKey::kNumGroups, OoValue(static_cast<int>(groups)));
        store(DictKey::kVarianceRatio, OoValue(counts.varianceRatio));
      }
      if (counts.centerGroups != 0) store(DictKey::kNumCenterGroups, OoValue(static_cast<int>(counts.centerGroups)));
    }
    store(DictKey::kOptCoordExch, OoValue(counts.coordinateExchangeRuns));
    store(DictKey::kOptPointExch, OoValue(counts.pointExchangeRuns));
    store(DictKey::kBuildCandMethod, OoValue(counts.exchangerUsed));
    store(DictKey::kBuildModelPoint, OoValue(counts.criterionUsed));
    store(DictKey::kFailedBuildAttempts, OoValue(0));
  }
  if (studyType == kStudyFactorial) return;
  for (std::size_t i = 0; i < counts.kindsPerType.size() && i < 4; ++i) {
    const std::vector<int>& kinds = counts.kindsPerType[i];
    // An empty list is not written, so whatever the dictionary already holds for this type stays.
    if (kinds.empty()) continue;
    std::string text;
    for (int code : kinds) text += std::to_string(code) + ",";
    store(DictKey::kUseCandidateType, OoValue(text), static_cast<int>(i));
  }
}
