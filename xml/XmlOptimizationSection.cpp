// The optimization section of the XML design document: one criteria element
// per optimization criterion with the goal set on it.
#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "preferences/store/XmlNameMaps.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace {

// Vocabulary ids of the section's elements and attributes.
constexpr int kXmlOptimization = 280;
constexpr int kXmlModels = 281;
constexpr int kXmlBound = 282;
constexpr int kXmlCriteria = 283;
constexpr int kXmlModType = 284;
constexpr int kXmlId = 285;
constexpr int kXmlGoal = 286;
constexpr int kXmlType = 287;
constexpr int kXmlTarget = 288;
constexpr int kXmlHideOnReport = 289;
constexpr int kXmlLimitLow = 290;
constexpr int kXmlLimitHigh = 291;
constexpr int kXmlWeightLow = 292;
constexpr int kXmlWeightHigh = 293;
constexpr int kXmlOverlayLow = 294;
constexpr int kXmlOverlayHigh = 295;
constexpr int kXmlImportance = 296;
constexpr int kXmlCoding = 297;
constexpr int kXmlScale = 298;
constexpr int kXmlUseInterval = 299;
constexpr int kXmlRestrictDiscrete = 300;
constexpr int kXmlShowInterval = 301;
constexpr int kXmlInterval = 302;
constexpr int kXmlIntervalType = 303;
constexpr int kXmlSignificanceThreshold = 304;
constexpr int kXmlToleranceProportion = 305;
constexpr int kXmlCpkLimitLow = 306;
constexpr int kXmlCpkLimitHigh = 307;

// Criterion kinds 0 to 3 by name.
constexpr std::array<const char*, 4> kCriterionKindNames = {"Factor", "Response", "POE", "StdErr"};

// The coding names the writer uses, by coding index: both pseudo codings are
// written "Pseudo" and told apart on reading by the section's bound.
constexpr std::array<const char*, 5> kCodingNames = {"Actual", "Coded", "Pseudo", "Real", "Pseudo"};

constexpr double kAlphaLow = 0.0001;
constexpr double kAlphaHigh = 0.5;
constexpr double kProportionLow = 0.0001;
constexpr double kProportionHigh = 0.9999;
constexpr int kImportanceLow = 1;
constexpr int kImportanceHigh = 5;

const char* const kNotLoaded = " in optimization criteria id %d. Optimization critera not loaded.";

// ---------------------------------------------------------------- reading

std::optional<int> ParseCriterionKind(const std::string& text) {
  for (std::size_t kind = 0; kind < kCriterionKindNames.size(); ++kind)
    if (EqualsNoCase(text, kCriterionKindNames[kind])) return static_cast<int>(kind);
  return std::nullopt;
}

// A coding name in any letter case; "Pseudo" is the upper-bounded pseudo
// coding in a section whose bound is "Upper", else the lower-bounded one.
std::optional<int> ParseCoding(const std::string& text, bool upperBound) {
  if (EqualsNoCase(text, "Actual")) return kCodingActual;
  if (EqualsNoCase(text, "Coded")) return kCodingCoded;
  if (EqualsNoCase(text, "Pseudo")) return upperBound ? kCodingUPseudo : kCodingLPseudo;
  if (EqualsNoCase(text, "Real")) return kCodingReal;
  if (EqualsNoCase(text, "L_Pseudo")) return kCodingLPseudo;
  if (EqualsNoCase(text, "U_Pseudo")) return kCodingUPseudo;
  return std::nullopt;
}

// The script-log line of an attribute the reader does not know.
void LogUnrecognized(const char* what, const std::string& text, int id, const char* tail) {
  WriteScriptLogLine(FormatString("\nError: Unrecognizable %s '%s'", what, text.c_str()) + FormatString(tail, id));
}

void ShowFailedToLoad(const std::string& text) {
  QueueMessage(kMsgFailedToLoad, text);
  ShowQueuedError();
}

// The number of an interval child's text; an empty text is the missing value.
double ReadChildNumber(const OoXmlMarkup& doc) { return OoValue(XmlGetChildData(doc)).ToDouble(); }

