#pragma once
// OoDibBitmap: a bitmap of the program's resources, an image of 32-bit
// pixels (no palette: every target is a true-colour one). Bitmap resource
// <id> is the file "<id>.png" in the resource folder, which the build copies
// beside the program ("resources" next to the executable).
//
// The one loader of bitmap resources; the window layer uses it too.
#include "foundation/OoSize.h"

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
  void Free();
  bool IsEmpty() const { return m_image == nullptr; }
  // The image (owned by the record), or null.
  cairo_surface_t* GetBitmap() const { return m_image; }
  // Always null: the images carry their colours.
  void* GetPalette() const { return nullptr; }
  OoSize GetSize() const;

 private:
  cairo_surface_t* m_image = nullptr;
};

// The bitmap of resource id; empty when there is none.
OoDibBitmap LoadDibResource(int resourceId);

// The folder bitmap resources are read from: the one set, else "resources"
// beside the running program.
std::string GetResourceFolder();
// An empty path goes back to the folder beside the program (tests).
void SetResourceFolder(const std::string& folder);
