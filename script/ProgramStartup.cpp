#include "script/ProgramStartup.h"

#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "foundation/io/FileReplacement.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/ShownErrors.h"
#include "foundation/runtime/UnitTestMode.h"
#include "foundation/runtime/VisualTestMode.h"
#include "numerics/ThreadRng.h"
#include "numerics/WorkerRngSeeding.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXmlMarkup.h"
#include "preferences/store/PreferredLocale.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "script/ScriptConsoleLoop.h"
#include "script/ScriptFailures.h"
#include "script/XmlScriptFiles.h"
#include "xml/ScriptXmlIds.h"
#include "xml/XmlElementAccess.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace {

// The user named the file to run it: its own script runs unasked. Other
// design documents keep the question's default answer. The previous question
// comes back afterwards.
class NamedFileScriptAnswer {
 public:
  explicit NamedFileScriptAnswer(std::filesystem::path namedFile)
      : m_previous(SetDocumentScriptQuestion([file = std::move(namedFile)](const std::string& fileName, int) {
          std::error_code error;
          return std::filesystem::equivalent(file, fileName, error);
        })) {}
  ~NamedFileScriptAnswer() { SetDocumentScriptQuestion(std::move(m_previous)); }
  NamedFileScriptAnswer(const NamedFileScriptAnswer&) = delete;
  NamedFileScriptAnswer& operator=(const NamedFileScriptAnswer&) = delete;

 private:
  DocumentScriptQuestion m_previous;
};

// Every message reaches the console while the start-up runs.
class ConsoleEchoScope {
 public:
  ConsoleEchoScope() : m_previous(SetMessageConsoleEcho(true)) {}
  ~ConsoleEchoScope() { SetMessageConsoleEcho(m_previous); }
  ConsoleEchoScope(const ConsoleEchoScope&) = delete;
  ConsoleEchoScope& operator=(const ConsoleEchoScope&) = delete;

 private:
  bool m_previous;
};

void ShowCannotRead(const std::string& path, const std::string& reason) {
  QueueMessage(kMsgCannotRead, path, reason);
  ShowQueuedError();
}

// True, the cursor on the root, when the loaded document is a script file.
bool FindScriptRoot(OoXmlMarkup& doc) {
  if (!doc.IsWellFormed()) return false;
  doc.ResetPos();
  if (XmlFindElem(doc, script_xml::kScriptRoot)) return true;
  doc.ResetPos();
  return XmlFindElem(doc, script_xml::kOlderScriptRoot);
}

// Loads the file; true, the cursor on the root, when it is a script file.
bool LoadScriptFile(const std::string& path, OoXmlMarkup& doc) {
  OoGlobalLocaleScope cLocale("C");
  doc.Load(path);
  return FindScriptRoot(doc);
}

// Opens the named file: a script file is loaded and started, a design file
// opened with its script queued. False when the file could not be read.
// One read and one parse of the file serve the script test and the design
// file's reader.
bool OpenNamedFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return OpenDocument(path);
  OoXmlMarkup doc;
  bool script = false;
  {
    OoGlobalLocaleScope cLocale("C");
    doc.LoadBytes(*bytes, path);
    script = FindScriptRoot(doc);
  }
  if (script) {
    // A script element that cannot be read (message 372) runs nothing: the
    // file could not be read.
    return ValidateXmlScript(doc) && LoadXmlScript(OoFileName(path));
  }
  return OpenDocumentBytes(path, *bytes, &doc);
}

// A file the program could not read and said nothing about: its name on
// standard error (a message shown has reached it already, naming the file).
void ReportUnreadableFile(const std::string& fileName) {
  if (TakeShownErrors().empty()) std::cerr << "Can't read " << fileName << "." << std::endl;
}

// Each failed script line, its command and why, on standard error.
void ReportFailedLines() {
  for (const OoScriptFailure& failure : TakeScriptFailures()) std::cerr << FormatScriptFailure(failure) << "\n";
  std::cerr << std::flush;
}

int RunNamedFile(const std::string& fileName) {
  TakeShownErrors();
  TakeScriptFailures();
  const std::string reason = CheckCommandLineFile(fileName);
  if (!reason.empty()) {
    ShowCannotRead(fileName, reason);
    return kExitFailure;
  }
  // Loading a file makes its folder the current directory: the name is made
  // absolute first.
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(fileName, error);
  if (error) path = fileName;

  NamedFileScriptAnswer answer(path);
  OoScriptConsoleLoop loop;
  OoScriptCommands& commands = GetScriptCommands();
  const int failuresBefore = commands.GetFailureCount();
  if (!OpenNamedFile(path.string())) {
    // Whatever the file queued does not run on a document that was not read.
    GetScriptRunner().Clear();
    ReportUnreadableFile(fileName);
    return kExitFailure;
  }
  loop.Pump();
  if (commands.GetFailureCount() == failuresBefore) return kExitSuccess;
  ReportFailedLines();
  return kExitFailure;
}

}  // namespace

void SetModesAndSeeds(const OoStartupRequest& request) {
  SetUnitTestMode(request.testMode);
  SetVisualTestMode(request.visualTestMode);
  // Under "randoff" every generator starts from the fixed seed, so a run of
  // the program replays its randomizations.
  if (request.fixedSeed)
    SeedThreadRng(kProgramFixedSeed);
  else
    ReseedThreadRngRandom();
  InstallWorkerRngSeeding(request.fixedSeed);
}

int RunProgramStartup(const OoStartupRequest& request) {
  ConsoleEchoScope echo;
  try {
    InitAllPreferences();
    SetModesAndSeeds(request);
    CheckLocale();
    if (request.fileName.empty()) return kExitSuccess;
    return RunNamedFile(request.fileName);
  } catch (const std::exception& error) {
    // Nothing leaves the program unreported.
    QueueMessage(kMsgPlainText, std::string(error.what()));
    ShowQueuedError();
    return kExitFailure;
  }
}

std::string CheckCommandLineFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return "File not found.";
  if (std::filesystem::is_directory(status)) return "It is a directory.";
  if (!std::filesystem::is_regular_file(status)) return "File is a system file.";
  return std::string();
}

bool IsXmlScriptFile(const std::string& path) {
  // Only a regular file is read: a FIFO would block the reader.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  OoXmlMarkup doc;
  return LoadScriptFile(path, doc);
}
