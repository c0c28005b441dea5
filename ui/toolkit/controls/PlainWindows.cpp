/*
 * Treats toolkit controls, native children with a spec and windows with an OoWnd object alike, so
 * that callers can read and write class name, value, text and id without knowing the type.
 * WindowClassName finds a name, ClassifyWindow turns it into a kind, and the value functions and
 * the notification test branch on that kind. Custom windows get the whole property key passed to
 * their object, while the known kinds are handled here through toolkit calls. Nothing is
 * remembered between calls; the state is in the windows, their specs and their objects.
 */
#include "ui/toolkit/controls/PlainWindows.h"

#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// This limit counts bytes, while the two text limits below are passed to CutCharacters and count
// characters.
constexpr std::size_t kClassNameLimit = 255;
constexpr std::size_t kSpecTextLimit = 511;
constexpr std::size_t kValueTextLimit = 256;

std::string Upper(std::string text) {
  // The unsigned parameter matters: toupper is undefined for the negative values a plain char can
  // hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// At most limit characters (code points) of a UTF-8 text.
std::string CutCharacters(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls in
    // front of a whole character. "aéb" takes 4 bytes; with limit 2 the loop stops at the b and
    // returns the first 3 bytes.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == limit) return text.substr(0, i);
    ++count;
  }
  return text;
}

// The class name of a toolkit control none of ours made.
std::string ClassOfToolkitControl(const wxWindow* window) {
  if (dynamic_cast<const wxButton*>(window) != nullptr || dynamic_cast<const wxCheckBox*>(window) != nullptr ||
      dynamic_cast<const wxRadioButton*>(window) != nullptr || dynamic_cast<const wxStaticBox*>(window) != nullptr)
    return "BUTTON";
  if (dynamic_cast<const wxTextCtrl*>(window) != nullptr) return "EDIT";
  if (dynamic_cast<const wxStaticText*>(window) != nullptr) return "STATIC";
  if (dynamic_cast<const wxListBox*>(window) != nullptr) return "LISTBOX";
  if (dynamic_cast<const wxComboBox*>(window) != nullptr || dynamic_cast<const wxChoice*>(window) != nullptr)
    return "COMBOBOX";
  if (dynamic_cast<const wxGauge*>(window) != nullptr) return "msctls_progress32";
  if (dynamic_cast<const wxSlider*>(window) != nullptr) return "msctls_trackbar32";
  if (dynamic_cast<const wxNotebook*>(window) != nullptr) return "SysTabControl32";
  // An empty name matches no entry in ClassifyWindow, which makes the window a custom one.
  return {};
}

bool IsDropDownCombo(const wxWindow* window) {
  // Both low bits are compared: a style ending in 3 has the same bit set as one ending in 2 but
  // does not count. Controls without a native spec are judged by wxCB_READONLY instead.
  if (const WxNativeChild* native = NativeChildOf(window)) return (native->NativeSpec().style & 3u) == 2u;
  const auto* combo = dynamic_cast<const wxComboBox*>(window);
  return combo != nullptr && !combo->HasFlag(wxCB_READONLY);
}

// Our object of a window, or null.
OoWnd* ObjectOf(const wxWindow* window) {
  if (OoWnd* object = OoWnd::FromPeer(window)) return object;
  return nullptr;
}

// The value of a custom window of ours, converted to the kind's form.
OoValue ConvertForKind(int kind, const OoValue& value) {
  switch (kind) {
    case kWindowGauge:
      return OoValue(value.ToDouble());
    case kWindowColorBox:
      return OoValue(value.ToInt());
    default:
      return OoValue(value.ToString());
  }
}

bool SetCheck(wxWindow* window, bool checked) {
  if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
    check->SetValue(checked);
    return true;
  }
  if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
    // A radio button of a group is unchecked by checking another one.
    if (checked) radio->SetValue(true);
    return true;
  }
  return false;
}

int GetCheck(const wxWindow* window) {
  if (const auto* check = dynamic_cast<const wxCheckBox*>(window)) return check->GetValue() ? 1 : 0;
  if (const auto* radio = dynamic_cast<const wxRadioButton*>(window)) return radio->GetValue() ? 1 : 0;
  return 0;
}

