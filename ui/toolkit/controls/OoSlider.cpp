/*
 * Presents a wxSlider whose position is the value and whose range is reached by "mini" and "maxi".
 * The range lives only in the window, so reading or setting it fails without one. Setting the
 * plain value updates both the cache and the slider, while WriteToWindow and ReadFromWindow copy
 * between the two.
 */
#include "ui/toolkit/controls/OoSlider.h"

#include <wx/slider.h>

#include <cstdint>

OoSlider::OoSlider(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "msctls_trackbar32";
}

bool OoSlider::ReadFromWindow() {
  auto* slider = dynamic_cast<wxSlider*>(GetPeer());
  if (slider == nullptr) return false;
  ValueCache() = static_cast<std::int32_t>(slider->GetValue());
  return true;
}

bool OoSlider::WriteToWindow() {
  auto* slider = dynamic_cast<wxSlider*>(GetPeer());
  if (slider == nullptr) return false;
  slider->SetValue(GetValueCache().ToInt());
  return true;
}

bool OoSlider::SetValue(const OoPropertyKey& key, const OoValue& value) {
  auto* slider = dynamic_cast<wxSlider*>(GetPeer());
  const bool minimum = key.tag == 0 && key.id == PropertyTag("mini");
  const bool maximum = key.tag == 0 && key.id == PropertyTag("maxi");
  if (minimum || maximum) {
    if (slider == nullptr) return false;
    // The end that isn't being set keeps its current number. To move 0 to 100 up to 200 to 300,
    // "maxi" has to come first, since a minimum of 200 would cross the old maximum and change
    // nothing.
    const int low = minimum ? value.ToInt() : slider->GetMin();
    const int high = maximum ? value.ToInt() : slider->GetMax();
    // The toolkit keeps a range whose ends cross as it was.
    if (low <= high) slider->SetRange(low, high);
    return true;
  }
  if (key.tag == 0 && key.id == 0) {
    if (slider == nullptr) return false;
    ValueCache() = static_cast<std::int32_t>(value.ToInt());
    slider->SetValue(value.ToInt());
    return true;
  }
  return OoControl::SetValue(key, value);
}

bool OoSlider::GetValue(const OoPropertyKey& key, OoValue& value) {
  auto* slider = dynamic_cast<wxSlider*>(GetPeer());
  // Answers come from the slider, not from the value cache.
  if (key.tag == 0 && (key.id == PropertyTag("mini") || key.id == PropertyTag("maxi") || key.id == 0)) {
    if (slider == nullptr) return false;
    if (key.id == 0)
      value = static_cast<std::int32_t>(slider->GetValue());
    else
      value = static_cast<std::int32_t>(key.id == PropertyTag("mini") ? slider->GetMin() : slider->GetMax());
    return true;
  }
  return OoControl::GetValue(key, value);
}
