#pragma once
// Names under which the XML documents (design file, scripts, confirmation
// table, graph settings and exports) write several enumerations. For each
// enumeration there is a code -> name map for the writers and a name -> code
// map for the readers; both are built from the same constants below, so what
// one side writes the other reads back. Every call builds a new map. The
// name -> code maps compare names byte for byte (case-sensitive): a reader
// looks a name up with find and keeps its default when it is not there.
#include <map>
#include <string>

namespace xmlname {

// Booleans.
inline constexpr char kFalse[] = "false";
inline constexpr char kTrue[] = "true";

// Optimization goal kinds, and the other spellings the readers accept.
inline constexpr char kGoalNone[] = "None";
inline constexpr char kGoalMaximum[] = "Maximum";
inline constexpr char kGoalMinimum[] = "Minimum";
inline constexpr char kGoalTarget[] = "Target";
inline constexpr char kGoalInRange[] = "InRange";
inline constexpr char kGoalExactlyEqual[] = "ExactlyEqual";
inline constexpr char kGoalCpk[] = "Cpk";
inline constexpr char kGoalMaximize[] = "Maximize";
inline constexpr char kGoalMax[] = "Max";
inline constexpr char kGoalMinimize[] = "Minimize";
inline constexpr char kGoalMin[] = "Min";
inline constexpr char kGoalEqual[] = "Equal";

// View areas a graph belongs to.
inline constexpr char kReportGraphColumns[] = "GraphColumns";
inline constexpr char kReportEffectsHtc[] = "EffectsHTC";
inline constexpr char kReportEffectsEtc[] = "EffectsETC";
inline constexpr char kReportEffectsNoRestriction[] = "EffectsNoRestriction";
inline constexpr char kReportEvaluation[] = "Evaluation";
inline constexpr char kReportDiagnostics[] = "Diagnostics";
inline constexpr char kReportModel[] = "Model";
inline constexpr char kReportNumericalOptimization[] = "NumericalOptimization";
inline constexpr char kReportGraphicalOptimization[] = "GraphicalOptimization";

// Graph types.
inline constexpr char kGraphTrace[] = "TraceGraph";
inline constexpr char kGraphPerturbation[] = "PerturbationGraph";
inline constexpr char kGraphOneFactor[] = "OneFactorGraph";
inline constexpr char kGraphAllFactors[] = "AllFactorGraphs";
inline constexpr char kGraphContour[] = "ContourGraph";
inline constexpr char kGraphRealContour[] = "RealContourGraph";
inline constexpr char kGraphContourMixMix[] = "ContourMixMixGraph";
inline constexpr char kGraph3d[] = "3dGraph";
inline constexpr char kGraph3dMixMix[] = "3dMixMixGraph";
inline constexpr char kGraph3dMixProc[] = "3dMixProcGraph";
inline constexpr char kGraphCube[] = "CubeGraph";
inline constexpr char kGraphInteraction[] = "InteractionGraph";
inline constexpr char kGraphTwoFactorMix[] = "TwoFactorMixGraph";
inline constexpr char kGraphContourMixProc[] = "ContourMixProcGraph";
inline constexpr char kGraphFds[] = "FDSGraph";
inline constexpr char kGraphPredVsActual[] = "PredVsActualGraph";
inline constexpr char kGraphSimpleSample[] = "SimpleSampleGraph";
inline constexpr char kGraphColumns[] = "GraphColumns";

// Graph axes.
inline constexpr char kAxisX1[] = "X1";
inline constexpr char kAxisX2[] = "X2";
inline constexpr char kAxisX3[] = "X3";
inline constexpr char kAxisX4[] = "X4";
inline constexpr char kAxisY1[] = "Y1";

// Quantities a graph axis can show.
inline constexpr char kQuantityFactor[] = "Factor";
inline constexpr char kQuantityResponse[] = "Response";
inline constexpr char kQuantityStandardError[] = "StandardError";
inline constexpr char kQuantityPropagatedError[] = "PropagatedError";
inline constexpr char kQuantityDeviation[] = "Deviation";
inline constexpr char kQuantityNormal[] = "Normal";
inline constexpr char kQuantityEffect[] = "Effect";
inline constexpr char kQuantityRank[] = "Rank";
inline constexpr char kQuantityResiduals[] = "Residuals";
inline constexpr char kQuantityPredicted[] = "Predicted";
inline constexpr char kQuantityActual[] = "Actual";
inline constexpr char kQuantityLogResidualSS[] = "LogResidualSS";
inline constexpr char kQuantityLambda[] = "Lambda";
inline constexpr char kQuantityLeverage[] = "Leverage";
inline constexpr char kQuantityDffits[] = "DFFITS";
inline constexpr char kQuantityDfbetas[] = "DFBETAS";
inline constexpr char kQuantityCooksDistance[] = "CooksDistance";
inline constexpr char kQuantityDesignColumn[] = "DesignColumn";
inline constexpr char kQuantityFds[] = "FDS";
inline constexpr char kQuantityFactorLevel[] = "FactorLevel";
inline constexpr char kQuantityStandardOrder[] = "StandardOrder";
inline constexpr char kQuantityRunOrder[] = "RunOrder";
inline constexpr char kQuantityBlock[] = "Block";
inline constexpr char kQuantityGroup[] = "Group";
inline constexpr char kQuantityDesignId[] = "DesignId";
inline constexpr char kQuantitySpacePointType[] = "SpacePointType";
inline constexpr char kQuantityBuildPointType[] = "BuildPointType";
inline constexpr char kQuantityDesirability[] = "Desirability";
inline constexpr char kQuantityAllResponses[] = "AllResponses";

// What a model graph shows (its response kind).
inline constexpr char kShowResponse[] = "response";
inline constexpr char kShowStdError[] = "stdError";
inline constexpr char kShowDesirability[] = "desirability";
inline constexpr char kShowPoe[] = "poe";
inline constexpr char kShowOverlay[] = "overlay";
inline constexpr char kShowFds[] = "fds";

// Interval kinds of optimization criteria.
inline constexpr char kIntervalKindConfidence[] = "Confidence";
inline constexpr char kIntervalKindPrediction[] = "Prediction";
inline constexpr char kIntervalKindTolerance[] = "Tolerance";

// Line widths of a graph's saved settings.
inline constexpr char kLineThin[] = "Thin";
inline constexpr char kLineMedium[] = "Medium";
inline constexpr char kLineThick[] = "Thick";

// Bar layouts of a graph's saved settings.
inline constexpr char kBarHorizontal[] = "Horizontal";
inline constexpr char kBarVertical[] = "Vertical";
inline constexpr char kBarSegment[] = "Segment";
inline constexpr char kBarSharedHorizontal[] = "SharedHorizontal";
inline constexpr char kBarSharedVertical[] = "SharedVertical";

// Error types of a fraction-of-design-space evaluation.
inline constexpr char kErrorMean[] = "Mean";
inline constexpr char kErrorPred[] = "Pred";
inline constexpr char kErrorDiff[] = "Diff";
inline constexpr char kErrorTolerance[] = "Tolerance";

}  // namespace xmlname

