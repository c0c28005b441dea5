/*
 * Draws, hit tests, recolours and clips a straight segment held as two end points. Clipping
 * overwrites the ends, so later drawing and hit testing follow the clipped segment. A right press
 * on a line bound to a colour preference runs from the dialog to the line, the stored preference,
 * the repaint and the broadcast. NearSegment stands outside the class so that the polyline can
 * test its own segments with it.
 */
#include "drawing/elements/TLine.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/RememberedOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// The graph message "view changed" (EGraphMessage of the graph base).
constexpr std::uint16_t kViewChangedMessage = 1001;

// Half the hit box a segment adds on every side, and the distance from the
// line below which a point is near it.
constexpr long long kNearBox = 50;
constexpr double kNearDistance = 80.0;

// The rectangle two points span, widened by the margin on every side.
OoRect SpannedRect(const OoPoint& a, const OoPoint& b, int margin) {
  // Taking minimum and maximum lets the points come in any order: (100, 500) and (300, 200) with
  // margin 60 give 40, 140, 360, 560.
  return OoRect{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
                std::max(a.y, b.y) + margin};
}

std::string TypeNameOfPreference(int id) {
  switch (id) {
    case OoColorPrefs::kBonferroniLineColor:
      return "Bonferroni Limit";
    case OoColorPrefs::kTValueLineColor:
      return "t-Value Limit";
    case OoColorPrefs::kDFFITSLimitColor:
      return "DFFITS/DFBETAS Limit";
    case OoColorPrefs::kDiagnosticsLimitColor:
      return "Diagnostic Limit";
    default:
      return "Guide Line";
  }
}

// Has to hold before an id is cast to std::size_t, where a negative id would become a huge index.
bool IsColorPreference(int id) { return id >= 0 && id < static_cast<int>(OoColorPrefs::kEntryCount); }

// Where the line through the plot crosses the four edges: x at the top and
// bottom edges, y at the left and right edges.
struct EdgeCrossings {
  int xAtTop = 0;
  int xAtBottom = 0;
  int yAtLeft = 0;
  int yAtRight = 0;
};

// The line may be neither vertical nor horizontal, since both the x difference and the slope are
// divisors; ClipToPlotArea handles those two cases first.
EdgeCrossings CrossingsOf(const OoPoint& first, const OoPoint& second, const OoRect& plot) {
  const double m = static_cast<double>(second.y - first.y) / static_cast<double>(second.x - first.x);
  const int c = first.y - static_cast<int>(first.x * m);
  EdgeCrossings crossings;
  crossings.xAtTop = static_cast<int>((plot.top - c) / m);
  crossings.xAtBottom = static_cast<int>((plot.bottom - c) / m);
  crossings.yAtLeft = c + static_cast<int>(plot.left * m);
  crossings.yAtRight = c + static_cast<int>(plot.right * m);
  return crossings;
}

}  // namespace

bool NearSegment(const OoPoint& point, const OoPoint& a, const OoPoint& b) {
  const long long x = point.x;
  const long long y = point.y;
  // Widened to long long so that the margin cannot overflow at coordinates close to the int
  // limits.
  if (x < std::min<long long>(a.x, b.x) - kNearBox || x > std::max<long long>(a.x, b.x) + kNearBox) return false;
  if (y < std::min<long long>(a.y, b.y) - kNearBox || y > std::max<long long>(a.y, b.y) + kNearBox) return false;
  const double wx = static_cast<double>(b.x) - a.x;
  const double wy = static_cast<double>(b.y) - a.y;
  // Both ends on one spot: the ratio below would be 0 / 0.
  if (wx == 0.0 && wy == 0.0) return true;
  // Dividing by the longer extent keeps the ratio within -1 to 1 and the divisor off zero. For a
  // (0, 0), b (100, 400) and point (60, 200), 0.25 * 200 - 60 is -10, which is near.
  const double test = std::fabs(wy) > std::fabs(wx)
                          ? wx / wy * static_cast<double>(y - a.y) - static_cast<double>(x - a.x)
                          : wy / wx * static_cast<double>(x - a.x) - static_cast<double>(y - a.y);
  return std::fabs(test) < kNearDistance;
}

TLine::TLine(const OoPoint& first, const OoPoint& second, OoColor color) : TLine(first, second, color, 0) {}

