/*
 * Keeps an item list's texts and client data in two parallel vectors and lets the toolkit's
 * virtual list show them. Insertions, deletions and clearing change both vectors together and then
 * pass on the new count; the virtual list calls back for the height and the drawing of its rows.
 */
#include "ui/toolkit/wx/WxItemListBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include <iterator>

namespace {

// The blank above and below an item's text, as the desktop's lists leave.
constexpr int kItemPadding = 1;
// The blank before an item's text.
constexpr int kTextIndent = 2;

}  // namespace

WxItemListBox::WxItemListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  Create(parent, id, pos, size, style);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
}

wxString WxItemListBox::GetString(unsigned int n) const { return n < m_items.size() ? m_items[n] : wxString(); }

void WxItemListBox::SetString(unsigned int n, const wxString& text) {
  if (n >= m_items.size()) return;
  m_items[n] = text;
  RefreshRow(n);
}

int WxItemListBox::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                                 wxClientDataType type) {
  const unsigned int count = static_cast<unsigned int>(items.GetCount());
  for (unsigned int k = 0; k < count; ++k) {
    m_items.insert(std::next(m_items.begin(), pos + k), items[k]);
    // The slot must exist before the client data is assigned, because that assignment writes
    // m_data at this index.
    m_data.insert(std::next(m_data.begin(), pos + k), nullptr);
    AssignNewItemClientData(pos + k, clientData, k, type);
  }
  UpdateCount();
  // The index of the last new item: two items inserted at 3 lie at 3 and 4, and 4 is returned.
  return static_cast<int>(pos + count) - 1;
}

void WxItemListBox::DoClear() {
  m_items.clear();
  m_data.clear();
  UpdateCount();
}

void WxItemListBox::DoDeleteOneItem(unsigned int n) {
  m_items.erase(std::next(m_items.begin(), n));
  m_data.erase(std::next(m_data.begin(), n));
  UpdateCount();
}

// Must follow each change of length, or the virtual list would ask for rows by a stale count.
void WxItemListBox::UpdateCount() {
  wxVListBox::SetItemCount(m_items.size());
  RefreshAll();
}

void WxItemListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= m_items.size()) return;
  wxColour colour = GetForegroundColour();
  // Disabled wins over selected.
  if (!IsEnabled())
    colour = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  else if (IsSelected(n))
    colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  dc.SetFont(GetFont());
  dc.SetTextForeground(colour);
  dc.DrawText(m_items[n], rect.x + kTextIndent, rect.y + kItemPadding);
}

wxCoord WxItemListBox::OnMeasureItem(size_t) const { return GetCharHeight() + 2 * kItemPadding; }

void WxItemListBox::InitEvent(wxCommandEvent& event, int n) {
  // An index outside the list, such as -1 for no selection, leaves the event's text alone.
  if (n >= 0 && static_cast<std::size_t>(n) < m_items.size()) event.SetString(m_items[static_cast<std::size_t>(n)]);
  wxVListBox::InitEvent(event, n);
}
