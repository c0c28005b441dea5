/*
 * The constructor walks the argument document and hands argument elements, grouped or not, to
 * ReadArgElement. That method looks up the vocabulary ids of the element name, lets ApplyRule
 * store the value for each id, and adds the log line. Simple values are stored straight from the
 * element's text, while points, model selections, responses, criteria and row filters have readers
 * of their own that go through child elements or attributes. Elements take effect in document
 * order, so a later single value replaces an earlier one, while points, indices, criteria and
 * filters accumulate.
 */
#include "script/OoScriptArgs.h"

#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/study/OoDocument.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/response/OoTransform.h"
#include "preferences/store/XmlNameMaps.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/ScriptXmlIds.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

using namespace script_xml;

namespace {

// Logged as the value of a known element that has neither a text of its own nor a value text from
// its rules.
constexpr const char* kArgumentNotRecognized = "Argument not recognized";
constexpr double kMaxVarianceRatio = 1000.0;

// The kind the build dictionary takes for a design that has none yet: an
// optimal split-plot factorial, whose keys hold the variance ratio.
constexpr int kRatioStudyType = 4;
constexpr int kRatioDesignType = 10;
constexpr int kRatioSubtype = 1;

// The 0-based position of a 1-based number; 0 for numbers below 1.
int ZeroBasedIndex(int number) { return number <= 0 ? 0 : number - 1; }

// "ALL" and "all" both give the kAllIndices marker; a number is moved to 0-based, so "5" gives 4,
// and "1" and "0" both give 0.
int ReadIndexText(const std::string& text) {
  if (ToLower(text) == "all") return OoScriptArgs::kAllIndices;
  return ZeroBasedIndex(OoValue(text).ToInt());
}

// The match is exact, letter case included. Any other text, such as "low", returns the value
// passed in, so the side set so far survives.
int ParseIntervalBound(const std::string& text, int current) {
  if (text == "None") return OoScriptArgs::kBoundNone;
  if (text == "Low") return OoScriptArgs::kBoundLow;
  if (text == "High") return OoScriptArgs::kBoundHigh;
  if (text == "Two-sided") return OoScriptArgs::kBoundTwoSided;
  return current;
}

// The attribute of the current child, when given.
bool HasChildAttrib(const OoXmlMarkup& doc, int id) { return !XmlGetChildAttrib(doc, id).empty(); }

// Grows the array to hold position p, new entries filled.
template <class Array, class Value>
void StoreAt(Array& array, std::size_t p, Value value, Value fill) {
  // The array grows but never shrinks: storing at p = 2 in an empty array gives three entries, the
  // first two holding the fill, and a later store at p = 0 leaves the other two alone.
  if (array.size() <= p) array.resize(p + 1, fill);
  array[p] = value;
}

// Letter case does not matter; an empty or unknown text gives -1, which is also what a criterion
// without the attribute gets.
int ParseCriterionKind(const std::string& text) {
  if (EqualsNoCase(text, "Factor")) return 0;
  if (EqualsNoCase(text, "Response")) return 1;
  if (EqualsNoCase(text, "POE")) return 2;
  return -1;
}

int ParseNumericFlag(const std::string& text) {
  if (EqualsNoCase(text, "Categoric")) return 0;
  if (EqualsNoCase(text, "Numeric")) return 1;
  return -1;
}

// The position in the table is the code, so "pseudo" gives 2 and the order of the entries must
// stay as it is; an unknown text gives -1.
int ParseCriterionCoding(const std::string& text) {
  static const char* const kCodings[] = {"Actual", "Coded", "Pseudo", "Real"};
  for (int i = 0; i < 4; ++i)
    if (EqualsNoCase(text, kCodings[i])) return i;
  return -1;
}

std::string FormatModelSelection(const std::string& base, const std::string& method, const std::string& criteria,
                                 double alphaIn, double alphaOut, const std::string& modelType,
                                 const std::string& calcType) {
  char numbers[128];
  // %g writes at most six significant digits, so both numbers fit the buffer with room to spare;
  // 0.1 and 0.05 give "alphaIn=0.1  alphaOut=0.05".
  std::snprintf(numbers, sizeof numbers, "alphaIn=%g  alphaOut=%g", alphaIn, alphaOut);
  return base + " " + method + " " + criteria + " " + numbers + " " + modelType + " " + calcType;
}

}  // namespace

