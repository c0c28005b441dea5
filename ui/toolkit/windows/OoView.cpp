/*
 * Runs a view: it builds and replaces the view's window, keeps its palettes and menus, and moves
 * values between the controls and the view. OnCommand pulls the changed value, lets HandleCommand
 * act, pushes the values back and, where the key calls for it, posts a refresh. The refresh
 * destroys the window and makes a new one in the same place, with a message window standing in
 * when that fails. HideToolboxes saves the palettes' pages and ShowToolboxes restores them. The
 * empty and message windows at the end draw plain text for views with nothing else to show.
 */
#include "ui/toolkit/windows/OoView.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/WindowThread.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/RichText.h"
#include "foundation/text/Windows1252.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/grid/OoExportableGridView.h"

#include <wx/event.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

bool IsPaletteCommand(int id) { return id >= kCmdFirstPalette && id <= kCmdLastPalette; }

void ShowPeer(OoWnd* window, bool show) {
  if (window != nullptr && window->GetPeer() != nullptr) window->GetPeer()->Show(show);
}

// Every page of a palette, last first.
void HidePopOutButtons(OoToolbox& toolbox) {
  for (int i = toolbox.GetPageCount() - 1; i >= 0; --i) {
    OoToolDialog* page = toolbox.GetPage(i);
    if (page == nullptr) continue;
    if (OoWnd* button = page->FindControl(kCmdPopOutView); button != nullptr) ShowPeer(button, false);
  }
}

// The views alive on the window thread, each with the number it was made
// under: a refresh posted for a view runs only while that same view lives
// (another one may be made at the same address meanwhile).
std::map<const OoView*, std::uint64_t>& LivingViews() {
  static std::map<const OoView*, std::uint64_t> views;
  return views;
}

std::uint64_t NextViewNumber() {
  static std::uint64_t number = 0;
  return ++number;
}

// If view 5 dies and view 6 is made at its address, a refresh posted under 5 finds 6 here and does
// nothing.
bool IsLiving(const OoView* view, std::uint64_t number) {
  const auto found = LivingViews().find(view);
  return found != LivingViews().end() && found->second == number;
}

}  // namespace

namespace {

int& TheCloningPopOutNumber() {
  static int number = 0;
  return number;
}

}  // namespace

int GetCloningPopOutNumber() { return TheCloningPopOutNumber(); }
// A negative number is stored as 0, so readers never get one below zero.
void SetCloningPopOutNumber(int number) { TheCloningPopOutNumber() = number < 0 ? 0 : number; }

// One map for all views, keyed by the palette's command id: RemoveToolbox writes a position, and
// ShowToolboxes moves the next palette with that id to it, whichever view made it.
std::map<int, OoPoint>& RememberedPalettePositions() {
  static std::map<int, OoPoint> positions;
  return positions;
}

std::string WelcomeMessageText() {
  return "\n\nTo get started, click on the File menu and select either\n\n1. New Design\nor\n2. Open Design";
}

std::string WelcomeHeadingMarkup() {
  // The byte 0xAE is the registered sign in Windows-1252. Alone it is not valid UTF-8, so it is
  // converted before it joins the rest of the text.
  const char registered[] = {static_cast<char>(0xAE), 0};
  return MakeRichCode(kRichBold, true) + "Welcome to Tessaryn" + MakeRichCode(kRichSuperscript, true) +
         Windows1252ToUtf8(registered) + MakeRichCode(kRichSuperscript, false) + " Software from Korvane, Inc." +
         MakeRichCode(kRichBold, false);
}

OoView::OoView() {
  LivingViews()[this] = NextViewNumber();
  // The manager's target is the m_interfaces group, which the palettes, their pages and the extra
  // menu join later.
  m_interfaces.AddMember(&m_viewMenu, true);
  m_uiManager.SetTarget(&m_interfaces);
}

OoView::~OoView() {
  // Leaving the list first turns a refresh still in the queue into a no-op. Links, target and
  // listener are cut before the palettes are deleted. The window is not touched here: DeleteView
  // destroys it before it deletes the view.
  LivingViews().erase(this);
  m_mode = -1;
  m_uiManager.ClearLinks();
  m_uiManager.SetTarget(nullptr);
  m_interfaces.SetListener(nullptr);
  for (OoToolbox* toolbox : m_toolboxes) delete toolbox;
  m_toolboxes.clear();
  m_savedPages.clear();
  RemoveExtraMenu();
}