void SetSelectionOf(wxWindow* window, int index) {
  if (auto* list = dynamic_cast<wxListBox*>(window)) {
    // An index out of range clears the selection instead of leaving the old one in place.
    if (index < 0 || index >= static_cast<int>(list->GetCount())) {
      list->SetSelection(wxNOT_FOUND);
    } else {
      list->SetSelection(index);
    }
  } else if (auto* items = dynamic_cast<wxItemContainer*>(window)) {
    const bool valid = index >= 0 && index < static_cast<int>(items->GetCount());
    items->SetSelection(valid ? index : wxNOT_FOUND);
  }
}

int GetSelectionOf(const wxWindow* window) {
  if (const auto* list = dynamic_cast<const wxListBox*>(window)) {
    // GetSelection is meant for single-selection lists, so for the others the first entry of the
    // selected items stands for the selection.
    if (list->HasMultipleSelection()) {
      wxArrayInt selected;
      return list->GetSelections(selected) > 0 ? selected[0] : wxNOT_FOUND;
    }
    return list->GetSelection();
  }
  if (const auto* items = dynamic_cast<const wxItemContainerImmutable*>(window)) return items->GetSelection();
  return wxNOT_FOUND;
}

}  // namespace

std::string WindowClassName(const wxWindow* window) {
  if (window == nullptr) return {};
  std::string name;
  // The native spec goes before the object, and the toolkit type is looked at when neither is
  // there. An OoWindow whose spec has no class name supplies its own.
  if (const WxNativeChild* native = NativeChildOf(window)) {
    name = native->NativeSpec().className;
  } else if (OoWnd* object = ObjectOf(window)) {
    name = object->GetSpec().className;
    if (auto* own = dynamic_cast<OoWindow*>(object); own != nullptr && name.empty()) name = own->GetClassName();
  } else {
    name = ClassOfToolkitControl(window);
  }
  return name.substr(0, std::min(name.size(), kClassNameLimit));
}

// Names are compared in upper case, so "Edit" and "EDIT" give the same kind. Names outside the
// table, such as "msctls_trackbar32" and "SysTabControl32", give kWindowCustom, and so sliders and
// tab strips are read and written through their objects.
int ClassifyWindow(const wxWindow* window) {
  struct Entry {
    const char* name;
    int kind;
  };
  static constexpr Entry kTable[] = {
      {"STATIC", kWindowStatic},           {"BUTTON", kWindowButton},       {"EDIT", kWindowEdit},
      {"LISTBOX", kWindowListBox},         {"COMBOBOX", kWindowDropList},   {"METAFILE", kWindowMetafile},
      {"ZRBUTTON", kWindowButton},         {"ZRGAUGE", kWindowGauge},       {"ZRBTNGRID", kWindowButtonGrid},
      {"ZRFONTSAMPLE", kWindowFontSample}, {"BITMAPCTL", kWindowBitmapCtl}, {"ZRCOLORBOX", kWindowColorBox},
      {"TABHELPER", kWindowTabHelper},     {"DUMMYCONTROL", kWindowDummy},
  };
  const std::string name = Upper(WindowClassName(window));
  for (const Entry& entry : kTable) {
    if (name != entry.name) continue;
    // The table lists combo boxes as drop lists, whose value is an index. One with an editable
    // field becomes kWindowComboBox, whose value is its text.
    if (entry.kind == kWindowDropList && IsDropDownCombo(window)) return kWindowComboBox;
    return entry.kind;
  }
  return kWindowCustom;
}

