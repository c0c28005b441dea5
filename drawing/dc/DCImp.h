#pragma once
// DCImp: the back end behind the drawing facade OoDC. One back end draws on
// one target: CairoDC on a cairo surface that becomes a PDF, EPS, SVG or PNG
// file; the raster back end on a device context of our own (screen, memory
// bitmap, picture). Drawing code above the facade never knows which one it
// talks to.
//
// Coordinates are logical units (ints). In map mode 1 a logical point p lands
// on the device at viewport origin + p × viewport extent / window extent per
// axis; in map mode 0 one logical unit is one device unit. Rectangles are
// {left, top, right, bottom}; window and viewport give origin (left, top) and
// extent (right − left, bottom − top).
//
// The operations are declared in a fixed order that every back end keeps.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The raster back end's target and the picture record it plays.
class OoDeviceContext;
class OoMetafilePicture;

// What a back end draws on.
enum EDrawingKind : int {
  kDrawingFinished = 0,  // the back end has been finished and owns no target
  kDrawingClient = 1,    // a window's client area
  kDrawingPrinter = 2,   // a printer; the memory double buffer draws straight into it
  kDrawingFile = 3,      // a file or a picture (cairo files, metafile pictures)
  kDrawingMemory = 4,    // a memory bitmap (double buffer or bitmap)
};

// Text alignment codes: 1 left, 2 centred, 3 right edge at the anchor;
// 4 top, 5 middle, 6 bottom at the anchor.
enum ETextAlign : int {
  kAlignLeft = 1,
  kAlignCenter = 2,
  kAlignRight = 3,
  kAlignTop = 4,
  kAlignMiddle = 5,
  kAlignBottom = 6,
};

// Pen styles: 0 solid, 1 to 4 dashed or dotted.
inline constexpr int kPenSolid = 0;
inline constexpr int kPenDot = 2;

// Raster operations: 0 copy, 1 invert, 2 XOR with the pen, 3 not-XOR.
enum ERasterOp : int {
  kRopCopy = 0,
  kRopInvert = 1,
  kRopXor = 2,
  kRopNotXor = 3,
};

// One row of 32-bit pixels per image row.
using OoPixelRows = std::vector<std::vector<std::uint32_t>>;

class DCImp {
 public:
  explicit DCImp(int kind) : m_kind(kind) {}
  DCImp(const DCImp&) = delete;
  DCImp& operator=(const DCImp&) = delete;

