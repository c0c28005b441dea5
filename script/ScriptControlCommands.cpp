/*
 * Handles the script commands that steer the session rather than an analysis: preferences, numeric
 * optimization criteria, running and ending scripts, alerts, the command list and XML comparison.
 * Handlers unpack their argument text with OoScriptArgs and pass the work on to the preference
 * store, the optimization or the main frame. Resume, halt, kill and exit are posted rather than
 * carried out, so the command returns before the script's state changes.
 */
#include "script/ScriptControlCommands.h"

#include "design/object/OoDesign.h"
#include "foundation/io/DeviceIO.h"
#include "document/files/ExportStreamFactory.h"
#include "document/binary/OoDiskStream.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/VisualTestMode.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXmlMarkup.h"
#include "preferences/store/OoPreferences.h"
#include "foundation/export/OoExportStream.h"
#include "script/OoCommandListReport.h"
#include "script/OoScriptArgs.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "script/ScriptCommandSupport.h"
#include "script/ScriptExportCommands.h"
#include "script/XmlScriptFiles.h"
#include "xml/TestResult.h"
#include "xml/XmlComparison.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

void Log(const std::string& line) { GetScriptCommands().WriteLog(line); }

// The area of a preference text and where the rest begins: the text between
// the first "[" and the first "]" when the "[" comes first.
std::pair<std::string, std::size_t> SplitArea(const std::string& text) {
  const std::size_t open = text.find('[');
  const std::size_t close = text.find(']');
  // Without a proper pair of brackets the area is empty and the rest starts at 0. For
  // "[Math]Alpha=0.1" the area is "Math" and the rest starts at 6; anything before the "[" belongs
  // to neither part.
  if (open == std::string::npos || close == std::string::npos || open > close) return {std::string(), 0};
  return {text.substr(open + 1, close - open - 1), close + 1};
}

// The platform's own box: it waits for the user even while a script runs.
void ShowAlert(const std::string& text) {
  OoMessageBoxRequest request;
  request.text = text;
  request.buttonKind = -1;
  DisplayMessageBox(request);
}

}  // namespace

// Everything after the area is the name, and the value stays empty. "[Math]" alone gives an empty
// name, as the rest may start right at the end of the text.
OoPreferenceText ParseRestorePreferenceText(const std::string& text) {
  const auto [area, rest] = SplitArea(text);
  return {area, text.substr(rest), std::string()};
}

// Splits at the first "=", so a value may contain more of them: "[Math]Alpha=0.1" gives "Math",
// "Alpha" and "0.1", and "a=b=c" gives the name "a" with the value "b=c". Blanks are kept. No "="
// at all gives nullopt, which is how SetPreference tells it from an empty value.
std::optional<OoPreferenceText> ParseSetPreferenceText(const std::string& text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return std::nullopt;
  const auto [area, rest] = SplitArea(text);
  OoPreferenceText parsed;
  parsed.area = area;
  // The name lies between the area and the first "="; an "=" inside the
  // brackets leaves no name.
  if (equals > rest) parsed.name = text.substr(rest, equals - rest);
  parsed.value = text.substr(equals + 1);
  return parsed;
}

bool ExportPreferencesToFile(const std::string& path) {
  if (OoPreferences::ExportAll(path)) return true;
  // As the other exports report a target they cannot write.
  QueueMessage(kMsgCannotWrite, path, GetFileErrorText(XFileError::kWriteError));
  ShowQueuedError();
  return false;
}

bool ExportPreferences(int /*integerArgument*/, std::string argumentText) {
  return ExportPreferencesToFile(OoScriptArgs(std::move(argumentText)).GetFileName());
}

bool ImportPreferences(int /*integerArgument*/, std::string argumentText) {
  return OoPreferences::ImportAll(OoScriptArgs(std::move(argumentText)).GetFileName());
}

bool RestoreDefaultPreference(int /*integerArgument*/, std::string argumentText) {
  const OoPreferenceText parsed = ParseRestorePreferenceText(OoScriptArgs(std::move(argumentText)).GetStringData());
  return RestorePreferenceDefaults(parsed.name, parsed.area);
}

