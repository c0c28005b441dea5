#include "factors/vocabulary/EnumerationVocabularies.h"

#include "factors/vocabulary/DesignTypes.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/StringUtils.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

namespace {

struct Keyword {
  std::string_view word;
  int code;
};

// Lower-cased, then only the ASCII letters and digits kept.
std::string LettersAndDigits(std::string text) { return KeepAlphanumeric(ToLower(std::move(text)), true); }

// The code of the keyword that equals the text as a whole, else the fallback.
int MatchExact(std::string_view text, std::span<const Keyword> keywords, int fallback) {
  for (const Keyword& k : keywords)
    if (k.word == text) return k.code;
  return fallback;
}

// The name at position code of the table, else the fallback.
std::string NameAt(int code, std::span<const char* const> names, const char* fallback) {
  if (code >= 0 && static_cast<std::size_t>(code) < names.size() && names[code] != nullptr) return names[code];
  return fallback;
}

// Lower-cased with every space (code 32) removed; other white space stays.
std::string LowerWithoutSpaces(std::string text) { return RemoveSpaces(ToLower(std::move(text))); }

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

std::string ResponseKindName(int kind) { return kind == kResponseProportion ? "Proportion" : "Continuous"; }

bool IsProportionText(std::string text) { return Contains(LowerWithoutSpaces(std::move(text)), "proportion"); }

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
  if (Contains(t, "run")) return kPointSortRunOrder;
  if (Contains(t, "leverage")) return kPointSortLeverage;
  if (Contains(t, "space")) return kPointSortSpaceType;
  if (Contains(t, "build")) return kPointSortBuildType;
  return kPointSortStandardOrder;
}

int ParseBoundSide(std::string text) {
  const std::string t = LowerWithoutSpaces(std::move(text));
  if (Contains(t, "two") && Contains(t, "side")) return kBoundTwoSided;
  if (Contains(t, "low")) return kBoundLow;
  if (Contains(t, "high") || Contains(t, "upper")) return kBoundHigh;
  return kBoundNone;
}

// ---------------------------------------------------------------- design types

namespace {

// Design-file code and display name of every design type 0..28; a null code
// means the type writes the empty text.
struct DesignTypeTexts {
  const char* code;
  const char* name;
};

constexpr DesignTypeTexts kDesignTypes[] = {
    {"None", "None"},                                 // 0
    {"OneFactor", "One Factor"},                      // 1
    {"Factorial2", "2 Level Factorial"},              // 2
    {"PlackettBurman", "Plackett Burman"},            // 3
    {"IrregularFraction", "Irregular Fraction"},      // 4
    {"Pentagonal", "Pentagonal"},                     // 5
    {"Hexagonal", "Hexagonal"},                       // 6
    {"CCD", "Central Composite"},                     // 7
    {"BoxBehnken", "Box-Behnken"},                    // 8
    {"3LvlFactorial", "3 Level Factorial"},           // 9
    {"Optimal", "Optimal"},                           // 10
    {"SimplexLattice", "Simplex Lattice"},            // 11
    {"SimplexCentroid", "Simplex Centroid"},          // 12
    {"SimplexScreen", "Simplex Screening"},           // 13
    {"UserDefined", "User Defined"},                  // 14
    {"Optimal", "Distance Based"},                    // 15
    {"Optimal", "Modified Distance"},                 // 16
    {"Hybrid", "Hybrid"},                             // 17
    {"NonSimplexScreen", "NonSimplex Screening"},     // 18
    {"Factorial", "Full Factorial"},                  // 19
    {"Taguchi", "Taguchi OA"},                        // 20
    {"Dummy", "Historical Data"},                     // 21
    {"MinResV", "Minimum Run Resolution V"},          // 22
    {"MinResIV", "Minimum Run Resolution IV"},        // 23
    {nullptr, "None"},                                // 24
    {"SimpleSample", "Simple Sample"},                // 25
    {"DefinitiveScreening", "Definitive Screening"},  // 26
    {nullptr, "None"},                                // 27
    {nullptr, "Unknown Design"},                      // 28
};
constexpr int kTypeRowCount = static_cast<int>(std::size(kDesignTypes));

// Keywords after lower-casing and keeping letters and digits only.
constexpr Keyword kDesignTypeKeywords[] = {
    {"onefactor", 1},
    {"factorial2", 2},
    {"2levelfactorial", 2},
    {"twolevelfactorial", 2},
    {"regulartwolevel", 2},
    {"regular2level", 2},
    {"plackettburman", 3},
    {"irregularfraction", 4},
    {"pentagonal", 5},
    {"hexagonal", 6},
    {"ccd", 7},
    {"centralcomposite", 7},
    {"boxbehnken", 8},
    {"3lvlfactorial", 9},
    {"3levelfactorial", 9},
    {"doptimal", 10},
    {"optimal", 10},
    {"custom", 10},
    {"optimalcustom", 10},
    {"distancebased", 10},
    {"distance", 10},
    {"moddistancebased", 10},
    {"moddistance", 10},
    {"modifieddistance", 10},
    {"modifieddistancebased", 10},
    {"simplexlattice", 11},
    {"simplexcentroid", 12},
    {"simplexscreen", 13},
    {"simplexscreening", 13},
    {"userdefined", 14},
    {"hybrid", 17},
    {"nonsimplexscreen", 18},
    {"nonsimplexscreening", 18},
    {"factorial", 19},
    {"fullfactorial", 19},
    {"generalfactorial", 19},
    {"multilevel", 19},
    {"multilevelcategoric", 19},
    {"taguchi", 20},
    {"taguchioa", 20},
    {"dummy", 21},
    {"historic", 21},
    {"historical", 21},
    {"historicaldata", 21},
    {"minresv", 22},
    {"minimumrunresolutionv", 22},
    {"minrunresv", 22},
    {"minresiv", 23},
    {"minimumrunresolutioniv", 23},
    {"minrunresiv", 23},
    {"simplesample", 25},
    {"singlesample", 25},
    {"definitivescreening", 26},
    {"defscreen", 26},
    {"definitivescreen", 26},
};

// The design types whose design-file codes are the allowed attribute values.
constexpr bool IsListedDesignType(int designType) {
  return (designType >= kDesignOneFactor && designType <= kDesignUserDefined) ||
         (designType >= kDesignHybrid && designType <= kDesignMinRunResIV) || designType == kDesignSimpleSample ||
         designType == kDesignDefinitiveScreening;
}

}  // namespace

