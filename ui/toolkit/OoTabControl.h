#pragma once
// OoTabControl: a strip of tabs ("SysTabControl32"; a notebook with empty
// pages). Its value is the current tab; "list" rebuilds the tabs ("|"-joined,
// tab i with image i when the strip has one) only when the text changed;
// "stng" is accepted and changes nothing. Every reflected notification is
// read as a change.
#include "ui/toolkit/OoControl.h"

#include <string>

class OoTabControl : public OoControl {
 public:
  OoTabControl(wxWindow* parent, int controlId);

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int) override { return ReadFromWindow(); }

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

  const std::string& GetListText() const { return m_listText; }

 private:
  std::string m_listText;
};
