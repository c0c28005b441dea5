#pragma once
// Keywords and display texts of the small enumerations that are kept as plain
// ints. A parser never fails (an unmatched text gives the enumeration's default
// code); a namer gives a default text for a code outside its table.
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
