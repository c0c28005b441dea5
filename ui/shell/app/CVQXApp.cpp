/*
 * Runs the windowed program from start to exit: it reads the preferences, installs hooks for the
 * toolkit, builds the main window and carries out the application's commands. InitInstance does
 * the start-up and hands over to ProcessShellCommand, which makes document, frame and pane, one
 * from the other; ExitInstance takes the hooks out and frees the three in reverse. Later commands
 * come in through OnCommand, and steps that should follow the current command are posted to the
 * main frame or left for OnIdle. The startingUp flag ties InitInstance to OnFileNew, which behaves
 * differently while it is set.
 */
#include "ui/shell/app/CVQXApp.h"

#include "document/files/OoFileName.h"
#include "drawing/export/OoDibBitmap.h"
#include "drawing/export/OoResourceData.h"
#include "document/files/ProductIdentity.h"
#include "foundation/io/LogFile.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoVersion.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoTestPrefs.h"
#include "preferences/store/PreferredLocale.h"
#include "document/study/OoDesignWizardResult.h"
#include "document/study/OoDocument.h"
#include "script/OoScriptRunner.h"
#include "script/ProgramStartup.h"
#include "script/XmlScriptFiles.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/app/CVQXDocManager.h"
#include "ui/shell/start/OoAboutData.h"
#include "ui/shell/start/StartupScreens.h"
#include "ui/shell/update/ProgramUpdate.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/windows/GlobalKeyFilter.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "ui/toolkit/controls/TooltipTexts.h"
#include "ui/views/build/wizard/DesignWizard.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

constexpr const char* kRecentFileGone =
    "Couldn't find the selected file, make sure it hasn't been deleted, moved or renamed.";

// Returns a reference to the static pointer, so that the constructor and destructor can assign
// through it as well as read it.
CVQXApp*& TheApp() {
  static CVQXApp* app = nullptr;
  return app;
}

void ShowPlainBox(const std::string& text) {
  QueueMessage(kMsgPlainText, text);
  ShowQueuedError();
}

// What the toolkit asks of the shell: the document's keys, the help book,
// the main frame with its accelerators and menu bar.
class AppShellServices : public OoShellServices {
 public:
  // Holds a reference, so the application must outlive this object; it does, because Kept, which
  // contains it, is owned by the application.
  explicit AppShellServices(const CVQXApp& app) : m_app(app) {}
  bool HandleKey(const OoKeyEvent& key) override {
    GlobalEventHandler* handler = GetProgramKeyHandler();
    return handler != nullptr && handler->HandleKey(key);
  }
  // CVQXDoc's Enable answers the state before the call, which lets a caller restore it. Without a
  // handler nothing is switched and the requested value comes back.
  bool EnableKeyHandler(bool on) override {
    GlobalEventHandler* handler = GetProgramKeyHandler();
    return handler != nullptr ? handler->Enable(on) : on;
  }
  // No handler counts as enabled, whereas HandleKey above reports a key as not handled in the same
  // case.
  bool IsKeyHandlerEnabled() override {
    const GlobalEventHandler* handler = GetProgramKeyHandler();
    return handler == nullptr || handler->IsEnabled();
  }
  OoWnd* GetMainFrame() override {
    CMainFrame* frame = ::GetMainFrame();
    return frame != nullptr ? frame->GetWindow().GetFrameWnd() : nullptr;
  }
  std::string GetHelpPath() override { return m_app.GetHelpFilePath(); }
  std::vector<OoRect> GetPaletteKeepOutRects() override {
    CMainFrame* frame = ::GetMainFrame();
    return frame != nullptr ? frame->GetWindow().GetPaletteKeepOutRects() : std::vector<OoRect>{};
  }
  std::vector<OoRect> GetPaletteAvoidRects() override {
    // What the current view's window asks its palettes to leave clear.
    CMainFrame* frame = ::GetMainFrame();
    // The cast gives null for a missing pane as well as for a pane of another kind, so both end in
    // the empty list below.
    const auto* pane = frame != nullptr ? dynamic_cast<CVQXView*>(frame->GetMainPane()) : nullptr;
    OoView* view = pane != nullptr ? pane->GetCurrentView() : nullptr;
    return view != nullptr && view->GetWindow() != nullptr ? view->GetWindow()->GetPaletteKeepOutRects()
                                                           : std::vector<OoRect>{};
  }
  bool TranslateAccelerator(const OoKeyEvent& key) override { return TranslateMainFrameKey(key); }
  void ForwardAltKey(const OoKeyEvent& key) override {
    if (CMainFrame* frame = ::GetMainFrame()) frame->GetWindow().ForwardAltKey(key);
  }
  void InsertViewMenu(OoMenu* menu, const std::string& title) override {
    CMainFrame* frame = ::GetMainFrame();
    if (frame == nullptr || menu == nullptr) return;
    if (auto* view = dynamic_cast<CVQXView*>(frame->GetMainPane())) view->InsertViewMenu(*menu, title);
  }
  void RemoveViewMenu(OoMenu* menu) override {
    CMainFrame* frame = ::GetMainFrame();
    if (frame != nullptr && menu != nullptr) frame->GetWindow().RemoveMenuOf(*menu);
  }
  // The leading "::" in these four forwards selects the free function; without it the method would
  // call itself without end.
  bool ShowPreferencesSheet(wxWindow* parent) override { return ::ShowPreferencesSheet(parent); }
  bool ShowOptimizationOptions() override { return ::ShowOptimizationOptions(); }
  bool ShowEvaluationOptions(bool fdsSpace) override { return ::ShowEvaluationOptions(fdsSpace); }
  bool ShowManagePreferencesSheet(wxWindow* parent) override { return ::ShowManagePreferencesSheet(parent); }