bool SetWindowValue(wxWindow* window, const OoPropertyKey& key, const OoValue& value) {
  if (window == nullptr) return false;
  const int kind = ClassifyWindow(window);
  // A custom window's object sees the key unchanged, tag included. From here on the tag is not
  // looked at and the id alone decides.
  if (kind == kWindowCustom) {
    OoWnd* object = ObjectOf(window);
    return object != nullptr && object->SetValue(key, value);
  }
  if (key.id == PropertyTag("enab")) {
    window->Enable(value.ToInt() != 0);
    return true;
  }
  if (key.id == PropertyTag("show")) {
    window->Show(value.ToInt() != 0);
    return true;
  }
  if (key.id == PropertyTag("focu")) {
    // Setting the focus again is skipped when the window has it. A value of 0 is accepted but does
    // not take the focus away.
    if (value.ToInt() != 0 && !window->HasFocus()) window->SetFocus();
    return true;
  }
  if (key.id != 0) return false;
  switch (kind) {
    case kWindowButton:
      SetCheck(window, value.ToInt() != 0);
      return true;
    case kWindowListBox:
    case kWindowDropList:
      SetSelectionOf(window, value.ToInt());
      return true;
    case kWindowStatic:
    case kWindowEdit:
    case kWindowComboBox:
      SetPlainWindowText(window, value.ToString());
      return true;
    case kWindowTabHelper:
    case kWindowDummy:
      return false;
    default: {
      // The custom kinds: their object's value.
      if (OoWnd* object = ObjectOf(window)) object->SetValue(OoPropertyKey(0, 0), ConvertForKind(kind, value));
      return true;
    }
  }
}

bool GetWindowValue(wxWindow* window, const OoPropertyKey& key, OoValue& value) {
  if (window == nullptr) return false;
  const int kind = ClassifyWindow(window);
  if (kind == kWindowCustom) {
    OoWnd* object = ObjectOf(window);
    return object != nullptr && object->GetValue(key, value);
  }
  if (key.id == PropertyTag("enab")) {
    // IsThisEnabled reports the window's own state; IsEnabled would also give false when just a
    // parent is disabled.
    value = static_cast<std::int32_t>(window->IsThisEnabled() ? 1 : 0);
    return true;
  }
  if (key.id == PropertyTag("show")) {
    // Likewise the window's own flag: a shown child of a hidden parent reads as 1.
    value = static_cast<std::int32_t>(window->IsShown() ? 1 : 0);
    return true;
  }
  if (key.id == PropertyTag("focu")) {
    value = static_cast<std::int32_t>(window->HasFocus() ? 1 : 0);
    return true;
  }
  if (key.id != 0) {
    // An unknown id sets value to 0 although the call fails, so a default placed there beforehand
    // is lost.
    value = static_cast<std::int32_t>(0);
    return false;
  }
  switch (kind) {
    case kWindowButton:
      value = static_cast<std::int32_t>(GetCheck(window));
      return true;
    case kWindowListBox:
    case kWindowDropList: {
      const int selected = GetSelectionOf(window);
      // No selection reads as 0, the same as the first item; a negative index is not passed on.
      value = static_cast<std::int32_t>(selected < 0 ? 0 : selected);
      return true;
    }
    case kWindowStatic:
    case kWindowEdit:
    case kWindowComboBox:
      value = CutCharacters(GetPlainWindowText(window), kValueTextLimit);
      return true;
    case kWindowTabHelper:
    case kWindowDummy:
      return false;
    default: {
      // Read into a local first, so that value stays untouched when there is no object or it
      // refuses.
      OoValue read;
      OoWnd* object = ObjectOf(window);
      if (object == nullptr || !object->GetValue(OoPropertyKey(0, 0), read)) return false;
      value = ConvertForKind(kind, read);
      // The gauge and the colour box keep their numeric values; the other kinds give text, which
      // is cut like that of plain controls.
      if (kind != kWindowGauge && kind != kWindowColorBox) value = CutCharacters(value.ToString(), kValueTextLimit);
      return true;
    }
  }
}

// Tells whether a notification means that the value may have changed. An edit field counts when it
// loses the focus, not while the user types. A combo box with an edit field counts on both a
// selection and the loss of focus, since its text can change either way. Static texts and custom
// windows give false.
bool IsValueChangeNotification(const wxWindow* window, int code) {
  switch (ClassifyWindow(window)) {
    case kWindowButton:
      return code == kNotifyClicked;
    case kWindowEdit:
      return code == kNotifyEditKillFocus;
    case kWindowListBox:
    case kWindowDropList:
    case kWindowGauge:
    case kWindowButtonGrid:
      return code == kNotifySelChange;
    case kWindowComboBox:
      return code == kNotifySelChange || code == kNotifyComboKillFocus;
    default:
      return false;
  }
}

