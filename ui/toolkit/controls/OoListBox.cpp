#include "ui/toolkit/controls/OoListBox.h"

#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/listbox.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kNotify = 1;
constexpr std::size_t kItemTextLimit = 256;

int SelectedIndex(const wxListBox& list) {
  if (!list.HasMultipleSelection()) return list.GetSelection();
  wxArrayInt selected;
  return list.GetSelections(selected) > 0 ? selected[0] : wxNOT_FOUND;
}

void SelectOnly(wxListBox& list, int index) {
  if (index >= 0 && index < static_cast<int>(list.GetCount())) {
    if (list.HasMultipleSelection()) list.DeselectAll();
    list.SetSelection(index);
  } else {
    list.SetSelection(wxNOT_FOUND);
  }
}

// Sets the selection of the items by a want-it test, touching only those
// that change.
template <class Wanted>
void SelectWhere(wxListBox& list, Wanted wanted) {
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
  auto* list = dynamic_cast<wxListBox*>(GetPeer());
  if (list == nullptr) return false;
  ValueCache() = static_cast<std::int32_t>(SelectedIndex(*list));
  return true;
}

bool OoListBox::WriteToWindow() {
  auto* list = dynamic_cast<wxListBox*>(GetPeer());
  if (list == nullptr) return false;
  SelectOnly(*list, GetValueCache().ToInt());
  return true;
}

bool OoListBox::OnReflectedCommand(int code) { return code == 1 && ReadFromWindow(); }

std::string OoListBox::SelectedText() const {
  const auto* list = dynamic_cast<const wxListBox*>(GetPeer());
  if (list == nullptr) return {};
  const int selected = SelectedIndex(*list);
  if (selected == wxNOT_FOUND) return {};
  const wxString item = list->GetString(static_cast<unsigned>(selected));
  return item.length() < kItemTextLimit ? item.utf8_string() : std::string();
}

bool OoListBox::SetValue(const OoPropertyKey& key, const OoValue& value) {
  auto* list = dynamic_cast<wxListBox*>(GetPeer());
  if (key.tag != 0 || key.id == 0) return OoControl::SetValue(key, value);
  if (key.id == PropertyTag("stng")) {
    if (list == nullptr) return false;
    const int found = list->FindString(wxString::FromUTF8(value.ToString()));
    ValueCache() = static_cast<std::int32_t>(found);
    SelectOnly(*list, found);
    return true;
  }
  if (key.id == PropertyTag("list")) {
    const std::string text = value.ToString();
    if (text == m_listText) return true;
    m_listText = text;
    if (list == nullptr) return true;
    const std::string kept = SelectedText();
    list->Clear();
    for (const std::string& item : SplitItemList(text)) list->Append(wxString::FromUTF8(item));
    const int found = kept.empty() ? wxNOT_FOUND : list->FindString(wxString::FromUTF8(kept));
    ValueCache() = static_cast<std::int32_t>(found);
    SelectOnly(*list, found);
    return true;
  }
  if (key.id == PropertyTag("muls")) {
    if (list == nullptr) return false;
    const std::vector<std::string> items = SplitItemList(m_listText);
    const std::vector<std::string> names = SplitItemList(value.ToString());
    std::size_t next = 0;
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
    if (!ParseIndices(value.ToString(), indices)) return false;
    std::size_t next = 0;
    SelectWhere(*list, [&](int k) {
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
      if (!first) joined += '|';
      first = false;
      joined += byIndex ? std::to_string(k) : (k < items.size() ? items[k] : std::string());
    }
    value = joined;
    return true;
  }
  return OoControl::GetValue(key, value);
}
