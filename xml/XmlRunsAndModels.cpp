// The runs, the design model and the response models of the XML design
// document.
#include "design/object/OoDesign.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoValue.h"
#include "foundation/values/OoVersion.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoCompModel.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "design/points/PointTypeMaps.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/simulation/ResponseSimulation.h"
#include "xml/XmlAttributeRow.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlFactorSections.h"
#include "xml/XmlNames.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <exception>
#include <locale>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Vocabulary ids of the sections' elements and attributes.
constexpr int kXmlDesignModel = 227;
constexpr int kXmlTermCount = 228;
constexpr int kXmlDesignTerm = 229;
constexpr int kXmlTermId = 230;
constexpr int kXmlCoef = 231;
constexpr int kXmlTerm = 232;
constexpr int kXmlRun = 233;
constexpr int kXmlFacCoded = 234;
constexpr int kXmlFacActual = 235;
constexpr int kXmlStdNo = 236;
constexpr int kXmlDsnId = 237;
constexpr int kXmlRunNo = 238;
constexpr int kXmlRunName = 239;
constexpr int kXmlBlockNo = 240;
constexpr int kXmlBlockName = 241;
constexpr int kXmlPointId = 242;
constexpr int kXmlPointName = 243;
constexpr int kXmlBuildPointId = 244;
constexpr int kXmlBuildPointName = 245;
constexpr int kXmlNote = 246;
constexpr int kXmlRowStatus = 247;
constexpr int kXmlFactorId = 249;
constexpr int kXmlResVal = 250;
constexpr int kXmlResponseId = 251;
constexpr int kXmlIgnored = 252;
constexpr int kXmlCompModel = 253;
constexpr int kXmlResponseModel = 254;
constexpr int kXmlEstimateMethod = 257;
constexpr int kXmlTransform = 259;
constexpr int kXmlTransformName = 261;
constexpr int kXmlArg = 262;
// The id attribute of transform and arg.
constexpr int kXmlArgId = 263;
constexpr int kXmlModelSelection = 264;
constexpr int kXmlBaseModel = 265;
constexpr int kXmlSelectionMethod = 266;
constexpr int kXmlSelectionCriteria = 267;
constexpr int kXmlAlphaIn = 268;
constexpr int kXmlAlphaOut = 269;
constexpr int kXmlModelType = 270;
constexpr int kXmlSlack = 271;
constexpr int kXmlHierarchicalActual = 272;
constexpr int kXmlCalcType = 273;
constexpr int kXmlModelTermCount = 274;
constexpr int kXmlUserAdded = 275;
constexpr int kXmlEquationTerm = 276;
constexpr int kXmlEquationTermId = 277;
constexpr int kXmlEquationCoef = 278;
constexpr int kXmlEquationTermText = 279;
constexpr int kXmlGroupId = 540;
constexpr int kXmlSubgroupId = 541;

// Design-model terms whose coefficient is below this in magnitude are not
// part of the model.
constexpr double kNegligibleCoefficient = 3e-12;

void SetCodings(OoDesign& design, int process, int mixture) {
  SetProcessDisplayCoding(process);
  SetMixtureDisplayCoding(mixture);
  design.processFileCoding = process;
  design.mixtureFileCoding = mixture;
}

// ---------------------------------------------------------------- reading runs

// The slot of every run element, in document order: by standard order, equal
// ones in document order, runs without stdNo after all others.
std::vector<int> RunSlots(const std::vector<int>& standardOrders) {
  std::vector<int> order(standardOrders.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return standardOrders[static_cast<std::size_t>(a)] < standardOrders[static_cast<std::size_t>(b)];
  });
  std::vector<int> slots(order.size());
  for (std::size_t slot = 0; slot < order.size(); ++slot)
    slots[static_cast<std::size_t>(order[slot])] = static_cast<int>(slot);
  return slots;
}

// 1 .. 2147483646 gives the value - 1; anything else 0.
int GroupFromFile(int value) { return value >= 1 && value <= INT_MAX - 1 ? value - 1 : 0; }

// The factor an element names by its id letter, or the one at its position
// among the elements of its kind; -1 for none of the design's.
int FactorOfElement(const OoDesign& design, const std::string& id, int position) {
  int factor = position;
  if (!id.empty()) {
    const OoFactorLetter letter = OoFactorLetter::Parse(id);
    factor = FactorIndexFromLetter(letter);
  }
  return factor >= 0 && factor < design.GetFactorCount(true) ? factor : -1;
}