 private:
  const CVQXApp& m_app;
};

// Both ends belong to the range: 0x8100 is row 0 and 0x8FFF is row 3839.
bool IsScriptMessage(std::uint32_t message) { return message >= 0x8100 && message <= 0x8FFF; }

std::int64_t SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// What the start-up keeps for the whole run.
struct CVQXApp::Kept {
  explicit Kept(const CVQXApp& app) : services(app) {}
  AppShellServices services;
  // What SetShellServices answered at start-up; ExitInstance puts it back.
  OoShellServices* previousServices = nullptr;
  // Set once the services are in place, so that ExitInstance restores the previous hooks only when
  // there was something to replace them.
  bool servicesInstalled = false;
  DocumentScriptQuestion previousScriptQuestion;
  OoDibBitmap messageBitmap;  // bitmap 3500, painted by the message window
};

CVQXApp::CVQXApp() : designWizard(RunDesignWizard) {
  // The first object made holds the place; a further one does not displace it, and the destructor
  // clears the pointer only for the object that holds it.
  if (TheApp() == nullptr) TheApp() = this;
}

CVQXApp::~CVQXApp() {
  // Does no harm when the exit has already run: m_kept is then null, so the hooks are not restored
  // twice, and the other pointers are empty.
  ExitInstance();
  if (TheApp() == this) TheApp() = nullptr;
}

