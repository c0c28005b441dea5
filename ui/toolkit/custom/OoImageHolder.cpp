/*
 * Loads a numbered image resource through wxBitmap into a cairo surface, which the holder owns
 * until Free or its destructor destroys it.
 */
#include "ui/toolkit/custom/OoImageHolder.h"

#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <cairo.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>

OoImageHolder::~OoImageHolder() { Free(); }

void OoImageHolder::Free() {
  if (m_bitmap != nullptr) cairo_surface_destroy(m_bitmap);
  m_bitmap = nullptr;
  m_bounds = OoRect{};
  m_loadedSize = OoSize{};
}

bool OoImageHolder::LoadFromResource(int resourceId) {
  Free();
  OoSize size;
  const wxBitmap bitmap = LoadCImageResource(std::to_string(resourceId), size);
  if (!bitmap.IsOk()) return false;
  m_bitmap = SurfaceFromImage(bitmap.ConvertToImage());
  if (m_bitmap == nullptr) return false;
  // Set only once the surface exists, so a failed load leaves the size and bounds as Free reset
  // them.
  m_loadedSize = size;
  m_bounds = OoRect{0, 0, size.width, size.height};
  return true;
}