void OoView::OnMessage(std::uint16_t id, void* parameter) {
  // The view stops listening while it passes the message on, so its own broadcast does not come
  // back to it.
  DisableListening();
  Broadcast(id, parameter);
  EnableListening();
}

void OoView::OnCommand(const OoPropertyKey& key) {
  // HandleCommand must find the new value already in the view, hence the pull first; the push
  // afterwards carries back whatever the handler adjusted.
  m_uiManager.PullValue(key);
  HandleCommand(key);
  m_uiManager.PushAll();
  if (NeedsRefreshAfter(key)) PostRefreshLayout();
}

void OoView::PostRefreshLayout() {
  // The control whose event this is may belong to the window the refresh
  // rebuilds: the rebuild runs right after the event, and not at all when the
  // view is gone by then. Without a window thread to post to, at once.
  const std::uint64_t number = LivingViews()[this];
  // The view may be gone when this runs, so the task touches it only after IsLiving agrees.
  if (!PostToWindowThread([this, number] {
        if (IsLiving(this, number)) RefreshLayout();
      }))
    RefreshLayout();
}

// On success the caller's pointer becomes null; it stays as it was when the palette is not in the
// list. A null argument clears null entries out of the list instead. Positions are remembered only
// for views that are not popped out.
void OoView::RemoveToolbox(OoToolbox*& toolbox) {
  if (toolbox == nullptr) {
    std::erase(m_toolboxes, nullptr);
    return;
  }
  m_interfaces.RemoveMember(toolbox);
  for (int i = 0; i < toolbox->GetPageCount(); ++i) m_interfaces.RemoveMember(toolbox->GetPage(i));
  const auto entry = std::find(m_toolboxes.begin(), m_toolboxes.end(), toolbox);
  if (entry == m_toolboxes.end()) return;
  // A palette still where the host puts it is placed afresh next time.
  if (!m_isPopOut && toolbox->IsCreated() && !toolbox->FollowsHost())
    RememberedPalettePositions()[toolbox->GetCommandId()] = toolbox->GetScreenPosition();
  // The caller must pass a pointer variable of its own, not an element of m_toolboxes: nulling the
  // element would make the search below miss it.
  OoToolbox* going = toolbox;
  toolbox = nullptr;
  m_toolboxes.erase(std::find(m_toolboxes.begin(), m_toolboxes.end(), going));
  delete going;
}

void OoView::HideToolboxes() {
  m_savedPages.clear();
  // Pages are saved in list order and given back by position, so CreateToolboxes has to add the
  // palettes in the same order each time.
  for (OoToolbox* toolbox : m_toolboxes) m_savedPages.push_back(toolbox->GetCurrentPage());
  // Each pass shortens the list: RemoveToolbox erases the palette and nulls the local copy, and a
  // copy left non-null is erased here, so the loop ends.
  while (!m_toolboxes.empty()) {
    OoToolbox* toolbox = m_toolboxes.front();
    RemoveToolbox(toolbox);
    if (toolbox != nullptr) m_toolboxes.erase(m_toolboxes.begin());
  }
}

OoPrintableWindow* OoView::CreateWindow() {
  return CreateMessageWindow(WelcomeMessageText(), WelcomeHeadingMarkup(), 2);
}

bool OoView::CanCreateWindow(std::string& /*reason*/) { return true; }

OoView* OoView::Clone() { return new OoEmptyView; }

void OoView::OnPreferencesCommand(int commandId) {
  OoShellServices* shell = GetShellServices();
  if (commandId == kCmdPreferences) {
    // Read before the sheet opens, since the comparison after it decides whether the responses are
    // refitted.
    const int adjustedBefore = OoMathPrefs::GetUseAdjustedModel();
    if (shell != nullptr && shell->ShowPreferencesSheet(m_host)) {
      ReplaceCurrentView(this);
      RefreshLayout();
      for (OoToolbox* toolbox : m_toolboxes)
        for (int i = toolbox->GetPageCount() - 1; i >= 0; --i)
          if (OoToolDialog* page = toolbox->GetPage(i)) page->Notify(OoPropertyKey(kCmdPreferences, 0));
      // A changed setting refits the responses and returns, so the window is not told of the
      // command. Otherwise the command goes on to OnViewCommand, even when the sheet answered
      // false.
      if (OoMathPrefs::GetUseAdjustedModel() != adjustedBefore) {
        SendDocumentNodeChange(1, -1);
        shell->RefitAllResponses();
        return;
      }
    }
  } else if (commandId == kCmdManagePreferences) {
    if (shell != nullptr && shell->ShowManagePreferencesSheet(m_host)) RefreshLayout();
  }
  if (m_window != nullptr) m_window->OnViewCommand(commandId);
}

