#pragma once
// OoPictureCtl: a vector picture stretched to the control (custom tag
// "pict"). The value is the picture's resource id (default 1000, loaded only
// once the value is set; -1 keeps the picture on screen); the property
// "pict" takes a picture as SVG text, and the id becomes -1. A resource that
// is missing shows nothing and no message.
#include "foundation/values/OoRect.h"
#include "ui/toolkit/custom/OoCustom.h"

#include <memory>

class wxBitmapBundle;

class OoPictureCtl : public OoCustom {
 public:
  OoPictureCtl(wxWindow* parent, int controlId);
  ~OoPictureCtl() override;

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  void Draw(OoDC& dc) override;

  int GetResourceId() const { return m_resourceId; }
  bool HasPicture() const;
  const OoRect& GetPictureBounds() const { return m_bounds; }

 private:
  void Release();

  int m_resourceId = 1000;
  std::unique_ptr<wxBitmapBundle> m_picture;
  OoRect m_bounds;
};