OoScriptArgs::OoScriptArgs(std::string argumentText) : m_argumentText(std::move(argumentText)) {
  OoXmlMarkup doc;
  // On this early return only the argument text is kept; the log text stays empty.
  if (!doc.SetDoc(m_argumentText) || !XmlFindElem(doc, kArgList)) return;
  const std::string rootName = GetXmlName(kArgList);
  const std::string groupName = GetXmlName(kScriptData);
  bool first = true;
  while (doc.FindChildElem()) {
    // The separator is written before the child is read, so an unrecognized child still leaves its
    // line break in the log.
    if (!first) m_textLines += "\n";
    first = false;
    if (doc.GetChildTagName() != groupName) {
      ReadArgElement(doc, rootName);
      continue;
    }
    // The walk steps down into the group and must step back out afterwards, or the outer loop
    // would go on searching at the wrong level.
    doc.IntoElem();
    while (doc.FindChildElem()) ReadArgElement(doc, groupName);
    doc.OutOfElem();
  }
}

bool OoScriptArgs::ReadArgElement(OoXmlMarkup& doc, const std::string& parentName) {
  const std::string name = doc.GetChildTagName();
  // One name can stand for several ids, and the rule of each is applied. For the log, the last
  // non-empty rule text wins; the element's own text fills in only while there is no value yet.
  const std::vector<int> ids = FindXmlIdsByName(name);
  if (ids.empty()) {
    QueueMessage(kMsgUnrecognizedElement, name, parentName);
    ShowQueuedError();
    return false;
  }
  const std::string text = XmlGetChildData(doc);
  std::string value;
  for (int id : ids) {
    std::string ruleText = ApplyRule(id, doc, text);
    if (!ruleText.empty()) value = std::move(ruleText);
    if (value.empty()) value = text;
  }
  if (value.empty()) value = kArgumentNotRecognized;
  m_textLines += name + " = " + value + "\n";
  return true;
}

// Storing is the main effect here; the returned text matters only to the log. Rules that read
// children move the document position and have to restore it, because the caller goes on to the
// next sibling from there.
std::string OoScriptArgs::ApplyRule(int id, OoXmlMarkup& doc, const std::string& text) {
  switch (id) {
    case kResponseIndex:
      m_responseIndex = OoValue(text).ToInt();
      return "Response " + std::to_string(m_responseIndex);
    case kStringData:
      m_stringData = text;
      break;
    case kFileName:
    case kFileNameData:
      // The general name sets all three names and overrides earlier input and output names. The
      // two specific elements fill the general name only while it is empty: input "a" followed by
      // output "b" leaves the general name at "a".
      m_fileName = m_inputFileName = m_outputFileName = text;
      break;
    case kInputFileName:
    case kInputFileNameData:
      m_inputFileName = text;
      if (m_fileName.empty()) m_fileName = text;
      break;
    case kOutputFileName:
    case kOutputFileNameData:
      m_outputFileName = text;
      if (m_fileName.empty()) m_fileName = text;
      break;
    case kCodedPoint:
      return ReadPoint(doc, true);
    case kActualPoint:
      return ReadPoint(doc, false);
    case kModelSelection:
      return ReadModelSelection(doc);
    case kEstimateMethod:
      m_estimationMethod = ParseEstimationMethod(text);
      break;
    case kPowerAlpha:
      m_powerAlpha = StringToDouble(text);
      break;
    case kResponse:
      ReadResponse(doc);
      break;
    case kCriteria:
      ReadCriterion(doc);
      break;
    case kRunIndex:
      // Index elements may repeat; each adds one entry in document order, and duplicates are kept.
      m_runIndices.push_back(ReadIndexText(text));
      break;
    case kStdIndex:
      m_stdIndices.push_back(ReadIndexText(text));
      break;
    case kSolutionIndex:
      m_solutionIndices.push_back(ReadIndexText(text));
      break;
    case kFilter:
      ReadRowFilter(doc);
      break;
    case kRowStatus:
      m_rowStatus = text;
      break;
    case kModel:
      m_model = text;
      break;
    case kAnalysisType:
      m_analysisType = text;
      break;
    case kGraph:
      m_graph = text;
      break;
    case kGraphArea:
      m_graphArea = text;
      break;
    case kUseTransformedScale:
      SetResponseScaleMode(ParseXmlBool(text) ? 0 : 1);
      break;
    case kAdjustForCurvature:
      m_adjustForCurvature = ParseXmlBool(text);
      break;
    case kAlertOnSuccess:
      m_alertOnSuccess = ParseXmlBool(text);
      break;
    case kAlpha:
      m_alpha = StringToDouble(text);
      break;
    case kIntervalBound:
      // The current side is passed in so that an unknown text leaves it unchanged.
      m_intervalBound = ParseIntervalBound(text, m_intervalBound);
      break;
    case kConfirmationRuns:
      m_confirmationRuns = OoValue(text).ToInt();
      break;
    case kSimulation:
      // The element is kept as a document of its own, and the same text becomes its value in the
      // log.
      m_simulationDocument = doc.GetChildSubDoc();
      return m_simulationDocument;
    case kVarianceRatioArg:
      StoreVarianceRatio(text);
      break;
    // A vocabulary name without a rule stores nothing but is still logged with its text.
    default:
      break;
  }
  return std::string();
}

