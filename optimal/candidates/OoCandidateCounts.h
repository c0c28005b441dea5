#pragma once
// OoCandidateCounts: the run counts and search settings of a candidate-based
// build (optimal and user-defined designs, and the augmentation of a design).
// The builder owns the record; its candidate set (AlgCandidateData) keeps a
// pointer to it, computes the derived counts and reads the settings; the
// optimal search writes back which exchanger and criterion made the design.
//
// A plain record: the fields are public and in their fixed order. The name of
// the build parameter that loads a field is given where there is one.
#include <cstdint>
#include <vector>

class OoDesignDictionary;

struct OoCandidateCounts {
  // The defaults below, with the variance ratio from the math preference
  // "DefaultVarianceRatio".
  OoCandidateCounts();

  // ------------------------------------------------------------ operations
  // Reads the build parameters of a design (design type 14, user-defined,
  // reads only the candidate kinds; mixture studies, study type 2, leave the
  // balance and group settings alone). A key missing for the dictionary's
  // kind leaves its field alone.
  void LoadFromDictionary(const OoDesignDictionary& dictionary, int studyType, int designType);
  // Model points beyond the required ones; with loaded set, n is the total
  // read from the build parameters and the next model-point computation takes
  // the required points off it.
  void SetModelPoints(std::int64_t n, bool loaded);
  // Whole-plot groups beyond the required ones; loaded as for SetModelPoints.
  void SetExtraGroups(std::int64_t n, bool loaded);
  void SetCenterGroups(std::int64_t n) { centerGroups = n; }
  void SetCenterGroupSize(std::int64_t n) { centerGroupSize = n; }
  void SetRequiredModelPoints(std::int64_t n) { requiredModelPoints = n; }
  // Extra groups less the required groups when that is positive, else 0; the
  // groups-loaded mark is cleared.
  void RemoveRequiredGroups();
  // Required and extra model points, required, extra and recommended extra
  // groups all 0.
  void ClearModelCounts();
  // The larger of ceil(required groups x 0.25) and 3 (severalGroups) or 2.
  std::int64_t RecommendedExtraGroups(bool severalGroups) const;

  // ------------------------------------------------------------ fields, in order
  std::int32_t lackOfFitPoints = 0;         // OptLOFCount
  std::int32_t replicates = 0;              // ReplicateCount
  std::int32_t centerPoints = 0;            // CenterPointCount (groups x group size with groups)
  std::int32_t mixtureOrder1 = 1;           // model order code of the first component group
  std::int32_t mixtureOrder2 = 1;           // model order code of the second component group
  std::int32_t processOrder = 1;            // model order code of the process factors
  std::int32_t analysisKind = -1;           // handed to the analysis traits; -1 none
  std::int32_t coordinateExchangeRuns = 1;  // OptCoordExch (0/1)
  std::int32_t pointExchangeRuns = 1;       // OptPointExch (0/1): candidates are needed
  std::int32_t forceCategoricBalance = 0;   // ForceCatBalance (0/1)
  double balanceTolerance = 0.3;            // 1.0 with forced balance, else 0.3
  std::int32_t optimalSearch = 1;           // 1 optimal build, 0 user-defined build
  std::int32_t optimalityCriterion = 4;     // OptimalType: 0 D, 1 distance, 2 modified distance, 3 A, 4 I
  // Written back by the search for the design it kept, never loaded from the
  // build parameters: the exchanger's kind (1 coordinate, 2 point, 5 CP-star)
  // and the criterion's kind (0 D or split-plot D, 1 distance, 3 A, 4 I).
  std::int32_t exchangerUsed = 0;
  std::int32_t criterionUsed = 4;
  double varianceRatio = 1.0;  // VarianceRatio, split-plot builds
  // Chosen candidate kinds (codes 0 to 7) of the spaces of factor type 0, 1,
  // 2 and 3 (UseCandidateType, indexed); empty until chosen or loaded.
  std::vector<std::vector<int>> kindsPerType;
  bool modelPointsLoaded = false;  // modelPoints holds a loaded total
  bool groupsLoaded = false;       // extraGroups holds a loaded total
  std::int64_t requiredModelPoints = 0;
  std::int64_t modelPoints = 0;  // OptModelCount (as a total)
  std::int64_t blockPoints = 0;
  std::int64_t groupsTotal = 0;
  std::int64_t recommendedModelPoints = 0;
  std::int64_t requiredGroups = 0;
  std::int64_t extraGroups = 0;   // NumGroups (as a total)
  std::int64_t centerGroups = 0;  // NumCenterGroups
  std::int64_t centerGroupSize = 0;
  std::int64_t recommendedExtraGroups = 0;
  std::int64_t subplotParameters = 0;
};

// Writes the record's build parameters into the dictionary (its kind set by
// the caller): everything for an optimal design (design type 10), only the
// candidate kinds for a user-defined design (14), nothing for other types.
// Centre points are not written in a factorial study (4), balance and groups
// not in a mixture study (2), candidate kinds not in a factorial study and
// only for non-empty lists ("0,3,7,": every code followed by a comma). Model
// points and groups are written as totals, required ones included, the groups
// (with the variance ratio) only when there are more than one, the centre
// groups only when there are any. The search's exchanger and criterion kinds
// go to BuildCandMethod and BuildModelPoint.
void SaveCandidateSettings(OoDesignDictionary& dictionary, const OoCandidateCounts& counts, int studyType,
                           int designType);
