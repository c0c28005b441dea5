#pragma once
// Keywords and display texts of the small enumerations that are kept as plain
// ints. A parser never fails (an unmatched text gives the enumeration's default
// code); a namer gives a default text for a code outside its table.
#include <map>
#include <string>

// Bound sides of an interval.
enum EBoundSide : int {
  kBoundNone = 0,
  kBoundLow = 1,
  kBoundHigh = 2,
  kBoundTwoSided = 3,
};

// The run attribute by which the leverage table of a design evaluation is sorted.
enum EPointSortKind : int {
  kPointSortRunOrder = 0,
  kPointSortLeverage = 1,
  kPointSortSpaceType = 2,
  kPointSortBuildType = 3,
  kPointSortStandardOrder = 4,
};

// Data types of a response in power calculations.
enum EResponseType : int {
  kResponseContinuous = 0,
  kResponseProportion = 1,
};

// "Proportion" for 1, "Continuous" for every other code.
std::string ResponseKindName(int kind);
// True when the text, lower-cased and without spaces, contains "proportion".
bool IsProportionText(std::string text);

// 0 "Run Order", 1 "Leverage", 2 "Space Type", 3 "Build Type",
// 4 "Standard Order", any other "None".
std::string GraphColumnKindName(int kind);
// Lower-cased, spaces removed, then the first substring hit of "run" (0),
// "leverage" (1), "space" (2), "build" (3); anything else 4.
int ParsePointSortKind(std::string text);

// Lower-cased, spaces removed: both "two" and "side" give 3; else "low" 1;
// else "high" or "upper" 2; else 0.
int ParseBoundSide(std::string text);

// ---------------------------------------------------------------- enumerations owned here

// Columns of the diagnostics table (the sort column of the diagnostics report).
enum EResidualKind : int {
  kResidualRunOrder = 0,
  kResidualActual = 1,
  kResidualPredicted = 2,
  kResidualResidual = 3,
  kResidualLeverage = 4,
  kResidualInternallyStudentized = 5,
  kResidualExternallyStudentized = 6,
  kResidualDffits = 7,
  kResidualCooksDistance = 8,
  kResidualCooksDistanceRandom = 9,
  kResidualStandardOrder = 10,
};

// Estimation methods of a response.
enum EEstimationMethod : int {
  kEstimationOls = 1,
  kEstimationMl = 2,
  kEstimationReml = 3,
  kEstimationEms = 4,
};

// Comparison operator of a script row condition; kRelationUnknown is treated
// like kRelationEqual by the run sheet.
enum ERelation : int {
  kRelationUnknown = -1,
  kRelationLess = 0,
  kRelationGreater = 1,
  kRelationLessOrEqual = 2,
  kRelationGreaterOrEqual = 3,
  kRelationEqual = 4,
  kRelationNotEqual = 5,
};

// Coding in which a response is analysed.
enum ECalcCoding : int {
  kCalcCoded = 0,
  kCalcReal = 1,
  kCalcActual = 2,
};

// Interval kinds.
enum EIntervalType : int {
  kIntervalLsd = 0,
  kIntervalConfidence = 1,
  kIntervalPrediction = 2,
  kIntervalTolerance = 3,
};

// ---------------------------------------------------------------- design types

// Text written into the design file for a design type: "OneFactor" (1) ...
// "DefinitiveScreening" (26); 15 and 16 write "Optimal"; 24, 27, 28 and every
// code outside 1..28 give the empty text; 0 gives "None".
std::string DesignTypeCode(int designType);
// Display name of a design type ("Central Composite", "Box-Behnken", ...);
// 28 is "Unknown Design", every code without a name "None".
std::string DesignTypeName(int designType);
// Reads a design-file code or a display name: the text is lower-cased and
// reduced to its letters and digits, then matched exactly against the
// keywords. "Distance Based" and "Modified Distance" read as 10 (optimal);
// anything unmatched, the empty text included, gives 0.
int ParseDesignType(std::string text);
// The design-file codes of design types 1..14, 17..23, 25 and 26 in ascending
// order, each followed by "|", then "None": the allowed values of the
// design-type attribute of the design file.
std::string JoinDesignTypeCodes();
// True for 7, 8 and 9 (central composite, Box-Behnken, three-level factorial).
bool IsClassicRsmDesignType(int designType);
// False for 10 (optimal), 14 (user defined), 21 (historical data) and 25
// (simple sample); true for every other code.
bool HasStandardOrder(int designType);
// True for 4, 6 and 13; also for 7, 8 and 9 when classicRsm is set.
bool IsDesignTypeWithCenterPoints(int designType, bool classicRsm);

// ---------------------------------------------------------------- study and factor types

