#pragma once
// OoCImageCtl: a compressed picture resource centred in the control (custom
// tag "imag"); a picture larger than the control starts at its left or top
// edge and is clipped. The value (or "imag") is the resource id, default
// 1000, loaded only once set; -1 loads nothing.
#include "ui/toolkit/custom/OoCustom.h"
#include "ui/toolkit/custom/OoImageHolder.h"

class OoCImageCtl : public OoCustom {
 public:
  OoCImageCtl(wxWindow* parent, int controlId);

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  void Draw(OoDC& dc) override;

  int GetResourceId() const { return m_resourceId; }
  const OoImageHolder& GetImage() const { return m_image; }
  // Where the picture's top-left corner goes in a window of that size.
  OoPoint ImageOrigin(const OoSize& window) const;

 private:
  int m_resourceId = 1000;
  OoImageHolder m_image;
};