// Graph-axis quantity codes that have a meaning without being one of a model
// graph's response kinds.
inline constexpr int kGraphQuantityDesirability = 28;
inline constexpr int kGraphQuantityAllResponses = 29;
inline constexpr int kGraphQuantityNone = 30;  // has no name

// false "false", true "true".
std::map<bool, std::string> BoolNameMap();
std::map<std::string, bool> ParseBoolMap();

// Goal kinds 0 "None", 1 "Maximum", 2 "Minimum", 3 "Target", 4 "InRange",
// 5 "ExactlyEqual", 6 "Cpk". The reader also takes "Maximize" and "Max" (1),
// "Minimize" and "Min" (2) and "Equal" (5).
std::map<int, std::string> GoalNameMap();
std::map<std::string, int> ParseGoalMap();

// View areas 0 "GraphColumns" ... 8 "GraphicalOptimization".
std::map<int, std::string> ReportKindNameMap();
std::map<std::string, int> ParseReportKindMap();

// Graph types 0 "TraceGraph" ... 16 "SimpleSampleGraph", 17 "GraphColumns".
std::map<int, std::string> GraphTypeNameMap();
std::map<std::string, int> ParseGraphTypeMap();

// Graph axes 0 "X1", 1 "X2", 2 "X3", 3 "X4", 4 "Y1".
std::map<int, std::string> AxisNameMap();
std::map<std::string, int> ParseAxisMap();

// Axis quantities 0 "Factor" ... 26 "BuildPointType", 28 "Desirability",
// 29 "AllResponses"; 27 has no entry.
std::map<int, std::string> GraphResponseNameMap();
std::map<std::string, int> ParseGraphResponseMap();

// Response kinds of a model graph: 0 "response", 1 "stdError",
// 2 "desirability", 3 "poe", 4 "overlay", 5 "fds", and 6 the empty text;
// the reader holds the six non-empty names only.
std::map<int, std::string> GraphQuantityNameMap();
std::map<std::string, int> ParseGraphQuantityMap();

// Interval kinds 1 "Confidence", 2 "Prediction", 3 "Tolerance"; no entry 0.
std::map<int, std::string> IntervalKindNameMap();
std::map<std::string, int> ParseIntervalKindMap();

// Line widths 0 "Thin", 1 "Medium", 2 "Thick".
std::map<int, std::string> LineWidthNameMap();
std::map<std::string, int> ParseLineWidthMap();

// Bar layouts 0 "Horizontal", 1 "Vertical", 2 "Segment",
// 3 "SharedHorizontal", 4 "SharedVertical".
std::map<int, std::string> BarStyleNameMap();
std::map<std::string, int> ParseBarStyleMap();

// Error types 0 "Mean", 1 "Pred", 2 "Diff", 3 "Tolerance".
std::map<int, std::string> IntervalColumnNameMap();
std::map<std::string, int> ParseIntervalColumnMap();

// The axis quantity of a model graph's response kind: 0 and 4 give 1
// (Response), 1 and 5 give 2 (StandardError), 2 gives 28 (Desirability), 3
// gives 3 (PropagatedError), every other kind 30 (no name).
int ResponseKindToGraphQuantity(int responseKind);
