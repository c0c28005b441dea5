/*
 * Draws lines, shapes, fills, metafiles and text on a cairo context by way of an OoDeviceContext,
 * which holds the selected pen, brush and font and the mapping from logical to device units. A
 * shape method maps its corners, rounds them to the pixel grid, adds them to cairo's path and then
 * paints that path from the state. Between BeginPath and EndPath the outline methods only add to
 * the path, and StrokePath, FillPath or StrokeAndFillPath paint it later. Text is measured and
 * shown in device pixels through m_text. After Finish() m_dc is null and drawing calls do nothing.
 */
#include "drawing/dc/MFCDC.h"
#include "drawing/dc/GraphicsLibraries.h"

#include "drawing/dc/OoDeviceContext.h"
#include "drawing/export/OoMetafilePicture.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "foundation/text/RichText.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// The dotted lines' alternation, on at start.
std::atomic<bool> g_dottedLineToggle{true};

// Escapement counts tenths of a degree, so these are exact quarter turns up and down. Any other
// angle, such as 450 or -900, takes the paths for horizontal text.
bool IsVertical(int escapement) { return escapement == 900 || escapement == 2700; }

// Cairo wants channels from 0 to 1: a channel of 51 becomes 51 / 255.0 = 0.2. The divisor is a
// double so that the fraction survives.
void SetSource(cairo_t* context, OoColor color) {
  Graphics().cairo_set_source_rgb(context, color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0);
}

// Pens and brushes draw in their colour under the copy mode and as the
// difference with white under the other modes.
void SetSourceForRop(cairo_t* context, int rop2, OoColor color) {
  if (rop2 == kR2CopyPen) {
    Graphics().cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    SetSource(context, color);
  } else {
    // Difference with white leaves 1 minus what was there, so a fully covered pixel of 0.2 becomes
    // 0.8 and a second drawing of the same shape brings back 0.2. The invert, xor and not-xor
    // modes all come here.
    Graphics().cairo_set_operator(context, CAIRO_OPERATOR_DIFFERENCE);
    Graphics().cairo_set_source_rgb(context, 1, 1, 1);
  }
}

// The pen's width in device pixels: widths 0 and 1 are one pixel.
double PenDeviceWidth(const OoDeviceContext& dc) {
  const int width = dc.State().penWidth;
  // Thin and negative widths ignore the scale. Wider pens are scaled and rounded but never fall
  // below one pixel: width 3 at scale 0.5 gives 1.5 and so 2, width 2 at scale 0.1 gives 0 and so
  // 1.
  if (width <= 1) return 1;
  return std::max(1.0, std::round(width * std::abs(dc.ScaleX())));
}

// A device coordinate on the pen's grid: pixel centres for odd widths,
// pixel edges for even ones.
double Snap(double device, double penWidth) {
  // With a one-pixel pen 10.3 becomes 10.5, and the stroke covers exactly the pixel from 10 to 11;
  // with a two-pixel pen it becomes 10 and covers 9 to 11. Adding 0.5 and taking the floor rounds
  // halves upwards below zero too (-0.5 gives 0), so shapes don't shift when they cross the
  // origin.
  const double rounded = std::floor(device + 0.5);
  return static_cast<int>(penWidth) % 2 == 1 ? rounded + 0.5 : rounded;
}

// The entries alternate between drawn and skipped lengths, so style 1 draws 18 and skips 6. The
// count passed to cairo_set_dash has to equal the length of its table.
void ApplyPenDashes(cairo_t* context, int style, double width) {
  static const double kDash[] = {18, 6};
  static const double kDot[] = {3, 3};
  static const double kDashDot[] = {9, 6, 3, 6};
  static const double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  // Wide pens draw solid in every style.
  if (width > 1) style = 0;
  switch (style) {
    case 1:
      Graphics().cairo_set_dash(context, kDash, 2, 0);
      break;
    case 2:
      Graphics().cairo_set_dash(context, kDot, 2, 0);
      break;
    case 3:
      Graphics().cairo_set_dash(context, kDashDot, 4, 0);
      break;
    case 4:
      Graphics().cairo_set_dash(context, kDashDotDot, 6, 0);
      break;
    default:
      // A count of 0 switches dashing off. Style 0, unknown styles and all wide pens end here.
      Graphics().cairo_set_dash(context, nullptr, 0, 0);
      break;
  }
}