  // Frees the pens, brushes and fonts the back end made.
  virtual ~DCImp();
  // The device context drawn on; null on cairo.
  virtual OoDeviceContext* GetHandle() const = 0;
  // Releases the target (cairo: completes the file).
  virtual void Finish() = 0;
  // The image row by row when the target is a 32-bit image in memory; empty
  // otherwise.
  virtual OoPixelRows GetPixels() = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A pen line from the current point; (x, y) becomes the current point.
  virtual void LineTo(int x, int y) = 0;
  // Filled with the brush and outlined with the pen.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void FocusRect(const OoRect& rect) = 0;
  // The ellipse inscribed in the rectangle, filled and outlined; inside a
  // path it only joins the path.
  virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
  // Pie of the inscribed ellipse between the radials through (x1, y1) and
  // (x2, y2), counter-clockwise.
  virtual bool PieByPoints(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
  // The same pie by angles in radians.
  virtual bool PieByAngles(int left, int top, int right, int bottom, double startAngle, double endAngle) = 0;
  virtual bool Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
  // An arc closed by its chord.
  virtual bool Chord(int left, int top, int right, int bottom, double startAngle, double endAngle) = 0;
  // Closed, filled with the brush and outlined with the pen.
  virtual bool Polygon(std::span<const OoPoint> points) = 0;
  virtual bool BeginPath() = 0;
  virtual bool EndPath() = 0;
  virtual bool StrokePath() = 0;
  virtual bool FillPath() = 0;
  virtual bool StrokeAndFillPath() = 0;
  // A dotted line in the pen colour.
  virtual int DottedLine(int x1, int y1, int x2, int y2) = 0;
  virtual void PlayMetafile(const OoMetafilePicture& picture, const OoRect& destination) = 0;
  virtual bool Polyline(std::span<const OoPoint> points) = 0;
  // Several polygons from one point array: each count is the number of
  // points of the next polygon. Filled with the brush.
  virtual bool PolyPolygon(std::span<const OoPoint> points, std::span<const int> counts) = 0;
  // Applies the current font to the target; without force only when a
  // font change is pending.
  virtual void SelectFont(bool force) = 0;
  virtual OoColor SetTextColor(OoColor color) = 0;
  virtual void SetPenColor(OoColor color) = 0;
  // The none colour means a hollow brush.
  virtual void SetBrushColor(OoColor color) = 0;
  virtual OoColor SetBkColor(OoColor color) = 0;
  // Antialiasing on or off; targets without the choice ignore it.
  virtual void SetAntialias(bool on);
  virtual int SetPenWidth(int width) = 0;
  virtual int SetPenStyle(int style) = 0;
  virtual int SetRop(int code) = 0;
  // 0 device units, 1 logical units mapped by window and viewport.
  virtual void SetMapMode(int mode) = 0;
  virtual void SetWindow(const OoRect& window) = 0;
  virtual OoRect GetWindow() const = 0;
  virtual void SetViewport(const OoRect& viewport) = 0;
  virtual OoRect GetViewport() const = 0;
  // The factor each back end applies to its text for an anisotropic mapping.
  virtual double GetScaleRatio() const = 0;
  // Filled with the colour, no outline.
  virtual void FillRect(const OoRect& rect, OoColor color) = 0;
  // From colour1 at the left (horizontal) or top edge to colour2 at the
  // opposite edge.
  virtual void GradientRect(const OoRect& rect, OoColor color1, OoColor color2, bool horizontal) = 0;
  // A Gouraud-shaded polygon of 3 to 10 points (one colour per point) as the
  // triangle fan (0, i, i + 1); nothing for other counts.
  virtual void GradientPolygon(std::span<const OoPoint> points, std::span<const OoColor> colors) = 0;
  virtual void InvertRect(const OoRect& rect) = 0;
  // The highlight colour at the translucency of the drawing settings.
  virtual void TranslucentRect(const OoRect& rect) = 0;
  virtual int IntersectClipRect(const OoRect& rect) = 0;
  // Size of a plain text in the current font, in logical units.
  virtual OoSize GetTextExtent(const std::string& text) = 0;
  // Size of a text with rich-text codes.
  virtual OoSize GetRichTextExtent(const std::string& text) = 0;
  virtual void DrawRichText(const std::string& text, const OoRect& rect) = 0;
  // Placed by the alignment codes and turned by the font's escapement.
  virtual void TextOut(const std::string& text, const OoPoint& point) = 0;
  // Aligned inside the rectangle, clipped to it when asked.
  virtual int DrawText(const std::string& text, const OoRect& rect, bool clip) = 0;
  // Aligned inside the rectangle; answers the rectangle used.
  virtual OoRect DrawTextCalcRect(const std::string& text, const OoRect& rect) = 0;

  int GetKind() const { return m_kind; }
  // Puts the kind back after a graphic changed it (a printed graph does
  // after every graphic).
  void SetKind(int kind) { m_kind = kind; }
  // The current font; the facade's in-place setters change it.
  OoFontSpec& GetFont() { return m_font; }
  const OoFontSpec& GetFont() const { return m_font; }
  void SetTextAlign(int horizontal, int vertical) {
    m_horizontalAlign = horizontal;
    m_verticalAlign = vertical;
  }
  int GetHorizontalAlign() const { return m_horizontalAlign; }
  int GetVerticalAlign() const { return m_verticalAlign; }

 protected:
  int m_kind = kDrawingFinished;
  // Face "System", character height 8; its escapement (tenths of a degree)
  // turns the text, 900 and 2700 being vertical.
  OoFontSpec m_font;
  int m_horizontalAlign = kAlignCenter;
  int m_verticalAlign = kAlignMiddle;
  // SelectFont without force does nothing while this is false.
  bool m_fontPending = false;
  int m_penStyle = kPenSolid;
  int m_penWidth = 1;
  OoColor m_penColor = StandardColor(1);
};
