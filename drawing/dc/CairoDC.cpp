/*
 * Draws pictures with cairo, into memory or into an EPS, PDF, SVG or PNG file, calling the library
 * through Graphics(). The constructor chooses the surface by the file name's extension. Shapes
 * then build a path on one context and paint it with the pen and brush colours held in members,
 * because cairo has a single source for both. Finish completes the bytes gathered in m_bytes,
 * writes the file in one go and leaves surface and context null, so drawing has to come before it.
 */
#include "drawing/dc/CairoDC.h"

#include "drawing/dc/GraphicsLibraries.h"
#include "drawing/dc/PngEncoder.h"
#include "foundation/io/FileReplacement.h"
#include "foundation/runtime/OoDrawingColors.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// While set, AppendOutput refuses data, which drives Finish into its error branch; the switch acts
// on all instances at once.
std::atomic<bool> g_failOutputWrites{false};

// The logical square every new back end spreads over its page.
constexpr OoRect kGraphWindow{0, 0, 10000, 10000};
// One dash (on and off) of the dashed pen styles, in logical units.
constexpr double kDashLength = 50.0;

// The escapement counts tenths of a degree, so these are 90 and 270 degrees.
bool IsVertical(int escapement) { return escapement == 900 || escapement == 2700; }

// Only equal edges count as flat: a box with swapped edges has area and is drawn mirrored through
// a negative scale.
bool HasArea(int left, int top, int right, int bottom) { return right != left && bottom != top; }

// Needs at least one point. The move starts a new subpath and nothing closes it, so callers can
// gather several polygons in one path or leave a line open.
void AddPolygonPath(cairo_t* context, std::span<const OoPoint> points) {
  Graphics().cairo_move_to(context, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) Graphics().cairo_line_to(context, points[i].x, points[i].y);
}

void AddRectanglePath(cairo_t* context, const OoRect& rect) {
  Graphics().cairo_rectangle(context, rect.left, rect.top, rect.Width(), rect.Height());
}

}  // namespace

// The surface has to exist before the context made on it. The viewport covers the whole surface
// and the window is the graph square, so a 500 by 400 picture starts with scales 0.05 and 0.04,
// and logical (10000, 10000) lands on its far corner.
CairoDC::CairoDC(int kind, const OoSize& size, const OoFileName& fileName)
    : DCImp(kind),
      m_fileName(fileName),
      m_brushColor(StandardColor(1)),
      m_textColor(StandardColor(1)),
      m_viewport{0, 0, size.width, size.height},
      m_size(size) {
  CreateSurface();
  m_context = Graphics().cairo_create(m_surface);
  Graphics().cairo_set_fill_rule(m_context, CAIRO_FILL_RULE_EVEN_ODD);
  m_window = kGraphWindow;
  ApplyTransformation();
}

// A picture not finished before is written here; a caller who wants to see m_status has to call
// Finish first.
CairoDC::~CairoDC() { Finish(); }

void CairoDC::SetOutputWriteFailure(bool fail) { g_failOutputWrites = fail; }

// Serves as cairo's stream callback and as the PNG encoder's sink. The closure is the object
// itself, so it must stay at its address as long as the surface lives.
cairo_status_t CairoDC::AppendOutput(void* closure, const unsigned char* data, unsigned int length) {
  if (g_failOutputWrites) return CAIRO_STATUS_WRITE_ERROR;
  static_cast<CairoDC*>(closure)->m_bytes.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The size means points for the vector surfaces and pixels for the image. Any other extension gets
// an image, which is written out only for a file drawing named png; otherwise it serves GetPixels
// alone.
void CairoDC::CreateSurface() {
  const std::string extension = m_fileName.GetExtension(true);
  const double width = m_size.width;
  const double height = m_size.height;
  if (extension == "eps") {
    m_surface = Graphics().cairo_ps_surface_create_for_stream(&CairoDC::AppendOutput, this, width, height);
    // cairo wants this set before anything is drawn on the page.
    Graphics().cairo_ps_surface_set_eps(m_surface, true);
    m_output = EOutput::kVector;
  } else if (extension == "pdf") {
    m_surface = Graphics().cairo_pdf_surface_create_for_stream(&CairoDC::AppendOutput, this, width, height);
    m_output = EOutput::kVector;
  } else if (extension == "svg") {
    m_surface = Graphics().cairo_svg_surface_create_for_stream(&CairoDC::AppendOutput, this, width, height);
    m_output = EOutput::kVector;
  } else {
    m_surface = Graphics().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_size.width, m_size.height);
    m_output = (m_kind == kDrawingFile && extension == "png") ? EOutput::kPng : EOutput::kNone;
  }
}

