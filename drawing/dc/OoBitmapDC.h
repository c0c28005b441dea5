#pragma once
// OoBitmapDC: a drawing context on a bitmap (kind 4). The bitmap stays its
// owner's: drawing changes its pixels, and the drawing context only
// references it.
#include "drawing/export/OoBitmapPicture.h"
#include "drawing/dc/OoDC.h"
#include "drawing/export/OoDibBitmap.h"

#include <memory>

class OoDeviceContext;

class OoBitmapDC : public OoDC {
 public:
  explicit OoBitmapDC(const OoBitmapPicture& picture);
  explicit OoBitmapDC(const OoDibBitmap& bitmap);
  ~OoBitmapDC() override;

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

 private:
  std::unique_ptr<OoDeviceContext> m_device;
  int m_width = 0;
  int m_height = 0;
};
