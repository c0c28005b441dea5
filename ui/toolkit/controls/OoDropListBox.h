#pragma once
// OoDropListBox: a drop-down list without an edit field ("COMBOBOX",
// drop-list style). Its value is the selected index (-1 for none); "stng"
// selects the first item that begins with the text; "list" rebuilds the
// items only when the text changed and selects the previous item's text
// again. A selection change (1) is a change; the wheel goes to the parent.
#include "ui/toolkit/controls/OoControl.h"

#include <string>

class OoDropListBox : public OoControl {
 public:
  OoDropListBox(wxWindow* parent, int controlId);

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int code) override;
  bool GetDlgCode(int& code) override;
  bool CanCopy() override { return true; }
  bool CanClear() override { return true; }
  bool CanPaste() override { return true; }
  void OnAttached() override;

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

  const std::string& GetListText() const { return m_listText; }

 private:
  std::string m_listText;
};
