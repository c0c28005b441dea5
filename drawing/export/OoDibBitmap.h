#pragma once
// OoDibBitmap: a bitmap of the program's resources, an image of 32-bit
// pixels (no palette: every target is a true-colour one). Bitmap resource
// <id> is the file "<id>.png" in the resource folder (OoResourceData), which
// the build copies beside the program ("resources" next to the executable).
//
// The one loader of bitmap resources; the window layer uses it too. Callers
// that hold a record by pointer use the static accessors, which take null
// for "no picture".
#include "drawing/export/OoResourceData.h"
#include "foundation/values/OoSize.h"

#include <cairo.h>

#include <string>

class OoDibBitmap {
 public:
  // No bitmap, size (0, 0).
  OoDibBitmap() = default;
  ~OoDibBitmap();
  OoDibBitmap(OoDibBitmap&& other) noexcept;
  OoDibBitmap& operator=(OoDibBitmap&& other) noexcept;
  OoDibBitmap(const OoDibBitmap&) = delete;
  OoDibBitmap& operator=(const OoDibBitmap&) = delete;

  // Loads resource id, freeing the bitmap before; false (and no bitmap)
  // when the file is missing or is no PNG image.
  bool Load(int resourceId);
  // The same from resource bytes already read.
  bool Load(const OoResourceData& resource);
  void Free();
  bool IsEmpty() const { return m_image == nullptr; }
  // The image (owned by the record), or null.
  cairo_surface_t* GetBitmap() const { return m_image; }
  // Always null: the images carry their colours.
  void* GetPalette() const { return nullptr; }
  OoSize GetSize() const;

  // The accessors of a record that may be null: no image, no palette, (0, 0).
  static cairo_surface_t* GetBitmap(const OoDibBitmap* record) { return record ? record->GetBitmap() : nullptr; }
  static void* GetPalette(const OoDibBitmap*) { return nullptr; }
  static OoSize GetSize(const OoDibBitmap* record) { return record ? record->GetSize() : OoSize{0, 0}; }

 private:
  cairo_surface_t* m_image = nullptr;
};

// The bitmap of resource id; empty when there is none.
OoDibBitmap LoadDibResource(int resourceId);

// Frees the record's bitmap; null is accepted. Always true.
bool DeleteDibBitmap(OoDibBitmap* record);
