#pragma once
// CVQXApp: the application object of the window path, one per process. Its
// InitInstance starts the program: preferences and tool-tip texts, the
// recent-file list, the document template, the command line, the program
// folder, the help book, the start-up screens, the seeds, the number-format
// offer, the check of the file named on the command line and the shell
// command, which makes the main frame through the template. A small wxApp
// (WindowProgram.cpp) forwards its start, exit, idle passes, script events
// and main-loop exceptions here. Window thread only.
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/shell/app/OoRecentFileList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Application commands.
enum EAppCommand : int {
  kCmdAppAbout = 57664,
  kCmdAppExit = 57665,
  kCmdHelpFinder = 57667,
  kCmdHelp = 57670,
  kCmdFileNew = 57600,
  kCmdDesignWizard = 32851,
  kCmdFileOpen = 57601,
  kCmdFirstRecentFile = 57616,
  kCmdLastRecentFile = 57631,
  kCmdPrintSetup = 57606,
  kCmdPageSetup = 57605,
  kCmdCheckForUpdates = 10902,
  kCmdOpenDesignBuild = 10104,
};

struct OoDesignWizardResult;

class CVQXApp {
 public:
  CVQXApp();
  ~CVQXApp();
  CVQXApp(const CVQXApp&) = delete;
  CVQXApp& operator=(const CVQXApp&) = delete;

  // The start-up; false ends the program (status 1).
  bool InitInstance(const OoCommandLineInfo& commandLine, const OoDocTemplate& docTemplate);
  // Frees what the start-up kept; answers the exit status 0.
  int ExitInstance();
  // One idle pass: after command 32802 the document's modified flag is
  // cleared and command 57665 posted to the main frame.
  void OnIdle();
  // A script event (message 0x8100 + row, wParam, a copy of its argument
  // text): runs the command and goes on with the script when it is aimed at
  // the main frame. True when it was a script command for the frame.
  bool PreTranslateScriptMessage(std::uint32_t message, std::uint64_t wParam, const std::string& argumentText,
                                 bool toMainFrame);
  // An exception that left a window's handler: logged (level 5) and shown;
  // the loop goes on.
  void OnWindowException(const std::string& what);
  // The application's commands; false for a command it does not handle or
  // that is switched off (57606 without a printer dialog of its own).
  bool OnCommand(int commandId);
  // Help: 1 a topic, 11 the contents; any other command does nothing.
  void WinHelp(int data, int command);
  // Opens a design file through the document (asking to save a modified
  // one first); the file goes to the top of the recent list.
  bool OpenDocumentFile(const std::string& path);
  // The recent-file command for 57616 + index: opens an existing file; a
  // file that has gone is reported and its entry removed. An index outside
  // the list throws std::out_of_range.
  bool OnOpenRecentFile(int commandId);

  OoRecentFileList& GetRecentFileList() { return m_recentFiles; }
  const std::string& GetHelpFilePath() const { return m_helpFilePath; }
  // The help book from now on (the path preferences apply a new one at once).
  void SetHelpFilePath(const std::string& path) { m_helpFilePath = path; }
  OoShellDocument* GetDocument() const { return m_document.get(); }
  OoShellFrame* GetFrame() const { return m_frame.get(); }
  // The silent update check was due at this start (and ran).
  bool IsUpdateCheckDueAtStart() const { return m_updateCheckDue; }

  // The Design Wizard that 32851 runs (RunDesignWizard; tests put theirs):
  // never null, study type 0 when it was cancelled.
  std::function<std::shared_ptr<OoDesignWizardResult>()> designWizard;

  std::string programFolder;  // the program's folder with its trailing '/'
  bool runMinimized = false;
  bool startingUp = false;
  bool exitWhenIdle = false;

 private:
  struct Kept;
  bool ProcessShellCommand(const OoCommandLineInfo& commandLine);
  void OnFileNew();
  // 32851: the save question, the wizard, and with a result a new document
  // and the design-build window pre-set from it; the wizard cancelled leaves
  // the study as it was.
  void OnDesignWizard();
  void OnRunScriptFile();

  OoDocTemplate m_template;
  OoRecentFileList m_recentFiles{0};
  std::string m_helpFilePath;
  bool m_updateCheckDue = false;
  std::unique_ptr<OoShellDocument> m_document;
  std::unique_ptr<OoShellFrame> m_frame;
  std::unique_ptr<OoShellPane> m_pane;
  std::unique_ptr<Kept> m_kept;
};

// The one application object, or null.
CVQXApp* GetVQXApp();

// The help book: the preference HelpFilePathName when set, else the help
// pages' book "resources/help/Master.hhp" in the program folder (a '/' put
// between them when the folder ends in neither '/' nor '\').
std::string HelpFilePathFor(const std::string& preference, const std::string& programFolder);
// The folder of the program file (/proc/self/exe) with a trailing '/'.
std::string GetProgramFolder();

// The recent files for the start page: the entry at index when it lies
// before the first empty one, else ""; the entries before the first empty
// one; the recent-file command. Empty, or false, without an application.
std::string GetRecentFileName(int index);
std::vector<std::string> GetRecentFileNames();
bool OpenRecentFile(int commandId);
