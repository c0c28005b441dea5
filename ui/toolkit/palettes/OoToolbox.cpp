#include "ui/toolkit/palettes/OoToolbox.h"

#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/VirtualKeys.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/windows/InputState.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/minifram.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#ifdef VQ10_HAVE_GTK
#include <gtk/gtk.h>
#endif

namespace {

// Messages a palette broadcasts for the arrow keys.
constexpr std::uint16_t kMsgPaletteLeft = 1010;
constexpr std::uint16_t kMsgPaletteRight = 1009;
constexpr int kTabWidth = 35;
constexpr int kFirstPageMenuCommand = 1000;
constexpr int kLastPageMenuCommand = 1041;

struct PlacementRow {
  std::initializer_list<int> ids;
  int dx;
  int dy;
};

// The start offsets from the host's left and bottom edges by command id.
const PlacementRow kPlacements[] = {
    {{32001, 32002, 32008}, -150, -230},
    {{32005, 32012, 32019}, 4, -400},
    {{32009, 32016, 32017, 32018, 32020}, 4, -470},
    {{32010}, -150, -280},
    {{32011}, -150, -495},
    {{32013}, -150, -320},
    {{32015}, -150, -500},
    {{32024}, -145, -493},
    {{32025}, 0, -230},
};

// Every palette alive, so that one shown is kept clear of the others.
std::vector<OoToolbox*>& LivePalettes() {
  static std::vector<OoToolbox*> palettes;
  return palettes;
}

bool Overlap(const OoRect& a, const OoRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

OoRect Moved(const OoRect& r, int x, int y) { return OoRect{x, y, x + r.right - r.left, y + r.bottom - r.top}; }

// The first shown palette the rectangle covers; null when it covers none.
const OoRect* FirstCovered(const OoRect& r, const std::vector<OoRect>& shown) {
  for (const OoRect& other : shown)
    if (Overlap(r, other)) return &other;
  return nullptr;
}

// The rectangle moved down below a palette it covers, or right of it when
// below would leave the screen, until it covers none (or cannot be cleared).
OoRect ClearOf(OoRect r, const std::vector<OoRect>& shown, const OoRect& screen) {
  for (std::size_t step = 0; step <= 2 * shown.size(); ++step) {
    const OoRect* covered = FirstCovered(r, shown);
    if (covered == nullptr) break;
    const OoRect below = Moved(r, r.left, covered->bottom);
    r = below.bottom <= screen.bottom ? below : Moved(r, covered->right, r.top);
  }
  return r;
}

bool Inside(const OoRect& r, const OoRect& screen) {
  return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom;
}

// The rectangle moved off the rectangles it must not cover (the navigation
// tree, the menu bar), each time by the least move right, down, left or up
// that keeps it whole on the screen, clear of all of them where one is.
OoRect KeptOutOf(OoRect r, const std::vector<OoRect>& keepOut, const OoRect& screen) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  for (std::size_t step = 0; step <= 2 * keepOut.size(); ++step) {
    const OoRect* covered = FirstCovered(r, keepOut);
    if (covered == nullptr) break;
    const OoRect moves[] = {Moved(r, covered->right, r.top), Moved(r, r.left, covered->bottom),
                            Moved(r, covered->left - width, r.top), Moved(r, r.left, covered->top - height)};
    const OoRect* best = nullptr;
    bool bestClear = false;
    int bestDistance = 0;
    for (const OoRect& move : moves) {
      if (!Inside(move, screen)) continue;
      const bool clear = FirstCovered(move, keepOut) == nullptr;
      const int distance = std::abs(move.left - r.left) + std::abs(move.top - r.top);
      if (best == nullptr || (clear && !bestClear) || (clear == bestClear && distance < bestDistance)) {
        best = &move;
        bestClear = clear;
        bestDistance = distance;
      }
    }
    if (best == nullptr) break;
    r = *best;
  }
  return r;
}

// The rectangles no palette may cover, as the shell gives them.
std::vector<OoRect> PaletteKeepOutRects() {
  OoShellServices* shell = GetShellServices();
  return shell != nullptr ? shell->GetPaletteKeepOutRects() : std::vector<OoRect>{};
}

// What a palette should leave clear where it can, as the shell gives it.
std::vector<OoRect> PaletteAvoidRects() {
  OoShellServices* shell = GetShellServices();
  return shell != nullptr ? shell->GetPaletteAvoidRects() : std::vector<OoRect>{};
}

long long OverlapArea(const OoRect& a, const std::vector<OoRect>& rects) {
  long long area = 0;
  for (const OoRect& b : rects) {
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    if (w > 0 && h > 0) area += w * h;
  }
  return area;
}

// The rectangle moved, when it covers any of the rectangles to avoid, to
// the nearest place on the screen beside their edges (or the screen's) that
// covers none of them, clear of the ones it must never cover; where no
// place clears them all, the one that covers the least of them.
OoRect Avoided(const OoRect& r, const std::vector<OoRect>& never, const std::vector<OoRect>& avoid,
               const OoRect& screen) {
  const long long now = OverlapArea(r, avoid);
  if (now == 0) return r;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  std::vector<int> xs{r.left, screen.left, screen.right - width};
  std::vector<int> ys{r.top, screen.top, screen.bottom - height};
  for (const std::vector<OoRect>* rects : {&never, &avoid})
    for (const OoRect& o : *rects) {
      xs.push_back(o.right);
      xs.push_back(o.left - width);
      ys.push_back(o.bottom);
      ys.push_back(o.top - height);
    }
  OoRect best = r;
  long long bestArea = now;
  long long bestDistance = 0;
  for (const int x : xs)
    for (const int y : ys) {
      const OoRect move = Moved(r, x, y);
      if (!Inside(move, screen) || FirstCovered(move, never) != nullptr) continue;
      const long long area = OverlapArea(move, avoid);
      const long long distance =
          std::llabs(static_cast<long long>(x) - r.left) + std::llabs(static_cast<long long>(y) - r.top);
      if (area < bestArea || (area == bestArea && area < now && distance < bestDistance)) {
        best = move;
        bestArea = area;
        bestDistance = distance;
      }
    }
  return best;
}

OoSize WindowSize(wxWindow* window) {
  const wxSize size = window->GetSize();
  return OoSize{size.x, size.y};
}

OoSize ClientSize(wxWindow* window) {
  const wxSize size = window->GetClientSize();
  return OoSize{size.x, size.y};
}

// The size the toolkit lays the strip's tabs out in: every tab side by side,
// at the smallest height; (0, 0) where it cannot say.
OoSize TabStripMinimum(wxWindow* strip) {
#ifdef VQ10_HAVE_GTK
  if (strip == nullptr || strip->GetHandle() == nullptr) return OoSize{0, 0};
  int width = 0;
  int height = 0;
  int scrolling = 0;
  gtk_widget_get_preferred_width(strip->GetHandle(), &scrolling, &width);
  gtk_widget_get_preferred_height(strip->GetHandle(), &height, nullptr);
  return OoSize{width, height};
#else
  (void)strip;
  return OoSize{0, 0};
#endif
}

}  // namespace

