#include "ui/shell/app/CVQXDoc.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoNodeTree.h"
#include "document/files/ProductIdentity.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoAppPrefs.h"
#include "script/OoScriptRunner.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDocManager.h"
#include "ui/shell/app/InstalledFiles.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/windows/WindowEvents.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

constexpr int kKeyPadPlus = 107;
constexpr int kKeyPadMinus = 109;
constexpr int kKeyPlus = 187;
constexpr int kKeyMinus = 189;
constexpr int kCmdNextItem = 32809;
constexpr int kCmdPreviousItem = 32810;
// The keys the design-build window takes as notifications.
constexpr int kBuilderKeyUp = 1433;
constexpr int kBuilderKeyDown = 1434;
constexpr int kBuilderKeyRight = 3134;
constexpr int kBuilderKeyLeft = 3135;
constexpr int kBuilderKeyEscape = 3136;

OoNodeViewFactory& TheNodeViewFactory() {
  static OoNodeViewFactory factory;
  return factory;
}

std::string& TheLastFolder() {
  static std::string folder;
  return folder;
}

int& ThePopOutCounter() {
  static int counter = 0;
  return counter;
}

GlobalEventHandler*& TheKeyHandler() {
  static GlobalEventHandler* handler = nullptr;
  return handler;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The extension after the last "." of the file name, without the dot; ""
// when the name has none (or ends in ".").
std::string ExtensionOf(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

// The path with its file name's text from the last "." on taken away.
std::string WithoutExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) return path;
  return path.substr(0, dot);
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// A box of the document's own with the title; the answer of the box.
int ShowTitledBox(const std::string& text, int buttonKind) {
  QueueMessage(kMsgPlainText, text);
  return ShowQueuedMessageOver(nullptr, buttonKind, kSaveAsTitle, {});
}

void ShowPlainBox(const std::string& text) {
  QueueMessage(kMsgPlainText, text);
  ShowQueuedError();
}

// The proposed name of a first save: the title up to its first space, "#",
// "%", ";", "/" or "\", with the template's extension.
std::string NameFromTitle(const std::string& title) {
  return title.substr(0, title.find_first_of(" #%;/\\")) + ".vqpx";
}

// The design-build window while the frame hosts one, else null.
wxWindow* BuilderWindow() {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !frame->IsBuilding() || frame->GetBuilderHost() == nullptr) return nullptr;
  return frame->GetBuilderHost()->GetWindow();
}

void PostToBuilder(wxWindow* builder, int key, bool focus) {
  if (focus)
    if (OoWnd* wnd = OoWnd::FromPeer(builder)) wnd->SetFocus();
  PostWindowMessage(builder, MsgControlChanged, key, 0);
}

}  // namespace

OoNodeViewFactory SetNodeViewFactory(OoNodeViewFactory factory) {
  return std::exchange(TheNodeViewFactory(), std::move(factory));
}

const std::string& GetLastFolder() { return TheLastFolder(); }
void SetLastFolder(const std::string& folder) { TheLastFolder() = folder; }
int NextPopOutNumber() { return ++ThePopOutCounter(); }
void ResetPopOutCounter() { ThePopOutCounter() = 0; }

bool AskToReplaceFile(const std::string& path) {
  return !Exists(path) || ShowTitledBox(path + kReplaceQuestionText, 2) == 1;
}

GlobalEventHandler* SetProgramKeyHandler(GlobalEventHandler* handler) {
  return std::exchange(TheKeyHandler(), handler);
}
GlobalEventHandler* GetProgramKeyHandler() { return TheKeyHandler(); }

bool AskToRunDocumentScript(const std::string& fileName, int lineCount) {
  if (IsMessageBoxSuppressed()) return false;
  OoMessageBoxRequest request;
  request.id = kMsgPlainText;
  request.text = fileName + " holds a script of " + std::to_string(lineCount) + " lines. Run it now?";
  request.caption = "Question";
  request.buttonKind = 2;
  request.defaultButton = 1;  // No: the script runs only when asked for
  return DisplayMessageBox(request) == 1;
}

CVQXDoc::CVQXDoc() {
  GetDocument().AttachHost(this);
  m_previousKeyHandler = SetProgramKeyHandler(this);
}

CVQXDoc::~CVQXDoc() {
  m_views.SetCurrent(nullptr);
  if (GetDocument().GetHost() == this) GetDocument().AttachHost(nullptr);
  if (GetProgramKeyHandler() == this) SetProgramKeyHandler(m_previousKeyHandler);
}

// ---------------------------------------------------------------- framework