int ControlIdOf(const wxWindow* window) {
  if (window == nullptr) return -1;
  // The object goes before the native spec here, the reverse of WindowClassName. A window with
  // neither gives -1.
  if (OoWnd* object = ObjectOf(window)) return object->GetControlId();
  if (const WxNativeChild* native = NativeChildOf(window)) return native->NativeSpec().id;
  return -1;
}

wxWindow* FindChildWindow(const wxWindow* parent, int controlId) {
  if (parent == nullptr) return nullptr;
  // Looks at direct children and takes the first match, so with duplicate ids the earlier child
  // wins. A search for -1 finds the first child without an id.
  for (wxWindow* child : parent->GetChildren())
    if (ControlIdOf(child) == controlId) return child;
  return nullptr;
}

OoWindowSpec ReadWindowSpec(const wxWindow* window) {
  OoWindowSpec spec;
  if (window == nullptr) return spec;
  // The stored spec is the base, as it holds style bits that are not read back from the window.
  // The fields below are then replaced by the window's present state.
  if (const WxNativeChild* native = NativeChildOf(window))
    spec = native->NativeSpec();
  else if (OoWnd* object = ObjectOf(window))
    spec = object->GetSpec();
  spec.id = ControlIdOf(window);
  spec.className = WindowClassName(window);
  spec.text = CutCharacters(GetPlainWindowText(window), kSpecTextLimit);
  const wxRect rect = window->GetRect();
  // The spec keeps edges instead of a size: x 10 and width 100 give left 10 and right 110.
  spec.rect = OoRect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
  // Both bits are cleared first, because the stored spec may still carry the state the window was
  // created with.
  spec.style &= ~(kStyleVisible | kStyleDisabled);
  if (window->IsShown()) spec.style |= kStyleVisible;
  if (!window->IsThisEnabled()) spec.style |= kStyleDisabled;
  return spec;
}

std::string GetPlainWindowText(const wxWindow* window) {
  if (window == nullptr) return {};
  // Tested before wxChoice because an editable combo box can be both. Its selected string would
  // miss text that was typed and is not in the list.
  if (const auto* entry = dynamic_cast<const wxTextEntry*>(window)) return entry->GetValue().utf8_string();
  if (const auto* choice = dynamic_cast<const wxChoice*>(window)) return choice->GetStringSelection().utf8_string();
  if (const auto* list = dynamic_cast<const wxListBox*>(window)) {
    const int selected = GetSelectionOf(list);
    return selected < 0 ? std::string() : list->GetString(selected).utf8_string();
  }
  // A native child that is not a wxControl has its text in the spec, where SetPlainWindowText puts
  // it.
  if (const WxNativeChild* native = NativeChildOf(window);
      native != nullptr && dynamic_cast<const wxControl*>(window) == nullptr)
    return native->NativeSpec().text;
  return window->GetLabel().utf8_string();
}

void SetPlainWindowText(wxWindow* window, const std::string& text) {
  if (window == nullptr) return;
  const wxString shown = wxString::FromUTF8(text);
  if (auto* entry = dynamic_cast<wxTextEntry*>(window)) {
    // ChangeValue sends no text event, so text written by the program does not look like typing.
    entry->ChangeValue(shown);
    return;
  }
  // Keeps the spec in step with the window, as GetPlainWindowText reads some native children from
  // there.
  if (WxNativeChild* native = NativeChildOf(window)) native->NativeSpec().text = text;
  // List boxes and choices take their text from the selected item, so there is no label to set and
  // the selection stays as it is.
  if (dynamic_cast<wxItemContainer*>(window) != nullptr) return;
  window->SetLabel(shown);
  window->Refresh();
}