// ---- the host's size

// Until it is moved, a palette keeps its place by the host's laid-out
// rectangle: a host still being laid out when the palette is made (the main
// frame of a study opened from the command line, maximized after its
// palettes are made) has not got its size yet.
class OoToolboxHostWatch : public wxEvtHandler {
 public:
  OoToolboxHostWatch(OoToolbox& toolbox, wxWindow& host) : m_toolbox(toolbox), m_host(&host) {
    host.Bind(wxEVT_SIZE, &OoToolboxHostWatch::OnHostSize, this);
  }
  ~OoToolboxHostWatch() override {
    if (m_host.get() != nullptr) m_host->Unbind(wxEVT_SIZE, &OoToolboxHostWatch::OnHostSize, this);
  }
  OoToolboxHostWatch(const OoToolboxHostWatch&) = delete;
  OoToolboxHostWatch& operator=(const OoToolboxHostWatch&) = delete;

 private:
  void OnHostSize(wxSizeEvent& event) {
    event.Skip();
    m_toolbox.FollowHost();
    // Under a window manager the frame's other panes (the navigation tree)
    // may get their sizes only after the host's: once they have, again.
    OoToolbox::FollowHostsSoon();
  }
  OoToolbox& m_toolbox;
  wxWeakRef<wxWindow> m_host;
};

