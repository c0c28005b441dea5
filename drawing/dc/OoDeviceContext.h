#pragma once
// OoDeviceContext: the raster device context of the drawing layer. It keeps
// what a device context of a desktop keeps (selected pen, brush and font,
// text and background colours, text alignment, raster mode, current
// position, mapping of logical onto device units, clip, saved states) over a
// cairo target:
//   - an image surface it owns (memory buffers, bitmaps, the client area of
//     the program without windows),
//   - a recording surface it owns (pictures, the printer kind),
//   - a surface or a context handed in (a bitmap's image, a window's paint
//     context), which it references and leaves alive.
// The raster back end (MFCDC) draws on it; the drawing-context kinds make it.
//
// Every target is drawn aliased (CAIRO_ANTIALIAS_NONE); the context draws in
// device units under the identity transformation and maps logical
// coordinates itself, in doubles, so a picture replayed at another size
// keeps fractions of its pixels.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <cairo.h>

#include <memory>
#include <vector>

// Mapping modes, by their desktop numbers.
enum EMapMode : int {
  kMapText = 1,
  kMapIsotropic = 7,
  kMapAnisotropic = 8,
};

// Raster modes of pen drawing, by their desktop numbers.
enum ERop2 : int {
  kR2Not = 6,
  kR2XorPen = 7,
  kR2NotXorPen = 10,
  kR2CopyPen = 13,
};

// Text alignment flags, by their desktop values.
inline constexpr int kTaLeft = 0;
inline constexpr int kTaUpdateCp = 1;
inline constexpr int kTaRight = 2;
inline constexpr int kTaCenter = 6;
inline constexpr int kTaTop = 0;
inline constexpr int kTaBottom = 8;
inline constexpr int kTaBaseline = 24;

// What is selected into a device context; saved and restored whole.
struct OoDeviceState {
  // The pen: none draws no lines.
  bool nullPen = false;
  int penStyle = 0;
  // Logical units; 0 and 1 are one pixel whatever the mapping.
  int penWidth = 0;
  OoColor penColor;
  // The brush: none fills nothing.
  bool nullBrush = false;
  OoColor brushColor{255, 255, 255};
  OoFontSpec font;
  OoColor textColor;
  OoColor bkColor{255, 255, 255};
  bool transparentBackground = false;
  int textAlign = kTaLeft | kTaTop;
  int rop2 = kR2CopyPen;
  // Logical.
  OoPoint currentPosition;
  int mapMode = kMapText;
  OoPoint windowOrigin;
  OoSize windowExtent{1, 1};
  OoPoint viewportOrigin;
  OoSize viewportExtent{1, 1};
};

class OoDeviceContext {
 public:
  // An image of width × height pixels, opaque white; a size of 0 or less
  // makes an image without pixels.
  static std::unique_ptr<OoDeviceContext> CreateImage(int width, int height);
  // A recording without bounds (pictures).
  static std::unique_ptr<OoDeviceContext> CreateRecording();
  // Over a surface handed in (referenced, left alive).
  static std::unique_ptr<OoDeviceContext> CreateOverSurface(cairo_surface_t* surface);
  // Over a context handed in (its state saved and restored, left alive);
  // size is its device size.
  static std::unique_ptr<OoDeviceContext> CreateOverContext(cairo_t* context, const OoSize& size);
  ~OoDeviceContext();
  OoDeviceContext(const OoDeviceContext&) = delete;
  OoDeviceContext& operator=(const OoDeviceContext&) = delete;

  cairo_t* GetContext() const { return m_context; }
  cairo_surface_t* GetSurface() const { return m_surface; }
  // The pixels of an image target, (0, 0) for a recording.
  OoSize GetDeviceSize() const { return m_size; }
  // True for an image surface that holds ARGB or RGB pixels.
  bool IsImage() const;
  bool IsRecording() const;

  OoDeviceState& State() { return m_state; }
  const OoDeviceState& State() const { return m_state; }
  // Saves the state and the clip; Restore puts back the last saved one.
  void Save();
  void Restore();

  // ---- mapping
  // kMapText resets both extents to (1, 1); other modes keep them.
  void SetMapMode(int mode);
  void SetWindowOrigin(const OoPoint& origin) { m_state.windowOrigin = origin; }
  // Ignored in kMapText; an extent with a 0 is refused.
  void SetWindowExtent(const OoSize& extent);
  void SetViewportOrigin(const OoPoint& origin) { m_state.viewportOrigin = origin; }
  void SetViewportExtent(const OoSize& extent);
  // The extents the mapping uses: (1, 1) in kMapText; isotropic narrows the
  // larger scale of the viewport to the smaller.
  OoSize GetWindowExtent() const;
  OoSize GetViewportExtent() const;
  double ScaleX() const;
  double ScaleY() const;
  double ToDeviceX(double x) const;
  double ToDeviceY(double y) const;
  double ToLogicalX(double x) const;
  double ToLogicalY(double y) const;
  // Rounded to the nearest unit.
  OoPoint LPtoDP(const OoPoint& point) const;
  OoPoint DPtoLP(const OoPoint& point) const;

  // Narrows the clip to the logical rectangle; answers 1 when nothing is
  // left to draw in, 2 otherwise.
  int IntersectClipRect(const OoRect& rect);
  // One device pixel at the logical point, in the colour (the raster mode
  // does not apply).
  void SetPixel(int x, int y, OoColor color);
  // The device pixel of an image target (opaque colours as stored); black
  // outside the image or on other targets.
  OoColor GetPixel(int x, int y) const;
  // Copies the source's device pixels from its logical point onto the
  // logical rectangle of this context (the size in logical units of each
  // side), stretched when the two mappings differ.
  void CopyFrom(const OoDeviceContext& source, const OoRect& destination, const OoPoint& sourcePoint);

 private:
  OoDeviceContext(cairo_surface_t* surface, cairo_t* context, const OoSize& size, bool handedInContext);

  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_context = nullptr;
  OoSize m_size;
  bool m_handedInContext = false;
  OoDeviceState m_state;
  std::vector<OoDeviceState> m_saved;
};
