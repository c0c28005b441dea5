/*
 * Runs one tab control over two kinds of window: the toolkit's notebook, or a strip that paints
 * and hit-tests its own tabs. The strip holds no titles, sizes or selection; it asks its owner for
 * them while painting and on mouse events, and hands clicks back through SelectTab. Painting and
 * hit testing both start from GetTabRect, so what is drawn and what is clicked agree. The
 * selection lives in the notebook when there is one and in m_selected otherwise, and the methods
 * tell the cases apart by the type of the peer.
 */
#include "ui/toolkit/controls/OoTabControl.h"

#include "foundation/text/StringUtils.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// The room around a drawn tab's icon and label.
constexpr int kTabPadding = 4;
// The strip's first tab starts this far in, and unselected tabs this far down.
constexpr int kStripInset = 2;

// SetSelection sends the notebook's page-changing events and ChangeSelection does not, so notify
// picks between a change the program hears of and a silent one. An index outside the pages changes
// nothing and gives false.
bool Select(wxNotebook& notebook, int index, bool notify) {
  if (index < 0 || index >= static_cast<int>(notebook.GetPageCount())) return false;
  if (notify)
    notebook.SetSelection(static_cast<std::size_t>(index));
  else
    notebook.ChangeSelection(static_cast<std::size_t>(index));
  return true;
}

