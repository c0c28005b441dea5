/*
 * Translates between the codes of a design's build settings and the words that stand for them in
 * XML. The writers give one fixed spelling, while the parsers accept several and fall back to a
 * default, so unknown text goes unreported except in ParseModelOrderKeyword, which also stops a
 * batch. The alpha kinds share one table for both directions; core kinds and criteria are spelled
 * out separately in writer and parser, so a new code has to be added to both. A fraction core
 * takes two calls on the same text, ParseFractionKeyword for the kind and ParseFractionExponent
 * for the size.
 */
#include "xml/BuildInfoKeywords.h"

#include "design/steps/CCDCores.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "design/object/OoBuildInfo.h"
#include "xml/XmlDesignSections.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

// The comparison is exact, so callers pass lower-cased text and the words must be lower case too;
// a capital in the list would never match.
bool IsOneOf(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (text == word) return true;
  return false;
}

// One row serves both AlphaTypeName and ParseAlphaType. The parser lowers name before comparing
// but not spaced, so spaced must be written in lower case.
struct AlphaRow {
  int code;
  const char* name;
  const char* spaced;
};

constexpr AlphaRow kAlphaRows[] = {
    {kAlphaFaceCentred, "FaceCentered", "face centered"},
    {kAlphaRotatable, "Rotatable", "rotatable"},
    {kAlphaOrthogonalBlocks, "OrthogonalBlocks", "orthogonal blocks"},
    {kAlphaUser, "Other", "other"},
    {kAlphaOrthogonalQuadratic, "OrthogonalQuadratic", "orthogonal quadratic"},
    {kAlphaSpherical, "Spherical", "spherical"},
    {kAlphaPractical, "Practical", "practical"},
};

// A label equal to the text in any letter case, as it is or without blanks.
bool MatchesLabel(const std::string& text, const std::string& label) {
  // Only the label loses its blanks, not the text: "maineffects" matches a label "Main effects",
  // but the same words with two blanks between them do not.
  return EqualsNoCase(text, label) || EqualsNoCase(text, RemoveSpaces(label));
}

// Gives the id stored with the label, not its position. Order codes include 0 and negative
// numbers, so a miss is told by kNoChoiceId and not by a sign test.
int FindOrderLabel(const std::string& text, const OoAnalysisTraits& traits) {
  OoChoiceList labels;
  GetModelOrderNames(labels, traits, 1);
  for (int i = 0; i < labels.Count(); ++i)
    if (MatchesLabel(text, labels.Labels()[static_cast<std::size_t>(i)])) return labels.IdAt(i);
  return kNoChoiceId;
}

}  // namespace

int ParseFractionKeyword(const std::string& text) {
  const std::string lower = ToLower(text);
  if (lower == "full") return kCoreFull;
  if (lower.find("fraction") != std::string::npos) return kCoreFraction;
  if (IsOneOf(lower, {"min run res v", "minrunresv"})) return kCoreMinRunResV;
  if (IsOneOf(lower, {"min run res iv", "minrunresiv"})) return 4;
  if (lower == "small") return kCoreSmall;
  return kCoreFull;
}

int ParseFractionExponent(const std::string& text) {
  std::string rest = ToLower(text);
  // The "1/" has to go first: strtoll stops at the slash, so "1/8" would read as 1 and give
  // exponent 1 instead of 3.
  if (rest.find("1/") != std::string::npos) rest.erase(0, 2);
  const std::size_t blank = rest.find(' ');
  if (blank != std::string::npos) {
    // Nine characters are the blank and "fraction"; the other branch cuts the eight letters alone.
    rest.erase(blank, 9);
  } else {
    const std::size_t f = rest.find('f');
    if (f != std::string::npos) rest.erase(f, 8);
  }
  long long n = std::strtoll(rest.c_str(), nullptr, 10);
  int exponent = 1;
  // For "16Fraction" n runs 16, 8, 4, 2 and the exponent 1, 2, 3, 4. Text without a number reads
  // as 0, skips the loop and gives 1.
  while (n > 2) {
    n /= 2;
    ++exponent;
  }
  return exponent;
}

