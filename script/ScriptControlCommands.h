#pragma once
// The script commands that change preferences, set numeric optimization
// goals, control the script run, end the session, report the outcome of the
// scripts and list the command names; and the two preference-file operations
// the preferences page shares with them.
//
// Each command is a ScriptCommandHandler (script/OoScriptCommands.h): it
// ignores its integer argument and parses its own arguments. The
// script-control commands never change the runner at once: they post their
// frame command (foundation/runtime/MainFramePosting.h), which runs after the
// current command has returned. Window thread only.
#include <optional>
#include <string>

// ExportPreferences (fileName): every preference table to one preference
// file. False with message 168 ("Can't write to %s. %s") when a table could
// not be written there.
bool ExportPreferences(int integerArgument, std::string argumentText);
// ImportPreferences (fileName): every table from such a file; false when it
// could not be read.
bool ImportPreferences(int integerArgument, std::string argumentText);
// RestoreDefaultPreference (stringData "[area]name"): the whole group of an
// area without a name, the first table holding the name, or with both empty
// every table; false when nothing was restored.
bool RestoreDefaultPreference(int integerArgument, std::string argumentText);
// SetPreference (stringData "[area]name=value"): false, with "Can't set
// preference, missing equals operator." in the script log, without "=";
// otherwise whether the table took the value.
bool SetPreference(int integerArgument, std::string argumentText);
// SetOptiNumCriteria (criteria): applies each goal to the criterion of its
// kind and index; a criterion of an invalid goal type or coding is only
// logged, a criterion the optimization lacks is logged and fails the command.
bool SetOptiNumCriteria(int integerArgument, std::string argumentText);
// RunScript (fileName, optional): loads the script file, whose lines run
// next; without a file name the halted script resumes. False when the file
// is not a readable script.
bool RunScript(int integerArgument, std::string argumentText);
// HaltScript, KillScript: the halt or kill command posted. True.
bool HaltScript(int integerArgument, std::string argumentText);
bool KillScript(int integerArgument, std::string argumentText);
// EndSession: the modified flag cleared, exitOnFinish set and the exit
// command posted; the program ends without asking to save. True.
bool EndSession(int integerArgument, std::string argumentText);
// ScriptFailureAlert (alertOnSuccess): outside visual-test mode, a box saying
// "Script failed! See log file for details." when some command has failed in
// this process, else "Script succeeded." when alertOnSuccess asks for it.
// The box waits for the user even while a script runs. True.
bool ScriptFailureAlert(int integerArgument, std::string argumentText);
// ExportCommandList (fileName): the command list report in the export format
// of the file's extension; false, with message 168, on a file error.
bool ExportCommandList(int integerArgument, std::string argumentText);
// ExecutePython: there is no interpreter behind the command. False.
bool ExecutePython(int integerArgument, std::string argumentText);
// XMLDiff (fileName: the answer document; inputFileName after it: the
// document to check): compares the two files element by element
// (xml/XmlComparison.h) with the tolerance of |OutputPrecision - 1| digits,
// each difference printed at once to standard output. True when none.
bool XMLDiff(int integerArgument, std::string argumentText);

// Every preference table to one preference file; false, message 168 shown,
// when one could not be written. (Reading such a file back is
// OoPreferences::ImportAll.)
bool ExportPreferencesToFile(const std::string& path);

// The parts of a preference text: an optional area in square brackets (the
// text between the first "[" and the first "]" when the "[" comes first),
// the name and the value, each taken as it stands (no blanks removed).
struct OoPreferenceText {
  std::string area;
  std::string name;
  std::string value;
};
// RestoreDefaultPreference's text: the area, and the rest after its "]" as
// the name.
OoPreferenceText ParseRestorePreferenceText(const std::string& text);
// SetPreference's text: the area, the name up to the first "=" and the value
// after it; none without "=".
std::optional<OoPreferenceText> ParseSetPreferenceText(const std::string& text);
