#pragma once
// The script commands: the fixed table of the 47 commands, the one registry
// (OoScriptCommands) that maps a command name to the window message that runs
// it, the dispatch of one command with its log lines, and the script log.
//
// Row r of the table runs as message 0x8100 + r; the range up to 0x8FFF is
// reserved for commands. A command is a handler taking the integer argument
// (the number of argument elements the script line gave) and the argument
// document's text; it parses its own OoScriptArgs, reports its failures as
// catalogue messages (shown as "Error: " lines of the script log while a
// script runs) and answers success. Rows whose handler is not built yet fail
// with "Command not available.".
//
// The script log: every line goes to the program log (level 4) and, while a
// log file is open, to that file, flushed line by line. A write error closes
// the file.
//
// Window thread only.
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

// (integer argument, argument document text) -> success.
using ScriptCommandHandler = bool (*)(int integerArgument, std::string argumentText);
// A handler installed in place of a row's own (tests, or a handler with state).
using ScriptCommandFunction = std::function<bool(int integerArgument, std::string argumentText)>;

struct ScriptCommandEntry {
  const char* name;              // as scripts write it; any letter case matches
  ScriptCommandHandler handler;  //
  int argElement;                // vocabulary id receiving a line's stringArg; 10244 none
};

// The first command message and the last one the range reserves.
inline constexpr std::uint32_t kFirstScriptCommandMessage = 0x8100;
inline constexpr std::uint32_t kLastScriptCommandMessage = 0x8FFF;

// The 47 rows in message order.
std::span<const ScriptCommandEntry> GetScriptCommandTable();

class OoScriptCommands {
 public:
  OoScriptCommands(const OoScriptCommands&) = delete;
  OoScriptCommands& operator=(const OoScriptCommands&) = delete;

  // The message of the command, 0 when no row has that name; letter case is
  // ignored.
  int LookupCommand(const std::string& name) const;
  // The argument element of the command's row; 10244 when no row has that name.
  int GetArgElementId(const std::string& name) const;
  // Number of named rows (47).
  int GetRowCount() const { return m_rowCount; }

  // Runs the command of the message: logs "Executing <name> command: " and the
  // argument lines, runs the handler, sets the status text, logs "Command
  // successful." or "Command failed!" (the failed flag then set for good),
  // prints the visual-test line and counts the command. A message outside the
  // table fails at once without any of that. An exception escaping the
  // handler is shown as a message (168 for a file error, 97 otherwise) and
  // fails the command.
  bool ExecuteCommand(std::uint32_t message, int integerArgument, const std::string& argumentText);

  // Writes one script-log line (see above); false when no log file took it.
  bool WriteLog(const std::string& text, bool newline = true);
  // Opens the script log file on the path, truncating it, and writes
  // "Begin log for <path>"; the open log stays when the path is the same one.
  // False when the file cannot be opened or written.
  bool OpenLog(const std::string& path);
  // Writes "\nEnd log." to an open log and closes it. Always true.
  bool CloseLog();
  bool IsLogOpen() const { return m_logFile != nullptr; }
  std::string GetLogPath() const { return m_logPath; }

  // Some command has failed in this process.
  bool HasFailed() const { return m_failed; }
  // Forgets the failures so far: a test's session starts as the program's does.
  void ClearFailed() { m_failed = false; }
  // Commands run so far.
  int GetCommandCount() const { return m_commandCount; }

  // Replaces the handler of a row (an empty function restores the table's)
  // and answers the one it replaced.
  ScriptCommandFunction SetCommandHandler(int row, ScriptCommandFunction handler);

 private:
  friend OoScriptCommands& GetScriptCommands();
  OoScriptCommands();

  std::map<std::string, int> m_commands;  // lower-cased name -> message
  int m_rowCount = 0;
  std::string m_logPath;
  std::unique_ptr<std::ofstream> m_logFile;
  bool m_failed = false;
  std::function<void(const std::string&, bool)> m_logListener;
  int m_commandCount = 0;
  std::vector<ScriptCommandFunction> m_handlers;
};

// The one registry, built during static initialisation.
OoScriptCommands& GetScriptCommands();

// The registry's log listener: the line to the program log at level 4.
void ForwardScriptLogLine(const std::string& text, bool newline);