// The drawn strip's window.
class WxTabStrip : public wxWindow {
 public:
  WxTabStrip(OoTabControl* owner, wxWindow* parent, const wxPoint& pos, const wxSize& size)
      : wxWindow(parent, wxID_ANY, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE), m_owner(owner) {
    // With this style the toolkit does not erase the background, which avoids flicker but obliges
    // OnPaint to fill the whole client area before it draws tabs.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &WxTabStrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &WxTabStrip::OnLeftDown, this);
    Bind(wxEVT_MOTION, &WxTabStrip::OnMotion, this);
    // Back over the strip, the tab under the pointer shows its tip again.
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
      event.Skip();
      m_tipTab = -1;
    });
  }
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  // Loads an icon on first use and keeps it by resource id, so tabs with the same id share one
  // bitmap. A failed load is kept too, as an invalid bitmap, which saves a new attempt at each
  // paint. Null means the tab is drawn without an icon.
  const wxBitmap* IconOf(int index) {
    const std::vector<int>& ids = m_owner->GetImageIds();
    if (index < 0 || index >= static_cast<int>(ids.size())) return nullptr;
    auto found = m_icons.find(ids[index]);
    if (found == m_icons.end()) {
      wxBitmap bitmap;
      const wxIcon icon = LoadIconResource(ids[index]);
      if (icon.IsOk()) bitmap.CopyFromIcon(icon);
      found = m_icons.emplace(ids[index], bitmap).first;
    }
    return found->second.IsOk() ? &found->second : nullptr;
  }

  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(0, 0, client.x, client.y);
    if (m_owner == nullptr) return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    const int selected = m_owner->GetSelectedTab();
    int bottom = 0;
    for (int i = 0; i < m_owner->GetTabCount(); ++i) {
      const OoRect r = m_owner->GetTabRect(i);
      bottom = std::max(bottom, r.bottom);
      const bool current = i == selected;
      // The selected tab stands out: two pixels higher and wider.
      const int top = current ? r.top - kStripInset : r.top;
      // The first tab starts at 2 and is drawn from 1 when selected, and its top moves from 2 to
      // 0, so the raised shape still fits the window. TabAt works with the unwidened rectangle.
      const int left = current ? r.left - 1 : r.left;
      const int right = current ? r.right + 1 : r.right;
      // The selected tab is lit; every tab has a shadowed outline.
      if (current) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(light));
        // The extra row fills y = r.bottom, the row of the base line, so the lit tab runs into the
        // gap left in that line below.
        dc.DrawRectangle(left, top, right - left, r.bottom - top + 1);
      }
      dc.SetPen(wxPen(current ? shadow : light));
      dc.DrawLine(left, r.bottom, left, top + 2);
      dc.DrawLine(left, top + 2, left + 2, top);
      dc.DrawLine(left + 2, top, right - 2, top);
      dc.SetPen(wxPen(shadow));
      dc.DrawLine(right - 2, top + 1, right - 1, top + 2);
      dc.DrawLine(right - 1, top + 2, right - 1, r.bottom);
      int x = r.left + kTabPadding;
      if (const wxBitmap* icon = IconOf(i)) {
        // Centred on the tab's height: in a tab 24 high the 16 pixel icon gets 4 pixels above and
        // 4 below.
        dc.DrawBitmap(*icon, x, r.top + (r.bottom - r.top - kTabIconSize) / 2, true);
        x += kTabIconSize + kTabPadding;
      }
      const wxString label = wxString::FromUTF8(m_owner->GetTitles()[static_cast<std::size_t>(i)]);
      const wxSize extent = dc.GetTextExtent(label);
      // A label too long for its tab is cut before the right padding. The width is held at 0 when
      // icon and padding already fill the tab.
      dc.SetClippingRegion(x, r.top, std::max(0, r.right - kTabPadding - x), r.bottom - r.top);
      dc.DrawText(label, x, r.top + (r.bottom - r.top - extent.y) / 2);
      // Clipping regions of a DC intersect with the one already set, so without this the next
      // tab's label would be cut down to nothing.
      dc.DestroyClippingRegion();
    }
    // The line the tabs stand on, open under the selected one.
    dc.SetPen(wxPen(shadow));
    // With no tab selected the rectangle is all zeros, and the test below then draws the line
    // unbroken.
    const OoRect current = m_owner->GetTabRect(selected);
    if (current.right > current.left) {
      dc.DrawLine(0, bottom, current.left - 1, bottom);
      dc.DrawLine(current.right + 1, bottom, client.x, bottom);
    } else {
      dc.DrawLine(0, bottom, client.x, bottom);
    }
  }

  void OnLeftDown(wxMouseEvent& event) {
    if (m_owner == nullptr) return;
    // The tip goes with the click, so that it does not stay over the page
    // the tab brings up; it comes back over another tab.
    if (GetToolTip() != nullptr) UnsetToolTip();
    const int index = m_owner->TabAt(OoPoint{event.GetX(), event.GetY()});
    if (index >= 0 && index != m_owner->GetSelectedTab()) m_owner->SelectTab(index, true);
  }

  void OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (m_owner == nullptr || (m_owner->GetSpec().style & kTabToolTips) == 0) return;
    const int index = m_owner->TabAt(OoPoint{event.GetX(), event.GetY()});
    // The tip is set when the pointer enters another tab, not at each move within one.
    if (index == m_tipTab) return;
    m_tipTab = index;
    if (index < 0)
      UnsetToolTip();
    else
      SetToolTip(wxString::FromUTF8(m_owner->GetTitles()[static_cast<std::size_t>(index)]));
  }

  OoTabControl* m_owner;
  std::map<int, wxBitmap> m_icons;
  // The tab whose tip was last set, or -1. A click removes the tip but keeps this index, so
  // further moves over the clicked tab do not bring the tip back.
  int m_tipTab = -1;
};

// The strip's window of its own kind, or null.
WxTabStrip* DrawnStrip(const OoTabControl& control) { return dynamic_cast<WxTabStrip*>(control.GetPeer()); }

}  // namespace

OoTabControl::OoTabControl(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "SysTabControl32";
}

// The style is read when the window is made, so kTabOwnerDrawFixed has to be in the spec before
// that. Setting or clearing it later does not turn one kind of window into the other.
wxWindow* OoTabControl::MakePeer(wxWindow* parent) {
  if (!IsOwnerDrawn()) return OoControl::MakePeer(parent);
  const OoRect& r = GetSpec().rect;
  // A rectangle with its ends swapped gives a size of 0; a negative size such as -1 would mean
  // "default" to the toolkit.
  auto* window = new WxNativePeer<WxTabStrip>(GetSpec(), this, parent, wxPoint(r.left, r.top),
                                              wxSize(std::max(0, r.right - r.left), std::max(0, r.bottom - r.top)));
  window->TakeOwnership(this);
  return window;
}

