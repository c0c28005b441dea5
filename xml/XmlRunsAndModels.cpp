// The runs, the design model and the response models of the XML design
// document.
#include "design/object/OoDesign.h"
#include "factors/EnumerationVocabularies.h"
#include "factors/FactorCodings.h"
#include "factors/FactorLetters.h"
#include "factors/FactorTypes.h"
#include "factors/PointTypeNames.h"
#include "foundation/MessageCatalogue.h"
#include "foundation/MissingValues.h"
#include "foundation/OoValue.h"
#include "model/OoModelTerm.h"
#include "model/OoUserModel.h"
#include "optimal/PointTypeMaps.h"
#include "preferences/OoGeneralPrefs.h"
#include "preferences/OoXmlMarkup.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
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
constexpr int kXmlResponseModel = 254;
constexpr int kXmlGroupId = 540;
constexpr int kXmlSubgroupId = 541;

// Design-model terms whose coefficient is below this in magnitude are not
// part of the model.
constexpr double kNegligibleCoefficient = 3e-12;

// Moves the child position past every element of the id that follows it;
// true when there was one.
bool SkipChildren(OoXmlMarkup& doc, int id) {
  bool found = false;
  while (XmlFindChildElem(doc, id)) found = true;
  return found;
}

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

// The packed point types of a run; with two mixtures and process factors
// the process part stands in the third byte. -1 (and an absent pointId) is a run without point types.
OoPointTypeMap ReadPointTypes(int code, const std::set<int>& kinds) {
  if (code == -1 || code == kMissingInt) return {};
  OoPointTypeMap types = DecodePointTypeSet(code, kinds);
  const int third = (code >> 16) & 0xFF;
  if (code != -1 && kinds.count(kFactorMixture) && kinds.count(kFactorMixture2) && kinds.count(kFactorNumeric) &&
      third != 0)
    types[kFactorNumeric] = third - 1;
  return types;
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
    const std::string text = XmlGetChildData(doc);
    const OoValue value = boost::algorithm::iequals(text, "missing") ? OoValue(kMissingValue) : OoValue(text);
    if (!design.GetFactor(factor)->SetRunValue(run, value)) ShowQueuedError();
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
    if (response.type != kResponseEquation && !response.SetRunValue(run, value)) ShowQueuedError();
    if (ReadXmlBool(doc, kXmlIgnored, true)) response.IgnoreRun(run);
  }
}

void ReadRunAttributes(OoDesign& design, OoXmlMarkup& doc, int run, int standardOrder, const std::set<int>& kinds) {
  OoDesignPointInfo& record = design.GetRun(run);
  record.standardOrder = standardOrder;
  record.designId = ReadXmlInt(doc, kXmlDsnId, true);
  const int runNo = ReadXmlInt(doc, kXmlRunNo, true);
  record.runOrder = runNo == kMissingInt ? run : runNo - 1;
  if (const std::string name = XmlGetChildAttrib(doc, kXmlRunName); !name.empty()) record.name = name;
  design.GetBlockFactor()->RunValues()[static_cast<std::size_t>(run)] = ReadXmlInt(doc, kXmlBlockNo, true);
  record.SetPointTypes(ReadPointTypes(ReadXmlInt(doc, kXmlPointId, true), kinds));
  if (const int build = ReadXmlInt(doc, kXmlBuildPointId, true); build != kMissingInt) record.buildPointType = build;
  record.rowStatus = ParseRowStatus(XmlGetChildAttrib(doc, kXmlRowStatus));
  record.group = GroupFromFile(ReadXmlInt(doc, kXmlGroupId, true));
  record.secondGroup = GroupFromFile(ReadXmlInt(doc, kXmlSubgroupId, true));
  record.comment = XmlGetChildAttrib(doc, kXmlNote);
}

// ---------------------------------------------------------------- writing runs

// Run positions in ascending run order, equal ones in stored order.
std::vector<int> RunsInRunOrder(const OoDesign& design) {
  std::vector<int> order(static_cast<std::size_t>(design.GetRunCount()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return design.GetRun(a).runOrder < design.GetRun(b).runOrder; });
  return order;
}

bool RunGroupsVary(const OoDesign& design) {
  for (int r = 1; r < design.GetRunCount(); ++r) {
    if (design.GetRun(r).group != design.GetRun(0).group) return true;
  }
  return false;
}

// The factor's value in the run as the current display coding shows it.
std::string FactorValueText(const OoFactor& factor, int run) {
  OoValue value;
  factor.GetDisplayValue(run, value);
  if (factor.IsCategoric()) return value.ToString();
  if (!value.ConvertsToDouble()) return value.ToString();
  return FormatXmlNumber(value.ToDouble());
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
  return FormatXmlNumber(value.ToDouble());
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
  for (std::size_t k = 0; XmlFindChildElem(doc, kXmlRun); ++k) {
    const int run = slots[k];
    const int standardOrder = standardOrders[k] == INT_MAX ? run : standardOrders[k];
    ReadRunAttributes(design, doc, run, standardOrder, kinds);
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
  std::vector<int> order;
  if (GetGeneralPrefs().GetInt(OoGeneralPrefs::kXmlRunOrder) != 0) {
    order = RunsInRunOrder(design);
  } else {
    order.resize(static_cast<std::size_t>(design.GetRunCount()));
    std::iota(order.begin(), order.end(), 0);
  }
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

bool ReadXmlResponseModels(OoDesign& /*design*/, OoXmlMarkup& doc) { return !SkipChildren(doc, kXmlResponseModel); }

void WriteXmlResponseModels(OoDesign& /*design*/, OoXmlMarkup& /*doc*/) {}
