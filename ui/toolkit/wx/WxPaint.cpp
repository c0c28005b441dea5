/*
 * Draws a window's own content through cairo, either to the screen in answer to a paint event or
 * into an image, and moves pixels between windows, PNG files and toolkit images. Screen and image
 * drawing share DrawOn, so both show the same content.
 */
#include "ui/toolkit/wx/WxPaint.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoClientDC.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>

#ifdef VQ10_HAVE_GTK
#include <gtk/gtk.h>
#endif

namespace {

// The update rectangle is set only around the drawing and emptied afterwards. Finish comes while
// the caller's context is still alive. A window without a background colour gets no fill and draws
// over what the context holds.
void DrawOn(OoWindow& window, cairo_t* context, const OoSize& size, const OoRect& update) {
  OoClientDC dc(context, size);
  const OoColor background = window.GetBackground();
  if (!background.IsNone()) dc.BackEnd().FillRect(OoRect{0, 0, size.width, size.height}, background);
  SetPaintUpdateRect(update);
  window.Draw(dc);
  dc.BackEnd().Finish();
  SetPaintUpdateRect(OoRect{});
}

}  // namespace

void PaintWindow(OoWindow& window, wxWindow& peer) {
  // The paint DC has to be made in a paint event even if nothing gets drawn, hence before the
  // early returns. The graphics context is declared after it and so is destroyed first.
  wxPaintDC paint(&peer);
  const wxRect box = peer.GetUpdateRegion().GetBox();
  std::unique_ptr<wxGraphicsContext> graphics(wxGraphicsRenderer::GetCairoRenderer()->CreateContext(paint));
  if (!graphics) return;
  auto* context = static_cast<cairo_t*>(graphics->GetNativeContext());
  if (context == nullptr) return;
  const wxSize client = peer.GetClientSize();
  // The box has a position and a size, the rectangle has edges: x 10 with width 30 gives right
  // edge 40.
  DrawOn(window, context, OoSize{client.x, client.y}, OoRect{box.x, box.y, box.x + box.width, box.y + box.height});
}

// The caller owns the surface and frees it with cairo_surface_destroy. Destroying the context does
// not end the surface, and the flush completes the drawing before the pixels are read.
cairo_surface_t* DrawWindowToImage(OoWindow& window, const OoSize& size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
  cairo_t* context = cairo_create(surface);
  DrawOn(window, context, size, OoRect{0, 0, size.width, size.height});
  cairo_destroy(context);
  cairo_surface_flush(surface);
  return surface;
}

bool SaveWindowPng(wxWindow& topLevel, const std::string& path) {
#ifdef VQ10_HAVE_GTK
  GtkWidget* widget = topLevel.GetHandle();
  if (widget == nullptr) return false;
  // Sizes still to be allocated are allocated first.
  topLevel.Update();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  if (width <= 0 || height <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* context = cairo_create(surface);
  // The window as the display shows it (native controls and our drawing);
  // without a window manager a queued resize keeps gtk_widget_draw from
  // drawing, so the pixels are read back from the window.
  GdkWindow* window = gtk_widget_get_window(widget);
  if (window != nullptr) {
    gdk_cairo_set_source_window(context, window, 0, 0);
    cairo_paint(context);
  } else {
    gtk_widget_draw(widget, context);
  }
  cairo_destroy(context);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
#else
  (void)topLevel;
  (void)path;
  return false;
#endif
}

// Answers no colour for an unreadable file or a point outside the image. Cairo returns a surface
// in an error state and not null, so it is destroyed on both paths.
OoColor PngPixel(const std::string& path, int x, int y) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  OoColor color = OoColor::None();
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
      x < cairo_image_surface_get_width(surface) && y < cairo_image_surface_get_height(surface)) {
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t pixel = 0;
    __builtin_memcpy(&pixel, row + 4 * x, 4);
    // Red is in bits 16 to 23: 0x00FF8040 gives 255, 128, 64.
    color = OoColor((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }
  cairo_surface_destroy(surface);
  return color;
}

// Null for an invalid image; otherwise the caller owns the surface.
cairo_surface_t* SurfaceFromImage(const wxImage& image) {
  if (!image.IsOk()) return nullptr;
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool alpha = image.HasAlpha();
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t a = alpha ? image.GetAlpha(x, y) : 255u;
      // Cairo wants colours already multiplied by alpha. Adding 127 rounds to the nearest: 201 at
      // alpha 128 gives 25855 / 255 = 101, where plain division gives 100. At alpha 255 the value
      // stays as it is.
      const auto channel = [a](unsigned char value) { return (value * a + 127u) / 255u; };
      row[x] = (a << 24) | (channel(image.GetRed(x, y)) << 16) | (channel(image.GetGreen(x, y)) << 8) |
               channel(image.GetBlue(x, y));
    }
  }
  // Tells cairo that the pixels were changed behind its back.
  cairo_surface_mark_dirty(surface);
  return surface;
}