// A value read from the file is the definition's own, not a change: the
// change flags stay as they were (and no modified notice is posted), unless
// the value made the reader change the factor itself: a held factor that
// varies, or a level beyond the factor's levels.
template <class Definition, class Store>
bool ReadRunValueKeepingFlags(Definition& definition, Store store) {
  const bool first = definition.changeFlag1;
  const bool second = definition.changeFlag2;
  definition.changeFlag1 = true;
  definition.changeFlag2 = true;
  const bool ok = store();
  definition.changeFlag1 = first;
  definition.changeFlag2 = second;
  return ok;
}

bool ReadFactorRunValue(OoFactor& factor, int run, const OoValue& value) {
  const bool held = factor.heldConstant;
  const int levels = factor.GetLevelCount();
  const bool ok = ReadRunValueKeepingFlags(factor, [&] { return factor.SetRunValue(run, value); });
  if (factor.heldConstant != held || factor.GetLevelCount() != levels) {
    factor.SetChangeFlag(1, true);
    factor.SetChangeFlag(2, true);
  }
  return ok;
}

// A numeric factor's value read once here, as the factor would read the text
// itself (twice: whether it converts, then the value); a text that does not
// read as a number goes to the factor as it is, for its own message.
OoValue FactorRunValueOfText(const OoFactor& factor, const std::string& text) {
  // The file's own word, in any case of its ASCII letters: the user's locale
  // has no say in what a file means (and is not asked for every value).
  if (EqualsNoCase(text, "missing")) return OoValue(kMissingValue);
  double number = 0.0;
  if (factor.GetType() != kFactorCategoric && TryReadDouble(text, number)) return OoValue(number);
  return OoValue(text);
}

void ReadRunFactors(OoDesign& design, OoXmlMarkup& doc, int run) {
  const bool actual = XmlFindChildElem(doc, kXmlFacActual);
  doc.ResetChildPos();
  if (actual)
    SetCodings(design, kCodingActual, kCodingActual);
  else
    SetCodings(design, kCodingCoded, kCodingLPseudo);
  const int kind = actual ? kXmlFacActual : kXmlFacCoded;
  for (int position = 0; XmlFindChildElem(doc, kind); ++position) {
    const int factor = FactorOfElement(design, XmlGetChildAttrib(doc, kXmlFactorId), position);
    if (factor < 0) continue;
    OoFactor& target = *design.GetFactor(factor);
    const std::string text = XmlGetChildData(doc);
    if (!ReadFactorRunValue(target, run, FactorRunValueOfText(target, text))) ShowQueuedError();
  }
}

void ReadRunResponses(OoDesign& design, OoXmlMarkup& doc, int run) {
  doc.ResetChildPos();
  while (XmlFindChildElem(doc, kXmlResVal)) {
    const std::string id = XmlGetChildAttrib(doc, kXmlResponseId);
    const int index = id.empty() ? 0 : OoValue(id).ToInt() - 1;
    if (index < 0 || index >= design.GetResponseCount()) continue;
    OoResponse& response = *design.GetResponse(index);
    const std::string text = XmlGetChildData(doc);
    const OoValue value = text == "Missing" ? OoValue(kMissingValue) : OoValue(text);
    if (response.type != kResponseEquation &&
        !ReadRunValueKeepingFlags(response, [&] { return response.SetRunValue(run, value); }))
      ShowQueuedError();
    if (ReadXmlBool(doc, kXmlIgnored, true)) response.IgnoreRun(run);
  }
}

// The attributes of a run element the reader takes, in the order of the
// row that reads them.
enum RunAttribute : std::size_t {
  kRunDesignId,
  kRunOrder,
  kRunNameText,
  kRunBlock,
  kRunPointType,
  kRunBuildPointType,
  kRunStatus,
  kRunGroup,
  kRunSubgroup,
  kRunNoteText,
};

XmlAttributeRow MakeRunAttributeRow() {
  return XmlAttributeRow({kXmlDsnId, kXmlRunNo, kXmlRunName, kXmlBlockNo, kXmlPointId, kXmlBuildPointId, kXmlRowStatus,
                          kXmlGroupId, kXmlSubgroupId, kXmlNote});
}

