#include "document/files/XmlDesignDocument.h"

#include "design/object/DesignDictionarySync.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/FactorChunks.h"
#include "document/binary/FileIO.h"
#include "foundation/io/FileReplacement.h"
#include "document/files/OoFileName.h"
#include "document/files/ProcessStateKeeper.h"
#include "document/files/ProductIdentity.h"
#include "document/files/XmlGuiState.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/TextFileDecoding.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoVersion.h"
#include "model/space/OoAnalysisTraits.h"
#include "preferences/store/OoXmlMarkup.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "design/object/OoBuildInfo.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/ScriptXmlIds.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

// Vocabulary ids of the frame's elements and attributes.
constexpr int kXmlRoot = 139;
constexpr int kXmlName = 140;
constexpr int kXmlCreator = 141;
constexpr int kXmlVersion = 142;
constexpr int kXmlDesignInfo = 143;
constexpr int kXmlStudyType = 144;
constexpr int kXmlStudySubType = 145;
constexpr int kXmlDesignType = 146;
constexpr int kXmlNoOfRuns = 147;
constexpr int kXmlNoOfFactors = 148;
constexpr int kXmlNoOfResponses = 150;
constexpr int kXmlDesignNotes = 151;
constexpr int kXmlWizardAnswerPath = 152;
constexpr int kXmlMixtureInfo = 153;
constexpr int kXmlMixTotal = 154;
constexpr int kXmlMixUnit = 155;
constexpr int kXmlSlack = 156;
constexpr int kXmlMixtureFactors = 342;
constexpr int kXmlMixtureId = 343;
constexpr int kXmlBuildInfo = 308;
// The older roots read like VQXXMLDoc, in the order they are looked for
// (the two script roots are the script files' own).
constexpr int kXmlRootVersion7 = 478;

// The design holds at most two mixture groups.
constexpr int kMaxMixtureGroups = 2;
// More factors or responses than a design file can hold (the binary formats'
// count limit): such a count is not a design to size.
constexpr int kMaxItemCount = 32767;

// The process-wide display codings of process factors and components,
// switched for the length of a read or write and put back on every exit.
class DisplayCodingScope {
 public:
  DisplayCodingScope() : m_process(GetProcessDisplayCoding()), m_mixture(GetMixtureDisplayCoding()) {}
  ~DisplayCodingScope() { Restore(); }
  DisplayCodingScope(const DisplayCodingScope&) = delete;
  DisplayCodingScope& operator=(const DisplayCodingScope&) = delete;

  void Set(int process, int mixture) {
    SetProcessDisplayCoding(process);
    SetMixtureDisplayCoding(mixture);
  }
  void Restore() { Set(m_process, m_mixture); }

 private:
  int m_process;
  int m_mixture;
};

// Display codings and the design's file codings together.
void SetCodings(DisplayCodingScope& codings, OoDesign& design, int process, int mixture) {
  codings.Set(process, mixture);
  design.processFileCoding = process;
  design.mixtureFileCoding = mixture;
}

void ShowNotWellFormed() {
  QueueMessage(kMsgXmlNotWellFormed, "Load aborted.");
  ShowQueuedError();
}

// The C library's integer reading of one piece of a version text: leading
// blanks, a sign and digits; 0 when there is no number.
int VersionPiece(const std::string& piece) {
  errno = 0;
  const long value = std::strtol(piece.c_str(), nullptr, 10);
  if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return value < 0 ? INT_MIN : INT_MAX;
  return static_cast<int>(value);
}

// "10.0.6.5.3" -> 10.0.6.5; missing pieces are 0.
OoVersion ParseVersionText(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    pieces.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  OoVersion version;
  int* fields[] = {&version.major, &version.minor, &version.revision, &version.internal};
  for (std::size_t k = 0; k < 4 && k < pieces.size(); ++k) *fields[k] = VersionPiece(pieces[k]);
  return version;
}