bool CVQXDoc::OnNewDocument() {
  m_path.clear();
  m_offerDefaultPath = false;
  m_modified = false;
  SetTitle(kUntitledName);
  m_needsSaveAs = true;
  return true;
}

void CVQXDoc::OnCloseDocument() {
  ResetPopOutCounter();
  m_views.SetCurrent(nullptr);
  if (m_mainView != nullptr) {
    m_mainView->SetCurrentView(nullptr);
    m_mainView->DestroyTabStrip();
  }
  m_path.clear();
  m_modified = false;
  SetTitle(kUntitledName);
}

bool CVQXDoc::LoadStudy(const std::string& path, bool& scriptWasRunning, bool& read) {
  OoDocument& document = GetDocument();
  document.GetDesign().ReleaseGraphColumnsData();
  SetCurrentView(nullptr);
  scriptWasRunning = IsScriptActive() || IsScriptRunning();
  const OoFileName name(path);
  const int type = DetectFileType(name);
  // The read replaces the study only once the file was read whole: a file
  // that cannot be read leaves the open study as it was.
  read = LoadDocumentFile(document, name, type);
  bool loaded = read;
  if (read) {
    m_needsSaveAs = false;
    // What belonged to the study the file replaced.
    if (document.HasEvaluation()) document.GetEvaluation()->graphData.reset();
    document.GetNodeTree().Clear();
    UpdateNavigationView();
    // A failed step of the rebuild has shown why; the open is reported as
    // failed, as OpenDocument does.
    loaded = document.RebuildAnalyses(false, false);
    PostShowFirstView(false);
  }
  // The file's own script, when the user let it start, runs only with the
  // file.
  if (type == kFileXml && !scriptWasRunning && IsScriptRunning()) {
    if (loaded)
      PostRunScriptQueue();
    else
      StopScriptRun();
  }
  return loaded;
}

bool CVQXDoc::OnOpenDocument(const std::string& path) {
  ResetPopOutCounter();
  // The view shown gives its pending edit to the study first, which stays
  // open when the file cannot be read.
  if (!CanChangeView()) return false;
  const int row = GetDocument().GetNodeTree().GetCurrentRow();
  bool scriptWasRunning = false;
  bool read = false;
  bool loaded = false;
  try {
    loaded = LoadStudy(path, scriptWasRunning, read);
  } catch (const std::exception& error) {
    ShowPlainBox(error.what());
    loaded = false;
  }
  if (!read) {
    // Nothing was read: the study that was open stays, unchanged by the
    // open, under its own name; its node is shown again.
    SelectNodeByRow(std::max(row, 0), false);
    return false;
  }
  if (loaded && (GetDocument().HasRuns() || scriptWasRunning)) {
    SetPathName(path, false);
    PostSetModified(false);
    return true;
  }
  // The file was read but the open failed (its analyses could not be
  // rebuilt, or it holds no runs): the title names the file only when its
  // runs are open.
  if (GetDocument().HasRuns()) {
    SetPathName(path, false);
  } else {
    m_path.clear();
    SetTitle(kUntitledName);
  }
  PostSetModified(false);
  return false;
}

bool CVQXDoc::SaveModified() {
  // The view shown may have changed the study without a leave to count it.
  if (OoView* view = GetCurrentView(); !m_modified && view != nullptr && view->HasUncountedChange()) m_modified = true;
  if (!m_modified) return true;
  std::string name = std::filesystem::path(m_path).filename().string();
  if (name.empty()) name = m_title;
  if (name.empty()) name = kUntitledName;
  const int answer = AskPlainQuestion("Save changes to " + name + "?", 3);
  if (answer == -1) return false;
  if (answer != 1) return true;
  if (m_mainView != nullptr && !m_mainView->CanLeaveView(false)) return false;
  return DoSave(IsUnwritableDesignFile(m_path) ? std::string() : m_path, true);
}

bool CVQXDoc::AskSaveName(std::string& name, bool replace) {
  std::string proposed = m_path;
  // A new build or a closed design has no file: the default path is offered.
  if (proposed.empty() && m_offerDefaultPath) proposed = m_defaultPath;
  if (replace && proposed.empty()) proposed = NameFromTitle(m_title);
  // A file the study must not be saved into (the installation's, or one the
  // user may not write) is offered under its name in the user's folder.
  if (!proposed.empty() && IsUnwritableDesignFile(proposed)) {
    const std::string folder = UserDesignFolder();
    const std::string file = std::filesystem::path(proposed).filename().string();
    proposed = folder.empty() ? file : (std::filesystem::path(folder) / file).string();
  }
  const std::string ext = Lower(ExtensionOf(proposed));
  if (!ext.empty() && ext != "vqpx" && ext != "xml") proposed = WithoutExtension(proposed) + ".vqpx";
  name = proposed;
  return CVQXDocManager::DoPromptFileName(name, replace ? kSaveAsTitle : kSaveCopyAsTitle, false);
}

