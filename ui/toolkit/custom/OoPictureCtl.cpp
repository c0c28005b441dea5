/*
 * Keeps one scalable picture, loaded from a resource id or from text, and rasterises it afresh at
 * each paint to fit the control. Both ways in SetValue release the old picture first and store the
 * new one only if it loaded, so HasPicture decides whether Draw paints.
 */
#include "ui/toolkit/custom/OoPictureCtl.h"

#include "drawing/dc/OoDC.h"
#include "drawing/export/OoMetafilePicture.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <wx/bmpbndl.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

OoPictureCtl::OoPictureCtl(wxWindow* parent, int controlId) : OoCustom(parent, controlId, "OoPictureCtl") {
  AddProperty(0, OoLink(&m_resourceId));
}

OoPictureCtl::~OoPictureCtl() = default;

bool OoPictureCtl::HasPicture() const { return m_picture != nullptr && m_picture->IsOk() && !m_bounds.IsEmpty(); }

void OoPictureCtl::Release() {
  m_picture.reset();
  m_bounds = OoRect{};
}

bool OoPictureCtl::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.tag != 0) return OoCustom::SetValue(key, value);
  if (key.id == 0) {
    m_resourceId = value.ToInt();
    // Returns before Release and Repaint, so the current picture stays.
    if (m_resourceId == -1) return true;
    Release();
    OoRect bounds;
    // Only the low 16 bits choose the resource, so 66536 loads 1000, while m_resourceId keeps the
    // full number.
    auto picture = std::make_unique<wxBitmapBundle>(LoadMetafileResource(m_resourceId & 0xFFFF, bounds));
    if (picture->IsOk()) {
      m_picture = std::move(picture);
      m_bounds = bounds;
    }
    Repaint();
    return true;
  }
  if (key.id == PropertyTag("pict")) {
    Release();
    OoRect bounds;
    auto picture = std::make_unique<wxBitmapBundle>(LoadMetafileText(value.ToString(), bounds));
    if (picture->IsOk()) {
      m_picture = std::move(picture);
      m_bounds = bounds;
    }
    // The picture no longer comes from a resource, so the id says so even when the text failed to
    // load.
    m_resourceId = -1;
    Repaint();
    return true;
  }
  return OoCustom::SetValue(key, value);
}

void OoPictureCtl::Draw(OoDC& dc) {
  const OoSize client = GetClientSize();
  if (!HasPicture() || client.width <= 0 || client.height <= 0) return;
  // Rasterised at least as large as the control in both directions, then
  // its bounds mapped onto the control, so the picture is stretched in x and y.
  const double scale = std::max(static_cast<double>(client.width) / m_bounds.Width(),
                                static_cast<double>(client.height) / m_bounds.Height());
  // The larger ratio serves both directions: bounds of 100 by 50 on a 200 by 200 control give
  // scale 4 and a 400 by 200 bitmap, so the stretch only ever shrinks it. At least one pixel is
  // kept.
  const int width = std::max(1, static_cast<int>(std::ceil(m_bounds.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(m_bounds.Height() * scale)));
  const wxBitmap bitmap = m_picture->GetBitmap(wxSize(width, height));
  if (!bitmap.IsOk()) return;
  cairo_surface_t* surface = SurfaceFromImage(bitmap.ConvertToImage());
  if (surface == nullptr) return;
  OoMetafilePicture picture;
  picture.SetHandle(surface, true);
  picture.SetBounds(OoRect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
  dc.BackEnd().PlayMetafile(picture, OoRect{0, 0, client.width, client.height});
}