bool SetPreference(int /*integerArgument*/, std::string argumentText) {
  const std::optional<OoPreferenceText> parsed =
      ParseSetPreferenceText(OoScriptArgs(std::move(argumentText)).GetStringData());
  if (!parsed) {
    Log("Can't set preference, missing equals operator.");
    return false;
  }
  return SetPreferenceValue(parsed->name, parsed->value, parsed->area);
}

bool SetOptiNumCriteria(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::shared_ptr<OoOptimization>& optimization = GetDocument().GetDesign().GetOptimization();
  bool ok = true;
  // Each criterion stands on its own, so one that is refused does not stop those after it. An
  // invalid goal or coding type is logged and skipped without affecting the result; only a missing
  // optimization or a refusal by SetCriterionActive makes the command return false.
  for (const OoScriptCriterion& criterion : args.GetCriteria()) {
    if (criterion.record.criterionKind == -1) {
      Log("\nCannot set Numeric Optimization Criteria: invalid Goal Type.");
      continue;
    }
    if (criterion.record.goal.GetCoding() == -1) {
      Log("\nCannot set Numeric Optimization Criteria: invalid Coding type.");
      continue;
    }
    // The null test must stay first, since a design may have no optimization object.
    if (!optimization || !optimization->SetCriterionActive(criterion.record.criterionKind, criterion.index, false,
                                                           criterion.record.goal)) {
      Log("\nCannot set Numeric Optimization Criteria: cannot find OptiModel.");
      ok = false;
    }
  }
  return ok;
}

bool RunScript(int /*integerArgument*/, std::string argumentText) {
  const std::string fileName = OoScriptArgs(std::move(argumentText)).GetFileName();
  // Without a file name the command resumes the script instead of loading one.
  if (fileName.empty()) {
    PostToMainFrame(kCmdResumeScript);
    return true;
  }
  return LoadXmlScript(OoFileName(fileName));
}

bool HaltScript(int /*integerArgument*/, std::string /*argumentText*/) {
  PostToMainFrame(kCmdHaltScript);
  return true;
}

bool KillScript(int /*integerArgument*/, std::string /*argumentText*/) {
  PostToMainFrame(kCmdKillScript);
  return true;
}

bool EndSession(int /*integerArgument*/, std::string /*argumentText*/) {
  // The modified flag is dealt with ahead of the exit command, so that posted messages, handled in
  // order, find the document unmodified when the exit comes.
  PostSetModified(false);
  GetScriptRunner().SetExitOnFinish(true);
  PostExitCommand();
  return true;
}

bool ScriptFailureAlert(int /*integerArgument*/, std::string argumentText) {
  // The box waits for a user, which would stall an unattended test run, so this comes before
  // everything else.
  if (IsVisualTestMode()) return true;
  const OoScriptArgs args(std::move(argumentText));
  if (GetScriptCommands().HasFailed()) {
    ShowAlert("Script failed! See log file for details.");
  } else if (args.GetAlertOnSuccess()) {
    ShowAlert("Script succeeded.");
  }
  return true;
}

bool ExportCommandList(int /*integerArgument*/, std::string argumentText) {
  return WriteScriptReport(OoScriptArgs(std::move(argumentText)).GetFileName(), true, [](OoExportStream& stream) {
    OoCommandListReport report;
    report.Write(stream, kWholeReportRange);
    return true;
  });
}

bool ExecutePython(int /*integerArgument*/, std::string /*argumentText*/) { return false; }

bool XMLDiff(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  // A file that is missing or does not parse leaves a document without
  // elements, which the comparison reports.
  OoXmlMarkup answer;
  answer.Load(args.GetFileName());
  OoXmlMarkup input;
  input.Load(args.GetInputFileName());
  TestResultStdOut result;
  // The comparison gets one digit less than the output precision, so a preference of 5 compares
  // with 4. abs keeps the number from going negative: 0 gives 1.
  const int precision = static_cast<int>(GetMathPrefs().GetInt(OoMathPrefs::kOutputPrecision));
  return CompareXmlDocuments(answer, input, result, std::abs(precision - 1));
}