bool CVQXApp::InitInstance(const OoCommandLineInfo& commandLine, const OoDocTemplate& docTemplate) {
  // The graphics and component libraries need no start here, and the
  // preferences keep their one per-user store: the start-up begins with the
  // preference tables.
  InitAllPreferences();
  FillTooltipTexts();
  // The list's size is a preference, so the preference tables must be filled before this line;
  // ReadList then fills the newly sized list.
  m_recentFiles = OoRecentFileList(GetAppPrefs().GetMaxMRUCount());
  m_recentFiles.ReadList();
  m_template = docTemplate;
  runMinimized = commandLine.runMinimized;
  programFolder = GetProgramFolder();
  // Needs programFolder from the line above, because the fallback path is built from it.
  m_helpFilePath = HelpFilePathFor(GetCustDataPrefs().GetText(OoCustDataPrefs::kHelpFilePathName), programFolder);
  // Allocated on the heap so that the services keep one address for as long as the toolkit holds
  // the pointer passed in the next line.
  m_kept = std::make_unique<Kept>(*this);
  m_kept->previousServices = SetShellServices(&m_kept->services);
  m_kept->servicesInstalled = true;
  // Must be in place before the shell command below, which may open a file that holds a script.
  m_kept->previousScriptQuestion = SetDocumentScriptQuestion(AskToRunDocumentScript);
  InstallGlobalKeyFilter();
  if (GetTestPrefs().GetInt(OoTestPrefs::kShowPaths) != 0)
    ShowPlainBox("Current Paths\n\nProgram: " + programFolder + "\nHelp: " + m_helpFilePath);
  m_kept->messageBitmap = LoadDibResource(3500);
  // The program's icon on the windows that carry none of their own.
  SetDefaultWindowIcon(kProgramIconId);
  OfferHierarchyCheck();
  SetModesAndSeeds(commandLine.GetStartupRequest());
  ShowStartupScreen(commandLine.showSplash, GetSplashSettings());
  m_updateCheckDue = IsStartupUpdateCheckDue(SecondsSince1970());
  if (m_updateCheckDue) CheckForUpdates(true);
  CheckLocale();
  // While this is set, OnFileNew skips its test for the design-build window and does not post the
  // command that opens it.
  startingUp = true;
  // A copy, because a file that fails the check turns the command into a plain New and the
  // parameter is const.
  OoCommandLineInfo shell = commandLine;
  if (shell.shellCommand == EShellCommand::kFileOpen) {
    // An empty reason means the file can be opened. Otherwise the reason is shown and the program
    // still starts, with an empty design.
    const std::string reason = CheckCommandLineFile(shell.fileName);
    if (!reason.empty()) {
      QueueMessage(kMsgCannotRead, shell.fileName, reason);
      ShowQueuedError();
      shell.fileName.clear();
      shell.shellCommand = EShellCommand::kFileNew;
    }
  }
  if (!ProcessShellCommand(shell)) {
    // Cleared on failure too, since opening a file does not go through OnFileNew, which clears the
    // flag itself.
    startingUp = false;
    return false;
  }
  startingUp = false;
  return true;
}

bool CVQXApp::ProcessShellCommand(const OoCommandLineInfo& commandLine) {
  if (!m_template.IsComplete()) {
    CloseSplash();
    ShowPlainBox("The main window could not be made.");
    return false;
  }
  // The order is fixed: the frame factory takes the document and the pane factory takes the frame.
  // After a failure, what was made so far stays in the members until ExitInstance frees it.
  m_document = m_template.documentFactory();
  if (m_document == nullptr) return false;
  m_frame = m_template.frameFactory(*m_document);
  // The splash window stays its time, then gives way to the frame.
  CloseSplash();
  if (m_frame == nullptr) return false;
  m_pane = m_template.paneFactory(*m_frame);
  if (m_pane == nullptr) return false;
  m_frame->SetMainPane(m_pane.get());
  if (commandLine.shellCommand == EShellCommand::kFileOpen) {
    // A file that passed the earlier check but fails to open here makes the whole start-up fail;
    // there is no second fallback to a new design.
    if (!CVQXDocManager::OpenDocumentFile(commandLine.fileName)) return false;
  } else {
    OnFileNew();
  }
  m_frame->Show(runMinimized);
  return true;
}

int CVQXApp::ExitInstance() {
  if (m_kept != nullptr && m_kept->servicesInstalled) {
    // The hooks go back before m_kept is reset, because the installed services live inside it and
    // the toolkit would be left with a dangling pointer.
    SetShellServices(m_kept->previousServices);
    SetDocumentScriptQuestion(std::move(m_kept->previousScriptQuestion));
    RemoveGlobalKeyFilter();
  }
  m_kept.reset();
  // The frame holds a plain pointer to the pane, so it lets go before the pane is destroyed.
  if (m_frame != nullptr) m_frame->SetMainPane(nullptr);
  m_pane.reset();
  m_frame.reset();
  m_document.reset();
  return 0;
}

