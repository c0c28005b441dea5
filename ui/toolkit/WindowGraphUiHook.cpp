/*
 * Carries out the graph code's requests to the user with wxWidgets: popup menus, cursors, key
 * state, mouse capture and modal dialogs. Window handles arrive as void* and are cast straight
 * back to wxWindow*, so a caller has to pass a pointer of exactly that type. One static record
 * keeps the hook and the one it replaced, so that removal can restore it.
 */
#include "ui/toolkit/WindowGraphUiHook.h"

#include "drawing/GraphUiHook.h"

#include <wx/choicdlg.h>
#include <wx/colordlg.h>
#include <wx/cursor.h>
#include <wx/menu.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Menu ids are the items' command ids; a submenu is appended under its text.
void FillMenu(wxMenu& menu, const std::vector<OoMenuItem>& items) {
  // The submenu is tested first, so the id of such an item goes unused. An item with neither
  // submenu nor text becomes a separator.
  for (const OoMenuItem& item : items) {
    if (!item.submenu.empty()) {
      auto* sub = new wxMenu();
      FillMenu(*sub, item.submenu);
      // The parent menu takes ownership of sub, so only the outermost menu needs an owner of its
      // own.
      menu.AppendSubMenu(sub, wxString::FromUTF8(item.text));
    } else if (item.text.empty()) {
      menu.AppendSeparator();
    } else {
      menu.Append(item.id, wxString::FromUTF8(item.text));
    }
  }
}

// The toolkit's key of a virtual key code; WXK_NONE for one it has no name for.
wxKeyCode ToolkitKey(int key) {
  switch (key) {
    case kKeyShift:
      return WXK_SHIFT;
    case kKeyControl:
      return WXK_CONTROL;
    case 0x12:
      return WXK_ALT;
    default:
      break;
  }
  // Digits and capital letters have the same code in the toolkit. A small letter is not mapped:
  // 'A' gives itself, 'a' gives WXK_NONE.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return static_cast<wxKeyCode>(key);
  return WXK_NONE;
}

class WindowGraphUiHook : public GraphUiHook {
 public:
  int ShowPopupMenu(void* handle, const std::vector<OoMenuItem>& items, const OoPoint& screenPoint) override {
    auto* window = static_cast<wxWindow*>(handle);
    if (window == nullptr || items.empty()) return 0;
    wxMenu menu;
    FillMenu(menu, items);
    // The menu wants its position in the window's client coordinates. The call returns once the
    // menu is closed; wxID_NONE, for a menu dismissed without a choice, becomes 0, the same answer
    // as for no window or no items.
    const int chosen =
        window->GetPopupMenuSelectionFromUser(menu, window->ScreenToClient({screenPoint.x, screenPoint.y}));
    return chosen == wxID_NONE ? 0 : chosen;
  }

  void SetGraphCursor(int kind) override {
    // The program's own cursors 2 to 4 show as the nearest stock cursors.
    static const wxStockCursor kCursors[] = {wxCURSOR_ARROW,  wxCURSOR_CROSS,      wxCURSOR_RIGHT_ARROW,
                                             wxCURSOR_SIZING, wxCURSOR_POINT_LEFT, wxCURSOR_HAND,
                                             wxCURSOR_IBEAM,  wxCURSOR_SIZEWE,     wxCURSOR_WAIT};
    // The table above has nine entries, so a kind outside 0 to 8 must stop here; the cursor then
    // stays as it is.
    if (kind < 0 || kind > 8) return;
    wxSetCursor(wxCursor(kCursors[kind]));
    last = kind;
  }

  bool IsKeyDown(int key) override {
    const wxKeyCode code = ToolkitKey(key);
    // A key without a mapping reads as not pressed, and the toolkit is not asked about it.
    return code != WXK_NONE && wxGetKeyState(code);
  }

  void ReleaseMouseCapture() override {
    // ReleaseMouse may be called only on a window that holds the capture, so the holder is looked
    // up first and nothing happens when there is none.
    if (wxWindow* window = wxWindow::GetCapture()) window->ReleaseMouse();
  }

  std::optional<OoColor> ChooseColor(void* handle, const std::string& title, OoColor color) override {
    wxColourData data;
    data.SetChooseFull(true);
    // With no colour to start from, the dialog keeps its own default selection.
    if (!color.IsNone()) data.SetColour(wxColour(color.Red(), color.Green(), color.Blue()));
    wxColourDialog dialog(static_cast<wxWindow*>(handle), &data);
    dialog.SetTitle(wxString::FromUTF8(title));
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxColour chosen = dialog.GetColourData().GetColour();
    return OoColor(chosen.Red(), chosen.Green(), chosen.Blue());
  }

  // The toolkit's text entry box; the default text is not offered in it.
  std::optional<std::string> EditGraphText(void* handle, const std::string& text, const std::string&) override {
    wxTextEntryDialog dialog(static_cast<wxWindow*>(handle), wxString(), "Edit Text", wxString::FromUTF8(text),
                             wxOK | wxCANCEL | wxTE_MULTILINE);
    // Cancelling gives no value, which differs from confirming an emptied text: that returns an
    // empty string.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetValue().utf8_string();
  }

  // The toolkit's multiple-choice list, one entry per row, preset to the
  // rows shown.
  std::optional<std::vector<bool>> EditFlagRows(void* handle, const std::vector<OoFlagRowChoice>& rows) override {
    wxArrayString texts;
    wxArrayInt shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      texts.Add(wxString::FromUTF8(rows[i].text));
      if (rows[i].shown) shown.Add(static_cast<int>(i));
    }
    wxMultiChoiceDialog dialog(static_cast<wxWindow*>(handle), "Rows shown in the flag", "Edit Info", texts);
    dialog.SetSelections(shown);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // The dialog reports just the indices of the ticked rows, so every row starts as false. With 4
    // rows and 0 and 2 ticked, the answer is true, false, true, false.
    std::vector<bool> states(rows.size(), false);
    for (const int index : dialog.GetSelections()) {
      if (index >= 0 && static_cast<std::size_t>(index) < states.size()) states[static_cast<std::size_t>(index)] = true;
    }
    return states;
  }

  int last = -1;
};

// The hook is owned here, while previous is a borrowed pointer that is only handed back.
struct Installed {
  std::unique_ptr<WindowGraphUiHook> hook;
  GraphUiHook* previous = nullptr;
};

Installed& State() {
  static Installed state;
  return state;
}

}  // namespace

void InstallWindowGraphUiHook() {
  Installed& state = State();
  // Without this return a second call would destroy the hook in use and then record it as the
  // previous one.
  if (state.hook) return;
  state.hook = std::make_unique<WindowGraphUiHook>();
  state.previous = SetGraphUiHook(state.hook.get());
}

void RemoveWindowGraphUiHook() {
  Installed& state = State();
  if (!state.hook) return;
  // The earlier hook goes back in before this one is destroyed, so no deleted hook stays
  // installed.
  SetGraphUiHook(state.previous);
  state.hook.reset();
  state.previous = nullptr;
}