// ---- tool pages

OoToolDialog::OoToolDialog(wxWindow* parent, int id) : OoDialog(parent, id) {}

void OoToolDialog::SetMargins(int left, int top, int right, int bottom) {
  margins[0] = left;
  margins[1] = top;
  margins[2] = right;
  margins[3] = bottom;
}

bool OoToolDialog::CreatePage(wxWindow* parent) {
  SetOwner(parent);
  if (!CreateModeless()) return false;
  if (wxWindow* window = GetWindow()) window->Hide();
  return GetWindow() != nullptr;
}

void OoToolDialog::OnOKCommand() {
  wxWindow* focus = wxWindow::FindFocus();
  for (OoWnd* control : controls)
    if (control->GetPeer() != nullptr && control->GetPeer() == focus) {
      Notify(OoPropertyKey(control->GetControlId(), 0));
      return;
    }
}

// ---- palettes

OoToolbox::OoToolbox(wxWindow* parent, int commandId, std::string title, bool resizable)
    : m_self(std::make_shared<OoToolbox*>(this)),
      m_parent(parent),
      m_title(std::move(title)),
      m_resizable(resizable),
      m_commandId(commandId) {
  LivePalettes().push_back(this);
  // A palette made for a pop-out copy names its pop-out.
  if (const int number = GetCloningPopOutNumber(); number > 0) m_title += " " + std::to_string(number);
}

OoToolbox::~OoToolbox() {
  // The frame's handlers see the palette no more.
  *m_self = nullptr;
  std::erase(LivePalettes(), this);
  m_hostWatch.reset();
  if (m_created) {
    // The client and its pages go at once, the frame when the toolkit is idle.
    if (m_client != nullptr) m_client->Destroy();
    if (m_frame != nullptr) {
      m_frame->Hide();
      m_frame->Destroy();
    }
    return;
  }
  for (OoToolDialog* page : m_pages) delete page;
}

void OoToolbox::AddPage(OoToolDialog* page, std::string title) {
  if (page == nullptr) return;
  m_pages.push_back(page);
  if (!title.empty()) m_pageTitles.push_back(std::move(title));
  if (m_currentPage < 0) m_currentPage = 0;
}

OoToolDialog* OoToolbox::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return m_pages[static_cast<std::size_t>(index)];
}

void OoToolbox::SetCurrentPage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  m_currentPage = index;
}

OoPoint OoToolbox::GetScreenPosition() const {
  if (m_frame == nullptr) return OoPoint{0, 0};
  const wxPoint position = m_frame->GetPosition();
  return OoPoint{position.x, position.y};
}

void OoToolbox::MoveTo(const OoPoint& screenPoint) {
  m_followsHost = false;
  OoPoint at = ClampToScreen(screenPoint);
  if (m_frame == nullptr) return;
  // A remembered place too stays off the tree and the menu bar.
  const wxSize size = m_frame->GetSize();
  const OoRect kept =
      KeptOutOf(OoRect{at.x, at.y, at.x + size.x, at.y + size.y}, PaletteKeepOutRects(), GetVirtualScreenRect());
  at = OoPoint{kept.left, kept.top};
  m_frame->Move(at.x, at.y);
}

OoPoint OoToolbox::PlacementFor(int commandId, const OoRect& host) {
  int dx = -150;
  int dy = -400;
  for (const PlacementRow& row : kPlacements)
    if (std::find(row.ids.begin(), row.ids.end(), commandId) != row.ids.end()) {
      dx = row.dx;
      dy = row.dy;
    }
  return ClampToScreen(OoPoint{host.left + dx, host.bottom + dy});
}

OoPoint OoToolbox::ClampToScreen(OoPoint at) {
  const OoRect screen = GetVirtualScreenRect();
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  if (at.x < screen.left) at.x = screen.left + 5;
  if (at.y < screen.top + 20) at.y = screen.top + 75;
  if (at.x > width - 20) at.x = width - 75;
  if (at.y > height - 20) at.y = height - 75;
  return at;
}

