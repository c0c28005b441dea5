#pragma once
// CVQXDoc: the document adapter of the window path, the one framework
// document over the study. The study itself is the OoDocument singleton;
// the adapter keeps the path name, the title and the modified flag (as the
// study's host), turns New, Open, Save, Save As and the save question into
// calls on the study, decides names and formats before a save, caches the
// views made for the navigation tree's nodes, selects nodes for the main
// frame and is the program's key handler.
//
// A save writes the study through SaveDocumentFile only, which writes a
// temporary file and renames it over the target: nothing is deleted before
// a save, and a failed save leaves the old file as it was.
#include "document/study/OoDocument.h"
#include "factors/vocabulary/OoNodeId.h"
#include "ui/shell/frame/GlobalEventHandler.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/toolkit/windows/OoCloneFrame.h"
#include "ui/toolkit/windows/OoViewCache.h"

#include <functional>
#include <string>

class OoTransfer;

// The view factory's side of the cache: whether a cached view of the node may
// be shown again, and the opener that makes a new one (the node's code may
// change to the node really opened). Installed by the view factory; without
// an opener no view is made.
struct OoNodeViewFactory {
  std::function<bool(OoNodeId id)> canReuse;
  std::function<OoView*(OoDocument& document, OoNodeId& id)> open;
};
// Installs the factory and answers the previous one.
OoNodeViewFactory SetNodeViewFactory(OoNodeViewFactory factory);

// The folder of the document's path, shared by the process; the open dialog
// starts there.
const std::string& GetLastFolder();
void SetLastFolder(const std::string& folder);
// The number of the next pop-out window; every change of the right pane's
// view, every open and every close resets it.
int NextPopOutNumber();
void ResetPopOutCounter();

// The texts of the document's own boxes and titles.
inline constexpr const char* kUntitledName = "Untitled";
inline constexpr const char* kSaveInterruptedText = "Save was interrupted. Please try again.";
inline constexpr const char* kNothingToSaveText =
    "There is no design to save. Build a new design or open a design file first.";
inline constexpr const char* kReadOnlyText = "This file is read-only.\n";
// Why a save into the program's own folder is refused (message 168's reason).
inline constexpr const char* kInstallationFolderText =
    "The folder belongs to the program's installation: save the study in a folder of your own.";
inline constexpr const char* kReplaceQuestionText = " already exists.\nDo you want to replace it?";
inline constexpr const char* kSaveAsTitle = "Save As";
inline constexpr const char* kSaveCopyAsTitle = "Save Copy As";
// True when no file of that path exists, or when the user answers Yes to
// the question whether to replace it (the path followed by
// kReplaceQuestionText, a Yes/No box titled kSaveAsTitle).
bool AskToReplaceFile(const std::string& path);
// The navigation tree's value: its selected row.
inline constexpr int kTreeRowKey = 0;

enum EDocumentCommand : int { kCmdFileSave = 57603, kCmdFileSaveAs = 57604 };

class CVQXDoc : public OoShellDocument, public GlobalEventHandler, public OoViewCopyCache, private OoDocumentHost {
 public:
  // Attaches to the study as its host and becomes the program's key handler.
  CVQXDoc();
  ~CVQXDoc() override;
  CVQXDoc(const CVQXDoc&) = delete;
  CVQXDoc& operator=(const CVQXDoc&) = delete;

  // The framework's operations.
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  void OnCloseDocument();
  bool SaveModified() override;
  bool DoSave(const std::string& path, bool replace) override;
  void SetPathName(const std::string& path, bool addToRecentFiles);
  void SetPathName(const std::string& path) override { SetPathName(path, false); }
  std::string GetPathName() const override { return m_path; }
  const std::string& GetTitle() const { return m_title; }
  void SetTitle(const std::string& title);
  void SetModified(bool modified) override { m_modified = modified; }
  bool IsModified() const override { return m_modified; }
  bool NeedsSaveAs() const { return m_needsSaveAs; }

  // Save (57603) and Save As (57604), and their states.
  bool OnCommand(int commandId) override;
  bool OnUpdateCommand(int commandId, bool& enabled) override;
  // The study can be saved: it has analysis traits and the current view
  // gives up a pending edit it holds.
  bool CanSave();

