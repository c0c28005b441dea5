#pragma once
// CairoDC: the back end that draws into a cairo surface and writes a PDF,
// EPS, SVG or PNG file (graph exports, the script's graph export).
//
// The file's extension, lower-cased, picks the surface: "pdf", "eps" and
// "svg" make vector surfaces of width × height points, anything else an
// in-memory ARGB image of width × height pixels, written as PNG when the
// extension is "png" and never written otherwise. A new back end is in map
// mode 1 with the window (0, 0, 10000, 10000) spread over the whole page.
//
// cairo writes into memory; Finish hands the bytes to WriteFileReplacing
// only when cairo reported success throughout, so a failed export leaves no
// file, or the old file as it was, and GetStatus says what failed.
//
// The none colour paints nothing: a stroke with a none pen and a fill with a
// none brush are left out, while the path is kept or consumed as the
// operation would otherwise leave it.
#include "document/files/OoFileName.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoTextLayout.h"

#include <cairo.h>

#include <string>

class CairoDC : public DCImp {
 public:
  CairoDC(int kind, const OoSize& size, const OoFileName& fileName);
  // Finishes the file.
  ~CairoDC() override;

  OoDeviceContext* GetHandle() const override { return nullptr; }
  // Completes the file; a second call does nothing.
  void Finish() override;
  // Premultiplied ARGB as stored, for an image surface before Finish.
  OoPixelRows GetPixels() override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void FocusRect(const OoRect& rect) override;
  bool Ellipse(int left, int top, int right, int bottom) override;
  // Not drawn on files.
  bool PieByPoints(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
  // Adds the pie's outline to the path without painting it.
  bool PieByAngles(int left, int top, int right, int bottom, double startAngle, double endAngle) override;
  // Not drawn on files.
  bool Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
  // Adds the chord's outline to the path without painting it.
  bool Chord(int left, int top, int right, int bottom, double startAngle, double endAngle) override;
  bool Polygon(std::span<const OoPoint> points) override;
  bool BeginPath() override;
  bool EndPath() override;
  bool StrokePath() override;
  bool FillPath() override;
  bool StrokeAndFillPath() override;
  // Sets the dotted pen style, which stays set afterwards.
  int DottedLine(int x1, int y1, int x2, int y2) override;
  // Not drawn on files.
  void PlayMetafile(const OoMetafilePicture& picture, const OoRect& destination) override;
  bool Polyline(std::span<const OoPoint> points) override;
  // All polygons filled as one path under the even-odd rule; never outlined.
  bool PolyPolygon(std::span<const OoPoint> points, std::span<const int> counts) override;
  void SelectFont(bool force) override;
  // The source becomes the colour at once; texts are drawn in it. Answers
  // the colour given.
  OoColor SetTextColor(OoColor color) override;
  void SetPenColor(OoColor color) override;
  void SetBrushColor(OoColor color) override;
  // The source becomes the colour at once; answers the colour given.
  OoColor SetBkColor(OoColor color) override;
  void SetAntialias(bool on) override;
  // In logical units.
  int SetPenWidth(int width) override;
  // 0 solid; 1 to 4 dashes of 50 logical units on, 50 off.
  int SetPenStyle(int style) override;
  // The compositing operator: 0 over, 1 out, 2 XOR, 3 destination-in.
  int SetRop(int code) override;
  // 0: the window becomes the viewport (one logical unit per device unit).
  void SetMapMode(int mode) override;
  void SetWindow(const OoRect& window) override;
  OoRect GetWindow() const override { return m_window; }
  void SetViewport(const OoRect& viewport) override;
  OoRect GetViewport() const override { return m_viewport; }
  // (window width / window height) × (viewport height / viewport width):
  // the device scale of y over that of x; 1 when an extent is 0.
  double GetScaleRatio() const override;
  // The colour becomes the brush colour.
  void FillRect(const OoRect& rect, OoColor color) override;
  void GradientRect(const OoRect& rect, OoColor color1, OoColor color2, bool horizontal) override;
  void GradientPolygon(std::span<const OoPoint> points, std::span<const OoColor> colors) override;
  // Not drawn on files.
  void InvertRect(const OoRect& rect) override;
  void TranslucentRect(const OoRect& rect) override;
  // No clipping on files; answers 0.
  int IntersectClipRect(const OoRect& rect) override;
  // (width, line height) in logical units; exchanged for vertical text, then
  // the width times the scale ratio.
  OoSize GetTextExtent(const std::string& text) override;
  // Rich text is not drawn on files: (0, 0).
  OoSize GetRichTextExtent(const std::string& text) override;
  void DrawRichText(const std::string& text, const OoRect& rect) override;
  void TextOut(const std::string& text, const OoPoint& point) override;
  // Anchored in the rectangle by the alignment; never clipped. Answers the
  // text's height.
  int DrawText(const std::string& text, const OoRect& rect, bool clip) override;
  // As DrawText; answers the rectangle unchanged.
  OoRect DrawTextCalcRect(const std::string& text, const OoRect& rect) override;

  // The image's pixels stretched over the logical rectangle (the double
  // buffer of a memory drawing context over a file).
  void PaintImage(cairo_surface_t* image, const OoRect& area);

  // Empty while nothing failed, else what failed (the surface, the drawing,
  // the PNG encoding or the file).
  const std::string& GetStatus() const { return m_status; }

  // For tests: while on, every write of cairo's output fails.
  static void SetOutputWriteFailure(bool fail);

 private:
  static cairo_status_t AppendOutput(void* closure, const unsigned char* data, unsigned int length);
  void CreateSurface();
  void ApplyTransformation();
  void SetSourceColor(OoColor color);
  // Stroke with the pen, fill with the brush; a none colour only consumes
  // the path (or keeps it when preserving).
  void StrokeWithPen(bool preserve);
  void FillWithBrush(bool preserve);
  void PaintFilledAndOutlined();
  // The ellipse arc of the rectangle, from startAngle to endAngle (negative
  // arc), in unit-circle space.
  bool AddEllipseArc(int left, int top, int right, int bottom, double startAngle, double endAngle, bool toCentre);
  void ApplyFont();
  void WriteOutput();

  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_context = nullptr;
  OoFileName m_fileName;
  bool m_pathRecording = false;
  OoColor m_brushColor;
  OoColor m_textColor;
  OoRect m_window;
  OoRect m_viewport;
  OoSize m_size;
  // What the surface is written as: nothing, the vector stream, or PNG.
  enum class EOutput { kNone, kVector, kPng };
  EOutput m_output = EOutput::kNone;
  std::string m_bytes;
  std::string m_status;
  OoTextLayout m_text;
  // The font the text layout holds, to apply a changed one.
  OoFontSpec m_appliedFont;
  bool m_fontApplied = false;
};
