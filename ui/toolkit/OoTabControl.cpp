/*
 * Connects a notebook's current tab with the control's cached value and its properties.
 * ReadFromWindow and WriteToWindow go between cache and notebook; SetValue with the empty key
 * moves the notebook itself and does not touch the cache.
 */
#include "ui/toolkit/OoTabControl.h"

#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/notebook.h>
#include <wx/panel.h>

#include <cstdint>

namespace {

// SetSelection sends page-change events and ChangeSelection sends none, so writing the cached
// value out raises no notification. An index outside the pages changes nothing: with 3 tabs, -1
// and 3 are both refused.
bool Select(wxNotebook& notebook, int index, bool notify) {
  if (index < 0 || index >= static_cast<int>(notebook.GetPageCount())) return false;
  if (notify)
    notebook.SetSelection(static_cast<std::size_t>(index));
  else
    notebook.ChangeSelection(static_cast<std::size_t>(index));
  return true;
}

}  // namespace

OoTabControl::OoTabControl(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "SysTabControl32";
}

bool OoTabControl::ReadFromWindow() {
  auto* notebook = dynamic_cast<wxNotebook*>(GetPeer());
  if (notebook == nullptr) return false;
  ValueCache() = static_cast<std::int32_t>(notebook->GetSelection());
  return true;
}

bool OoTabControl::WriteToWindow() {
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
    if (text == m_listText) return true;
    m_listText = text;
    if (notebook == nullptr) return true;
    // Deleting the pages also loses the current tab, which is why an unchanged list returns before
    // this point.
    notebook->DeleteAllPages();
    int index = 0;
    for (const std::string& item : SplitItemList(text)) {
      // With 2 images and 3 items, the tabs get image 0, image 1 and none.
      const int image = index < notebook->GetImageCount() ? index : wxNOT_FOUND;
      // The notebook owns each panel and deletes it with its page at the next rebuild.
      notebook->InsertPage(static_cast<std::size_t>(index), new wxPanel(notebook), wxString::FromUTF8(item), false,
                           image);
      ++index;
    }
    return true;
  }
  if (key.tag == 0 && key.id == 0) {
    if (notebook == nullptr) return false;
    Select(*notebook, value.ToInt(), true);
    return true;
  }
  return OoControl::SetValue(key, value);
}

bool OoTabControl::GetValue(const OoPropertyKey& key, OoValue& value) {
  auto* notebook = dynamic_cast<wxNotebook*>(GetPeer());
  if (key.tag == 0 && key.id == PropertyTag("stng")) return true;
  if (key.tag == 0 && key.id == PropertyTag("list")) return false;
  if (key.tag == 0 && key.id == 0) {
    if (notebook == nullptr) return false;
    value = static_cast<std::int32_t>(notebook->GetSelection());
    return true;
  }
  return OoControl::GetValue(key, value);
}
