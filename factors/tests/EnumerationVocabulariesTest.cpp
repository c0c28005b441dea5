/*
 * Checks the conversions between integer codes and text in both directions: namers turn a code
 * into a display name or a file code, and parsers turn loosely written text back into a code. Many
 * tests first loop over the valid codes and read each name back, then run a table of spellings,
 * then try codes past the ends. The expected texts and numbers are literals, so a renumbered code
 * or a reworded name fails here. The parsers differ in how they treat blanks, hyphens and partial
 * matches, and each table records the tolerance of its own parser. The tests share constant tables
 * but no changing state, so they can run in any order.
 */
#include "factors/vocabulary/EnumerationVocabularies.h"

#include <gtest/gtest.h>

#include <string>

// Of the codes tried, 1 alone gives "Proportion"; 2 and -1 fall back to "Continuous", the name of
// code 0.
TEST(EnumerationVocabularies, ResponseKind) {
  EXPECT_EQ(ResponseKindName(0), "Continuous");
  EXPECT_EQ(ResponseKindName(1), "Proportion");
  EXPECT_EQ(ResponseKindName(2), "Continuous");
  EXPECT_EQ(ResponseKindName(-1), "Continuous");
  struct Case {
    const char* text;
    bool proportion;
  } cases[] = {
      {"Proportion", true}, {"PROPORTION", true},    {"a pro portion of runs", true}, {"Continuous", false},
      {"", false},          {"propor\ttion", false}, {"proportional", true},
  };
  // The word may stand anywhere in the text, with case and blanks ignored, so "a pro portion of
  // runs" and "proportional" both match. A tab is not dropped like a blank, so "propor\ttion" does
  // not match.
  for (const Case& c : cases) EXPECT_EQ(IsProportionText(c.text), c.proportion) << c.text;
  EXPECT_TRUE(IsProportionText(ResponseKindName(1)));
  EXPECT_FALSE(IsProportionText(ResponseKindName(0)));
}

TEST(EnumerationVocabularies, PointSortKind) {
  const char* names[] = {"Run Order", "Leverage", "Space Type", "Build Type", "Standard Order"};
  // Each name must read back as its own position in the array, so the order of the names is the
  // numbering of the kinds.
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_EQ(GraphColumnKindName(kind), names[kind]);
    EXPECT_EQ(ParsePointSortKind(names[kind]), kind) << names[kind];
  }
  // Codes past either end are named "None", but "None" parses as 4, the standard order, so such a
  // code does not survive a round trip.
  EXPECT_EQ(GraphColumnKindName(5), "None");
  EXPECT_EQ(GraphColumnKindName(-1), "None");
  struct Case {
    const char* text;
    int kind;
  } cases[] = {
      {"", 4},          {"RUNORDER", 0}, {"leverage by run", 0}, {"Build Space", 2}, {"std", 4},
      {"lever age", 1}, {"None", 4},     {"Build\tType", 3},
  };
  // When a text holds several keywords their precedence decides: "leverage by run" gives 0 because
  // run wins over leverage, and "Build Space" gives 2 because space wins over build. Text without
  // a known keyword gives 4.
  for (const Case& c : cases) EXPECT_EQ(ParsePointSortKind(c.text), c.kind) << c.text;
}

TEST(EnumerationVocabularies, BoundSide) {
  struct Case {
    const char* text;
    int side;
  } cases[] = {
      {"Two-sided", 3},     {"TwoSided", 3}, {"TWO SIDED", 3}, {"side two", 3}, {"Lower", 1},
      {"Lower only", 1},    {"Upper", 2},    {"High", 2},      {"high low", 1}, {"side", 0},
      {"one side high", 2}, {"", 0},         {"None", 0},      {"Two", 0},
  };
  // Two-sided needs both "two" and "side", in either order; one of them alone gives 0. Low is
  // preferred when both ends are named, so "high low" gives 1, and "one side high" still gives 2
  // because "side" without "two" does not count.
  for (const Case& c : cases) EXPECT_EQ(ParseBoundSide(c.text), c.side) << c.text;
}