// Finds the root among the top-level elements; false when none of the four
// names stands there.
bool FindRoot(OoXmlMarkup& doc) {
  for (int id : {kXmlRoot, script_xml::kScriptRoot, kXmlRootVersion7, script_xml::kOlderScriptRoot}) {
    doc.ResetPos();
    if (XmlFindElem(doc, id)) return true;
  }
  return false;
}

// Reads designInfo (the current child) and the mixtureInfo elements after it
// into the reset design: types, comment, wizard answer path, mixture groups,
// sizes. groupSizes gets each group's component count. False when the counts
// cannot size a design.
bool ReadDesignInfo(OoDesign& design, OoXmlMarkup& doc, const std::string& name, const std::string& creator,
                    std::vector<int>& groupSizes) {
  design.studyType = ParseStudyType(XmlGetChildAttrib(doc, kXmlStudyType));
  design.randomizationKind = boost::algorithm::to_lower_copy(XmlGetChildAttrib(doc, kXmlStudySubType)) == "splitplot"
                                 ? kSplitPlotRuns
                                 : kRandomizedRuns;
  design.designType = ParseDesignType(XmlGetChildAttrib(doc, kXmlDesignType));

  int factorCount = ReadXmlInt(doc, kXmlNoOfFactors, true);
  int responseCount = ReadXmlInt(doc, kXmlNoOfResponses, true);
  if (factorCount == kMissingInt || responseCount == kMissingInt) factorCount = 0;
  // An absent or unreadable response count sizes one response; the response
  // section adds the others it finds.
  if (responseCount == kMissingInt) responseCount = 1;
  if (factorCount < 0 || factorCount > kMaxItemCount || responseCount > kMaxItemCount) return false;

  std::string comment = "From XML document, " + name + ", created by " + creator;
  std::string wizardPath;
  doc.IntoElem();
  if (XmlFindChildElem(doc, kXmlDesignNotes)) comment = XmlGetChildData(doc);
  if (XmlFindChildElem(doc, kXmlWizardAnswerPath)) wizardPath = XmlGetChildData(doc);
  doc.OutOfElem();
  design.notes = comment;
  design.wizardAnswerPath = wizardPath;

  std::vector<OoMixtureGroup> groups(kMaxMixtureGroups);
  int groupCount = 0;
  while (XmlFindChildElem(doc, kXmlMixtureInfo)) {
    // Further mixtureInfo elements are passed over: a design has two groups
    // at most.
    if (groupCount == kMaxMixtureGroups) continue;
    OoMixtureGroup& group = groups[static_cast<std::size_t>(groupCount)];
    group.total = ReadXmlDouble(doc, kXmlMixTotal, true);
    design.mixtureTotal += group.total;
    if (!XmlGetChildAttrib(doc, kXmlSlack).empty()) {
      group.majorComponent = ReadXmlInt(doc, kXmlSlack, true);
      design.slackComponent = group.majorComponent;
    }
    int size = ReadXmlInt(doc, kXmlMixtureFactors, true);
    if (size == kMissingInt || size < 0) size = 0;
    if (size > kMaxItemCount) return false;
    groupSizes.push_back(size);
    group.modelOrder = 2;
    group.components.assign(static_cast<std::size_t>(size), 0);
    group.coefficients.assign(static_cast<std::size_t>(size), 1.0);
    ++groupCount;
    if (design.studyType == kStudyNone && design.mixtureTotal > 0.0) design.studyType = kStudyMixture;
  }
  // A single mixture lives in the design's own total and slack component.
  if (groupCount >= 2) {
    groups.resize(static_cast<std::size_t>(groupCount));
    design.GetMixtureGroups() = groups;
  } else {
    design.GetMixtureGroups().clear();
  }

  design.dictionary->Clear();
  design.SetSize(factorCount, std::max(responseCount, 1));
  for (int i = 0; i < design.GetFactorCount(true); ++i) design.GetFactor(i)->SetStdDev(0.0);
  for (int i = 0; i < design.GetResponseCount(); ++i) design.GetResponse(i)->SetStdDev(0.0);
  return true;
}