void OoView::OnUpdateCommand(wxUpdateUIEvent& update) {
  // The window answers first. The base window disables whatever it is asked about, so the two
  // preference commands must be enabled after it, not before.
  if (m_window != nullptr) m_window->OnUpdateViewCommand(update);
  if (update.GetId() == kCmdPreferences || update.GetId() == kCmdManagePreferences) update.Enable(true);
}

void OoView::ForwardUpdateToWindow(wxUpdateUIEvent& update) {
  if (m_window != nullptr) m_window->OnUpdateViewCommand(update);
}

void OoView::ForwardCommandToWindow(int commandId, OoExportStream* stream) {
  if (m_window != nullptr) m_window->ExportCommand(commandId, stream);
}

void OoView::OnCommandWithArgument(int commandId, const OoCommandArgument& argument) {
  // One route is taken: a path wins over a file stream, and a file stream over the export stream.
  // With neither of the first two, ExportCommand runs even if the export stream is null.
  if (!argument.path.empty()) {
    if (m_window != nullptr) m_window->ExportToFile(commandId, argument.path);
    return;
  }
  if (argument.fileStream != nullptr) {
    if (m_window != nullptr) m_window->FileCommand(commandId, argument.fileStream);
    return;
  }
  ForwardCommandToWindow(commandId, argument.exportStream);
}

bool OoView::OnViewMessage(int message, void* /*parameter*/) {
  if (message == kViewMsgRecompute) {
    // AfterChange follows only when Recompute answers true, but the message counts as handled
    // either way.
    if (Recompute()) AfterChange();
    return true;
  }
  if (message == kViewMsgPushValues) {
    m_uiManager.PushAll();
    return true;
  }
  if (message == kViewMsgStudySaved) {
    OnStudySaved();
    return true;
  }
  return false;
}

bool OoView::ForwardKeyToWindow(const OoKeyEvent& key) { return m_window != nullptr && m_window->OnKey(key); }

bool OoView::Refresh() {
  RefreshLayout();
  return true;
}

void OoView::HandleCommand(const OoPropertyKey& /*key*/) {}

bool OoView::NeedsRefreshAfter(const OoPropertyKey& key) {
  // OnPreferencesCommand refreshes the layout itself, so its key asks for no second rebuild. The
  // tab strip and the palette commands are left out too; any other key rebuilds the window.
  return key.id != kCmdPreferences && key.id != kCmdPaletteTabStrip && !IsPaletteCommand(key.id);
}

bool OoView::HasPendingEdit() { return m_window != nullptr && m_window->HasPendingEdit(); }

// Without a window nothing can be pending, so the commit succeeds.
bool OoView::CommitPendingEdit(bool ask) { return m_window == nullptr || m_window->CommitPendingEdit(ask); }

bool OoView::CanClose() {
  m_closeAnswer = m_window == nullptr || m_window->CanLeave();
  return m_closeAnswer;
}

bool OoView::EditsDocument() { return m_window != nullptr && m_window->EditsDocument(); }

void OoView::OnStudySaved() {
  if (m_window != nullptr) m_window->OnStudySaved();
}

bool OoView::Deactivate(bool leaving) {
  // Asked before anything is taken down, so a refusal leaves the palettes and the extra menu as
  // they were.
  if (m_window != nullptr && !m_window->CanDeactivate(leaving)) return false;
  HideToolboxes();
  RemoveExtraMenu();
  return true;
}

void OoView::ShowToolboxes(bool /*flag*/) {
  // The empty window gets no palettes, no links and no activation.
  if (dynamic_cast<OoEmptyWindow*>(m_window) != nullptr) return;
  CreateToolboxes();
  std::size_t i = 0;
  for (OoToolbox* toolbox : m_toolboxes) {
    // Palettes already created keep their page and place and do not advance i: with one of them
    // ahead of two new ones, the new ones take saved pages 0 and 1.
    if (toolbox->IsCreated()) continue;
    if (i < m_savedPages.size() && toolbox->GetPageCount() > 0)
      toolbox->SetCurrentPage(static_cast<int>(m_savedPages[i]));
    // Counted before Place, so a palette that cannot be placed still uses up its saved page and
    // those after it get their own.
    ++i;
    if (!toolbox->Place()) continue;
    const auto& positions = RememberedPalettePositions();
    if (const auto found = positions.find(toolbox->GetCommandId()); found != positions.end())
      toolbox->MoveTo(found->second);
    if (m_isPopOut) HidePopOutButtons(*toolbox);
  }
  for (OoToolbox* toolbox : m_toolboxes)
    if (toolbox->IsCreated() && toolbox->IsEnabled() && toolbox->IsVisible()) toolbox->Show();
  // Old links go before LinkValues makes the set again, so none is doubled; the push then fills
  // the new controls.
  m_uiManager.ClearLinks();
  LinkValues();
  m_interfaces.SetListener(this);
  m_uiManager.PushAll();
  if (m_window != nullptr) m_window->Activate();
}