namespace {

// One row of a text table. The parser tests read it as input text and expected code; the table of
// estimation method names reads it the other way, with the code as input.
struct TextCase {
  const char* text;
  int code;
};

// Design-file codes and display names of design types 0..28, written out
// from the vocabulary table.
const char* const kCodes[] = {
    "None",
    "OneFactor",
    "Factorial2",
    "PlackettBurman",
    "IrregularFraction",
    "Pentagonal",
    "Hexagonal",
    "CCD",
    "BoxBehnken",
    "3LvlFactorial",
    "Optimal",
    "SimplexLattice",
    "SimplexCentroid",
    "SimplexScreen",
    "UserDefined",
    "Optimal",
    "Optimal",
    "Hybrid",
    "NonSimplexScreen",
    "Factorial",
    "Taguchi",
    "Dummy",
    "MinResV",
    "MinResIV",
    "",
    "SimpleSample",
    "DefinitiveScreening",
    "",
    "",
};
// Must stay in step with kCodes, because one index reads both arrays. Types 10, 15 and 16 share
// the code "Optimal" but have names of their own; types 24, 27 and 28 have an empty code and still
// have a name.
const char* const kNames[] = {
    "None",
    "One Factor",
    "2 Level Factorial",
    "Plackett Burman",
    "Irregular Fraction",
    "Pentagonal",
    "Hexagonal",
    "Central Composite",
    "Box-Behnken",
    "3 Level Factorial",
    "Optimal",
    "Simplex Lattice",
    "Simplex Centroid",
    "Simplex Screening",
    "User Defined",
    "Distance Based",
    "Modified Distance",
    "Hybrid",
    "NonSimplex Screening",
    "Full Factorial",
    "Taguchi OA",
    "Historical Data",
    "Minimum Run Resolution V",
    "Minimum Run Resolution IV",
    "None",
    "Simple Sample",
    "Definitive Screening",
    "None",
    "Unknown Design",
};

}  // namespace

TEST(EnumerationVocabularies, DesignTypeTexts) {
  // The upper bound 28 is the last index of both arrays, so a new design type needs an entry in
  // each of them and a higher bound here.
  for (int c = 0; c <= 28; ++c) {
    EXPECT_EQ(DesignTypeCode(c), kCodes[c]) << c;
    EXPECT_EQ(DesignTypeName(c), kNames[c]) << c;
  }
  // Outside the range the name equals that of type 0, but the code does not: type 0 has the code
  // "None", while these give an empty string.
  for (int c : {-1, 29, 100}) {
    EXPECT_EQ(DesignTypeCode(c), "") << c;
    EXPECT_EQ(DesignTypeName(c), "None") << c;
  }
}

TEST(EnumerationVocabularies, DesignTypeReadsBack) {
  for (int c = 1; c <= 26; ++c) {
    // Types 15 and 16 share their code with type 10, and type 24 has an empty code, which parses
    // as 0, so none of the three can read back as itself. The loop ends at 26 because 27 and 28
    // have empty codes as well.
    if (c == 15 || c == 16 || c == 24) continue;
    EXPECT_EQ(ParseDesignType(DesignTypeCode(c)), c) << c;
    EXPECT_EQ(ParseDesignType(DesignTypeName(c)), c) << c;
  }
  // Both the code and the name of these types read back as 10, so the difference between the three
  // optimal types is lost once a design type goes through text.
  for (int c : {15, 16}) {
    EXPECT_EQ(ParseDesignType(DesignTypeCode(c)), 10);
    EXPECT_EQ(ParseDesignType(DesignTypeName(c)), 10);
  }
  const TextCase cases[] = {
      {"BOX BEHNKEN", 8},
      {"box-behnken", 8},
      {"boxbehnken", 8},
      {"Box_Behnken!", 8},
      {"Central Composite", 7},
      {"CCD", 7},
      {"ccd", 7},
      {"Unknown Design", 0},
      {"None", 0},
      {"", 0},
      {"Full Factorial", 19},
      {"2 Level Factorial", 2},
      {"Two-Level Factorial", 2},
      {"Regular 2-Level", 2},
      {"D-Optimal", 10},
      {"Custom", 10},
      {"Mod. Distance Based", 10},
      {"Multilevel Categoric", 19},
      {"Single Sample", 25},
      {"Def Screen", 26},
      {"Min Run Res IV", 23},
      {"historic", 21},
      {"Box Behnken design", 0},
      {"CCD2", 0},
  };
  // Punctuation, blanks and case are ignored, so "Box_Behnken!" gives 8, but the rest must match
  // as a whole: "Box Behnken design" and "CCD2" give 0. Several aliases lead to one type, as
  // "D-Optimal" and "Custom" do to 10.
  for (const TextCase& c : cases) EXPECT_EQ(ParseDesignType(c.text), c.code) << c.text;
}

