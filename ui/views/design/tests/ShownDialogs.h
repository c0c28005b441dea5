#pragma once
// Modal dialogs in the design views' tests: each dialog that opens while a
// ShownDialogs lives is handed, once on the screen, to an action and then
// closed with a button of the frame; the controls of a dialog found by id,
// pressed and typed into.
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

// Presses the frame's button of that control id; in a property sheet,
// which has no frame, its OK (1) or Cancel (2).
inline void Press(wxDialog* box, int id) {
  wxWindow* button = nullptr;
  for (wxWindow* child : box->GetChildren())
    if (ControlIdOf(child) == id) {
      button = child;
      break;
    }
  if (button == nullptr && (id == 1 || id == 2)) button = box->FindWindow(id == 1 ? wxID_OK : wxID_CANCEL);
  if (button == nullptr) {
    ADD_FAILURE() << "no button " << id;
    return;
  }
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// The window of that control id below root, at any depth; null if none.
inline wxWindow* FindControl(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindControl(child, id)) return inner;
  }
  return nullptr;
}

// Every non-empty label of the windows below root, at any depth.
inline void CollectLabels(wxWindow* root, std::set<std::string>& out) {
  for (wxWindow* child : root->GetChildren()) {
    const std::string label = child->GetLabel().utf8_string();
    if (!label.empty()) out.insert(label);
    CollectLabels(child, out);
  }
}

// The text typed into the box's edit and its focus left, as a user does.
inline void TypeInto(wxDialog* box, int id, const std::string& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, id));
  ASSERT_NE(edit, nullptr) << id;
  edit->ChangeValue(wxString::FromUTF8(text));
  wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
  leave.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(leave);
  PumpUntil([] { return false; }, 20);
}

// Every modal dialog that opens while it lives is handed, once shown, to the
// action, and then closed with the button it names (Cancel unless changed).
class ShownDialogs : public wxModalDialogHook {
 public:
  explicit ShownDialogs(std::function<void(wxDialog*)> action) : m_action(std::move(action)) { Register(); }
  ~ShownDialogs() override { Unregister(); }

  int shown = 0;
  int closeWith = 2;

 protected:
  int Enter(wxDialog* dialog) override {
    ++shown;
    wxTheApp->CallAfter([this, dialog] {
      PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
      PumpUntil([] { return false; }, 30);
      m_action(dialog);
      Press(dialog, closeWith);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(wxDialog*)> m_action;
};