// A repaint is enough here and in the two setters below, as tab widths are worked out anew on each
// request. The strip's icon cache goes by id, so a new list leaves it valid.
void OoTabControl::SetImageIds(std::vector<int> iconIds) {
  m_iconIds = std::move(iconIds);
  if (GetPeer() != nullptr) GetPeer()->Refresh();
}

void OoTabControl::SetMinTabWidth(int width) {
  m_minTabWidth = std::max(0, width);
  if (GetPeer() != nullptr) GetPeer()->Refresh();
}

void OoTabControl::SetItemSize(const OoSize& size) {
  m_itemSize = size;
  if (GetPeer() != nullptr) GetPeer()->Refresh();
}

// The largest of the content, the minimum width and the item width. A tab with an icon and a 40
// pixel label needs 8 + 20 + 40 = 68, and a minimum of 80 makes it 80. Without a window the label
// cannot be measured and counts as 0.
int OoTabControl::TabWidthOf(int index) const {
  int width = 2 * kTabPadding;
  if (index >= 0 && index < static_cast<int>(m_iconIds.size())) width += kTabIconSize + kTabPadding;
  if (wxWindow* peer = GetPeer(); peer != nullptr && index >= 0 && index < GetTabCount())
    width += peer->GetTextExtent(wxString::FromUTF8(m_titles[static_cast<std::size_t>(index)])).x;
  return std::max({width, m_minTabWidth, m_itemSize.width});
}

// Tabs lie side by side without gaps. With widths 60 and 80 and an item height of 20, tab 1 runs
// from 2 + 60 = 62 to 142 and from 2 down to 22. An item height of 0 or less is replaced by the
// font's height plus padding.
OoRect OoTabControl::GetTabRect(int index) const {
  if (index < 0 || index >= GetTabCount()) return OoRect{0, 0, 0, 0};
  int left = kStripInset;
  for (int i = 0; i < index; ++i) left += TabWidthOf(i);
  int height = m_itemSize.height;
  if (height <= 0 && GetPeer() != nullptr) height = GetPeer()->GetCharHeight() + 2 * kTabPadding;
  return OoRect{left, kStripInset, left + TabWidthOf(index), kStripInset + height};
}

int OoTabControl::TabAt(const OoPoint& point) const {
  for (int i = 0; i < GetTabCount(); ++i) {
    const OoRect r = GetTabRect(i);
    // The right edge belongs to the next tab, so a point never matches two. The test starts at y 0
    // instead of r.top because the selected tab is raised to the upper edge.
    if (point.x >= r.left && point.x < r.right && point.y >= 0 && point.y < r.bottom) return i;
  }
  return -1;
}

int OoTabControl::GetSelectedTab() const {
  if (auto* notebook = dynamic_cast<wxNotebook*>(GetPeer())) return notebook->GetSelection();
  return m_selected;
}

void OoTabControl::SelectTab(int index, bool notify) {
  // A notebook sends its own events, so the parent is not told from here.
  if (auto* notebook = dynamic_cast<wxNotebook*>(GetPeer())) {
    Select(*notebook, index, notify);
    return;
  }
  if (index < 0 || index >= GetTabCount()) return;
  auto* parent = GetPeer() != nullptr ? dynamic_cast<OoWindow*>(OoWnd::FromPeer(GetPeer()->GetParent())) : nullptr;
  // Sent before m_selected changes: a parent that asks for the selected tab while handling it
  // still gets the old one. The second notification goes out when selection and value cache both
  // hold the new tab.
  if (notify && parent != nullptr) parent->RouteNotify(GetControlId(), kNotifyTabSelChanging);
  m_selected = index;
  ValueCache() = static_cast<std::int32_t>(index);
  if (GetPeer() != nullptr) GetPeer()->Refresh();
  if (notify && parent != nullptr) parent->RouteNotify(GetControlId(), kNotifyTabSelChange);
}

