/*
 * Runs the program's main window: its menus, bars and panes, its messages and commands, and the
 * switch between the two-pane client and the design-build window. Messages enter through a hook
 * into Deliver, which queues posted ones to the window thread and hands sent ones to HandleMessage
 * at once. Commands go to the active view, the document, the frame and last the application. The
 * handlers share the study's node tree and the document adapter; they set the tree's node first,
 * then have the document show its view, and then move the selected tree row. Free functions reach
 * the frame through TheFrame and cope with there being none.
 */
#include "ui/shell/frame/CMainFrame.h"

#include "drawing/export/OoResourceData.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/study/OoDocument.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoNodeTree.h"
#include "document/files/ProductIdentity.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StatusText.h"
#include "document/study/OoDesignWizardResult.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "preferences/store/OoXMLPreferences.h"
#include "script/OoScriptRunner.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/frame/FramePlacement.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/shell/start/OoAboutData.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/app/InstalledFiles.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/start/StartupScreens.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/OoSplitter.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// The frame the free functions work on. The first CMainFrame constructed registers here and only
// that one takes itself out again, so a second frame made meanwhile does not displace it.
CMainFrame*& TheFrame() {
  static CMainFrame* frame = nullptr;
  return frame;
}

// Held inside a function so that it exists at first use, even when another source file registers
// its factory during static initialization. While it is empty, OpenDesignBuild shows a message and
// changes nothing.
BuilderHostFactory& BuildFactory() {
  static BuilderHostFactory factory;
  return factory;
}

// The stored normal rectangle, or on a first start (none stored) the default
// one in the desktop's work area, which restoring from maximized gives back.
OoRect NormalRectAtStart(const OoRect& stored) {
  if (!stored.IsEmpty()) return stored;
  const OoRect work = GetDesktopWorkArea();
  const OoPlacementRect r = DefaultNormalRect({work.left, work.top, work.right, work.bottom});
  return OoRect{r.left, r.top, r.right, r.bottom};
}

constexpr const char* kTutorialPatterns = "*.vqpx;*.vqp;*.vq8;*.vq7;*.vq6;*.vq5;*.kczx;*.kcz;*.kc8;*.kc7;*.kc6;*.kc5";
constexpr const char* kTutorialFolderName = "tutorials";

// The tutorials that come with the program: the design file's name and the
// topic of the help book that walks through it.
struct TutorialTopic {
  const char* designFile;
  int topic;
};
// OpenTutorialPage compares the chosen file's name with these. A new tutorial needs a row here, or
// its choice ends in the message that the help book has no such tutorial.
constexpr TutorialTopic kTutorialTopics[] = {{"screening.vqpx", 2901}, {"surface.vqpx", 2902}, {"mixture.vqpx", 2903}};

