/*
 * Loads a bitmap when its id is set and copies it unscaled on each draw. The id is bound as a
 * property so that the base answers gets, but sets are caught here because the base would only
 * store the number.
 */
#include "ui/toolkit/custom/OoBitmapCtl.h"

#include "drawing/dc/OoDC.h"
#include "foundation/values/OoValue.h"

OoBitmapCtl::OoBitmapCtl(wxWindow* parent, int controlId) : OoCustom(parent, controlId, "OoBitmapCtl") {
  AddProperty(PropertyTag("bmid"), OoLink(&m_bitmapId));
}

bool OoBitmapCtl::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.tag != 0 || key.id != PropertyTag("bmid")) return OoCustom::SetValue(key, value);
  m_bitmapId = value.ToInt();
  // Cleared before loading, so a failed load leaves no old picture or size.
  m_bitmap.Free();
  m_rect = OoRect{};
  if (m_bitmap.Load(m_bitmapId)) {
    const OoSize size = m_bitmap.GetSize();
    m_rect = OoRect{0, 0, size.width, size.height};
  }
  Repaint();
  return true;
}

void OoBitmapCtl::Draw(OoDC& dc) {
  if (!m_bitmap.IsEmpty()) dc.BlitBitmap(m_bitmap, OoPoint{0, 0});
}
