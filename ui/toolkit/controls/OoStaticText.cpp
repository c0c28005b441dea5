/*
 * Fills the spec of a "STATIC" control and carries its text between the window and the value cache
 * in both directions.
 */
#include "ui/toolkit/controls/OoStaticText.h"

#include <cstdint>

namespace {
constexpr std::uint32_t kRightAligned = 2;
constexpr int kInPlaceLabelId = 997;
constexpr int kWantsEveryKey = 133;
}  // namespace

OoStaticText::OoStaticText(wxWindow* parent, int controlId, const std::string& text, bool rightAligned)
    : OoControl(parent, controlId) {
  Spec().className = "STATIC";
  Spec().text = text;
  if (rightAligned) Spec().style |= kRightAligned;
}

bool OoStaticText::ReadFromWindow() {
  ValueCache() = GetWindowText();
  return true;
}

bool OoStaticText::WriteToWindow() {
  SetWindowText(GetValueCache().ToString());
  return true;
}

bool OoStaticText::GetDlgCode(int& code) {
  // For other ids code keeps what the caller put in it and false is returned.
  if (GetControlId() != kInPlaceLabelId) return false;
  code = kWantsEveryKey;
  return true;
}