// The value of the named child of interval when it lies in [low, high];
// otherwise the start value, with message 316 for a child out of range.
double ReadIntervalNumber(OoXmlMarkup& doc, int element, double low, double high, double start, int id,
                          const std::string& opening, const char* closing) {
  if (!XmlFindChildElem(doc, element)) return start;
  const double value = ReadChildNumber(doc);
  if (value >= low && value <= high) return value;
  ShowFailedToLoad(FormatString(opening.c_str(), id) +
                   FormatString(GetMessageText(kMsgRealValueOutOfRange).c_str(), value, low, high) +
                   FormatString(closing, start));
  return start;
}

// The interval child of the current criteria element, if any, into the goal.
void ReadInterval(OoXmlMarkup& doc, int id, OoOptiGoal& goal) {
  if (!XmlFindChildElem(doc, kXmlInterval)) return;
  const std::string typeText = XmlGetChildAttrib(doc, kXmlIntervalType);
  const std::map<std::string, int> types = ParseIntervalKindMap();
  const auto type = types.find(typeText);
  if (type == types.end()) {
    ShowFailedToLoad(
        FormatString("\nUnrecognizable interval type '%s' in optimization criteria response id %d. "
                     "Intervals won't be used in optimization.",
                     typeText.c_str(), id));
    return;
  }
  const bool use = XmlGetChildAttrib(doc, kXmlUseInterval) == xmlname::kTrue;
  const bool show = XmlGetChildAttrib(doc, kXmlShowInterval) == xmlname::kTrue;
  doc.IntoElem();
  const double alpha =
      ReadIntervalNumber(doc, kXmlSignificanceThreshold, kAlphaLow, kAlphaHigh, OoMathPrefs::GetSignificanceThreshold(),
                         id, "\nInvalid significance threshold (alpha) for optimization criteria response id %d. ",
                         " Using default (significance threshold = %.2f).");
  doc.ResetChildPos();
  const double proportion = ReadIntervalNumber(
      doc, kXmlToleranceProportion, kProportionLow, kProportionHigh, OoMathPrefs::GetToleranceLevel(), id,
      "\nInvalid tolerance proportion for optimization criteria response id %d. ",
      " Using default (proportion = %.2f).");
  doc.OutOfElem();
  goal.SetIntervalType(type->second);
  goal.SetIntervalFlag(use ? 1 : 0);
  goal.SetSecondIntervalFlag(show ? 1 : 0);
  goal.SetAlpha(alpha);
  goal.SetToleranceProportion(proportion);
}

