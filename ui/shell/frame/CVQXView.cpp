/*
 * Shows one node's view at a time in a child window, under a strip of tabs for its sibling pages,
 * and routes commands, item states and keys to it. ShowNodeView is the centre: it refreshes the
 * strip, takes down the old view's window, asks the document for the next view and hosts it.
 * CanLeaveView may refuse to let a view go. Views belong to the document's cache, except the error
 * view, which is deleted here. The view and its PaneWindow point at each other, so whichever goes
 * first must clear the other's pointer.
 */
#include "ui/shell/frame/CVQXView.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoTransform.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/windows/OoCloneFrame.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/PaneWindows.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/windows/WindowEvents.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// The message the window posts itself when a tab was chosen: the tab's
// selection is handled once the strip's own event is over, so that a
// rebuilt strip never goes while it still handles its click.
constexpr int kMsgTabChosen = MsgUser + 1;
constexpr int kArrowFirst = 37;
constexpr int kArrowLast = 40;
constexpr int kNodeKindRoot = 0;

bool InRange(int id, int first, int last) { return id >= first && id <= last; }
bool IsEditRangeCommand(int id) { return InRange(id, 57632, 57644); }
bool IsPreferencesCommand(int id) { return id == kCmdPreferences || id == kCmdManagePreferences; }
bool IsViewMenuCommand(int id) { return InRange(id, 1000, 1041); }
bool IsSecondMenuCommand(int id) { return InRange(id, 6018, 6025); }
bool IsDesignToolCommand(int id) { return InRange(id, 10802, 10806) || id == 10808; }
bool IsFileExchangeCommand(int id) {
  return id == kCmdExportToFile || id == kCmdExportSpecial || id == kCmdImportFromFile;
}
bool IsSaveCommand(int id) { return id == kCmdFileSave || id == kCmdFileSaveAs; }

// The upper limit is applied last and so wins if the limits should ever cross.
int Clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }

// The text a file command's item shows before the view decides.
const char* FileExchangeText(int id) {
  // The caller has already checked that the id is one of the three file commands, so the default
  // case stands for the import.
  switch (id) {
    case kCmdExportToFile:
      return kExportToFileText;
    case kCmdExportSpecial:
      return kExportSpecialText;
    default:
      return kImportFromFileText;
  }
}

// A graph preference toggled, or set on, and saved at once.
void SetGraphFlag(std::size_t index, bool on) {
  OoGraphPrefs& prefs = GetGraphPrefs();
  prefs.SetValue(index, OoValue(static_cast<std::int32_t>(on ? 1 : 0)));
  SaveRememberedOption(prefs, index);
}

// The side stored under the name the prediction views write too ("Low",
// "High", "Two-sided"); the stored default "TwoSided" reads the same.
void SetIntervalBound(EBoundSide side) {
  OoMathPrefs& prefs = GetMathPrefs();
  prefs.SetValue(OoMathPrefs::kIntervalBound, OoValue(BoundSideName(side)));
  SaveRememberedOption(prefs, OoMathPrefs::kIntervalBound);
}

// The mixture coding of "Pseudo": L-pseudo when the first factor is one,
// else U-pseudo.
int PseudoCoding(const OoDesign& design) {
  // The first factor alone decides. A design without factors gives 4, the same as one whose first
  // factor is not L-pseudo.
  const OoFactor* first = design.GetFactorCount() > 0 ? design.GetFactor(0) : nullptr;
  return first != nullptr && first->lPseudo ? 2 : 4;
}

// The current node's place among its tabs: its index among its siblings
// when it is a tab page itself, else the tab its group showed last (0 at
// first).
int CurrentTabIndex() {
  const OoNodeTree& tree = GetDocument().GetNodeTree();
  const std::shared_ptr<OoNode>& current = tree.GetCurrentNode();
  // The hidden mark is what makes a node a tab page here. For such a node the tree already knows
  // its index among the siblings.
  if (current == nullptr || current->hidden) return tree.GetCurrentChildIndex();
  // A negative currentChild means no usable tab yet and becomes 0, the first one.
  return std::max(current->currentChild, 0);
}

// Clears the cloning marks however the copy ends.
class CloningMarks {
 public:
  // The marks are set for the lifetime of this object. It holds the view by reference, so the view
  // has to outlive it.
  CloningMarks(OoView& view, int number) : m_view(view) {
    m_view.SetBeingCloned(true);
    SetCloningPopOutNumber(number);
  }
  ~CloningMarks() {
    m_view.SetBeingCloned(false);
    SetCloningPopOutNumber(0);
  }
  CloningMarks(const CloningMarks&) = delete;
  CloningMarks& operator=(const CloningMarks&) = delete;