std::string OoScriptArgs::ReadPoint(OoXmlMarkup& doc, bool coded) {
  // A coded point takes its codedValue children, or its realValue children
  // when it has no codedValue with a text; an actual point its levelValue
  // children.
  const auto readChildren = [&doc](int childId, std::vector<std::string>& texts) {
    // Entering and leaving are paired inside the helper, so it can run a second time on the same
    // element for the fallback child name.
    doc.IntoElem();
    while (XmlFindChildElem(doc, childId)) {
      std::string text = XmlGetChildData(doc);
      if (!text.empty()) texts.push_back(std::move(text));
    }
    doc.OutOfElem();
  };
  std::vector<std::string> texts;
  readChildren(coded ? kCodedValue : kLevelValue, texts);
  if (coded && texts.empty()) readChildren(kRealValue, texts);

  std::string value;
  // Each text is followed by a blank, so the children 1 and -1 are logged as "1 -1 ".
  for (const std::string& text : texts) value += text + " ";
  if (coded) {
    // A point is added even when no child gave a text; it is then empty, and the number of points
    // still matches the number of point elements read.
    OoFloatArray point;
    for (const std::string& text : texts) point.push_back(OoValue(text).ToDouble());
    m_codedPoints.push_back(std::move(point));
  } else {
    OoStringArray point;
    for (const std::string& text : texts) point.push_back(text);
    m_actualPoints.push_back(std::move(point));
  }
  return value;
}

// The seven settings are replaced together, so a second element does not merge with the first: an
// attribute it omits does not keep the earlier value.
std::string OoScriptArgs::ReadModelSelection(const OoXmlMarkup& doc) {
  m_baseModel = XmlGetChildAttrib(doc, kBaseModel);
  m_selectionMethod = XmlGetChildAttrib(doc, kSelectionMethod);
  m_selectionCriteria = XmlGetChildAttrib(doc, kSelectionCriteria);
  m_alphaIn = ReadXmlDouble(doc, kAlphaIn, true);
  m_alphaOut = ReadXmlDouble(doc, kAlphaOut, true);
  m_modelType = XmlGetChildAttrib(doc, kModelType);
  m_calcType = XmlGetChildAttrib(doc, kCalcType);
  return FormatModelSelection(m_baseModel, m_selectionMethod, m_selectionCriteria, m_alphaIn, m_alphaOut, m_modelType,
                              m_calcType);
}