// The run's record from the attributes of its element, read into the row.
void ReadRunAttributes(OoDesign& design, const XmlAttributeRow& row, int run, int standardOrder,
                       const std::set<int>& kinds) {
  OoDesignPointInfo& record = design.GetRun(run);
  record.standardOrder = standardOrder;
  record.designId = ParseXmlInt(row.Text(kRunDesignId));
  const int runNo = ParseXmlInt(row.Text(kRunOrder));
  record.runOrder = runNo == kMissingInt ? run : runNo - 1;
  if (const std::string_view name = row.Value(kRunNameText); !name.empty()) record.name = name;
  // A run without a block number is in the first block.
  const int block = ParseXmlInt(row.Text(kRunBlock));
  design.GetBlockFactor()->RunValues()[static_cast<std::size_t>(run)] = block == kMissingInt ? 0 : block;
  record.SetPointTypes(PointTypesOfFileCode(ParseXmlInt(row.Text(kRunPointType)), kinds));
  if (const int build = ParseXmlInt(row.Text(kRunBuildPointType)); build != kMissingInt) record.buildPointType = build;
  record.rowStatus = ParseRowStatus(row.Text(kRunStatus));
  record.group = GroupFromFile(ParseXmlInt(row.Text(kRunGroup)));
  record.secondGroup = GroupFromFile(ParseXmlInt(row.Text(kRunSubgroup)));
  record.comment = row.Value(kRunNoteText);
}

// ---------------------------------------------------------------- writing runs

bool RunGroupsVary(const OoDesign& design) {
  for (int r = 1; r < design.GetRunCount(); ++r) {
    if (design.GetRun(r).group != design.GetRun(0).group) return true;
  }
  return false;
}

// The factor's value in the run as the current display coding shows it.
// The stored (coded) value that a text of the file's coding reads back as.
double StoredValueOfText(const OoFactor& factor, const std::string& text) {
  double x = 0.0;
  if (!TryReadDouble(text, x)) return kMissingValue;
  return factor.Change(x, GetDisplayScale(), kScaleTransformed, factor.GetDisplayCoding(), factor.GetDefaultCoding());
}

// How far from the shown value a value is looked for that reads back as the
// stored one, in steps of one unit in the last place.
constexpr int kReadBackSearchSteps = 1 << 14;

// A numeric run value shown in the file's coding, as a text that reads back
// as the very value stored: the conversion to actual units and back can miss
// it by a few units in the last place (a range of 0.2 to 999 loses about
// 6e-14 at 0.6 each way), so each save of the file would move it again. The
// shown value, or else the nearest double that converts back to the stored
// value, is written instead, with 15 digits when they keep it, else 17.
std::string NumericValueText(const OoFactor& factor, double stored, double shown) {
  std::string text = FormatXmlNumber(shown);
  if (IsMissing(stored) || StoredValueOfText(factor, text) == stored) return text;
  const auto readsBack = [&](double x) {
    return factor.Change(x, GetDisplayScale(), kScaleTransformed, factor.GetDisplayCoding(),
                         factor.GetDefaultCoding()) == stored;
  };
  // The shown value itself, when only its 15 digits lost it (an axial
  // distance of the square root of 2).
  if (readsBack(shown)) return FormatXmlNumber(shown, 17);
  double up = shown;
  double down = shown;
  for (int step = 0; step < kReadBackSearchSteps; ++step) {
    up = std::nextafter(up, HUGE_VAL);
    down = std::nextafter(down, -HUGE_VAL);
    for (const double candidate : {up, down}) {
      if (!readsBack(candidate)) continue;
      text = FormatXmlNumber(candidate);
      return StoredValueOfText(factor, text) == stored ? text : FormatXmlNumber(candidate, 17);
    }
  }
  return text;
}

// A value as the text that reads back as the same double: 15 digits when
// they keep it, else 17 (a computed value such as a third, or a simulated
// response rounded in binary, is not always the double nearest its 15
// digits).
std::string ReadBackText(double value) {
  std::string text = FormatXmlNumber(value);
  if (IsMissing(value) || !std::isfinite(value) || std::strtod(text.c_str(), nullptr) == value) return text;
  return FormatXmlNumber(value, 17);
}

std::string FactorValueText(const OoFactor& factor, int run) {
  OoValue value;
  factor.GetDisplayValue(run, value);
  if (factor.IsCategoric()) return value.ToString();
  if (!value.ConvertsToDouble()) return value.ToString();
  if (factor.GetType() != kFactorNumeric) return ReadBackText(value.ToDouble());
  return NumericValueText(factor, factor.RunValues()[static_cast<std::size_t>(run)], value.ToDouble());
}

void WriteRunFactors(const OoDesign& design, OoXmlMarkup& doc, int run, int kind) {
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    XmlAddChildElemText(doc, kind, FactorValueText(*design.GetFactor(i), run));
    XmlSetChildAttrib(doc, kXmlFactorId, FactorLetterToString(FactorLetterFromIndex(i)));
  }
}

std::string ResponseValueText(const OoResponse& response, int run) {
  OoValue value;
  response.GetRunValue(run, value);
  if (!value.ConvertsToDouble()) return "Unknown Data Type";
  return ReadBackText(value.ToDouble());
}

