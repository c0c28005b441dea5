#pragma once
// The file and folder dialogs. Every file the user picks goes through
// ShowFileDialog (open) or ShowSaveFileDialog (save): they build the filter
// list from descriptions and patterns, run the desktop's dialog through
// RunFileDialog (which tests replace) over the active window and answer the
// chosen path as an OoFileName. The candidate-file and script-file dialogs
// sit on top; InstallFileDialogs makes the candidate ones the program's
// candidate-file hooks (design/tables/CandidateFileName.h).
//
// A filter pair shows its description, a blank and its pattern in
// parentheses, and filters by the pattern. The desktop matches patterns by
// case, so every letter of a pattern goes to it as a class ("*.xml" filters
// by "*.[xX][mM][lL]").
#include "document/files/OoFileName.h"

#include <functional>
#include <string>
#include <vector>

class wxWindow;

struct OoFileFilter {
  std::string text;     // "XML Script File (*.xml)"
  std::string pattern;  // "*.[xX][mM][lL]"; several joined by ";"
};

enum class EFileDialogKind { kOpen, kSave, kFolder };

// What one run of the desktop's dialog is asked for.
struct OoFileDialogRequest {
  EFileDialogKind kind = EFileDialogKind::kOpen;
  std::string title;
  std::string initialName;
  std::string initialFolder;
  std::vector<OoFileFilter> filters;
  long style = 0;       // the toolkit's file or folder dialog styles; 0: the kind's own
  int filterIndex = 0;  // the filter selected when the dialog opens
  wxWindow* parent = nullptr;
};

// What the user did: accepted a path (and with which filter, -1 when the
// dialog reports none) or cancelled.
struct OoFileDialogAnswer {
  bool accepted = false;
  std::string path;
  int filterIndex = -1;
};

using FileDialogRunner = std::function<OoFileDialogAnswer(const OoFileDialogRequest&)>;
// Replaces the desktop's dialog (an empty function puts it back); answers
// the runner installed before.
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);
// Runs the installed dialog, else the desktop's.
OoFileDialogAnswer RunFileDialog(const OoFileDialogRequest& request);

// "*.cndx" -> "*.[cC][nN][dD][xX]": every letter as a class of both cases.
std::string CaseInsensitivePattern(const std::string& pattern);
// The filter pairs: with an all-files description and at least two patterns,
// first that description with the patterns joined by "," in parentheses,
// filtering by them joined by ";"; then one pair per description. The lists
// must be of one length (std::invalid_argument otherwise).
std::vector<OoFileFilter> MakeFileFilters(const std::vector<std::string>& descriptions,
                                          const std::vector<std::string>& patterns,
                                          const std::string& allFilesDescription);

// The open dialog (the file must exist); true and result set when the user
// accepted a file, else false with result untouched.
bool ShowFileDialog(OoFileName& result, const std::string& initialName, const std::vector<std::string>& descriptions,
                    const std::vector<std::string>& patterns, const std::string& allFilesDescription,
                    const std::string& initialFolder);
// Descriptions and patterns as comma-separated texts; no all-files entry.
bool AskOpenFileName(OoFileName& result, const std::string& initialName, const std::string& descriptions,
                     const std::string& patterns);
// The save dialog (asks before replacing a file); the name accepted gets the
// chosen filter's extension through EnsureFileExtension.
bool ShowSaveFileDialog(OoFileName& result, const std::string& initialName,
                        const std::vector<std::string>& descriptions, const std::vector<std::string>& patterns);
bool AskSaveFileName(OoFileName& result, const std::string& initialName, const std::string& descriptions,
                     const std::string& patterns);

// The path as it is when it ends with one of the patterns (case ignored, one
// leading "*" of each ignored), else with the default pattern's extension
// (the pattern without its leading "*") appended. An empty pattern matches
// only an empty path.
std::string EnsureFileExtension(const std::string& path, const std::vector<std::string>& patterns,
                                const std::string& defaultPattern);

// The desktop's folder browser over the owner; true and result set when the
// user picked a folder.
bool BrowseForFolder(std::string& result, wxWindow* owner, const std::string& title);

// The script files. The run dialog starts in a folder it remembers for the
// process: the preference ScriptPath while it is empty, afterwards the folder
// of the last result, whatever the user did.
bool AskScriptFileToOpen(OoFileName& result);
bool AskScriptFileToSave(OoFileName& result);
bool AskScriptFileToRun(OoFileName& result);

// Makes the candidate-file open and save dialogs the program's candidate-file
// hooks.
void InstallFileDialogs();
