/*
 * Pins how the keywords of a build description are read into numeric codes and, for some of them,
 * written back as text. Most tests run a table of texts against a parser and name the failing text
 * in the message. The model order tests also need analysis traits, made by TraitsOf from a small
 * built design, and recorders that catch message boxes and the stopping of a script. Unknown words
 * are covered too, since the parsers answer them with a fallback code.
 */
#include "xml/BuildInfoKeywords.h"

#include "design/object/OoDesign.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScriptRunRecorder.h"
#include "design/object/OoBuildInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The analysis traits of a design of the given factor kinds.
std::unique_ptr<OoAnalysisTraits> TraitsOf(const std::vector<int>& kinds, int study, int modelKind) {
  // The design ends with this function while the traits go on to the caller, so MakeAnalysisTraits
  // has to hand back an object that can outlive it.
  OoDesign design;
  testsupport::DesignBuilder(design).Study(study).Kinds(kinds).Responses(1).Build();
  return design.MakeAnalysisTraits(modelKind, -1);
}

}  // namespace

TEST(BuildInfoKeywords, FractionKeywordsAndExponents) {
  // Case and blanks make no difference ("MinRunResV" and "min run res v" both give 5), and empty
  // or unknown text falls back to kind 1.
  const struct {
    const char* text;
    int kind;
  } kinds[] = {{"Full", 1},        {"8Fraction", 2},      {"1/8 fraction", 2}, {"MinRunResV", 5}, {"min run res v", 5},
               {"minrunresiv", 4}, {"Min Run Res IV", 4}, {"Small", 3},        {"", 1},           {"half", 1}};
  for (const auto& c : kinds) EXPECT_EQ(ParseFractionKeyword(c.text), c.kind) << c.text;

  // n halved down to 2: 8 -> 4 -> 2 is two halvings after the first power.
  const struct {
    // The number before the word gives the exponent: 16 -> 8 -> 4 -> 2 is three halvings, plus one
    // is 4. Without a number the exponent is 1.
    const char* text;
    int exponent;
  } exponents[] = {{"8Fraction", 3}, {"1/8 fraction", 3}, {"2Fraction", 1}, {"16fraction", 4}, {"Fraction", 1}};
  for (const auto& c : exponents) EXPECT_EQ(ParseFractionExponent(c.text), c.exponent) << c.text;
}

TEST(BuildInfoKeywords, CoreKindTextsReadBack) {
  EXPECT_EQ(CCDTypeText(1, 0), "Full");
  EXPECT_EQ(CCDTypeText(2, 3), "8Fraction");   // 2^3
  EXPECT_EQ(CCDTypeText(2, -2), "4Fraction");  // 1 / 2^-2
  EXPECT_EQ(CCDTypeText(3, 0), "Small");
  EXPECT_EQ(CCDTypeText(5, 0), "MinRunResV");
  // Kind 4 is written as empty text, and empty text reads as kind 1, so this kind does not come
  // back from its own text.
  EXPECT_EQ(CCDTypeText(4, 0), "");
  EXPECT_EQ(ParseFractionKeyword(CCDTypeText(4, 0)), 1);
  EXPECT_EQ(ParseFractionExponent(CCDTypeText(2, 3)), 3);
}

TEST(BuildInfoKeywords, AlphaTypes) {
  const struct {
    const char* text;
    int code;
  } cases[] = {{"FaceCentered", 120},
               {"face centered", 120},
               {"Rotatable", 121},
               {"orthogonal blocks", 122},
               {"OrthogonalQuadratic", 124},
               {"Spherical", 125},
               {"PRACTICAL", 126},
               {"Other", 123},
               {"golden", 123}};
  for (const auto& c : cases) EXPECT_EQ(ParseAlphaType(c.text), c.code) << c.text;
  // Codes 120 to 126 survive writing and reading. A code outside them is written as "Other", which
  // reads back as 123, the same code an unknown word gets.
  for (int code = 120; code <= 126; ++code) EXPECT_EQ(ParseAlphaType(AlphaTypeName(code)), code) << code;
  EXPECT_EQ(AlphaTypeName(7), "Other");
}

TEST(BuildInfoKeywords, OptimalityCriteria) {
  // Case, the hyphen and the ending may vary: "d-optimal" and "DOptimal" agree, and "v" stands for
  // the same criterion as "IV-Optimal". The unknown "E" falls back to 0, the code of the D
  // criterion.
  const struct {
    const char* text;
    int criterion;
  } cases[] = {{"DOptimal", 0}, {"d-optimal", 0}, {"DDetmax", 0},  {"A", 3},           {"IV-Optimal", 4},
               {"v", 4},        {"I-Optimal", 4}, {"Distance", 1}, {"moddistance", 2}, {"E", 0}};
  for (const auto& c : cases) EXPECT_EQ(ParseOptimalityKeyword(c.text), c.criterion) << c.text;
  // The modified distance is written as the distance criterion.
  EXPECT_EQ(OptimalityTypeCode(2), "Distance");
  // Criterion 2 therefore returns as 1 after being written and read.
  EXPECT_EQ(ParseOptimalityKeyword(OptimalityTypeCode(2)), 1);
  EXPECT_EQ(OptimalityTypeCode(3), "AOptimal");
  EXPECT_EQ(OptimalityTypeCode(4), "IOptimal");
  EXPECT_EQ(OptimalityTypeCode(9), "");
}

