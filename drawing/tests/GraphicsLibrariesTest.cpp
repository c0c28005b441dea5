// The drawing libraries reached through Graphics(): one table of functions
// for the process, and each function the library's own.
#include "drawing/dc/GraphicsLibraries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(GraphicsLibrariesTest, TheFunctionsAreLookedUpOnceAndDraw) {
  const GraphicsFunctions& graphics = Graphics();
  EXPECT_EQ(&graphics, &Graphics());
  // A 2 x 1 image: the left pixel painted opaque red, the right one half
  // transparent blue. ARGB32 stores premultiplied 0xAARRGGBB words:
  // 0xFFFF0000, and alpha 0x80 with blue 0x80 * 1.0 = 0x80000080.
  cairo_surface_t* surface = graphics.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
  ASSERT_EQ(graphics.cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_t* context = graphics.cairo_create(surface);
  graphics.cairo_rectangle(context, 0, 0, 1, 1);
  graphics.cairo_set_source_rgb(context, 1, 0, 0);
  graphics.cairo_fill(context);
  graphics.cairo_rectangle(context, 1, 0, 1, 1);
  graphics.cairo_set_source_rgba(context, 0, 0, 1, 128.0 / 255.0);
  graphics.cairo_fill(context);
  graphics.cairo_destroy(context);
  graphics.cairo_surface_flush(surface);
  std::uint32_t pixels[2] = {};
  std::memcpy(pixels, graphics.cairo_image_surface_get_data(surface), sizeof pixels);
  EXPECT_EQ(pixels[0], 0xFFFF0000u);
  EXPECT_EQ(pixels[1], 0x80000080u);
  graphics.cairo_surface_destroy(surface);
  // GLib's UTF-8 check: "\xC3\xA9" is one two-byte character, "\xC3" alone
  // is cut short.
  EXPECT_TRUE(graphics.g_utf8_validate("caf\xC3\xA9", -1, nullptr));
  EXPECT_FALSE(graphics.g_utf8_validate("caf\xC3", -1, nullptr));
}