// The goal of the current criteria element; false, after its line in the
// script log, when its kind, goal, type or coding is unknown, which ends the
// section.
bool ReadCriterion(OoXmlMarkup& doc, bool upperBound, OoOptimization& optimization) {
  OoOptiGoal goal;
  const std::string kindText = XmlGetChildAttrib(doc, kXmlModType);
  const int id = ReadXmlInt(doc, kXmlId, true);
  const std::optional<int> kind = ParseCriterionKind(kindText);
  if (!kind) {
    LogUnrecognized("modType", kindText, id, kNotLoaded);
    return false;
  }

  const std::string goalText = XmlGetChildAttrib(doc, kXmlGoal);
  static const std::map<std::string, int> goals = ParseGoalMap();
  const auto goalKind = goals.find(goalText);
  if (goalKind == goals.end()) {
    LogUnrecognized("goal", goalText, id, kNotLoaded);
    return false;
  }
  goal.SetKind(goalKind->second);

  const std::string typeText = XmlGetChildAttrib(doc, kXmlType);
  if (EqualsNoCase(typeText, "Categoric")) {
    goal.SetNumeric(0);
  } else if (EqualsNoCase(typeText, "Numeric")) {
    goal.SetNumeric(1);
  } else {
    LogUnrecognized("type", typeText, id, kNotLoaded);
    return false;
  }

  goal.SetTargetValue(ReadXmlDouble(doc, kXmlTarget, true));
  goal.SetHideOnReport(ReadXmlBool(doc, kXmlHideOnReport, true) ? 1 : 0);
  goal.SetLimits(ReadXmlDouble(doc, kXmlLimitLow, true), ReadXmlDouble(doc, kXmlLimitHigh, true));
  goal.SetWeights(ReadXmlDouble(doc, kXmlWeightLow, true), ReadXmlDouble(doc, kXmlWeightHigh, true));
  goal.SetOverlayLimits(ReadXmlDouble(doc, kXmlOverlayLow, true), ReadXmlDouble(doc, kXmlOverlayHigh, true));
  if (goal.GetKind() == kGoalCpk)
    goal.SetCpkPair(ReadXmlDouble(doc, kXmlCpkLimitLow, true), ReadXmlDouble(doc, kXmlCpkLimitHigh, true));
  goal.SetRestrictDiscrete(ReadXmlBool(doc, kXmlRestrictDiscrete, true));
  // An importance outside 1 to 5, an absent one included, keeps the default.
  const int importance = ReadXmlInt(doc, kXmlImportance, true);
  if (importance >= kImportanceLow && importance <= kImportanceHigh) goal.SetImportance(importance - 1);

  const std::string codingText = XmlGetChildAttrib(doc, kXmlCoding);
  const std::optional<int> coding = ParseCoding(codingText, upperBound);
  if (!coding) {
    LogUnrecognized("coding", codingText, id, kNotLoaded);
    return false;
  }
  goal.SetCoding(*coding);

  goal.SetScale(kScaleOriginal);
  const std::string scaleText = XmlGetChildAttrib(doc, kXmlScale);
  if (EqualsNoCase(scaleText, "Transform"))
    goal.SetScale(kScaleTransformed);
  else if (!EqualsNoCase(scaleText, "Original"))
    LogUnrecognized("scale", scaleText, id, " in optimization criteria id %d. Defaulting to original scale.");

  doc.IntoElem();
  ReadInterval(doc, id, goal);
  doc.OutOfElem();

  // A criterion number no criterion has (an absent id among them) drops the goal.
  if (id > 0 && id != kMissingInt) optimization.SetCriterionActive(*kind, id - 1, false, goal);
  return true;
}

// ---------------------------------------------------------------- writing

// The criterion's number in the file: its factor's index, or its response's
// position, counted from 1.
int CriterionNumber(const OoDesign& design, const OoOptiCriterion& criterion) {
  if (criterion.GetKind() == kCriterionFactor) return criterion.GetIndex() + 1;
  return design.GetResponseIndex(criterion.GetIndex()) + 1;
}

std::string NameAt(const auto& names, int index) {
  return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : std::string();
}

void SetNumber(OoXmlMarkup& doc, int id, double value) { XmlSetChildAttrib(doc, id, FormatXmlNumber(value)); }

void WriteInterval(OoXmlMarkup& doc, const OoOptiGoal& goal) {
  const int type = goal.GetIntervalType();
  if (type < kIntervalConfidence || type > kIntervalTolerance) return;
  const bool show = goal.GetSecondIntervalFlag() != 0;
  if (!goal.UsesInterval() && !show) return;
  doc.IntoElem();
  XmlAddChildElem(doc, kXmlInterval);
  XmlSetChildAttrib(doc, kXmlIntervalType, IntervalKindNameMap().at(type));
  XmlSetChildAttrib(doc, kXmlUseInterval, goal.UsesInterval() ? xmlname::kTrue : xmlname::kFalse);
  XmlSetChildAttrib(doc, kXmlShowInterval, goal.GetSecondIntervalFlag() == 1 ? xmlname::kTrue : xmlname::kFalse);
  doc.IntoElem();
  XmlAddChildElemText(doc, kXmlSignificanceThreshold, OoValue(goal.GetAlpha()).ToString());
  if (type == kIntervalTolerance)
    XmlAddChildElemText(doc, kXmlToleranceProportion, OoValue(goal.GetToleranceProportion()).ToString());
  doc.OutOfElem();
  doc.OutOfElem();
}

