#pragma once
// OoBitmapPicture: a bitmap resource with its rectangle, (0, 0, width,
// height) once loaded, (0, 0, 0, 0) without a bitmap.
#include "drawing/export/OoDibBitmap.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoRect.h"

class OoBitmapPicture {
 public:
  // Frees the bitmap before; false (rectangle empty) when there is none.
  bool Load(int resourceId);
  // Every pixel of the first colour takes the second.
  void ReplaceColor(OoColor from, OoColor to);

  const OoRect& GetRect() const { return m_rect; }
  const OoDibBitmap& GetBitmap() const { return m_bitmap; }
  OoDibBitmap& GetBitmap() { return m_bitmap; }

 private:
  OoRect m_rect;
  OoDibBitmap m_bitmap;
};
