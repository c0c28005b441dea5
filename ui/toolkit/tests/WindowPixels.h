#pragma once
// The pixels of a window's own drawing, for tests that look at what a control
// draws; with VQ10_KEEP_SCREENSHOTS set the image is also kept as a PNG there.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The pixels of a window's drawing, 0x00RRGGBB each.
class WindowPixels {
 public:
  WindowPixels(OoWindow& window, const OoSize& size, const std::string& keepAs = {}) : m_size(size) {
    cairo_surface_t* image = DrawWindowToImage(window, size);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x)
        m_pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu);
    if (const char* keep = std::getenv("VQ10_KEEP_SCREENSHOTS"); keep != nullptr && !keepAs.empty())
      cairo_surface_write_to_png(image, (std::filesystem::path(keep) / keepAs).c_str());
    cairo_surface_destroy(image);
  }
  OoColor At(int x, int y) const {
    const std::uint32_t p = m_pixels[static_cast<std::size_t>(y * m_size.width + x)];
    return OoColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  bool Holds(OoColor color, const OoRect& rect) const {
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        if (At(x, y) == color) return true;
    return false;
  }
  // Dark: the three channels add up to less than 200 (black text and rings,
  // not the red needle).
  bool IsDark(int x, int y) const {
    const OoColor c = At(x, y);
    return c.Red() + c.Green() + c.Blue() < 200;
  }
  bool HoldsDark(const OoRect& rect) const {
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        if (IsDark(x, y)) return true;
    return false;
  }
  // Runs of neighbouring columns of the rectangle that hold a dark pixel.
  int DarkColumnRuns(const OoRect& rect) const {
    int runs = 0;
    bool inside = false;
    for (int x = rect.left; x < rect.right; ++x) {
      const bool dark = HoldsDark(OoRect{x, rect.top, x + 1, rect.bottom});
      if (dark && !inside) ++runs;
      inside = dark;
    }
    return runs;
  }
  bool AllOneColor() const {
    for (std::uint32_t p : m_pixels)
      if (p != m_pixels.front()) return false;
    return true;
  }

 private:
  OoSize m_size;
  std::vector<std::uint32_t> m_pixels;
};