void WriteRunResponses(const OoDesign& design, OoXmlMarkup& doc, int run) {
  for (int j = 0; j < design.GetResponseCount(); ++j) {
    const OoResponse& response = *design.GetResponse(j);
    XmlAddChildElemText(doc, kXmlResVal, ResponseValueText(response, run));
    XmlSetChildAttribInt(doc, kXmlResponseId, j + 1);
    if (response.IsRunIgnored(run)) XmlSetChildAttrib(doc, kXmlIgnored, "true");
  }
}

}  // namespace

bool ReadXmlDesignModel(OoDesign& design, OoXmlMarkup& doc) {
  SetCodings(design, kCodingCoded, kCodingLPseudo);
  if (!XmlFindChildElem(doc, kXmlDesignModel)) return true;
  OoUserModel model;
  doc.IntoElem();
  while (XmlFindChildElem(doc, kXmlDesignTerm)) {
    const double coefficient = ReadXmlDouble(doc, kXmlCoef, true);
    if (IsMissing(coefficient) || std::fabs(coefficient) < kNegligibleCoefficient) continue;
    model.AddTerm(OoModelTerm(XmlGetChildAttrib(doc, kXmlTerm)));
  }
  doc.OutOfElem();
  model.SortTerms();
  model.ResetCoefficients();
  design.SetUserModel(model);
  return true;
}

void WriteXmlDesignModel(OoDesign& design, OoXmlMarkup& doc) {
  SetCodings(design, kCodingCoded, kCodingLPseudo);
  const OoUserModel& model = design.GetUserModel();
  XmlAddChildElem(doc, kXmlDesignModel);
  XmlSetChildAttribInt(doc, kXmlTermCount, model.GetTermCount());
  doc.IntoElem();
  for (int i = 0; i < model.GetTermCount(); ++i) {
    XmlAddChildElem(doc, kXmlDesignTerm);
    XmlSetChildAttribInt(doc, kXmlTermId, i);
    XmlSetChildAttrib(doc, kXmlCoef, FormatXmlNumber(model.GetTerm(i).GetCoefficient()));
    XmlSetChildAttrib(doc, kXmlTerm, model.GetTermText(i));
  }
  doc.OutOfElem();
}

bool ReadXmlRuns(OoDesign& design, OoXmlMarkup& doc) {
  doc.SavePos("runs");
  std::vector<int> standardOrders;
  while (XmlFindChildElem(doc, kXmlRun)) {
    const int stdNo = ReadXmlInt(doc, kXmlStdNo, true);
    standardOrders.push_back(stdNo == kMissingInt ? INT_MAX : stdNo - 1);
  }
  if (standardOrders.empty()) return false;
  design.SetRunCount(static_cast<int>(standardOrders.size()));
  const std::vector<int> slots = RunSlots(standardOrders);
  std::set<int> kinds;
  for (int i = 0; i < design.GetFactorCount(true); ++i) kinds.insert(design.GetFactor(i)->GetType());

  doc.RestorePos("runs");
  XmlAttributeRow row = MakeRunAttributeRow();
  for (std::size_t k = 0; XmlFindChildElem(doc, kXmlRun); ++k) {
    const int run = slots[k];
    const int standardOrder = standardOrders[k] == INT_MAX ? run : standardOrders[k];
    row.ReadChild(doc);
    ReadRunAttributes(design, row, run, standardOrder, kinds);
    doc.IntoElem();
    ReadRunFactors(design, doc, run);
    ReadRunResponses(design, doc, run);
    doc.OutOfElem();
  }
  return true;
}

