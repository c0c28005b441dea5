// The buildInfo section of the XML design document: the build parameters of
// the design's dictionary as attributes and children of one element, and the
// build-information record read back from them.
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/steps/CCDCores.h"
#include "design/steps/FactorWords.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/BuildInfoKeywords.h"
#include "design/object/OoBuildInfo.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <charconv>
#include <memory>
#include <vector>

namespace {

// Vocabulary ids of the section's elements and attributes.
constexpr int kXmlBuildInfo = 308;
constexpr int kXmlNoOfFullFactors = 309;
constexpr int kXmlNoOfCenterPoints = 311;
constexpr int kXmlNoOfFactorialReps = 312;
constexpr int kXmlBaseFactors = 313;
constexpr int kXmlFactorGenerator = 314;
constexpr int kXmlFactorGeneratorWord = 316;
constexpr int kXmlBlockGenerator = 317;
constexpr int kXmlBlockGeneratorWord = 319;
constexpr int kXmlGroupGenerator = 320;
constexpr int kXmlGroupGeneratorWord = 322;
constexpr int kXmlExtraMinResIVRuns = 323;
constexpr int kXmlProcessOrder = 324;
constexpr int kXmlNoOfLackOfFit = 325;
constexpr int kXmlNoOfReplicates = 326;
constexpr int kXmlCoordinateExchange = 327;
constexpr int kXmlAlpha = 328;
constexpr int kXmlNoOfAxialReplicates = 329;
constexpr int kXmlCCDType = 330;
constexpr int kXmlAlphaType = 331;
constexpr int kXmlNoOfCtrPerAxialBlk = 332;
constexpr int kXmlAugmentDesign = 333;
constexpr int kXmlIncludeAxialCB = 334;
constexpr int kXmlIncludeCentroids = 335;
constexpr int kXmlNoOfVerticesDesired = 336;
constexpr int kXmlRows = 337;
constexpr int kXmlCandidatePoint = 338;
constexpr int kXmlPointType = 339;
constexpr int kXmlForceCategoricBalance = 340;
constexpr int kXmlMixOrder = 344;
constexpr int kXmlMix2Order = 345;
constexpr int kXmlNoOfModelPoints = 414;
constexpr int kXmlOptimality = 416;
constexpr int kXmlPointExchange = 482;
constexpr int kXmlCandMethodUsed = 483;
constexpr int kXmlBuildTime = 484;
constexpr int kXmlModelPointTypeUsed = 485;
constexpr int kXmlFailedAttempts = 486;
constexpr int kXmlFactorSpace = 491;
constexpr int kXmlNoOfGroups = 512;
constexpr int kXmlNoOfSubgroups = 513;
constexpr int kXmlNoOfCenterGroups = 514;
constexpr int kXmlVarianceRatio = 627;

// Generator words are written over this many factors.
constexpr int kGeneratorLetters = 32;
// Factor spaces of the candidate point types: categoric, numeric, mixture,
// second mixture.
constexpr int kFactorSpaceCount = 4;

// ---------------------------------------------------------------- writing

// The dictionary of the design, read under the design's own kind.
class BuildValues {
 public:
  explicit BuildValues(const OoDesign& design)
      : m_dict(*design.dictionary),
        m_study(design.studyType),
        m_design(design.designType),
        m_subtype(design.randomizationKind) {}

  bool Get(int id, OoValue& value, int index = -1) const {
    return m_dict.GetValueForKind(id, value, m_study, m_design, m_subtype, index);
  }
  // The integer held under the key; fallback when it holds none.
  int GetInt(int id, int fallback, int index = -1) const {
    OoValue value;
    if (!Get(id, value, index)) return fallback;
    const int x = value.ToInt();
    return x == kMissingInt ? fallback : x;
  }
  OoZRArray<OoDictionaryKey> Keys() const { return m_dict.GetKeysFor(m_study, m_design, m_subtype); }

