#pragma once
// CMainFrame: the program's main window and the hub through which the rest
// of the program reaches the window thread. It holds the menu bar, tool bar,
// status bar and the splitter of the navigation tree and the main view; while
// a design is being built the design-build window takes the splitter's place.
// It installs the main-frame hook: posted messages and commands are queued
// to the window thread from any thread, sent messages run at once on the
// window thread. It also owns the Help and Tips menus, the tutorial
// commands, Close Design and the saving and restoring of its placement.
#include "foundation/values/OoRect.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CNodeView;
class OoDesign;
struct OoDesignTypeDescriptor;
struct OoDesignWizardResult;
struct OoFrameMessage;
class OoView;

// What the frame hosts in its alternate client while a design is built: the
// builder view (CVQXBuilderView in the program) around the design-build
// window, which posts 10105 (PostRebuildFrame) when the build ends.
class OoBuilderHost {
 public:
  virtual ~OoBuilderHost() = default;
  // The builder's view menu, put at position 2 of the menu bar.
  virtual OoMenu BuildViewMenu() = 0;
  virtual std::string GetCommandHelp(int commandId) = 0;
  // Fits the window to its host and shows it.
  virtual void FitAndShow() = 0;
  // Handles a command while building (it is the active view then); false
  // when it is not its own.
  virtual bool OnCommand(int /*commandId*/) { return false; }
  // The state of a command while building: true when it decides (enabled set).
  virtual bool OnUpdateCommand(int /*commandId*/, bool& /*enabled*/) { return false; }
  // The same with the check mark and text; by default OnUpdateCommand.
  virtual bool OnUpdateCommandState(OoCommandUpdate& state) { return OnUpdateCommand(state.id, state.enabled); }
  // The window it made in its host; the frame gives it the request's id,
  // bounds and the dialog face colour. Null when it made none.
  virtual wxWindow* GetWindow() const { return nullptr; }
};

struct OoDesignBuildRequest {
  wxWindow* host = nullptr;
  OoDesign* design = nullptr;
  OoDesignTypeDescriptor* descriptor = nullptr;
  std::shared_ptr<OoDesignWizardResult> wizardResult;
  // The hosted window's identifier and bounds in its host.
  int windowId = 101;
  OoRect bounds{0, 0, 800, 600};
};

using BuilderHostFactory = std::function<std::unique_ptr<OoBuilderHost>(const OoDesignBuildRequest&)>;
// Installs the factory (empty removes it); answers the previous one.
BuilderHostFactory SetBuilderHostFactory(BuilderHostFactory factory);
// True while a factory is installed: the design-build window can open.
bool HasBuilderHostFactory();

// The message 10104 and 10115 show without a design-build window.
inline constexpr const char* kNoDesignBuildWindowText =
    "Building a design needs the design-build window, which this version does not have yet.";

// What "Find tutorials online" says while no tutorial address is set.
inline constexpr const char* kNoTutorialAddressText =
    "No tutorial address is set. Enter the address of the tutorials page as the preference TutorialUrl.";

// The commands of the frame.
enum EMainFrameCommand : int {
  kCmdOpenBuildAsking = 10104,
  kCmdCloseBuild = 10105,
  kCmdOpenBuildKeeping = 10115,
  kCmdCloseDesign = 32799,
  kCmdScreenTips = 32801,
  kCmdLoadTutorialData = 32840,
  kCmdOpenTutorialPdf = 32841,
  kCmdShowTutorialFolder = 32842,
  kCmdFindTutorialsOnline = 32843,
  kCmdHelpRequest = 57670,
  kCmdTopicHelp = 57671,
  kCmdViewToolBar = 59392,
  kCmdViewStatusBar = 59393,
  kCmdFrameExit = 57665,
};

class CMainFrame : public OoShellFrame, private OoFrameWindowClient {
 public:
  explicit CMainFrame(OoShellDocument& document);
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // The window, bars, menus and panes; false (the program does not start)
  // when a bar could not be made.
  bool OnCreate(bool runMinimized);
  bool OnCreateClient();

  // OoShellFrame
  void Show(bool minimized) override;
  bool OnCommand(int commandId) override;
  // The pane is the document's main view too. A pane given while it shows
  // nothing opens the root node's view in it (the start page of an empty
  // study), as the frame's panes do when they are made.
  void SetMainPane(OoShellPane* pane) override;
  OoShellPane* GetMainPane() const { return m_pane; }

  // A message of the hook, on the window thread.
  std::intptr_t HandleMessage(const OoFrameMessage& message);
  // Whether a command is enabled; true for one the frame does not decide.
  bool IsFrameCommandEnabled(int commandId);

  OoFrameWindow& GetWindow() { return m_window; }
  // The navigation pane; null before OnCreateClient.
  CNodeView* GetNodeView() const { return m_nodeView.get(); }
  OoShellDocument& GetShellDocument() { return m_document; }
  bool IsBuilding() const { return m_building; }
  OoBuilderHost* GetBuilderHost() const { return m_builderHost.get(); }
  std::thread::id GetWindowThread() const { return m_windowThread; }