void OoView::BuildMenu() {
  CreateExtraMenu();
  if (m_extraMenu != nullptr) {
    // RebuildWindow may have added the menu already, so it is taken out first and does not become
    // a member twice.
    m_interfaces.RemoveMember(m_extraMenu.get());
    m_interfaces.AddMember(m_extraMenu.get(), true);
  }
  m_viewMenu.Clear();
  AddViewMenuItems(m_viewMenu);
  m_uiManager.PushAll();
}

void OoView::AddViewMenuItems(OoMenu& menu) {
  if (!m_showsBarItems) return;
  menu.AddCommand(kCmdToolbar, "&Toolbar");
  menu.AddCommand(kCmdStatusBar, "&Status Bar");
}

void OoView::AddPopOutAndBarItems(OoMenu& menu) const {
  if (!m_showsBarItems) return;
  menu.AddSeparator();
  menu.AddCommand(kCmdPopOutView, "Pop-Out &View");
  menu.AddSeparator();
  menu.AddCommand(kCmdToolbar, "&Toolbar");
  menu.AddCommand(kCmdStatusBar, "&Status Bar");
}

std::string OoView::GetHelpMessage(int /*index*/) { return "Missing help message."; }

// Hands the palette to the view, which deletes it in RemoveToolbox or the destructor. Its pages
// must exist by now, because only those present at this call join the group.
void OoView::AddToolbox(OoToolbox* toolbox) {
  if (toolbox == nullptr) return;
  m_interfaces.AddMember(toolbox, false);
  toolbox->SetNotifyTarget(&m_interfaces);
  m_toolboxes.push_back(toolbox);
  for (int i = 0; i < toolbox->GetPageCount(); ++i) m_interfaces.AddMember(toolbox->GetPage(i), true);
}

void OoView::LinkValue(const OoPropertyKey& key, const OoLink& link) { m_uiManager.LinkValue(key, link); }

void OoView::SetPopOut(bool popOut) {
  m_isPopOut = popOut;
  // Works one way: a later false clears only m_isPopOut and leaves the two flags below as they
  // are.
  if (popOut) {
    m_showsBarItems = false;
    m_popOutReport = true;
  }
}

void OoView::RebuildWindow(bool show) {
  // The old window is asked for leave, and CanCreateWindow for permission, before anything is
  // destroyed. On a refusal an existing window stays; when there is none, a message window shows
  // the reason.
  if (m_window != nullptr && !m_window->CanLeave()) return;
  std::string reason;
  OoPrintableWindow* made = nullptr;
  bool allowed = false;
  try {
    allowed = CanCreateWindow(reason);
  } catch (const std::exception& error) {
    // A refusal that explains itself: its text is the reason.
    reason = error.what();
  }
  if (allowed) {
    // The old window is gone before CreateWindow runs, so an exception there cannot fall back on
    // it and its text is shown in a message window.
    DestroyWindow();
    try {
      made = CreateWindow();
    } catch (const std::exception& error) {
      made = CreateMessageWindow(error.what(), {}, 2);
    }
  } else if (m_window != nullptr) {
    return;
  } else {
    made = CreateMessageWindow(reason, {}, 2);
  }
  // DestroyWindow took the extra menu away with the old window, so it is made again here.
  if (m_extraMenu == nullptr) {
    CreateExtraMenu();
    if (m_extraMenu != nullptr) m_interfaces.AddMember(m_extraMenu.get(), true);
  }
  m_window = made;
  if (m_window == nullptr) return;
  // Made hidden; shown below when asked.
  OoWindowSpec spec = m_window->GetSpec();
  spec.style &= ~kStyleVisible;
  // Zero is taken as failure: the object is deleted directly and the view is left without a
  // window.
  if (m_window->CreateWnd(&spec) == 0) {
    delete m_window;
    m_window = nullptr;
    return;
  }
  m_windowTag = 0;
  if (show) ShowPeer(m_window, true);
}