// Runs once: the null surface turns later calls, such as the destructor's, into no-ops. A drawing
// error is kept in the context, so its status is read before the context is destroyed, and a
// failed picture is not encoded.
void CairoDC::Finish() {
  if (m_surface == nullptr) return;
  cairo_status_t status = Graphics().cairo_status(m_context);
  if (status == CAIRO_STATUS_SUCCESS && m_output == EOutput::kPng) {
    const bool written = EncodePng(m_surface, [this](const unsigned char* data, std::size_t size) {
      return AppendOutput(this, data, static_cast<unsigned int>(size)) == CAIRO_STATUS_SUCCESS;
    });
    if (!written) status = CAIRO_STATUS_WRITE_ERROR;
  }
  Graphics().cairo_destroy(m_context);
  m_context = nullptr;
  // Finishing completes the vector files: the last bytes are written here.
  Graphics().cairo_surface_finish(m_surface);
  // The first error wins. A refused write of a vector file shows up here, since cairo may call
  // AppendOutput as late as the finishing step.
  if (status == CAIRO_STATUS_SUCCESS) status = Graphics().cairo_surface_status(m_surface);
  Graphics().cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  // On an error the file is not touched; only m_status tells of it.
  if (status != CAIRO_STATUS_SUCCESS) {
    m_status = std::string("Could not make the picture \"") + m_fileName.GetPath() +
               "\": " + Graphics().cairo_status_to_string(status);
  } else if (m_output != EOutput::kNone) {
    WriteOutput();
  }
  m_bytes.clear();
  // Clearing alone would keep the capacity, which for a large picture is considerable.
  m_bytes.shrink_to_fit();
}

void CairoDC::WriteOutput() {
  // Reset so that a failure which sets no error number is not explained by a stale one. The value
  // is copied right after the call because building the message could change it.
  errno = 0;
  if (WriteFileReplacing(m_fileName.GetPath(), m_bytes)) return;
  const int error = errno;
  m_status = std::string("Could not write the file \"") + m_fileName.GetPath() + "\"";
  if (error != 0) m_status += std::string(": ") + std::strerror(error);
}

// Returns the rows from top to bottom, each pixel a 32-bit ARGB value with colours premultiplied
// by alpha. The result is empty for the vector surfaces and after Finish.
OoPixelRows CairoDC::GetPixels() {
  OoPixelRows rows;
  if (m_surface == nullptr || Graphics().cairo_surface_get_type(m_surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      Graphics().cairo_image_surface_get_format(m_surface) != CAIRO_FORMAT_ARGB32) {
    return rows;
  }
  // Drawing still pending has to reach the memory before it is read directly.
  Graphics().cairo_surface_flush(m_surface);
  const unsigned char* data = Graphics().cairo_image_surface_get_data(m_surface);
  if (data == nullptr) return rows;
  const int width = Graphics().cairo_image_surface_get_width(m_surface);
  const int height = Graphics().cairo_image_surface_get_height(m_surface);
  const int stride = Graphics().cairo_image_surface_get_stride(m_surface);
  rows.resize(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes and may exceed four times the width, so the row's address is worked
    // out in bytes before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    rows[static_cast<std::size_t>(y)].assign(row, row + width);
  }
  return rows;
}

// ---------------------------------------------------------------- mapping

void CairoDC::ApplyTransformation() {
  // The division is done in floating point, so a window of zero width yields infinity or NaN for
  // the test below instead of an integer division by zero.
  const double scaleX = static_cast<double>(m_viewport.Width()) / m_window.Width();
  const double scaleY = static_cast<double>(m_viewport.Height()) / m_window.Height();
  // A mapping without extent would leave the context in error for good and
  // lose the rest of the picture: the previous mapping stays instead.
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX == 0 || scaleY == 0) return;
  // Starting from the identity makes mappings replace each other instead of piling up. The
  // translation comes before the scale, so the viewport's offset counts in device units.
  Graphics().cairo_identity_matrix(m_context);
  Graphics().cairo_translate(m_context, m_viewport.left, m_viewport.top);
  Graphics().cairo_scale(m_context, scaleX, scaleY);
}

