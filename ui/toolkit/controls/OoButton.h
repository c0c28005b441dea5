#pragma once
// OoButton: a push button, check box or radio button ("BUTTON"; the type is
// style & 0xF). A radio button reads its control id when it is checked and
// leaves the value alone when not, and is checked exactly when the value
// is its id, so that the radio buttons of one group share one variable; a
// check box is its check state (0 or 1); a push button reads 4 while it is
// held down, else 0. A click (code 0) is a change.
#include "ui/toolkit/controls/OoControl.h"

#include <string>

class OoButton : public OoControl {
 public:
  OoButton(wxWindow* parent, int controlId, const std::string& text = {}, bool passKillFocus = false);

  // A radio button's value is written even when it equals the one held: a
  // click on another button of the group unchecked it without telling it.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int code) override;
  void OnAttached() override;

  bool PassesKillFocus() const { return m_passKillFocus; }
  // The button type of the style.
  unsigned ButtonType() const { return GetSpec().style & 0xFu; }
  bool IsRadio() const { return ButtonType() == 4 || ButtonType() == 9; }
  bool IsCheckBox() const { return ButtonType() == 2 || ButtonType() == 3; }

 protected:
  void SetPassKillFocus(bool pass) { m_passKillFocus = pass; }

 private:
  bool m_passKillFocus;
  bool m_pushed = false;
};