void WriteXmlRuns(OoDesign& design, OoXmlMarkup& doc) {
  const std::string coding = boost::algorithm::to_lower_copy(GetGeneralPrefs().GetText(OoGeneralPrefs::kXmlCodingPref));
  const bool writeActual = coding != "coded";
  const bool writeCoded = coding == "coded" || coding == "both";
  const bool groups = design.HasHardToChangeFactors(0) || RunGroupsVary(design);
  const bool subgroups = groups && design.HasHardToChangeFactors(2) && design.HasHardToChangeFactors(1);
  OoIndex order = OoIndex::Identity(static_cast<std::size_t>(design.GetRunCount()));
  if (GetGeneralPrefs().GetInt(OoGeneralPrefs::kXmlRunOrder) != 0) design.SortRuns(order, LessByRunOrder);
  const OoFactor& blocks = *design.GetBlockFactor();
  for (int run : order) {
    const OoDesignPointInfo& record = design.GetRun(run);
    const int block = static_cast<int>(blocks.RunValues()[static_cast<std::size_t>(run)]);
    XmlAddChildElem(doc, kXmlRun);
    XmlSetChildAttribInt(doc, kXmlStdNo, record.standardOrder + 1);
    XmlSetChildAttribInt(doc, kXmlDsnId, record.designId);
    XmlSetChildAttribInt(doc, kXmlRunNo, record.runOrder + 1);
    if (!record.name.empty()) XmlSetChildAttrib(doc, kXmlRunName, record.name);
    XmlSetChildAttribInt(doc, kXmlBlockNo, block);
    XmlSetChildAttrib(doc, kXmlBlockName, blocks.GetLevelName(block));
    XmlSetChildAttribInt(doc, kXmlPointId, SummarizePointTypeSet(record.GetPointTypes()));
    XmlSetChildAttrib(doc, kXmlPointName, FormatPointTypeSet(record.GetPointTypes()));
    XmlSetChildAttribInt(doc, kXmlBuildPointId, record.buildPointType);
    XmlSetChildAttrib(doc, kXmlBuildPointName, PointTypeName(record.buildPointType));
    XmlSetChildAttrib(doc, kXmlNote, record.comment);
    XmlSetChildAttrib(doc, kXmlRowStatus, RowStatusCode(record.rowStatus));
    if (groups) XmlSetChildAttribInt(doc, kXmlGroupId, record.group + 1);
    if (subgroups) XmlSetChildAttribInt(doc, kXmlSubgroupId, record.secondGroup + 1);
    doc.IntoElem();
    if (writeActual) {
      SetCodings(design, kCodingActual, kCodingActual);
      WriteRunFactors(design, doc, run, kXmlFacActual);
    }
    if (writeCoded) {
      SetCodings(design, kCodingCoded, kCodingLPseudo);
      WriteRunFactors(design, doc, run, kXmlFacCoded);
    }
    WriteRunResponses(design, doc, run);
    doc.OutOfElem();
  }
}

namespace {

// ---------------------------------------------------------------- reading response models

// Documents older than this list no curvature term: their models all have one.
constexpr OoVersion kCurvatureTermVersion{10, 0, 6, 0};

// The calculation coding a calcType text gives, unless the traits are Cox,
// whose models are always calculated in real units.
void ReadCalcCoding(const OoXmlMarkup& doc, OoResponse& response) {
  const OoAnalysisTraits* traits = response.GetAnalysisTraits();
  if (traits != nullptr && traits->GetModelKind() == kModelKindCox) return;
  response.calcType = ParseCodingKeyword(XmlGetChildAttrib(doc, kXmlCalcType));
}

// A slack component the design has: one of its mixture components.
bool IsComponentOfDesign(const OoDesign& design, int index) {
  return index >= 0 && index < design.GetFactorCount(true) && design.GetFactor(index)->IsMixture();
}

// "OLS" in any case is least squares; every other text as the parser reads it.
int EstimationMethodFromText(const std::string& text) {
  return boost::algorithm::iequals(text, "ols") ? kEstimationOls : ParseEstimationMethod(text);
}

// The observed values of the response lie wholly below 0.
bool AllValuesNegative(const OoResponse& response) {
  const OoFloatRange range(response.RunValues());
  return !IsMissing(range.low) && range.low < 0.0 && range.high < 0.0;
}

// The number at the start of the text in the "C" format, as the C library
// reads it: 0 when there is none.
double LeadingNumber(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0.0;
  if (!(in >> value)) return 0.0;
  return value;
}

// The transform child of the current responseModel; none without one. Its
// first two arg texts are the parameters.
OoTransform ReadTransform(OoXmlMarkup& doc, const OoResponse& response) {
  int kind = kTransformNone;
  double parameters[2] = {0.0, 0.0};
  doc.ResetChildPos();
  if (XmlFindChildElem(doc, kXmlTransform)) {
    kind = ReadXmlInt(doc, kXmlArgId, true);
    doc.IntoElem();
    for (double& parameter : parameters) {
      if (!XmlFindChildElem(doc, kXmlArg)) break;
      parameter = LeadingNumber(XmlGetChildData(doc));
    }
    doc.OutOfElem();
  }
  OoTransform transform;
  const bool negative = kind == kTransformInverse && AllValuesNegative(response);
  MakeTransform(transform, kind, negative, parameters[0], parameters[1]);
  return transform;
}

// The equation of an equation response as the terms read give it: "+2.5A
// -1B". The intercept is its coefficient alone, so that the equation can be
// evaluated.
void AppendEquationTerm(std::string& equation, double coefficient, const OoModelTerm& term, const std::string& text) {
  if (!equation.empty()) equation += ' ';
  if (coefficient >= 0.0) equation += '+';
  // "%G" in the "C" format.
  std::ostringstream number;
  number.imbue(std::locale::classic());
  number << std::uppercase << coefficient;
  equation += number.str();
  if (!term.IsIntercept()) equation += text;
}

bool IsCurvatureTerm(const OoModelTerm& term) {
  return term.GetMonomialCount() == 0 && term.GetStoredKind() == kTermCurvature;
}

// The simulation of an equation response: the equation over the design's
// factors, in equation mode, with the response's name, units and
// transformation. An equation the factors cannot take leaves the response's
// simulation as it was.
void MakeEquationSimulation(const OoDesign& design, OoResponse& response, const std::string& equation,
                            const OoTransform& transform) {
  OoSimulation simulation;
  simulation.SetEquationMode(false);
  SetSimulationFactors(simulation, design);
  simulation.mResponseName = response.name;
  simulation.mResponseUnits = response.units;
  simulation.SetTransform(transform);
  try {
    simulation.SetEquation(equation, std::locale::classic());
  } catch (const std::exception& e) {
    WriteLog("The equation of response " + response.name + " cannot be read: " + e.what(), 2);
    return;
  }
  response.SetSimulation(simulation);
}

int CountValues(const OoResponse& response) {
  int count = 0;
  for (double value : response.RunValues()) {
    if (!IsMissing(value)) ++count;
  }
  return count;
}

// A model the design cannot take is emptied; otherwise, with mixture groups,
// every component group of the response's traits takes the order of its part
// of the model, or the design model's code without a model of its own (an
// empty model leaves the design model in its place).
void FitModelToDesign(const OoDesign& design, OoResponse& response) {
  if (!design.AcceptsModel(response.GetModel())) {
    response.SetModel(OoUserModel());
    return;
  }
  if (!design.HasMixtureGroups() || response.traits == nullptr) return;
  OoAnalysisTraits& traits = *response.traits;
  std::vector<OoMixtureGroup> groups = traits.GetComponentGroups();
  const OoUserModel& model = response.GetModel();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    bool reduced = false;
    groups[g].modelOrder =
        response.hasModel ? model.GetGroupOrderCode(traits, static_cast<int>(g), reduced) : kOrderDesignModel;
  }
  traits.SetComponentGroups(groups);
}