void OoScriptArgs::ReadResponse(const OoXmlMarkup& doc) {
  const int id = ReadXmlInt(doc, kResponseId, true);
  // A valid id names the position it settles; without one the settings go
  // where an appended delta and sigma go. An id beyond the responses any
  // design holds names nothing and is ignored, so that no argument sizes the
  // arrays beyond that.
  const bool hasId = id >= 1 && id != kMissingInt;
  if (hasId && id > kMaxResponseId) return;
  // The position is taken before anything is appended, so the flag and the proportion settings
  // below land beside the delta and sigma of the same element. Id 3 gives position 2; without an
  // id and with two deltas stored, the position is also 2.
  const std::size_t p = hasId ? static_cast<std::size_t>(id - 1) : m_delta.size();

  const double delta = ReadXmlDouble(doc, kDelta, true);
  const double sigma = ReadXmlDouble(doc, kSigma, true);
  // Delta and sigma are stored only as a pair. Both arrays therefore always have the same length,
  // which lets the size of one serve as the append position for both.
  if (!IsMissing(delta) && !IsMissing(sigma)) {
    if (hasId) {
      StoreAt(m_delta, p, delta, kMissingValue);
      StoreAt(m_sigma, p, sigma, kMissingValue);
    } else {
      m_delta.push_back(delta);
      m_sigma.push_back(sigma);
    }
  }
  // The flag is written for every accepted element, so a second element for the same response
  // without the type sets it back to false. The settings below change only when their attribute is
  // given, so their arrays can be shorter than the flags, and a reader has to check each length.
  StoreAt(m_proportionFlags, p, EqualsNoCase(XmlGetChildAttrib(doc, kResponseType), "Proportion"), false);
  if (HasChildAttrib(doc, kPropGrandMean))
    StoreAt(m_proportionGrandMean, p, ReadXmlDouble(doc, kPropGrandMean, true), kMissingValue);
  if (HasChildAttrib(doc, kPropRunVarPerc))
    StoreAt(m_proportionRunVariationPercent, p, ReadXmlDouble(doc, kPropRunVarPerc, true), kMissingValue);
  if (HasChildAttrib(doc, kPropSamplesPerRun))
    StoreAt(m_proportionSamplesPerRun, p, ReadXmlInt(doc, kPropSamplesPerRun, true), kMissingInt);
  if (HasChildAttrib(doc, kPropDelta))
    StoreAt(m_proportionDelta, p, ReadXmlDouble(doc, kPropDelta, true), kMissingValue);
}

void OoScriptArgs::ReadCriterion(const OoXmlMarkup& doc) {
  // Settings are taken in this order, each only when its attribute is given,
  // except the criterion kind (-1 when not given) and the scale (the original
  // scale unless "Transform" is asked).
  OoScriptCriterion criterion;
  // Both references point into the local criterion, so the changes below reach it directly; it is
  // moved into the list only as the last step.
  OoOptiDisplayRecord& record = criterion.record;
  OoOptiGoal& goal = record.goal;
  record.criterionKind = ParseCriterionKind(XmlGetChildAttrib(doc, kCriterionModType));
  if (HasChildAttrib(doc, kCriterionId)) criterion.index = ZeroBasedIndex(ReadXmlInt(doc, kCriterionId, true));
  if (HasChildAttrib(doc, kCriterionGoal)) {
    // A goal name the map does not hold gives kGoalNone; without the attribute the goal keeps its
    // default kind.
    const std::map<std::string, int> goals = ParseGoalMap();
    const auto found = goals.find(XmlGetChildAttrib(doc, kCriterionGoal));
    goal.SetKind(found == goals.end() ? kGoalNone : found->second);
  }
  if (HasChildAttrib(doc, kCriterionType)) goal.SetNumeric(ParseNumericFlag(XmlGetChildAttrib(doc, kCriterionType)));
  if (HasChildAttrib(doc, kCriterionTarget)) goal.SetTargetValue(ReadXmlDouble(doc, kCriterionTarget, true));

  // The setters take both ends at once, so each pair starts from the goal's present values. With
  // only the low limit given as 5, the high one is handed back unchanged.
  const auto readPair = [&doc](int lowId, int highId, double low, double high) {
    if (HasChildAttrib(doc, lowId)) low = ReadXmlDouble(doc, lowId, true);
    if (HasChildAttrib(doc, highId)) high = ReadXmlDouble(doc, highId, true);
    return std::pair{low, high};
  };
  const auto [limitLow, limitHigh] =
      readPair(kCriterionLimitLow, kCriterionLimitHigh, goal.GetLimits().low, goal.GetLimits().high);
  goal.SetLimits(limitLow, limitHigh);
  const auto [weightLow, weightHigh] =
      readPair(kCriterionWeightLow, kCriterionWeightHigh, goal.GetWeights().first, goal.GetWeights().second);
  goal.SetWeights(weightLow, weightHigh);
  const auto [overlayLow, overlayHigh] =
      readPair(kCriterionOverlayLow, kCriterionOverlayHigh, goal.GetOverlayLimits().low, goal.GetOverlayLimits().high);
  goal.SetOverlayLimits(overlayLow, overlayHigh);

  // Importance is written 1-based and kept 0-based; an unreadable one keeps
  // the default.
  const int importance = ReadXmlInt(doc, kCriterionImportance, true);
  // The second test keeps the subtraction from overflowing at the smallest int; a written 3 is
  // stored as 2.
  if (importance != kMissingInt && importance > std::numeric_limits<int>::min()) goal.SetImportance(importance - 1);
  if (HasChildAttrib(doc, kCriterionCoding))
    goal.SetCoding(ParseCriterionCoding(XmlGetChildAttrib(doc, kCriterionCoding)));
  goal.SetScale(EqualsNoCase(XmlGetChildAttrib(doc, kCriterionScale), "Transform") ? 0 : 1);
  m_criteria.push_back(std::move(criterion));
}