bool CVQXDoc::ChooseSaveName(std::string& name, bool& replace, bool& renamed, bool /*nameFromDialog*/) {
  renamed = false;
  const std::string ext = Lower(ExtensionOf(name));
  if (ext.empty()) {
    // A name ending in "." has no extension: the dot goes with it.
    while (!name.empty() && name.back() == '.') name.pop_back();
    name += ".vqpx";
    if (!AskToReplaceFile(name)) return false;
    return true;
  }
  if (ext == "xml" || ext == "vqpx") return true;
  if (ext == "vta") {
    replace = false;
    return true;
  }
  if (ext == "vqp" || ext == "vq7" || ext == "vq6") {
    const std::size_t dot = name.rfind('.');
    if (dot > 0 && name[dot - 1] == '.') name = name.substr(0, dot - 1) + ".vqpx";
    return true;
  }
  QueueMessage(kMsgUnknownSaveExtension, ext, GetProductNameWithVersion(), ".vqpx");
  if (AskQueuedMessage(2) != 1) return false;
  // The document takes the new name only once the file is written, and
  // only when the save replaces its name (a copy leaves it alone).
  name = WithoutExtension(name) + ".vqpx";
  // The new name may be a file that exists: it is replaced only when asked.
  if (!AskToReplaceFile(name)) return false;
  renamed = true;
  return true;
}

bool CVQXDoc::DoSave(const std::string& path, bool replace) {
  std::string name = path;
  const bool fromDialog = name.empty() || m_needsSaveAs;
  if (fromDialog && !AskSaveName(name, replace)) return false;
  bool renamed = false;
  if (!ChooseSaveName(name, replace, renamed, fromDialog)) return false;
  if (IsReadOnlyFile(name)) {
    ShowTitledBox(kReadOnlyText + name, -1);
    return false;
  }
  if (IsProgramResourceFile(name)) {
    QueueMessage(kMsgCannotWrite, name, kInstallationFolderText);
    ShowQueuedError();
    return false;
  }
  OoWaitCursor wait;
  // The writer replaces an existing file only once the new one is complete;
  // nothing is deleted first, whatever DeleteBeforeSave says.
  m_needsSaveAs = false;
  bool saved = false;
  try {
    // A response whose corrected values dropped its results is fitted again
    // by its chosen terms, so the file keeps them and the tree says so.
    if (GetDocument().RefitChosenModels()) {
      UpdateTreeTitles(GetDocument());
      // A view holding a copy of the study (the run sheet) takes the
      // refitted models, so a later edit in it does not write over them.
      SendToViews(kViewMsgStudyRefitted);
    }
    saved = SaveDocumentFile(GetDocument(), OoFileName(name));
  } catch (const std::length_error& error) {
    // A binary file too small for the study is a failed save of that file.
    QueueMessage(kMsgCannotWrite, name, error.what());
    ShowQueuedError();
    saved = false;
  } catch (const std::exception& error) {
    ShowPlainBox(error.what());
    saved = false;
  }
  if (!saved) return false;
  if (replace) SetPathName(name, true);
  if (replace && renamed) GetDocument().SetFileName(OoFileName(name));
  GetDocument().SetModifiedFlag(false);
  // What the views up now would count as a change on leaving is in the
  // file: they count from here.
  if (replace) SendToViews(kViewMsgStudySaved);
  return true;
}

void CVQXDoc::SendToViews(int message) {
  OoView* current = GetCurrentView();
  if (current != nullptr) current->OnViewMessage(message, nullptr);
  for (std::size_t i = 0; i < m_views.Count(); ++i)
    if (OoView* view = m_views.GetView(i); view != nullptr && view != current) view->OnViewMessage(message, nullptr);
}

void CVQXDoc::SetPathName(const std::string& path, bool addToRecentFiles) {
  std::filesystem::path full(path);
  if (!TheLastFolder().empty() && full.filename() == full) full = std::filesystem::path(TheLastFolder()) / full;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(full, error);
  if (!error) full = absolute.lexically_normal();
  m_path = full.string();
  m_offerDefaultPath = false;
  TheLastFolder() = full.parent_path().string();
  SetTitle(m_path);
  if (addToRecentFiles)
    if (CVQXApp* app = GetVQXApp()) {
      app->GetRecentFileList().Add(m_path);
      app->GetRecentFileList().WriteList();
    }
}

