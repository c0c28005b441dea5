/*
 * Turns a command name into a message number, and that number back into a table row whose handler
 * runs the command. The constructor walks the table once and fills the name map and the handler
 * list together, so a row number means the same command in both. ExecuteCommand wraps the handler
 * call: it empties the list of shown errors first, and afterwards uses what was shown as the
 * reason for a failure. Log lines go to a listener and, while one is open, to a file. The log, the
 * counters and the replaced handlers belong to one registry shared by the whole process.
 */
#include "script/OoScriptCommands.h"

#include "foundation/io/DeviceIO.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/ShownErrors.h"
#include "foundation/text/StatusText.h"
#include "foundation/text/StringUtils.h"
#include "foundation/runtime/VisualTestMode.h"
#include "script/OoScriptArgs.h"
#include "script/OoScriptRunner.h"
#include "script/ScriptAnalysisCommands.h"
#include "script/ScriptControlCommands.h"
#include "script/ScriptDesignCommands.h"
#include "script/ScriptExportCommands.h"
#include "script/ScriptFailures.h"
#include "script/ScriptGraphCommands.h"
#include "script/ScriptPredictionCommands.h"
#include "xml/ScriptXmlIds.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr int kFileNameArg = script_xml::kFileName;
constexpr int kModelArg = script_xml::kModel;
constexpr int kStringDataArg = script_xml::kStringData;
// GetArgElementId answers this same value for a name of no row; only LookupCommand, which answers
// 0 then, tells the two cases apart.
constexpr int kNoArg = script_xml::kNoElement;

// clang-format off
constexpr ScriptCommandEntry kCommandTable[] = {
    {"BuildDesign", BuildDesign, kFileNameArg},
    {"StartBuild", StartBuild, kFileNameArg},
    {"OpenDesignFile", OpenDesignFile, kFileNameArg},
    {"ExportDTD", ExportDTD, kFileNameArg},
    {"ExportDesign", ExportDesign, kFileNameArg},
    {"ExportDesignTable", ExportDesignTable, kFileNameArg},
    {"AnalyzeResponse", AnalyzeResponse, kFileNameArg},
    {"SetAnalysisType", SetAnalysisType, kFileNameArg},
    {"ImportDesign", ImportDesign, kFileNameArg},
    {"ExportSummary", ExportSummary, kFileNameArg},
    {"ExportEvaluation", ExportEvaluation, kFileNameArg},
    {"SetResponseModel", SetResponseModel, kModelArg},
    {"ResponseAnalysisSelectionType", ResponseAnalysisSelectionType, kStringDataArg},
    {"ExportAnalysis", ExportAnalysis, kFileNameArg},
    {"ExportEffects", ExportEffects, kFileNameArg},
    {"ExportFitSummary", ExportFitSummary, kFileNameArg},
    {"ExportConstraints", ExportConstraints, kFileNameArg},
    {"ExportCoefTable", ExportCoefTable, kFileNameArg},
    {"ExportColumnInfo", ExportColumnInfo, kFileNameArg},
    {"SetOptiNumCriteria", SetOptiNumCriteria, kFileNameArg},
    {"ExportOptiNumCriteria", ExportOptiNumCriteria, kFileNameArg},
    {"ExportOptiNumSolutions", ExportOptiNumSolutions, kFileNameArg},
    {"ExportOptiGraphCriteria", ExportOptiGraphCriteria, kFileNameArg},
    {"SetResponseTransform", SetResponseTransform, kStringDataArg},
    {"ExportAnova", ExportAnova, kFileNameArg},
    {"ExportDiagnostics", ExportDiagnostics, kFileNameArg},
    {"ExportPointPrediction", ExportPointPrediction, kFileNameArg},
    {"ExportAMTPoints", ExportAMTPoints, kFileNameArg},
    {"ExportConfirmation", ExportConfirmation, kFileNameArg},
    {"ExportBuildPower", ExportBuildPower, kFileNameArg},
    {"SetPreference", SetPreference, kStringDataArg},
    {"ExportPreferences", ExportPreferences, kFileNameArg},
    {"ImportPreferences", ImportPreferences, kFileNameArg},
    {"RestoreDefaultPreference", RestoreDefaultPreference, kStringDataArg},
    {"ExportCommandList", ExportCommandList, kFileNameArg},
    {"LoadXmlDoc", ImportDesign, kFileNameArg},  // ImportDesign's handler
    {"RunScript", RunScript, kFileNameArg},
    {"HaltScript", HaltScript, kNoArg},
    {"KillScript", KillScript, kNoArg},
    {"EndSession", EndSession, kNoArg},
    {"XMLDiff", XMLDiff, kFileNameArg},
    {"ScriptFailureAlert", ScriptFailureAlert, kFileNameArg},
    {"SimulateResponse", SimulateResponse, kFileNameArg},
    {"ExportGraph", ExportGraph, kFileNameArg},
    {"SetRowStatus", SetRowStatus, kStringDataArg},
    {"ExportSelectionLog", ExportSelectionLog, kFileNameArg},
    {"ExecutePython", ExecutePython, kStringDataArg},
};
// clang-format on