 private:
  OoView& m_view;
};

}  // namespace

// The main view's window: it paints the erased area, hands keys and the
// tab strip's notifications to its view, and owns a pop-out's view.
class CVQXView::PaneWindow : public OoWindow {
 public:
  PaneWindow(wxWindow* parent, CVQXView* view) : OoWindow(parent), m_view(view) {}
  ~PaneWindow() override {
    // After this call the view's m_window is null. That matters for a pop-out: m_owned is
    // destroyed after this body, and the view's destructor then finds no window to destroy a
    // second time.
    if (m_view != nullptr) m_view->WindowGone();
  }
  void Own(std::unique_ptr<CVQXView> view) { m_owned = std::move(view); }
  // Called by the view, or by its constructor after a failure, before the window is destroyed; the
  // destructor then makes no call back into the view.
  void Forget() { m_view = nullptr; }

  void Draw(OoDC& dc) override {
    if (m_view == nullptr || !dc.HasBackEnd()) return;
    const OoRect area = m_view->GetEraseRect();
    // An empty rectangle means that nothing needs erasing, as when the current view covers the
    // whole area and there is no strip.
    if (area.right > area.left && area.bottom > area.top) dc.BackEnd().FillRect(area, SystemColor(kSysColorButtonFace));
  }
  bool OnKey(const OoKeyEvent& key) override {
    if (m_view == nullptr) return false;
    if (key.kind == OoKeyEvent::kKeyDown) return m_view->OnKeyDown(key);
    if (key.kind == OoKeyEvent::kKeyUp) return m_view->OnKeyUp(key);
    return false;
  }
  bool HandlesNotify(int code, int controlId) override {
    return controlId == kMainViewTabStripId && code == kNotifyTabSelChange;
  }
  bool OnSize(const OoRect& clientRect) override {
    // The strip and the hosted view are placed for the new size before the base class handles it.
    if (m_view != nullptr) m_view->LayoutPanes();
    return OoWindow::OnSize(clientRect);
  }
  long OnUserMessage(int message, long wParam, long lParam) override {
    if (message != kMsgTabChosen) return OoWindow::OnUserMessage(message, wParam, lParam);
    // The posted message can arrive after the view has let go of the window, which is why m_view
    // is tested here too.
    if (m_view != nullptr) m_view->OnTabSelected(static_cast<int>(wParam));
    return 0;
  }

 private:
  CVQXView* m_view;
  std::unique_ptr<CVQXView> m_owned;
};

CVQXView::CVQXView(wxWindow* parent, OoShellDocument& document, int windowId, const OoRect& bounds)
    : m_document(document) {
  auto* window = new PaneWindow(parent, this);
  OoWindowSpec spec;
  spec.id = windowId;
  spec.rect = bounds;
  spec.style = kStyleChild | kStyleVisible;
  if (window->CreateWnd(&spec) == 0) {
    // Forget comes before delete, otherwise the window's destructor would call back into a view
    // that is still being constructed. m_window stays null, which is how the makers of a view
    // recognise the failure.
    window->Forget();
    delete window;
    return;
  }
  m_window = window;
  window->SetListener(this);
  window->SetBackground(SystemColor(kSysColorButtonFace));
  // The subscription follows the parent, not this window: a change of the parent's client size
  // resizes this window, which then lays out its own panes.
  m_resizing = OnWindowResized(parent, [this](const OoSize& client) {
    if (m_window != nullptr) m_window->SetBounds(OoRect{0, 0, client.width, client.height}, true);
  });
}

CVQXView::~CVQXView() {
  ReleasePrintSteps();
  m_resizing.reset();
  if (m_errorView != nullptr) {
    // The error view belongs to this object. If it is also the current one, that pointer is
    // cleared first, so that the steps below do not use a deleted view.
    if (m_currentView == m_errorView) m_currentView = nullptr;
    OoView::DeleteView(m_errorView);
    m_errorView = nullptr;
  }
  // The cached view's window is a child of this window: it goes first, so
  // that the view never holds a window that is gone.
  if (m_currentView != nullptr && m_window != nullptr) m_currentView->DestroyWindow();
  if (m_window != nullptr) {
    PaneWindow* window = m_window;
    // Forget and the cleared pointers come before Destroy: the window's destructor then does not
    // call WindowGone, and the strip, a child that goes with the window, is not used again.
    window->Forget();
    m_window = nullptr;
    m_tabStrip = nullptr;
    window->Destroy();
  }
}

