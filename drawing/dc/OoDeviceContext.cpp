/*
 * Wraps a cairo context and its surface as a drawing target with a mapping from logical to device
 * coordinates. The factories make a new image or recording, or go over a surface or context of the
 * caller's; the object holds its own cairo references, which the destructor drops. The mapping is
 * kept in m_state and worked out in numbers before cairo is called, so it does not touch cairo's
 * matrix. Save and Restore move m_state and cairo's own state together.
 */
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/dc/GraphicsLibraries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// A context that draws aliased in device units; a context handed in keeps
// its transformation (the window layer's offset or scale of the client
// area) as its device space.
void PrepareContext(cairo_t* context, bool handedIn) {
  Graphics().cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
  Graphics().cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  if (!handedIn) Graphics().cairo_identity_matrix(context);
  // The path is not part of what cairo_save keeps, so a path begun on a handed-in context is
  // dropped here for good.
  Graphics().cairo_new_path(context);
}

}  // namespace

std::unique_ptr<OoDeviceContext> OoDeviceContext::CreateImage(int width, int height) {
  // Negative sizes count as 0.
  const int w = std::max(0, width);
  const int h = std::max(0, height);
  cairo_surface_t* surface = Graphics().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* context = Graphics().cairo_create(surface);
  // A new ARGB32 image is fully transparent; this makes it opaque white.
  Graphics().cairo_set_source_rgb(context, 1, 1, 1);
  Graphics().cairo_paint(context);
  return std::unique_ptr<OoDeviceContext>(new OoDeviceContext(surface, context, {w, h}, false));
}

std::unique_ptr<OoDeviceContext> OoDeviceContext::CreateRecording() {
  // Null extents make the recording unbounded, which is why no size is passed on below.
  cairo_surface_t* surface = Graphics().cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* context = Graphics().cairo_create(surface);
  return std::unique_ptr<OoDeviceContext>(new OoDeviceContext(surface, context, {0, 0}, false));
}

std::unique_ptr<OoDeviceContext> OoDeviceContext::CreateOverSurface(cairo_surface_t* surface) {
  // This reference is the one the destructor gives back, so the caller's own stays valid.
  Graphics().cairo_surface_reference(surface);
  cairo_t* context = Graphics().cairo_create(surface);
  OoSize size;
  if (Graphics().cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    size = {Graphics().cairo_image_surface_get_width(surface), Graphics().cairo_image_surface_get_height(surface)};
  }
  return std::unique_ptr<OoDeviceContext>(new OoDeviceContext(surface, context, size, false));
}

std::unique_ptr<OoDeviceContext> OoDeviceContext::CreateOverContext(cairo_t* context, const OoSize& size) {
  Graphics().cairo_reference(context);
  // Paired with the cairo_restore in the destructor, which undoes the antialiasing, fill rule and
  // clip set in between.
  Graphics().cairo_save(context);
  // cairo_get_target lends its surface without a reference, so one is taken for the destructor to
  // drop.
  cairo_surface_t* surface = Graphics().cairo_surface_reference(Graphics().cairo_get_target(context));
  return std::unique_ptr<OoDeviceContext>(new OoDeviceContext(surface, context, size, true));
}

OoDeviceContext::OoDeviceContext(cairo_surface_t* surface, cairo_t* context, const OoSize& size, bool handedInContext)
    : m_surface(surface), m_context(context), m_size(size), m_handedInContext(handedInContext) {
  PrepareContext(m_context, handedInContext);
}

OoDeviceContext::~OoDeviceContext() {
  // Has to come before the context is destroyed. Every Save must have had its Restore by now, or
  // this would undo an inner save and not the one from CreateOverContext.
  if (m_handedInContext) Graphics().cairo_restore(m_context);
  Graphics().cairo_destroy(m_context);
  Graphics().cairo_surface_flush(m_surface);
  Graphics().cairo_surface_destroy(m_surface);
}