void CVQXDoc::SetTitle(const std::string& title) {
  m_title = title;
  UpdateFrameTitle();
}

void CVQXDoc::UpdateFrameTitle() {
  CMainFrame* frame = GetMainFrame();
  if (frame != nullptr && &frame->GetShellDocument() == this)
    frame->GetWindow().SetTitle(m_title + " - " + GetProductNameWithVersion());
}

void CVQXDoc::ResetPathAfterFailedOpen() {
  const std::string name = GetAppPrefs().GetDefaultDocName();
  if (m_defaultPath.empty())
    m_defaultPath = name;
  else if (m_defaultPath.back() == '/' || m_defaultPath.back() == '\\')
    m_defaultPath += name;
  // The default path is what Save As proposes; the study has no file yet,
  // and the title names none.
  m_path.clear();
  m_offerDefaultPath = true;
  SetTitle(kUntitledName);
}

// ---------------------------------------------------------------- commands

bool CVQXDoc::CanSave() {
  if (!GetDocument().HasAnalysisTraits()) return false;
  OoView* view = GetCurrentView();
  return view == nullptr || !view->HasPendingEdit() || view->CanClose();
}

bool CVQXDoc::OnCommand(int commandId) {
  if (commandId != kCmdFileSave && commandId != kCmdFileSaveAs) return false;
  // An empty study (no design yet, or a cancelled New Design) has nothing to
  // write: say so rather than ask the user to try again.
  if (!GetDocument().HasAnalysisTraits()) {
    ShowPlainBox(kNothingToSaveText);
    return true;
  }
  if (!CanSave()) {
    ShowPlainBox(kSaveInterruptedText);
    return true;
  }
  if (commandId == kCmdFileSave) {
    // A file of the installation or one the user may not write is never
    // saved in place: Save goes to Save As.
    DoSave(IsUnwritableDesignFile(m_path) ? std::string() : m_path, true);
  } else {
    DoSave(std::string(), true);
    UpdateTreeTitles(GetDocument());
  }
  return true;
}

bool CVQXDoc::OnUpdateCommand(int commandId, bool& enabled) {
  if (commandId != kCmdFileSave && commandId != kCmdFileSaveAs) return false;
  enabled = GetDocument().HasAnalysisTraits();
  return true;
}

// ---------------------------------------------------------------- views

OoView* CVQXDoc::GetCurrentView() const { return m_mainView != nullptr ? m_mainView->GetCurrentView() : nullptr; }

void CVQXDoc::SetCurrentView(OoView* view) {
  ResetPopOutCounter();
  // The main view lets go of the view it shows before the cache deletes the
  // others: a view's destructor may repaint the pane, which asks its
  // current view.
  if (m_mainView != nullptr) m_mainView->SetCurrentView(view);
  m_views.SetCurrent(view);
  if (m_mainView == nullptr) return;
  if (view == nullptr) m_mainView->DestroyTabStrip();
}

void CVQXDoc::ActivateView() {
  if (m_mainView != nullptr) m_mainView->Activate();
}

void CVQXDoc::LayoutCurrentView() {
  if (OoView* view = GetCurrentView()) view->LayoutWindow();
}

OoView* CVQXDoc::GetNodeView(OoNodeId& id) {
  const OoNodeViewFactory& factory = TheNodeViewFactory();
  if (OoView* cached = m_views.Find(id)) {
    if (!factory.canReuse || factory.canReuse(id)) return cached;
    m_views.Remove(cached);
  }
  if (!factory.open) return nullptr;
  OoView* view = factory.open(GetDocument(), id);
  if (view != nullptr) m_views.Put(id, view);
  return view;
}

OoView* CVQXDoc::FindCachedView(int nodeCode) const { return m_views.Find(OoNodeId(nodeCode)); }

void CVQXDoc::CacheViewCopy(OoView* source, OoView* copy) { m_views.PutSameNode(source, copy); }

void CVQXDoc::RemoveCachedView(OoView* view) {
  if (view != nullptr && view->IsPopOut()) m_views.Remove(view);
}

bool CVQXDoc::DoDiscardResponseViews(int responseIndex) {
  return m_views.DiscardResponseViews(responseIndex, GetCurrentView());
}

// ---------------------------------------------------------------- tree

void CVQXDoc::SetTreeRow(int row) {
  if (m_tree != nullptr) m_tree->SetValue(OoPropertyKey(kTreeRowKey), OoValue(row));
}

void CVQXDoc::UpdateNavigationView() {
  if (m_navigation != nullptr) m_navigation->UpdateView();
}