// Reached from the window's destructor when the window goes before the view. The view object lives
// on without a window, and the methods that need one test for null.
void CVQXView::WindowGone() {
  // The view's window is a child of this one: it goes while the view can
  // still forget it.
  if (m_currentView != nullptr) m_currentView->DestroyWindow();
  m_window = nullptr;
  m_tabStrip = nullptr;
  m_resizing.reset();
}

wxWindow* CVQXView::GetWindow() const { return m_window != nullptr ? m_window->GetPeer() : nullptr; }

// ---------------------------------------------------------------- views

void CVQXView::TakeErrorView(OoView* view) {
  // Deletes the error view held so far unless it is the view passed in. The new view is not stored
  // here; a caller that has a new error view sets m_errorView itself.
  if (m_errorView != nullptr && m_errorView != view) {
    OoView* going = m_errorView;
    m_errorView = nullptr;
    if (m_currentView == going) m_currentView = nullptr;
    OoView::DeleteView(going);
  }
}

void CVQXView::SetCurrentView(OoView* view) {
  // The document's cache deletes every other view after this: the old one
  // is forgotten, not touched.
  if (view == m_currentView) return;
  // A current error view is left in place, because TakeErrorView has yet to compare and delete it.
  // Any other view is just forgotten.
  if (m_currentView != m_errorView) m_currentView = nullptr;
  TakeErrorView(view);
  m_currentView = view;
  if (view != nullptr) HostCurrentView();
}

void CVQXView::HostCurrentView() {
  OoView* view = m_currentView;
  if (view == nullptr || GetWindow() == nullptr) return;
  // The order matters: the view needs its host pane before its window is rebuilt, and the layout
  // comes before both ShowWnd and ShowWindow, so that strip and view first appear at their final
  // places.
  view->SetHostPane(GetWindow());
  view->RebuildWindow(false);
  LayoutPanes();
  if (m_tabStrip != nullptr && m_tabStrip->GetPeer() != nullptr) ShowWnd(*m_tabStrip, 1);
  view->ShowWindow(1);
}

bool CVQXView::ShowNodeView(OoNodeId& id, bool rebuildTabs) {
  SetPendingHelpTopic(-1);
  // Recorded before the lookup, and once more after it, so that m_nodeId matches whatever the id
  // holds once the document has answered.
  m_nodeId = id;
  if (rebuildTabs) RebuildTabStrip();
  // The index comes from the tree's current node, not from the id passed in, so the tree's
  // selection must already be on the node to be shown.
  if (m_tabStrip != nullptr) m_tabStrip->SelectTab(CurrentTabIndex(), false);

  // The view shown so far gives up its window before the cache may take the
  // view away.
  if (m_currentView != nullptr) m_currentView->DestroyWindow();
  OoView* view = nullptr;
  try {
    view = m_document.GetNodeView(id);
  } catch (const std::runtime_error& error) {
    // A view that cannot be made is replaced by one showing the error's text, which is then hosted
    // like any other. Exceptions other than runtime_error leave this method.
    view = OoView::CreateErrorMessageView(error.what());
    TakeErrorView(view);
    m_errorView = view;
  }
  m_nodeId = id;
  // An ordinary view ends the life of an earlier error view. For a fresh error view this is
  // skipped, as the catch block has already deleted the old one.
  if (view != m_errorView) TakeErrorView(view);
  m_currentView = view;
  // Null leaves the pane without a view: the old window is already gone and m_currentView is null.
  if (view == nullptr) return false;
  HostCurrentView();

  try {
    view->BuildMenu();
  } catch (const std::exception&) {
    // The view stays hosted and visible, but the call answers false before the frame's view menu
    // is replaced or the focus is set.
    return false;
  }
  ReplaceViewMenu(view->GetViewMenu());
  Activate();
  view->ShowToolboxes(true);
  return true;
}

bool CVQXView::CanLeaveView(bool commit) {
  OoView* view = m_currentView;
  if (view == nullptr) return true;
  // The view may refuse twice: in Deactivate, and when a pending edit cannot be committed or the
  // view cannot close. Either way the window stays and the caller must not move on.
  if (!view->Deactivate(commit)) return false;
  if (view->HasPendingEdit()) {
    // CanClose is asked only after the pending edit was committed, so it judges the committed
    // state.
    const bool committed = view->CommitPendingEdit(commit) && view->CanClose();
    if (!committed) {
      view->ShowToolboxes(view->HasPendingEdit());
      return false;
    }
    // Only a committed pending edit in a view that edits the document marks it as modified;
    // leaving a view without one does not.
    if (view->EditsDocument()) m_document.SetModified(true);
  }
  // With commit true the view is really being left: the tree titles are refreshed and the window
  // goes. With false the window stays up, so the caller may carry on in the same view.
  if (commit) {
    UpdateTreeTitles(GetDocument());
    view->DestroyWindow();
  }
  return true;
}

