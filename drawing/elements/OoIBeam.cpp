/*
 * Works out the two ends of an error bar once, in the constructor, and has everything else read
 * them. Construction turns the extents into a top and a bottom y, then holds those at the plot's
 * edge and records which caps are lost. Draw, Contains and ValueNearestEnd use only these stored
 * positions, while Export and GetInfoText report the unclipped data values. A change of plot or
 * scale therefore needs a new bar.
 */
#include "drawing/elements/OoIBeam.h"

#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/TLine.h"
#include "drawing/scales/TScale.h"
#include "foundation/export/OoExportStream.h"
#include "drawing/elements/OoGraphicOwner.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

// Data items of the exported row.
constexpr int kItemX = 35585;
constexpr int kItemY = 35586;
constexpr int kItemLow = 153;
constexpr int kItemHigh = 155;

}  // namespace

// The bounds reach the sum of both extents above and below the anchor, so they cover the bar
// whichever extent ends up on top.
OoIBeam::OoIBeam(const OoPoint& anchor, int firstExtent, int secondExtent, double high, double centre, double low,
                 const OoRect& plot, int colorId, double secondAxisValue, int intervalKind, bool shifted, int penWidth)
    : OoGraphic(OoRect{anchor.x - kCapHalfWidth, anchor.y - (firstExtent + secondExtent), anchor.x + kCapHalfWidth,
                       anchor.y + (firstExtent + secondExtent)}),
      m_x(anchor.x),
      m_centreY(anchor.y),
      m_high(high),
      m_centre(centre),
      m_low(low),
      m_secondAxisValue(secondAxisValue),
      m_colorId(colorId),
      m_shifted(shifted),
      m_intervalKind(intervalKind),
      m_penWidth(penWidth) {
  // With two non-zero extents the larger always goes up: 300 and 200, in either order, give up =
  // 300 and down = 200. With a zero extent the second goes up and the first down, so the zero
  // lands on the end that gets no cap below.
  const bool firstGoesUp = firstExtent != 0 && secondExtent != 0 && secondExtent < firstExtent;
  const int up = firstGoesUp ? firstExtent : secondExtent;
  const int down = firstGoesUp ? secondExtent : firstExtent;
  m_topY = anchor.y - up;
  m_bottomY = anchor.y + down;
  m_noTopCap = secondExtent == 0;
  m_noBottomCap = firstExtent == 0;
  if (plot.IsEmpty()) return;
  // The comparisons are strict, so a bar standing exactly on the plot's left or right edge is
  // still shown.
  if (m_x < plot.left || m_x > plot.right) m_hidden = true;
  // An end pulled to the edge no longer marks its data value, hence no cap there. With plot.top =
  // 1000, a top of 800 becomes 1000 and is capless. A bar wholly above the plot has both ends at
  // 1000, and Draw then leaves it out as having no height.
  if (m_topY < plot.top || m_topY > plot.bottom) {
    m_topY = std::clamp(m_topY, plot.top, plot.bottom);
    m_noTopCap = true;
  }
  if (m_bottomY < plot.top || m_bottomY > plot.bottom) {
    m_bottomY = std::clamp(m_bottomY, plot.top, plot.bottom);
    m_noBottomCap = true;
  }
}

OoIBeam::~OoIBeam() = default;

OoColor OoIBeam::GetDrawColor() const {
  return m_colorId < 0 ? GetIntervalColor(m_intervalKind, GetColor()) : GetGraphColor(m_colorId, m_shifted);
}

void OoIBeam::Draw(OoDC& dc) {
  OoGraphHolder* holder = GetHolder();
  if (m_hidden || GetGraph() == nullptr || holder == nullptr) return;
  OoPoint top{m_x, m_topY};
  OoPoint bottom{m_x, m_bottomY};
  // The bar is skipped only if both conversions succeed and give the same row; if either fails it
  // is still drawn.
  if (holder->LogicalToClient(top) && holder->LogicalToClient(bottom) && top.y == bottom.y) return;
  DCImp& imp = dc.BackEnd();
  imp.SetPenStyle(GetIntervalLineStyle(m_intervalKind));
  imp.SetPenWidth(m_penWidth);
  imp.SetPenColor(GetDrawColor());
  // The interval kinds get caps alone, so the stem belongs to kind 0 only.
  if (m_intervalKind == 0) {
    imp.MoveTo(m_x, m_topY);
    imp.LineTo(m_x, m_bottomY);
  }
  if (!m_noTopCap) {
    imp.MoveTo(m_x - m_capHalfWidth, m_topY);
    imp.LineTo(m_x + m_capHalfWidth, m_topY);
  }
  if (!m_noBottomCap) {
    imp.MoveTo(m_x - m_capHalfWidth, m_bottomY);
    imp.LineTo(m_x + m_capHalfWidth, m_bottomY);
  }
  // Style and colour go back to solid and the default colour, so that they do not carry over to
  // what is drawn next on this context.
  imp.SetPenStyle(kPenSolid);
  imp.SetPenColor(OoColor());
}

double OoIBeam::XValue(bool display) const {
  const TScale* scale = GetGraph() != nullptr ? GetGraph()->GetHorizontalScale() : nullptr;
  if (scale == nullptr) return m_x;
  const double value = scale->PositionToValue(m_x);
  if (!display) return value;
  const OoRef<OoFilter> filter = scale->GetFilter();
  return filter ? filter->ToDisplay(value) : value;
}

// The x cell takes the plain axis value, not the display one, because ToShownX does the export's
// own recoding.
void OoIBeam::Export(OoExportStream& stream) const {
  if (GetGraph() == nullptr || !GetGraph()->IsXYGraph()) return;
  const OoGraphicOwner& graph = *GetGraph();
  stream.SetRowElementName("iBeam", false);
  stream.BeginRow();
  stream.WriteNumberCell(graph.ToShownX(XValue(false)), kItemX, -1, std::string(), false);
  stream.WriteNumberCell(graph.ToShownY(m_low), kItemLow, -1, std::string(), false);
  stream.WriteNumberCell(graph.ToShownY(m_centre), kItemY, -1, std::string(), false);
  stream.WriteNumberCell(graph.ToShownY(m_high), kItemHigh, -1, std::string(), false);
  stream.EndRow();
}

bool OoIBeam::OnHover(const OoPoint& /*point*/) {
  SetGraphCursor(kCursorCross);
  return true;
}

bool OoIBeam::Contains(const OoPoint& point) const {
  return NearSegment(point, OoPoint{m_x - m_capHalfWidth, m_topY}, OoPoint{m_x + m_capHalfWidth, m_topY}) ||
         NearSegment(point, OoPoint{m_x - m_capHalfWidth, m_bottomY}, OoPoint{m_x + m_capHalfWidth, m_bottomY});
}

std::string OoIBeam::GetInfoText() const {
  const double x = XValue(true);
  // The format has eight placeholders and boost throws if the number of arguments fed differs, so
  // text and argument list must change together.
  boost::format text("low: (%1%, %2%) center: (%3%, %4%) high: (%5%, %6%) x2: %7% color: %8%");
  text % x % m_low % x % m_centre % x % m_high % m_secondAxisValue % ColorName(GetDrawColor());
  return text.str();
}

// Distances are taken to the ends as clipped, but the value returned is the full one. A tie gives
// the low value: ends 2000 and 3000 with y = 2500.
double OoIBeam::ValueNearestEnd(int y) const { return std::abs(y - m_topY) < std::abs(y - m_bottomY) ? m_high : m_low; }