OoPoint OoToolbox::ReckonPlace() const {
  // The host of a pop-out copy is not on the screen yet: its place is
  // reckoned from its frame's.
  const OoRect host = m_parent != nullptr ? ScreenRectOf(m_parent) : OoRect{0, 0, 0, 0};
  const OoPoint at = PlacementFor(m_commandId, host);
  const wxSize size = m_frame != nullptr ? m_frame->GetSize() : wxSize(kPaletteStartWidth, kPaletteStartHeight);
  const OoRect screen = GetVirtualScreenRect();
  const std::vector<OoRect> keepOut = PaletteKeepOutRects();
  const OoRect kept = KeptOutOf(OoRect{at.x, at.y, at.x + size.x, at.y + size.y}, keepOut, screen);
  if (m_frame == nullptr) {
    const OoRect avoided = Avoided(kept, keepOut, PaletteAvoidRects(), screen);
    return OoPoint{avoided.left, avoided.top};
  }
  std::vector<OoRect> shown;
  for (const OoToolbox* other : LivePalettes())
    if (other != this && other->m_visible && other->m_frame != nullptr && other->m_frame->IsShown()) {
      const wxRect r = other->m_frame->GetRect();
      shown.push_back(OoRect{r.x, r.y, r.x + r.width, r.y + r.height});
    }
  // Moving down or right off the other palettes can bring it back over the
  // tree only from above it: kept out once more.
  const OoRect cleared = KeptOutOf(ClearOf(kept, shown, screen), keepOut, screen);
  // Then off the view's graphs where there is room, never onto the tree,
  // the menu bar or another palette.
  std::vector<OoRect> never = keepOut;
  never.insert(never.end(), shown.begin(), shown.end());
  const OoRect avoided = Avoided(cleared, never, PaletteAvoidRects(), screen);
  return OoPoint{avoided.left, avoided.top};
}

bool OoToolbox::FollowsHost() const { return m_followsHost && m_frame != nullptr && GetScreenPosition() == m_placedAt; }

void OoToolbox::FollowHost() {
  // A palette moved by the user keeps its place.
  if (!FollowsHost()) {
    m_followsHost = false;
    return;
  }
  const OoPoint at = ReckonPlace();
  if (at == m_placedAt) return;
  m_frame->Move(at.x, at.y);
  m_placedAt = at;
}

void OoToolbox::FollowHostsSoon() {
  if (wxTheApp == nullptr) return;
  // Palettes made or gone meanwhile are those of the list then.
  wxTheApp->CallAfter([] {
    const std::vector<OoToolbox*> palettes = LivePalettes();
    for (OoToolbox* palette : palettes)
      if (std::find(LivePalettes().begin(), LivePalettes().end(), palette) != LivePalettes().end() &&
          palette->m_visible)
        palette->FollowHost();
  });
}

