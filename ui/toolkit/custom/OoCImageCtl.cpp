/*
 * Loads a picture when its resource id is set and draws it through a temporary memory context,
 * centred where it fits.
 */
#include "ui/toolkit/custom/OoCImageCtl.h"

#include "drawing/dc/OoDC.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/custom/OoCImageDC.h"

OoCImageCtl::OoCImageCtl(wxWindow* parent, int controlId) : OoCustom(parent, controlId, "OoCImageCtl") {
  AddProperty(0, OoLink(&m_resourceId));
}

// The base would store the id without loading anything. An id of -1 is stored too, but the picture
// loaded before stays and nothing is repainted.
bool OoCImageCtl::SetValue(const OoPropertyKey& key, const OoValue& value) {
  const bool isId = key.tag == 0 && (key.id == 0 || key.id == PropertyTag("imag"));
  if (!isId) return OoCustom::SetValue(key, value);
  m_resourceId = value.ToInt();
  if (m_resourceId != -1) {
    m_image.LoadFromResource(m_resourceId);
    Repaint();
  }
  return true;
}

// Each axis is placed on its own: a picture 40 wide in a window 100 wide starts at 30, one 150
// wide at 0.
OoPoint OoCImageCtl::ImageOrigin(const OoSize& window) const {
  const int width = m_image.GetBounds().Width();
  const int height = m_image.GetBounds().Height();
  return OoPoint{width < window.width ? (window.width - width) / 2 : 0,
                 height < window.height ? (window.height - height) / 2 : 0};
}

void OoCImageCtl::Draw(OoDC& dc) {
  if (m_image.GetBitmap() == nullptr) return;
  const OoRect window = GetWindowRect();
  OoCImageDC image(m_image);
  image.DrawTo(dc, ImageOrigin(OoSize{window.Width(), window.Height()}));
}