bool OoDeviceContext::IsImage() const {
  return Graphics().cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

bool OoDeviceContext::IsRecording() const {
  return Graphics().cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_RECORDING;
}

void OoDeviceContext::Save() {
  m_saved.push_back(m_state);
  Graphics().cairo_save(m_context);
}

void OoDeviceContext::Restore() {
  // An extra Restore is ignored; otherwise it could pop the cairo_save made for a handed-in
  // context.
  if (m_saved.empty()) return;
  m_state = m_saved.back();
  m_saved.pop_back();
  Graphics().cairo_restore(m_context);
}

// ---------------------------------------------------------------- mapping

void OoDeviceContext::SetMapMode(int mode) {
  if (mode != kMapText && mode != kMapIsotropic && mode != kMapAnisotropic) return;
  m_state.mapMode = mode;
  // Text mode works at one to one, and later modes start from these extents again. The origins are
  // kept.
  if (mode == kMapText) {
    m_state.windowExtent = {1, 1};
    m_state.viewportExtent = {1, 1};
  }
}

void OoDeviceContext::SetWindowExtent(const OoSize& extent) {
  // A zero extent is refused because the scales divide by it. In text mode extents are ignored, so
  // SetMapMode has to be called first.
  if (m_state.mapMode == kMapText || extent.width == 0 || extent.height == 0) return;
  m_state.windowExtent = extent;
}

void OoDeviceContext::SetViewportExtent(const OoSize& extent) {
  if (m_state.mapMode == kMapText || extent.width == 0 || extent.height == 0) return;
  m_state.viewportExtent = extent;
}

OoSize OoDeviceContext::GetWindowExtent() const {
  if (m_state.mapMode == kMapText) return {1, 1};
  return m_state.windowExtent;
}

OoSize OoDeviceContext::GetViewportExtent() const {
  if (m_state.mapMode == kMapText) return {1, 1};
  if (m_state.mapMode != kMapIsotropic) return m_state.viewportExtent;
  const OoSize window = m_state.windowExtent;
  const OoSize viewport = m_state.viewportExtent;
  const double scaleX = std::abs(static_cast<double>(viewport.width) / window.width);
  const double scaleY = std::abs(static_cast<double>(viewport.height) / window.height);
  // The smaller scale serves both axes, so the picture fits and keeps its proportions: a window of
  // 100 by 100 on a viewport of 200 by 300 has scales 2 and 3 and yields 200 by 200.
  const double scale = std::min(scaleX, scaleY);
  const auto narrowed = [scale](int windowExtent, int viewportExtent) {
    const int magnitude = static_cast<int>(std::lround(std::abs(windowExtent) * scale));
    const bool negative = (windowExtent < 0) != (viewportExtent < 0);
    return negative ? -magnitude : magnitude;
  };
  return {narrowed(window.width, viewport.width), narrowed(window.height, viewport.height)};
}

double OoDeviceContext::ScaleX() const {
  return static_cast<double>(GetViewportExtent().width) / GetWindowExtent().width;
}

double OoDeviceContext::ScaleY() const {
  return static_cast<double>(GetViewportExtent().height) / GetWindowExtent().height;
}

double OoDeviceContext::ToDeviceX(double x) const {
  // With window origin 10, scale 2 and viewport origin 5, x = 30 becomes 20 * 2 + 5 = 45;
  // ToLogicalX takes 45 back to 30.
  return (x - m_state.windowOrigin.x) * ScaleX() + m_state.viewportOrigin.x;
}

double OoDeviceContext::ToDeviceY(double y) const {
  return (y - m_state.windowOrigin.y) * ScaleY() + m_state.viewportOrigin.y;
}

double OoDeviceContext::ToLogicalX(double x) const {
  return (x - m_state.viewportOrigin.x) / ScaleX() + m_state.windowOrigin.x;
}

double OoDeviceContext::ToLogicalY(double y) const {
  return (y - m_state.viewportOrigin.y) / ScaleY() + m_state.windowOrigin.y;
}

OoPoint OoDeviceContext::LPtoDP(const OoPoint& point) const {
  // Rounding means that DPtoLP need not return the starting point: at scale 0.5, 3 becomes 1.5,
  // rounds to 2 and comes back as 4.
  return {static_cast<int>(std::lround(ToDeviceX(point.x))), static_cast<int>(std::lround(ToDeviceY(point.y)))};
}

OoPoint OoDeviceContext::DPtoLP(const OoPoint& point) const {
  return {static_cast<int>(std::lround(ToLogicalX(point.x))), static_cast<int>(std::lround(ToLogicalY(point.y)))};
}

// ---------------------------------------------------------------- pixels

int OoDeviceContext::IntersectClipRect(const OoRect& rect) {
  const double x1 = ToDeviceX(rect.left);
  const double y1 = ToDeviceY(rect.top);
  const double x2 = ToDeviceX(rect.right);
  const double y2 = ToDeviceY(rect.bottom);
  Graphics().cairo_new_path(m_context);
  // A negative scale swaps the edges, hence the minimum and the absolute size. cairo_clip
  // intersects with the clip in force, so the area can shrink here but grows again only through
  // Restore.
  Graphics().cairo_rectangle(m_context, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
  Graphics().cairo_clip(m_context);
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  Graphics().cairo_clip_extents(m_context, &left, &top, &right, &bottom);
  // 1 means nothing is left to draw in, 2 that some area remains.
  return (right <= left || bottom <= top) ? 1 : 2;
}

void OoDeviceContext::SetPixel(int x, int y, OoColor color) {
  if (color.IsNone()) return;
  const OoPoint device = LPtoDP({x, y});
  Graphics().cairo_save(m_context);
  Graphics().cairo_new_path(m_context);
  Graphics().cairo_set_operator(m_context, CAIRO_OPERATOR_SOURCE);
  Graphics().cairo_set_source_rgb(m_context, color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0);
  // Only the position is mapped; the size stays 1 by 1 in device units whatever the scale.
  Graphics().cairo_rectangle(m_context, device.x, device.y, 1, 1);
  Graphics().cairo_fill(m_context);
  Graphics().cairo_restore(m_context);
}

void OoDeviceContext::CopyFrom(const OoDeviceContext& source, const OoRect& destination, const OoPoint& sourcePoint) {
  const double x1 = ToDeviceX(destination.left);
  const double y1 = ToDeviceY(destination.top);
  const double x2 = ToDeviceX(destination.right);
  const double y2 = ToDeviceY(destination.bottom);
  const double sourceX1 = source.ToDeviceX(sourcePoint.x);
  const double sourceY1 = source.ToDeviceY(sourcePoint.y);
  // The source area has the destination's logical size, measured in the source's own mapping. At
  // scale 2 here and 1 there, a width of 10 reads 10 source pixels and fills 20.
  const double sourceX2 = source.ToDeviceX(sourcePoint.x + destination.Width());
  const double sourceY2 = source.ToDeviceY(sourcePoint.y + destination.Height());
  // An empty source would make the scale below divide by zero.
  if (x2 == x1 || y2 == y1 || sourceX2 == sourceX1 || sourceY2 == sourceY1) return;
  Graphics().cairo_surface_flush(source.m_surface);
  Graphics().cairo_save(m_context);
  Graphics().cairo_new_path(m_context);
  Graphics().cairo_rectangle(m_context, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
  // cairo_paint fills the whole clip, and the source operator also replaces pixels where the
  // source has none. Without this clip the rest of the surface would be wiped.
  Graphics().cairo_clip(m_context);
  Graphics().cairo_translate(m_context, x1, y1);
  // From here one unit is one source pixel, with the origin at the destination's corner; the
  // offset of the source surface below brings the source point there. Mappings of opposite
  // direction give a negative factor and mirror the picture.
  Graphics().cairo_scale(m_context, (x2 - x1) / (sourceX2 - sourceX1), (y2 - y1) / (sourceY2 - sourceY1));
  Graphics().cairo_set_operator(m_context, CAIRO_OPERATOR_SOURCE);
  Graphics().cairo_set_source_surface(m_context, source.m_surface, -sourceX1, -sourceY1);
  // The filter belongs to the pattern just set as source, so it has to follow that call. Nearest
  // keeps the pixel colours unmixed when scaling.
  Graphics().cairo_pattern_set_filter(Graphics().cairo_get_source(m_context), CAIRO_FILTER_NEAREST);
  Graphics().cairo_paint(m_context);
  Graphics().cairo_restore(m_context);
}

OoColor OoDeviceContext::GetPixel(int x, int y) const {
  // The coordinates count image pixels and do not go through the mapping; outside the image, or on
  // another kind of surface, the answer is the default colour.
  if (!IsImage() || x < 0 || y < 0 || x >= m_size.width || y >= m_size.height) return OoColor();
  Graphics().cairo_surface_flush(m_surface);
  const unsigned char* data = Graphics().cairo_image_surface_get_data(m_surface);
  if (data == nullptr) return OoColor();
  const int stride = Graphics().cairo_image_surface_get_stride(m_surface);
  // The stride is in bytes and may be more than four times the width, so the row is found on the
  // byte pointer before the cast.
  const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
  const std::uint32_t argb = row[x];
  // Each pixel is a 32-bit word with alpha on top: 0xFF3366CC gives 0x33, 0x66, 0xCC. Alpha is
  // dropped, and cairo stores the colours already multiplied by it.
  return OoColor(static_cast<std::uint8_t>((argb >> 16) & 0xFFu), static_cast<std::uint8_t>((argb >> 8) & 0xFFu),
                 static_cast<std::uint8_t>(argb & 0xFFu));
}