bool OoToolbox::Place() {
  if (m_created) return true;
  const OoPoint at = ReckonPlace();
  long style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW;
  if (m_resizable) style |= wxRESIZE_BORDER;
  auto* frame = new wxMiniFrame(m_parent, wxID_ANY, wxString::FromUTF8(m_title), wxPoint(at.x, at.y),
                                wxSize(kPaletteStartWidth, kPaletteStartHeight), style);
  m_frame = frame;
  std::shared_ptr<OoToolbox*> self = m_self;
  frame->Bind(wxEVT_DESTROY, [self, frame](wxWindowDestroyEvent& event) {
    event.Skip();
    if (*self != nullptr && event.GetEventObject() == frame) (*self)->m_frame = nullptr;
  });
  frame->Bind(wxEVT_CLOSE_WINDOW, [self](wxCloseEvent& event) {
    if (*self == nullptr || !event.CanVeto()) {
      event.Skip();
      return;
    }
    event.Veto();
    (*self)->OnClose();
  });
  if (m_parent != nullptr) m_hostWatch = std::make_unique<OoToolboxHostWatch>(*this, *m_parent);
  frame->Bind(wxEVT_SIZE, [self](wxSizeEvent& event) {
    event.Skip();
    OoToolbox* toolbox = *self;
    if (toolbox != nullptr && toolbox->m_frame != nullptr && toolbox->m_resizable)
      toolbox->OnSize(ClientSize(toolbox->m_frame));
    // A size the window manager gives late changes where the palette fits.
    if (toolbox != nullptr && toolbox->FollowsHost()) FollowHostsSoon();
  });
  frame->Bind(wxEVT_CHAR_HOOK, [self](wxKeyEvent& event) {
    if (*self == nullptr) {
      event.Skip();
      return;
    }
    OoKeyEvent key;
    key.key = Win32KeyCode(event.GetKeyCode());
    key.control = event.ControlDown();
    key.shift = event.ShiftDown();
    if (event.AltDown() && key.key > 32) {
      if (OoShellServices* shell = GetShellServices()) shell->ForwardAltKey(key);
      return;
    }
    if (!(*self)->OnKeyDown(key)) event.Skip();
  });
  frame->Bind(wxEVT_MENU, [self](wxCommandEvent& event) {
    if (*self != nullptr) (*self)->OnMenuCommand(ToCommandId(event.GetId()));
  });
  frame->Bind(
      wxEVT_UPDATE_UI,
      [self](wxUpdateUIEvent& update) {
        if (*self != nullptr) (*self)->OnUpdateMenuCommand(update);
      },
      ToMenuItemId(kFirstPageMenuCommand), ToMenuItemId(kLastPageMenuCommand));
  OoToolDialog* page = GetPage(m_currentPage);
  if (std::shared_ptr<OoMenu> menu = page != nullptr ? page->GetPageMenu() : nullptr) {
    auto* bar = new wxMenuBar;
    bar->Append(menu->CreatePopup(), "&Customize");
    frame->SetMenuBar(bar);
  }
  m_client = new OoToolboxClient(*this, frame);
  OoWindowSpec spec;
  spec.rect = OoRect{0, 0, kPaletteStartWidth, kPaletteStartHeight};
  if (m_client->CreateWnd(&spec) == 0) {
    delete m_client;
    m_client = nullptr;
  }
  m_created = true;
  m_followsHost = true;
  m_placedAt = at;
  return true;
}

void OoToolbox::Show() {
  FollowHost();
  if (m_frame != nullptr) m_frame->Show(true);
  m_visible = true;
  m_showPending = false;
}

void OoToolbox::Hide() {
  if (m_frame != nullptr) m_frame->Show(false);
  m_visible = false;
  m_showPending = false;
}

OoSize OoToolbox::PageAreaSize() const {
  const OoSize tab = m_client != nullptr ? m_client->GetTabSize() : OoSize{0, 0};
  OoSize page{0, 0};
  if (OoToolDialog* current = GetPage(m_currentPage); current != nullptr && current->GetWindow() != nullptr)
    page = WindowSize(current->GetWindow());
  const int tabWidth = std::max(tab.width, m_client != nullptr ? m_client->GetTabMinimumWidth() : 0);
  OoSize area{std::max(tabWidth, page.width), page.height + tab.height};
  if (area.width == 0 && area.height == 0) area = OoSize{100, 100};
  return area;
}

void OoToolbox::ShowCurrentPage() {
  if (m_client == nullptr || m_frame == nullptr) return;
  m_client->FitTabStrip();
  const OoSize area = PageAreaSize();
  const OoSize tab = m_client->GetTabSize();
  if (OoTabControl* strip = m_client->GetTabControl()) {
    strip->SetBounds(OoRect{0, 0, area.width, tab.height}, false);
    if (strip->GetPeer() != nullptr) strip->GetPeer()->Show(true);
    OoValue selected;
    if (strip->GetValue(OoPropertyKey(0, 0), selected) && selected.ToInt() != m_currentPage)
      strip->SetValue(OoPropertyKey(0, 0), OoValue(static_cast<std::int32_t>(m_currentPage)));
  }
  if (OoToolDialog* page = GetPage(m_currentPage); page != nullptr && page->GetWindow() != nullptr) {
    page->GetWindow()->SetSize(0, tab.height, area.width, area.height - tab.height);
    page->GetWindow()->Show(true);
  }
  m_client->SetBounds(OoRect{0, 0, area.width, area.height}, true);
  // The frame is sized whole: on some desktops setting a non-resizable
  // frame's client size only takes effect while it grows.
  const wxSize decoration = m_frame->GetSize() - m_frame->GetClientSize();
  m_frame->SetSize(area.width + decoration.x, area.height + decoration.y);
  m_frame->Refresh();
}