// Each component takes its own total, else its group's, else the design's.
void DistributeMixtureTotals(OoDesign& design) {
  if (design.GetFactorCount(true) == 0) return;
  if (design.HasMixtureGroups()) {
    for (const OoMixtureGroup& group : design.GetMixtureGroups()) {
      if (!group.components.empty()) design.SetComponentTotal(group.components.front(), kMissingValue);
    }
  }
  design.SetComponentTotal(0, kMissingValue);
}

// Every categoric factor and the block factor with their level lists and
// runs in step, else XFileContentError (CheckLevelsInStep) with the factor
// and the level its run holds.
void CheckLevelsInStep(const OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(true); ++i) CheckLevelsInStep(*design.GetFactor(i));
  CheckLevelsInStep(*design.GetBlockFactor(), true);
}

// The work after a successful read: reference point, master term list, build
// parameters, dictionary and the runs' mixture check.
void CompleteReadDesign(OoDesign& design, bool runsRead, bool buildInfoRead, const OoBuildInfo& info) {
  if (design.studyType != kStudyFactorial &&
      static_cast<int>(design.referencePoint.size()) < design.GetFactorCount(true)) {
    OoFloatArray point;
    design.ComputeReferencePoint(point);
    design.SetReferencePoint(point);
  }
  if (runsRead) design.BuildMasterTermList();
  if (buildInfoRead) design.ApplyBuildInfo(info);
  // The mixture check prepares every analysis first.
  SyncDesignDictionary(design, EDictionaryPreparation::kDesignLevelOnly);
  design.CheckMixtureConstraints();
}

// The study type's name without blanks: "ResponseSurface".
std::string StudyTypeKeyword(int studyType) {
  std::string text = StudyTypeName(studyType);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

void WriteDesignInfo(const OoDesign& design, OoXmlMarkup& doc) {
  XmlAddChildElem(doc, kXmlDesignInfo);
  XmlSetChildAttrib(doc, kXmlStudyType, StudyTypeKeyword(design.studyType));
  XmlSetChildAttrib(doc, kXmlStudySubType, design.randomizationKind == kSplitPlotRuns ? "SplitPlot" : "Randomized");
  XmlSetChildAttrib(doc, kXmlDesignType, DesignTypeCode(design.designType));
  XmlSetChildAttribInt(doc, kXmlNoOfRuns, design.GetRunCount());
  XmlSetChildAttribInt(doc, kXmlNoOfFactors, design.GetFactorCount(true));
  XmlSetChildAttribInt(doc, kXmlNoOfResponses, design.GetResponseCount());
  doc.IntoElem();
  XmlAddChildElemText(doc, kXmlDesignNotes, design.notes);
  if (!design.wizardAnswerPath.empty()) XmlAddChildElemText(doc, kXmlWizardAnswerPath, design.wizardAnswerPath);
  doc.OutOfElem();
}

void AddMixtureInfo(OoXmlMarkup& doc, double total, int id, int componentCount, const std::string& unit, int slack) {
  XmlAddChildElem(doc, kXmlMixtureInfo);
  XmlSetChildAttrib(doc, kXmlMixTotal, FormatXmlNumber(total));
  XmlSetChildAttribInt(doc, kXmlMixtureId, id);
  XmlSetChildAttribInt(doc, kXmlMixtureFactors, componentCount);
  XmlSetChildAttrib(doc, kXmlMixUnit, unit);
  // Negative slack components (-1, and -999 after a reset) mean none.
  if (slack >= 0) XmlSetChildAttribInt(doc, kXmlSlack, slack);
}

void WriteMixtureInfo(const OoDesign& design, OoXmlMarkup& doc) {
  const int factorCount = design.GetFactorCount(true);
  const std::string firstUnit = factorCount > 0 ? design.GetFactor(0)->units : std::string();
  if (design.HasMixtureGroups()) {
    const auto& groups = design.GetMixtureGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const int type = static_cast<int>(g) + kFactorMixture;
      int count = 0;
      std::string unit = firstUnit;
      for (int i = 0; i < factorCount; ++i) {
        if (design.GetFactor(i)->kind != type) continue;
        ++count;
        unit = design.GetFactor(i)->units;
      }
      AddMixtureInfo(doc, groups[g].total, static_cast<int>(g) + 1, count, unit, groups[g].majorComponent);
    }
  } else if (design.HasMixtureComponents()) {
    AddMixtureInfo(doc, design.GetMixtureTotal(), 1, design.CountFactorsOfType(kFactorMixture, false, true), firstUnit,
                   design.slackComponent);
  }
}