void WriteCriterion(const OoDesign& design, const OoOptiCriterion& criterion, OoXmlMarkup& doc) {
  OoOptiDisplayRecord record;
  criterion.FillDisplayRecord(record);
  const OoOptiGoal& goal = record.goal;
  XmlAddChildElem(doc, kXmlCriteria);
  XmlSetChildAttrib(doc, kXmlModType, NameAt(kCriterionKindNames, criterion.GetKind()));
  XmlSetChildAttribInt(doc, kXmlId, CriterionNumber(design, criterion));
  const std::map<int, std::string> goals = GoalNameMap();
  const auto goalName = goals.find(goal.GetKind());
  XmlSetChildAttrib(doc, kXmlGoal, goalName == goals.end() ? std::string() : goalName->second);
  XmlSetChildAttrib(doc, kXmlType, goal.IsNumeric() != 0 ? "Numeric" : "Categoric");
  SetNumber(doc, kXmlTarget, goal.GetGoalValue());
  if (goal.GetHideOnReport() > 0) XmlSetChildAttrib(doc, kXmlHideOnReport, xmlname::kTrue);
  SetNumber(doc, kXmlLimitLow, goal.GetLimits().low);
  SetNumber(doc, kXmlLimitHigh, goal.GetLimits().high);
  SetNumber(doc, kXmlWeightLow, goal.GetWeights().first);
  SetNumber(doc, kXmlWeightHigh, goal.GetWeights().second);
  SetNumber(doc, kXmlOverlayLow, goal.GetOverlayLimits().low);
  SetNumber(doc, kXmlOverlayHigh, goal.GetOverlayLimits().high);
  XmlSetChildAttribInt(doc, kXmlImportance, goal.GetImportance() + 1);
  XmlSetChildAttrib(doc, kXmlCoding, NameAt(kCodingNames, goal.GetCoding()));
  XmlSetChildAttrib(doc, kXmlScale, goal.UsesOriginalScale() != 0 ? "Original" : "Transform");
  if (goal.GetKind() == kGoalCpk) {
    SetNumber(doc, kXmlCpkLimitLow, goal.CpkLimits().low);
    SetNumber(doc, kXmlCpkLimitHigh, goal.CpkLimits().high);
  }
  if (goal.GetRestrictDiscrete()) XmlSetChildAttrib(doc, kXmlRestrictDiscrete, xmlname::kTrue);
  WriteInterval(doc, goal);
}

}  // namespace

bool ReadXmlOptimization(OoDesign& design, OoXmlMarkup& doc) {
  if (!XmlFindChildElem(doc, kXmlOptimization)) return true;
  OoOptimization& optimization = *design.GetOptimization();
  // A build description without runs lists no criteria: it keeps none, and
  // saved again it says so, instead of gaining the default ones.
  if (design.GetRunCount() == 0 && ReadXmlInt(doc, kXmlModels, true) == 0) {
    optimization.ClearCriteria();
    return true;
  }
  optimization.RebuildCriteria(true);
  const bool upperBound = EqualsNoCase(XmlGetChildAttrib(doc, kXmlBound), "Upper");
  doc.IntoElem();
  while (XmlFindChildElem(doc, kXmlCriteria))
    if (!ReadCriterion(doc, upperBound, optimization)) break;
  doc.OutOfElem();
  return true;
}

void WriteXmlOptimization(OoDesign& design, OoXmlMarkup& doc) {
  OoOptimization& optimization = *design.GetOptimization();
  const int count = optimization.CountCriteria(kFilterListed);
  XmlAddChildElem(doc, kXmlOptimization);
  XmlSetChildAttribInt(doc, kXmlModels, count);
  if (design.GetFactorCount(true) > 0 && design.GetFactor(0)->kind == kFactorMixture)
    XmlSetChildAttrib(doc, kXmlBound, design.GetFactor(0)->lPseudo ? "Lower" : "Upper");
  doc.IntoElem();
  for (int n = 0; n < count; ++n) WriteCriterion(design, optimization.GetCriterion(n, kFilterListed), doc);
  doc.OutOfElem();
}