void CVQXApp::OnIdle() {
  if (!exitWhenIdle) return;
  // With the flag cleared, it no longer makes SaveModified ask its question during the exit.
  if (m_document != nullptr) m_document->SetModified(false);
  PostToMainFrame(kCmdAppExit);
  // Makes the request count once; otherwise each later idle pass would post the exit again.
  exitWhenIdle = false;
}

bool CVQXApp::PreTranslateScriptMessage(std::uint32_t message, std::uint64_t wParam, const std::string& argumentText,
                                        bool toMainFrame) {
  // A script message aimed at another window is left alone and reported as not taken.
  if (!IsScriptMessage(message) || !toMainFrame) return false;
  DispatchScriptMessage(message, wParam, argumentText);
  return true;
}

void CVQXApp::OnWindowException(const std::string& what) {
  WriteLog("Windows exception caught. Displaying error message to user.", 5);
  ShowPlainBox(what);
}

void CVQXApp::WinHelp(int data, int command) {
  if (command == 1)
    ShowHelpTopic(data);
  else if (command == 11)
    ShowHelpContents();
}

void CVQXApp::OnFileNew() {
  // Without the design-build window a new design could not be built: the
  // command says so before it empties anything, and the open design stays.
  if (!startingUp && !HasBuilderHostFactory()) {
    QueueMessage(kMsgPlainText, kNoDesignBuildWindowText);
    ShowQueuedError();
    return;
  }
  // A cancelled save question keeps the design, untitled or not: no
  // design-build window opens over it.
  if (m_document != nullptr && !m_document->SaveModified()) {
    // The flag is dropped on this path as well, so a later New is not mistaken for the one at
    // start-up.
    startingUp = false;
    return;
  }
  if (m_document != nullptr) m_document->OnNewDocument();
  OoFileVersion() = kProductVersion;
  // Posted rather than called, so the window opens after this command has returned. OnNewDocument
  // has cleared the path by now, so the test for an empty path holds after an ordinary New.
  if (!startingUp && m_document != nullptr && m_document->GetPathName().empty()) PostToMainFrame(kCmdOpenDesignBuild);
  startingUp = false;
}

void CVQXApp::OnDesignWizard() {
  // A cancelled save question keeps the design: no wizard over it.
  if (m_document != nullptr && !m_document->SaveModified()) return;
  // Calling an empty std::function would throw; here it counts as a cancelled wizard.
  std::shared_ptr<OoDesignWizardResult> result = designWizard ? designWizard() : nullptr;
  // Cancelled: the study stays as it was, with its file's name.
  if (result == nullptr || result->studyType == 0) return;
  // The study is emptied only once the wizard has a result, and before that result is stored for
  // the design-build window posted below.
  if (m_document != nullptr && !m_document->OnNewDocument()) return;
  OoFileVersion() = kProductVersion;
  ::GetDocument().SetWizardResult(result);
  PostToMainFrame(kCmdOpenDesignBuild);
}

void CVQXApp::OnRunScriptFile() {
  OoFileName script;
  if (AskScriptFileToRun(script)) LoadXmlScript(script);
}

bool CVQXApp::OpenDocumentFile(const std::string& path) {
  if (m_document == nullptr) return false;
  if (!m_document->SaveModified()) return false;
  if (!m_document->OnOpenDocument(path)) return false;
  // Reached only after a successful open, so a file that could not be read does not enter the
  // list. CVQXDoc's OnOpenDocument leaves the recent list alone, which is why the entry is made
  // here.
  m_recentFiles.Add(path);
  m_recentFiles.WriteList();
  return true;
}