// The sections after the frame's own, each under the codings it is written in.
void WriteSections(OoDesign& design, OoXmlMarkup& doc, DisplayCodingScope& codings) {
  WriteXmlFactorsAndResponses(design, doc);
  doc.IntoElem();
  WriteXmlGuiState(design, doc);
  doc.OutOfElem();
  WriteXmlDesignModel(design, doc);
  SetCodings(codings, design, kCodingActual, kCodingActual);
  WriteXmlRuns(design, doc);
  SetCodings(codings, design, kCodingCoded, kCodingLPseudo);
  WriteXmlResponseModels(design, doc);
  codings.Restore();
  WriteXmlOptimization(design, doc);
  // The runs typed for the current point are in the grid until the point
  // moves: they are the study's too.
  design.GetConfirmationTable()->StoreCurrentData();
  WriteConfirmationDataXml(*design.GetConfirmationTable(), doc);
  codings.Restore();
  WriteBuildInfo(design, doc);
}

// The design's document text, written under the "C" number format.
std::string MakeDocumentText(OoDesign& design, const std::string& name) {
  OoGlobalLocaleScope cLocale("C");
  OoXmlMarkup doc;
  WriteXmlDocument(design, doc, name);
  return doc.GetDoc();
}

}  // namespace

bool ReadXmlDocumentFile(OoDesign& design, const OoFileName& fileName) {
  OoGlobalLocaleScope cLocale("C");
  OoXmlMarkup doc;
  // A file that cannot be read shows as a document that is not well formed.
  doc.Load(fileName.GetPath());
  return ReadXmlDocumentFile(design, doc, fileName);
}

bool ReadXmlDocumentFile(OoDesign& design, std::string_view bytes, const OoFileName& fileName) {
  OoGlobalLocaleScope cLocale("C");
  OoXmlMarkup doc;
  doc.LoadBytes(bytes, fileName.GetPath());
  return ReadXmlDocumentFile(design, doc, fileName);
}

bool ReadXmlDocumentFile(OoDesign& design, OoXmlMarkup& doc, const OoFileName& fileName) {
  OoGlobalLocaleScope cLocale("C");
  if (!IsScriptRunning()) {
    std::filesystem::path folder(fileName.GetPath());
    if (!std::filesystem::is_directory(folder)) folder = folder.parent_path();
    if (!folder.empty()) std::filesystem::current_path(folder);
  }
  return ReadXmlDocument(design, doc);
}

bool ReadXmlDocumentBytes(OoDesign& design, std::string_view bytes) {
  OoGlobalLocaleScope cLocale("C");
  OoXmlMarkup doc;
  doc.SetDoc(DecodeTextFileBytes(bytes));
  return ReadXmlDocument(design, doc);
}

