#pragma once
// Modal dialogs in the design views' tests: each dialog that opens while a
// ShownDialogs lives is handed, once on the screen, to an action and then
// closed with a button of the frame.
#include "ui/toolkit/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <utility>

// Presses the frame's button of that control id.
inline void Press(wxDialog* box, int id) {
  for (wxWindow* child : box->GetChildren()) {
    if (ControlIdOf(child) != id) continue;
    wxCommandEvent click(wxEVT_BUTTON, child->GetId());
    click.SetEventObject(child);
    child->GetEventHandler()->ProcessEvent(click);
    return;
  }
  ADD_FAILURE() << "no button " << id;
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
