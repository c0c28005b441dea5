/*
 * Shows a titled frame whose value is the title, copied between the value cache and the window
 * text in either direction without any formatting.
 */
#include "ui/toolkit/controls/OoGroupBox.h"

#include <cstdint>

namespace {
constexpr std::uint32_t kGroupBox = 7;
}  // namespace

OoGroupBox::OoGroupBox(wxWindow* parent, int controlId, const std::string& text) : OoControl(parent, controlId) {
  Spec().className = "BUTTON";
  Spec().style |= kGroupBox;
  Spec().text = text;
}

bool OoGroupBox::ReadFromWindow() {
  ValueCache() = GetWindowText();
  return true;
}

bool OoGroupBox::WriteToWindow() {
  SetWindowText(GetValueCache().ToString());
  return true;
}