void OoScriptArgs::ReadRowFilter(OoXmlMarkup& doc) {
  // These start values stand for whatever the element leaves out. Children may come in any order,
  // and the last one of a repeated name counts.
  OoDesignColumnKind kind = kColumnNone;
  int relation = -1;
  std::string value;
  int index = 0;
  const std::string keyName = GetXmlName(kFilterKey);
  const std::string operatorName = GetXmlName(kFilterOperator);
  const std::string valueName = GetXmlName(kFilterValue);
  const std::string indexName = GetXmlName(kFilterIndex);
  doc.IntoElem();
  while (doc.FindChildElem()) {
    const std::string name = doc.GetChildTagName();
    // Only names outside the vocabulary are reported. A vocabulary name that is none of the four
    // filter parts passes this test and is then ignored.
    if (!IsXmlName(name)) {
      QueueMessage(kMsgUnrecognizedElement, name, "<scriptData>");
      ShowQueuedError();
      continue;
    }
    const std::string text = XmlGetChildData(doc);
    if (name == keyName)
      kind = ParseColumnKeyword(text);
    else if (name == operatorName)
      relation = ParseRowConditionRelation(text);
    else if (name == valueName)
      value = text;
    else if (name == indexName)
      index = ZeroBasedIndex(OoValue(text).ToInt());
  }
  doc.OutOfElem();
  // A filter is added for every filter element, even one without children; it then has index 0, no
  // column kind, relation -1 and an empty value.
  m_rowFilters.emplace_back(index, kind, relation, OoValue(value));
}

// The limits are 0 and 1000: "2.5" stays 2.5, "-3" becomes 0 and "2500" becomes 1000. NaN is
// tested separately because it compares false with both limits, so clamping would not bring it
// into the range.
void OoScriptArgs::StoreVarianceRatio(const std::string& text) {
  const double ratio = StringToDouble(text);
  // A text that is no number reads as the missing value, which the upper
  // limit turns into 1000.
  m_varianceRatio = std::isnan(ratio) ? kMaxVarianceRatio : std::clamp(ratio, 0.0, kMaxVarianceRatio);
  OoDesign& design = GetDocument().GetDesign();
  // Without a dictionary the ratio is kept in this object only.
  if (!design.dictionary) return;
  // The kind is set before the value so that the dictionary has a key for the ratio; a design that
  // already has a type keeps its kind.
  if (design.designType == kDesignNone)
    design.dictionary->SetDesignKind(kRatioStudyType, kRatioDesignType, kRatioSubtype);
  design.dictionary->SetValue(DictKey::kVarianceRatio, OoValue(m_varianceRatio), -1);
}
