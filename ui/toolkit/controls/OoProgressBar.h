#pragma once
// OoProgressBar: a progress bar ("msctls_progress32"). It keeps its range
// ("mini", "maxi") and position (the value) itself, 0 to 100 at 50 when
// made, and answers those stored numbers; nothing is read back.
#include "ui/toolkit/controls/OoControl.h"

class OoProgressBar : public OoControl {
 public:
  OoProgressBar(wxWindow* parent, int controlId);

  bool ReadFromWindow() override { return false; }
  bool WriteToWindow() override { return false; }
  void OnAttached() override;

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

 private:
  void Show();

  int m_minimum = 0;
  int m_position = 50;
  int m_maximum = 100;
};