void OoView::DestroyWindow() {
  if (m_window == nullptr) return;
  OoPrintableWindow* window = m_window;
  // Both pointers are cleared before Destroy, so a call that comes back to the view meanwhile
  // finds no window.
  m_window = nullptr;
  m_reportGrid = nullptr;
  window->Destroy();
  RemoveExtraMenu();
}

void OoView::RemoveExtraMenu() {
  if (m_extraMenu == nullptr) return;
  // The group and the shell let go of the menu before reset frees it.
  m_interfaces.RemoveMember(m_extraMenu.get());
  if (OoShellServices* shell = GetShellServices()) shell->RemoveViewMenu(m_extraMenu.get());
  m_extraMenu.reset();
}

namespace {

// The window's top-left in the host's client coordinates and the host's
// client size.
struct PanePlace {
  OoPoint topLeft;
  OoSize hostSize;
};

// Goes through screen coordinates, so the result holds even when the host is not the window's
// direct parent. Without a host the position stays in screen coordinates and the size is 0 by 0.
PanePlace PlaceInHost(OoWnd& window, wxWindow* host) {
  PanePlace place{{0, 0}, {0, 0}};
  if (wxWindow* peer = window.GetPeer()) {
    wxPoint screen = peer->GetScreenPosition();
    if (host != nullptr) screen = host->ScreenToClient(screen);
    place.topLeft = OoPoint{screen.x, screen.y};
  }
  if (host != nullptr) {
    const wxSize size = host->GetClientSize();
    place.hostSize = OoSize{size.x, size.y};
  }
  return place;
}

// Fills the host from the window's top-left to the far corner. With a host of 800 by 600 and a
// top-left of 10, 20, AdjustSize is offered 790 by 580; if it keeps that, the bounds are 10, 20,
// 800, 600.
void PlaceWindow(OoPrintableWindow& window, const PanePlace& place, bool repaint) {
  const OoSize size =
      window.AdjustSize(OoSize{place.hostSize.width - place.topLeft.x, place.hostSize.height - place.topLeft.y});
  window.SetBounds(
      OoRect{place.topLeft.x, place.topLeft.y, place.topLeft.x + size.width, place.topLeft.y + size.height}, repaint);
}

}  // namespace

bool OoView::RefreshLayout() {
  if (m_window == nullptr) return true;
  // Read while the old window still exists, because the new one takes over its position.
  const PanePlace place = PlaceInHost(*m_window, m_host);
  if (!m_window->CanLeave()) return false;
  // Redrawing stops on the host for the length of the rebuild.
  const bool freeze = !m_window->RedrawsDuringRebuild() && m_host != nullptr;
  if (freeze) m_host->Freeze();
  DestroyWindow();
  // With m_window already null, RebuildWindow does not ask for leave again, and a refusal gives a
  // message window. The new window stays hidden until it has been placed.
  RebuildWindow(false);
  if (m_window != nullptr) {
    PlaceWindow(*m_window, place, false);
    ShowPeer(m_window, true);
  }
  // Uses the answer kept from the old window, so that Freeze and Thaw pair up; the new window may
  // answer differently or be missing.
  if (freeze) m_host->Thaw();
  return true;
}

bool OoView::LayoutWindow() {
  if (m_window == nullptr) return true;
  PlaceWindow(*m_window, PlaceInHost(*m_window, m_host), true);
  return true;
}

void OoView::SetWindowBounds(const OoRect& rect, bool repaint) {
  if (m_window == nullptr) return;
  // Only the size can be adjusted; the top-left corner stays where the caller put it.
  const OoSize size = m_window->AdjustSize(OoSize{rect.right - rect.left, rect.bottom - rect.top});
  m_window->SetBounds(OoRect{rect.left, rect.top, rect.left + size.width, rect.top + size.height}, repaint);
}

void OoView::ShowWindow(int showCommand) {
  if (m_window == nullptr || m_window->GetPeer() == nullptr) return;
  m_window->GetPeer()->Show(showCommand != 0);
  m_window->GetPeer()->Refresh(true);
}

OoMessageWindow* OoView::CreateMessageWindow(const std::string& message, const std::string& heading, int alignment) {
  return new OoMessageWindow(m_host, message, heading, alignment);
}

