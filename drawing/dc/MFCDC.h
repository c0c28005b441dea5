#pragma once
// MFCDC: the raster back end. It draws on a device context of our own
// (OoDeviceContext: a memory image, a picture recording, a bitmap or a
// window's paint context) the way a desktop device context draws: aliased,
// one-pixel pens on pixel centres, line end points left out, integer logical
// units mapped by window and viewport. OoDC::SetHdc attaches it; the
// drawing-context kinds (OoClientDC, OoMemoryDC, OoPictureDC, OoBitmapDC)
// make and release the device context.
//
// The device context is not owned. The pen and brush the back end makes
// stay selected into it until Finish, which selects the stock black pen,
// white brush and system font and forgets the device context (kind 0).
//
// Raster modes 1 to 3 (invert, XOR and not-XOR with the pen) all draw as the
// difference with white, whatever the pen colour: drawing the same thing
// twice restores an opaque image exactly.
//
// Texts go through pango (OoTextLayout) at the font's size in device pixels;
// extents are answered in logical units.
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoTextLayout.h"

#include <string>

class OoDeviceContext;

class MFCDC : public DCImp {
 public:
  // Sets the background mode to transparent; no pen or brush made yet.
  MFCDC(OoDeviceContext* deviceContext, int kind);
  // Selects the stock objects when the device context is still held.
  ~MFCDC() override;

  OoDeviceContext* GetHandle() const override { return m_dc; }
  void Finish() override;
  // Always empty: the device context's owner reads its pixels.
  OoPixelRows GetPixels() override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  // A dotted outline drawn as the difference with white (twice: gone).
  void FocusRect(const OoRect& rect) override;
  bool Ellipse(int left, int top, int right, int bottom) override;
  bool PieByPoints(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
  bool PieByAngles(int left, int top, int right, int bottom, double startAngle, double endAngle) override;
  bool Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
  bool Chord(int left, int top, int right, int bottom, double startAngle, double endAngle) override;
  bool Polygon(std::span<const OoPoint> points) override;
  bool BeginPath() override;
  bool EndPath() override;
  bool StrokePath() override;
  bool FillPath() override;
  bool StrokeAndFillPath() override;
  // Every other point of the line (end point left out) in the pen colour;
  // the alternation carries over from one dotted line to the next.
  int DottedLine(int x1, int y1, int x2, int y2) override;
  // The picture's bounds mapped onto the destination (device units); an
  // empty picture plays as nothing.
  void PlayMetafile(const OoMetafilePicture& picture, const OoRect& destination) override;
  bool Polyline(std::span<const OoPoint> points) override;
  // Each polygon filled and outlined.
  bool PolyPolygon(std::span<const OoPoint> points, std::span<const int> counts) override;
  void SelectFont(bool force) override;
  // Answers the previous colour.
  OoColor SetTextColor(OoColor color) override;
  // Nothing when the colour is the pen's already; else a new pen.
  void SetPenColor(OoColor color) override;
  void SetBrushColor(OoColor color) override;
  // Answers the previous colour.
  OoColor SetBkColor(OoColor color) override;
  // Always makes a new pen.
  int SetPenWidth(int width) override;
  int SetPenStyle(int style) override;
  // Answers the code of the mode set before (0 for anything but 1 to 3).
  int SetRop(int code) override;
  // 0 one logical unit per pixel; 1 window onto viewport (isotropic on a
  // printer, anisotropic otherwise).
  void SetMapMode(int mode) override;
  void SetWindow(const OoRect& window) override;
  OoRect GetWindow() const override;
  void SetViewport(const OoRect& viewport) override;
  OoRect GetViewport() const override;
  // Anisotropic: (viewport width / viewport height) × (window height /
  // window width); 1 otherwise and when a divisor is 0.
  double GetScaleRatio() const override;
  void FillRect(const OoRect& rect, OoColor color) override;
  // A smooth gradient while gradient fills are shown (GetGradientFillDisplay),
  // else one-pixel bands of whole colours.
  void GradientRect(const OoRect& rect, OoColor color1, OoColor color2, bool horizontal) override;
  void GradientPolygon(std::span<const OoPoint> points, std::span<const OoColor> colors) override;
  void InvertRect(const OoRect& rect) override;
  // The highlight colour at alpha floor(p × 255 / 100) for the transparency
  // p, 51 when p lies outside 0 to 100.
  void TranslucentRect(const OoRect& rect) override;
  int IntersectClipRect(const OoRect& rect) override;
  OoSize GetTextExtent(const std::string& text) override;
  OoSize GetRichTextExtent(const std::string& text) override;
  void DrawRichText(const std::string& text, const OoRect& rect) override;
  void TextOut(const std::string& text, const OoPoint& point) override;
  int DrawText(const std::string& text, const OoRect& rect, bool clip) override;
  OoRect DrawTextCalcRect(const std::string& text, const OoRect& rect) override;

  // How many pens the back end has made (tests).
  int GetPensMade() const { return m_pensMade; }
  // The dotted lines' alternation is process-wide; this puts it back to its
  // start (tests).
  static void ResetDottedLineToggle();
  // The point where the radial at the angle (radians, counter-clockwise
  // from the right) meets the rectangle's ellipse, as the pies and chords
  // find it.
  static OoPoint RadialPoint(const OoRect& rect, double angle);
  // The constant alpha of a translucent fill for the transparency percent.
  static int TranslucentAlpha(double transparencyPercent);

 private:
  void MakePen();
  // The text's size in device pixels in the selected font, and its measure.
  OoTextMeasure MeasureDevice(const std::string& text);
  // Draws a text with the device context's alignment flags at a logical
  // point; answers its logical width.
  int DrawTextAt(const std::string& text, double x, double y, int alignFlags);
  // The device context's flags for the alignment codes.
  int AlignFlags() const;
  // DrawText's multi-line form: the text's lines with tabs expanded, from the
  // rectangle's top-left.
  void DrawExpanded(const std::string& text, const OoRect& rect, int format);
  bool IsVerticalText() const;

  OoDeviceContext* m_dc = nullptr;
  bool m_penMade = false;
  bool m_brushMade = false;
  bool m_inPath = false;
  int m_pensMade = 0;
  OoTextLayout m_text;
};
