#pragma once
// Driving the power option sheets and the response page's controls in the
// build tests: a sheet handed to an action once it is on the screen, its wx
// buttons pressed, check boxes clicked, drop lists chosen and texts read back.
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <utility>

namespace powertest {

// The work the event just sent queued for right after it, and the desktop's
// events already waiting, dispatched.
inline void Pump() { FinishQueuedWork(); }

// Every modal dialog that opens while it lives goes, once shown, to the
// action, which closes it.
class WhenShown : public wxModalDialogHook {
 public:
  explicit WhenShown(std::function<void(wxDialog*)> action) : m_action(std::move(action)) { Register(); }
  ~WhenShown() override { Unregister(); }
  int shown = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    ++shown;
    wxTheApp->CallAfter([this, dialog] {
      PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
      Pump();
      m_action(dialog);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(wxDialog*)> m_action;
};

// A button of the sheet itself (wxID_OK, wxID_CANCEL).
inline void PressWx(wxDialog* box, int wxId) {
  wxWindow* button = box->FindWindow(wxId);
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  Pump();
}

inline std::string TextOf(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  if (window == nullptr) return "(no control)";
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo->GetValue().utf8_string();
  if (auto* choice = dynamic_cast<wxChoice*>(window)) return choice->GetStringSelection().utf8_string();
  return window->GetLabel().utf8_string();
}

inline bool IsChecked(wxWindow* root, int id) {
  auto* check = dynamic_cast<wxCheckBox*>(FindControl(root, id));
  return check != nullptr && check->GetValue();
}

inline bool IsShownControl(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  return window != nullptr && window->IsShown();
}

inline bool IsEnabledControl(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  return window != nullptr && window->IsThisEnabled();
}

// A check box clicked: its state flips and its owner hears of it.
inline void Click(wxWindow* root, int id) {
  auto* check = dynamic_cast<wxCheckBox*>(FindControl(root, id));
  ASSERT_NE(check, nullptr) << id;
  check->SetValue(!check->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
  event.SetEventObject(check);
  event.SetInt(check->GetValue() ? 1 : 0);
  check->GetEventHandler()->ProcessEvent(event);
  Pump();
}

// The entries of a drop list.
inline std::vector<std::string> ChoicesOf(wxWindow* root, int id) {
  std::vector<std::string> out;
  if (auto* choice = dynamic_cast<wxChoice*>(FindControl(root, id)))
    for (unsigned i = 0; i < choice->GetCount(); ++i) out.push_back(choice->GetString(i).utf8_string());
  return out;
}

// A drop list's entry chosen as by the user.
inline void Choose(wxWindow* root, int id, int index) {
  auto* choice = dynamic_cast<wxChoice*>(FindControl(root, id));
  ASSERT_NE(choice, nullptr) << id;
  choice->SetSelection(index);
  wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
  chosen.SetEventObject(choice);
  chosen.SetInt(index);
  choice->GetEventHandler()->ProcessEvent(chosen);
  Pump();
}

}  // namespace powertest