TEST(EnumerationVocabularies, DesignTypeListAndPredicates) {
  const std::string joined = JoinDesignTypeCodes();
  // The list follows the type numbers with three exceptions: the empty codes are left out, the
  // shared "Optimal" appears once at the place of type 10, and "None" comes last although its
  // number is 0.
  EXPECT_EQ(joined,
            "OneFactor|Factorial2|PlackettBurman|IrregularFraction|Pentagonal|Hexagonal|CCD|BoxBehnken|"
            "3LvlFactorial|Optimal|SimplexLattice|SimplexCentroid|SimplexScreen|UserDefined|Hybrid|"
            "NonSimplexScreen|Factorial|Taguchi|Dummy|MinResV|MinResIV|SimpleSample|DefinitiveScreening|None");
  // The first and the last occurrence coincide when the code is listed once.
  EXPECT_EQ(joined.find("Optimal"), joined.rfind("Optimal"));

  // The loop runs past both ends of the 0..28 range, so the answers for unknown codes are fixed
  // too.
  for (int c = -2; c <= 30; ++c) {
    const bool classic = c == 7 || c == 8 || c == 9;
    EXPECT_EQ(IsClassicRsmDesignType(c), classic) << c;
    // The four listed types are the exceptions; an unknown code such as -2 or 30 also answers
    // true.
    EXPECT_EQ(HasStandardOrder(c), !(c == 10 || c == 14 || c == 21 || c == 25)) << c;
    const bool center = c == 4 || c == 6 || c == 13;
    EXPECT_EQ(IsDesignTypeWithCenterPoints(c, false), center) << c;
    // The flag adds the classic types 7, 8 and 9 to the fixed set 4, 6 and 13: type 7 answers
    // false without it and true with it.
    EXPECT_EQ(IsDesignTypeWithCenterPoints(c, true), center || classic) << c;
  }
}

// Empty text gives each parser's default, which is not 0 everywhere: the estimation method falls
// back to 3 (REML), the point sort to 4 (standard order) and the factor type to a value that
// depends on the study.
TEST(EnumerationVocabularies, EmptyTextDefaults) {
  EXPECT_EQ(ParseDesignType(""), 0);
  EXPECT_EQ(ParseStudyType(""), 0);
  EXPECT_EQ(ParseResidualKind(""), 0);
  EXPECT_EQ(ParseRowStatus(""), 0);
  EXPECT_EQ(ParseHardness(""), 0);
  EXPECT_EQ(ParseCodingKeyword(""), 0);
  EXPECT_EQ(ParseBoundSide(""), 0);
  EXPECT_EQ(ParseEstimationMethod(""), 3);
  EXPECT_EQ(ParsePointSortKind(""), 4);
  // Here 0 is the relation "<", so a text that names no relation needs a value outside the codes.
  EXPECT_EQ(ParseRowConditionRelation(""), -1);
  const int expected[] = {1, 1, 2, 1, 0, 2, 1};  // study types 0..6
  // Mixture and combined studies (2 and 5) default to a mixture component, a factorial study (4)
  // to categoric, and the others to numeric, including 6, which is no study type.
  for (int study = 0; study <= 6; ++study) EXPECT_EQ(ParseFactorType("", study), expected[study]) << study;
  EXPECT_EQ(ParseFactorType("", -1), 1);
}

