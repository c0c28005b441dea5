/*
 * Pairs the program's integer codes with the names that stand for them in text, one map for
 * writing a code and one for reading a name back. Apart from the bool pair, each reading map is
 * derived from its writing map through Reverse, so a name added to a writing map becomes readable
 * too. Names match exactly, including case, since they are plain string keys. The maps are built
 * anew and returned by value on each call, so iterators taken from two calls belong to different
 * maps. ResponseKindToGraphQuantity stands apart and turns one numbering into another.
 */
#include "preferences/store/XmlNameMaps.h"

using namespace xmlname;

namespace {

// The reverse of a code -> name map; empty names are not readable.
std::map<std::string, int> Reverse(const std::map<int, std::string>& names) {
  std::map<std::string, int> codes;
  // The source map runs in ascending code order and emplace keeps an existing key, so if two codes
  // shared a name, the lowest code would be the one read back.
  for (const auto& [code, name] : names)
    if (!name.empty()) codes.emplace(name, code);
  return codes;
}

}  // namespace

std::map<bool, std::string> BoolNameMap() { return {{false, kFalse}, {true, kTrue}}; }

// Written out by hand because Reverse takes int codes; a change to BoolNameMap has to be repeated
// here.
std::map<std::string, bool> ParseBoolMap() { return {{kFalse, false}, {kTrue, true}}; }

std::map<int, std::string> GoalNameMap() {
  return {{0, kGoalNone},    {1, kGoalMaximum},      {2, kGoalMinimum}, {3, kGoalTarget},
          {4, kGoalInRange}, {5, kGoalExactlyEqual}, {6, kGoalCpk}};
}

std::map<std::string, int> ParseGoalMap() {
  // The names that are written come first; the further spellings below are accepted for reading
  // only. Text holding kGoalMax reads as 1, and 1 is written back as kGoalMaximum.
  std::map<std::string, int> goals = Reverse(GoalNameMap());
  goals.emplace(kGoalMaximize, 1);
  goals.emplace(kGoalMax, 1);
  goals.emplace(kGoalMinimize, 2);
  goals.emplace(kGoalMin, 2);
  goals.emplace(kGoalEqual, 5);
  return goals;
}

std::map<int, std::string> ReportKindNameMap() {
  return {{0, kReportGraphColumns},
          {1, kReportEffectsHtc},
          {2, kReportEffectsEtc},
          {3, kReportEffectsNoRestriction},
          {4, kReportEvaluation},
          {5, kReportDiagnostics},
          {6, kReportModel},
          {7, kReportNumericalOptimization},
          {8, kReportGraphicalOptimization}};
}

std::map<std::string, int> ParseReportKindMap() { return Reverse(ReportKindNameMap()); }

std::map<int, std::string> GraphTypeNameMap() {
  return {{0, kGraphTrace},         {1, kGraphPerturbation},    {2, kGraphOneFactor},     {3, kGraphAllFactors},
          {4, kGraphContour},       {5, kGraphRealContour},     {6, kGraphContourMixMix}, {7, kGraph3d},
          {8, kGraph3dMixMix},      {9, kGraph3dMixProc},       {10, kGraphCube},         {11, kGraphInteraction},
          {12, kGraphTwoFactorMix}, {13, kGraphContourMixProc}, {14, kGraphFds},          {15, kGraphPredVsActual},
          {16, kGraphSimpleSample}, {17, kGraphColumns}};
}

std::map<std::string, int> ParseGraphTypeMap() { return Reverse(GraphTypeNameMap()); }

std::map<int, std::string> AxisNameMap() {
  return {{0, kAxisX1}, {1, kAxisX2}, {2, kAxisX3}, {3, kAxisX4}, {4, kAxisY1}};
}

std::map<std::string, int> ParseAxisMap() { return Reverse(AxisNameMap()); }

// The codes have a gap: 27 has no entry, so a lookup of it must allow for finding nothing.
std::map<int, std::string> GraphResponseNameMap() {
  return {{0, kQuantityFactor},
          {1, kQuantityResponse},
          {2, kQuantityStandardError},
          {3, kQuantityPropagatedError},
          {4, kQuantityDeviation},
          {5, kQuantityNormal},
          {6, kQuantityEffect},
          {7, kQuantityRank},
          {8, kQuantityResiduals},
          {9, kQuantityPredicted},
          {10, kQuantityActual},
          {11, kQuantityLogResidualSS},
          {12, kQuantityLambda},
          {13, kQuantityLeverage},
          {14, kQuantityDffits},
          {15, kQuantityDfbetas},
          {16, kQuantityCooksDistance},
          {17, kQuantityDesignColumn},
          {18, kQuantityFds},
          {19, kQuantityFactorLevel},
          {20, kQuantityStandardOrder},
          {21, kQuantityRunOrder},
          {22, kQuantityBlock},
          {23, kQuantityGroup},
          {24, kQuantityDesignId},
          {25, kQuantitySpacePointType},
          {26, kQuantityBuildPointType},
          {28, kQuantityDesirability},
          {29, kQuantityAllResponses}};
}

std::map<std::string, int> ParseGraphResponseMap() { return Reverse(GraphResponseNameMap()); }

// Code 6 is written as an empty name, which Reverse leaves out: 6 does not survive a round trip,
// and an empty text is not found when read.
std::map<int, std::string> GraphQuantityNameMap() {
  return {{0, kShowResponse},
          {1, kShowStdError},
          {2, kShowDesirability},
          {3, kShowPoe},
          {4, kShowOverlay},
          {5, kShowFds},
          {6, ""}};
}

std::map<std::string, int> ParseGraphQuantityMap() { return Reverse(GraphQuantityNameMap()); }

// These codes start at 1, unlike those of IntervalColumnNameMap, so 0 has no name here.
std::map<int, std::string> IntervalKindNameMap() {
  return {{1, kIntervalKindConfidence}, {2, kIntervalKindPrediction}, {3, kIntervalKindTolerance}};
}

std::map<std::string, int> ParseIntervalKindMap() { return Reverse(IntervalKindNameMap()); }

std::map<int, std::string> LineWidthNameMap() { return {{0, kLineThin}, {1, kLineMedium}, {2, kLineThick}}; }

std::map<std::string, int> ParseLineWidthMap() { return Reverse(LineWidthNameMap()); }

std::map<int, std::string> BarStyleNameMap() {
  return {{0, kBarHorizontal}, {1, kBarVertical}, {2, kBarSegment}, {3, kBarSharedHorizontal}, {4, kBarSharedVertical}};
}

std::map<std::string, int> ParseBarStyleMap() { return Reverse(BarStyleNameMap()); }

std::map<int, std::string> IntervalColumnNameMap() {
  return {{0, kErrorMean}, {1, kErrorPred}, {2, kErrorDiff}, {3, kErrorTolerance}};
}

std::map<std::string, int> ParseIntervalColumnMap() { return Reverse(IntervalColumnNameMap()); }

// The kinds 0 to 5 follow the numbering of GraphQuantityNameMap, while the results 1, 2 and 3
// match codes in GraphResponseNameMap. Several kinds share a result (1 and 5 both give 2), so the
// kind cannot be recovered from it. Code 6 and values outside the range give kGraphQuantityNone.
int ResponseKindToGraphQuantity(int responseKind) {
  switch (responseKind) {
    case 0:  // predicted response
    case 4:  // overlay
      return 1;
    case 1:  // standard error of design
    case 5:  // fraction of design space
      return 2;
    case 2:
      return kGraphQuantityDesirability;
    case 3:  // propagation of error
      return 3;
    default:
      return kGraphQuantityNone;
  }
}