TLine::TLine(const OoPoint& first, const OoPoint& second, OoColor color, int lineStyle)
    : OoGraphic(SpannedRect(first, second, 60)),
      m_first(first),
      m_second(second),
      m_lineWidth(GetDefaultLineWidth()),
      m_lineStyle(lineStyle) {
  OoGraphic::SetColor(color);
}

TLine::~TLine() = default;

void TLine::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  // Inverting the same pixels twice restores them, so a dragged line can be erased by drawing it
  // again.
  const int oldRop = imp.SetRop(m_dragging ? kRopInvert : kRopCopy);
  imp.SetPenColor(GetColor());
  imp.SetPenWidth(m_lineWidth);
  imp.SetPenStyle(m_lineStyle);
  imp.MoveTo(m_first.x, m_first.y);
  imp.LineTo(m_second.x, m_second.y);
  imp.SetRop(oldRop);
  imp.SetPenStyle(kPenSolid);
  imp.SetPenWidth(GetDefaultLineWidth());
}

bool TLine::OnMouse(const OoMouseEvent& event) {
  if (event.kind != kMouseRightPress || !UsesPrefColor() || !IsColorPreference(GetPrefColorId())) return false;
  OoGraphHolder* holder = GetHolder();
  const std::optional<OoColor> chosen =
      ChooseColorFor(GetTypeName(), GetColor(), holder != nullptr ? holder->GetWindow() : nullptr);
  if (chosen) {
    SetColor(*chosen);
    GetColorPrefs().SetColor(static_cast<std::size_t>(GetPrefColorId()), *chosen);
    // A failed save is only reported; the line and the preferences in memory keep the new colour.
    if (!GetColorPrefs().Save()) ReportPreferenceWriteFailure(GetColorPrefs());
    Invalidate();
    Broadcast(kViewChangedMessage, nullptr);
  }
  return true;
}

void TLine::ClipToPlotArea() {
  const OoRect plot = GetPlotArea();
  if (m_first.y == m_second.y) {
    for (OoPoint* end : {&m_first, &m_second}) end->x = std::clamp(end->x, plot.left, plot.right);
    return;
  }
  if (m_first.x == m_second.x) {
    for (OoPoint* end : {&m_first, &m_second}) end->y = std::clamp(end->y, plot.top, plot.bottom);
    return;
  }
  // Computed once, before an end moves, so that the four passes work on the same line.
  const EdgeCrossings at = CrossingsOf(m_first, m_second, plot);
  // An end moved by one pass may be moved again by a later one. With a plot of left 100 and top
  // 500 and a line of slope 2 through (0, 0), the end (0, 0) goes to (100, 200) here and to (250,
  // 500) in the top pass.
  for (OoPoint* end : {&m_first, &m_second})
    if (end->x < plot.left) *end = OoPoint{plot.left, at.yAtLeft};
  for (OoPoint* end : {&m_first, &m_second})
    if (end->x > plot.right) *end = OoPoint{plot.right, at.yAtRight};
  for (OoPoint* end : {&m_first, &m_second})
    if (end->y < plot.top) *end = OoPoint{at.xAtTop, plot.top};
  for (OoPoint* end : {&m_first, &m_second})
    if (end->y > plot.bottom) *end = OoPoint{at.xAtBottom, plot.bottom};
}

void TLine::SetPrefColor(bool use, int id) {
  OoGraphic::SetPrefColor(use, id);
  // Follows the id even when use is false, and replaces a name given earlier through SetTypeName.
  m_typeName = TypeNameOfPreference(id);
}

bool TLine::Contains(const OoPoint& point) const {
  // Hit testing by line starts switched on, so being pickable matters only after
  // SetHitByLine(false).
  if (!m_hitByLine && !IsPickable()) return false;
  return NearSegment(point, m_first, m_second);
}

void TLine::SetLineWidth(int width) { m_lineWidth = width; }

void TLine::GetEndPoints(OoPoint& first, OoPoint& second) const {
  first = m_first;
  second = m_second;
}

void TLine::SetLineStyle(int style) { m_lineStyle = style; }

bool TPointInfoLine::OnHover(const OoPoint& /*point*/) {
  SetGraphCursor(kCursorCross);
  return true;
}