bool ReadXmlDocument(OoDesign& design, OoXmlMarkup& doc) {
  ProcessStateKeeper processState;
  DisplayCodingScope codings;
  design.Clear();
  OoBuildInfo info;
  SetCodings(codings, design, kCodingCoded, kCodingLPseudo);

  if (!doc.IsWellFormed()) {
    WriteLog(doc.GetError(), 2);
    ShowNotWellFormed();
    return false;
  }
  if (!FindRoot(doc)) {
    QueueMessage(kMsgExpectedHeader, GetXmlName(kXmlRoot));
    ShowQueuedError();
    return false;
  }
  const std::string name = XmlGetAttrib(doc, kXmlName);
  const std::string creator = XmlGetAttrib(doc, kXmlCreator);
  const std::string version = XmlGetAttrib(doc, kXmlVersion);
  if (!version.empty()) OoFileVersion() = ParseVersionText(version);

  const bool scriptBuildsDesign = ReadXmlScript(doc);

  doc.ResetPos();
  std::vector<int> groupSizes;
  if (XmlFindChildElem(doc, kXmlDesignInfo) && !ReadDesignInfo(design, doc, name, creator, groupSizes)) {
    ShowNotWellFormed();
    return false;
  }
  if (!ReadXmlFactorsAndResponses(design, doc, groupSizes)) {
    if (scriptBuildsDesign) StopBatchForUnbuildableDesign();
    return false;
  }
  doc.IntoElem();
  ReadXmlGuiState(design, doc);
  doc.OutOfElem();

  const bool designModelRead = ReadXmlDesignModel(design, doc);
  DistributeMixtureTotals(design);
  const bool runsRead = ReadXmlRuns(design, doc);
  CheckLevelsInStep(design);
  design.processFileCoding = kCodingCoded;
  design.mixtureFileCoding = kCodingLPseudo;
  ReadXmlResponseModels(design, doc);

  design.FixEstimationMethods();
  if (design.studyType != kStudyFactorial) {
    ClearModelCaches(true, false, false);
    if (OoAnalysisTraits* traits = design.GetAnalysisTraits()) traits->BuildCombinedModelCache(design);
  }
  if (!ReadXmlOptimization(design, doc)) return false;
  ReadConfirmationDataXml(*design.GetConfirmationTable(), doc, [&design](int factor, double actual) {
    if (factor < 0 || factor >= design.GetFactorCount(true)) return kMissingValue;
    const OoFactor& f = *design.GetFactor(factor);
    return f.ConvertUnits(actual, kCodingActual, f.GetDefaultCoding());
  });

  doc.ResetPos();
  bool buildInfoRead = false;
  if (XmlFindChildElem(doc, kXmlBuildInfo)) {
    info.studyType = design.studyType;
    info.designType = design.designType;
    buildInfoRead = ReadBuildInfo(design, doc, info);
  }
  if (!((runsRead && designModelRead) || buildInfoRead || IsScriptRunning())) return false;

  codings.Restore();
  CompleteReadDesign(design, runsRead, buildInfoRead, info);
  processState.Keep();
  return true;
}

void WriteXmlDocument(OoDesign& design, OoXmlMarkup& doc, const std::string& name) {
  DisplayCodingScope codings;
  SetCodings(codings, design, kCodingCoded, kCodingLPseudo);
  const std::string root = GetXmlName(kXmlRoot);
  doc.AddDocTypeNode("<!DOCTYPE " + root + " SYSTEM \"" + root + ".DTD\">");
  XmlAddElem(doc, kXmlRoot, "");
  XmlSetAttrib(doc, kXmlName, name);
  XmlSetAttrib(doc, kXmlCreator, GetProductFileName());
  XmlSetAttrib(doc, kXmlVersion, GetProductVersionText());
  WriteDesignInfo(design, doc);
  WriteMixtureInfo(design, doc);
  WriteSections(design, doc, codings);
}

bool SaveXmlDocument(OoDesign& design, const OoFileName& fileName) {
  const std::string& path = fileName.GetPath();
  bool saved = false;
  try {
    saved = WriteFileReplacing(path, MakeDocumentText(design, fileName.GetName()));
  } catch (const std::exception& e) {
    WriteLog("Failed to save " + path + ": " + e.what(), 2);
  }
  if (!saved) {
    QueueMessage(kMsgFailedToSave, path);
    ShowQueuedError();
  }
  return saved;
}

bool ExportXmlDocument(OoDesign& design, FileIO& device) {
  try {
    const std::string text = MakeDocumentText(design, device.GetFileName());
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      const std::size_t count = std::min(kPiece, text.size() - at);
      device.Write(text.data() + at, static_cast<std::int32_t>(count));
    }
    device.Close();
  } catch (const std::exception& e) {
    QueueMessage(kMsgFailedToSave, device.GetPathName() + ". " + e.what());
    ShowQueuedError();
    return false;
  }
  return true;
}