void CVQXView::Activate() {
  // The hosted view's window is preferred; this window takes the focus when there is no view or
  // the view has no window.
  if (m_currentView != nullptr && m_currentView->GetWindow() != nullptr)
    m_currentView->GetWindow()->SetFocus();
  else if (m_window != nullptr)
    m_window->SetFocus();
}

void CVQXView::Invalidate() {
  if (m_window != nullptr) RedrawNow(*m_window);
}

void CVQXView::LayoutPanes() {
  if (m_window == nullptr) return;
  const OoSize client = m_window->GetClientSize();
  int top = 0;
  if (m_tabStrip != nullptr && m_tabStrip->GetPeer() != nullptr) {
    // The strip keeps the height it has and gets the full width. With a strip 25 high in a client
    // area of 800 by 600, it takes 0, 0, 800, 25 and the view gets 0, 25, 800, 600. Without a
    // strip the view starts at 0.
    const OoRect strip = WindowRectInParent(*m_tabStrip);
    top = strip.bottom - strip.top;
    m_tabStrip->SetBounds(OoRect{0, 0, client.width, top}, true);
  }
  if (m_currentView != nullptr) m_currentView->SetWindowBounds(OoRect{0, top, client.width, client.height}, true);
}

// Gives PaneWindow::Draw the area to fill: everything when there is no view or the view wants its
// background erased, else just the strip's rectangle, and nothing when there is no strip.
OoRect CVQXView::GetEraseRect() const {
  if (m_window == nullptr) return OoRect{0, 0, 0, 0};
  const OoSize client = m_window->GetClientSize();
  if (m_currentView == nullptr || m_currentView->WantsBackgroundErased())
    return OoRect{0, 0, client.width, client.height};
  if (m_tabStrip == nullptr || m_tabStrip->GetPeer() == nullptr) return OoRect{0, 0, 0, 0};
  return WindowRectInParent(*m_tabStrip);
}

// ---------------------------------------------------------------- tabs

OoSiblingTabs CVQXView::BuildSiblingTabs() const {
  OoSiblingTabs tabs;
  const std::shared_ptr<OoNode>& current = GetDocument().GetNodeTree().GetCurrentNode();
  if (current == nullptr) return tabs;
  // On a tab page the tabs are its parent's children; on a group's own node they are its own.
  // Moving between pages of one group therefore gives the same titles.
  const OoNode* group = current->hidden && current->parent != nullptr ? current->parent : current.get();
  for (const std::shared_ptr<OoNode>& child : group->children) {
    // Children without the hidden mark get no tab, so a node with none that are marked yields
    // empty lists and, in RebuildTabStrip, no strip.
    if (child == nullptr || !child->hidden) continue;
    tabs.titles.push_back(child->title);
    tabs.iconIds.push_back(child->icon);
  }
  return tabs;
}

void CVQXView::RebuildTabStrip() {
  const OoSiblingTabs tabs = BuildSiblingTabs();
  // The same titles keep the strip; the new icons are not needed.
  if (tabs.titles == m_tabTitles && (m_tabStrip != nullptr || tabs.titles.empty())) return;
  DestroyTabStrip();
  m_tabTitles = tabs.titles;
  if (!m_tabTitles.empty()) MakeTabStrip(tabs);
}

void CVQXView::MakeTabStrip(const OoSiblingTabs& tabs) {
  if (m_window == nullptr) return;
  auto* strip =
      dynamic_cast<OoTabControl*>(OoControlFactory::Instance().CreateTabControl(GetWindow(), kMainViewTabStripId));
  if (strip == nullptr) return;
  const OoAppPrefs& prefs = GetAppPrefs();
  // Sizes from the preferences are held within the fixed limits, so an extreme stored value cannot
  // give an unusable tab.
  const int width = Clamp(prefs.GetTabWidth(), kMinTabWidth, kMaxTabWidth);
  const int height = Clamp(prefs.GetTabHeight(), kMinTabHeight, kMaxTabHeight);
  OoWindowSpec spec;
  spec.id = kMainViewTabStripId;
  spec.className = "SysTabControl32";
  // The strip is 5 higher than its tabs: tabs of 20 make a strip of 25, the height that
  // LayoutPanes then preserves.
  spec.rect = OoRect{0, 0, kFirstStripWidth, height + 5};
  // Hidden until the panes are laid out.
  spec.style =
      kStyleChild | kTabForceIconLeft | kTabForceLabelLeft | kTabToolTips | kTabFocusNever | kTabOwnerDrawFixed;
  strip->SetImageIds(tabs.iconIds);
  if (strip->CreateWnd(&spec) == 0) {
    // A strip without a window is deleted here and m_tabStrip stays null; the view is then laid
    // out over the whole client area.
    delete strip;
    return;
  }
  m_tabIcons = tabs.iconIds;
  strip->SetValue(OoPropertyKey("list"), OoValue(tabs.titles.JoinBar()));
  SetWindowFont(*strip, GetControlFont());
  strip->SetMinTabWidth(width);
  strip->SetItemSize(OoSize{width, height});
  // Stored last, when the strip is filled and sized, so that other methods see either no strip or
  // a complete one.
  m_tabStrip = strip;
}

