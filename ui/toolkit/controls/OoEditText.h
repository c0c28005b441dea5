#pragma once
// OoEditText: an edit field ("EDIT"). Its value is read only when the
// window text differs from the value as shown, and shown as FormatValue;
// leaving the field with a changed text (0x200) is a change. Return stays
// in a multi-line or Return-keeping field (0x1004); the navigation keys
// go to the parent by the caret (EditFieldPassesKey). "selA" selects all,
// "appd" adds to the value and appends its text. The grid's in-place
// editor (id 999) wants every key and hands its context menu to the parent.
#include "ui/toolkit/controls/OoControl.h"

class OoEditText : public OoControl {
 public:
  OoEditText(wxWindow* parent, int controlId);

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int code) override;
  bool PassKeyToParent(int key) override;
  bool OnContextMenu(wxWindow* window, const OoPoint& point) override;
  bool GetDlgCode(int& code) override;
  bool CanCopy() override { return true; }
  bool CanClear() override { return true; }
  bool CanPaste() override { return true; }

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
};