  // The panes and the default path.
  void SetMainView(OoShellPane* pane) override { m_mainView = pane; }
  OoShellPane* GetMainView() const { return m_mainView; }
  void SetNavigationView(OoShellNavigation* navigation) override { m_navigation = navigation; }
  void SetTreeValue(OoTransfer* tree) override { m_tree = tree; }
  void SetDefaultPath(const std::string& path) override { m_defaultPath = path; }
  std::string GetDefaultPath() const override { return m_defaultPath; }
  // A study without a file (a new build, Close Design): the default path,
  // completed with the preference DefaultDocName when it names no file, is
  // what Save As proposes; the path is empty and the title "Untitled".
  void ResetPathAfterFailedOpen() override;

  // The views.
  OoView* GetCurrentView() const override;
  void SetCurrentView(OoView* view) override;
  void ActivateView() override;
  void LayoutCurrentView();
  // The node's cached view when it may be shown again, else a new one from
  // the view factory, cached under the node it shows (id changed to it).
  OoView* GetNodeView(OoNodeId& id) override;
  OoView* FindCachedView(int nodeCode) const override;
  OoView* FindCachedView(OoNodeId id) const { return m_views.Find(id); }
  // OoViewCopyCache: the pop-out frames' copies.
  void CacheViewCopy(OoView* source, OoView* copy) override;
  // Takes a pop-out copy out of the cache (and deletes it).
  void RemoveCachedView(OoView* view) override;
  void DiscardResponseViews(int responseIndex) override { DoDiscardResponseViews(responseIndex); }
  void DiscardCachedViews(int kind) override { m_views.Discard(kind); }
  const OoViewCache& GetViewCache() const { return m_views; }
  OoViewCache& GetViewCache() { return m_views; }

  // The navigation tree.
  void SetTreeRow(int row) override;
  void UpdateNavigationView() override;
  // The document's views: the navigation pane redraws its rows (the main
  // view's windows paint themselves).
  void UpdateAllViews() override { UpdateNavigationView(); }
  bool CanChangeView() override;
  // Selects the node at the row and shows its view; with wrap a row before
  // the first is the last, one past the last the first.
  bool SelectNodeByRow(int row, bool wrap);
  bool SelectNodeByRow(int row) override { return SelectNodeByRow(row, false); }

  // GlobalEventHandler
  bool HandleKey(const OoKeyEvent& key) override;
  bool Enable(bool on) override;
  bool IsEnabled() const override { return m_keysEnabled; }

 private:
  // OoDocumentHost
  void SetModifiedFlag(bool modified) override { m_modified = modified; }

  bool DoDiscardResponseViews(int responseIndex);
  bool AskSaveName(std::string& name, bool replace);
  // renamed: the extension was replaced on the user's answer to message 124;
  // the document takes that name only after the file is written.
  bool ChooseSaveName(std::string& name, bool& replace, bool& renamed, bool nameFromDialog);
  // read: the file was read into the study (which it then replaced).
  bool LoadStudy(const std::string& path, bool& scriptWasRunning, bool& read);
  // The view message to the shown view and every cached one, each once.
  void SendToViews(int message);
  bool HandleCtrlUpDown(int delta);
  bool HandleCtrlLeftRight(int delta);
  void UpdateFrameTitle();

  OoShellPane* m_mainView = nullptr;
  OoShellNavigation* m_navigation = nullptr;
  OoViewCache m_views;
  bool m_keysEnabled = true;
  std::string m_defaultPath;
  // Save As proposes the default path (set by ResetPathAfterFailedOpen,
  // cleared by a path and a new document).
  bool m_offerDefaultPath = false;
  bool m_needsSaveAs = false;
  OoTransfer* m_tree = nullptr;

  std::string m_path;
  std::string m_title = kUntitledName;
  bool m_modified = false;
  GlobalEventHandler* m_previousKeyHandler = nullptr;
};

// The window path's question before a design file opened while no script
// runs starts its own script: "<file> holds a script of <n> lines. Run it
// now?" (Yes, No; No has the focus); No without a box when boxes are
// suppressed.
bool AskToRunDocumentScript(const std::string& fileName, int lineCount);

// The program's key handler (the document adapter's), or null; installing
// answers the previous one.
GlobalEventHandler* SetProgramKeyHandler(GlobalEventHandler* handler);
GlobalEventHandler* GetProgramKeyHandler();