// 0 "None" (and every code not listed), 1 "One Factor", 2 "Mixture",
// 3 "Response Surface", 4 "Factorial", 5 "Combined".
std::string StudyTypeName(int studyType);
// Lower-cased, spaces removed, exact: "onefactor" 1, "mixture" 2,
// "responsesurface"/"rsm"/"response-surface" 3, "factorial" 4,
// "combined"/"crossed" 5; anything else 0.
int ParseStudyType(std::string text);
// 0 "Categoric", 1 "Numeric" (and every code not listed), 2 "Mixture", 3 "Mixture2".
std::string FactorTypeName(int factorType);
// Lower-cased, spaces removed, exact keywords of the four factor types; an
// unmatched text gives 2 (mixture) under study types 2 and 5, 0 (categoric)
// under study type 4 and 1 (numeric) under every other study type.
int ParseFactorType(std::string text, int studyType);

// ---------------------------------------------------------------- analysis vocabularies

// "Run Order", "Actual", "Predicted", "Residual", "Leverage",
// "Int Stud Residual", "Ext Stud Residual", "DFFITS", "Cook's Distance",
// "Cook's D Random", "Standard Order" for 0..10; "None" otherwise.
std::string ResidualKindName(int kind);
// Lower-cased, spaces removed, then the first substring hit of: "run" 0,
// "actual" 1, "predicted" 2, "leverage" 4, "intstud"/"intern" 5,
// "extstud"/"extern" 6, "resid" 3, "dffits" 7, "random" 9, "cook" 8,
// "standard"/"std" 10; nothing 0.
int ParseResidualKind(std::string text);
// 2 "ML", 3 "REML", 4 "EMS"; "OLS" for 1 and every other code.
std::string EstimationMethodName(int method);
// Lower-cased, exact: "ml"/"maximum likelihood" 2, "ems"/"expected mean
// squares" 4; every other text 3 (REML).
int ParseEstimationMethod(std::string text);
// 0 "CodedCalc" (and every code not listed), 1 "RealCalc", 2 "ActualCalc".
std::string CalcCodingName(int coding);
// Lower-cased, exact: "realcalc"/"real"/"reals" 1,
// "actualcalc"/"actual"/"actuals" 2; anything else 0.
int ParseCodingKeyword(std::string text);
// 0 "None", 1 "Low", 2 "High", 3 "Two-sided", any other "Unknown".
std::string BoundSideName(int side);
// Bound sides 0..3 under the texts of BoundSideName, for the XML readers and
// writers; no entry for other codes.
std::map<int, std::string> BoundSideNameMap();
std::map<std::string, int> ParseBoundSideMap();
// 0 "LSD", 1 "CI", 2 "PI", 3 "TI", any other "Unknown".
std::string IntervalTypeName(int kind);

// ---------------------------------------------------------------- runs and factors

// Build point types: 0 "Model", 1 "Lack of Fit", 2 "Replicate", 3 "Center",
// 4 "Verification", 5 "NA", any other "Unknown".
std::string PointTypeName(int pointType);
// Display name of a run status: 0 "Normal" (and every code not listed),
// 1 "Ignored", 2 "Highlighted", 3 "Verification".
std::string RowStatusName(int status);
// Design-file text of a run status: as RowStatusName but 2 is "RowHilited".
std::string RowStatusCode(int status);
// Lower-cased (spaces kept), exact: "ignored"/"ignore" 1, "highlighted",
// "highlight", "hilite", "hilited", "rowhilited" 2, "verification"/"verify" 3;
// anything else ("normal" and "none" among them) 0.
int ParseRowStatus(std::string text);
// Status of a plotted design point: 0 "Missing", 1 "Normal", 2 "Ignored",
// 3 "Highlighted", 4 "Verification", any other the empty text.
std::string PointStatusName(int status);
// 0 "Easy" (and every code not listed), 1 "Hard", 2 "Very Hard", 3 "Block".
std::string HardnessName(int hardness);
// Lower-cased (spaces kept), exact: "hard", "htc", "group", "whole-plot",
// "wholeplot" 1; "very hard", "veryhard" 2; "block" 3; anything else 0.
int ParseHardness(std::string text);
// Lower-cased, spaces removed, exact: "<"/"lessthan"/"lt" 0,
// ">"/"greaterthan"/"gt" 1, "<="/"lte" 2, ">="/"gte" 3,
// "="/"equal"/"equals"/"eq" 4, "!="/"notequal"/"notequals"/"neq" 5; else -1.
int ParseRowConditionRelation(std::string text);

// ---------------------------------------------------------------- design status and commands

// 0 "Randomized", 1 "Split-plot", 2 "Supersaturated", any other "None".
std::string RestrictionName(int restriction);
// 0 "Best", 1 and 5 "Coordinate Exchange", 2 "Point Exchange", 3 "Rounding",
// 4 "Block Exchange", any other the empty text.
std::string ExchangeAlgorithmName(int algorithm);
// 0 "D-optimal", 1 and 2 "Distance", 3 "A-optimal", 4 "I-optimal", any other
// the empty text.
std::string OptimalityCriterionName(int criterion);
// Office export commands: 7002 "Export Table(s) to Word", 7003 "Export
// Table(s) to PowerPoint", 7004 "Export Graph to Powerpoint", 7021 "Export
// Graph to Word", any other "Unknown".
std::string ExportTargetName(int command);