TEST(EnumerationVocabularies, StudyAndFactorTypes) {
  const char* studyNames[] = {"None", "One Factor", "Mixture", "Response Surface", "Factorial", "Combined"};
  for (int c = 0; c <= 5; ++c) {
    EXPECT_EQ(StudyTypeName(c), studyNames[c]);
    EXPECT_EQ(ParseStudyType(studyNames[c]), c) << studyNames[c];
  }
  EXPECT_EQ(StudyTypeName(6), "None");
  EXPECT_EQ(StudyTypeName(-1), "None");
  const TextCase studies[] = {
      {"response-surface", 3}, {"Response-Surface", 3}, {"RSM", 3},
      {"Response_Surface", 0}, {"OneFactor", 1},        {"one factor", 1},
      {"Crossed", 5},          {"Mixture Design", 0},   {"Response\tSurface", 0},
  };
  // Blanks and hyphens are tolerated, but an underscore or a tab is not, unlike in the design type
  // parser, which accepts "Box_Behnken!". The whole text must match, so "Mixture Design" gives 0.
  for (const TextCase& c : studies) EXPECT_EQ(ParseStudyType(c.text), c.code) << c.text;

  const char* factorNames[] = {"Categoric", "Numeric", "Mixture", "Mixture2"};
  for (int c = 0; c <= 3; ++c) {
    EXPECT_EQ(FactorTypeName(c), factorNames[c]);
    // A recognised name wins over the study type: "Numeric" gives 1 even in a mixture study, where
    // unmatched text would give 2.
    for (int study = 0; study <= 5; ++study) EXPECT_EQ(ParseFactorType(factorNames[c], study), c);
  }
  // The fallback name is that of code 1, not of code 0, so an unknown code is shown as numeric.
  EXPECT_EQ(FactorTypeName(4), "Numeric");
  EXPECT_EQ(FactorTypeName(-1), "Numeric");
  const TextCase factors[] = {
      {"Mixture 2", 3}, {"MIX2", 3},    {"mix 1", 2}, {"Categorical", 0},
      {"CAT", 0},       {"Process", 1}, {"proc", 1},  {"Num", 1},
  };
  for (const TextCase& c : factors) EXPECT_EQ(ParseFactorType(c.text, 4), c.code) << c.text;
  // Unmatched text: the study type decides.
  EXPECT_EQ(ParseFactorType("component", 2), 2);
  EXPECT_EQ(ParseFactorType("component", 5), 2);
  EXPECT_EQ(ParseFactorType("component", 4), 0);
  EXPECT_EQ(ParseFactorType("component", 1), 1);
  EXPECT_EQ(ParseFactorType("component", 3), 1);
  // The hyphen keeps this from matching, although "Mixture 2" gives 3, so study type 4 decides and
  // the result is categoric.
  EXPECT_EQ(ParseFactorType("Mixture-2", 4), 0);
}

TEST(EnumerationVocabularies, ResidualKinds) {
  const char* names[] = {
      "Run Order",         "Actual", "Predicted",       "Residual",        "Leverage",      "Int Stud Residual",
      "Ext Stud Residual", "DFFITS", "Cook's Distance", "Cook's D Random", "Standard Order"};
  for (int c = 0; c <= 10; ++c) {
    EXPECT_EQ(ResidualKindName(c), names[c]);
    EXPECT_EQ(ParseResidualKind(names[c]), c) << names[c];
  }
  // "None" is a display text only; as text without a keyword it would parse as 0, the run order.
  EXPECT_EQ(ResidualKindName(11), "None");
  EXPECT_EQ(ResidualKindName(-1), "None");
  const TextCase cases[] = {
      {"RunOrder", 0},
      {"run resid", 0},
      {"Predicted vs Actual", 1},
      {"Internally Studentized Residuals", 5},
      {"Externally Studentized", 6},
      {"COOKS", 8},
      {"random cook", 9},
      {"std order", 10},
      {"Leverage residual", 4},
      {"DF FITS", 7},
      {"nothing at all", 0},
      {"Ext\tStud", 0},
  };
  // Keywords are searched in a fixed precedence: "Predicted vs Actual" gives 1 because actual wins
  // over predicted, and "Leverage residual" gives 4 because leverage wins over residual. "random"
  // turns Cook's distance (8) into 9. The result 0 stands both for run order and for no match.
  for (const TextCase& c : cases) EXPECT_EQ(ParseResidualKind(c.text), c.code) << c.text;
}