void CVQXView::DestroyTabStrip() {
  m_tabTitles.clear();
  m_tabIcons.clear();
  if (m_tabStrip == nullptr) return;
  OoTabControl* strip = m_tabStrip;
  // The pointer is cleared before Destroy, so a notification sent while the strip goes is ignored
  // by Notify. LayoutPanes then gives the freed space to the view.
  m_tabStrip = nullptr;
  strip->Destroy();
  LayoutPanes();
}

void CVQXView::FocusTab(int index) {
  if (m_tabStrip != nullptr) m_tabStrip->SelectTab(index, true);
}

void CVQXView::SetTabValue(int index) {
  if (m_tabStrip != nullptr) m_tabStrip->SelectTab(index, false);
}

void CVQXView::Notify(const OoPropertyKey& key) {
  if (key.id != kMainViewTabStripId || key.tag != kNotifyTabSelChange || m_tabStrip == nullptr) return;
  // The index is read now and travels with the message, so the handler gets the tab chosen at this
  // moment even if the strip is rebuilt before the message arrives.
  if (GetWindow() != nullptr)
    PostWindowMessage(GetWindow(), kMsgTabChosen, static_cast<long>(m_tabStrip->GetSelectedTab()), 0);
}

void CVQXView::OnTabSelected(int index) {
  OoNodeTree& tree = GetDocument().GetNodeTree();
  // A copy of the pointer, not a reference: the node must stay alive and stay the old one while
  // the tree's selection changes below.
  const std::shared_ptr<OoNode> current = tree.GetCurrentNode();
  if (current == nullptr) return;
  const int previous = tree.GetCurrentChildIndex();
  // Choosing the tab already shown does nothing. On a group's own node the same index still
  // counts, since no tab page is shown yet.
  if (current->hidden && index == previous) return;
  bool selected = false;
  if (current->hidden) {
    selected = tree.SelectSibling(index);
  } else if (const std::shared_ptr<OoNode> tab = current->GetChild(index)) {
    // The group's own node is shown: its tab page becomes current.
    selected = tree.SelectNode(*tab);
  }
  // Two steps have to succeed: the tree moves its selection, then the document shows the row. The
  // row is read after the first step and so is the new node's.
  const bool shown = selected && m_document.SelectNodeByRow(tree.GetCurrentRow());
  if (shown) {
    // The document may settle on another tab than the one clicked; the strip is then set to the
    // tab that is really current.
    const int now = tree.GetCurrentChildIndex();
    if (now != index) SetTabValue(now);
    return;
  }
  // Undoes a refused change between tab pages. Going from tab 1 to tab 3 and being refused, the
  // tree returns to sibling 1 and the strip marks tab 1 again.
  if (current->hidden) tree.SelectSibling(previous);
  SetTabValue(previous);
}

// ---------------------------------------------------------------- menus and keys

void CVQXView::InsertViewMenu(const OoMenu& menu, const std::string& title) {
  SetMenuPopup(menu, 3, title, true);
  // The menu is remembered by address, so it must stay alive and in place while it is inserted.
  m_insertedMenu = &menu;
}

void CVQXView::RemoveViewMenu(const OoMenu& menu) {
  // A menu that has since been replaced by another is not removed, so a view that goes late cannot
  // take away its successor's popup.
  if (m_insertedMenu != &menu) return;
  m_insertedMenu = nullptr;
  RemoveMenuPopup(3);
}

bool CVQXView::OnKeyDown(const OoKeyEvent& key) {
  // Keys with Ctrl are offered to the program's handler first, and reach the view if it does not
  // use them; all other keys go straight to the view.
  if (key.control)
    if (GlobalEventHandler* handler = GetProgramKeyHandler(); handler != nullptr && handler->HandleKey(key))
      return true;
  return m_currentView != nullptr && m_currentView->ForwardKeyToWindow(key);
}