TEST(BuildInfoKeywords, ExchangeAlgorithmsByNameInAnyCase) {
  EXPECT_EQ(ParseExchangeAlgorithm("Best"), 0);
  EXPECT_EQ(ParseExchangeAlgorithm("COORDINATE EXCHANGE"), 1);  // 1 comes before 5 of the same name
  EXPECT_EQ(ParseExchangeAlgorithm("point exchange"), 2);
  EXPECT_EQ(ParseExchangeAlgorithm("Rounding"), 3);
  EXPECT_EQ(ParseExchangeAlgorithm("Block Exchange"), 4);
  // Blanks count here, unlike in the fraction keywords: without its blank the name is not
  // recognised and gives 0, the same code as "Best".
  EXPECT_EQ(ParseExchangeAlgorithm("PointExchange"), 0);
}

TEST(BuildInfoKeywords, ModelOrdersUnderTheirTraits) {
  testsupport::MessageBoxRecorder boxes;
  const auto factorial = TraitsOf({1, 1, 1}, 4, kModelKindFactorial);
  const auto polynomial = TraitsOf({1, 1, 1}, 3, kModelKindPolynomial);
  const auto mixture = TraitsOf({2, 2, 2}, 2, kModelKindScheffe);
  // The same word can give different orders under different traits: "interaction" is -2 for the
  // polynomial but 99 for the factorial. The table holds plain pointers, so the three owners above
  // must live until the loop is done.
  const struct {
    const OoAnalysisTraits* traits;
    const char* text;
    int order;
  } cases[] = {
      {factorial.get(), "Main effects", 1},
      {factorial.get(), "Maineffects", 1},  // the writer's form, blanks removed
      {factorial.get(), "2fi", 2},
      {factorial.get(), "interaction", 99},  // only for traits that are not factorial
      {polynomial.get(), "Quadratic", 2},
      {polynomial.get(), "interaction", -2},
      {polynomial.get(), "Modified", 99},
      {polynomial.get(), "DesignModel", 100},
      {polynomial.get(), "No Order", -99},
      {polynomial.get(), "constantorder", 0},
      {mixture.get(), "LinearSquared", -1},
      {mixture.get(), "pqm", -2},
      {mixture.get(), "SpecialCubic", -3},
      {mixture.get(), "specialquartic", -4},
      {mixture.get(), "specialquintic", -5},
      {mixture.get(), "linear", 1},
      {mixture.get(), "mean", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseModelOrderKeyword(c.text, c.traits), c.order) << c.text;
  // Without a running script an unknown order reads 99 silently.
  EXPECT_EQ(ParseModelOrderKeyword("sextic", polynomial.get()), 99);
  // Covers the whole table as well as the unknown order, as the recorder was set up before the
  // first parse.
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(BuildInfoKeywords, UnknownModelOrderStopsARunningScript) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::ScriptRunRecorder script;
  const auto polynomial = TraitsOf({1, 1}, 3, kModelKindPolynomial);
  // A known order goes first to show that parsing alone does not stop the script; the flag checked
  // after the second call is then due to the unknown word. The answer stays 99, as it is without a
  // script.
  EXPECT_EQ(ParseModelOrderKeyword("Linear", polynomial.get()), 1);
  EXPECT_FALSE(script.stopped);
  EXPECT_EQ(ParseModelOrderKeyword("sextic", polynomial.get()), 99);
  EXPECT_TRUE(script.stopped);
}

TEST(BuildInfoKeywords, CandidatePointTypesBySpace) {
  OoBuildInfo info;
  info.studyType = 3;
  AddCandidatePointType(info, "numeric", "vertex");
  AddCandidatePointType(info, "Numeric", "Center");
  AddCandidatePointType(info, "numeric", "vertex");  // repeats are kept
  AddCandidatePointType(info, "mixture2", "axialcb");
  AddCandidatePointType(info, "numeric", "nowhere");  // no point type
  AddCandidatePointType(info, "", "vertex");
  AddCandidatePointType(info, "numeric", "");
  // Key 1 gathers the numeric calls in call order: vertex 0, center 7, vertex 0 again. The
  // mixture2 call puts 5 under key 3. The last three calls, with an unknown point or an empty
  // text, must leave no trace, not even a key with an empty list, because the whole map is
  // compared.
  const std::map<int, std::vector<int>> expected = {{1, {0, 7, 0}}, {3, {5}}};
  EXPECT_EQ(info.candidatePointTypes, expected);
}
