#pragma once
// OoBitmapCtl: a bitmap resource at its own size from the control's top-left
// corner (custom tag "bmap"). "bmid" is the bitmap id (default 7777, loaded
// only once "bmid" is set); a missing bitmap shows nothing.
#include "drawing/export/OoDibBitmap.h"
#include "foundation/values/OoRect.h"
#include "ui/toolkit/custom/OoCustom.h"

class OoBitmapCtl : public OoCustom {
 public:
  OoBitmapCtl(wxWindow* parent, int controlId);

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  void Draw(OoDC& dc) override;

  int GetBitmapId() const { return m_bitmapId; }
  // (0, 0, width, height) of the bitmap loaded; zeros without one.
  const OoRect& GetBitmapRect() const { return m_rect; }
  const OoDibBitmap& GetBitmap() const { return m_bitmap; }

 private:
  int m_bitmapId = 7777;
  OoRect m_rect;
  OoDibBitmap m_bitmap;
};