bool CVQXView::OnKeyUp(const OoKeyEvent& key) {
  // Ctrl and an arrow moved between rows or tabs when pressed: its release
  // is no one's.
  if (key.control && InRange(key.key, kArrowFirst, kArrowLast)) return true;
  return m_currentView != nullptr && m_currentView->ForwardKeyToWindow(key);
}

// ---------------------------------------------------------------- commands

bool CVQXView::OnCommand(int commandId) {
  switch (commandId) {
    case kCmdExportToFile:
      OnExportToFile();
      // The answer tells whether there was a view to act on, not whether the file operation
      // succeeded. The print commands below answer true in any case.
      return m_currentView != nullptr;
    case kCmdExportSpecial:
      OnExportSpecialToFile();
      return m_currentView != nullptr;
    case kCmdImportFromFile:
      OnImportFromFile();
      return m_currentView != nullptr;
    case kCmdPrint:
    case kCmdPrintDirect:
    case kCmdPrintPreview:
      RunPrintCommand(commandId);
      return true;
    default:
      break;
  }
  if (commandId == kCmdPopOutView) {
    PopOutView();
    return true;
  }
  if (InRange(commandId, kCmdFirstViewOption, kCmdLastViewOption)) {
    OnViewOption(commandId);
    return true;
  }
  // Without a view the shell shows the sheets itself. With one the same ids go on to the view's
  // OnPreferencesCommand further down.
  if (IsPreferencesCommand(commandId) && m_currentView == nullptr) {
    OoShellServices* shell = GetShellServices();
    if (shell != nullptr) {
      if (commandId == kCmdPreferences)
        shell->ShowPreferencesSheet(GetWindow());
      else
        shell->ShowManagePreferencesSheet(GetWindow());
    }
    return true;
  }
  OoView* view = m_currentView;
  // Everything below is handed to the view, so without one the command is left to others.
  if (view == nullptr) return false;
  if (commandId == kCmdNextItem || commandId == kCmdPreviousItem) {
    view->OnCommand(OoPropertyKey(commandId));
    return true;
  }
  if (IsDesignToolCommand(commandId)) {
    view->ForwardCommandToWindow(commandId, nullptr);
    return true;
  }
  if (IsEditRangeCommand(commandId) || IsPreferencesCommand(commandId)) {
    view->OnPreferencesCommand(commandId);
    return true;
  }
  if (IsViewMenuCommand(commandId)) {
    view->GetViewMenu().OnCommandRange(commandId);
    return true;
  }
  if (IsSecondMenuCommand(commandId)) {
    // The second menu is optional; a view without it leaves these ids unhandled.
    if (view->GetExtraMenu() == nullptr) return false;
    view->GetExtraMenu()->OnCommandRange(commandId);
    return true;
  }
  if (commandId == kCmdShowCorrelations) {
    view->OnCommand(OoPropertyKey(kViewCommandShowCorrelation));
    view->OnCommand(OoPropertyKey(kViewCommandHideCorrelation));
    return true;
  }
  return false;
}

// Adapts the plain enabled flag to the full state. The caller's flag is written back just when the
// command was decided.
bool CVQXView::OnUpdateCommand(int commandId, bool& enabled) {
  OoCommandUpdate state;
  state.id = commandId;
  state.enabled = enabled;
  if (!OnUpdateCommandState(state)) return false;
  enabled = state.enabled;
  return true;
}

bool CVQXView::UpdateForwardedCommand(OoCommandUpdate& state) {
  OoView* view = m_currentView;
  const int id = state.id;
  if (IsFileExchangeCommand(id)) {
    // The pattern of this method: the item is disabled before the view or its menu is asked, so it
    // stays grey unless the answer enables it. The text is set first too, so the view can replace
    // it.
    state.enabled = false;
    state.text = FileExchangeText(id);
    if (view != nullptr) AskViewCommandUpdate(*view, state, true);
    return true;
  }
  if (IsDesignToolCommand(id)) {
    state.enabled = false;
    if (view != nullptr) AskViewCommandUpdate(*view, state, true);
    return true;
  }
  if (IsEditRangeCommand(id) || IsPreferencesCommand(id)) {
    state.enabled = false;
    if (view != nullptr) AskViewCommandUpdate(*view, state, false);
    return true;
  }
  if (IsViewMenuCommand(id)) {
    // The menu items are left undecided without a view, whereas the file, tool and edit items
    // above are decided as disabled.
    if (view == nullptr) return false;
    state.enabled = false;
    AskMenuCommandUpdate(view->GetViewMenu(), state);
    return true;
  }
  if (IsSecondMenuCommand(id)) {
    if (view == nullptr || view->GetExtraMenu() == nullptr) return false;
    state.enabled = false;
    AskMenuCommandUpdate(*view->GetExtraMenu(), state);
    return true;
  }
  return false;
}

