/*
 * Wraps a holder's bitmap in a device that this object owns, and copies the result to another
 * context at its own size. The size is taken once, at construction.
 */
#include "ui/toolkit/custom/OoCImageDC.h"

#include "drawing/dc/OoDeviceContext.h"
#include "ui/toolkit/custom/OoImageHolder.h"

OoCImageDC::OoCImageDC(const OoImageHolder& holder) : m_size{holder.GetBounds().Width(), holder.GetBounds().Height()} {
  // Without a bitmap, an empty image gives the context a device all the same.
  m_device = holder.GetBitmap() != nullptr ? OoDeviceContext::CreateOverSurface(holder.GetBitmap())
                                           : OoDeviceContext::CreateImage(0, 0);
  SetHdc(m_device.get(), kDrawingMemory);
}

OoCImageDC::~OoCImageDC() {
  // The back end was given a raw pointer to the device, so it is finished and detached before the
  // device is destroyed.
  if (HasBackEnd()) BackEnd().Finish();
  SetBackEnd(nullptr);
  m_device.reset();
}

void OoCImageDC::DrawTo(OoDC& target, const OoPoint& point) {
  if (m_size.width <= 0 || m_size.height <= 0 || !target.HasBackEnd()) return;
  OoDeviceContext* destination = target.BackEnd().GetHandle();
  OoDeviceContext* source = BackEnd().GetHandle();
  if (destination == nullptr || source == nullptr) return;
  destination->CopyFrom(*source, OoRect{point.x, point.y, point.x + m_size.width, point.y + m_size.height}, {0, 0});
}