constexpr int kTableRows = static_cast<int>(std::size(kCommandTable));
static_assert(kTableRows == 47, "the command table has 47 rows");
// The last row runs as 0x8100 + 46 = 0x812E. A row inserted in the middle moves the message of
// each row after it.
static_assert(kFirstScriptCommandMessage + kTableRows - 1 <= kLastScriptCommandMessage);

// Runs the handler; an exception escaping it is shown and fails the command,
// so that nothing leaves the message loop.
bool RunHandler(const ScriptCommandFunction& handler, int integerArgument, const std::string& argumentText,
                const std::string& fileName) {
  try {
    // A plain false passes straight through with no message added here; only an exception reaches
    // the lines below.
    return handler(integerArgument, argumentText);
  } catch (const XFileError& error) {
    QueueMessage(kMsgCannotWrite, fileName, std::string(error.what()));
  } catch (const std::exception& error) {
    QueueMessage(kMsgPlainText, std::string(error.what()));
  } catch (...) {
    QueueMessage(kMsgPlainText, "Unknown error.");
  }
  // The error is shown before returning, so that ExecuteCommand finds its text among the shown
  // errors and records it as the reason.
  ShowQueuedError();
  return false;
}

// The count is that of the commands run before this one. The first command passes 0, which prints
// "1..0" and then a line numbered 1; the second passes 1 and prints only its own line, numbered 2.
void WriteVisualTestLine(int commandCount, bool ok, const char* name) {
  if (commandCount == 0) std::cout << "1..0\n";
  std::cout << (ok ? "ok " : "not ok ") << commandCount + 1 << " " << name << std::endl;
}

// The registry exists before the program's first line runs.
const bool kRegistryBuilt = (GetScriptCommands(), true);

// Why a command failed: the errors shown while it ran, or that it failed.
std::string FailureReason(const std::vector<std::string>& shown) {
  std::string reason;
  for (const std::string& text : shown) {
    // The space goes in only between texts: "Bad file. " and "Stopped." give "Bad file. Stopped.",
    // with no blank at either end.
    if (!reason.empty()) reason += " ";
    reason += Trim(text);
  }
  return reason.empty() ? std::string("the command failed") : reason;
}

}  // namespace

std::span<const ScriptCommandEntry> GetScriptCommandTable() { return kCommandTable; }

void ForwardScriptLogLine(const std::string& text, bool newline) { WriteLog(text, 4, newline); }

// The object is built on the first call, so a static initialiser elsewhere may call this without
// depending on the order in which source files are initialised.
OoScriptCommands& GetScriptCommands() {
  static OoScriptCommands commands;
  return commands;
}

OoScriptCommands::OoScriptCommands() : m_logListener(ForwardScriptLogLine) {
  static_cast<void>(kRegistryBuilt);
  for (int row = 0; row < kTableRows; ++row) {
    const std::uint32_t message = kFirstScriptCommandMessage + static_cast<std::uint32_t>(row);
    if (message > kLastScriptCommandMessage) break;
    m_rowCount = row + 1;
    // Keys are stored in lower case and LookupCommand lowers its argument too: "OPENDESIGNFILE"
    // finds row 2, message 0x8102.
    m_commands.emplace(ToLower(kCommandTable[row].name), static_cast<int>(message));
    m_handlers.emplace_back(kCommandTable[row].handler);
  }
  // The message display and the document readers learn of scripts through
  // these hooks.
  ScriptHooks hooks;
  hooks.isActive = IsScriptActive;
  // The registry is fetched when the hook is called, not here: this constructor still runs inside
  // GetScriptCommands, and entering that function again before its static is complete is undefined
  // behaviour.
  hooks.writeLog = [](const std::string& line, bool newline) { GetScriptCommands().WriteLog(line, newline); };
  // Only the state changes; the waiting lines stay queued.
  hooks.stop = [] { GetScriptRunner().SetState(OoScriptRunner::kStopped); };
  SetScriptHooks(std::move(hooks));
}