std::string DesignTypeCode(int designType) {
  if (designType < 0 || designType >= kTypeRowCount) return {};
  const char* code = kDesignTypes[designType].code;
  return code != nullptr ? code : std::string();
}

std::string DesignTypeName(int designType) {
  if (designType < 0 || designType >= kTypeRowCount) return "None";
  return kDesignTypes[designType].name;
}

int ParseDesignType(std::string text) { return MatchExact(LettersAndDigits(std::move(text)), kDesignTypeKeywords, 0); }

std::string JoinDesignTypeCodes() {
  std::string joined;
  for (int designType = 0; designType < kTypeRowCount; ++designType) {
    if (!IsListedDesignType(designType)) continue;
    joined += kDesignTypes[designType].code;
    joined += '|';
  }
  joined += kDesignTypes[0].code;
  return joined;
}

bool IsClassicRsmDesignType(int designType) {
  return designType >= kDesignCentralComposite && designType <= kDesignThreeLevelFactorial;
}

bool HasStandardOrder(int designType) {
  return designType != kDesignOptimal && designType != kDesignUserDefined && designType != kDesignHistoricalData &&
         designType != kDesignSimpleSample;
}

bool IsDesignTypeWithCenterPoints(int designType, bool classicRsm) {
  if (designType == kDesignIrregularFraction || designType == kDesignHexagonal || designType == kDesignSimplexScreening)
    return true;
  return classicRsm && IsClassicRsmDesignType(designType);
}

// ---------------------------------------------------------------- study and factor types

namespace {

constexpr const char* kStudyTypeNames[] = {"None",      "One Factor", "Mixture", "Response Surface",
                                           "Factorial", "Combined"};

// "onefactor" lets the design file's "OneFactor" (and the name "One Factor")
// read back as a one-factor study.
constexpr Keyword kStudyTypeKeywords[] = {
    {"onefactor", 1},        {"mixture", 2},   {"responsesurface", 3}, {"rsm", 3},
    {"response-surface", 3}, {"factorial", 4}, {"combined", 5},        {"crossed", 5},
};

constexpr const char* kFactorTypeNames[] = {"Categoric", "Numeric", "Mixture", "Mixture2"};

constexpr Keyword kFactorTypeKeywords[] = {
    {"cat", 0}, {"categoric", 0}, {"categorical", 0}, {"numeric", 1},  {"num", 1},  {"proc", 1},     {"process", 1},
    {"mix", 2}, {"mixture", 2},   {"mix1", 2},        {"mixture1", 2}, {"mix2", 3}, {"mixture2", 3},
};

}  // namespace