bool CVQXView::OnUpdateCommandState(OoCommandUpdate& state) {
  const int id = state.id;
  if (id == kCmdPopOutView) {
    state.enabled = true;
    return true;
  }
  if (InRange(id, kCmdFirstViewOption, kCmdLastViewOption)) {
    UpdateViewOption(state);
    return true;
  }
  if (IsSaveCommand(id)) {
    state.enabled = GetDocument().HasAnalysisTraits();
    return true;
  }
  // Print commands are decided before the forwarded ones; whatever neither method knows is
  // answered with false.
  if (UpdatePrintCommand(state)) return true;
  return UpdateForwardedCommand(state);
}

// ---------------------------------------------------------------- pop-out

void CVQXView::PopOutView() {
  OoView* view = m_currentView;
  // A copy needs a document that can also serve as the cache for copied views; with any other
  // document the command does nothing.
  auto* cache = dynamic_cast<OoViewCopyCache*>(&m_document);
  if (view == nullptr || cache == nullptr) return;
  const int number = NextPopOutNumber();
  CMainFrame* mainFrame = GetMainFrame();
  wxWindow* owner = mainFrame != nullptr ? mainFrame->GetWindow().GetWindow() : nullptr;
  OoCloneFrame* frame = OoCloneFrame::Create(owner, kPopOutCaption + std::to_string(number), *cache);
  // The frame's own main view hosts the copy (its window, a child of the
  // frame, goes with the frame); the window owns the view.
  auto copyView = std::make_unique<CVQXView>(frame->GetFrameWindow(), m_document, 1,
                                             OoRect{0, 0, kCloneFrameSize, kCloneFrameSize});
  CVQXView* pane = copyView.get();
  if (pane->m_window == nullptr) return;
  // From here the window owns the view and copyView is empty. The raw pointer taken before the
  // move is what the rest of the method uses.
  pane->m_window->Own(std::move(copyView));
  pane->OnInitialUpdate();
  // Marks the original view, not the new one, and just for the time of ShowClone; the destructor
  // clears the marks even if that call throws.
  const CloningMarks marks(*view, number);
  frame->ShowClone(pane->GetWindow(), view);
}

// ---------------------------------------------------------------- view options

void CVQXView::OnViewOption(int commandId) {
  // Copied before the view is left, so that the same node can be shown again at the end whatever
  // happens to m_nodeId in between.
  const OoNodeId recorded = m_nodeId;
  // A pending edit is committed before any setting changes. If the view refuses to go, the option
  // stays as it was.
  if (!CanLeaveView(true)) return;
  OoDocument& document = GetDocument();
  OoGraphPrefs& graph = GetGraphPrefs();
  switch (commandId) {
    case kCmdCodedFactors:
      SetDisplayScale(0);
      SetProcessDisplayCoding(1);
      break;
    case kCmdActualFactors:
      SetProcessDisplayCoding(0);
      break;
    case kCmdPseudoComponents:
      SetMixtureDisplayCoding(PseudoCoding(document.GetDesign()));
      break;
    case kCmdRealComponents:
      SetMixtureDisplayCoding(3);
      break;
    case kCmdActualComponents:
      SetMixtureDisplayCoding(0);
      break;
    case kCmdOriginalScale:
      SetResponseScaleMode(1);
      break;
    case kCmdTransformedScale:
      SetResponseScaleMode(0);
      break;
    case kCmdShowDesignPoints:
    case kCmdShowIgnoredPoints:
    case kCmdShowMissingPoints:
    case kCmdShowVerificationPoints: {
      // The flag index is the offset from 10708, so command 10710 toggles the flag two after
      // kShowDesignPoints. The four flags must stay in the same order as their commands.
      const std::size_t index = OoGraphPrefs::kShowDesignPoints + static_cast<std::size_t>(commandId - 10708);
      SetGraphFlag(index, !graph.GetFlag(index));
      break;
    }
    case kCmdShowAllPoints:
      // Sets the three sub-options on rather than toggling them. kShowDesignPoints is not among
      // them; UpdateViewOption enables this command only while that flag is already on.
      for (std::size_t index : {OoGraphPrefs::kShowIgnoredDesignPoints, OoGraphPrefs::kShowMissingDesignPoints,
                                OoGraphPrefs::kShowVerificationDesignPoints})
        SetGraphFlag(index, true);
      break;
    case kCmdLowerBoundOnly:
      SetIntervalBound(kBoundLow);
      break;
    case kCmdUpperBoundOnly:
      SetIntervalBound(kBoundHigh);
      break;
    case kCmdTwoSidedBounds:
      SetIntervalBound(kBoundTwoSided);
      break;
    default:
      return;
  }
  // Relies on the numbering of the commands: those up to kCmdActualComponents refresh the tree's
  // titles, the later ones leave them alone.
  if (commandId <= kCmdActualComponents) UpdateTreeTitles(document);
  OoNodeId again = recorded;
  // The view's window went when it was left, so the node is shown anew, this time with the changed
  // setting in force.
  ShowNodeView(again, true);
}