// Mode 0 makes the window equal to the viewport, which gives scale 1: one logical unit is then one
// device unit. Other modes leave the mapping alone.
void CairoDC::SetMapMode(int mode) {
  if (mode != 0) return;
  m_window = m_viewport;
  ApplyTransformation();
}

void CairoDC::SetWindow(const OoRect& window) {
  m_window = window;
  ApplyTransformation();
}

void CairoDC::SetViewport(const OoRect& viewport) {
  m_viewport = viewport;
  ApplyTransformation();
}

// This is the vertical scale divided by the horizontal one. The graph square on a 500 by 400
// picture gives 1 * 400 / 500 = 0.8, that is 0.04 / 0.05. Text widths multiplied by it keep the
// letters' proportions, since 0.05 * 0.8 equals the vertical 0.04. Extents of zero, which the
// setters store even though no mapping is made from them, give 1.
double CairoDC::GetScaleRatio() const {
  if (m_window.Width() == 0 || m_window.Height() == 0 || m_viewport.Width() == 0 || m_viewport.Height() == 0) {
    return 1.0;
  }
  return (static_cast<double>(m_window.Width()) / m_window.Height()) *
         (static_cast<double>(m_viewport.Height()) / m_viewport.Width());
}

// ---------------------------------------------------------------- colours and pen

void CairoDC::SetSourceColor(OoColor color) {
  Graphics().cairo_set_source_rgb(m_context, color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0);
}

void CairoDC::StrokeWithPen(bool preserve) {
  if (m_penColor.IsNone()) {
    // Without a pen the path still has to go, or it would be painted together with the next shape.
    if (!preserve) Graphics().cairo_new_path(m_context);
    return;
  }
  SetSourceColor(m_penColor);
  if (preserve) {
    Graphics().cairo_stroke_preserve(m_context);
  } else {
    Graphics().cairo_stroke(m_context);
  }
}

void CairoDC::FillWithBrush(bool preserve) {
  if (m_brushColor.IsNone()) {
    if (!preserve) Graphics().cairo_new_path(m_context);
    return;
  }
  SetSourceColor(m_brushColor);
  if (preserve) {
    Graphics().cairo_fill_preserve(m_context);
  } else {
    Graphics().cairo_fill(m_context);
  }
}

// The fill goes first, so the outline lies on top of it; it keeps the path, which the stroke then
// uses up.
void CairoDC::PaintFilledAndOutlined() {
  FillWithBrush(true);
  StrokeWithPen(false);
}

// Returns the colour just set, not the previous one. The context's source changes as well, which
// matters to FocusRect, as that strokes with whatever source is current.
OoColor CairoDC::SetTextColor(OoColor color) {
  m_textColor = color;
  if (!color.IsNone()) SetSourceColor(color);
  return color;
}

void CairoDC::SetPenColor(OoColor color) { m_penColor = color; }

void CairoDC::SetBrushColor(OoColor color) { m_brushColor = color; }

// The colour is not stored: it is only the source until another call sets its own.
OoColor CairoDC::SetBkColor(OoColor color) {
  if (!color.IsNone()) SetSourceColor(color);
  return color;
}

