#pragma once
// OoDC: the drawing facade. Everything the program draws (graphs, their
// elements, legends, controls, pictures for files and the clipboard) goes
// through one OoDC, which owns exactly one back end (DCImp): CairoDC for
// PDF, EPS, SVG and PNG files, the raster back end for the screen, memory
// bitmaps and pictures. The drawing-context kinds are subclasses that make
// and release their target and attach a back end.
//
// An OoDC starts without a back end and must not be drawn on until one is
// attached. Operations not given here are the back end's (BackEnd()).
#include "drawing/dc/DCImp.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDibBitmap;
class OoFileName;

class OoDC {
 public:
  OoDC();
  // Deletes the back end.
  virtual ~OoDC();
  OoDC(const OoDC&) = delete;
  OoDC& operator=(const OoDC&) = delete;

  // True when the back end draws on a printer.
  virtual bool IsPrinting() const;
  // True when the back end draws into a file or a picture.
  bool IsFileOrMetafile() const;

  bool HasBackEnd() const { return m_imp != nullptr; }
  DCImp& BackEnd() const;
  // Attaches a back end, deleting the one before.
  void SetBackEnd(std::unique_ptr<DCImp> imp);
  // A raster back end on the device context (another back end is deleted).
  void SetHdc(OoDeviceContext* deviceContext, int kind);
  // A cairo back end for a file of that size (pixels, or points for the
  // vector files); every caller passes kind 3.
  void SetCairo(int kind, const OoSize& size, const OoFileName& fileName);

  // Nothing when the font given equals the current font (style bits are not
  // compared); else the current font takes it, its tab expansion
  // kept, and is selected.
  void SetFont(const OoFontSpec& font);
  void SetTextAlign(int horizontal, int vertical);
  // Change the current font in place without selecting it: a caller that
  // goes on with TextOut or GetTextExtent selects it first.
  void SetTextRotation(int tenthsOfDegree);
  void SetFontSize(int charHeight);
  void SetFontStyleBits(std::uint16_t bits);
  void SetFontStyle(int styleIndex, bool on);
  void SetTabExpansion(int tabExpansion);

  void MoveTo(const OoPoint& point);
  void LineTo(const OoPoint& point);
  void DrawLine(int x1, int y1, int x2, int y2);
  void Rectangle(const OoRect& rect);
  void Ellipse(const OoRect& rect);
  // The ellipse in the rectangle from the point to the point plus the size.
  void EllipseAt(const OoPoint& point, const OoSize& size);
  void TextOut(const std::string& text, const OoPoint& point);

  // Four pen lines inside the rectangle (right and bottom exclusive).
  void DrawRectOutline(const OoRect& rect);
  // The outer frame in c1 (left and top) and c2 (right and bottom), the
  // inner one in c3 and c4, with the pen; the pen keeps c4.
  void DrawFrame3D(const OoRect& rect, OoColor c1, OoColor c2, OoColor c3, OoColor c4);
  // The frames in the interface element colours.
  void DrawRaisedFrame(const OoRect& rect);
  void DrawPressedFrame(const OoRect& rect);
  void DrawSunkenFrame(const OoRect& rect);
  // Raised over a vertical gradient from white to the half-way colour of
  // white and the highlight colour.
  void DrawHighlightButton(const OoRect& rect);
  // Pressed over a vertical gradient from button face to button shadow.
  void FillGradientRect(const OoRect& rect);
  // Raised over a vertical gradient from white to the half-way colour of
  // white and button shadow.
  void DrawBevelFrame(const OoRect& rect);

  // ---- bars
  // The panel behind horizontal bars: the rectangle filled with the colour,
  // then, for three divisions or more, a vertical line in the current pen at
  // left + k * (right - left) / divisions (truncated) from top to bottom for
  // k = 1 .. divisions - 1.
  void FillGridPanel(const OoRect& rect, OoColor color, int divisions);
  // One bar filled with the colour; a selected vertical bar gets its inner
  // box (a quarter of the width in from left and right, the smaller of that
  // and a quarter of the height in from top and bottom) in the highlight
  // colour.
  void DrawBar(const OoRect& rect, OoColor color, OoColor highlightColor, bool horizontal, bool selected);

  // ---- point markers (OoDCMarkers.cpp)
  // The marker of a shape code (GetMarkerShape, GetPointStatusColorId,
  // GetIntervalMarkerCode) in the rectangle, with a black pen and the
  // brush colour (none: hollow). Codes without a shape draw nothing, but
  // leave the pen and brush set.
  void DrawMarker(int code, OoColor brush, const OoRect& rect);
  // A horizontal line across the middle of the rectangle in the colour, pen
  // width 1, in the interval line style of the style (GetIntervalLineStyle);
  // the pen style is solid afterwards.
  void DrawIntervalSample(const OoRect& rect, int style, OoColor color);
  // The highlighted marker: a larger marker in the colour with a white one
  // of the given size inside it (missing and verification points on a
  // white ground).
  void DrawMarkerOutlined(int code, OoColor color, const OoRect& rect);
  // The emphasised marker: rings of the colour and white about the marker.
  void DrawMarkerRinged(int code, OoColor color, const OoRect& rect);
  // A copy of the current font.
  OoFontSpec GetFont() const;

  // Copy a bitmap through a temporary bitmap drawing context.
  void BlitBitmap(const OoDibBitmap& bitmap, const OoPoint& point);
  void BlitBitmapPart(const OoDibBitmap& bitmap, const OoRect& destination, const OoPoint& source);

 private:
  std::unique_ptr<DCImp> m_imp;
};
