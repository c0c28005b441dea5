#pragma once
// What the tests of the 3D graph elements share: the ink in a box of a
// written PNG.
#include "foundation/values/OoRect.h"

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace surface3dtest {

// The pixels of the box that are not white; 0 when the file cannot be read.
inline int InkedPixels(const std::filesystem::path& path, const OoRect& box) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  int count = 0;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = box.top; y < box.bottom; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = box.left; x < box.right; ++x)
        if ((row[x] & 0xFFFFFF) != 0xFFFFFF) ++count;
    }
  }
  cairo_surface_destroy(image);
  return count;
}

}  // namespace surface3dtest