// The responseModel element found as the current child, for response
// position i unless its id names another response.
void ReadResponseModel(OoDesign& design, OoXmlMarkup& doc, int i) {
  const int id = ReadXmlInt(doc, kXmlResponseId, true);
  const int target = id != kMissingInt && id >= 1 && id <= design.GetResponseCount() ? id - 1 : i;
  OoResponse& response = *design.GetResponse(target);
  const std::string method = XmlGetChildAttrib(doc, kXmlEstimateMethod);
  response.SetEstimationMethod(method.empty() ? 0 : EstimationMethodFromText(method));
  doc.IntoElem();
  const OoTransform transform = ReadTransform(doc, response);
  // The transformation is the response's even when no model is listed: the
  // writer lists one only for a fitted response.
  response.SetTransform(transform);
  doc.ResetChildPos();
  ReadXmlModelSelection(doc, design, response);
  doc.ResetChildPos();
  ReadXmlCompModel(doc, design, response, transform);
  FitModelToDesign(design, response);
  doc.OutOfElem();
}

// Every equation response gets its values from its equation.
void SimulateEquationResponses(OoDesign& design) {
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    const OoResponse& response = *design.GetResponse(i);
    if (!response.IsSimulated()) continue;
    // The response's simulation is replaced by a copy of the one passed.
    const OoSimulation simulation = *response.GetSimulation();
    SimulateResponseData(simulation, design, i, true);
  }
}

// ---------------------------------------------------------------- writing response models

std::string ModelKindName(int kind) { return GetModelKindNames(5).LabelForId(kind); }

void WriteTransform(const OoTransform& transform, OoXmlMarkup& doc) {
  XmlAddChildElem(doc, kXmlTransform);
  XmlSetChildAttribInt(doc, kXmlArgId, transform.kind);
  XmlSetChildAttrib(doc, kXmlTransformName, transform.GetName());
  doc.IntoElem();
  const OoFloatArray parameters = transform.GetParameters();
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    XmlAddChildElemText(doc, kXmlArg, FormatXmlNumber(parameters[k]));
    XmlSetChildAttribInt(doc, kXmlArgId, static_cast<int>(k) + 1);
  }
  doc.OutOfElem();
}

