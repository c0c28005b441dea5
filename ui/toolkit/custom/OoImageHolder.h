#pragma once
// OoImageHolder: a compressed picture of the program's resources ("CIMAGE":
// resource id N is the PNG or JPEG file "image-N" of the resource folder)
// held as a bitmap, with its bounds (0, 0, width, height) once loaded.
// OoCImageDC (OoCImageDC.h) draws it onto another drawing context.
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

typedef struct _cairo_surface cairo_surface_t;

class OoImageHolder {
 public:
  OoImageHolder() = default;
  ~OoImageHolder();
  OoImageHolder(const OoImageHolder&) = delete;
  OoImageHolder& operator=(const OoImageHolder&) = delete;

  // Frees the bitmap held, then loads resource id; false (nothing held,
  // bounds and size zero) when it is missing or cannot be decoded.
  bool LoadFromResource(int resourceId);
  void Free();

  // The bitmap (owned by the holder), or null.
  cairo_surface_t* GetBitmap() const { return m_bitmap; }
  const OoRect& GetBounds() const { return m_bounds; }
  const OoSize& GetLoadedSize() const { return m_loadedSize; }

 private:
  cairo_surface_t* m_bitmap = nullptr;
  OoRect m_bounds;
  OoSize m_loadedSize;
};