bool OoTabControl::ReadFromWindow() {
  if (DrawnStrip(*this) != nullptr) {
    ValueCache() = static_cast<std::int32_t>(m_selected);
    return true;
  }
  auto* notebook = dynamic_cast<wxNotebook*>(GetPeer());
  if (notebook == nullptr) return false;
  ValueCache() = static_cast<std::int32_t>(notebook->GetSelection());
  return true;
}

bool OoTabControl::WriteToWindow() {
  if (DrawnStrip(*this) != nullptr) {
    // Silent, so that writing the cached value to the window is not reported to the parent as a
    // change.
    SelectTab(GetValueCache().ToInt(), false);
    return true;
  }
  auto* notebook = dynamic_cast<wxNotebook*>(GetPeer());
  if (notebook == nullptr) return false;
  Select(*notebook, GetValueCache().ToInt(), false);
  return true;
}

bool OoTabControl::SetValue(const OoPropertyKey& key, const OoValue& value) {
  auto* notebook = dynamic_cast<wxNotebook*>(GetPeer());
  if (key.tag == 0 && key.id == PropertyTag("stng")) return true;
  if (key.tag == 0 && key.id == PropertyTag("list")) {
    const std::string text = value.ToString();
    // The same text again leaves the pages and the selection as they are.
    if (text == m_listText) return true;
    m_listText = text;
    m_titles = text.empty() ? std::vector<std::string>() : SplitItemList(text);
    // Two steps that keep the selection valid: with tab 2 selected, a new list of two titles first
    // gives -1 and then 0. An empty list ends at -1.
    if (m_selected >= GetTabCount()) m_selected = -1;
    if (m_selected < 0 && GetTabCount() > 0) m_selected = 0;
    if (DrawnStrip(*this) != nullptr) {
      GetPeer()->Refresh();
      return true;
    }
    if (notebook == nullptr) return true;
    // Destroys the old pages with their panels; the new panels are children of the notebook, which
    // deletes them in turn.
    notebook->DeleteAllPages();
    int index = 0;
    for (const std::string& item : m_titles) {
      // Tabs beyond the image list go without an image: with 3 images and 5 titles, tabs 3 and 4
      // get none.
      const int image = index < notebook->GetImageCount() ? index : wxNOT_FOUND;
      notebook->InsertPage(static_cast<std::size_t>(index), new wxPanel(notebook), wxString::FromUTF8(item), false,
                           image);
      ++index;
    }
    return true;
  }
  // The value itself, set with notification, unlike WriteToWindow. A drawn strip refuses an index
  // out of range with false; a notebook ignores it and the call still gives true.
  if (key.tag == 0 && key.id == 0) {
    if (DrawnStrip(*this) != nullptr) {
      if (value.ToInt() < 0 || value.ToInt() >= GetTabCount()) return false;
      SelectTab(value.ToInt(), true);
      return true;
    }
    if (notebook == nullptr) return false;
    Select(*notebook, value.ToInt(), true);
    return true;
  }
  return OoControl::SetValue(key, value);
}

bool OoTabControl::GetValue(const OoPropertyKey& key, OoValue& value) {
  auto* notebook = dynamic_cast<wxNotebook*>(GetPeer());
  // Answered with true, but value is left as it was.
  if (key.tag == 0 && key.id == PropertyTag("stng")) return true;
  // The list cannot be read as a value; GetListText returns it.
  if (key.tag == 0 && key.id == PropertyTag("list")) return false;
  if (key.tag == 0 && key.id == 0) {
    if (DrawnStrip(*this) != nullptr) {
      value = static_cast<std::int32_t>(m_selected);
      return true;
    }
    if (notebook == nullptr) return false;
    value = static_cast<std::int32_t>(notebook->GetSelection());
    return true;
  }
  return OoControl::GetValue(key, value);
}