// The fitted model: its kind, coding and terms with their coefficients, and
// the curvature term when the response has one.
void WriteCompModel(const OoResponse& response, const OoCompModel& compModel, OoXmlMarkup& doc) {
  const OoAnalysisTraits* traits = response.GetAnalysisTraits();
  const int kind = traits != nullptr ? traits->GetModelKind() : static_cast<int>(kModelKindPolynomial);
  const OoUserModel& model = compModel.GetModel();
  const OoFloatArray& coefficients = compModel.GetCoefficients();
  XmlAddChildElem(doc, kXmlCompModel);
  XmlSetChildAttrib(doc, kXmlModelType, ModelKindName(kind));
  if (kind == kModelKindSlack) XmlSetChildAttribInt(doc, kXmlSlack, traits->GetSlackComponent());
  XmlSetChildAttrib(doc, kXmlCalcType, CalcCodingName(response.calcType));
  XmlSetChildAttrib(doc, kXmlHierarchicalActual, response.hierarchicalActual ? "true" : "false");
  XmlSetChildAttribInt(doc, kXmlModelTermCount, model.GetTermCount());
  doc.IntoElem();
  // The coefficients are one per model column in term order: a term of
  // categoric factors has one column per contrast (of each factor, crossed),
  // and each gets an equationTerm of the term's text, in column order, whose
  // id is the column. A reader that takes one per term keeps the first.
  const OoModelSpace& space = compModel.GetModelSpace();
  int column = 0;
  for (int j = 0; j < model.GetTermCount(); ++j) {
    const int columns = std::max(space.GetTermColumnCount(model.GetTerm(j)), 1);
    for (int c = 0; c < columns; ++c, ++column) {
      const std::size_t k = static_cast<std::size_t>(column);
      XmlAddChildElem(doc, kXmlEquationTerm);
      XmlSetChildAttribInt(doc, kXmlEquationTermId, column);
      if (IsInCombinedModel(model.GetTerm(j))) XmlSetChildAttrib(doc, kXmlUserAdded, "Yes");
      XmlSetChildAttrib(doc, kXmlEquationCoef,
                        FormatXmlNumber(k < coefficients.size() ? coefficients[k] : kMissingValue));
      XmlSetChildAttrib(doc, kXmlEquationTermText, model.GetTermText(j));
    }
  }
  if (response.curvature) {
    XmlAddChildElem(doc, kXmlEquationTerm);
    XmlSetChildAttribInt(doc, kXmlEquationTermId, column);
    XmlSetChildAttrib(doc, kXmlEquationTermText, TermKindName(OoModelTerm::OfKind(kTermCurvature)));
  }
  doc.OutOfElem();
}

}  // namespace

OoPointTypeMap PointTypesOfFileCode(int code, const std::set<int>& kinds) {
  if (code == -1 || code == kMissingInt) return {};
  OoPointTypeMap types = DecodePointTypeSet(code, kinds);
  const int third = (code >> 16) & 0xFF;
  if (code != -1 && kinds.count(kFactorMixture) && kinds.count(kFactorMixture2) && kinds.count(kFactorNumeric) &&
      third != 0)
    types[kFactorNumeric] = third - 1;
  return types;
}

int WrittenEstimationMethod(const OoDesign& design, const OoResponse& response) {
  const int method = response.GetEstimationMethod();
  if (method != 0 || !design.HasHardToChangeFactors(0)) return method;
  const OoPreanalysis* preanalysis = design.GetPreanalysisDesignLevel();
  return preanalysis != nullptr ? preanalysis->GetComputeMode() : 0;
}

bool ReadXmlModelType(OoXmlMarkup& doc, const OoDesign& design, OoResponse& response) {
  const std::string text = XmlGetChildAttrib(doc, kXmlModelType);
  if (text.empty()) return false;
  const int kind = GetModelKindNames(5).IdForLabel(text, true);
  if (kind == kNoChoiceId || !design.HasFactorsOfFamily(kind)) return false;
  OoAnalysisTraits* traits = response.traits.get();
  switch (kind) {
    case kModelKindPolynomial:
    case kModelKindFactorial:
      return traits != nullptr && traits->GetModelKind() == kind;
    case kModelKindCox:
      if (traits != nullptr) traits->SetCoxKind();
      response.calcType = kCalcReal;
      return true;
    case kModelKindSlack: {
      // A slack component the design does not have is no slack component.
      const int slack = ReadXmlInt(doc, kXmlSlack, true);
      if (traits != nullptr && IsComponentOfDesign(design, slack)) traits->SetSlackComponent(slack);
      return true;
    }
    default:
      return true;
  }
}