bool CVQXApp::OnOpenRecentFile(int commandId) {
  // Command 57618 gives index 2: the third entry, or the exception below when the list holds two.
  const int index = commandId - kCmdFirstRecentFile;
  if (index < 0 || index >= m_recentFiles.GetSize())
    throw std::out_of_range("no recent file for command " + std::to_string(commandId));
  // A string of its own, because OpenDocumentFile changes the list while the path is still in use.
  const std::string path = m_recentFiles.GetEntry(index);
  std::error_code error;
  // The error_code form does not throw; a path that cannot be examined counts as gone. A file that
  // exists but fails to open returns false and keeps its entry.
  if (!path.empty() && std::filesystem::exists(path, error)) return OpenDocumentFile(path);
  ShowPlainBox(kRecentFileGone);
  m_recentFiles.Remove(index);
  m_recentFiles.WriteList();
  return false;
}

// The answer tells whether the command was taken, not whether it succeeded: a cancelled file
// dialog or a failed recent file still gives true. Exit differs, passing on the frame's own
// answer.
bool CVQXApp::OnCommand(int commandId) {
  switch (commandId) {
    case kCmdAppAbout:
      ShowAboutBox();
      return true;
    case kCmdAppExit:
      return m_frame != nullptr && m_frame->OnCommand(kCmdAppExit);
    case kCmdHelpFinder:
      WinHelp(0, 11);
      return true;
    case kCmdHelp:
      WinHelp(GetPendingHelpTopic(), 1);
      return true;
    case kCmdFileNew:
      OnFileNew();
      return true;
    case kCmdDesignWizard:
      OnDesignWizard();
      return true;
    case kCmdFileOpen: {
      std::string design;
      if (CVQXDocManager::DoPromptFileName(design, "Open", true)) CVQXDocManager::OpenDocumentFile(design);
      return true;
    }
    case kCmdPageSetup:
      RunPageSetupDialog(nullptr);
      return true;
    case kCmdCheckForUpdates:
      CheckForUpdates(false);
      return true;
    case kCmdRunScriptFile:
      OnRunScriptFile();
      return true;
    case kCmdResumeScript:
      HandleResumeScript();
      return true;
    case kCmdHaltScript:
      HandleHaltScript();
      return true;
    case kCmdKillScript:
      HandleKillScript();
      return true;
    case kCmdExitRequest:
      // Only notes the request; OnIdle carries it out once the current command is over.
      exitWhenIdle = true;
      return true;
    default:
      break;
  }
  // Covers 16 ids, 57616 to 57631. An id in this range without an entry in the list throws
  // std::out_of_range from the call below.
  if (commandId >= kCmdFirstRecentFile && commandId <= kCmdLastRecentFile) {
    OnOpenRecentFile(commandId);
    return true;
  }
  return false;
}

CVQXApp* GetVQXApp() { return TheApp(); }

std::string HelpFilePathFor(const std::string& preference, const std::string& programFolder) {
  // A set preference is returned as it stands, without a test that the file exists.
  if (!preference.empty()) return preference;
  // The help pages sit in the program's resource folder: the one the build
  // copies beside it, or the installed one.
  return (std::filesystem::path(ResourceFolderOfProgram(programFolder)) / "help" / "Master.hhp").string();
}

std::string GetProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the link cannot be read the folder is empty, without the trailing '/'.
  if (error) return std::string();
  std::string folder = program.parent_path().string();
  // "/opt/app/prog" gives "/opt/app" and gets its '/'; a program directly in the root gives "/",
  // which is left as it is.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string GetRecentFileName(int index) {
  CVQXApp* app = GetVQXApp();
  if (app == nullptr || index < 0) return std::string();
  const std::vector<std::string> leading = app->GetRecentFileList().GetLeadingEntries();
  // The index is measured against the leading entries, not the whole list: with "a", "b", "", "c",
  // index 1 gives "b" and index 3 gives "".
  return index < static_cast<int>(leading.size()) ? leading[index] : std::string();
}

std::vector<std::string> GetRecentFileNames() {
  CVQXApp* app = GetVQXApp();
  return app != nullptr ? app->GetRecentFileList().GetLeadingEntries() : std::vector<std::string>{};
}

bool OpenRecentFile(int commandId) {
  CVQXApp* app = GetVQXApp();
  // Without an application the answer is false, but with one an index outside the list still
  // throws from OnOpenRecentFile.
  return app != nullptr && app->OnOpenRecentFile(commandId);
}