  // What the frame does with a document action (1034); by default the
  // document's HandleAction.
  std::function<void(int action, std::int64_t argument)> documentActionHandler;
  // A script event (0x8100 to 0x8FFF) with a copy of its text; the start-up
  // installs the application's.
  std::function<void(std::uint32_t message, std::uint64_t wParam, const std::string& text)> scriptEventHandler;
  // Opens a design file (the tutorial data); by default the application's.
  std::function<bool(const std::string& path)> openDocument;
  // Opens a file or address on the desktop; false when it failed.
  std::function<bool(const std::string& target)> launch;

 private:
  // OoFrameWindowClient
  bool OnFrameCommand(int commandId) override;
  bool OnUpdateCommand(int commandId, bool& enabled) override;
  bool OnUpdateCommandState(OoCommandUpdate& state) override;
  std::string GetCommandStatusText(int commandId) override;
  bool OnFrameClose() override;
  void OnFrameDestroy() override;

  bool HandleOwnCommand(int commandId);
  void InstallHook();
  void RemoveHook();
  std::intptr_t Deliver(const OoFrameMessage& message);
  std::intptr_t ReplaceCurrentView(OoView* view);
  void SelectionMode(int row, int mode);
  friend void ClearAnalysis(int row, bool reset);
  void ClearAnalysisAt(int row, bool reset);
  void OpenDesignBuild(bool ask);
  void CloseDesignBuild();
  void CloseDesign();
  void LoadTutorialData();
  void OpenTutorialPage();
  void SavePlacement();
  void ShowHelpFor(bool popup);
  void BuildMenus();
  // The File menu shows the recent-file list as it is now.
  void ShowRecentFiles();

  OoShellDocument& m_document;
  OoShellPane* m_pane = nullptr;
  OoFrameWindow m_window;
  std::thread::id m_windowThread;
  std::shared_ptr<std::mutex> m_postLock;
  std::shared_ptr<bool> m_alive;
  OoMenu m_helpMenu;
  OoMenu m_tipsMenu;
  OoMenu m_defaultViewMenu;
  bool m_building = false;
  bool m_placementSaved = false;
  std::unique_ptr<OoBuilderHost> m_builderHost;
  // The navigation tree's pane over the splitter's left window.
  std::unique_ptr<CNodeView> m_nodeView;
};

// The one main frame, or null.
CMainFrame* GetMainFrame();
// The current view of the frame's document; null without one.
OoView* GetCurrentView();
// Fills the program's template with the main frame (and, where their own
// classes are not there yet, the placeholder pane).
void FillProgramDocTemplate(OoDocTemplate& docTemplate);

// The row of the response's node in the navigation tree (the first response
// node, from row 1 down, whose analysis is the response's); -1 when none.
int FindResponseRow(int responseId);
// Posts 1042 (mode 1, numeric) or 1043 (mode 2, graphical) for the
// response's row; nothing, and false, when the response has no row.
bool PostModelSelection(int responseId, int mode);

// The frame's active document; null without a frame.
OoShellDocument* GetActiveFrameDocument();
// Posts a command to the frame; false without one.
bool PostMainFrameCommand(int commandId);
bool PostAppExit();
void PostNewDesign();
void PostRebuildFrame();
// Opens a design file through the application (without one, the
// document's own open).
bool OpenDocumentByPath(const std::string& path);
// With a frame the document adapter's default path; nothing without one.
void SetDocumentDefaultPath(const std::string& path);
// Saves the study at path: with a frame, the absolute path (false when it
// cannot be made or is longer than kMaxFullPathLength) through the document
// adapter's DoSave; without one, SaveDesignAs.
inline constexpr std::size_t kMaxFullPathLength = 260;
bool SaveDocumentTo(const std::string& path);
// The cached view of a node (kind * 10000 + index); null without a frame or
// such a view.
OoView* GetCachedView(int nodeCode);
// Makes the main view the frame's active view; nothing without a frame.
void ActivateMainView();
// The frame's accelerator table; empty without a frame. Dialogs translate
// their keys through it (TranslateMainFrameKey).
const std::vector<OoAcceleratorEntry>& GetMainFrameAccelerators();
// A key a dialog saw, matched against the frame's accelerators: the command
// runs through the frame as a menu pick would; false when no key matched.
bool TranslateMainFrameKey(const OoKeyEvent& key);
// Drops the analysis of the node at the row and shows that node again: a
// response row (above 1) gets the untransformed response, estimation
// method 0 and no results; the root and Design rows (0, 1) drop the results
// of every analysis. Nothing without a frame or a node at the row.
void ClearAnalysis(int row, bool reset);
// The frame's menu bar: the popup of the menu at position under title, the
// one there removed unless keep; ReplaceViewMenu puts a view's menu at 2
// under "&View"; RemoveMenuPopup takes the popup at position out.
void SetMenuPopup(const OoMenu& menu, int position, const std::string& title, bool keep);
void ReplaceViewMenu(const OoMenu& menu);
void RemoveMenuPopup(int position);
