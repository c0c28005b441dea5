#pragma once
// OoComboBox: an editable combo box ("COMBOBOX", drop-down style). Its
// value reads the selected item's text (a text of 256 characters or more
// leaves the value alone), or the window text when nothing is selected;
// writing it, or "stng", selects the first item that begins with the text,
// or shows the text when none does. "list" rebuilds the items ("|"-joined)
// only when the text changed and selects the previous window text again;
// the value property itself sets and gets the selected index. "appd" adds
// to the value and appends its text at the end; "selA" selects all. A
// selection change (1) or the loss of the focus (4) is a change; the wheel
// goes to the parent.
//
// The edit field's keys arrive at the combo box itself; navigation keys go
// to the parent by the edit field's caret (EditFieldPassesKey).
#include "ui/toolkit/controls/OoControl.h"

#include <string>

class OoComboBox : public OoControl {
 public:
  OoComboBox(wxWindow* parent, int controlId);

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int code) override;
  bool PassKeyToParent(int key) override;
  bool GetDlgCode(int& code) override;
  bool CanCopy() override { return true; }
  bool CanClear() override { return true; }
  bool CanPaste() override { return true; }
  void OnAttached() override;
  // MsgComboEditKey: a key of the edit field (key, flags).
  long HandleMessage(int message, long wParam, long lParam) override;

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

  const std::string& GetListText() const { return m_listText; }

 protected:
  KeyOutcome OnPeerKeyDown(int key, bool control, bool shift) override;

 private:
  void SelectText(const std::string& text);

  std::string m_listText;
  bool m_keyFromEdit = false;
};

// Sends a combo box's wheel turns to its parent window; the combo box
// itself does not scroll.
void PassWheelToParent(OoControl& control);