bool CVQXDoc::CanChangeView() {
  if (IsScriptActive()) return true;
  return m_mainView == nullptr || m_mainView->CanLeaveView(false);
}

bool CVQXDoc::SelectNodeByRow(int row, bool wrap) {
  if (m_mainView != nullptr && !m_mainView->CanLeaveView(true)) return false;
  OoDocument& document = GetDocument();
  OoNodeTree& tree = document.GetNodeTree();
  if (wrap && tree.GetRoot() != nullptr) {
    const int count = tree.GetRoot()->CountVisibleDescendants() + 1;
    if (row < 0) row = count - 1;
    if (row >= count) row = 0;
  }
  if (row < 0) return false;
  const std::shared_ptr<OoNode> node = tree.GetNodeAtRow(static_cast<unsigned>(row));
  if (node == nullptr) return false;
  // A node whose tabs the user used shows the tab shown last.
  int kind = node->kind;
  const std::shared_ptr<OoNode> tab = node->GetChild(node->currentChild);
  if (tab != nullptr && tab->hidden) kind = tab->kind;
  tree.SelectNode(kind, node->index);
  const OoNodeId selected(tree.GetCurrentNodeId());
  document.SelectAnalysisNode(selected);
  if (m_mainView == nullptr) return false;
  m_mainView->Invalidate();
  OoNodeId shown = selected;
  if (!m_mainView->ShowNodeView(shown, true)) return false;
  if (shown == selected) return true;
  // The view factory showed another node: the tree follows it.
  tree.SelectNode(shown.GetKind(), shown.GetIndex() < 1 ? -1 : shown.GetIndex());
  if (!m_mainView->HasTabStrip()) return false;
  m_mainView->SetTabValue(node->currentChild);
  return true;
}

// ---------------------------------------------------------------- keys

bool CVQXDoc::Enable(bool on) { return std::exchange(m_keysEnabled, on); }

bool CVQXDoc::HandleCtrlUpDown(int delta) {
  if (wxWindow* builder = BuilderWindow()) {
    PostToBuilder(builder, delta < 0 ? kBuilderKeyUp : kBuilderKeyDown, true);
    return true;
  }
  if (m_tree == nullptr) return true;
  OoValue value;
  if (!m_tree->GetValue(OoPropertyKey(kTreeRowKey), value)) return true;
  const int row = value.ToInt() + delta;
  if (m_tree->SetValue(OoPropertyKey(kTreeRowKey), OoValue(row)) && SelectNodeByRow(row, true))
    SetTreeRow(GetDocument().GetNodeTree().GetCurrentRow());
  return true;
}

bool CVQXDoc::HandleCtrlLeftRight(int delta) {
  if (m_mainView->HasTabStrip()) {
    const OoNodeTree& tree = GetDocument().GetNodeTree();
    const int siblings = tree.GetSiblingCount();
    if (siblings <= 0) return false;
    const int index = tree.GetCurrentChildIndex() + delta;
    if (index >= 0 && index < siblings) m_mainView->FocusTab(index);
    return true;
  }
  if (wxWindow* builder = BuilderWindow()) {
    PostToBuilder(builder, delta < 0 ? kBuilderKeyLeft : kBuilderKeyRight, false);
    return true;
  }
  return false;
}

bool CVQXDoc::HandleKey(const OoKeyEvent& key) {
  if (!m_keysEnabled || m_mainView == nullptr) return false;
  if (key.key == kKeyLeftWindows || key.key == kKeyRightWindows) return true;
  if (key.kind != OoKeyEvent::kKeyDown) return false;
  if (key.control) {
    switch (key.key) {
      case kKeyUp:
        return HandleCtrlUpDown(-1);
      case kKeyDown:
        return HandleCtrlUpDown(1);
      case kKeyLeft:
        return HandleCtrlLeftRight(-1);
      case kKeyRight:
        return HandleCtrlLeftRight(1);
      case kKeyPadPlus:
      case kKeyPlus:
      case kKeyPadMinus:
      case kKeyMinus: {
        if (GetCurrentView() == nullptr) return false;
        const bool plus = key.key == kKeyPadPlus || key.key == kKeyPlus;
        m_mainView->OnCommand(plus ? kCmdNextItem : kCmdPreviousItem);
        return true;
      }
      default:
        break;
    }
  }
  if (key.key == kKeyEscape && !m_mainView->HasTabStrip()) {
    if (wxWindow* builder = BuilderWindow()) {
      PostToBuilder(builder, kBuilderKeyEscape, false);
      return true;
    }
  }
  return false;
}
