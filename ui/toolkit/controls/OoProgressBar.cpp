/*
 * Keeps minimum, maximum and position as plain members and pushes them to a wxGauge whenever one
 * changes or the peer is attached. The members are the source for GetValue, so it answers even
 * without a window.
 */
#include "ui/toolkit/controls/OoProgressBar.h"

#include <wx/gauge.h>

#include <algorithm>
#include <cstdint>

OoProgressBar::OoProgressBar(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "msctls_progress32";
}

void OoProgressBar::OnAttached() { Show(); }

void OoProgressBar::Show() {
  auto* gauge = dynamic_cast<wxGauge*>(GetPeer());
  // Minimum 20, maximum 120 and position 70 give range 100 and value 50. Equal or crossed ends
  // give range 1.
  if (gauge == nullptr) return;
  // The bar counts from 0: the range is shifted by the minimum.
  const int range = std::max(1, m_maximum - m_minimum);
  gauge->SetRange(range);
  // Only the shown value is clamped; m_position stays as set, so range and position may arrive in
  // any order.
  gauge->SetValue(std::clamp(m_position - m_minimum, 0, range));
}

bool OoProgressBar::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.tag == 0 && key.id == PropertyTag("mini")) {
    m_minimum = value.ToInt();
  } else if (key.tag == 0 && key.id == PropertyTag("maxi")) {
    m_maximum = value.ToInt();
  } else if (key.tag == 0 && key.id == 0) {
    m_position = value.ToInt();
  } else {
    return OoControl::SetValue(key, value);
  }
  Show();
  return true;
}

bool OoProgressBar::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (key.tag == 0 && key.id == PropertyTag("mini")) {
    value = static_cast<std::int32_t>(m_minimum);
  } else if (key.tag == 0 && key.id == PropertyTag("maxi")) {
    value = static_cast<std::int32_t>(m_maximum);
  } else if (key.tag == 0 && key.id == 0) {
    value = static_cast<std::int32_t>(m_position);
  } else {
    return OoControl::GetValue(key, value);
  }
  return true;
}