// Strokes the context's path with the selected pen (a none pen only drops
// the path).
void StrokeWithPen(OoDeviceContext& dc, bool preserve) {
  cairo_t* context = dc.GetContext();
  const OoDeviceState& state = dc.State();
  if (state.nullPen || state.penColor.IsNone()) {
    // The path has to go even though nothing is drawn, or the next shape would be painted together
    // with this one.
    if (!preserve) Graphics().cairo_new_path(context);
    return;
  }
  const double width = PenDeviceWidth(dc);
  // Save and restore keep the operator, colour, width and dashes from reaching later drawing. The
  // path is not part of what cairo saves, so a path used up by cairo_stroke does not come back
  // with the restore.
  Graphics().cairo_save(context);
  SetSourceForRop(context, state.rop2, state.penColor);
  Graphics().cairo_set_line_width(context, width);
  Graphics().cairo_set_line_cap(context, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  Graphics().cairo_set_line_join(context, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  ApplyPenDashes(context, state.penStyle, width);
  if (preserve) {
    Graphics().cairo_stroke_preserve(context);
  } else {
    Graphics().cairo_stroke(context);
  }
  Graphics().cairo_restore(context);
}

// Fills the current path with the selected brush. With preserve the outline stays for a stroke to
// follow; without it the path is used up, also when the brush is none.
void FillWithBrush(OoDeviceContext& dc, bool preserve) {
  cairo_t* context = dc.GetContext();
  const OoDeviceState& state = dc.State();
  if (state.nullBrush || state.brushColor.IsNone()) {
    if (!preserve) Graphics().cairo_new_path(context);
    return;
  }
  Graphics().cairo_save(context);
  SetSourceForRop(context, state.rop2, state.brushColor);
  if (preserve) {
    Graphics().cairo_fill_preserve(context);
  } else {
    Graphics().cairo_fill(context);
  }
  Graphics().cairo_restore(context);
}

// The fill comes first and keeps the path, so the pen follows the same outline and lies on top of
// the fill's edge. The stroke then drops the path.
void FillAndStroke(OoDeviceContext& dc) {
  FillWithBrush(dc, true);
  StrokeWithPen(dc, false);
}

// A logical rectangle in device units, corners ordered.
struct DeviceRect {
  double left;
  double top;
  double right;
  double bottom;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// The corners are sorted after mapping, because a mapping may flip an axis: at scale -1 and origin
// 0, left 10 and right 50 become -10 and -50 and are returned as -50 and -10. Width and height are
// therefore not negative. Nothing is rounded here; callers that need whole pixels do that
// themselves.
DeviceRect ToDevice(const OoDeviceContext& dc, double left, double top, double right, double bottom) {
  double x1 = dc.ToDeviceX(left);
  double y1 = dc.ToDeviceY(top);
  double x2 = dc.ToDeviceX(right);
  double y2 = dc.ToDeviceY(bottom);
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return {x1, y1, x2, y2};
}

// Fills a device rectangle in a colour, whatever the raster mode.
void FillDeviceRect(cairo_t* context, const DeviceRect& rect, OoColor color, double alpha) {
  Graphics().cairo_save(context);
  // cairo_save does not set the path aside, so without this line a pending outline would be filled
  // along with the rectangle. It also means that a path being collected does not survive this
  // call.
  Graphics().cairo_new_path(context);
  Graphics().cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  Graphics().cairo_set_source_rgba(context, color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0, alpha);
  Graphics().cairo_rectangle(context, rect.left, rect.top, rect.Width(), rect.Height());
  Graphics().cairo_fill(context);
  Graphics().cairo_restore(context);
}

// The angle of a point about the centre of the ellipse in the rectangle, in
// the ellipse's own (unit-circle) space, counter-clockwise on the screen.
double EllipseAngle(const DeviceRect& rect, double x, double y) {
  // Dividing by the half sizes turns the ellipse into a circle, and the minus sign makes up for y
  // growing downwards. In a rectangle from (0, 0) to (200, 100), the point (200, 50) gives 0 and
  // (100, 0) gives atan2(1, 0), a quarter turn. The rectangle must not be empty, as the half sizes
  // are divisors; the callers test that first.
  const double halfWidth = rect.Width() / 2;
  const double halfHeight = rect.Height() / 2;
  const double cx = rect.left + halfWidth;
  const double cy = rect.top + halfHeight;
  return std::atan2(-(y - cy) / halfHeight, (x - cx) / halfWidth);
}

// Tells AddArcPath how to end the outline: kArc leaves it open, kChord joins its ends, kPie goes
// by way of the centre, and kEllipse ignores the angles.
enum class EArcShape { kArc, kChord, kPie, kEllipse };

// The outline of an arc, chord, pie or whole ellipse inscribed in the device
// rectangle, pixel-centred for the pen; from startAngle counter-clockwise to
// endAngle.
void AddArcPath(cairo_t* context, DeviceRect rect, double penWidth, double startAngle, double endAngle,
                EArcShape shape) {
  // An odd pen moves the outline half a pixel inwards on each side, so that its stroke stays
  // within the rectangle: edges 10 and 20 become 10.5 and 19.5, and a one-pixel pen touches 10 and
  // 20 without crossing them.
  const double inset = static_cast<int>(penWidth) % 2 == 1 ? 0.5 : 0;
  rect = {std::floor(rect.left + 0.5) + inset, std::floor(rect.top + 0.5) + inset, std::floor(rect.right + 0.5) - inset,
          std::floor(rect.bottom + 0.5) - inset};
  // A rectangle one pixel wide shrinks to nothing under an odd pen. It is left out, because
  // scaling by zero would put the context into a lasting error state.
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  // The outline is built as a unit circle under a stretched matrix. The matrix is restored before
  // anyone strokes the path, so the ellipse is stretched but the pen's width is not.
  Graphics().cairo_save(context);
  Graphics().cairo_translate(context, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  Graphics().cairo_scale(context, rect.Width() / 2, rect.Height() / 2);
  if (shape == EArcShape::kEllipse) {
    // Without a new sub-path cairo would join the arc to the current point with a straight line,
    // which would show when several shapes are collected in one path.
    Graphics().cairo_new_sub_path(context);
    Graphics().cairo_arc(context, 0, 0, 1, 0, 2 * std::numbers::pi);
    Graphics().cairo_close_path(context);
  } else {
    // The end is raised by full turns until it lies beyond the start. From 3/4 pi to -3/4 pi, the
    // end becomes 5/4 pi and the sweep is a quarter of the ellipse... equal angles give a whole
    // turn.
    double end = endAngle;
    while (end <= startAngle) end += 2 * std::numbers::pi;
    Graphics().cairo_new_sub_path(context);
    // Both angles are negated because cairo's y axis points down, and the negative arc then runs
    // counter-clockwise on the screen: from 0 to pi/2 it goes from the right-hand side to the top.
    Graphics().cairo_arc_negative(context, 0, 0, 1, -startAngle, -end);
    if (shape == EArcShape::kPie) Graphics().cairo_line_to(context, 0, 0);
    if (shape != EArcShape::kArc) Graphics().cairo_close_path(context);
  }
  Graphics().cairo_restore(context);
}

// The points of a line from (x1, y1) towards (x2, y2), the end point left
// out.
std::vector<OoPoint> LinePoints(int x1, int y1, int x2, int y2) {
  std::vector<OoPoint> points;
  const long dx = static_cast<long>(x2) - x1;
  const long dy = static_cast<long>(y2) - y1;
  // The longer axis sets the number of steps, so neighbouring points are never more than one unit
  // apart. From (0, 0) to (4, 2) the points are (0, 0), (1, 1), (2, 1) and (3, 2). Equal ends give
  // no steps and an empty list, so the division by steps below never meets zero.
  const long steps = std::max(std::labs(dx), std::labs(dy));
  points.reserve(static_cast<std::size_t>(steps));
  for (long i = 0; i < steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    points.push_back({x1 + static_cast<int>(std::lround(t * dx)), y1 + static_cast<int>(std::lround(t * dy))});
  }
  return points;
}

// The selected font at its size in device pixels (super- and subscripts
// three quarters of it, plus one).
OoFontSpec DeviceFont(const OoDeviceContext& dc) {
  const OoFontSpec& font = dc.State().font;
  double em = std::abs(font.GetCharHeight());
  // A character height of 0 means that the font goes by its cell height, from which the em size is
  // worked out.
  if (em == 0) em = OoTextLayout::CharHeightForCell(font, font.GetCellHeight());
  if (font.HasStyle(OoFontSpec::kSuperscript) || font.HasStyle(OoFontSpec::kSubscript)) {
    // A size of 20 gives floor(15) + 1 = 16.
    em = std::floor(em * 3 / 4) + 1;
  }
  // At least one pixel, so that a strong reduction cannot ask for a font of size 0.
  const int device = std::max(1, static_cast<int>(std::lround(em * std::abs(dc.ScaleY()))));
  // The escapement is not carried over: text is laid out level, and DrawTextAt turns the context
  // instead.
  OoFontSpec result(font.GetFace(), device, false);
  result.SetStyleBits(font.GetStyleBits());
  return result;
}

// Counts line feeds plus one, so empty text is one line and text that ends in a line feed has an
// empty line after it.
int CountLines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// The device context is not deleted by this class, but it has to live until Finish() has run. Null
// is allowed and gives an object whose drawing calls do nothing.
MFCDC::MFCDC(OoDeviceContext* deviceContext, int kind) : DCImp(kind), m_dc(deviceContext) {
  if (m_dc != nullptr) m_dc->State().transparentBackground = true;
}

// Finishes a drawing that was not finished by hand, which still uses the device context here.
MFCDC::~MFCDC() {
  if (m_dc != nullptr) Finish();
}

// Puts the pen, brush and font back to their defaults, drops any pending path and flushes the
// surface, so that its pixels are complete for whoever reads them next. Text colours, raster mode
// and mapping are left as they are. Clearing m_dc comes last because the steps before need it, and
// it makes a second call harmless.
void MFCDC::Finish() {
  if (m_dc == nullptr) return;
  OoDeviceState& state = m_dc->State();
  state.nullPen = false;
  state.penStyle = kPenSolid;
  state.penWidth = 0;
  state.penColor = OoColor();
  state.nullBrush = false;
  state.brushColor = OoColor(255, 255, 255);
  state.font = OoFontSpec();
  Graphics().cairo_new_path(m_dc->GetContext());
  Graphics().cairo_surface_flush(m_dc->GetSurface());
  m_dc = nullptr;
  m_kind = kDrawingFinished;
}

OoPixelRows MFCDC::GetPixels() { return {}; }

// The toggle is shared by the whole process and runs on from one dotted line to the next. Setting
// it makes the next line begin with a drawn point.
void MFCDC::ResetDottedLineToggle() { g_dottedLineToggle = true; }

int MFCDC::TranslucentAlpha(double transparencyPercent) {
  // Written as a negation so that NaN, which fails both comparisons, also takes the fallback. That
  // 51 is what 20 percent yields: 20 * 255 / 100. Fractions are cut off, so 50 percent gives 127.
  if (!(transparencyPercent >= 0 && transparencyPercent <= 100)) return 51;
  return static_cast<int>(std::floor(transparencyPercent * 255 / 100));
}

// ---------------------------------------------------------------- pens and brushes

void MFCDC::MakePen() {
  // Copies the pen members into the device state, from which the strokes are drawn. The setters
  // store their value first and then come here, so a value set without a device context is kept in
  // the member but reaches no state.
  if (m_dc == nullptr) return;
  OoDeviceState& state = m_dc->State();
  state.nullPen = m_penColor.IsNone();
  state.penStyle = m_penStyle;
  state.penWidth = m_penWidth;
  state.penColor = m_penColor;
  m_penMade = true;
  ++m_pensMade;
}

void MFCDC::SetPenColor(OoColor color) {
  // Setting the same colour again makes no new pen and leaves m_pensMade alone, unlike the width
  // and style setters, which make one on each call. Those return the value just set, whereas
  // SetTextColor and SetBkColor return the one before.
  if (color == m_penColor) return;
  m_penColor = color;
  MakePen();
}

int MFCDC::SetPenWidth(int width) {
  m_penWidth = width;
  MakePen();
  return width;
}

int MFCDC::SetPenStyle(int style) {
  m_penStyle = style;
  MakePen();
  return style;
}

void MFCDC::SetBrushColor(OoColor color) {
  if (m_dc == nullptr) return;
  OoDeviceState& state = m_dc->State();
  // nullBrush is what stops the filling; the white stored beside it for a none colour is only a
  // placeholder in the state.
  state.nullBrush = color.IsNone();
  state.brushColor = color.IsNone() ? OoColor(255, 255, 255) : color;
  m_brushMade = !color.IsNone();
}

OoColor MFCDC::SetTextColor(OoColor color) {
  if (m_dc == nullptr) return color;
  return std::exchange(m_dc->State().textColor, color);
}

OoColor MFCDC::SetBkColor(OoColor color) {
  if (m_dc == nullptr) return color;
  return std::exchange(m_dc->State().bkColor, color);
}

int MFCDC::SetRop(int code) {
  if (m_dc == nullptr) return 0;
  int& rop2 = m_dc->State().rop2;
  const int previous = rop2;
  // An unknown code changes nothing, so such a call merely reports the current mode. The second
  // switch turns the mode that was in force before back into the caller's codes, with copy for
  // anything it doesn't list.
  switch (code) {
    case kRopCopy:
      rop2 = kR2CopyPen;
      break;
    case kRopInvert:
      rop2 = kR2Not;
      break;
    case kRopXor:
      rop2 = kR2XorPen;
      break;
    case kRopNotXor:
      rop2 = kR2NotXorPen;
      break;
    default:
      break;
  }
  switch (previous) {
    case kR2Not:
      return kRopInvert;
    case kR2XorPen:
      return kRopXor;
    case kR2NotXorPen:
      return kRopNotXor;
    default:
      return kRopCopy;
  }
}

// ---------------------------------------------------------------- mapping

void MFCDC::SetMapMode(int mode) {
  if (m_dc == nullptr) return;
  if (mode == 0) {
    m_dc->SetMapMode(kMapText);
  } else if (mode == 1) {
    // An isotropic mapping keeps one scale for both axes, an anisotropic one lets them differ.
    // GetScaleRatio works only for the latter and so gives 1 for a printer. Modes other than 0 and
    // 1 are ignored.
    m_dc->SetMapMode(m_kind == kDrawingPrinter ? kMapIsotropic : kMapAnisotropic);
  }
}

void MFCDC::SetWindow(const OoRect& window) {
  if (m_dc == nullptr) return;
  m_dc->SetWindowOrigin({window.left, window.top});
  m_dc->SetWindowExtent({window.Width(), window.Height()});
}

OoRect MFCDC::GetWindow() const {
  if (m_dc == nullptr) return {};
  const OoPoint origin = m_dc->State().windowOrigin;
  const OoSize extent = m_dc->GetWindowExtent();
  return {origin.x, origin.y, origin.x + extent.width, origin.y + extent.height};
}

void MFCDC::SetViewport(const OoRect& viewport) {
  if (m_dc == nullptr) return;
  m_dc->SetViewportOrigin({viewport.left, viewport.top});
  m_dc->SetViewportExtent({viewport.Width(), viewport.Height()});
}

OoRect MFCDC::GetViewport() const {
  if (m_dc == nullptr) return {};
  const OoPoint origin = m_dc->State().viewportOrigin;
  const OoSize extent = m_dc->GetViewportExtent();
  return {origin.x, origin.y, origin.x + extent.width, origin.y + extent.height};
}

double MFCDC::GetScaleRatio() const {
  if (m_dc == nullptr || m_dc->State().mapMode != kMapAnisotropic) return 1.0;
  const OoSize window = m_dc->GetWindowExtent();
  const OoSize viewport = m_dc->GetViewportExtent();
  // Only the two values used as divisors are tested. A zero window height or viewport width still
  // gives a ratio of 0, which GetTextExtent guards against.
  if (window.width == 0 || viewport.height == 0) return 1.0;
  // This is the horizontal scale over the vertical one: a window of 100 by 100 shown in a viewport
  // of 200 by 100 gives 2.
  return (static_cast<double>(viewport.width) / viewport.height) * (static_cast<double>(window.height) / window.width);
}

// ---------------------------------------------------------------- lines and shapes

void MFCDC::MoveTo(int x, int y) {
  if (m_dc == nullptr) return;
  // The position is kept in logical units. Outside a path nothing goes to cairo, since LineTo
  // starts from this position itself.
  m_dc->State().currentPosition = {x, y};
  if (m_inPath) {
    const double width = PenDeviceWidth(*m_dc);
    Graphics().cairo_move_to(m_dc->GetContext(), Snap(m_dc->ToDeviceX(x), width), Snap(m_dc->ToDeviceY(y), width));
  }
}

void MFCDC::LineTo(int x, int y) {
  if (m_dc == nullptr) return;
  cairo_t* context = m_dc->GetContext();
  const double width = PenDeviceWidth(*m_dc);
  const OoPoint from = m_dc->State().currentPosition;
  // Within a path the line goes on from cairo's own current point. A single line, or the first one
  // of an empty path, has to start from the stored position.
  if (!m_inPath || !Graphics().cairo_has_current_point(context)) {
    Graphics().cairo_move_to(context, Snap(m_dc->ToDeviceX(from.x), width), Snap(m_dc->ToDeviceY(from.y), width));
  }
  Graphics().cairo_line_to(context, Snap(m_dc->ToDeviceX(x), width), Snap(m_dc->ToDeviceY(y), width));
  m_dc->State().currentPosition = {x, y};
  if (!m_inPath) StrokeWithPen(*m_dc, false);
}

void MFCDC::Rectangle(int left, int top, int right, int bottom) {
  if (m_dc == nullptr) return;
  cairo_t* context = m_dc->GetContext();
  const DeviceRect rect = ToDevice(*m_dc, left, top, right, bottom);
  const double width = PenDeviceWidth(*m_dc);
  const double inset = static_cast<int>(width) % 2 == 1 ? 0.5 : 0;
  const double x1 = std::floor(rect.left + 0.5);
  const double y1 = std::floor(rect.top + 0.5);
  const double x2 = std::floor(rect.right + 0.5);
  const double y2 = std::floor(rect.bottom + 0.5);
  // In a path only the plain outline is added, without the inset for the pen.
  if (m_inPath) {
    Graphics().cairo_rectangle(context, x1, y1, x2 - x1, y2 - y1);
    return;
  }
  Graphics().cairo_new_path(context);
  Graphics().cairo_rectangle(context, x1, y1, x2 - x1, y2 - y1);
  // Fill and border use different outlines: with edges at 10 and 20 the fill reaches from 10 to
  // 20, while a one-pixel pen runs along 10.5 and 19.5 so as not to stick out. The fill therefore
  // uses up its path, and a second rectangle is added for the pen.
  FillWithBrush(*m_dc, false);
  // Below one pixel there is no room for a border, and the insets would make the size negative.
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  Graphics().cairo_rectangle(context, x1 + inset, y1 + inset, x2 - x1 - 2 * inset, y2 - y1 - 2 * inset);
  StrokeWithPen(*m_dc, false);
}

void MFCDC::FocusRect(const OoRect& rect) {
  if (m_dc == nullptr) return;
  cairo_t* context = m_dc->GetContext();
  const DeviceRect device = ToDevice(*m_dc, rect.left, rect.top, rect.right, rect.bottom);
  // Half a pixel inwards puts the one-pixel line on pixel centres. Edges that round to the same
  // pixel cross over here and are caught by the test below.
  const double x1 = std::floor(device.left + 0.5) + 0.5;
  const double y1 = std::floor(device.top + 0.5) + 0.5;
  const double x2 = std::floor(device.right + 0.5) - 0.5;
  const double y2 = std::floor(device.bottom + 0.5) - 0.5;
  if (x2 < x1 || y2 < y1) return;
  static const double kDots[] = {1, 1};
  Graphics().cairo_save(context);
  Graphics().cairo_new_path(context);
  Graphics().cairo_rectangle(context, x1, y1, x2 - x1, y2 - y1);
  // The dots invert what lies beneath, so drawing the same focus rectangle again removes it.
  Graphics().cairo_set_operator(context, CAIRO_OPERATOR_DIFFERENCE);
  Graphics().cairo_set_source_rgb(context, 1, 1, 1);
  Graphics().cairo_set_line_width(context, 1);
  Graphics().cairo_set_dash(context, kDots, 2, 0);
  Graphics().cairo_stroke(context);
  Graphics().cairo_restore(context);
}

bool MFCDC::Ellipse(int left, int top, int right, int bottom) {
  if (m_dc == nullptr) return false;
  cairo_t* context = m_dc->GetContext();
  if (!m_inPath) Graphics().cairo_new_path(context);
  // The two zero angles are not used for a whole ellipse. A rectangle too small for an outline
  // adds nothing, and the method still returns true.
  AddArcPath(context, ToDevice(*m_dc, left, top, right, bottom), PenDeviceWidth(*m_dc), 0, 0, EArcShape::kEllipse);
  if (!m_inPath) FillAndStroke(*m_dc);
  return true;
}

bool MFCDC::PieByPoints(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  if (m_dc == nullptr) return false;
  cairo_t* context = m_dc->GetContext();
  const DeviceRect rect = ToDevice(*m_dc, left, top, right, bottom);
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;
  // The two points need not lie on the ellipse: only their direction from its centre counts. They
  // go through the same mapping as the rectangle, so a flipped axis moves both alike.
  const double start = EllipseAngle(rect, m_dc->ToDeviceX(x1), m_dc->ToDeviceY(y1));
  const double end = EllipseAngle(rect, m_dc->ToDeviceX(x2), m_dc->ToDeviceY(y2));
  if (!m_inPath) Graphics().cairo_new_path(context);
  AddArcPath(context, rect, PenDeviceWidth(*m_dc), start, end, EArcShape::kPie);
  if (!m_inPath) FillAndStroke(*m_dc);
  return true;
}

OoPoint MFCDC::RadialPoint(const OoRect& rect, double angle) {
  const double a = (rect.right - rect.left) / 2.0;
  const double c = (rect.bottom - rect.top) / 2.0;
  // The distance from the centre is the length of (cos * a, sin * c), which reaches the ellipse on
  // the axes. For (0, 0) to (200, 100), angle 0 gives a distance of 100 and the point (200, 50),
  // and a quarter turn gives 50 and (100, 0). The results are cut to whole units.
  const double rho = std::sqrt(std::pow(std::cos(angle) * a, 2) + std::pow(std::sin(angle) * c, 2));
  return {static_cast<int>(rect.left + a + std::cos(angle) * rho),
          static_cast<int>(rect.top + c - std::sin(angle) * rho)};
}

bool MFCDC::PieByAngles(int left, int top, int right, int bottom, double startAngle, double endAngle) {
  const OoRect rect{left, top, right, bottom};
  const OoPoint start = RadialPoint(rect, startAngle);
  const OoPoint end = RadialPoint(rect, endAngle);
  return PieByPoints(left, top, right, bottom, start.x, start.y, end.x, end.y);
}

bool MFCDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  if (m_dc == nullptr) return false;
  cairo_t* context = m_dc->GetContext();
  const DeviceRect rect = ToDevice(*m_dc, left, top, right, bottom);
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;
  const double start = EllipseAngle(rect, m_dc->ToDeviceX(x1), m_dc->ToDeviceY(y1));
  const double end = EllipseAngle(rect, m_dc->ToDeviceX(x2), m_dc->ToDeviceY(y2));
  if (!m_inPath) Graphics().cairo_new_path(context);
  AddArcPath(context, rect, PenDeviceWidth(*m_dc), start, end, EArcShape::kArc);
  // An open arc has no inside, so the brush plays no part.
  if (!m_inPath) StrokeWithPen(*m_dc, false);
  return true;
}

bool MFCDC::Chord(int left, int top, int right, int bottom, double startAngle, double endAngle) {
  if (m_dc == nullptr) return false;
  cairo_t* context = m_dc->GetContext();
  const DeviceRect rect = ToDevice(*m_dc, left, top, right, bottom);
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;
  const OoRect logical{left, top, right, bottom};
  // The angles are turned into logical points and back into angles after mapping, rather than
  // passed on directly, so that unequal scales and flipped axes count. PieByAngles takes the same
  // route through PieByPoints.
  const OoPoint p1 = RadialPoint(logical, startAngle);
  const OoPoint p2 = RadialPoint(logical, endAngle);
  const double start = EllipseAngle(rect, m_dc->ToDeviceX(p1.x), m_dc->ToDeviceY(p1.y));
  const double end = EllipseAngle(rect, m_dc->ToDeviceX(p2.x), m_dc->ToDeviceY(p2.y));
  if (!m_inPath) Graphics().cairo_new_path(context);
  AddArcPath(context, rect, PenDeviceWidth(*m_dc), start, end, EArcShape::kChord);
  if (!m_inPath) FillAndStroke(*m_dc);
  return true;
}

namespace {

// Adds one outline with every point snapped to the pen's grid. It reads points[0] without a test,
// so the span must not be empty; the callers insist on two points.
void AddPointsPath(const OoDeviceContext& dc, std::span<const OoPoint> points, bool close) {
  cairo_t* context = dc.GetContext();
  const double width = PenDeviceWidth(dc);
  Graphics().cairo_move_to(context, Snap(dc.ToDeviceX(points[0].x), width), Snap(dc.ToDeviceY(points[0].y), width));
  for (std::size_t i = 1; i < points.size(); ++i) {
    Graphics().cairo_line_to(context, Snap(dc.ToDeviceX(points[i].x), width), Snap(dc.ToDeviceY(points[i].y), width));
  }
  if (close) Graphics().cairo_close_path(context);
}

}  // namespace

bool MFCDC::Polygon(std::span<const OoPoint> points) {
  if (m_dc == nullptr || points.size() < 2) return false;
  if (!m_inPath) Graphics().cairo_new_path(m_dc->GetContext());
  AddPointsPath(*m_dc, points, true);
  if (!m_inPath) FillAndStroke(*m_dc);
  return true;
}

bool MFCDC::Polyline(std::span<const OoPoint> points) {
  if (m_dc == nullptr || points.size() < 2) return false;
  if (!m_inPath) Graphics().cairo_new_path(m_dc->GetContext());
  AddPointsPath(*m_dc, points, false);
  if (!m_inPath) StrokeWithPen(*m_dc, false);
  // A following LineTo goes on from the last point. Polygon leaves the position alone.
  m_dc->State().currentPosition = points.back();
  return true;
}

bool MFCDC::PolyPolygon(std::span<const OoPoint> points, std::span<const int> counts) {
  if (m_dc == nullptr || counts.empty()) return false;
  if (!m_inPath) Graphics().cairo_new_path(m_dc->GetContext());
  std::size_t first = 0;
  for (const int count : counts) {
    // The counts divide the points in turn: 3 and 4 take points 0 to 2 and 3 to 6. The sum is
    // checked before subspan, which must not reach past the end.
    if (count < 2 || first + static_cast<std::size_t>(count) > points.size()) return false;
    AddPointsPath(*m_dc, points.subspan(first, static_cast<std::size_t>(count)), true);
    first += static_cast<std::size_t>(count);
  }
  // All outlines are painted as one path, so where they overlap the context's fill rule decides,
  // instead of one polygon covering another.
  if (!m_inPath) FillAndStroke(*m_dc);
  return true;
}

bool MFCDC::BeginPath() {
  if (m_dc == nullptr) return false;
  Graphics().cairo_new_path(m_dc->GetContext());
  m_inPath = true;
  return true;
}

bool MFCDC::EndPath() {
  if (m_dc == nullptr || !m_inPath) return false;
  // Only the flag changes; the outline itself waits in the cairo context. It has to be painted
  // before any call that starts a new path.
  m_inPath = false;
  return true;
}

bool MFCDC::StrokePath() {
  // Refused while the path is still being collected. Painting uses the path up, so StrokePath
  // followed by FillPath would find nothing to fill; StrokeAndFillPath does both from one outline.
  if (m_dc == nullptr || m_inPath) return false;
  StrokeWithPen(*m_dc, false);
  return true;
}

bool MFCDC::FillPath() {
  if (m_dc == nullptr || m_inPath) return false;
  FillWithBrush(*m_dc, false);
  return true;
}

bool MFCDC::StrokeAndFillPath() {
  if (m_dc == nullptr || m_inPath) return false;
  FillAndStroke(*m_dc);
  return true;
}

int MFCDC::DottedLine(int x1, int y1, int x2, int y2) {
  if (m_dc == nullptr) return 0;
  const OoDeviceState& state = m_dc->State();
  // A none pen still draws here, in the default colour, unlike in StrokeWithPen.
  const OoColor color = (state.nullPen || state.penColor.IsNone()) ? OoColor() : state.penColor;
  for (const OoPoint& point : LinePoints(x1, y1, x2, y2)) {
    // The exchange hands back the value from before, and every point flips it, drawn or not. A
    // line of three points that begins with the toggle on draws the first and third, and the next
    // line then begins with a gap.
    const bool wasOn = g_dottedLineToggle.exchange(!g_dottedLineToggle.load());
    if (wasOn) m_dc->SetPixel(point.x, point.y, color);
  }
  return 1;
}

void MFCDC::PlayMetafile(const OoMetafilePicture& picture, const OoRect& destination) {
  if (m_dc == nullptr) return;
  cairo_surface_t* recording = picture.GetHandle();
  const OoRect bounds = picture.GetBounds();
  // Empty bounds would be divisors further down, and a zero destination size would scale by zero.
  if (recording == nullptr || bounds.IsEmpty() || destination.Width() == 0 || destination.Height() == 0) return;
  cairo_t* context = m_dc->GetContext();
  Graphics().cairo_save(context);
  Graphics().cairo_new_path(context);
  // A destination with its corners reversed mirrors the picture through a negative scale, so the
  // clip rectangle is built from the smaller corner and the absolute size.
  Graphics().cairo_rectangle(context, std::min(destination.left, destination.right),
                             std::min(destination.top, destination.bottom), std::abs(destination.Width()),
                             std::abs(destination.Height()));
  Graphics().cairo_clip(context);
  // Cairo applies the last transformation first: a point is moved by the bounds' corner, scaled,
  // then moved to the destination. With bounds from 10 to 110 and a destination from 0 to 50, x =
  // 60 lands at (60 - 10) * 0.5 = 25.
  Graphics().cairo_translate(context, destination.left, destination.top);
  Graphics().cairo_scale(context, static_cast<double>(destination.Width()) / bounds.Width(),
                         static_cast<double>(destination.Height()) / bounds.Height());
  Graphics().cairo_translate(context, -bounds.left, -bounds.top);
  Graphics().cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  Graphics().cairo_set_source_surface(context, recording, 0, 0);
  Graphics().cairo_paint(context);
  Graphics().cairo_restore(context);
}

// ---------------------------------------------------------------- fills

void MFCDC::FillRect(const OoRect& rect, OoColor color) {
  if (m_dc == nullptr || color.IsNone()) return;
  // Neither the selected brush nor the raster mode has a say here, and the edges are not rounded
  // to whole pixels.
  FillDeviceRect(m_dc->GetContext(), ToDevice(*m_dc, rect.left, rect.top, rect.right, rect.bottom), color, 1.0);
}

void MFCDC::GradientRect(const OoRect& rect, OoColor color1, OoColor color2, bool horizontal) {
  if (m_dc == nullptr || color1.IsNone() || color2.IsNone()) return;
  if (!GetGradientFillDisplay()) {
    const int n = horizontal ? rect.Width() : rect.Height();
    if (n < 1) return;
    const auto channel = [n](int from, int to, int k) {
      // Whole-number steps that start exactly at the first colour and stop just short of the
      // second: from 0 to 100 over 4 bands the values are 0, 25, 50 and 75. The bands are one
      // logical unit wide.
      return static_cast<std::uint8_t>(from + (k * (to - from)) / n);
    };
    for (int k = 0; k < n; ++k) {
      const OoColor color(channel(color1.Red(), color2.Red(), k), channel(color1.Green(), color2.Green(), k),
                          channel(color1.Blue(), color2.Blue(), k));
      const OoRect band = horizontal ? OoRect{rect.left + k, rect.top, rect.left + k + 1, rect.bottom}
                                     : OoRect{rect.left, rect.top + k, rect.right, rect.top + k + 1};
      FillRect(band, color);
    }
    return;
  }
  const DeviceRect device = ToDevice(*m_dc, rect.left, rect.top, rect.right, rect.bottom);
  // The gradient's line runs between the unsorted corners, while the filled area uses the sorted
  // ones. That keeps the first colour at the caller's left or top edge even when the mapping flips
  // the axis.
  const double x1 = m_dc->ToDeviceX(rect.left);
  const double y1 = m_dc->ToDeviceY(rect.top);
  cairo_pattern_t* gradient = Graphics().cairo_pattern_create_linear(
      x1, y1, horizontal ? m_dc->ToDeviceX(rect.right) : x1, horizontal ? y1 : m_dc->ToDeviceY(rect.bottom));
  Graphics().cairo_pattern_add_color_stop_rgb(gradient, 0, color1.Red() / 255.0, color1.Green() / 255.0,
                                              color1.Blue() / 255.0);
  Graphics().cairo_pattern_add_color_stop_rgb(gradient, 1, color2.Red() / 255.0, color2.Green() / 255.0,
                                              color2.Blue() / 255.0);
  cairo_t* context = m_dc->GetContext();
  Graphics().cairo_save(context);
  Graphics().cairo_new_path(context);
  Graphics().cairo_rectangle(context, device.left, device.top, device.Width(), device.Height());
  Graphics().cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  Graphics().cairo_set_source(context, gradient);
  Graphics().cairo_fill(context);
  Graphics().cairo_restore(context);
  // Drops the reference from the creation. The context took its own in cairo_set_source and gave
  // it up with the restore.
  Graphics().cairo_pattern_destroy(gradient);
}

void MFCDC::GradientPolygon(std::span<const OoPoint> points, std::span<const OoColor> colors) {
  // Takes 3 to 10 points with a colour for each; spare colours are ignored, and one none colour
  // among those used cancels the drawing.
  if (m_dc == nullptr || points.size() < 3 || points.size() > 10 || colors.size() < points.size()) return;
  const auto end = colors.begin() + static_cast<std::ptrdiff_t>(points.size());
  if (std::any_of(colors.begin(), end, [](OoColor color) { return color.IsNone(); })) return;
  const auto device = [this](const OoPoint& point) {
    return std::pair<double, double>(m_dc->ToDeviceX(point.x), m_dc->ToDeviceY(point.y));
  };
  cairo_pattern_t* mesh = Graphics().cairo_pattern_create_mesh();
  const auto setCorner = [mesh](unsigned corner, OoColor color) {
    Graphics().cairo_mesh_pattern_set_corner_color_rgb(mesh, corner, color.Red() / 255.0, color.Green() / 255.0,
                                                       color.Blue() / 255.0);
  };
  cairo_t* context = m_dc->GetContext();
  Graphics().cairo_save(context);
  Graphics().cairo_new_path(context);
  // Splits the polygon into a fan of triangles around the first point: five points give (0, 1, 2),
  // (0, 2, 3) and (0, 3, 4). A fan matches the polygon's area when it is convex.
  for (std::size_t i = 0; i + 2 < points.size(); ++i) {
    const auto [ax, ay] = device(points[0]);
    const auto [bx, by] = device(points[i + 1]);
    const auto [cx, cy] = device(points[i + 2]);
    Graphics().cairo_mesh_pattern_begin_patch(mesh);
    Graphics().cairo_mesh_pattern_move_to(mesh, ax, ay);
    Graphics().cairo_mesh_pattern_line_to(mesh, bx, by);
    // Two sides after the starting point are enough: cairo closes the patch back to its start when
    // it ends, which makes a triangle.
    Graphics().cairo_mesh_pattern_line_to(mesh, cx, cy);
    setCorner(0, colors[0]);
    setCorner(1, colors[i + 1]);
    setCorner(2, colors[i + 2]);
    Graphics().cairo_mesh_pattern_end_patch(mesh);
    // The same triangles go into the context's path, which bounds the area to be filled, while the
    // mesh supplies the colours.
    Graphics().cairo_move_to(context, ax, ay);
    Graphics().cairo_line_to(context, bx, by);
    Graphics().cairo_line_to(context, cx, cy);
    Graphics().cairo_close_path(context);
  }
  Graphics().cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
  Graphics().cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  Graphics().cairo_set_source(context, mesh);
  Graphics().cairo_fill(context);
  Graphics().cairo_restore(context);
  Graphics().cairo_pattern_destroy(mesh);
}

void MFCDC::InvertRect(const OoRect& rect) {
  if (m_dc == nullptr) return;
  const DeviceRect device = ToDevice(*m_dc, rect.left, rect.top, rect.right, rect.bottom);
  cairo_t* context = m_dc->GetContext();
  Graphics().cairo_save(context);
  Graphics().cairo_new_path(context);
  // Each channel becomes 1 minus itself on an opaque surface, so inverting the same rectangle
  // twice restores it.
  Graphics().cairo_set_operator(context, CAIRO_OPERATOR_DIFFERENCE);
  Graphics().cairo_set_source_rgb(context, 1, 1, 1);
  Graphics().cairo_rectangle(context, device.left, device.top, device.Width(), device.Height());
  Graphics().cairo_fill(context);
  Graphics().cairo_restore(context);
}

void MFCDC::TranslucentRect(const OoRect& rect) {
  if (m_dc == nullptr || rect.Width() == 0 || rect.Height() == 0) return;
  const OoDrawingColors colors = GetDrawingColors();
  // The percentage acts as opacity: 20 gives 51 and so an alpha of 0.2, and 100 covers what lies
  // beneath completely.
  const int alpha = TranslucentAlpha(colors.transparencyPercent);
  FillDeviceRect(m_dc->GetContext(), ToDevice(*m_dc, rect.left, rect.top, rect.right, rect.bottom),
                 colors.highlightedCell, alpha / 255.0);
}

int MFCDC::IntersectClipRect(const OoRect& rect) {
  if (m_dc == nullptr) return 0;
  return m_dc->IntersectClipRect(rect);
}

// ---------------------------------------------------------------- text

bool MFCDC::IsVerticalText() const { return IsVertical(m_font.GetEscapement()); }

void MFCDC::SelectFont(bool force) {
  if (m_dc == nullptr) return;
  if (!force && !m_fontPending) return;
  m_fontPending = false;
  // Measuring and drawing read the font from the device state, so a change to m_font has no effect
  // on them until this copy is made. Without force the copy is made only when one is pending.
  m_dc->State().font = m_font;
  m_dc->State().font.SetStyleBits(m_font.GetStyleBits());
}

// Lays the text out in device pixels and makes lineHeight the height of all its lines together. It
// leaves font and text set in m_text, which DrawTextAt relies on when it shows them. m_dc must not
// be null here; callers test it.
OoTextMeasure MFCDC::MeasureDevice(const std::string& text) {
  m_text.SetFont(DeviceFont(*m_dc));
  m_text.SetText(text);
  OoTextMeasure measure = m_text.Measure();
  measure.lineHeight *= CountLines(text);
  return measure;
}

OoSize MFCDC::GetTextExtent(const std::string& text) {
  if (m_dc == nullptr) return {};
  const OoTextMeasure measure = MeasureDevice(text);
  int width = static_cast<int>(measure.width / std::abs(m_dc->ScaleX()));
  int height = static_cast<int>(measure.lineHeight / std::abs(m_dc->ScaleY()));
  if (IsVertical(m_dc->State().font.GetEscapement())) {
    // The width was divided by the horizontal scale, but turned text runs along y. Multiplying by
    // the ratio of the scales corrects that: 100 pixels at scales 2 and 1 give 50, and 50 * 2 =
    // 100 units along y. The swap afterwards makes the result the upright box of the turned text.
    const double ratio = GetScaleRatio();
    if (ratio > 0 && ratio != 1) {
      width = static_cast<int>(width * ratio);
      height = static_cast<int>(height / ratio);
    }
    std::swap(width, height);
  }
  return {width, height};
}

int MFCDC::AlignFlags() const {
  // A horizontal code replaces the flag, a vertical one is added to it. Middle is expressed as the
  // baseline, and codes not listed leave the flags as they stand.
  int flags = kTaLeft;
  if (m_horizontalAlign == kAlignCenter) flags = kTaCenter;
  if (m_horizontalAlign == kAlignRight) flags = kTaRight;
  if (m_verticalAlign == kAlignMiddle) flags |= kTaBaseline;
  if (m_verticalAlign == kAlignBottom) flags |= kTaBottom;
  return flags;
}

int MFCDC::DrawTextAt(const std::string& text, double x, double y, int alignFlags) {
  // The point is in logical units, while the measures and offsets are in device pixels. The
  // offsets are applied after the rotation, so alignment follows the direction of the text.
  OoDeviceState& state = m_dc->State();
  const OoTextMeasure measure = MeasureDevice(text);
  const bool updateCurrent = (alignFlags & kTaUpdateCp) != 0;
  // With this flag the caller's x and y are ignored and the stored position takes their place.
  if (updateCurrent) {
    x = state.currentPosition.x;
    y = state.currentPosition.y;
  }
  double offsetX = 0;
  // Flags are compared in full because their bits can overlap: among the Windows text flags centre
  // is 6 and right is 2, so a test for right alone would also accept centre. Hence centre comes
  // before right, and baseline before bottom.
  if ((alignFlags & kTaCenter) == kTaCenter) {
    offsetX = -measure.width / 2;
  } else if ((alignFlags & kTaRight) == kTaRight) {
    offsetX = -measure.width;
  }
  double offsetY = 0;
  if ((alignFlags & kTaBaseline) == kTaBaseline) {
    offsetY = -measure.baseline;
  } else if ((alignFlags & kTaBottom) == kTaBottom) {
    offsetY = -(measure.ascent + measure.descent);
  }
  const int logicalWidth = static_cast<int>(measure.width / std::abs(m_dc->ScaleX()));
  // Empty text or a none colour draws nothing, but the width is still returned and the position
  // still moves on.
  if (!state.textColor.IsNone() && !text.empty()) {
    cairo_t* context = m_dc->GetContext();
    Graphics().cairo_save(context);
    Graphics().cairo_new_path(context);
    Graphics().cairo_translate(context, m_dc->ToDeviceX(x), m_dc->ToDeviceY(y));
    // Positive angles turn clockwise in cairo, so the sign is reversed: 900 becomes minus a
    // quarter turn and the text runs upwards.
    Graphics().cairo_rotate(context, -state.font.GetEscapement() * std::numbers::pi / 1800.0);
    Graphics().cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    SetSource(context, state.textColor);
    Graphics().cairo_move_to(context, offsetX, offsetY);
    m_text.Show(context);
    Graphics().cairo_restore(context);
  }
  if (updateCurrent) state.currentPosition.x += logicalWidth;
  return logicalWidth;
}

void MFCDC::TextOut(const std::string& text, const OoPoint& point) {
  if (m_dc == nullptr) return;
  OoDeviceState& state = m_dc->State();
  // The state carries the alignment only during the call, and the value from before is put back at
  // the end. With tab expansion the alignment is passed over and the point is the text's top left.
  const int previous = std::exchange(state.textAlign, AlignFlags());
  if (m_font.GetTabExpansion() != 0) {
    DrawTextAt(text, point.x, point.y, kTaLeft | kTaTop);
  } else {
    DrawTextAt(text, point.x, point.y, state.textAlign);
  }
  state.textAlign = previous;
}

int MFCDC::DrawText(const std::string& text, const OoRect& rect, bool clip) {
  if (m_dc == nullptr) return 0;
  SelectFont(true);
  OoDeviceState& state = m_dc->State();
  const int previousAlign = std::exchange(state.textAlign, kTaLeft | kTaTop);
  const OoSize extent = GetTextExtent(text);
  // Two units are added to each size as a margin, and the positions below count with it.
  const int w = extent.width + 2;
  const int h = extent.height + 2;
  const bool vertical = IsVerticalText();
  int x = rect.left;
  int y = rect.top;
  if (m_horizontalAlign == kAlignLeft) {
    // For turned text the two alignments trade axes: the horizontal code moves it along y, and the
    // middle code centres it along x.
    if (vertical) {
      y = rect.top - 2;
    } else {
      x = rect.left + 2;
    }
  } else if (m_horizontalAlign == kAlignCenter) {
    if (vertical) {
      y = (rect.top + rect.bottom - h) / 2;
    } else {
      x = (rect.left + rect.right - w) / 2;
    }
  } else if (m_horizontalAlign == kAlignRight) {
    if (vertical) {
      y = rect.top + h - 2;
    } else {
      x = rect.right - w - 2;
    }
  }
  if (m_verticalAlign == kAlignMiddle) {
    if (vertical) {
      x = (rect.left + rect.right - w) / 2;
    } else {
      y = (rect.top + rect.bottom - h) / 2;
    }
  } else if (m_verticalAlign == kAlignBottom) {
    y = rect.bottom - h;
  }
  // Text too wide for the rectangle starts at its left edge instead of before it: with a rectangle
  // from 0 to 50 and w = 80, centring gives -15, which becomes 0, and the right end is cut to 50.
  const int outLeft = std::max(x, rect.left);
  const int outRight = std::min(outLeft + w, rect.right);
  const OoRect output{outLeft, y, outRight, y + h};
  cairo_t* context = m_dc->GetContext();
  // The restore below ends the clip set for this text, so it does not narrow later drawing.
  Graphics().cairo_save(context);
  if (clip || m_font.GetTabExpansion() != 0) m_dc->IntersectClipRect(output);
  // The text's own top left corner moves with the turn: text running upwards starts at the bottom
  // left of the box, text running downwards at the top right.
  if (m_font.GetEscapement() == 900) {
    DrawTextAt(text, outLeft, y + h, kTaLeft | kTaTop);
  } else if (m_font.GetEscapement() == 2700) {
    DrawTextAt(text, outRight, y, kTaLeft | kTaTop);
  } else {
    DrawTextAt(text, outLeft, y, kTaLeft | kTaTop);
  }
  Graphics().cairo_restore(context);
  state.textAlign = previousAlign;
  return 0;
}

OoRect MFCDC::DrawTextCalcRect(const std::string& text, const OoRect& rect) {
  if (m_dc == nullptr) return rect;
  OoDeviceState& state = m_dc->State();
  const bool previousTransparent = std::exchange(state.transparentBackground, true);
  const int previousAlign = std::exchange(state.textAlign, kTaLeft | kTaTop);
  const OoTextMeasure measure = MeasureDevice(text);
  const int textWidth = static_cast<int>(measure.width / std::abs(m_dc->ScaleX()));
  const int textHeight = static_cast<int>(measure.lineHeight / std::abs(m_dc->ScaleY()));
  // The half sizes are rounded up, so a text width of 25 gives 13 on each side of the centre. The
  // text size is capped by the rectangle first.
  const int halfWidth = (std::min(textWidth, rect.Width()) + 1) / 2;
  const int halfHeight = (std::min(textHeight, rect.Height()) + 1) / 2;
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  OoRect result = rect;
  if (m_verticalAlign == kAlignCenter || m_verticalAlign == kAlignMiddle) {
    result.top = cy - halfHeight;
    result.bottom = cy + halfHeight;
  } else if (m_verticalAlign == kAlignBottom) {
    result.top = std::max(rect.top, result.bottom - textHeight);
  }
  if (m_horizontalAlign == kAlignLeft || m_horizontalAlign == kAlignRight) {
    result.left = cx - halfWidth;
    result.right = cx + halfWidth;
  }
  // Drawn from the result's top, clipped to it, placed by the horizontal code.
  double x = result.left;
  int flags = kTaLeft | kTaTop;
  if (m_horizontalAlign == kAlignCenter || m_horizontalAlign == kAlignMiddle) {
    x = (result.left + result.right) / 2.0;
    flags = kTaCenter | kTaTop;
  } else if (m_horizontalAlign == kAlignRight) {
    x = result.right;
    flags = kTaRight | kTaTop;
  }
  cairo_t* context = m_dc->GetContext();
  Graphics().cairo_save(context);
  m_dc->IntersectClipRect(result);
  // Despite what the name suggests, the text is drawn here as well as measured, and the caller
  // gets the rectangle used.
  DrawTextAt(text, x, result.top, flags);
  Graphics().cairo_restore(context);
  state.textAlign = previousAlign;
  state.transparentBackground = previousTransparent;
  return result;
}

OoSize MFCDC::GetRichTextExtent(const std::string& text) {
  if (m_dc == nullptr) return {};
  const std::uint16_t styleBefore = m_font.GetStyleBits();
  int width = 0;
  const int height = m_font.GetCellHeight();
  ForEachRichTextRun(text, [&](const std::string& run, int code, bool on) {
    // An empty run carries a style change and no text. It alters only m_font, so SelectFont(true)
    // has to follow before the next run is measured.
    if (run.empty()) {
      m_font.SetStyle(code, on);
      return;
    }
    SelectFont(true);
    width += GetTextExtent(run).width;
  });
  // The markup may leave styles switched on, so both m_font and the copy in the device state are
  // put back.
  m_font.SetStyleBits(styleBefore);
  SelectFont(true);
  return {width, height};
}

void MFCDC::DrawRichText(const std::string& text, const OoRect& rect) {
  if (m_dc == nullptr) return;
  OoDeviceState& state = m_dc->State();
  // The whole text is measured first, since its width decides where the first run starts. This
  // call leaves the style bits as it found them, so the drawing pass begins with the same styles.
  const OoSize extent = GetRichTextExtent(text);
  const int w = extent.width + 2;
  const int h = extent.height + 2;
  const int previousAlign = std::exchange(state.textAlign, kTaUpdateCp);
  int x = rect.left;
  if (m_horizontalAlign == kAlignLeft) {
    x = rect.left + 2;
  } else if (m_horizontalAlign == kAlignCenter) {
    x = (rect.left + rect.right - w) / 2;
  } else if (m_horizontalAlign == kAlignRight) {
    x = rect.right - w - 2;
  }
  int y = rect.top;
  if (m_verticalAlign == kAlignCenter || m_verticalAlign == kAlignMiddle) {
    y = (rect.top + rect.bottom - h) / 2;
  } else if (m_verticalAlign == kAlignBottom) {
    y = rect.bottom - h;
  }
  // Sets the stored position from which the runs are chained: each DrawTextAt below starts there
  // and moves x on by the run's width.
  MoveTo(x, y);
  const std::uint16_t styleBefore = m_font.GetStyleBits();
  const int cellBefore = m_font.GetCellHeight();
  ForEachRichTextRun(text, [&](const std::string& run, int code, bool on) {
    if (run.empty()) {
      m_font.SetStyle(code, on);
      return;
    }
    SelectFont(true);
    int lowered = 0;
    if (m_font.HasStyle(OoFontSpec::kSubscript)) {
      const OoTextMeasure measure = MeasureDevice(run);
      // Lowers a subscript until its bottom meets the bottom of the normal cell: with a cell of 20
      // and a run 15 high it goes down by 5. Other runs, superscripts included, start at the top.
      lowered = cellBefore - static_cast<int>((measure.ascent + measure.descent) / std::abs(m_dc->ScaleY()));
    }
    state.currentPosition.y += lowered;
    DrawTextAt(run, 0, 0, kTaUpdateCp | kTaTop);
    // Taken back at once, so the next run starts from the common top again.
    state.currentPosition.y -= lowered;
  });
  m_font.SetStyleBits(styleBefore);
  SelectFont(true);
  state.textAlign = previousAlign;
}