// The user's own copy of a tutorial's design file, which the tutorial opens
// as: the file of its name in the "tutorials" folder of the user's folder,
// made from the tutorial when there is none. A copy that differs from the
// tutorial (the user's work on it) is replaced only when the user says so;
// No opens it as it is. Empty when no copy can be made (the reason shown).
std::string UserCopyOfTutorial(const std::string& tutorial) {
  namespace fs = std::filesystem;
  const std::string base = UserDesignFolder();
  if (base.empty()) {
    QueueMessage(kMsgCannotWrite, tutorial, "There is no folder of the user's to copy the tutorial into.");
    ShowQueuedError();
    return {};
  }
  // Only the file name of the tutorial is kept: mixture.vqpx from the tutorial folder becomes
  // tutorials/mixture.vqpx under the user's folder. The tutorials folder is made when it is
  // missing; one that exists already is no error.
  const fs::path copy = fs::path(base) / kTutorialFolderName / fs::path(tutorial).filename();
  std::error_code error;
  fs::create_directories(copy.parent_path(), error);
  // One error code runs through all the steps. Each later step runs only while it is clear, so the
  // first failure skips the rest and its text reaches the message at the end.
  if (!error && fs::exists(copy, error)) {
    std::ifstream a(tutorial, std::ios::binary);
    std::ifstream b(copy, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string kept((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    // Equal bytes mean there is no work of the user's to lose, so the copy opens without a
    // question. If either file cannot be read they count as different, and the user decides.
    if (a.is_open() && b.is_open() && original == kept) return copy.string();
    if (!AskToReplaceFile(copy.string())) return copy.string();
  }
  // Reached when there is no copy yet or the user agreed to replace it. Without overwrite_existing
  // the second case would end in an error.
  if (!error) fs::copy_file(tutorial, copy, fs::copy_options::overwrite_existing, error);
  // The installation's files may be read-only: the copy is the user's to
  // save.
  if (!error) fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  if (error) {
    QueueMessage(kMsgCannotWrite, copy.string(), error.message());
    ShowQueuedError();
    return {};
  }
  return copy.string();
}

// The tutorial a person chooses by its design file in the tutorial folder;
// empty when the choice is cancelled.
std::string ChooseTutorialFile(const std::string& folder) {
  OoFileDialogRequest request;
  request.kind = EFileDialogKind::kOpen;
  request.initialFolder = folder;
  request.filters = {{std::string("Tutorial data (") + kTutorialPatterns + ")", kTutorialPatterns}};
  const OoFileDialogAnswer answer = RunFileDialog(request);
  if (!answer.accepted) return {};
  // The folder is dropped: LoadTutorialData joins the name to the tutorial folder again, and
  // OpenTutorialPage looks it up in kTutorialTopics.
  return std::filesystem::path(answer.path).filename().string();
}
constexpr int kMsgCommand = 0x0111;
constexpr int kStringForHelp = 57345;  // "For Help, press F1"
constexpr const char* kBarStateSection = "MainFrameBarState";

// In this range lParam is the address of a text, which Deliver has to copy before it queues the
// message.
bool IsScriptEvent(std::uint32_t message) { return message >= 0x8100 && message <= 0x8FFF; }
bool IsPrivateMessage(std::uint32_t message) { return message >= kMsgDocumentAction && message <= kMsgGetActiveView; }

// Keeps the low 32 bits as a signed number, so both 0xFFFFFFFF and a 64-bit -1 arrive as -1.
// Negative ids and rows survive the trip through the unsigned message word this way.
int LowInt(std::uint64_t w) { return static_cast<int>(static_cast<std::int64_t>(w)); }

std::string JoinFolder(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, which the system then takes from the current folder. A
  // separator at the end is not doubled: "D:/data/" and "a.vqpx" give "D:/data/a.vqpx", as
  // "D:/data" does.
  if (folder.empty()) return name;
  const char last = folder.back();
  return (last == '/' || last == '\\') ? folder + name : folder + "/" + name;
}

bool Exists(const std::string& path) {
  // With an error code the query does not throw for a path the system refuses to look at. That
  // matters because the menu states ask through here.
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

OoMenu MakeMenu(std::initializer_list<std::pair<int, const char*>> items) {
  OoMenu menu;
  for (const auto& [id, text] : items) {
    // An id of 0 stands for a separator, its text unused, so no real command may have the number 0
    // in these lists.
    if (id == 0)
      menu.AddSeparator();
    else
      menu.AddCommand(id, text);
  }
  return menu;
}

// A recent file's item: its number (the first nine and the tenth with a
// mnemonic) and the file's name.
std::string RecentFileLabel(int index, const std::string& path) {
  const int number = index + 1;
  // Index 0 gives "&1 name", index 9 gives "1&0 name" and index 10 gives "11 name". From the
  // eleventh on there is no mnemonic, since each digit is taken by then.
  std::string label = number < 10 ? "&" + std::to_string(number) : number == 10 ? "1&0" : std::to_string(number);
  return label + " " + std::filesystem::path(path).filename().string();
}

// The File menu with the recent files (numbered by their commands) where the
// greyed "Recent File" stands while there are none.
OoMenu FileMenu(const std::vector<std::string>& recentFiles) {
  OoMenu menu = MakeMenu({{57600, "&New Design..."},
                          {57601, "&Open Design...\tCtrl+O"},
                          {32851, "Design &Wizard..."},
                          {kCmdCloseDesign, "&Close Design...\tCtrl+W"},
                          {57603, "&Save\tCtrl+S"},
                          {57604, "Save &As..."},
                          {0, ""},
                          {57607, "&Print...\tCtrl+P"},
                          {57609, "Print Pre&view"},
                          {57605, "Pa&ge Setup..."},
                          {0, ""},
                          {32811, "&Import From File..."},
                          {32790, "&Export To File..."},
                          {32807, "Export Special To &File..."},
                          {0, ""}});
  if (recentFiles.empty()) menu.AddCommand(kCmdFirstRecentFile, "Recent File");
  // The item at position i sends kCmdFirstRecentFile + i, so the command tells only a position in
  // the list. The menu must be built anew whenever the list changes, or an item would name one
  // file and open another; ShowRecentFiles does this.
  for (std::size_t i = 0; i < recentFiles.size(); ++i)
    menu.AddCommand(kCmdFirstRecentFile + static_cast<int>(i), RecentFileLabel(static_cast<int>(i), recentFiles[i]));
  menu.AddSeparator();
  menu.AddCommand(kCmdFrameExit, "E&xit");
  return menu;
}

std::vector<std::string> RecentFileNames() {
  CVQXApp* app = GetVQXApp();
  // The entries up to the first empty one are taken, so a position in this vector is also the
  // position in the list. Skipping over a gap instead would shift the commands of the files after
  // it.
  return app != nullptr ? app->GetRecentFileList().GetLeadingEntries() : std::vector<std::string>{};
}

OoMenu MakeCheckMenu(std::initializer_list<std::pair<int, const char*>> items) {
  OoMenu menu;
  for (const auto& [id, text] : items) {
    if (id == 0)
      menu.AddSeparator();
    else
      menu.AddCheckItem(id, text, id);
  }
  return menu;
}

}  // namespace

// Hands back the factory that was set before, so a caller that puts in its own for a while can
// restore the old one. An empty factory turns the design-build window off.
BuilderHostFactory SetBuilderHostFactory(BuilderHostFactory factory) {
  BuilderHostFactory previous = std::move(BuildFactory());
  BuildFactory() = std::move(factory);
  return previous;
}

bool HasBuilderHostFactory() { return static_cast<bool>(BuildFactory()); }

CMainFrame* GetMainFrame() { return TheFrame(); }

// The current view is the document's, not one the frame keeps itself. The answer is null both
// without a frame and while no view is shown, as during a design build.
OoView* GetCurrentView() {
  CMainFrame* frame = TheFrame();
  return frame != nullptr ? frame->GetShellDocument().GetCurrentView() : nullptr;
}

int FindResponseRow(int responseId) {
  const OoDocument& document = GetDocument();
  const OoNodeTree& tree = document.GetNodeTree();
  const int rows = tree.GetRowCount();
  // Row 0 is left out and the first matching row wins. With analyses for responses 7 and 9 at
  // positions 0 and 1, asking for 9 finds the response row whose index is 1.
  for (int row = 1; row < rows; ++row) {
    // A response row's index is its analysis's position.
    const std::shared_ptr<OoNode> node = tree.GetNodeAtRow(static_cast<unsigned>(row));
    if (node == nullptr || node->kind != kNodeResponse) continue;
    // The range is tested before the analysis is fetched: a row whose index has no analysis behind
    // it is passed over, and the search goes on.
    if (node->index < 0 || node->index >= document.GetAnalysisCount()) continue;
    const std::shared_ptr<OoAnalysisData>& analysis = document.GetAnalysis(node->index);
    if (analysis != nullptr && analysis->GetResponseId() == responseId) return row;
  }
  return -1;
}

// Mode 1 sends message 1042, any other mode 1043. True says that the response has a row and the
// message was handed over, not that a view has changed.
bool PostModelSelection(int responseId, int mode) {
  const int row = FindResponseRow(responseId);
  if (row < 0) return false;
  if (mode == 1)
    SendNodeMessage1042(row);
  else
    SendNodeMessage1043(row);
  return true;
}

OoShellDocument* GetActiveFrameDocument() {
  CMainFrame* frame = TheFrame();
  return frame != nullptr ? &frame->GetShellDocument() : nullptr;
}

// The command's number itself is posted as the message number; Deliver turns it back into a
// command. False means there is no frame to take it.
bool PostMainFrameCommand(int commandId) {
  if (TheFrame() == nullptr) return false;
  return PostToMainFrame(static_cast<std::uint32_t>(commandId));
}

bool PostAppExit() { return PostMainFrameCommand(kCmdFrameExit); }
void PostNewDesign() { PostMainFrameCommand(kCmdOpenBuildAsking); }
void PostRebuildFrame() { PostMainFrameCommand(kCmdCloseBuild); }

// With an application object the file goes through its OpenDocumentFile; without one the study is
// read directly. The frame's openDocument handler makes the same choice.
bool OpenDocumentByPath(const std::string& path) {
  if (CVQXApp* app = GetVQXApp()) return app->OpenDocumentFile(path);
  return OpenDocument(path);
}

void SetDocumentDefaultPath(const std::string& path) {
  if (OoShellDocument* document = GetActiveFrameDocument()) document->SetDefaultPath(path);
}

// The position counts the popups of the menu bar from the left, starting at 0. With keep the popup
// is inserted at that place, otherwise it takes the place of the one there.
void SetMenuPopup(const OoMenu& menu, int position, const std::string& title, bool keep) {
  CMainFrame* frame = TheFrame();
  if (frame == nullptr) return;
  if (keep)
    frame->GetWindow().InsertMenu(position, menu, title);
  else
    frame->GetWindow().ReplaceMenu(position, menu, title);
}

// View is at position 2 in the bar that BuildMenus sets up, after File (0) and Edit (1). Another
// popup put in front of it would make this number, and the same one in the design-build code,
// wrong.
void ReplaceViewMenu(const OoMenu& menu) { SetMenuPopup(menu, 2, "&View", false); }

void RemoveMenuPopup(int position) {
  if (CMainFrame* frame = TheFrame()) frame->GetWindow().RemoveMenu(position);
}

bool SaveDocumentTo(const std::string& path) {
  OoShellDocument* document = GetActiveFrameDocument();
  if (document == nullptr) return SaveDesignAs(path);
  std::error_code error;
  // The limit holds for the full path, so a short relative name can still be refused when the
  // current folder is deep. An empty path or one that cannot be made absolute fails before the
  // document is touched.
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error || path.empty() || full.string().size() > kMaxFullPathLength) return false;
  // The path is tidied as text, without a look at the disk: "/data/old/../b.vqpx" becomes
  // "/data/b.vqpx". Passing true makes it the document's own path, so later saves go there too.
  return document->DoSave(full.lexically_normal().string(), true);
}

OoView* GetCachedView(int nodeCode) {
  OoShellDocument* document = GetActiveFrameDocument();
  return document != nullptr ? document->FindCachedView(nodeCode) : nullptr;
}

void ActivateMainView() {
  if (OoShellDocument* document = GetActiveFrameDocument()) document->ActivateView();
}

const std::vector<OoAcceleratorEntry>& GetMainFrameAccelerators() {
  // A lasting empty list, so that the returned reference is valid without a frame as well.
  static const std::vector<OoAcceleratorEntry> none;
  CMainFrame* frame = TheFrame();
  return frame != nullptr ? frame->GetWindow().GetAccelerators() : none;
}

bool TranslateMainFrameKey(const OoKeyEvent& key) {
  CMainFrame* frame = TheFrame();
  if (frame == nullptr) return false;
  const int command = FindAcceleratorCommand(frame->GetWindow().GetAccelerators(), key);
  // Command 0 means the key is no shortcut. The false answer leaves the key to the caller, to be
  // handled as ordinary input.
  if (command == 0) return false;
  frame->GetWindow().SendCommand(command);
  return true;
}

void ClearAnalysis(int row, bool reset) {
  if (CMainFrame* frame = TheFrame()) frame->ClearAnalysisAt(row, reset);
}

// Must run on the window thread, because the thread noted here is the one Deliver demands for sent
// messages. The document is held by reference and has to outlive the frame, whose destructor still
// calls it. The handlers set below are members that can be exchanged for others.
CMainFrame::CMainFrame(OoShellDocument& document)
    : m_document(document),
      m_window(*this, OoDocTemplate::GetDocString(OoDocTemplate::kWindowTitle)),
      m_windowThread(std::this_thread::get_id()),
      m_postLock(std::make_shared<std::mutex>()),
      m_alive(std::make_shared<bool>(true)) {
  if (TheFrame() == nullptr) TheFrame() = this;
  documentActionHandler = [](int action, std::int64_t argument) { GetDocument().HandleAction(action, argument); };
  scriptEventHandler = [](std::uint32_t message, std::uint64_t wParam, const std::string& text) {
    if (CVQXApp* app = GetVQXApp()) app->PreTranslateScriptMessage(message, wParam, text, true);
  };
  openDocument = [](const std::string& path) {
    if (CVQXApp* app = GetVQXApp()) return app->OpenDocumentFile(path);
    return OpenDocument(path);
  };
  // Codes up to 32 are failures, the same limit the online tutorials command tests before it shows
  // an error.
  launch = [](const std::string& target) { return OpenHyperlink(target) > 32; };
  // Comes last, so that no message can reach the frame before its handlers are filled.
  InstallHook();
}

CMainFrame::~CMainFrame() {
  // Comes first: from here on new messages are turned away and work still queued finds the frame
  // marked as gone, before any member is taken down.
  RemoveHook();
  if (m_nodeView != nullptr) {
    // The document keeps a plain pointer to the navigation view and lives longer than the frame,
    // so it must let go of it before the view is destroyed.
    m_document.SetNavigationView(nullptr);
    m_nodeView.reset();
  }
  // The handler set in OnCreate holds this frame's address, while the list belongs to the
  // application and may still change after the frame has gone.
  if (CVQXApp* app = GetVQXApp()) app->GetRecentFileList().SetChangeHandler(nullptr);
  if (TheFrame() == this) TheFrame() = nullptr;
}

void CMainFrame::ShowRecentFiles() {
  // Later, so that a recent file's own command does not lose its menu while
  // it runs.
  m_window.Post([this, alive = m_alive] {
    // The lambda owns a share of the flag, so it can read it even after the frame is destroyed.
    // The flag must be tested before m_window, which is a member and would be gone too.
    if (!*alive || !m_window.IsAlive()) return;
    m_window.ReplaceMenu(0, FileMenu(RecentFileNames()), "&File");
  });
}

// Both hooks hold this frame's address, so whatever installs them must be matched by RemoveHook
// before the frame goes.
void CMainFrame::InstallHook() {
  SetMainFrameHook([this](const OoFrameMessage& message) { return Deliver(message); });
  SetStatusTextHook([this](const std::string& text) { m_window.SetStatusText(text); });
}

void CMainFrame::RemoveHook() {
  // Deliver holds the same lock from its test of the flag until its post is queued. Once the lock
  // is taken here, no other thread is halfway through a post, and those that come later see the
  // flag cleared and give up.
  std::lock_guard<std::mutex> guard(*m_postLock);
  *m_alive = false;
  SetMainFrameHook(nullptr);
  SetStatusTextHook(nullptr);
}

// A sent message gives the result of HandleMessage; a posted one gives 0, before its work has run.
// A message sent for its answer, such as kMsgGetActiveView, therefore has to be sent from the
// window thread and not posted.
std::intptr_t CMainFrame::Deliver(const OoFrameMessage& message) {
  if (!message.posted) {
    OO_ASSERT(std::this_thread::get_id() == m_windowThread, "a message sent to the main frame off the window thread");
    return HandleMessage(message);
  }
  // Posted: queued to the window thread, from any thread.
  std::lock_guard<std::mutex> guard(*m_postLock);
  if (!*m_alive) return 0;
  if (IsScriptEvent(message.message)) {
    const char* text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(message.lParam));
    // The text is copied now, on the sender's thread, because the sender may free its buffer long
    // before the window thread gets to the queued work. A null address becomes an empty text.
    std::string copy = text != nullptr ? std::string(text) : std::string();
    m_window.Post([this, alive = m_alive, message, copy = std::move(copy)] {
      if (*alive && scriptEventHandler) scriptEventHandler(message.message, message.wParam, copy);
    });
  } else if (IsPrivateMessage(message.message)) {
    m_window.Post([this, alive = m_alive, message] {
      if (*alive) HandleMessage(message);
    });
  } else {
    // A command comes in two forms: as kMsgCommand with its id in wParam, or as a bare message
    // whose own number is the command, which is how PostMainFrameCommand passes it.
    const int command = message.message == kMsgCommand ? LowInt(message.wParam) : static_cast<int>(message.message);
    m_window.Post([this, alive = m_alive, command] {
      if (*alive) OnFrameCommand(command);
    });
  }
  return 0;
}

// Runs on the window thread. The results differ by message: kMsgDocumentNodeChange gives 0 for
// success and 1 for failure, kMsgRefreshNodeTree gives 1, and kMsgGetActiveView gives the view's
// address. Unknown messages do nothing and give 0.
std::intptr_t CMainFrame::HandleMessage(const OoFrameMessage& message) {
  OoDocument& document = GetDocument();
  OoNodeTree& tree = document.GetNodeTree();
  switch (message.message) {
    case kMsgDocumentAction:
      if (documentActionHandler) documentActionHandler(LowInt(message.wParam), message.lParam);
      return 0;
    case kMsgToCurrentView:
      if (OoView* view = m_document.GetCurrentView())
        view->OnViewMessage(static_cast<int>(static_cast<std::uint32_t>(message.wParam)),
                            reinterpret_cast<void*>(static_cast<std::intptr_t>(message.lParam)));
      return 0;
    case kMsgReplaceCurrentView:
      return ReplaceCurrentView(reinterpret_cast<OoView*>(static_cast<std::uintptr_t>(message.wParam)));
    case kMsgSetModified:
      // Only the low byte is the flag: 1 marks the document modified, while 0x100 reads as false.
      m_document.SetModified((message.wParam & 0xFF) != 0);
      return 0;
    case kMsgDiscardCachedView: {
      const int kind = LowInt(message.wParam);
      const std::shared_ptr<OoNode>& current = tree.GetCurrentNode();
      const int currentKind = current != nullptr ? current->kind : -1;
      // The views of the current node's kind are spared, since one of them may be on the screen.
      // Without a current node the comparison is with -1, so a kind from 0 up is discarded.
      if (kind != currentKind) m_document.DiscardCachedViews(kind);
      return 0;
    }
    case kMsgDiscardOptimizationViews:
      for (int kind : {15, 16, 20, 21, 27}) m_document.DiscardCachedViews(kind);
      // With the clear flag the views search again when next shown.
      if ((message.wParam & 0xFF) != 0 && document.GetDesign().GetOptimization() != nullptr)
        document.GetDesign().GetOptimization()->ClearSearchDone();
      if (tree.GetRoot() != nullptr && !tree.GetRoot()->children.empty()) {
        tree.ResetChildSelection(19, -1);
        tree.ResetChildSelection(18, -1);
      }
      return 0;
    case kMsgDocumentNodeChange: {
      // The tree translates the node's kind and index into a row, which is why it is read back
      // only after the selection.
      tree.SelectNode(LowInt(message.wParam), static_cast<int>(message.lParam));
      const int row = tree.GetCurrentRow();
      // The navigation tree follows only when the view could be shown, so its highlight does not
      // move to a node that is not on the screen.
      if (m_document.SelectNodeByRow(row)) {
        m_document.SetTreeRow(row);
        return 0;
      }
      return 1;
    }
    case kMsgRefreshNodeTree:
      m_document.UpdateNavigationView();
      return 1;
    case kMsgNumericSelection:
      SelectionMode(LowInt(message.wParam), 1);
      return 0;
    case kMsgGraphicalSelection:
      SelectionMode(LowInt(message.wParam), 2);
      return 0;
    case kMsgLayoutCurrentView:
      if (OoView* view = m_document.GetCurrentView()) view->RefreshLayout();
      return 0;
    case kMsgDiscardEvaluationViews:
      for (int kind : {11, 12, 25}) m_document.DiscardCachedViews(kind);
      return 0;
    case kMsgDiscardResponseViews: {
      const int responseId = LowInt(message.wParam);
      // A negative id belongs to no response and is dropped before the search.
      if (responseId < 0) return 0;
      const auto& analyses = document.GetAnalyses();
      // Views are discarded by the analysis's position, so the response id is translated here. The
      // loop runs on after a match, so each analysis of that response is covered, and empty places
      // in the list are skipped.
      for (std::size_t i = 0; i < analyses.size(); ++i)
        if (analyses[i] != nullptr && analyses[i]->GetResponseId() == responseId)
          m_document.DiscardResponseViews(static_cast<int>(i));
      return 0;
    }
    case kMsgGetActiveView:
      return reinterpret_cast<std::intptr_t>(m_document.GetCurrentView());
    default:
      return 0;
  }
}

std::intptr_t CMainFrame::ReplaceCurrentView(OoView* view) {
  // Only tries the lock, so the window thread does not stand still while the document is in use
  // elsewhere. The request is queued again until the lock is free. It carries the bare pointer, so
  // the view has to live until the queued call has run.
  std::unique_lock<std::mutex> lock(GetDocumentLock(), std::try_to_lock);
  if (!lock.owns_lock()) {
    // A replacement asked for while one runs: it follows that one.
    m_window.Post([this, alive = m_alive, view] {
      if (*alive) ReplaceCurrentView(view);
    });
    return 0;
  }
  OoDocument& document = GetDocument();
  OoNodeTree& tree = document.GetNodeTree();
  // Read before the rebuild, so that the same row can be shown and selected afterwards.
  const int row = tree.GetCurrentRow();
  tree.Rebuild(document, true);
  m_document.SetCurrentView(view);
  // Null asks for whatever view belongs to the remembered row. A view that was passed in has been
  // set already and must not be replaced by that one.
  if (view == nullptr) m_document.SelectNodeByRow(row);
  m_document.UpdateAllViews();
  m_document.SetTreeRow(row);
  return 0;
}

// Starts an analysis over in the given mode: 1 comes from the numeric selection message, 2 from
// the graphical one. A negative row, or one without a node, does nothing.
void CMainFrame::SelectionMode(int row, int mode) {
  OoDocument& document = GetDocument();
  const std::shared_ptr<OoNode> node =
      row >= 0 ? document.GetNodeTree().GetNodeAtRow(static_cast<unsigned>(row)) : nullptr;
  if (node == nullptr) return;
  // The clearing comes first, because it invalidates the analysis's results and the mode is meant
  // for the fresh state. With reset false it passes on the milder form of InvalidateResults.
  ClearAnalysisAt(row, false);
  if (node->index >= 0 && node->index < document.GetAnalysisCount() && document.GetAnalysis(node->index) != nullptr) {
    const int responseId = document.GetAnalysis(node->index)->GetResponseId();
    if (const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(responseId))
      analysis->SetViewState(mode);
  }
  // The tree is refreshed before the row is shown, so that the view is chosen from nodes that
  // match the new mode.
  RefreshNodeTree(true);
  m_document.SelectNodeByRow(row);
  m_document.SetTreeRow(row);
}

// A row above 1 clears the one response behind it: its transform, its estimation method and its
// results. Rows 0 and 1 invalidate the results of all analyses but leave transforms and methods as
// they are. Thus row 4 with index 2 touches only the analysis at position 2. A row without a node
// does nothing.
void CMainFrame::ClearAnalysisAt(int row, bool reset) {
  OoDocument& document = GetDocument();
  OoNodeTree& tree = document.GetNodeTree();
  // Holds a share of the node, so it stays valid while the steps below show other rows.
  const std::shared_ptr<OoNode> node = row >= 0 ? tree.GetNodeAtRow(static_cast<unsigned>(row)) : nullptr;
  if (node == nullptr) return;
  node->currentChild = 0;
  const int count = document.GetAnalysisCount();
  if (row > 1) {
    // A response row: its index is the analysis's position.
    const int position = node->index;
    if (position >= 0 && position < count && document.GetAnalysis(position) != nullptr) {
      const int responseId = document.GetAnalysis(position)->GetResponseId();
      OoResponse* response = document.GetDesign().FindResponseById(responseId);
      if (response != nullptr) response->SetTransform(OoTransform());
      // DiscardResponseViews spares the current view. Showing row 2 first takes the document off
      // the view of a later row, so that this one can be discarded as well.
      m_document.SelectNodeByRow(2);
      if (response != nullptr) response->SetEstimationMethod(0, true);
      m_document.DiscardResponseViews(position);
      if (const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(responseId))
        analysis->InvalidateResults(false, true, false, reset);
    }
  } else {
    // The response's own settings are not touched here; views and results go, analysis by
    // analysis, and empty places are skipped.
    for (int i = 0; i < count; ++i) {
      const std::shared_ptr<OoAnalysisData>& analysis = document.GetAnalysis(i);
      if (analysis == nullptr) continue;
      m_document.DiscardResponseViews(i);
      analysis->InvalidateResults(false, true, false, reset);
    }
  }
  // The row's own node becomes current again and is shown.
  tree.SelectNode(*node);
  m_document.SelectNodeByRow(row);
  m_document.SetTreeRow(row);
  UpdateTreeTitles(document);
}

// The order of the popups is fixed: other code replaces File, View, Help and Tips by the positions
// 0, 2, 5 and 6. The shortcuts written in the item texts are only text; the accelerator table at
// the end does the work, so a changed key has to be changed in both.
void CMainFrame::BuildMenus() {
  const OoMenu file = FileMenu(RecentFileNames());
  const OoMenu edit = MakeMenu({{57643, "&Undo\tCtrl+Z"},
                                {57644, "&Redo\tCtrl+Y"},
                                {0, ""},
                                {57635, "Cu&t\tCtrl+X"},
                                {57634, "&Copy\tCtrl+C"},
                                {57637, "&Paste\tCtrl+V"},
                                {57632, "C&lear"},
                                {57642, "Select &All\tCtrl+A"},
                                {0, ""},
                                {7000, "Pre&ferences...\tF8"},
                                {7001, "&Manage Preferences...\tCtrl+F8"}});
  // Kept as a member because the design-build window puts its own View menu in this place, and
  // CloseDesignBuild needs this one to put back.
  m_defaultViewMenu = MakeMenu({{kCmdViewToolBar, "&Toolbar"}, {kCmdViewStatusBar, "&Status Bar"}});
  // The view options carry check marks (the main view sets them; "Show &All" never has one).
  OoMenu options;
  options.AddSubmenu(MakeCheckMenu({{10702, "&Actual"}, {10701, "&Coded"}}), "&Process Factors");
  options.AddSubmenu(MakeCheckMenu({{10705, "&Actual"}, {10704, "&Real"}, {10703, "&Pseudo"}}), "&Mixture Components");
  options.AddSeparator();
  OoMenu points =
      MakeCheckMenu({{10708, "&Show"}, {0, ""}, {10709, "&Ignored"}, {10710, "&Missing"}, {10711, "&Verification"}});
  points.AddCommand(10712, "Show &All");
  options.AddSubmenu(points, "&Design Points");
  options.AddSeparator();
  options.AddSubmenu(MakeCheckMenu({{10713, "&Lower only"}, {10714, "&Upper only"}, {10715, "&Two-sided"}}),
                     "&Interval Bounds");
  options.AddSeparator();
  options.AddCheckItem(10706, "Responses in &Original Scale", 10706);
  options.AddCheckItem(10707, "Responses in &Transformed Scale", 10707);
  OoMenu tools;
  tools.AddSubmenu(
      MakeMenu({{10802, "A&ugment"}, {10803, "Add &Center Points"}, {10804, "&Replicate Design"}, {10805, "&Blocks"}}),
      "&Augment Design...");
  tools.AddCommand(10806, "&Write Candidate File...");
  tools.AddCommand(10808, "&Edit Design Model");

  m_helpMenu = MakeMenu({{57667, "&Contents"}, {kCmdTopicHelp, "Topic &Help\tF1"}, {0, ""}});
  m_helpMenu.AddSubmenu(MakeMenu({{kCmdLoadTutorialData, "&Load tutorial data\tCtrl+F1"},
                                  {kCmdOpenTutorialPdf, "&Open tutorial"},
                                  {kCmdShowTutorialFolder, "&Show tutorial folder"},
                                  {kCmdFindTutorialsOnline, "&Find tutorials online"}}),
                        "&Tutorials");
  m_helpMenu.AddSeparator();
  m_helpMenu.AddCommand(10902, "Check for &Updates...");
  m_helpMenu.AddCommand(57664, "&About Tessaryn...");
  m_tipsMenu = MakeMenu({{kCmdScreenTips, "Screen &Tips\tShift+F1"}});
  const OoMenu placeholder;
  m_window.SetMenuBar({{"&File", &file},
                       {"&Edit", &edit},
                       {"&View", &m_defaultViewMenu},
                       {"Display &Options", &options},
                       {"&Design Tools", &tools},
                       {"&Help", &placeholder},
                       {"&Tips", &placeholder}});
  // The Help and Tips menus built in code take positions 5 and 6.
  m_window.ReplaceMenu(5, m_helpMenu, "&Help");
  m_window.ReplaceMenu(6, m_tipsMenu, "&Tips");

  using A = OoAcceleratorEntry;
  // Function keys count from kAccelKeyF1: + 4 is F5, + 5 is F6 and + 7 is F8, the key the Edit
  // menu shows for Preferences. Some commands have two keys: Ctrl+X and Shift+Delete both send
  // 57635.
  m_window.SetAccelerators({{A::kCtrl, 'O', 57601},
                            {A::kCtrl, 'W', kCmdCloseDesign},
                            {A::kCtrl, 'S', 57603},
                            {A::kCtrl, 'P', 57607},
                            {A::kCtrl, 'Z', 57643},
                            {A::kAlt, kAccelKeyBack, 57643},
                            {A::kCtrl, 'Y', 57644},
                            {A::kCtrl, 'X', 57635},
                            {A::kShift, kAccelKeyDelete, 57635},
                            {A::kCtrl, 'C', 57634},
                            {A::kCtrl, kAccelKeyInsert, 57634},
                            {A::kCtrl, 'V', 57637},
                            {A::kShift, kAccelKeyInsert, 57637},
                            {A::kCtrl, 'A', 57642},
                            {A::kCtrl, 'L', 32803},
                            {0, kAccelKeyF1, 57670},
                            {A::kShift, kAccelKeyF1, kCmdScreenTips},
                            {A::kCtrl, kAccelKeyF1, kCmdLoadTutorialData},
                            {A::kCtrl, kAccelKeyF1 + 4, 32804},
                            {A::kShift, kAccelKeyF1 + 4, 32805},
                            {A::kCtrl | A::kShift, kAccelKeyF1 + 4, 32806},
                            {0, kAccelKeyF1 + 5, 57680},
                            {A::kShift, kAccelKeyF1 + 5, 57681},
                            {0, kAccelKeyF1 + 7, 7000},
                            {A::kCtrl, kAccelKeyF1 + 7, 7001},
                            {A::kCtrl, kAccelKeyMinus, 32810},
                            {A::kCtrl, kAccelKeyPlus, 32809},
                            {A::kCtrl, kAccelKeyTab, 7020}});
}

// Builds the window from the outside in: bars, menus, panes and last its place on the screen.
// False means the window, a bar or the client could not be made; the frame factory then gives no
// frame.
bool CMainFrame::OnCreate(bool runMinimized) {
  if (!m_window.IsAlive()) return false;
  if (!m_window.CreateToolBar({{57600, "New"},
                               {57601, "Open"},
                               {57603, "Save"},
                               {0, ""},
                               {57635, "Cut"},
                               {57634, "Copy"},
                               {57637, "Paste"},
                               {0, ""},
                               {57643, "Undo"},
                               {57644, "Redo"},
                               {0, ""},
                               {57608, "Print"},
                               {kCmdTopicHelp, "Help"},
                               {kCmdScreenTips, "Screen Tips"}}))
    return false;
  if (!m_window.CreateStatusBar()) return false;
  // The frame's icon, resource 128 as the document template names it.
  m_window.SetIconResource(kProgramIconId);
  BuildMenus();
  if (CVQXApp* app = GetVQXApp()) app->GetRecentFileList().SetChangeHandler([this] { ShowRecentFiles(); });
  // The bars as they were shown last.
  m_window.ShowToolBar(OoRegistryPreferences::ReadInt(kBarStateSection, "ToolBar", 1) != 0);
  m_window.ShowStatusBar(OoRegistryPreferences::ReadInt(kBarStateSection, "StatusBar", 1) != 0);
  if (!OnCreateClient()) return false;

  OoAppPrefs& prefs = GetAppPrefs();
  OoFramePlacementState placement;
  // The size for restoring is set even when the window starts maximized or minimized, so there is
  // a rectangle to go back to.
  placement.normal = NormalRectAtStart(prefs.GetBrowserFrame());
  m_window.SetMinimumSize(OoSize{kMinimumFrameWidth, kMinimumFrameHeight});
  placement.showCommand = StartShowCommand(prefs.GetBrowserShowCommand(), runMinimized);
  // The splash goes just before the frame is placed and shown, with menus and panes already in it.
  CloseSplash();
  m_window.ApplyPlacement(placement);
  m_window.SetStatusText(GetResourceString(kStringForHelp));

  // The default path of a new design: the data folder, when it can be made
  // the current folder, then the default name.
  const std::string name = prefs.GetDefaultDocName();
  const std::string dataPath = GetCustDataPrefs().GetText(OoCustDataPrefs::kDataPath);
  std::error_code error;
  // This moves the whole program's current folder, so relative names are taken from there
  // afterwards. With "D:/designs" and "MyDesign" the default path is "D:/designs/MyDesign"; if the
  // folder is not set or cannot be entered it is "MyDesign" alone.
  if (!dataPath.empty()) std::filesystem::current_path(dataPath, error);
  m_document.SetDefaultPath(!dataPath.empty() && !error ? JoinFolder(dataPath, name) : name);
  return true;
}

bool CMainFrame::OnCreateClient() {
  m_window.CreateSplitter(150, 50);
  // The navigation tree in the left pane; the document learns its selected
  // row through the tree's value and redraws it through the pane.
  OoShellDocument* document = &m_document;
  m_nodeView = std::make_unique<CNodeView>(m_window.GetPane(0), document,
                                           [document](OoTransfer* tree) { document->SetTreeValue(tree); });
  m_nodeView->OnCreate();
  // The document has to know the pane before row 0 is selected, so that it can redraw the tree
  // through it.
  m_document.SetNavigationView(m_nodeView.get());
  m_nodeView->OnUpdate();
  // The right pane may not be there yet. SetMainPane selects row 0 again when a pane arrives
  // without a view.
  m_document.SelectNodeByRow(0);
  return true;
}

// Null takes the pane away from both the frame and the document, so neither calls it after it is
// gone. A new pane gets the first row's view, unless it has a view already or the design-build
// window covers it.
void CMainFrame::SetMainPane(OoShellPane* pane) {
  m_pane = pane;
  m_document.SetMainView(pane);
  if (pane == nullptr || m_building || pane->GetCurrentView() != nullptr) return;
  OoNodeTree& tree = GetDocument().GetNodeTree();
  // A row can be selected only in a tree that has been built, and nothing may have built it at the
  // first start.
  if (tree.GetRoot() == nullptr) tree.Rebuild(GetDocument(), false);
  if (m_document.SelectNodeByRow(0)) m_document.SetTreeRow(0);
}

void CMainFrame::Show(bool /*minimized*/) {
  // The placement shown at creation holds the minimized state.
}

bool CMainFrame::OnCommand(int commandId) { return OnFrameCommand(commandId); }

bool CMainFrame::OnFrameCommand(int commandId) {
  // The active view first (the design-build window while building, else the
  // main view), then the document, the frame itself and the application.
  if (m_building) {
    // While building, the main pane is not asked, even when the factory gave no host: the command
    // goes straight on to the document.
    if (m_builderHost != nullptr && m_builderHost->OnCommand(commandId)) return true;
  } else if (m_pane != nullptr && m_pane->OnCommand(commandId)) {
    return true;
  }
  if (m_document.OnCommand(commandId)) return true;
  if (HandleOwnCommand(commandId)) return true;
  // The last in line, so its answer is the answer for the whole chain.
  if (CVQXApp* app = GetVQXApp()) return app->OnCommand(commandId);
  return false;
}

// True means that the command is the frame's and must not be passed on, not that its work
// succeeded. A cancelled choice or a shown error also gives true, or else the application would be
// offered the command too.
bool CMainFrame::HandleOwnCommand(int commandId) {
  switch (commandId) {
    case kCmdOpenBuildAsking:
      OpenDesignBuild(true);
      return true;
    case kCmdOpenBuildKeeping:
      OpenDesignBuild(false);
      return true;
    case kCmdCloseBuild:
      CloseDesignBuild();
      return true;
    case kCmdRunScriptQueue:
      if (GetScriptRunner().GetState() != 0) GetScriptRunner().Run();
      return true;
    case kCmdCloseDesign:
      CloseDesign();
      return true;
    case kCmdViewToolBar:
      m_window.ShowToolBar(!m_window.IsToolBarShown());
      return true;
    case kCmdViewStatusBar:
      m_window.ShowStatusBar(!m_window.IsStatusBarShown());
      return true;
    case kCmdLoadTutorialData:
      LoadTutorialData();
      return true;
    case kCmdOpenTutorialPdf:
      OpenTutorialPage();
      return true;
    case kCmdShowTutorialFolder:
      launch(TutorialFolder());
      return true;
    case kCmdFindTutorialsOnline: {
      // The address in the preferences wins over the built-in one. The message is shown only when
      // both are empty.
      std::string address = GetCustDataPrefs().GetText(OoCustDataPrefs::kTutorialUrl);
      if (address.empty()) address = GetDefaultTutorialAddress();
      if (address.empty()) {
        QueueMessage(kMsgPlainText, kNoTutorialAddressText);
        ShowQueuedError();
        return true;
      }
      const int code = OpenHyperlink(address);
      if (code <= 32) ShowHyperlinkError(code, address);
      return true;
    }
    case kCmdHelpRequest:
      // F1 with a topic pending for the next request (a report cell
      // clicked) shows it in the pop-up window; otherwise what Topic Help
      // shows: the current view's full topic.
      if (GetPendingHelpTopic() >= 0)
        ShowPopupHelp(GetPendingHelpTopic());
      else
        ShowHelpFor(false);
      return true;
    case kCmdTopicHelp:
      ShowHelpFor(false);
      return true;
    case kCmdScreenTips:
      // Over a report cell the tip is the cell's definition, as the cell's
      // menu gives it; elsewhere the view's popup.
      if (GetPendingHelpTopic() >= 0)
        ShowPopupHelp(GetPendingHelpTopic());
      else
        ShowHelpFor(true);
      return true;
    case kCmdFrameExit:
      m_window.Close();
      return true;
    default:
      break;
  }
  return false;
}

// The window's help id leads either to a short popup topic or to the full topic of the help book,
// as popup says. When no window of the program's own kind is found, both end at the contents page.
void CMainFrame::ShowHelpFor(bool popup) {
  // The source: the current view's window, else the design-build window
  // when it is one of ours, else none.
  OoView* view = m_document.GetCurrentView();
  // A view may have no window yet; the search then goes on to the design-build window. Its peer
  // may belong to a window of another class, in which case the cast gives null.
  OoWindow* source = view != nullptr ? view->GetWindow() : nullptr;
  if (source == nullptr && m_building && m_builderHost != nullptr && m_builderHost->GetWindow() != nullptr)
    source = dynamic_cast<OoWindow*>(OoWnd::FromPeer(m_builderHost->GetWindow()));
  if (source == nullptr) {
    ShowHelpContents();
    return;
  }
  const int helpId = source->GetHelpId();
  if (popup)
    ShowPopupHelp(GetWindowPopupTopic(helpId));
  else
    ShowHelpTopic(GetWindowHelpTopic(helpId));
}

bool CMainFrame::IsFrameCommandEnabled(int commandId) {
  // Starts as true, so a command that nobody decides about stays enabled.
  bool enabled = true;
  OnUpdateCommand(commandId, enabled);
  return enabled;
}

// The main pane, or the host while building, can set text and check mark besides the enabled
// state. When it leaves the command alone, only the enabled state is settled in OnUpdateCommand.
bool CMainFrame::OnUpdateCommandState(OoCommandUpdate& state) {
  // The main view decides texts and check marks too.
  if (!m_building && m_pane != nullptr && m_pane->OnUpdateCommandState(state)) return true;
  if (m_building && m_builderHost != nullptr && m_builderHost->OnUpdateCommandState(state)) return true;
  return OnUpdateCommand(state.id, state.enabled);
}

bool CMainFrame::OnUpdateCommand(int commandId, bool& enabled) {
  // Asked in the order commands go.
  if (m_building) {
    if (m_builderHost != nullptr && m_builderHost->OnUpdateCommand(commandId, enabled)) return true;
  } else if (m_pane != nullptr && m_pane->OnUpdateCommand(commandId, enabled)) {
    return true;
  }
  if (m_document.OnUpdateCommand(commandId, enabled)) return true;
  switch (commandId) {
    case kCmdLoadTutorialData:
    case kCmdOpenTutorialPdf:
    case kCmdShowTutorialFolder:
      // Asked each time a state is needed, so the items follow a changed preference or a folder
      // that has appeared or gone.
      enabled = Exists(TutorialFolder());
      return true;
    case kCmdFindTutorialsOnline:
    case kCmdScreenTips:
      enabled = true;
      return true;
    case kCmdCloseDesign:
      // A design without runs counts as nothing to close.
      enabled = GetDocument().GetDesign().GetRunCount() >= 1;
      return true;
    default:
      // False leaves enabled as the caller set it. Unlike in OnFrameCommand the application is not
      // asked here.
      return false;
  }
}

std::string CMainFrame::GetCommandStatusText(int commandId) {
  // These ids take their help from the view on the screen, or from the design-build window when
  // there is no view. With neither, the text comes from the resource string of the same number, as
  // for other commands.
  if ((commandId >= 1000 && commandId <= 1041) || commandId == 32684) {
    if (OoView* view = m_document.GetCurrentView()) return view->GetHelpMessage(commandId);
    if (m_builderHost != nullptr) return m_builderHost->GetCommandHelp(commandId);
  }
  return GetResourceString(commandId);
}

bool CMainFrame::OnFrameClose() {
  // Written before the question about saving, so the bars are remembered even if the user then
  // cancels closing.
  OoRegistryPreferences::WriteInt(kBarStateSection, "ToolBar", m_window.IsToolBarShown() ? 1 : 0);
  OoRegistryPreferences::WriteInt(kBarStateSection, "StatusBar", m_window.IsStatusBarShown() ? 1 : 0);
  // Gives the current view the chance to finish a pending edit, so that SaveModified sees the
  // design with it.
  m_document.CanChangeView();
  if (!m_document.SaveModified()) {
    // Closing was cancelled: the view stays in use, so its toolboxes are shown again.
    if (OoView* view = m_document.GetCurrentView()) view->ShowToolboxes(true);
    return false;
  }
  return true;
}

void CMainFrame::OnFrameDestroy() {
  // The pop-out copies go before the frame that owns their windows; the
  // current view stays with the document.
  if (!m_building) m_document.SetCurrentView(m_document.GetCurrentView());
  SavePlacement();
}

void CMainFrame::SavePlacement() {
  // The placement is stored once and only from a living window; a later call would have nothing
  // valid to read.
  if (m_placementSaved || !m_window.IsAlive()) return;
  m_placementSaved = true;
  const OoFramePlacementState placement = m_window.GetPlacement();
  OoAppPrefs& prefs = GetAppPrefs();
  prefs.SetBrowserShowCommand(placement.showCommand);
  prefs.SetBrowserMinimized({0, 0});
  prefs.SetBrowserMaximized({0, 0});
  std::vector<OoPlacementRect> screens;
  for (const OoRect& r : OoFrameWindow::GetScreenRects()) screens.push_back({r.left, r.top, r.right, r.bottom});
  // The normal rectangle is stored, not the one of a maximized window. NormalRectAtStart reads it
  // back at the next start, where an empty one means that nothing was stored.
  const OoRect& n = placement.normal;
  // The rectangle is fitted to the area of all the screens together, so a window on a second
  // screen is not measured against the first one alone.
  const OoPlacementRect stored = RectToStore({n.left, n.top, n.right, n.bottom}, VirtualScreen(screens));
  prefs.SetBrowserFrame({stored.left, stored.top, stored.right, stored.bottom});
  SaveRememberedOptions(prefs);
}

// Puts the design-build window in place of the two panes. The design it starts from depends on
// what is there: a wizard result comes first, then the design at hand if it has runs, else an
// empty one. With ask the user is asked whether to use the previous design; without it the design
// is used. CloseDesignBuild undoes the switch.
void CMainFrame::OpenDesignBuild(bool ask) {
  // Tested before anything is changed, so without a factory the study and its views stay as they
  // are.
  if (!BuildFactory()) {
    QueueMessage(kMsgPlainText, kNoDesignBuildWindowText);
    ShowQueuedError();
    return;
  }
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  OoDesignTypeDescriptor& descriptor = document.GetDesignTypeDescriptor();
  // The view goes before the analyses it may be showing are cleared.
  m_document.SetCurrentView(nullptr);
  document.ClearAnalyses();
  m_window.ShowOwnedWindows(false);
  m_window.ShowSplitter(false);
  descriptor.hasChoice = 0;
  descriptor.filledFromDesign = 0;
  const int runs = design.GetRunCount();
  std::shared_ptr<OoDesignWizardResult> result = document.GetWizardResult();
  // Taken out of the document so that the next build does not start from the same answers. The
  // local pointer keeps the result alive for the request below.
  document.SetWizardResult(nullptr);
  bool keepInfo = false;
  // A study type of 0 means there are no answers to use. Dropping the result here sends the code
  // on to the branches for an existing or an empty design.
  if (result != nullptr && result->studyType == 0) result.reset();
  if (result != nullptr) {
    design.wizardAnswerPath = result->choicesText;
    // The descriptor starts from its defaults, and only the answers given overwrite them. For
    // orders -99 stands for no answer, for counts -1: an order of 2 with a run count of -1 sets
    // the order and leaves the default run count.
    InitDesignTypeDescriptor(descriptor);
    if (design.dictionary != nullptr) design.dictionary->Clear();
    descriptor.designType = result->designType;
    descriptor.studyType = result->studyType;
    descriptor.designSubtype = result->subtype;
    if (result->processModelOrder != -99) descriptor.processModelOrder = result->processModelOrder;
    if (result->mixtureModelOrder != -99) descriptor.mixtureModelOrders[0] = result->mixtureModelOrder;
    if (result->secondMixtureModelOrder != -99) descriptor.mixtureModelOrders[1] = result->secondMixtureModelOrder;
    if (result->numericFactorCount != -1) descriptor.numericCount = result->numericFactorCount;
    if (result->componentCount != -1) descriptor.componentCounts[0] = result->componentCount;
    if (result->runCount != -1) descriptor.runCount = result->runCount;
    descriptor.hasChoice = 1;
    if (design.dictionary != nullptr) {
      OoDesignDictionary& dictionary = *design.dictionary;
      // The dictionary was cleared above, so it ends up with this design's kind, one block and the
      // counts that the wizard answered.
      dictionary.SetDesignKind(result->studyType, result->designType, result->subtype);
      dictionary.SetValue("BlockCount", OoValue(1));
      const std::pair<const char*, int> counts[] = {
          {"ReplicateCount", result->replicateCount},     {"FacFullFactors", result->fullFactorCount},
          {"CenterPointCount", result->centerPointCount}, {"UseExtraMinResIVRuns", result->extraRuns},
          {"OptLOFCount", result->lackOfFitCount},        {"CCD_Type", result->ccdType},
          {"CCD_Fraction", result->ccdFraction}};
      // An entry of -1 is left out of the dictionary altogether, while a 0 is a real answer and is
      // stored.
      for (const auto& [key, value] : counts)
        if (value != -1) dictionary.SetValue(key, OoValue(value));
    }
  } else if (runs >= 1) {
    if (ask) {
      // Only the answer 1 keeps the design's information; any other answer starts without it.
      keepInfo = AskPlainQuestion("Use previous design info?", 2) == 1;
    } else {
      keepInfo = true;
    }
    // The counts are taken from the design before it is prepared for the build, which may change
    // it.
    if (keepInfo) ComputeFactorCounts(descriptor, design);
    document.PrepareDesignForBuild(keepInfo);
  } else {
    document.PrepareDesignForBuild(false);
  }
  OoDesignBuildRequest request;
  m_window.ShowAlternateClient(true);
  // The build window is made inside this area, which has taken the place of the hidden panes.
  request.host = m_window.GetAlternateClient();
  request.design = &design;
  request.descriptor = &descriptor;
  request.wizardResult = result;
  m_builderHost = BuildFactory()(request);
  if (m_builderHost != nullptr)
    OoFrameWindow::PrepareHostedWindow(m_builderHost->GetWindow(), request.windowId, request.bounds, UiElementColor(9));
  // Set even when the factory gave no host: the panes are hidden by now, and commands must not
  // reach the main pane until CloseDesignBuild brings it back.
  m_building = true;
  if (m_builderHost != nullptr) m_window.ReplaceMenu(2, m_builderHost->BuildViewMenu(), "&View");
  m_document.SetModified(false);
  if (keepInfo) {
    // The folder of the last design path (the new document has none of its
    // own), unless that is a folder of the installation: then the user's.
    std::string folder = GetLastFolder();
    if (IsInstalledFile(folder)) folder = UserDesignFolder();
    m_document.SetDefaultPath(JoinFolder(folder, GetAppPrefs().GetDefaultDocName()));
  } else {
    m_document.ResetPathAfterFailedOpen();
  }
  // Comes last, when the window's parent, bounds and menu are settled.
  if (m_builderHost != nullptr) m_builderHost->FitAndShow();
}

// Brings the two panes back and takes over what the build left. If the tree has rows under its
// root there is a design, and its first node is shown; otherwise the study becomes new and
// untitled.
void CMainFrame::CloseDesignBuild() {
  OoDocument& document = GetDocument();
  document.RebuildAnalyses(true, false);
  // The build window is destroyed before the area it sits in is hidden, and its View menu is
  // replaced further down.
  m_builderHost.reset();
  m_window.ShowAlternateClient(false);
  m_window.ShowSplitter(true);
  m_window.ShowOwnedWindows(true);
  m_window.ReplaceMenu(2, m_defaultViewMenu, "&View");
  // Cleared before the views return, so that commands and their states go to the main pane again.
  m_building = false;
  m_document.ResetPathAfterFailedOpen();
  // A new design is never named into the installation (a default name
  // takes the folder of the file opened last, which may be one of its).
  if (IsInstalledFile(m_document.GetPathName())) {
    m_document.SetDefaultPath(JoinFolder(UserDesignFolder(), GetAppPrefs().GetDefaultDocName()));
    // The default path has changed since the first reset, so the document is reset once more to
    // take it up.
    m_document.ResetPathAfterFailedOpen();
  }
  OoNodeTree& tree = document.GetNodeTree();
  if (tree.GetRoot() != nullptr && !tree.GetRoot()->children.empty()) {
    tree.SelectNode(1, -1);
    // A design type of 0 means that nothing was designed, and then there is nothing to ask about
    // saving.
    if (document.GetDesign().dictionary != nullptr && document.GetDesign().dictionary->GetDesignType() != 0)
      m_document.SetModified(true);
  } else {
    tree.SelectNode(0, -1);
    InitDesignTypeDescriptor(document.GetDesignTypeDescriptor());
    // Nothing was built: the study is untitled again, in the frame's title as
    // in the tree.
    m_document.OnNewDocument();
  }
  // Null rebuilds the tree and shows the node selected just above.
  ReplaceCurrentView(nullptr);
  document.GetDesign().CheckGroupResets();
  m_window.SetStatusText(GetResourceString(kStringForHelp));
}

void CMainFrame::CloseDesign() {
  m_document.CanChangeView();
  // When the user cancels, the design stays open and nothing has been changed yet.
  if (!m_document.SaveModified()) return;
  OoDocument& document = GetDocument();
  document.GetNodeTree().SelectNode(0, -1);
  // The views are replaced twice. This call moves to the first node and drops the view of the
  // design before its data is released; the one after Clear shows the emptied study.
  ReplaceCurrentView(nullptr);
  document.GetDesign().ReleaseGraphColumnsData();
  document.Clear();
  document.RebuildAnalyses(true, false);
  ReplaceCurrentView(nullptr);
  // No file is open: the title says "Untitled".
  m_document.ResetPathAfterFailedOpen();
}

void CMainFrame::LoadTutorialData() {
  const std::string folder = TutorialFolder();
  const std::string name = ChooseTutorialFile(folder);
  if (name.empty()) return;
  // The tutorial opens as the user's own copy: a save never writes into the
  // installation. A tutorial that is not there is opened, which says so.
  const std::string tutorial = JoinFolder(folder, name);
  if (!Exists(tutorial)) {
    openDocument(tutorial);
    return;
  }
  const std::string copy = UserCopyOfTutorial(tutorial);
  // An empty name means that no copy could be made. UserCopyOfTutorial has shown the reason
  // already, so nothing more is said here.
  if (!copy.empty()) openDocument(copy);
}

void CMainFrame::OpenTutorialPage() {
  const std::string name = ChooseTutorialFile(TutorialFolder());
  if (name.empty()) return;
  for (const TutorialTopic& tutorial : kTutorialTopics) {
    // The names must match exactly: "surface.vqpx" opens topic 2902, and a file that is not in the
    // table ends in the message below.
    if (name != tutorial.designFile) continue;
    ShowHelpTopic(tutorial.topic);
    return;
  }
  QueueMessage(kMsgPlainText, "\"" + name + "\" is not one of the tutorials of the help book.");
  ShowQueuedError();
}

// Document and pane factories that are already filled are kept, so doubles put in earlier stay in
// use. The frame factory is set each time.
void FillProgramDocTemplate(OoDocTemplate& docTemplate) {
  InstallNodeViewFactory();
  if (!docTemplate.documentFactory) docTemplate.documentFactory = [] { return std::make_unique<CVQXDoc>(); };
  docTemplate.frameFactory = [](OoShellDocument& document) -> std::unique_ptr<OoShellFrame> {
    auto frame = std::make_unique<CMainFrame>(document);
    const CVQXApp* app = GetVQXApp();
    // When creation fails the half-made frame is destroyed on return. Its destructor takes the
    // hooks and the recent files' handler away again, so nothing is left pointing at it.
    if (!frame->OnCreate(app != nullptr && app->runMinimized)) return nullptr;
    return frame;
  };
  if (!docTemplate.paneFactory) docTemplate.paneFactory = CreateMainView;
}