bool ReadXmlModelSelection(OoXmlMarkup& doc, const OoDesign& design, OoResponse& response) {
  if (!XmlFindChildElem(doc, kXmlModelSelection) || !ReadXmlModelType(doc, design, response)) return false;
  if (std::string base = XmlGetChildAttrib(doc, kXmlBaseModel); !base.empty()) {
    static const std::pair<const char*, const char*> kOrderNames[] = {
        {"specialcubic", "Special Cubic"}, {"specialquartic", "Special Quartic"}, {"maineffects", "Main Effects"}};
    for (const auto& [written, name] : kOrderNames) {
      if (boost::algorithm::iequals(base, written)) base = name;
    }
    OoUserModel model;
    if (response.traits != nullptr && response.traits->ParseOrderName(model, base)) response.SetModel(model);
  }
  OoChoiceList names;
  SelectionMethodNames(names, true);
  if (const std::string method = XmlGetChildAttrib(doc, kXmlSelectionMethod); !method.empty()) {
    if (const int id = names.IdForLabel(method, true); id != kNoChoiceId) response.SetSelectionMethod(id);
  }
  GetSelectionCriterionNames(names, true);
  if (const std::string criterion = XmlGetChildAttrib(doc, kXmlSelectionCriteria); !criterion.empty()) {
    if (const int id = names.IdForLabel(criterion, true); id != kNoChoiceId) response.SetSelectionCriterion(id);
  }
  response.SetAlphaIn(ReadXmlDouble(doc, kXmlAlphaIn, true));
  response.SetAlphaOut(ReadXmlDouble(doc, kXmlAlphaOut, true));
  ReadCalcCoding(doc, response);
  return true;
}

bool ReadXmlCompModel(OoXmlMarkup& doc, const OoDesign& design, OoResponse& response, const OoTransform& transform) {
  if (!XmlFindChildElem(doc, kXmlCompModel) || !ReadXmlModelType(doc, design, response)) return false;
  response.hierarchicalActual = XmlGetChildAttrib(doc, kXmlHierarchicalActual) == "true";
  ReadCalcCoding(doc, response);
  doc.IntoElem();
  const bool listsCurvature = !OoVersion::IsLess(OoFileVersion(), kCurvatureTermVersion);
  response.curvature = !listsCurvature;
  OoUserModel model;
  std::string equation;
  int termsRead = 0;
  while (XmlFindChildElem(doc, kXmlEquationTerm)) {
    const double coefficient = ReadXmlDouble(doc, kXmlEquationCoef, true);
    const std::string text = XmlGetChildAttrib(doc, kXmlEquationTermText);
    OoModelTerm term(text);
    // The further contrasts of a term of categoric factors repeat its text.
    if (model.Contains(term)) continue;
    ++termsRead;
    if (!IsMissing(coefficient)) AppendEquationTerm(equation, coefficient, term, text);
    if (IsCurvatureTerm(term)) {
      if (listsCurvature) response.curvature = true;
      continue;
    }
    term.SetCoefficient(coefficient);
    model.AddTerm(term);
  }
  model.SortTerms();
  model.ResetCoefficients();
  response.SetModel(model);
  if (response.type == kResponseEquation) MakeEquationSimulation(design, response, equation, transform);
  response.GetEvaluator()->residualDf = std::max(0, CountValues(response) - termsRead - 1);
  response.SetTransform(transform);
  doc.OutOfElem();
  return true;
}

bool ReadXmlResponseModels(OoDesign& design, OoXmlMarkup& doc) {
  SetCodings(design, kCodingCoded, kCodingLPseudo);
  for (int i = 0; i < design.GetResponseCount() && XmlFindChildElem(doc, kXmlResponseModel); ++i)
    ReadResponseModel(design, doc, i);
  SimulateEquationResponses(design);
  return true;
}

void WriteXmlResponseModels(OoDesign& design, OoXmlMarkup& doc) {
  SetCodings(design, kCodingCoded, kCodingLPseudo);
  const bool splitPlot = design.randomizationKind == kSplitPlotRuns;
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    const OoResponse& response = *design.GetResponse(i);
    if (response.IsSimulated()) continue;
    XmlAddChildElem(doc, kXmlResponseModel);
    XmlSetChildAttribInt(doc, kXmlResponseId, i + 1);
    if (splitPlot) {
      if (const int method = WrittenEstimationMethod(design, response); method != 0)
        XmlSetChildAttrib(doc, kXmlEstimateMethod, EstimationMethodName(method));
    }
    doc.IntoElem();
    WriteTransform(response.GetTransform(), doc);
    const std::shared_ptr<OoCompModel>& compModel = response.GetCompModel();
    if (compModel != nullptr && compModel->IsValid()) WriteCompModel(response, *compModel, doc);
    doc.OutOfElem();
  }
}
