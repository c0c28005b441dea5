/*
 * Turns axis values into tick positions, labels and fractions along a projected segment, and turns
 * points back into values. Settings go in as tick count, filter and order first, then the range,
 * because the range change derives the displayed range from the filter and order held at that
 * moment. Placement supplies the segment's two ends. Drawing sets up the device context once, then
 * walks the ticks, putting a dot and a padded label at each. The two-component axis reuses that
 * setup, the tick positions and the padding, but computes its labels from its own two ranges.
 */
#include "graphs/surface3d/TScale3D.h"

#include "design/object/OoDesign.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/contour/ContourGeometry.h"
#include "preferences/groups/OoFontPrefs.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* kInvalidNumber = "Invalid number found in 3D scale.";

// Not a number, or +infinity: the ends a scale refuses.
bool IsRefusedLow(double low) { return std::isnan(low) || low == std::numeric_limits<double>::infinity(); }

// Tests the low end only, and -infinity passes; a tick value of -infinity is caught later, when
// TScale3D::Draw formats it.
void CheckLow(double low) {
  if (IsRefusedLow(low)) throw vqx::GraphError(kInvalidNumber);
}

// The scale font: ScaleFont with its cell height times 10000 over the work
// area's height, both in integer division.
OoFontSpec MakeScaleFont() {
  OoFontSpec font = GetScaleFont();
  const int height = GetDesktopWorkAreaSize().height;
  // A work area 1080 high gives the factor 10000 / 1080 = 9, so a cell height of 12 becomes 108.
  // With no height reported the font keeps its size, which also avoids dividing by zero.
  if (height > 0) font.SetCellHeight(font.GetCellHeight() * (10000 / height));
  return font;
}

std::string FormatValue(const OoRef<OoFilter>& filter, double value) {
  std::string text;
  FormatByFilter(filter, text, value);
  return text;
}

// A tick value the number formatting cannot show: not a number or
// -infinity (+infinity is refused with the low end before).
bool IsUnprintable(double value, const std::string& text) {
  // The text search catches "-1.#", the start of what older Microsoft C runtimes print for an
  // indeterminate or infinite number.
  return std::isnan(value) || value == -std::numeric_limits<double>::infinity() ||
         text.find("-1.#") != std::string::npos;
}

}  // namespace

TScale3D::TScale3D(double low, double high, bool axisFlag)
    : m_filter(MakeFormatFilter()), m_font(MakeScaleFont()), m_axisFlag(axisFlag) {
  CheckLow(low);
  m_range = OoFloatRange(low, high);
}

TScale3D::~TScale3D() = default;

// Null selects the default format filter, since the range and drawing code dereferences m_filter
// unchecked. The displayed range is not recomputed here; that takes a following SetRange.
void TScale3D::SetFilter(const OoRef<OoFilter>& filter) { m_filter = filter ? filter : MakeFormatFilter(); }

void TScale3D::SetRange(const OoFloatRange& range) {
  // Checked before any member is assigned, so a refusal leaves both ranges as they were.
  CheckLow(range.low);
  OoFloatRange shown(m_filter->ToDisplay(range.low), m_filter->ToDisplay(range.high));
  OoFloatRange stored = range;
  // With a reciprocal filter, 1 to 2 displays as 1 to 0.5; ascending order then stores 2 to 1 and
  // displays 0.5 to 1. Swapping both keeps each stored end matched to its displayed end.
  if (m_ascending && shown.high < shown.low) {
    stored.Swap();
    shown.Swap();
  }
  m_range = stored;
  m_displayRange = shown;
}

void TScale3D::ApplyAxisSettings(const OoAxisSettings& settings) {
  m_tickCount = settings.tickCount;
  SetFilter(settings.filter);
  m_ascending = !settings.allowDescending;
  SetRange(settings.range);
}

void TScale3D::ApplyAxisSettings(const OoAxisSettings& first, const OoAxisSettings& second) {
  ApplyAxisSettings(first);
  m_firstFilter = first.filter;
  m_secondFilter = second.filter;
}

void TScale3D::SetPlacement(const OoPoint& start, const OoPoint& end, int horizontalAlign, int verticalAlign,
                            int textAngle) {
  m_start = start;
  m_end = end;
  m_horizontalAlign = horizontalAlign;
  m_verticalAlign = verticalAlign;
  m_textAngle = textAngle;
}

