/*
 * Holds a bitmap resource with its rectangle and recolours its pixels in place. ReplaceColor works
 * directly on cairo's pixel memory, so its writes stand between a flush and a mark-dirty call.
 */
#include "drawing/export/OoBitmapPicture.h"
#include "drawing/dc/GraphicsLibraries.h"

#include <cstddef>
#include <cstdint>

bool OoBitmapPicture::Load(int resourceId) {
  const bool loaded = m_bitmap.Load(resourceId);
  const OoSize size = m_bitmap.GetSize();
  m_rect = {0, 0, size.width, size.height};
  return loaded;
}

void OoBitmapPicture::ReplaceColor(OoColor from, OoColor to) {
  cairo_surface_t* image = m_bitmap.GetBitmap();
  if (image == nullptr || from.IsNone() || to.IsNone()) return;
  Graphics().cairo_surface_flush(image);
  unsigned char* data = Graphics().cairo_image_surface_get_data(image);
  if (data == nullptr) return;
  const int width = Graphics().cairo_image_surface_get_width(image);
  const int height = Graphics().cairo_image_surface_get_height(image);
  const int stride = Graphics().cairo_image_surface_get_stride(image);
  // Packed like the low 24 bits of a pixel: (255, 128, 0) becomes 0xFF8000.
  const std::uint32_t fromRgb = (static_cast<std::uint32_t>(from.Red()) << 16) |
                                (static_cast<std::uint32_t>(from.Green()) << 8) |
                                static_cast<std::uint32_t>(from.Blue());
  const std::uint32_t toRgb = (static_cast<std::uint32_t>(to.Red()) << 16) |
                              (static_cast<std::uint32_t>(to.Green()) << 8) | static_cast<std::uint32_t>(to.Blue());
  // Only opaque pixels have a colour to compare.
  const bool hasAlpha = Graphics().cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // Without an alpha channel the top byte is undefined, so it is tested for ARGB32 alone and
      // is kept as found when the colour is replaced.
      if (hasAlpha && (row[x] >> 24) != 0xFFu) continue;
      if ((row[x] & 0x00FFFFFFu) == fromRgb) row[x] = (row[x] & 0xFF000000u) | toRgb;
    }
  }
  // Tells cairo that its memory changed behind its back; otherwise it could go on drawing from a
  // cached copy.
  Graphics().cairo_surface_mark_dirty(image);
}