TEST(EnumerationVocabularies, EstimationAndCoding) {
  const TextCase methods[] = {
      {"ML", 2},
      {"ml", 2},
      {"MAXIMUM LIKELIHOOD", 2},
      {"maximum  likelihood", 3},
      {"REML", 3},
      {"reml", 3},
      {"OLS", 3},
      {"EMS", 4},
      {"Expected Mean Squares", 4},
      {" ml", 3},
      {"restricted maximum likelihood", 3},
  };
  // The text is compared as a whole with case ignored and blanks significant: the doubled blank in
  // "maximum  likelihood" and the leading one in " ml" both lead to the default 3.
  for (const TextCase& c : methods) EXPECT_EQ(ParseEstimationMethod(c.text), c.code) << c.text;
  const TextCase methodNames[] = {{"OLS", 1}, {"ML", 2}, {"REML", 3}, {"EMS", 4}, {"OLS", 0}, {"OLS", -3}, {"OLS", 5}};
  // Unknown codes are named "OLS", while the parser's default is 3, so "OLS" is written for code 1
  // but reads back as REML.
  for (const TextCase& c : methodNames) EXPECT_EQ(EstimationMethodName(c.code), c.text) << c.code;

  const char* codings[] = {"CodedCalc", "RealCalc", "ActualCalc"};
  for (int c = 0; c <= 2; ++c) {
    EXPECT_EQ(CalcCodingName(c), codings[c]);
    EXPECT_EQ(ParseCodingKeyword(codings[c]), c);
  }
  EXPECT_EQ(CalcCodingName(3), "CodedCalc");
  EXPECT_EQ(CalcCodingName(-1), "CodedCalc");
  const TextCase keywords[] = {{"Actual", 2}, {"ACTUALS", 2},   {"real", 1},  {"Reals", 1},
                               {"coded", 0},  {"real calc", 0}, {"pseudo", 0}};
  // The short forms work without "Calc", in singular and plural, but a blank inside is not
  // dropped: "real calc" gives 0, the coded default, and not 1.
  for (const TextCase& c : keywords) EXPECT_EQ(ParseCodingKeyword(c.text), c.code) << c.text;
}

TEST(EnumerationVocabularies, RowStatusAndHardness) {
  const char* names[] = {"Normal", "Ignored", "Highlighted", "Verification"};
  const char* codes[] = {"Normal", "Ignored", "RowHilited", "Verification"};
  // Status 2 has two spellings, "Highlighted" for display and "RowHilited" as its code, and the
  // parser must accept both.
  for (int c = 0; c <= 3; ++c) {
    EXPECT_EQ(RowStatusName(c), names[c]);
    EXPECT_EQ(RowStatusCode(c), codes[c]);
    EXPECT_EQ(ParseRowStatus(names[c]), c);
    EXPECT_EQ(ParseRowStatus(codes[c]), c);
  }
  EXPECT_EQ(RowStatusName(4), "Normal");
  EXPECT_EQ(RowStatusCode(-1), "Normal");
  const TextCase statuses[] = {{"RowHilited", 2}, {"Row Hilited", 0}, {"HILITE", 2},  {"ignore", 1},
                               {"Verify", 3},     {"none", 0},        {" ignored", 0}};
  // Blanks count here, so "Row Hilited" and " ignored" fall back to 0, a normal row.
  for (const TextCase& c : statuses) EXPECT_EQ(ParseRowStatus(c.text), c.code) << c.text;

  const char* hardness[] = {"Easy", "Hard", "Very Hard", "Block"};
  for (int c = 0; c <= 3; ++c) {
    EXPECT_EQ(HardnessName(c), hardness[c]);
    EXPECT_EQ(ParseHardness(hardness[c]), c) << hardness[c];  // "Very Hard" reads back as 2
  }
  EXPECT_EQ(HardnessName(4), "Easy");
  const TextCase texts[] = {{"HTC", 1},        {"Whole-Plot", 1}, {"wholeplot", 1}, {"whole plot", 0},
                            {"Group", 1},      {"subgroup", 0},   {"ETC", 0},       {"VeryHard", 2},
                            {"very  hard", 0}, {"BLOCK", 3},      {"Sub-plot", 0}};
  // "Whole-Plot" and "wholeplot" mean hard to change, but "whole plot" with a blank gives 0.
  // Matching is on the whole text, so "subgroup" is not taken for "Group".
  for (const TextCase& c : texts) EXPECT_EQ(ParseHardness(c.text), c.code) << c.text;
}

TEST(EnumerationVocabularies, RowConditionRelations) {
  const TextCase cases[] = {
      {"<", 0},     {"LessThan", 0}, {"lt", 0},  {">", 1},   {"Greater Than", 1}, {"GT", 1},
      {"<=", 2},    {"< =", 2},      {"LTE", 2}, {">=", 3},  {"gte", 3},          {"=", 4},
      {"Equal", 4}, {"equals", 4},   {"eq", 4},  {"!=", 5},  {"NOTEQUAL", 5},     {"Not Equals", 5},
      {"neq", 5},   {"==", -1},      {"<>", -1}, {"=<", -1}, {"less", -1},
  };
  // Blanks inside an operator are dropped, so "< =" gives 2. Near misses such as "==", "<>" and
  // "=<" give -1 and are not mapped to a similar relation.
  for (const TextCase& c : cases) EXPECT_EQ(ParseRowConditionRelation(c.text), c.code) << c.text;
}

