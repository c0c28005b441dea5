#include "script/XmlScriptFiles.h"

#include "document/files/OoFileName.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/ScriptXmlIds.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

using namespace script_xml;

namespace {

DocumentScriptQuestion& TheDocumentScriptQuestion() {
  static DocumentScriptQuestion question;
  return question;
}

// The attributes of the source's current child, in their order.
std::vector<std::pair<std::string, std::string>> ChildAttributes(OoXmlMarkup& source) {
  std::vector<std::pair<std::string, std::string>> attributes;
  source.IntoElem();
  for (int n = 0;; ++n) {
    std::string name = source.GetAttribName(n);
    if (name.empty()) break;
    std::string value = source.GetAttrib(name);
    attributes.emplace_back(std::move(name), std::move(value));
  }
  source.OutOfElem();
  return attributes;
}

// status: "ON" or nothing runs the script, "OFF" stops it, anything else
// leaves the state; logFile: "OFF" closes the log, a path opens it;
// exitOnFinish and stopOnError: set when given.
void ApplyScriptSettings(const OoXmlMarkup& doc) {
  OoScriptRunner& runner = GetScriptRunner();
  const std::string status = XmlGetChildAttrib(doc, kStatus);
  if (status.empty() || EqualsNoCase(status, "ON"))
    runner.SetState(OoScriptRunner::kRunning);
  else if (EqualsNoCase(status, "OFF"))
    runner.SetState(OoScriptRunner::kStopped);

  const std::string logFile = XmlGetChildAttrib(doc, kLogFile);
  if (EqualsNoCase(logFile, "OFF"))
    GetScriptCommands().CloseLog();
  else if (!logFile.empty())
    GetScriptCommands().OpenLog(logFile);

  const std::string exitOnFinish = XmlGetChildAttrib(doc, kExitOnFinish);
  if (!exitOnFinish.empty()) runner.SetExitOnFinish(ParseXmlBool(exitOnFinish));
  const std::string stopOnError = XmlGetChildAttrib(doc, kStopOnError);
  if (!stopOnError.empty()) runner.SetStopOnError(ParseXmlBool(stopOnError));
}

// The line of the source's current scriptLine child: its command, integer
// argument and argument document. hasArguments: it gives a stringArg or
// child elements.
OoScriptLine ReadScriptLine(OoXmlMarkup& doc, bool& hasArguments) {
  OoScriptLine line;
  line.command = XmlGetChildAttrib(doc, kCommand);
  const std::string integerArg = XmlGetChildAttrib(doc, kIntegerArg);
  const std::string stringArg = XmlGetChildAttrib(doc, kStringArg);
  hasArguments = !stringArg.empty();

  OoXmlMarkup args;
  XmlAddElem(args, kArgList, std::string());
  if (!integerArg.empty() || !stringArg.empty()) {
    XmlAddChildElem(args, kScriptData);
    args.IntoElem();
    if (!integerArg.empty()) {
      XmlAddChildElemText(args, kResponseIndex, integerArg);
      ++line.integerArgument;
    }
    if (!stringArg.empty()) {
      // A command without an argument element gets nothing for its stringArg.
      const int element = GetScriptCommands().GetArgElementId(line.command);
      if (element != kNoElement) XmlAddChildElemText(args, element, stringArg);
      ++line.integerArgument;
    }
    args.OutOfElem();
  }
  doc.IntoElem();
  while (doc.FindChildElem()) {
    args.AddChildElem(doc.GetChildTagName(), doc.GetChildData());
    CopyXmlChildren(doc, args);
    ++line.integerArgument;
    hasArguments = true;
  }
  doc.OutOfElem();
  line.argumentText = args.GetDoc();
  return line;
}

// Queues the lines of the script element (the current child). True when a
// BuildDesign or StartBuild line without arguments comes before any
// OpenDesignFile line: it builds the design of the document holding it.
bool QueueScriptLines(OoXmlMarkup& doc) {
  OoScriptLineQueue batch;
  bool opened = false;
  bool buildsDocument = false;
  doc.IntoElem();
  while (XmlFindChildElem(doc, kScriptLine)) {
    bool hasArguments = false;
    OoScriptLine line = ReadScriptLine(doc, hasArguments);
    if (EqualsNoCase(line.command, "OpenDesignFile")) opened = true;
    const bool builds =
        (EqualsNoCase(line.command, "BuildDesign") || EqualsNoCase(line.command, "StartBuild")) && !hasArguments;
    if (builds && !opened) buildsDocument = true;
    batch.push_back(std::move(line));
  }
  if (XmlFindChildElem(doc, kPython)) batch.push_back({"ExecutePython", 1, XmlGetChildData(doc), false});
  doc.OutOfElem();
  GetScriptRunner().Enqueue(batch);
  return buildsDocument;
}

int CountScriptLines(OoXmlMarkup& doc) {
  int count = 0;
  doc.IntoElem();
  while (XmlFindChildElem(doc, kScriptLine)) ++count;
  doc.OutOfElem();
  return count;
}

void ShowLoadError(int id, const std::string& text) {
  QueueMessage(id, text);
  ShowQueuedError();
}

}  // namespace