void OoToolbox::SelectPage(int index) {
  if (index < 0 || index >= GetPageCount() || index == m_currentPage) return;
  if (OoToolDialog* page = GetPage(m_currentPage)) {
    if (page->GetWindow() != nullptr) page->GetWindow()->Hide();
    page->CanAcceptOK();
  }
  m_currentPage = index;
  ShowCurrentPage();
}

void OoToolbox::FitToPages() {
  if (m_frame == nullptr || m_client == nullptr) return;
  if (PageAreaSize() == ClientSize(m_frame)) return;
  const wxPoint before = m_frame->GetPosition();
  m_frame->Move(-10000, -10000);
  ShowCurrentPage();
  m_frame->Move(before);
}

bool OoToolbox::HasKey(const OoPropertyKey& key) { return key.id == m_commandId; }

bool OoToolbox::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (key.id != m_commandId) return false;
  value = static_cast<std::int32_t>(key.tag == PropertyTag("enab") ? m_enabled : m_visible);
  return true;
}

bool OoToolbox::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.id != m_commandId) return false;
  const bool on = value.ToInt() != 0;
  if (key.tag == PropertyTag("enab")) {
    m_enabled = on;
    if (m_visible) {
      if (!on)
        Hide();
      else
        m_showPending = false;
    } else if (m_showPending && on) {
      Show();
    }
    return true;
  }
  if (key.tag == PropertyTag("show") || key.tag == 0) {
    if (!on)
      Hide();
    else if (m_enabled)
      Show();
    else
      m_showPending = true;
    return true;
  }
  return false;
}

void OoToolbox::OnClose() {
  Hide();
  if (m_notifyTarget != nullptr) m_notifyTarget->Notify(OoPropertyKey(m_commandId, 0));
}

void OoToolbox::OnSize(const OoSize& client) {
  OoToolDialog* page = GetPage(m_currentPage);
  if (m_client == nullptr || page == nullptr || page->GetWindow() == nullptr) return;
  m_client->SetBounds(OoRect{0, 0, client.width, client.height}, true);
  const int tabHeight = m_client->GetTabSize().height;
  if (OoTabControl* strip = m_client->GetTabControl()) strip->SetBounds(OoRect{0, 0, client.width, tabHeight}, true);
  page->GetWindow()->SetSize(0, tabHeight, client.width, client.height - tabHeight);
  const int* margins = page->GetMargins();
  for (OoWnd* control : page->Controls()) {
    if (control->IsFixedSize() || control->GetPeer() == nullptr) continue;
    const wxPoint at = control->GetPeer()->GetPosition();
    const int width = client.width - margins[2] - at.x;
    const int height = (client.height - tabHeight) - margins[3] - at.y;
    control->SetBounds(OoRect{at.x, at.y, at.x + width, at.y + height}, true);
  }
  page->GetWindow()->Show(true);
}

bool OoToolbox::OnKeyDown(const OoKeyEvent& key) {
  bool taken = false;
  if (key.control)
    if (OoShellServices* shell = GetShellServices()) taken = shell->HandleKey(key);
  if (IsVirtualKeyDown(kKeyLeft))
    Broadcast(kMsgPaletteLeft, nullptr);
  else if (IsVirtualKeyDown(kKeyRight))
    Broadcast(kMsgPaletteRight, nullptr);
  return taken;
}

void OoToolbox::OnMenuCommand(int commandId) {
  if (commandId < kFirstPageMenuCommand || commandId > kLastPageMenuCommand) return;
  OoToolDialog* page = GetPage(m_currentPage);
  // The item's key reaches the menu's listener (the page, as a rule).
  if (std::shared_ptr<OoMenu> menu = page != nullptr ? page->GetPageMenu() : nullptr) menu->OnCommandRange(commandId);
}