 private:
  const OoDesignDictionary& m_dict;
  int m_study;
  int m_design;
  int m_subtype;
};

// The design's analysis traits; without any, traits of its analysis family
// made into holder.
const OoAnalysisTraits& TraitsOf(const OoDesign& design, std::unique_ptr<OoAnalysisTraits>& holder) {
  if (const OoAnalysisTraits* traits = design.GetAnalysisTraits()) return *traits;
  holder = design.MakeAnalysisTraits(design.GetAnalysisFamily(), design.slackComponent);
  holder->SetComponentGroups(design.GetMixtureGroups());
  return *holder;
}

// The label of a processOrder, blanks removed, from the order list without
// Modified and Design Model: the factorial list of a factorial study, else
// the polynomial list.
std::string ProcessOrderText(const OoDesign& design, int order) {
  std::unique_ptr<OoAnalysisTraits> holder;
  const OoAnalysisTraits& traits = TraitsOf(design, holder);
  OoChoiceList labels;
  if (design.studyType == kStudyFactorial)
    GetFactorialOrderNames(labels, traits, false);
  else
    GetPolynomialOrderNames(labels, traits, false);
  return RemoveSpaces(labels.LabelForId(order));
}

// The label of a mixture order, letters only, from the mixture list with
// Modified, Design Model and every special order the traits allow.
std::string MixtureOrderText(const OoDesign& design, int order) {
  std::unique_ptr<OoAnalysisTraits> holder;
  OoChoiceList labels;
  MixtureOrderNames(labels, TraitsOf(design, holder), 15);
  return KeepAlphanumeric(labels.LabelForId(order), false);
}

// The base factors held under "FacBaseFactor" 0 .. "FacFullFactors" - 1, as
// factor indices and as their letters.
std::vector<int> BaseFactors(const BuildValues& values, std::string& letters) {
  std::vector<int> list;
  const int count = values.GetInt(DictKey::kFacFullFactors, 0);
  for (int i = 0; i < count; ++i) {
    OoValue value;
    if (!values.Get(DictKey::kFacBaseFactor, value, i) || value.ToString().empty()) continue;
    list.push_back(value.ToInt());
    letters += FactorLetterToString(FactorLetterFromIndex(value.ToInt()));
  }
  return list;
}

// One key of the first pass: the attribute the key's value goes into.
void WritePlainKey(const OoDesign& design, const BuildValues& values, const OoDictionaryKey& key, const OoValue& value,
                   OoXmlMarkup& doc) {
  using namespace DictKey;
  const int blocks = design.GetBlockCount();
  switch (key.id) {
    case kBlockCount:
      return;
    case kFacBaseFactors: {
      // The letters of the base factors are written by the second pass, in
      // its place, whether or not the count was read from a file: a study
      // saved again writes its attributes in the order of its first save.
      std::string letters;
      BaseFactors(values, letters);
      if (letters.empty()) XmlSetChildAttrib(doc, key.xmlAttribute, value.ToString());
      return;
    }
    case kCCDType:
      XmlSetChildAttrib(doc, key.xmlAttribute, CCDTypeText(value.ToInt(), values.GetInt(kCCDFraction, 0)));
      return;
    case kCCDAlphaType:
      XmlSetChildAttrib(doc, key.xmlAttribute, AlphaTypeName(value.ToInt()));
      return;
    case kCCDCtrPerAxialBlk:
      XmlSetChildAttribInt(doc, blocks > 1 ? kXmlNoOfCtrPerAxialBlk : kXmlNoOfCenterPoints, value.ToInt());
      return;
    case kCCDCtrPerFacBlk:
      // The centre points of the whole design: those of the axial block and
      // of every factorial block.
      if (blocks > 1)
        XmlSetChildAttribInt(doc, kXmlNoOfCenterPoints,
                             values.GetInt(kCCDCtrPerAxialBlk, 0) + (blocks - 1) * value.ToInt());
      return;
    case kProcessModelOrder:
      if (design.HasProcessFactors()) XmlSetChildAttrib(doc, key.xmlAttribute, ProcessOrderText(design, value.ToInt()));
      return;
    case kOptimalType:
    case kBuildModelPoint:
      XmlSetChildAttrib(doc, key.xmlAttribute, OptimalityTypeCode(value.ToInt()));
      return;
    case kBuildCandMethod:
      XmlSetChildAttrib(doc, key.xmlAttribute, ExchangeAlgorithmName(value.ToInt()));
      return;
    case kFailedBuildAttempts:
    case kNumCenterGroups:
      if (value.ToInt() > 0 && value.ToInt() != kMissingInt) XmlSetChildAttribInt(doc, key.xmlAttribute, value.ToInt());
      return;
    case kNumGroups:
    case kNumSubgroups:
      if (value.ToInt() > 1 && value.ToInt() != kMissingInt) XmlSetChildAttribInt(doc, key.xmlAttribute, value.ToInt());
      return;
    default:
      if (key.xmlAttribute < 0) return;
      if (key.yesNo)
        XmlSetChildAttrib(doc, key.xmlAttribute, value.ToInt() == 1 ? "true" : "false");
      else
        XmlSetChildAttrib(doc, key.xmlAttribute, value.ToString());
      return;
  }
}

// One child of buildInfo per generator of a family, its words mapped from
// base-factor positions to factors and written as letters.
void WriteGenerators(const BuildValues& values, int countId, int wordId, int element, int attribute,
                     const std::vector<int>& baseFactors, OoXmlMarkup& doc) {
  const int count = values.GetInt(countId, 0);
  if (count <= 0) return;
  doc.IntoElem();
  for (int i = 0; i < count; ++i) {
    const OoFactorWord word = values.GetInt(wordId, 0, i);
    XmlAddChildElem(doc, element);
    XmlSetChildAttrib(doc, attribute, FactorWordText(RemapFactorWord(word, baseFactors), kGeneratorLetters));
  }
  doc.OutOfElem();
}

void WriteGroupGenerators(const BuildValues& values, OoXmlMarkup& doc) {
  const int count = values.GetInt(DictKey::kFacGroupGens, 0);
  if (count <= 0) return;
  doc.IntoElem();
  for (int i = 0; i < count; ++i) {
    OoValue value;
    values.Get(DictKey::kFacGroupGen, value, i);
    XmlAddChildElem(doc, kXmlGroupGenerator);
    XmlSetChildAttrib(doc, kXmlGroupGeneratorWord, value.ToString());
  }
  doc.OutOfElem();
}

// The point-type code of one piece of a candidate-type list, -1 for a piece
// that is not a whole number from 0 to 7.
int CandidatePointCode(const std::string& piece) {
  const std::string text = Trim(piece);
  int code = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return -1;
  return code >= 0 && code <= 7 ? code : -1;
}

void WriteCandidatePoints(const BuildValues& values, OoXmlMarkup& doc) {
  doc.IntoElem();
  for (int space = 0; space < kFactorSpaceCount; ++space) {
    OoValue value;
    if (!values.Get(DictKey::kUseCandidateType, value, space)) continue;
    std::string rest = value.ToString();
    while (!rest.empty()) {
      const int code = CandidatePointCode(SplitAtFirst(rest, ","));
      if (!rest.empty()) rest.erase(0, 1);
      if (code < 0) continue;
      XmlAddChildElem(doc, kXmlCandidatePoint);
      XmlSetChildAttrib(doc, kXmlPointType, ToLower(SpacePointTypeName(code)));
      XmlSetChildAttrib(doc, kXmlFactorSpace, ToLower(FactorTypeName(space)));
    }
  }
  doc.OutOfElem();
  doc.ResetChildPos();
}

// One key of the second pass: the generator children, the mixture orders
// and the candidate points.
void WriteIndexedKey(const OoDesign& design, const BuildValues& values, const OoDictionaryKey& key, OoXmlMarkup& doc) {
  using namespace DictKey;
  switch (key.id) {
    case kFacBaseFactor:
    case kFacFactorGen:
    case kFacBlockGen:
    case kFacGroupGen: {
      std::string letters;
      const std::vector<int> baseFactors = BaseFactors(values, letters);
      if (key.id == kFacBaseFactor) {
        if (!letters.empty()) XmlSetChildAttrib(doc, kXmlBaseFactors, letters);
      } else if (key.id == kFacFactorGen) {
        WriteGenerators(values, kFacFactorGens, kFacFactorGen, kXmlFactorGenerator, kXmlFactorGeneratorWord,
                        baseFactors, doc);
      } else if (key.id == kFacBlockGen) {
        WriteGenerators(values, kFacBlockGens, kFacBlockGen, kXmlBlockGenerator, kXmlBlockGeneratorWord, baseFactors,
                        doc);
      } else {
        WriteGroupGenerators(values, doc);
      }
      return;
    }
    case kMixModelOrder: {
      const int attributes[] = {kXmlMixOrder, kXmlMix2Order};
      for (int index = 0; index < 2; ++index) {
        OoValue value;
        if (!values.Get(kMixModelOrder, value, index)) continue;
        XmlSetChildAttrib(doc, attributes[index], MixtureOrderText(design, value.ToInt()));
      }
      return;
    }
    case kUseCandidateType:
      WriteCandidatePoints(values, doc);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- reading

// An integer attribute of buildInfo; fallback when absent or unreadable.
int ReadInt(const OoXmlMarkup& doc, int id, int fallback) {
  const int value = ReadXmlInt(doc, id, true);
  return value == kMissingInt ? fallback : value;
}

// A boolean attribute, only when it has a text.
void ReadFlag(const OoXmlMarkup& doc, int id, bool& flag) {
  const std::string text = XmlGetChildAttrib(doc, id);
  if (!text.empty()) flag = ParseXmlBool(text);
}

// A keyword attribute through its parser, only when it has a text.
template <class Parser>
void ReadKeyword(const OoXmlMarkup& doc, int id, int& field, Parser parse) {
  const std::string text = XmlGetChildAttrib(doc, id);
  if (!text.empty()) field = parse(text);
}

double ReadRealOr(const OoXmlMarkup& doc, int id, double fallback) {
  const double value = ReadXmlDouble(doc, id, true);
  return IsMissing(value) ? fallback : value;
}

void ReadAttributes(const OoDesign& design, const OoXmlMarkup& doc, OoBuildInfo& info) {
  std::unique_ptr<OoAnalysisTraits> holder;
  const OoAnalysisTraits* traits = &TraitsOf(design, holder);
  auto order = [traits](const std::string& text) { return ParseModelOrderKeyword(text, traits); };

  const int factorialReps = ReadXmlInt(doc, kXmlNoOfFactorialReps, true);
  if (factorialReps != kMissingInt) info.noOfFactorialReps = factorialReps;
  info.noOfCenterPoints = ReadInt(doc, kXmlNoOfCenterPoints, info.noOfCenterPoints);
  ReadFlag(doc, kXmlExtraMinResIVRuns, info.extraMinResIVRuns);
  info.noOfLackOfFit = ReadInt(doc, kXmlNoOfLackOfFit, info.noOfLackOfFit);
  const int replicates = ReadXmlInt(doc, kXmlNoOfReplicates, true);
  if (replicates != kMissingInt)
    info.noOfReplicates = replicates;
  else
    info.noOfReplicates = info.studyType == kStudyFactorial && factorialReps != kMissingInt ? factorialReps : 0;
  info.noOfModelPoints = ReadInt(doc, kXmlNoOfModelPoints, info.noOfModelPoints);
  ReadFlag(doc, kXmlCoordinateExchange, info.coordinateExchange);
  ReadFlag(doc, kXmlPointExchange, info.pointExchange);
  info.noOfAxialReplicates = ReadInt(doc, kXmlNoOfAxialReplicates, info.noOfAxialReplicates);

  const std::string ccdType = XmlGetChildAttrib(doc, kXmlCCDType);
  if (!ccdType.empty()) {
    info.ccdType = ParseFractionKeyword(ccdType);
    if (info.ccdType == kCoreFraction) info.ccdFraction = ParseFractionExponent(ccdType);
  }
  const double alpha = ReadXmlDouble(doc, kXmlAlpha, true);
  const std::string alphaType = XmlGetChildAttrib(doc, kXmlAlphaType);
  if (!alphaType.empty())
    info.alphaType = ParseAlphaType(alphaType);
  else if (!IsMissing(alpha) && alpha > 0.0)
    info.alphaType = kAlphaUser;
  info.alpha = IsMissing(alpha) ? 0.0 : alpha;
  info.noOfCtrPerAxialBlk = ReadInt(doc, kXmlNoOfCtrPerAxialBlk, info.noOfCtrPerAxialBlk);

  ReadFlag(doc, kXmlAugmentDesign, info.augmentDesign);
  ReadFlag(doc, kXmlIncludeAxialCB, info.includeAxialCB);
  ReadFlag(doc, kXmlIncludeCentroids, info.includeCentroids);
  info.noOfVerticesDesired = ReadInt(doc, kXmlNoOfVerticesDesired, info.noOfVerticesDesired);
  info.rows = ReadInt(doc, kXmlRows, info.rows);
  info.noOfFullFactors = ReadInt(doc, kXmlNoOfFullFactors, info.noOfFullFactors);
  info.processOrderRead = !XmlGetChildAttrib(doc, kXmlProcessOrder).empty();
  info.mixOrderRead = !XmlGetChildAttrib(doc, kXmlMixOrder).empty();
  ReadKeyword(doc, kXmlProcessOrder, info.processOrder, order);
  ReadKeyword(doc, kXmlMixOrder, info.mixOrder, order);
  ReadKeyword(doc, kXmlMix2Order, info.mix2Order, order);
  ReadFlag(doc, kXmlForceCategoricBalance, info.forceCategoricBalance);
  info.noOfGroups = ReadInt(doc, kXmlNoOfGroups, info.noOfGroups);
  info.noOfSubgroups = ReadInt(doc, kXmlNoOfSubgroups, info.noOfSubgroups);
  info.noOfCenterGroups = ReadInt(doc, kXmlNoOfCenterGroups, info.noOfCenterGroups);
  ReadKeyword(doc, kXmlOptimality, info.optimality, ParseOptimalityKeyword);
  info.buildTime = ReadRealOr(doc, kXmlBuildTime, 0.0);
  ReadKeyword(doc, kXmlCandMethodUsed, info.candMethodUsed, ParseExchangeAlgorithm);
  ReadKeyword(doc, kXmlModelPointTypeUsed, info.modelPointTypeUsed, ParseOptimalityKeyword);
  info.failedAttempts = ReadInt(doc, kXmlFailedAttempts, info.failedAttempts);
  info.varianceRatio = ReadRealOr(doc, kXmlVarianceRatio, GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio));
}

// A generator word: over the base factors when there are any, else straight
// over the first fullFactors factors.
OoFactorWord ParseGenerator(const std::string& text, int fullFactors, const std::vector<int>& baseFactors) {
  if (baseFactors.empty()) return ParseFactorLetters(fullFactors, text);
  std::string message;
  return ParseFactorWord(fullFactors, baseFactors, text, message, false);
}

// The base factors and the three generator lists of a regular fraction.
void ReadGenerators(OoXmlMarkup& doc, OoBuildInfo& info) {
  // A list that does not name one base factor per full factor, or that stops
  // at a character that is no factor letter, names none.
  const std::string baseFactors = XmlGetChildAttrib(doc, kXmlBaseFactors);
  if (!baseFactors.empty() && (!ParseFactorWord(baseFactors, info.baseFactors) ||
                               static_cast<int>(info.baseFactors.size()) != info.noOfFullFactors)) {
    info.baseFactors.clear();
  }
  const std::vector<int>& base = info.baseFactors;
  doc.IntoElem();
  while (XmlFindChildElem(doc, kXmlFactorGenerator))
    info.factorGenerators.push_back(
        ParseGenerator(XmlGetChildAttrib(doc, kXmlFactorGeneratorWord), info.noOfFullFactors, base));
  while (XmlFindChildElem(doc, kXmlBlockGenerator))
    info.blockGenerators.push_back(
        ParseGenerator(XmlGetChildAttrib(doc, kXmlBlockGeneratorWord), info.noOfFullFactors, base));
  while (XmlFindChildElem(doc, kXmlGroupGenerator))
    info.groupGenerators.push_back(XmlGetChildAttrib(doc, kXmlGroupGeneratorWord));
  doc.OutOfElem();
}

void ReadCandidatePoints(OoXmlMarkup& doc, OoBuildInfo& info) {
  info.candidatePointTypes.clear();
  doc.IntoElem();
  while (XmlFindChildElem(doc, kXmlCandidatePoint))
    AddCandidatePointType(info, XmlGetChildAttrib(doc, kXmlFactorSpace), XmlGetChildAttrib(doc, kXmlPointType));
  doc.OutOfElem();
}

}  // namespace

bool ReadBuildInfo(OoDesign& design, OoXmlMarkup& doc, OoBuildInfo& info) {
  info.studyType = design.studyType;
  info.designType = design.designType;
  ReadAttributes(design, doc, info);
  if (info.noOfFullFactors > 0) ReadGenerators(doc, info);
  if (!info.pointExchange && design.designType != kDesignUserDefined) return true;
  ReadCandidatePoints(doc, info);
  return true;
}

void WriteBuildInfo(OoDesign& design, OoXmlMarkup& doc) {
  XmlAddChildElem(doc, kXmlBuildInfo);
  const BuildValues values(design);
  const OoZRArray<OoDictionaryKey> keys = values.Keys();
  for (const OoDictionaryKey& key : keys) {
    OoValue value;
    if (!key.indexed && values.Get(key.id, value)) WritePlainKey(design, values, key, value, doc);
  }
  for (const OoDictionaryKey& key : keys) {
    if (key.indexed) WriteIndexedKey(design, values, key, doc);
  }
}