double TScale3D::Fraction(double value, bool clamp) const {
  // Limits are compared in displayed units, so the value must be converted first.
  const double v = m_filter->ToDisplay(value);
  if (clamp) {
    if (v > m_displayRange.high) return 1.0;
    if (v < m_displayRange.low) return 0.0;
  }
  return m_displayRange.Fraction(v);
}

double TScale3D::ValueAtPoint(const OoPoint& point, const TScale3D& other) const {
  const double slope =
      static_cast<double>(other.m_start.y - other.m_end.y) / static_cast<double>(other.m_start.x - other.m_end.x);
  return ValueAlongEdge(point, m_start, m_end, m_range, slope);
}

std::string TScale3D::PadLabel(const std::string& text) const {
  return m_horizontalAlign == kAlignRight ? text + "  " : "  " + text;
}

OoPoint TScale3D::TickPosition(int i) const {
  if (m_tickCount < 2) return m_start;
  // The long long product keeps a long segment times i from overflowing. Division truncates: 0 to
  // 1000 with 4 ticks gives 0, 333, 666, 1000, the last exactly on the end.
  const long long n = m_tickCount - 1;
  return OoPoint{m_start.x + static_cast<int>(static_cast<long long>(m_end.x - m_start.x) * i / n),
                 m_start.y + static_cast<int>(static_cast<long long>(m_end.y - m_start.y) * i / n)};
}

void TScale3D::DrawDot(OoDC& dc, const OoPoint& p) const {
  dc.BackEnd().Ellipse(p.x - kDotRadius, p.y - kDotRadius, p.x + kDotRadius, p.y + kDotRadius);
}

void TScale3D::BeginDrawing(OoDC& dc) const {
  dc.SetFont(m_font);
  dc.SetTextAlign(m_horizontalAlign, m_verticalAlign);
  dc.BackEnd().SetBrushColor(StandardColor(1));
}

void TScale3D::Draw(OoDC& dc) {
  CheckLow(m_range.low);
  BeginDrawing(dc);
  for (int i = 0; i < m_tickCount; ++i) {
    const OoPoint p = TickPosition(i);
    DrawDot(dc, p);
    const double shown = m_tickCount < 2
                             ? m_displayRange.low
                             : m_displayRange.low + (m_displayRange.high - m_displayRange.low) * i / (m_tickCount - 1);
    // Ticks are evenly spaced in displayed units, so the value is converted back before
    // formatting.
    const double value = m_filter->FromDisplay(shown);
    const std::string text = FormatValue(m_filter, value);
    if (IsUnprintable(value, text)) throw vqx::GraphError(kInvalidNumber);
    dc.BackEnd().TextOut(PadLabel(text), p);
  }
}

// ------------------------------------------------------------------ two components

TTwoScale3D::TTwoScale3D(const OoFloatRange& first, const OoFloatRange& second, bool axisFlag)
    : TScale3D(first.low, first.high, axisFlag), m_firstRange(first), m_secondRange(second) {}

void TTwoScale3D::SetRanges(const OoFloatRange& first, const OoFloatRange& second) {
  m_firstRange = first;
  m_secondRange = second;
  SetRange(first);
}

void TTwoScale3D::Draw(OoDC& dc) {
  BeginDrawing(dc);
  const int count = GetTickCount();
  const bool vertical = GetStart().x == GetEnd().x;
  // Component filters may be null, in which case the axis's own filter formats that component.
  const OoRef<OoFilter> firstFilter = m_firstFilter ? m_firstFilter : GetFilter();
  const OoRef<OoFilter> secondFilter = m_secondFilter ? m_secondFilter : GetFilter();
  for (int i = 0; i < count; ++i) {
    const OoPoint p = TickPosition(i);
    DrawDot(dc, p);
    const double t = count < 2 ? 0.0 : static_cast<double>(i) / (count - 1);
    const double a = m_firstRange.low + (m_firstRange.high - m_firstRange.low) * t;
    // Runs against the first component: with both ranges 0 to 1 and 5 ticks, tick 1 shows 0.25 and
    // 0.75.
    const double b = m_secondRange.high - (m_secondRange.high - m_secondRange.low) * t;
    dc.BackEnd().TextOut(PadLabel(FormatValue(firstFilter, a)), p);
    const OoPoint second{p.x, vertical ? p.y - kSecondTextOffset : p.y + kSecondTextOffset};
    dc.BackEnd().TextOut(PadLabel(FormatValue(secondFilter, b)), second);
  }
}
