#pragma once
// The modal editors of the graph view tests: a control or button found below
// a window, a button pressed as a click does, and the modal box on the screen.
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <string>

// The window of that control id below root, at any depth; null if none.
inline wxWindow* FindControl(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindControl(child, id)) return inner;
  }
  return nullptr;
}

// The button of that label below root, at any depth; null if none.
inline wxButton* FindButton(wxWindow* root, const std::string& label) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->GetLabel().utf8_string() == label)
      return button;
    if (wxButton* inner = FindButton(child, label)) return inner;
  }
  return nullptr;
}

inline void Click(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 20);
}

// The modal box on the screen, once it is shown; null if none came.
inline wxDialog* ShownDialog() {
  wxDialog* found = nullptr;
  PumpUntil([&found] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = dynamic_cast<wxDialog*>(window);
      if (box != nullptr && box->IsModal() && box->IsShownOnScreen()) found = box;
    }
    return found != nullptr;
  });
  PumpUntil([] { return false; }, 30);
  return found;
}