int OoScriptCommands::LookupCommand(const std::string& name) const {
  const auto found = m_commands.find(ToLower(name));
  return found == m_commands.end() ? 0 : found->second;
}

int OoScriptCommands::GetArgElementId(const std::string& name) const {
  const int message = LookupCommand(name);
  if (message == 0) return script_xml::kNoElement;
  // Undoes the constructor's numbering: 0x8102 - 0x8100 = row 2. The 0 of an unknown name must be
  // turned away first, as it would give a negative index.
  return kCommandTable[message - static_cast<int>(kFirstScriptCommandMessage)].argElement;
}

ScriptCommandFunction OoScriptCommands::SetCommandHandler(int row, ScriptCommandFunction handler) {
  // The empty function returned here means that nothing was replaced. Passing it back for a valid
  // row would restore the table's handler.
  if (row < 0 || row >= m_rowCount) return {};
  if (!handler) handler = kCommandTable[row].handler;
  return std::exchange(m_handlers[static_cast<std::size_t>(row)], std::move(handler));
}

bool OoScriptCommands::ExecuteCommand(std::uint32_t message, int integerArgument, const std::string& argumentText) {
  // Widened to a signed type before subtracting, so that a message below the range, such as
  // 0x80FF, gives -1 and is refused instead of wrapping to a huge row.
  const std::int64_t row = static_cast<std::int64_t>(message) - kFirstScriptCommandMessage;
  if (row < 0 || row >= m_rowCount) return false;
  const char* name = kCommandTable[row].name;

  WriteLog(std::string("Executing ") + name + " command: ");
  // The parsed arguments serve the log (and the file name of a file error).
  const OoScriptArgs args(argumentText);
  WriteLog(args.GetTextLines());
  // A copy: a handler may replace the row's handler while it runs.
  const ScriptCommandFunction handler = m_handlers[static_cast<std::size_t>(row)];
  // Drops errors left from earlier work, so that the failure reason taken below holds only what
  // this command showed.
  TakeShownErrors();
  const bool ok = RunHandler(handler, integerArgument, argumentText, args.GetFileName());
  if (!ok) RecordScriptFailure(name, FailureReason(TakeShownErrors()));

  if (ok) {
    SetStatusText("Script completed.");
    WriteLog("Command successful.");
  } else {
    m_failed = true;
    // Unlike the flag, the count is not reset by ClearFailed. RunNamedFile compares it before and
    // after a run to choose the exit status.
    ++m_failureCount;
    SetStatusText("Script failed to complete.");
    WriteLog("Command failed!");
  }
  if (IsVisualTestMode()) WriteVisualTestLine(m_commandCount, ok, name);
  ++m_commandCount;
  return ok;
}

// An unknown name fails the run without raising the command count, because no handler ran.
void OoScriptCommands::RecordUnknownCommand() {
  m_failed = true;
  ++m_failureCount;
}

bool OoScriptCommands::WriteLog(const std::string& text, bool newline) {
  // The listener gets the line before the file is looked at, so a false result means only that the
  // file did not take it.
  if (m_logListener) m_logListener(text, newline);
  if (!m_logFile) return false;
  *m_logFile << text;
  if (newline) *m_logFile << '\n' << std::flush;
  if (!m_logFile->fail()) return true;
  // Read before clear(), which wipes the bits. Only a bad stream closes the log; a lesser failure
  // is cleared and the line counts as written.
  const bool hardError = m_logFile->bad();
  m_logFile->clear();
  if (!hardError) return true;
  m_logFile.reset();
  return false;
}

bool OoScriptCommands::OpenLog(const std::string& path) {
  if (m_logFile && m_logPath == path) return true;
  m_logFile.reset();
  // The path is kept even if opening fails. A later call with the same path still tries again,
  // since the test above also needs an open file.
  m_logPath = path;
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!file->is_open()) return false;
  *file << "Begin log for " << path << '\n' << std::flush;
  const bool hardError = file->bad();
  file->clear();
  if (hardError) return false;
  m_logFile = std::move(file);
  return true;
}

bool OoScriptCommands::CloseLog() {
  // Closing twice is harmless, and the path survives. Opening the same path after a close
  // truncates the file again.
  if (m_logFile) {
    *m_logFile << "\nEnd log.\n";
    m_logFile->close();
  }
  m_logFile.reset();
  return true;
}