TEST(EnumerationVocabularies, OtherNamers) {
  struct NameCase {
    // A function pointer in each row lets one table drive all these namers, which works as long as
    // each takes an int and returns a std::string.
    std::string (*namer)(int);
    int code;
    const char* name;
  } cases[] = {
      {BoundSideName, 0, "None"},
      {BoundSideName, 1, "Low"},
      {BoundSideName, 2, "High"},
      {BoundSideName, 3, "Two-sided"},
      {BoundSideName, 4, "Unknown"},
      {BoundSideName, -1, "Unknown"},
      {IntervalTypeName, 0, "LSD"},
      {IntervalTypeName, 1, "CI"},
      {IntervalTypeName, 2, "PI"},
      {IntervalTypeName, 3, "TI"},
      {IntervalTypeName, 4, "Unknown"},
      {PointTypeName, 0, "Model"},
      {PointTypeName, 1, "Lack of Fit"},
      {PointTypeName, 2, "Replicate"},
      {PointTypeName, 3, "Center"},
      {PointTypeName, 4, "Verification"},
      {PointTypeName, 5, "NA"},
      {PointTypeName, 6, "Unknown"},
      {PointTypeName, -1, "Unknown"},
      {PointStatusName, 0, "Missing"},
      {PointStatusName, 1, "Normal"},
      {PointStatusName, 2, "Ignored"},
      {PointStatusName, 3, "Highlighted"},
      {PointStatusName, 4, "Verification"},
      {PointStatusName, 5, ""},
      {PointStatusName, -1, ""},
      {RestrictionName, 0, "Randomized"},
      {RestrictionName, 1, "Split-plot"},
      {RestrictionName, 2, "Supersaturated"},
      {RestrictionName, 3, "None"},
      {RestrictionName, -1, "None"},
      {ExchangeAlgorithmName, 0, "Best"},
      {ExchangeAlgorithmName, 1, "Coordinate Exchange"},
      {ExchangeAlgorithmName, 2, "Point Exchange"},
      {ExchangeAlgorithmName, 3, "Rounding"},
      {ExchangeAlgorithmName, 4, "Block Exchange"},
      {ExchangeAlgorithmName, 5, "Coordinate Exchange"},
      {ExchangeAlgorithmName, 6, ""},
      {OptimalityCriterionName, 0, "D-optimal"},
      {OptimalityCriterionName, 1, "Distance"},
      {OptimalityCriterionName, 2, "Distance"},
      {OptimalityCriterionName, 3, "A-optimal"},
      {OptimalityCriterionName, 4, "I-optimal"},
      {OptimalityCriterionName, 5, ""},
      {ExportTargetName, 7002, "Export Table(s) to Word"},
      {ExportTargetName, 7003, "Export Table(s) to PowerPoint"},
      {ExportTargetName, 7004, "Export Graph to Powerpoint"},
      {ExportTargetName, 7021, "Export Graph to Word"},
      {ExportTargetName, 7005, "Unknown"},
      {ExportTargetName, 0, "Unknown"},
  };
  // The fallback differs by namer: "Unknown", "None" or an empty string. Some names repeat, such
  // as "Distance" for criteria 1 and 2, so the code cannot always be recovered from the name.
  for (const NameCase& c : cases) EXPECT_EQ(c.namer(c.code), c.name) << c.code << " " << c.name;
  // The name "Low" must parse as well as the "Lower" of the parser table; the fallback "Unknown"
  // is outside this loop.
  for (int side = 0; side <= 3; ++side) EXPECT_EQ(ParseBoundSide(BoundSideName(side)), side);
}

// Matching ignores case and punctuation, but that folding must not show in the caller's string,
// which keeps its capitals and hyphen.
TEST(EnumerationVocabularies, ParsersLeaveTheCallersTextAlone) {
  std::string text = "Box-Behnken";
  EXPECT_EQ(ParseDesignType(text), 8);
  EXPECT_EQ(text, "Box-Behnken");
}