void CVQXView::UpdateViewOption(OoCommandUpdate& state) {
  const OoDesign& design = GetDocument().GetDesign();
  const int kind = m_nodeId.GetKind();
  const bool pointsShown = GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDesignPoints);
  const int bound = ReadIntervalBoundPref();
  const int mixture = GetMixtureDisplayCoding();
  switch (state.id) {
    case kCmdCodedFactors:
    case kCmdActualFactors:
      state.enabled = design.HasProcessFactors();
      // Exactly one comparison fits each value: coding 1 checks the coded item, coding 0 the
      // actual one.
      state.checked = GetProcessDisplayCoding() == (state.id == kCmdCodedFactors ? 1 : 0);
      return;
    case kCmdPseudoComponents:
    case kCmdRealComponents:
    case kCmdActualComponents:
      // For these two node kinds the view decides whether the item is enabled, with disabled as
      // the default; for the others it depends on the design having mixture components.
      if (kind == 8 || kind == 12) {
        state.enabled = false;
        if (m_currentView != nullptr) AskViewCommandUpdate(*m_currentView, state, true);
      } else {
        state.enabled = design.HasMixtureComponents();
      }
      // Set after the view was asked, so the check mark always comes from the coding. Pseudo
      // accepts both values that PseudoCoding can give, 2 and 4; 3 checks the real item and 0 the
      // actual one.
      state.checked = state.id == kCmdPseudoComponents ? (mixture == 2 || mixture == 4)
                                                       : mixture == (state.id == kCmdRealComponents ? 3 : 0);
      return;
    case kCmdOriginalScale:
    case kCmdTransformedScale:
      state.enabled = design.HasTransformedResponses() && m_nodeId.IsCommandRangeKind();
      state.checked = GetResponseScaleMode() == (state.id == kCmdOriginalScale ? 1 : 0);
      return;
    case kCmdShowDesignPoints:
      state.enabled = kind != kNodeKindRoot;
      state.checked = pointsShown;
      return;
    case kCmdShowIgnoredPoints:
    case kCmdShowMissingPoints:
    case kCmdShowVerificationPoints:
      // With the design points hidden these items are disabled, but their check marks still show
      // the stored flags.
      state.enabled = kind != kNodeKindRoot && pointsShown;
      state.checked =
          GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDesignPoints + static_cast<std::size_t>(state.id - 10708));
      return;
    case kCmdShowAllPoints:
      state.enabled = kind != kNodeKindRoot && pointsShown;
      // This item is an action without a state of its own, so it carries no check mark.
      state.checked = false;
      return;
    default:
      // The interval sides: the parsed side, never the stored text.
      state.enabled = kind != kNodeKindRoot;
      // The side is compared with the command's offset plus 1: the lower bound command matches
      // side 1, the id after it 2 and the next 3. Commands and sides must keep the same order.
      state.checked = bound == state.id - kCmdLowerBoundOnly + 1;
      return;
  }
}

// ---------------------------------------------------------------- factory

std::unique_ptr<OoShellPane> CreateMainView(OoShellFrame& frame) {
  auto* mainFrame = dynamic_cast<CMainFrame*>(&frame);
  // Null is the answer to each failure: a frame of another class, a missing pane, or a view whose
  // window could not be created.
  if (mainFrame == nullptr) return nullptr;
  wxWindow* pane = mainFrame->GetWindow().GetPane(1);
  if (pane == nullptr) return nullptr;
  const OoSize client = GetWindowClientSize(pane);
  auto view =
      std::make_unique<CVQXView>(pane, mainFrame->GetShellDocument(), 1, OoRect{0, 0, client.width, client.height});
  if (view->GetWindow() == nullptr) return nullptr;
  view->OnInitialUpdate();
  // The print steps are installed last, once the view has its window and its initial update is
  // done; the view's destructor releases them.
  view->InstallPrintSteps();
  return view;
}