void OoToolbox::OnUpdateMenuCommand(wxUpdateUIEvent& update) {
  OoToolDialog* page = GetPage(m_currentPage);
  std::shared_ptr<OoMenu> menu = page != nullptr ? page->GetPageMenu() : nullptr;
  if (menu == nullptr) {
    update.Enable(false);
    return;
  }
  menu->UpdateCommandUI(update);
  update.Enable(true);
}

// ---- the client

OoToolboxClient::OoToolboxClient(OoToolbox& toolbox, wxWindow* frame) : OoWindow(frame), m_toolbox(toolbox) {}

OoToolboxClient::~OoToolboxClient() { m_toolbox.ClientGone(); }

void OoToolboxClient::OnAttached() {
  const auto& titles = m_toolbox.GetPageTitles();
  if (titles.size() >= 2) {
    const int h = GetControlFont().GetCellHeight();
    const int width = kTabWidth * static_cast<int>(titles.size());
    auto* strip =
        dynamic_cast<OoTabControl*>(OoControlFactory::SecondInstance().CreateTabControl(GetPeer(), kPaletteTabStripId));
    OoWindowSpec spec;
    spec.id = kPaletteTabStripId;
    spec.className = "SysTabControl32";
    // Made roomy, so that the tabs are laid out whole; sized once they are in.
    spec.rect = OoRect{0, 0, 4 * width, 4 * (h + 5)};
    spec.style = kStyleChild;
    if (strip != nullptr && strip->CreateWnd(&spec) != 0) {
      std::string list;
      for (std::size_t i = 0; i < titles.size(); ++i) list += (i == 0 ? "" : "|") + titles[i];
      strip->SetValue(OoPropertyKey("list"), OoValue(list));
      m_tabControl = strip;
      m_tabSize = OoSize{width, h + 5};
    } else {
      delete strip;
    }
  }
  for (int i = 0; i < m_toolbox.GetPageCount(); ++i) m_toolbox.GetPage(i)->CreatePage(GetPeer());
  m_toolbox.ShowCurrentPage();
}

void OoToolboxClient::FitTabStrip() {
  if (m_tabControl == nullptr || m_tabControl->GetPeer() == nullptr) return;
  m_tabControl->GetPeer()->Show(true);
  // The toolkit's tabs are taller than a line of the control font: a strip
  // only that high has them cut at the top.
  const OoSize needed = TabStripMinimum(m_tabControl->GetPeer());
  m_tabSize.height = std::max(m_tabSize.height, needed.height);
  m_tabMinimumWidth = needed.width;
}

bool OoToolboxClient::HandlesNotify(int code, int controlId) {
  return (controlId == kPaletteTabStripId && code == kNotifyTabSelChange) || OoWindow::HandlesNotify(code, controlId);
}

void OoToolboxClient::Notify(const OoPropertyKey& key) {
  if (key.id == kPaletteTabStripId && m_tabControl != nullptr) {
    OoValue selected;
    m_tabControl->GetValue(OoPropertyKey(0, 0), selected);
    m_toolbox.SelectPage(selected.ToInt());
    if (OoToolDialog* page = m_toolbox.GetPage(m_toolbox.GetCurrentPage()))
      page->Notify(OoPropertyKey(kPaletteTabStripId, 0));
    return;
  }
  OoWindow::Notify(key);
}

// ---- factories

OoToolbox* CreateToolbox(wxWindow* parent, int commandId, const std::string& title) {
  return new OoToolbox(parent, commandId, title);
}

OoToolbox* CreateToolboxAt(wxWindow* parent, int commandId, const std::string& title, bool resizable) {
  return new OoToolbox(parent, commandId, title, resizable);
}

OoToolbox* CreateToolboxWithPage(wxWindow* parent, int commandId, int templateId, const std::string& title) {
  auto* toolbox = new OoToolbox(parent, commandId, title);
  toolbox->AddPage(new OoToolDialog(parent, templateId), title);
  return toolbox;
}
