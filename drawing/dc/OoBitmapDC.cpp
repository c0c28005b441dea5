/*
 * Draws straight into the surface a bitmap already has; the destructor finishes the back end while
 * the device context it points to still exists.
 */
#include "drawing/dc/OoBitmapDC.h"

#include "drawing/dc/OoDeviceContext.h"

OoBitmapDC::OoBitmapDC(const OoBitmapPicture& picture) : OoBitmapDC(picture.GetBitmap()) {}

OoBitmapDC::OoBitmapDC(const OoDibBitmap& bitmap) {
  const OoSize size = bitmap.GetSize();
  m_width = size.width;
  m_height = size.height;
  // An empty bitmap gets a 0 by 0 image of its own, so a device context is there in both cases.
  m_device =
      bitmap.IsEmpty() ? OoDeviceContext::CreateImage(0, 0) : OoDeviceContext::CreateOverSurface(bitmap.GetBitmap());
  SetHdc(m_device.get(), kDrawingMemory);
}

OoBitmapDC::~OoBitmapDC() {
  if (HasBackEnd()) BackEnd().Finish();
  m_device.reset();
}
