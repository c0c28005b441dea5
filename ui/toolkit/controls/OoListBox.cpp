/*
 * Serves one list control over two kinds of peer, wxListBox and WxItemListBox, through their
 * common wxItemContainer interface. The helpers hide whether several items can be selected, so
 * that reading, writing and the "stng" and "list" keys work alike for both. Selecting several
 * items needs a wxListBox, and item rectangles need a WxItemListBox. The texts for "muls" come
 * from m_listText, whose pieces stand in the same order as the rows.
 */
#include "ui/toolkit/controls/OoListBox.h"

#include "ui/toolkit/wx/WxItemListBox.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/listbox.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kNotify = 1;
constexpr std::size_t kItemTextLimit = 256;

// The items of either peer: the desktop's list, or the owner-drawn list
// (one selection).
wxItemContainer* ItemsOf(wxWindow* peer) {
  if (auto* list = dynamic_cast<wxListBox*>(peer)) return list;
  return dynamic_cast<WxItemListBox*>(peer);
}

// Only a wxListBox can have several selections, which is why callers may cast to it once this
// answers true.
bool HasSeveral(const wxItemContainer& items) {
  const auto* list = dynamic_cast<const wxListBox*>(&items);
  return list != nullptr && list->HasMultipleSelection();
}

// GetSelection is meant for single-selection lists; with several allowed, the first entry of
// GetSelections stands for the whole selection.
int SelectedIndex(const wxItemContainer& items) {
  if (!HasSeveral(items)) return items.GetSelection();
  wxArrayInt selected;
  return static_cast<const wxListBox&>(items).GetSelections(selected) > 0 ? selected[0] : wxNOT_FOUND;
}

void SelectOnly(wxItemContainer& items, int index) {
  if (index >= 0 && index < static_cast<int>(items.GetCount())) {
    // In a list with several selections SetSelection adds to what is selected, so the others are
    // cleared first.
    if (HasSeveral(items)) static_cast<wxListBox&>(items).DeselectAll();
    items.SetSelection(index);
  } else {
    items.SetSelection(wxNOT_FOUND);
  }
}

// Sets the selection of the items by a want-it test, touching only those
// that change.
template <class Wanted>
void SelectWhere(wxListBox& list, Wanted wanted) {
  // The test runs exactly once per row, in ascending order, even where nothing changes. The "muls"
  // and "mlsi" tests advance a cursor as they are called and depend on this.
  for (unsigned k = 0; k < list.GetCount(); ++k) {
    const bool select = wanted(static_cast<int>(k));
    if (list.IsSelected(static_cast<int>(k)) != select) list.SetSelection(static_cast<int>(k), select);
  }
}

// A "|"-joined list of decimal indices; false for a piece that is none.
bool ParseIndices(const std::string& text, std::vector<int>& indices) {
  for (const std::string& piece : SplitItemList(text)) {
    char* end = nullptr;
    const long index = std::strtol(piece.c_str(), &end, 10);
    // "1|4" gives 1 and 4, while "1|4x" fails at the x. An empty piece needs its own test, because
    // strtol stops at its terminating zero just as after a good number.
    if (piece.empty() || end == nullptr || *end != '\0') return false;
    indices.push_back(static_cast<int>(index));
  }
  return true;
}

}  // namespace

OoListBox::OoListBox(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "LISTBOX";
  Spec().style |= kNotify;
}

bool OoListBox::ReadFromWindow() {
  wxItemContainer* list = ItemsOf(GetPeer());
  if (list == nullptr) return false;
  ValueCache() = static_cast<std::int32_t>(SelectedIndex(*list));
  return true;
}

bool OoListBox::WriteToWindow() {
  wxItemContainer* list = ItemsOf(GetPeer());
  if (list == nullptr) return false;
  SelectOnly(*list, GetValueCache().ToInt());
  return true;
}

bool OoListBox::OnReflectedCommand(int code) { return code == 1 && ReadFromWindow(); }

std::string OoListBox::SelectedText() const {
  const wxItemContainer* list = ItemsOf(GetPeer());
  if (list == nullptr) return {};
  const int selected = SelectedIndex(*list);
  if (selected == wxNOT_FOUND) return {};
  const wxString item = list->GetString(static_cast<unsigned>(selected));
  // A text of 255 characters is answered, one of 256 gives the empty string, the same answer as
  // for no selection.
  return item.length() < kItemTextLimit ? item.utf8_string() : std::string();
}