std::string StudyTypeName(int studyType) { return NameAt(studyType, kStudyTypeNames, "None"); }

int ParseStudyType(std::string text) { return MatchExact(LowerWithoutSpaces(std::move(text)), kStudyTypeKeywords, 0); }

std::string FactorTypeName(int factorType) { return NameAt(factorType, kFactorTypeNames, "Numeric"); }

int ParseFactorType(std::string text, int studyType) {
  int fallback = 1;
  if (studyType == kStudyMixture || studyType == kStudyCombined)
    fallback = kFactorMixture;
  else if (studyType == kStudyFactorial)
    fallback = kFactorCategoric;
  return MatchExact(LowerWithoutSpaces(std::move(text)), kFactorTypeKeywords, fallback);
}

// ---------------------------------------------------------------- analysis vocabularies

namespace {

constexpr const char* kResidualKindNames[] = {
    "Run Order",         "Actual", "Predicted",       "Residual",        "Leverage",       "Int Stud Residual",
    "Ext Stud Residual", "DFFITS", "Cook's Distance", "Cook's D Random", "Standard Order",
};

// Substrings in the order they are tested; the first hit wins.
constexpr Keyword kResidualKindTests[] = {
    {"run", 0},    {"actual", 1}, {"predicted", 2}, {"leverage", 4}, {"intstud", 5}, {"intern", 5},    {"extstud", 6},
    {"extern", 6}, {"resid", 3},  {"dffits", 7},    {"random", 9},   {"cook", 8},    {"standard", 10}, {"std", 10},
};

constexpr Keyword kEstimationMethodKeywords[] = {
    {"ml", 2}, {"maximum likelihood", 2}, {"ems", 4}, {"expected mean squares", 4}};

constexpr const char* kCalcCodingNames[] = {"CodedCalc", "RealCalc", "ActualCalc"};

constexpr Keyword kCodingKeywords[] = {{"realcalc", 1},   {"real", 1},   {"reals", 1},
                                       {"actualcalc", 2}, {"actual", 2}, {"actuals", 2}};

constexpr const char* kBoundSideNames[] = {"None", "Low", "High", "Two-sided"};

constexpr const char* kIntervalTypeNames[] = {"LSD", "CI", "PI", "TI"};

}  // namespace

std::string ResidualKindName(int kind) { return NameAt(kind, kResidualKindNames, "None"); }

int ParseResidualKind(std::string text) {
  const std::string t = LowerWithoutSpaces(std::move(text));
  for (const Keyword& test : kResidualKindTests)
    if (t.find(test.word) != std::string::npos) return test.code;
  return kResidualRunOrder;
}

std::string EstimationMethodName(int method) {
  switch (method) {
    case kEstimationMl:
      return "ML";
    case kEstimationReml:
      return "REML";
    case kEstimationEms:
      return "EMS";
    default:
      return "OLS";
  }
}

int ParseEstimationMethod(std::string text) {
  return MatchExact(ToLower(std::move(text)), kEstimationMethodKeywords, kEstimationReml);
}

std::string CalcCodingName(int coding) { return NameAt(coding, kCalcCodingNames, "CodedCalc"); }

int ParseCodingKeyword(std::string text) { return MatchExact(ToLower(std::move(text)), kCodingKeywords, kCalcCoded); }

std::string BoundSideName(int side) { return NameAt(side, kBoundSideNames, "Unknown"); }

std::map<int, std::string> BoundSideNameMap() {
  std::map<int, std::string> names;
  for (int side = kBoundNone; side <= kBoundTwoSided; ++side) names.emplace(side, BoundSideName(side));
  return names;
}

std::map<std::string, int> ParseBoundSideMap() {
  std::map<std::string, int> codes;
  for (int side = kBoundNone; side <= kBoundTwoSided; ++side) codes.emplace(BoundSideName(side), side);
  return codes;
}