DocumentScriptQuestion SetDocumentScriptQuestion(DocumentScriptQuestion question) {
  return std::exchange(TheDocumentScriptQuestion(), std::move(question));
}

bool ValidateXmlScript(OoXmlMarkup& doc) {
  const std::string savedName = "ValidateXmlScript";
  doc.SavePos(savedName);
  doc.ResetChildPos();
  bool valid = true;
  // A script repeats a few tag names on every line: each is looked up in the
  // vocabulary once.
  std::vector<std::string> known;
  while (XmlFindChildElem(doc, kScript)) {
    doc.IntoElem();
    while (doc.FindChildElem()) {
      const std::string name = doc.GetChildTagName();
      if (std::find(known.begin(), known.end(), name) != known.end()) continue;
      if (IsXmlName(name)) {
        known.push_back(name);
        continue;
      }
      QueueMessage(kMsgUnrecognizedScriptTag, name, doc.GetChildLine());
      AskQueuedMessage(-1);
      valid = false;
      break;
    }
    doc.OutOfElem();
  }
  doc.RestorePos(savedName);
  return valid;
}

bool ReadXmlScriptElement(OoXmlMarkup& doc) {
  if (!ValidateXmlScript(doc)) return false;
  doc.ResetChildPos();
  if (!XmlFindChildElem(doc, kScript)) return false;
  ApplyScriptSettings(doc);
  return QueueScriptLines(doc);
}

bool ReadXmlScript(OoXmlMarkup& doc) {
  // A design document opened while no script runs does not start its script
  // unasked: the script may write files anywhere and change preferences.
  if (!IsScriptActive()) {
    if (!ValidateXmlScript(doc)) return false;
    doc.ResetChildPos();
    if (!XmlFindChildElem(doc, kScript)) return false;
    const DocumentScriptQuestion& question = TheDocumentScriptQuestion();
    if (!question || !question(doc.GetSourcePath(), CountScriptLines(doc))) return false;
  }
  return ReadXmlScriptElement(doc);
}

bool LoadXmlScript(const OoFileName& fileName) {
  OoGlobalLocaleScope cLocale("C");
  OoXmlMarkup doc;
  doc.Load(fileName.GetPath());
  // A script started from outside works in its own folder; a script that a
  // running one loads keeps the folder the run works in.
  if (!IsScriptActive()) {
    const std::filesystem::path folder = std::filesystem::path(fileName.GetPath()).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::current_path(folder, error);
  }
  if (!doc.IsWellFormed()) {
    WriteLog(doc.GetError(), 2);
    ShowLoadError(kMsgXmlNotWellFormed, "Load aborted.");
    return false;
  }
  doc.ResetPos();
  if (!XmlFindElem(doc, kScriptRoot)) {
    doc.ResetPos();
    if (!XmlFindElem(doc, kOlderScriptRoot)) {
      ShowLoadError(kMsgExpectedHeader, GetXmlName(kScriptRoot));
      return false;
    }
  }
  const bool wasActive = IsScriptActive();
  ReadXmlScriptElement(doc);
  if (!wasActive && GetScriptRunner().GetState() == OoScriptRunner::kRunning) PostRunScriptQueue();
  return true;
}

void CopyXmlChildElement(OoXmlMarkup& source, OoXmlMarkup& target) {
  target.AddChildElem(source.GetChildTagName());
  for (const auto& [name, value] : ChildAttributes(source)) target.SetChildAttrib(name, value);
  const std::string text = source.GetChildData();
  if (!text.empty()) target.SetChildData(text);
  CopyXmlChildren(source, target);
}

void CopyXmlChildren(OoXmlMarkup& source, OoXmlMarkup& target) {
  source.IntoElem();
  target.IntoElem();
  while (source.FindChildElem()) CopyXmlChildElement(source, target);
  source.OutOfElem();
  target.OutOfElem();
}