bool OoListBox::SetValue(const OoPropertyKey& key, const OoValue& value) {
  wxItemContainer* items = ItemsOf(GetPeer());
  auto* list = dynamic_cast<wxListBox*>(GetPeer());
  // The plain value (id 0) is left to the base class, so the keys below are all named ones without
  // a tag.
  if (key.tag != 0 || key.id == 0) return OoControl::SetValue(key, value);
  if (key.id == PropertyTag("stng")) {
    if (items == nullptr) return false;
    const int found = items->FindString(wxString::FromUTF8(value.ToString()));
    // Without a match, wxNOT_FOUND goes into the cache and the selection is cleared.
    ValueCache() = static_cast<std::int32_t>(found);
    SelectOnly(*items, found);
    return true;
  }
  if (key.id == PropertyTag("list")) {
    const std::string text = value.ToString();
    if (text == m_listText) return true;
    m_listText = text;
    if (items == nullptr) return true;
    // Read before Clear, while the old selection still exists. In a list with several selections
    // only the first selected text is carried over.
    const std::string kept = SelectedText();
    items->Clear();
    for (const std::string& item : SplitItemList(text)) items->Append(wxString::FromUTF8(item));
    // An empty text means that nothing usable was selected, so it isn't searched for; otherwise an
    // empty item could become selected.
    const int found = kept.empty() ? wxNOT_FOUND : items->FindString(wxString::FromUTF8(kept));
    ValueCache() = static_cast<std::int32_t>(found);
    SelectOnly(*items, found);
    return true;
  }
  if (key.id == PropertyTag("muls")) {
    if (list == nullptr) return false;
    const std::vector<std::string> items = SplitItemList(m_listText);
    const std::vector<std::string> names = SplitItemList(value.ToString());
    std::size_t next = 0;
    // Walks names and rows in step. With items A, B, C the names "A|C" match rows 0 and 2 and
    // answer true. "C|A" selects only C, because A lies behind the cursor by then, and answers
    // false.
    SelectWhere(*list, [&](int k) {
      if (next < names.size() && k < static_cast<int>(items.size()) &&
          items[static_cast<std::size_t>(k)] == names[next]) {
        ++next;
        return true;
      }
      return false;
    });
    return next == names.size();
  }
  if (key.id == PropertyTag("mlsi")) {
    if (list == nullptr) return false;
    std::vector<int> indices;
    // All indices are parsed before any row is touched, so a malformed piece leaves the selection
    // as it was.
    if (!ParseIndices(value.ToString(), indices)) return false;
    std::size_t next = 0;
    SelectWhere(*list, [&](int k) {
      // Indices must rise strictly: "0|2" matches both, but in "1|1" the second 1 never finds a
      // row and the answer is false.
      if (next < indices.size() && indices[next] == k) {
        ++next;
        return true;
      }
      return false;
    });
    return next == indices.size();
  }
  return OoControl::SetValue(key, value);
}

bool OoListBox::GetItemRect(int index, OoRect& rect) {
  // Emptied first, so a caller never keeps an old rectangle after a false answer.
  rect = OoRect{};
  auto* items = dynamic_cast<WxItemListBox*>(GetPeer());
  if (items == nullptr || index < 0 || index >= static_cast<int>(items->GetCount())) return false;
  const wxRect r = items->GetItemRect(static_cast<std::size_t>(index));
  // wxRect holds a size, OoRect holds edges: x 2 with width 50 gives the right edge 52.
  rect = OoRect{r.x, r.y, r.x + r.width, r.y + r.height};
  return true;
}

bool OoListBox::GetValue(const OoPropertyKey& key, OoValue& value) {
  auto* list = dynamic_cast<wxListBox*>(GetPeer());
  if (key.tag != 0 || key.id == 0) return OoControl::GetValue(key, value);
  if (key.id == PropertyTag("stng")) {
    value = SelectedText();
    return true;
  }
  if (key.id == PropertyTag("list")) return false;
  if (key.id == PropertyTag("muls") || key.id == PropertyTag("mlsi")) {
    if (list == nullptr) return false;
    const std::vector<std::string> items = SplitItemList(m_listText);
    const bool byIndex = key.id == PropertyTag("mlsi");
    std::string joined;
    bool first = true;
    for (unsigned k = 0; k < list->GetCount(); ++k) {
      if (!list->IsSelected(static_cast<int>(k))) continue;
      // A flag rather than a test for an empty string, since the first selected item may itself
      // have an empty text and still needs a separator after it.
      if (!first) joined += '|';
      first = false;
      // A row beyond the pieces of m_listText contributes an empty text.
      joined += byIndex ? std::to_string(k) : (k < items.size() ? items[k] : std::string());
    }
    value = joined;
    return true;
  }
  return OoControl::GetValue(key, value);
}