std::string CCDTypeText(int coreKind, int exponent) {
  switch (coreKind) {
    case kCoreFull:
      return "Full";
    case kCoreFraction: {
      // 2^e for e >= 0, the reciprocal 2^-e for e < 0; an exponent no int
      // can hold the power of names no fraction.
      const int e = exponent < 0 ? -exponent : exponent;
      // 1 << 30 is the highest power of two a 32-bit int holds. The bare word still reads back as
      // a fraction core, with exponent 1.
      if (e > 30) return "Fraction";
      return FormatString("%dFraction", 1 << e);
    }
    case kCoreSmall:
      return "Small";
    case kCoreMinRunResV:
      return "MinRunResV";
    default:
      return std::string();
  }
}

std::string AlphaTypeName(int alphaType) {
  for (const AlphaRow& row : kAlphaRows)
    if (row.code == alphaType) return row.name;
  return "Other";
}

int ParseAlphaType(const std::string& text) {
  const std::string lower = ToLower(text);
  for (const AlphaRow& row : kAlphaRows)
    if (lower == row.spaced || lower == ToLower(row.name)) return row.code;
  return kAlphaUser;
}

std::string OptimalityTypeCode(int criterion) {
  switch (criterion) {
    case kCriterionD:
      return "DOptimal";
    // Both distance criteria are written alike, and ParseOptimalityKeyword reads that text as
    // kCriterionDistance.
    case kCriterionDistance:
    case kCriterionModifiedDistance:
      return "Distance";
    case kCriterionA:
      return "AOptimal";
    case kCriterionI:
      return "IOptimal";
    default:
      return std::string();
  }
}

int ParseOptimalityKeyword(const std::string& text) {
  const std::string lower = ToLower(text);
  if (IsOneOf(lower, {"d", "doptimal", "dvs", "ddetmax", "d-optimal"})) return kCriterionD;
  if (IsOneOf(lower, {"aoptimal", "a"})) return kCriterionA;
  if (IsOneOf(lower, {"ioptimal", "i", "ivoptimal", "iv-optimal", "iv", "voptimal", "v", "i-optimal"}))
    return kCriterionI;
  if (lower == "distance") return kCriterionDistance;
  if (lower == "moddistance") return kCriterionModifiedDistance;
  return kCriterionD;
}

int ParseExchangeAlgorithm(const std::string& text) {
  for (int algorithm = 0; algorithm <= 5; ++algorithm)
    if (EqualsNoCase(text, ExchangeAlgorithmName(algorithm))) return algorithm;
  return 0;
}

int ParseModelOrderKeyword(const std::string& text, const OoAnalysisTraits* traits) {
  // Labels go first, so the design's own wording wins over the fixed words below. Without traits
  // only the empty, mean and linear words are tried.
  if (traits != nullptr) {
    const int id = FindOrderLabel(text, *traits);
    if (id != kNoChoiceId) return id;
  }
  const std::string lower = ToLower(text);
  if (traits != nullptr && !traits->IsFactorial()) {
    // The mixture words count only when the design has mixture components, "interaction" only when
    // it has none; a word of the wrong group falls through to the end.
    if (traits->CountMixtureComponents(false) > 0) {
      if (lower == "linearsquared") return kOrderLinearSquared;
      if (IsOneOf(lower, {"pqm", "partialquadratic"})) return kOrderTwoFactorOrPartialQuadratic;
      if (lower == "specialcubic") return kOrderSpecialCubic;
      if (lower == "specialquartic") return kOrderSpecialQuartic;
      if (lower == "specialquintic") return -5;
    } else if (lower == "interaction") {
      return kOrderTwoFactorOrPartialQuadratic;
    }
  }
  if (IsOneOf(lower, {"no order", "noorder"})) return kOrderEmpty;
  if (IsOneOf(lower, {"constant order", "constantorder", "mean"})) return kOrderMean;
  if (lower == "linear") return kOrderLinear;
  StopBatchForUnbuildableDesign();
  return kOrderModified;
}

void AddCandidatePointType(OoBuildInfo& info, const std::string& spaceText, const std::string& typeText) {
  if (spaceText.empty() || typeText.empty()) return;
  const int space = ParseFactorType(spaceText, info.studyType);
  const int type = ParseSpacePointType(typeText);
  // An unknown type name is dropped without a message, before the list is touched.
  if (type != -1) info.candidatePointTypes[space].push_back(type);
}