std::string IntervalTypeName(int kind) { return NameAt(kind, kIntervalTypeNames, "Unknown"); }

// ---------------------------------------------------------------- runs and factors

namespace {

constexpr const char* kPointTypeNames[] = {"Model", "Lack of Fit", "Replicate", "Center", "Verification", "NA"};

constexpr const char* kRowStatusNames[] = {"Normal", "Ignored", "Highlighted", "Verification"};
constexpr const char* kRowStatusCodes[] = {"Normal", "Ignored", "RowHilited", "Verification"};

constexpr Keyword kRowStatusKeywords[] = {
    {"normal", 0}, {"none", 0},    {"ignored", 1},    {"ignore", 1},       {"highlighted", 2}, {"highlight", 2},
    {"hilite", 2}, {"hilited", 2}, {"rowhilited", 2}, {"verification", 3}, {"verify", 3},
};

constexpr const char* kPointStatusNames[] = {"Missing", "Normal", "Ignored", "Highlighted", "Verification"};

constexpr const char* kHardnessNames[] = {"Easy", "Hard", "Very Hard", "Block"};

// "very hard" is the name the design file stores for a very-hard factor.
constexpr Keyword kHardnessKeywords[] = {
    {"easy", 0},  {"etc", 0},        {"subgroup", 0},  {"sub-plot", 0},  {"subplot", 0},  {"hard", 1},  {"htc", 1},
    {"group", 1}, {"whole-plot", 1}, {"wholeplot", 1}, {"very hard", 2}, {"veryhard", 2}, {"block", 3},
};

constexpr Keyword kRelationKeywords[] = {
    {"<", 0},      {"lessthan", 0}, {"lt", 0}, {">", 1},        {"greaterthan", 1}, {"gt", 1},
    {"<=", 2},     {"lte", 2},      {">=", 3}, {"gte", 3},      {"=", 4},           {"equal", 4},
    {"equals", 4}, {"eq", 4},       {"!=", 5}, {"notequal", 5}, {"notequals", 5},   {"neq", 5},
};

}  // namespace

std::string PointTypeName(int pointType) { return NameAt(pointType, kPointTypeNames, "Unknown"); }

std::string RowStatusName(int status) { return NameAt(status, kRowStatusNames, "Normal"); }

std::string RowStatusCode(int status) { return NameAt(status, kRowStatusCodes, "Normal"); }

int ParseRowStatus(std::string text) { return MatchExact(ToLower(std::move(text)), kRowStatusKeywords, 0); }

std::string PointStatusName(int status) { return NameAt(status, kPointStatusNames, ""); }

std::string HardnessName(int hardness) { return NameAt(hardness, kHardnessNames, "Easy"); }

int ParseHardness(std::string text) {
  return MatchExact(ToLower(std::move(text)), kHardnessKeywords, kChangeClassEasy);
}

int ParseRowConditionRelation(std::string text) {
  return MatchExact(LowerWithoutSpaces(std::move(text)), kRelationKeywords, kRelationUnknown);
}

// ---------------------------------------------------------------- design status and commands

namespace {

constexpr const char* kRestrictionNames[] = {"Randomized", "Split-plot", "Supersaturated"};
constexpr const char* kExchangeAlgorithmNames[] = {"Best",     "Coordinate Exchange", "Point Exchange",
                                                   "Rounding", "Block Exchange",      "Coordinate Exchange"};
constexpr const char* kOptimalityCriterionNames[] = {"D-optimal", "Distance", "Distance", "A-optimal", "I-optimal"};

}  // namespace

std::string RestrictionName(int restriction) { return NameAt(restriction, kRestrictionNames, "None"); }

std::string ExchangeAlgorithmName(int algorithm) { return NameAt(algorithm, kExchangeAlgorithmNames, ""); }

std::string OptimalityCriterionName(int criterion) { return NameAt(criterion, kOptimalityCriterionNames, ""); }

std::string ExportTargetName(int command) {
  switch (command) {
    case 7002:
      return "Export Table(s) to Word";
    case 7003:
      return "Export Table(s) to PowerPoint";
    case 7004:
      return "Export Graph to Powerpoint";
    case 7021:
      return "Export Graph to Word";
    default:
      return "Unknown";
  }
}