void OoView::SetReportSectionRows(std::vector<int> rows) {
  // Rows given while there is no report grid are dropped. DestroyWindow clears the grid, so they
  // must be given again after a rebuild.
  if (m_reportGrid != nullptr) m_reportGrid->SetSectionStarts(rows);
}

void OoView::DeleteView(OoView* view) {
  if (view == nullptr) return;
  // Palettes and window go while the view is still whole, since both steps use its members. The
  // frame is looked up before the delete for the same reason.
  view->HideToolboxes();
  view->DestroyWindow();
  wxWindow* frame = view->m_isPopOut && view->m_host != nullptr ? view->m_host->GetParent() : nullptr;
  // Deleting through the base runs OoView's destructor only if LListener's is virtual, so that
  // must stay so.
  delete static_cast<LListener*>(view);
  // A top-level window is destroyed only at the next idle time; until then
  // its handlers must not reach the copy just deleted (a size event would).
  if (frame != nullptr) {
    frame->SetEvtHandlerEnabled(false);
    frame->Destroy();
  }
}

OoErrorMessageView* OoView::CreateErrorMessageView(std::string text) { return new OoErrorMessageView(std::move(text)); }

// With the flag off, neither AddViewMenuItems nor AddPopOutAndBarItems adds anything to a menu.
OoEmptyView::OoEmptyView() { SetShowsBarItems(false); }

OoPrintableWindow* OoEmptyView::CreateWindow() { return new OoEmptyWindow(GetHostPane(), kEmptyViewText); }

OoPrintableWindow* OoErrorMessageView::CreateWindow() { return new OoEmptyWindow(GetHostPane(), m_text); }

OoEmptyWindow::OoEmptyWindow(wxWindow* parent, std::string text)
    : OoPrintableWindow(parent, "OoEmptyWindow"), m_text(std::move(text)) {}

namespace {

OoRect ClientRectOf(OoWnd& window) {
  // Without a peer there is no size to ask for, so the rectangle is empty.
  if (window.GetPeer() == nullptr) return OoRect{0, 0, 0, 0};
  const wxSize size = window.GetPeer()->GetClientSize();
  return OoRect{0, 0, size.x, size.y};
}

}  // namespace

void OoEmptyWindow::Draw(OoDC& dc) {
  if (!dc.HasBackEnd()) return;
  const OoRect client = ClientRectOf(*this);
  DCImp& imp = dc.BackEnd();
  imp.FillRect(client, SystemColor(kSysColorButtonFace));
  dc.SetFont(GetControlFont());
  imp.SetTextColor(SystemColor(kSysColorButtonText));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.DrawText(m_text, client, false);
}

OoMessageWindow::OoMessageWindow(wxWindow* parent, std::string message, std::string heading, int alignment)
    : OoPrintableWindow(parent, "OoMessageWindow"),
      m_message(std::move(message)),
      m_heading(std::move(heading)),
      m_alignment(alignment) {}

void OoMessageWindow::Draw(OoDC& dc) {
  if (!dc.HasBackEnd()) return;
  const OoRect client = ClientRectOf(*this);
  DCImp& imp = dc.BackEnd();
  const OoShellServices* shell = GetShellServices();
  // The shell's bitmap serves as the background; the plain fill is used only without a shell or
  // when it draws none.
  if (shell == nullptr || !const_cast<OoShellServices*>(shell)->DrawStartupBitmap(dc, client))
    imp.FillRect(client, SystemColor(kSysColorButtonFace));
  OoFontSpec font = GetControlFont();
  // Half as high again in whole numbers: 13 becomes 19.
  font.SetCharHeight(font.GetCharHeight() * 3 / 2);
  dc.SetFont(font);
  imp.SetTextColor(SystemColor(kSysColorButtonText));
  // Measured after SetFont, so that the width belongs to the enlarged font.
  const OoSize headingSize = imp.GetRichTextExtent(m_heading);
  dc.SetTextAlign(m_alignment, kAlignMiddle);
  // The returned rectangle places the heading, centred over the message and ending at its top. For
  // a body from 100 to 300 and a heading 120 wide, left is 200 - 60 = 140.
  const OoRect body = imp.DrawTextCalcRect(m_message, client);
  const int left = (body.left + body.right) / 2 - headingSize.width / 2;
  dc.SetTextAlign(kAlignLeft, kAlignMiddle);
  imp.DrawRichText(m_heading, OoRect{left, body.top - headingSize.height, left + headingSize.width, body.top});
  // The context is left centred, whatever m_alignment was.
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
}