void CairoDC::SetAntialias(bool on) {
  Graphics().cairo_set_antialias(m_context, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

// The width is in logical units and is scaled when stroked: at scale 0.05 a pen of 20 comes out
// one pixel wide.
int CairoDC::SetPenWidth(int width) {
  Graphics().cairo_set_line_width(m_context, width);
  return width;
}

// With a single length cairo uses it for both dash and gap, so styles 1 to 4 all draw 50 on and 50
// off. Other styles leave the current dash as it is.
int CairoDC::SetPenStyle(int style) {
  if (style == kPenSolid) {
    Graphics().cairo_set_dash(m_context, nullptr, 0, 0);
  } else if (style >= 1 && style <= 4) {
    Graphics().cairo_set_dash(m_context, &kDashLength, 1, 0);
  }
  return style;
}

// Sets the operator for all later painting; an unknown code leaves the present one in force.
int CairoDC::SetRop(int code) {
  switch (code) {
    case kRopCopy:
      Graphics().cairo_set_operator(m_context, CAIRO_OPERATOR_OVER);
      break;
    case kRopInvert:
      Graphics().cairo_set_operator(m_context, CAIRO_OPERATOR_OUT);
      break;
    case kRopXor:
      Graphics().cairo_set_operator(m_context, CAIRO_OPERATOR_XOR);
      break;
    case kRopNotXor:
      Graphics().cairo_set_operator(m_context, CAIRO_OPERATOR_DEST_IN);
      break;
    default:
      break;
  }
  return code;
}

// ---------------------------------------------------------------- lines and shapes

void CairoDC::MoveTo(int x, int y) { Graphics().cairo_move_to(m_context, x, y); }

void CairoDC::LineTo(int x, int y) {
  Graphics().cairo_line_to(m_context, x, y);
  StrokeWithPen(false);
  // Stroking uses up the path and the current point with it; this sets the point again so that a
  // chain of calls continues from the line's end.
  Graphics().cairo_move_to(m_context, x, y);
}

void CairoDC::Rectangle(int left, int top, int right, int bottom) {
  AddRectanglePath(m_context, {left, top, right, bottom});
  PaintFilledAndOutlined();
}

void CairoDC::FocusRect(const OoRect& rect) {
  AddRectanglePath(m_context, rect);
  // Uses the current source rather than the pen colour, with the width and dash in force.
  Graphics().cairo_stroke(m_context);
}

bool CairoDC::Ellipse(int left, int top, int right, int bottom) {
  // A flat ellipse encloses nothing (and could not be scaled to).
  if (!HasArea(left, top, right, bottom)) return true;
  // The ellipse is a unit circle under a scaled mapping: the box (0, 0) to (200, 100) puts the
  // centre at (100, 50) with scales 100 and 50. The mapping is restored before painting, because
  // the path survives that and the pen would otherwise be stretched too.
  Graphics().cairo_save(m_context);
  Graphics().cairo_translate(m_context, (left + right) / 2.0, (top + bottom) / 2.0);
  Graphics().cairo_scale(m_context, (right - left) / 2.0, (bottom - top) / 2.0);
  // Starts a subpath of its own; otherwise the arc would be joined to the current point by a line.
  Graphics().cairo_move_to(m_context, 1, 0);
  Graphics().cairo_arc(m_context, 0, 0, 1, 0, 2 * std::numbers::pi);
  Graphics().cairo_restore(m_context);
  // Between BeginPath and EndPath the outline stays in the path for the later stroke or fill.
  if (!m_pathRecording) PaintFilledAndOutlined();
  return true;
}

// Only adds to the path; the caller paints it with StrokePath, FillPath or StrokeAndFillPath.
// Angles are in radians and run counterclockwise on the page, hence the minus signs with y growing
// downwards: 0 to pi/2 goes from the right end (1, 0) to the top (0, -1). An end below the start
// runs on through zero, so 3*pi/2 to 0 is a quarter. With toCentre the outline passes through the
// centre as a pie slice, otherwise it closes straight across as a chord.
bool CairoDC::AddEllipseArc(int left, int top, int right, int bottom, double startAngle, double endAngle,
                            bool toCentre) {
  if (!HasArea(left, top, right, bottom)) return true;
  Graphics().cairo_save(m_context);
  Graphics().cairo_translate(m_context, (left + right) / 2.0, (top + bottom) / 2.0);
  Graphics().cairo_scale(m_context, (right - left) / 2.0, (bottom - top) / 2.0);
  const double startX = std::cos(-startAngle);
  const double startY = std::sin(-startAngle);
  Graphics().cairo_move_to(m_context, startX, startY);
  Graphics().cairo_arc_negative(m_context, 0, 0, 1, -startAngle, -endAngle);
  if (toCentre) Graphics().cairo_line_to(m_context, 0, 0);
  Graphics().cairo_line_to(m_context, startX, startY);
  Graphics().cairo_restore(m_context);
  return true;
}

bool CairoDC::PieByPoints(int, int, int, int, int, int, int, int) { return true; }

bool CairoDC::PieByAngles(int left, int top, int right, int bottom, double startAngle, double endAngle) {
  return AddEllipseArc(left, top, right, bottom, startAngle, endAngle, true);
}

bool CairoDC::Arc(int, int, int, int, int, int, int, int) { return true; }

bool CairoDC::Chord(int left, int top, int right, int bottom, double startAngle, double endAngle) {
  return AddEllipseArc(left, top, right, bottom, startAngle, endAngle, false);
}

bool CairoDC::Polygon(std::span<const OoPoint> points) {
  // Two points enclose nothing, so they are refused and nothing is drawn.
  if (points.size() <= 2) return false;
  AddPolygonPath(m_context, points);
  Graphics().cairo_close_path(m_context);
  PaintFilledAndOutlined();
  return true;
}

bool CairoDC::Polyline(std::span<const OoPoint> points) {
  if (points.size() < 2) return false;
  AddPolygonPath(m_context, points);
  // The path is left open and the brush is not used.
  StrokeWithPen(false);
  return true;
}

bool CairoDC::PolyPolygon(std::span<const OoPoint> points, std::span<const int> counts) {
  if (counts.empty()) return false;
  // One path under the context's even-odd rule: where two polygons overlap
  // the fill leaves a hole, as on the screen.
  std::size_t first = 0;
  for (const int count : counts) {
    // Counts beyond the points given end the path.
    if (count <= 0) continue;
    // The counts are taken in turn: with 7 points, counts 3 and 4 use points 0 to 2 and 3 to 6.
    // With counts 3 and 5 the second would need 8 points, so only the first polygon is filled.
    if (first + static_cast<std::size_t>(count) > points.size()) break;
    AddPolygonPath(m_context, points.subspan(first, static_cast<std::size_t>(count)));
    Graphics().cairo_close_path(m_context);
    first += static_cast<std::size_t>(count);
  }
  // Only the brush is used; the polygons get no outline.
  FillWithBrush(false);
  return true;
}

bool CairoDC::BeginPath() {
  // Sets the flag that Ellipse looks at and does not empty the path, so anything already in it is
  // painted along with what follows.
  m_pathRecording = true;
  return true;
}

bool CairoDC::EndPath() {
  m_pathRecording = false;
  return true;
}

bool CairoDC::StrokePath() {
  // Uses up the path, so a fill of the same outline has to go through StrokeAndFillPath.
  StrokeWithPen(false);
  return true;
}

bool CairoDC::FillPath() {
  FillWithBrush(false);
  return true;
}

bool CairoDC::StrokeAndFillPath() {
  PaintFilledAndOutlined();
  return true;
}

int CairoDC::DottedLine(int x1, int y1, int x2, int y2) {
  // The dotted style stays in force after the line is drawn.
  SetPenStyle(kPenDot);
  MoveTo(x1, y1);
  LineTo(x2, y2);
  return 1;
}

void CairoDC::PlayMetafile(const OoMetafilePicture&, const OoRect&) {}

// ---------------------------------------------------------------- fills

void CairoDC::FillRect(const OoRect& rect, OoColor color) {
  // The colour becomes the brush and stays so for later shapes.
  m_brushColor = color;
  AddRectanglePath(m_context, rect);
  FillWithBrush(false);
}

void CairoDC::GradientRect(const OoRect& rect, OoColor color1, OoColor color2, bool horizontal) {
  if (color1.IsNone() || color2.IsNone()) return;
  // The colours run along this axis only: from the left edge to the right one when horizontal,
  // otherwise from top to bottom.
  cairo_pattern_t* gradient = Graphics().cairo_pattern_create_linear(
      rect.left, rect.top, horizontal ? rect.right : rect.left, horizontal ? rect.top : rect.bottom);
  Graphics().cairo_pattern_add_color_stop_rgb(gradient, 0, color1.Red() / 255.0, color1.Green() / 255.0,
                                              color1.Blue() / 255.0);
  Graphics().cairo_pattern_add_color_stop_rgb(gradient, 1, color2.Red() / 255.0, color2.Green() / 255.0,
                                              color2.Blue() / 255.0);
  AddRectanglePath(m_context, rect);
  Graphics().cairo_set_source(m_context, gradient);
  Graphics().cairo_fill(m_context);
  // The context holds its own reference to the pattern, so giving up this one is right even while
  // it is still the source.
  Graphics().cairo_pattern_destroy(gradient);
}

void CairoDC::GradientPolygon(std::span<const OoPoint> points, std::span<const OoColor> colors) {
  // Takes 3 to 10 points with a colour for each; extra colours are ignored, and anything else
  // draws nothing.
  if (points.size() < 3 || points.size() > 10 || colors.size() < points.size()) return;
  if (std::any_of(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(points.size()),
                  [](OoColor color) { return color.IsNone(); })) {
    return;
  }
  cairo_pattern_t* mesh = Graphics().cairo_pattern_create_mesh();
  const auto setCorner = [mesh](unsigned corner, OoColor color) {
    Graphics().cairo_mesh_pattern_set_corner_color_rgb(mesh, corner, color.Red() / 255.0, color.Green() / 255.0,
                                                       color.Blue() / 255.0);
  };
  // The polygon is cut into a fan of triangles around point 0: five points give (0, 1, 2), (0, 2,
  // 3) and (0, 3, 4). Neighbours share an edge and its two corner colours, so the shading runs on
  // across the seam. Ending a patch after two lines closes it back to point 0.
  for (std::size_t i = 2; i < points.size(); ++i) {
    Graphics().cairo_mesh_pattern_begin_patch(mesh);
    Graphics().cairo_mesh_pattern_move_to(mesh, points[0].x, points[0].y);
    Graphics().cairo_mesh_pattern_line_to(mesh, points[i - 1].x, points[i - 1].y);
    Graphics().cairo_mesh_pattern_line_to(mesh, points[i].x, points[i].y);
    setCorner(0, colors[0]);
    setCorner(1, colors[i - 1]);
    setCorner(2, colors[i]);
    Graphics().cairo_mesh_pattern_end_patch(mesh);
  }
  Graphics().cairo_set_source(m_context, mesh);
  AddPolygonPath(m_context, points);
  Graphics().cairo_fill(m_context);
  Graphics().cairo_pattern_destroy(mesh);
}

void CairoDC::InvertRect(const OoRect&) {}

void CairoDC::TranslucentRect(const OoRect& rect) {
  const OoDrawingColors colors = GetDrawingColors();
  const OoColor& color = colors.highlightedCell;
  // The percentage acts as opacity: 30 paints at alpha 0.3, 100 covers what lies below and 0
  // leaves it as it was. Values outside 0 to 100 are clamped.
  const double alpha = std::clamp(colors.transparencyPercent / 100.0, 0.0, 1.0);
  AddRectanglePath(m_context, rect);
  Graphics().cairo_set_source_rgba(m_context, color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0, alpha);
  Graphics().cairo_fill(m_context);
}

int CairoDC::IntersectClipRect(const OoRect&) { return 0; }

// ---------------------------------------------------------------- text

void CairoDC::SelectFont(bool force) {
  // Without force, this acts only when a font is pending. Clearing m_fontApplied makes ApplyFont
  // set the layout's font again even if the font looks unchanged.
  if (!force && !m_fontPending) return;
  m_fontPending = false;
  m_fontApplied = false;
  ApplyFont();
}

// The layout follows the current font whether or not it was selected after
// an in-place change: a text is never drawn in a font other than the
// current one.
void CairoDC::ApplyFont() {
  if (m_fontApplied && m_appliedFont.Equals(m_font) && m_appliedFont.GetStyleBits() == m_font.GetStyleBits()) return;
  m_text.SetFont(m_font);
  // A copy is kept so that the next call can notice changes made to m_font in place.
  m_appliedFont = m_font;
  m_fontApplied = true;
}

// The layout measures the text lying flat, so vertical text swaps the two sides before the width
// is corrected. With 200 by 40 measured and a ratio of 0.8, flat text gives 160 by 40 and vertical
// text 32 by 200. The font and text stay loaded in m_text, which TextOut relies on.
OoSize CairoDC::GetTextExtent(const std::string& text) {
  ApplyFont();
  m_text.SetText(text);
  const OoTextMeasure measure = m_text.Measure();
  int width = static_cast<int>(measure.width);
  int height = static_cast<int>(measure.lineHeight);
  if (IsVertical(m_font.GetEscapement())) std::swap(width, height);
  width = static_cast<int>(width * GetScaleRatio());
  return {width, height};
}

OoSize CairoDC::GetRichTextExtent(const std::string&) { return {0, 0}; }

void CairoDC::DrawRichText(const std::string&, const OoRect&) {}

void CairoDC::TextOut(const std::string& text, const OoPoint& point) {
  if (m_textColor.IsNone()) return;
  const OoSize extent = GetTextExtent(text);
  int x = point.x;
  int y = point.y;
  if (m_horizontalAlign == kAlignCenter) {
    x -= extent.width / 2;
  } else if (m_horizontalAlign == kAlignRight) {
    x -= extent.width;
  }
  // As y grows downwards, the bottom edge lies below the point: with y 100, height 40 and top
  // alignment y becomes 140, and a descent of 8 then puts the baseline at 132.
  if (m_verticalAlign == kAlignTop) {
    y += extent.height;
  } else if (m_verticalAlign == kAlignMiddle) {
    y += extent.height / 2;
  }
  // (x, y) is now the bottom-left of the text's box; the baseline lies the
  // descent above it (left of it for vertical text).
  const OoTextMeasure measure = m_text.Measure();
  const int descent = static_cast<int>(measure.descent);
  const bool vertical = IsVertical(m_font.GetEscapement());
  if (vertical) {
    x += extent.width - descent;
  } else {
    y -= descent;
  }
  const double ratio = GetScaleRatio();
  // A text leaves the current point where it was.
  const bool hadCurrentPoint = Graphics().cairo_has_current_point(m_context) != 0;
  double currentX = 0;
  double currentY = 0;
  // Without a current point cairo reports (0, 0), which is why the flag is taken first.
  Graphics().cairo_get_current_point(m_context, &currentX, &currentY);
  Graphics().cairo_save(m_context);
  SetSourceColor(m_textColor);
  Graphics().cairo_translate(m_context, x, y);
  // The integer division drops tenths, so 455 turns by 45 degrees. The sign is negative because
  // cairo's positive angles turn clockwise with y pointing down.
  Graphics().cairo_rotate(m_context, -(m_font.GetEscapement() / 10) * std::numbers::pi / 180.0);
  // The ratio has to act along the page's horizontal, which after a quarter turn is the layout's
  // own vertical axis.
  if (vertical) {
    Graphics().cairo_scale(m_context, 1, ratio);
  } else {
    Graphics().cairo_scale(m_context, ratio, 1);
  }
  // The layout is placed by its top: its baseline goes to (0, 0).
  Graphics().cairo_move_to(m_context, 0, -measure.baseline);
  m_text.Show(m_context);
  Graphics().cairo_restore(m_context);
  // Restoring the state does not bring back the current point, so it is set again by hand.
  if (hadCurrentPoint) Graphics().cairo_move_to(m_context, currentX, currentY);
}

// Picks the edge or middle of the rectangle that fits the alignment and leaves the shift to
// TextOut: centred between 100 and 300, x is 200, and a text 60 wide starts at 170. The text is
// neither wrapped nor clipped, and its height is returned.
int CairoDC::DrawText(const std::string& text, const OoRect& rect, bool /*clip*/) {
  int x = rect.left;
  if (m_horizontalAlign == kAlignCenter) {
    x = (rect.left + rect.right) / 2;
  } else if (m_horizontalAlign == kAlignRight) {
    x = rect.right;
  }
  int y = rect.top;
  if (m_verticalAlign == kAlignMiddle) {
    y = (rect.top + rect.bottom) / 2;
  } else if (m_verticalAlign == kAlignBottom) {
    y = rect.bottom;
  }
  TextOut(text, {x, y});
  return GetTextExtent(text).height;
}

OoRect CairoDC::DrawTextCalcRect(const std::string& text, const OoRect& rect) {
  DrawText(text, rect, false);
  return rect;
}

void CairoDC::PaintImage(cairo_surface_t* image, const OoRect& area) {
  // The context is null once Finish has run, so a late call does nothing.
  if (m_context == nullptr || image == nullptr || area.IsEmpty()) return;
  const int width = Graphics().cairo_image_surface_get_width(image);
  const int height = Graphics().cairo_image_surface_get_height(image);
  if (width <= 0 || height <= 0) return;
  Graphics().cairo_surface_flush(image);
  Graphics().cairo_save(m_context);
  // A path left over from earlier would otherwise become part of the clip.
  Graphics().cairo_new_path(m_context);
  AddRectanglePath(m_context, area);
  Graphics().cairo_clip(m_context);
  Graphics().cairo_translate(m_context, area.left, area.top);
  // One image pixel is stretched to its share of the area: a 16 by 16 image over 32 by 48 gets
  // scales 2 and 3. The nearest filter set below keeps pixel edges sharp instead of blending them.
  Graphics().cairo_scale(m_context, static_cast<double>(area.Width()) / width,
                         static_cast<double>(area.Height()) / height);
  Graphics().cairo_set_source_surface(m_context, image, 0, 0);
  Graphics().cairo_pattern_set_filter(Graphics().cairo_get_source(m_context), CAIRO_FILTER_NEAREST);
  Graphics().cairo_paint(m_context);
  // Ends the clip as well as the mapping, so later drawing is not confined to the image's area.
  Graphics().cairo_restore(m_context);
}
