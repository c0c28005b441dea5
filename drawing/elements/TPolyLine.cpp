/*
 * Draws, clips, hit tests, exports and interpolates a curve held as a list of points, where a y of
 * INT_MAX marks a gap. Clipping rebuilds that list together with a parallel list of colours, whose
 * entry i belongs to the segment from point i - 1 to point i, and drawing reads both by the same
 * index. Arrowheads made by clipping become ordinary points of the curve, so hit testing meets
 * them too. Names and end texts have anchors of their own, which clipping leaves alone. A filled
 * polygon and a filled rectangle follow the curve.
 */
#include "drawing/elements/TPolyLine.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/PlaneGeometry.h"
#include "drawing/elements/TLine.h"
#include "foundation/values/OoFontSpec.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/RememberedOptions.h"
#include "foundation/export/OoExportStream.h"
#include "foundation/values/MissingValues.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t kViewChangedMessage = 1001;
// The attribute "label" of an export.
constexpr int kXmlLabel = 559;
// What a curve's export tells the graph when it asks for data values.
constexpr int kExportValuesCode = -2;
// The character height of the end texts.
constexpr int kEndTextHeight = 150;

// The rows repeat after 1, 4, 2, 6 and 8 entries; 24 is a multiple of each, so a pattern runs on
// without a break where the index wraps.
constexpr int kPatternLength = 24;
// An entry switches a whole segment between neighbouring points on or off, so the length of a dash
// depends on how densely the curve is sampled.
constexpr bool kPatterns[TPolyLine::kDashPatternCount][kPatternLength] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0},
    {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
    {1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0},
    {1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0},
};

// Either mark alone makes a point unusable: an x of -1 or a y of INT_MAX.
bool HasValue(const OoPoint& p) { return p.x != -1 && p.y != INT_MAX; }

// Both coordinates must be -1; an anchor with a single -1 still counts as set.
bool IsNone(const OoPoint& p) { return p.x == -1 && p.y == -1; }

bool IsColorPreference(int id) { return id >= 0 && id < static_cast<int>(OoColorPrefs::kEntryCount); }

// Inside the plot: low edges in, high edges out.
bool Inside(const OoRect& plot, const OoPoint& p) { return plane::InWidenedPlot(plot, p, 0); }

// Low edges in, high edges out.
bool InBox(const OoPoint& p, int left, int top, int right, int bottom) {
  return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
}

}  // namespace

TPolyLine::TPolyLine(const std::optional<OoZRArray<OoPoint>>& points, const OoRect& bounds, const std::string& name)
    : OoGraphic(bounds), m_lineWidth(GetDefaultLineWidth()), m_name(name) {
  if (points) m_points = *points;
  OoGraphic::SetColor(OoColor(0, 0, 0));
}

// Label mode 1 makes Contains test one box at the single label anchor; Draw writes texts in mode 2
// only.
TPolyLine::TPolyLine(const OoRect& bounds) : OoGraphic(bounds), m_lineWidth(GetDefaultLineWidth()), m_labelMode(1) {
  OoGraphic::SetColor(OoColor(0, 0, 255));
}

TPolyLine::~TPolyLine() = default;

// An unknown pattern falls back to row 0, which draws every segment. The index must not be
// negative, as the remainder would then be negative too.
bool TPolyLine::DrawsSegment(int pattern, int i) {
  if (pattern < 0 || pattern >= kDashPatternCount) pattern = 0;
  return kPatterns[pattern][i % kPatternLength];
}

void TPolyLine::SetDashPattern(int pattern) {
  m_dashPattern = pattern >= 0 && pattern < kDashPatternCount ? pattern : 0;
}

void TPolyLine::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(GetColor());
  imp.SetPenWidth(m_lineWidth);
  imp.SetPenStyle(kPenSolid);
  // Filled on first use, and again after OnMouse has emptied the list. Lists built by
  // ClipToPlotArea are kept, with their own colours.
  if (m_segmentColors.empty()) m_segmentColors.assign(m_points.size(), GetColor());
  for (std::size_t i = 1; i < m_points.size(); ++i) {
    if (!DrawsSegment(m_dashPattern, static_cast<int>(i))) continue;
    const OoPoint& a = m_points[i - 1];
    const OoPoint& b = m_points[i];
    // A gap point drops the segment before it and the one after it, which leaves the curve open
    // there.
    if (!HasValue(a) || !HasValue(b)) continue;
    // SetPoints does not touch the colours, so the list can be shorter than the points; the
    // surplus segments take the line colour.
    imp.SetPenColor(i < m_segmentColors.size() ? m_segmentColors[i] : GetColor());
    imp.MoveTo(a.x, a.y);
    imp.LineTo(b.x, b.y);
  }
  if (m_labelMode == 2) {
    const OoFontSpec previous = dc.GetFont();
    OoFontSpec nameFont = GetLabelFont();
    // Scales the preference's height to logical units: 8 becomes 150 and 16 becomes 300.
    nameFont.SetCharHeight(nameFont.GetCharHeight() * 300 / 16);
    dc.SetFont(nameFont);
    imp.SetPenColor(GetColor());
    imp.SetTextColor(GetColor());
    // The left name is aligned left and the right one right, so both run inwards from their
    // anchors, whichever of the two comes first.
    const bool firstLeft = m_firstLabelAnchor.x < m_secondLabelAnchor.x;
    if (!IsNone(m_firstLabelAnchor)) {
      dc.SetTextAlign(firstLeft ? kAlignLeft : kAlignRight, kAlignBottom);
      dc.TextOut(m_name, m_firstLabelAnchor);
    }
    if (!IsNone(m_secondLabelAnchor)) {
      dc.SetTextAlign(firstLeft ? kAlignRight : kAlignLeft, kAlignBottom);
      dc.TextOut(m_name, m_secondLabelAnchor);
    }
    // Starts from the name font just set, so the end texts differ from the names in height alone.
    OoFontSpec textFont = dc.GetFont();
    textFont.SetCharHeight(kEndTextHeight);
    dc.SetFont(textFont);
    dc.SetTextAlign(kAlignLeft, kAlignBottom);
    if (!IsNone(m_firstEndTextAnchor)) dc.TextOut(m_firstEndText, m_firstEndTextAnchor);
    if (!IsNone(m_secondEndTextAnchor)) dc.TextOut(m_secondEndText, m_secondEndTextAnchor);
    dc.SetFont(previous);
  }
  imp.SetPenWidth(GetDefaultLineWidth());
  imp.SetPenStyle(kPenSolid);
}

// Export uses these values only when both arrays have the same non-zero length and the curve has
// points; otherwise it asks the graph about each point.
void TPolyLine::SetComputedValues(OoFloatArray xs, OoFloatArray ys) {
  m_computedXs = std::move(xs);
  m_computedYs = std::move(ys);
}

void TPolyLine::Export(OoExportStream& stream) const {
  const OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr || !graph->IsXYGraph()) return;
  if (!m_name.empty()) stream.AddAttribute(kXmlLabel, m_name);
  stream.SetSectionElementName("line", false);
  stream.BeginSection();
  if (!m_computedXs.empty() && m_computedXs.size() == m_computedYs.size() && !m_points.empty()) {
    // The graph's cells of a point name the columns: x first, y last.
    std::vector<std::pair<double, int>> cells = graph->GetDataValuesAt(m_points[0], kExportValuesCode);
    for (std::size_t i = 0; i < m_computedXs.size() && cells.size() >= 2; ++i) {
      // A pair with either value missing gets no row. Cells between the first and the last keep
      // what the graph gave for the first point.
      if (IsMissing(m_computedXs[i]) || IsMissing(m_computedYs[i])) continue;
      cells.front().first = m_computedXs[i];
      cells.back().first = m_computedYs[i];
      stream.SetRowElementName("lineSegment", false);
      stream.BeginRow();
      for (const auto& [value, item] : cells) stream.WriteNumberCell(value, item, -1, std::string(), false);
      stream.EndRow();
    }
    stream.EndSection();
    stream.ClearAttributes();
    return;
  }
  for (const OoPoint& point : m_points) {
    stream.SetRowElementName("lineSegment", false);
    stream.BeginRow();
    for (const auto& [value, item] : graph->GetDataValuesAt(point, kExportValuesCode))
      stream.WriteNumberCell(value, item, -1, std::string(), false);
    stream.EndRow();
  }
  stream.EndSection();
  stream.ClearAttributes();
}

bool TPolyLine::OnHover(const OoPoint& /*point*/) {
  SetGraphCursor(kCursorCross);
  return true;
}

bool TPolyLine::OnMouse(const OoMouseEvent& event) {
  if (event.kind != kMouseRightPress || !UsesPrefColor() || !IsColorPreference(GetPrefColorId())) return false;
  const auto id = static_cast<std::size_t>(GetPrefColorId());
  OoGraphHolder* holder = GetHolder();
  const std::optional<OoColor> chosen = GetGraphUiHook().ChooseColor(holder != nullptr ? holder->GetWindow() : nullptr,
                                                                     GetColorPrefs().GetEntry(id).key, GetColor());
  if (chosen) {
    SetColor(*chosen);
    GetColorPrefs().SetColor(id, *chosen);
    if (!GetColorPrefs().Save()) ReportPreferenceWriteFailure(GetColorPrefs());
    // The stored segment colours would keep the curve in its old colour; once emptied, they are
    // refilled by the next Draw. The black that clipping gave to some segments goes with them.
    m_segmentColors.clear();
    Invalidate();
    Broadcast(kViewChangedMessage, nullptr);
  }
  return true;
}

// Walks the old points once and builds new lists beside them, because each step still needs the
// unclipped previous point. Every point pushed has a colour pushed with it; without that, all
// later segments would take the wrong colour.
void TPolyLine::ClipToPlotArea() {
  const OoRect plot = GetPlotArea();
  const bool withArrows = m_points.size() >= 2;
  const OoColor lineColor = GetColor();
  OoZRArray<OoPoint> points;
  OoZRArray<OoColor> colors;
  points.reserve(m_points.size());
  colors.reserve(m_points.size());

  // The arrowhead at the crossing c of the segment from q to p: two strokes
  // into the plot, 30 degrees on either side of the segment's line. The
  // first point takes the colour given, the others the line colour.
  auto addArrow = [&](const OoPoint& c, const OoPoint& q, const OoPoint& p, OoColor firstColor) {
    if (!withArrows) return;
    // The direction of travel, from q to p, laid off from the crossing; end then lies ahead of c
    // on the segment's line.
    plane::DoublePoint far{static_cast<double>(c.x) + (p.x - q.x), static_cast<double>(c.y) + (p.y - q.y)};
    plane::ExtendToLength(kArrowLength, plane::DoublePoint{static_cast<double>(c.x), static_cast<double>(c.y)}, far);
    const OoPoint end{static_cast<int>(far.x), static_cast<int>(far.y)};
    const bool inside = Inside(plot, end);
    // If end is inside, the curve is entering and turning by 30 and -30 degrees keeps the strokes
    // in the plot. If it is outside, the curve is leaving, and 210 and 150 degrees turn them back
    // into it.
    const double first = inside ? std::numbers::pi / 6.0 : 7.0 * std::numbers::pi / 6.0;
    const double second = inside ? -std::numbers::pi / 6.0 : 5.0 * std::numbers::pi / 6.0;
    const OoPoint a1 = plane::RotatePoint(end, c, first);
    const OoPoint a2 = plane::RotatePoint(end, c, second);
    bool firstPoint = true;
    // Returning to c after each stroke lets one connected line draw both, and leaves the curve at
    // the crossing for its next segment. The first colour belongs to the segment that leads up to
    // c.
    for (const OoPoint& point : {c, a1, c, a2, c}) {
      points.push_back(point);
      colors.push_back(firstPoint ? firstColor : lineColor);
      firstPoint = false;
    }
  };

  // Set once the curve has gone out, so that the segment joining that exit to the next entry is
  // coloured black. A curve that starts outside enters in the line colour.
  bool leftPlot = false;
  for (std::size_t l = 0; l < m_points.size(); ++l) {
    OoPoint p = m_points[l];
    if (p.y == INT_MAX) {
      // The gap stays in the list, so that the curve is not joined across it.
      if (points.empty() || points.back().y != INT_MAX) {
        points.push_back(p);
        colors.push_back(lineColor);
      }
      continue;
    }
    if (l > 0 && m_points[l - 1].y != INT_MAX) {
      const OoPoint q = m_points[l - 1];
      const bool qIn = Inside(plot, q);
      const bool pIn = Inside(plot, p);
      if (qIn && !pIn) {
        const OoPoint c = plane::ClipSegmentToPlot(plot, p, q);
        // A crossing of (0, 0) is taken as none found, and no arrowhead is added.
        if (c != OoPoint{0, 0}) addArrow(c, q, p, lineColor);
        leftPlot = true;
      } else if (!qIn && pIn) {
        const OoPoint c = plane::ClipSegmentToPlot(plot, p, q);
        // The arrowhead ends at the crossing; the point itself follows, so
        // that the curve keeps its first point inside.
        if (c != OoPoint{0, 0}) addArrow(c, q, p, leftPlot ? OoColor(0, 0, 0) : lineColor);
        leftPlot = false;
      } else if (!qIn && !pIn) {
        // Two outside points can still have a segment that cuts through the plot, for instance
        // across a corner, so the borders are searched for an entry and an exit.
        std::vector<OoPoint> crossings = plane::PlotBorderCrossings(plot, q, p);
        // Only crossings on the segment count.
        std::erase_if(crossings, [&](const OoPoint& c) {
          return c.x < std::min(p.x, q.x) - plane::kPlotTolerance || c.x > std::max(p.x, q.x) + plane::kPlotTolerance ||
                 c.y < std::min(p.y, q.y) - plane::kPlotTolerance || c.y > std::max(p.y, q.y) + plane::kPlotTolerance;
        });
        // A single crossing only touches the plot and adds nothing.
        if (crossings.size() >= 2) {
          // Ordered by distance from q, so the front is where the curve enters and the back where
          // it leaves.
          std::sort(crossings.begin(), crossings.end(), [&](const OoPoint& a, const OoPoint& b) {
            return plane::PointDistance(q, a) < plane::PointDistance(q, b);
          });
          addArrow(crossings.front(), q, p, leftPlot ? OoColor(0, 0, 0) : lineColor);
          addArrow(crossings.back(), q, p, lineColor);
          leftPlot = true;
        }
      }
    }
    // This test allows a tolerance that Inside does not, so a point treated as outside above, such
    // as one on the right edge, can still be kept.
    if (plane::InWidenedPlot(plot, p, plane::kPlotTolerance)) {
      points.push_back(p);
      colors.push_back(lineColor);
    }
  }
  m_points = std::move(points);
  m_segmentColors = std::move(colors);
}

bool TPolyLine::Contains(const OoPoint& point) const {
  if (!IsPickable()) return false;
  // The dash pattern is not consulted, so a segment that Draw leaves out can be hit as well.
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
    if (HasValue(m_points[i]) && HasValue(m_points[i + 1]) && NearSegment(point, m_points[i], m_points[i + 1]))
      return true;
  if (m_labelMode == 2) {
    const OoPoint& a = m_firstLabelAnchor;
    const OoPoint& b = m_secondLabelAnchor;
    // Names are written with bottom alignment, so their boxes reach upwards from the anchors.
    if (InBox(point, a.x, a.y - kNameBoxHeight, a.x + kNameBoxWidth, a.y)) return true;
    if (InBox(point, b.x - kNameBoxWidth, b.y - kNameBoxHeight, b.x, b.y)) return true;
  } else if (m_labelMode == 1) {
    const OoPoint& s = m_singleLabelAnchor;
    if (InBox(point, s.x, s.y, s.x + kNameBoxWidth, s.y + kNameBoxHeight)) return true;
  }
  return false;
}

void TPolyLine::SetLineWidth(int width) { m_lineWidth = width; }

void TPolyLine::SetPoints(const std::optional<OoZRArray<OoPoint>>& points) {
  if (points)
    m_points = *points;
  else
    m_points.clear();
}

// The points must be in ascending order of x for the halving search to work. Left of the first
// point and right of the last the curve is continued flat, and an empty curve gives 0.
int TPolyLine::InterpolateY(int x) const {
  if (m_points.empty()) return 0;
  if (x <= m_points.front().x) return m_points.front().y;
  if (x >= m_points.back().x) return m_points.back().y;
  // The last point at or left of x.
  std::size_t low = 0;
  std::size_t high = m_points.size() - 1;
  // On each turn the low point is at or left of x and the high point right of it; the two returns
  // above make that true at the start. The loop ends when they are neighbours.
  while (high - low > 1) {
    const std::size_t mid = low + (high - low) / 2;
    if (m_points[mid].x <= x)
      low = mid;
    else
      high = mid;
  }
  const OoPoint& a = m_points[low];
  const OoPoint& b = m_points[high];
  if (a.y == b.y || a.x == b.x || x == a.x) return a.y;
  // The product is formed in long long because two int differences can overflow. Between (0, 10)
  // and (3, 20), x = 2 gives 10 + 10 * 2 / 3 = 16, the fraction being cut off.
  return static_cast<int>(a.y + static_cast<long long>(b.y - a.y) * (x - a.x) / (b.x - a.x));
}

// Passing (-1, -1) for an anchor keeps Draw from writing the name at that end.
void TPolyLine::SetEndLabelAnchors(const OoPoint& first, const OoPoint& second) {
  m_firstLabelAnchor = first;
  m_secondLabelAnchor = second;
}

void TPolyLine::SetEndTexts(const std::string& first, const std::string& second) {
  m_firstEndText = first;
  m_secondEndText = second;
}

// An end text appears only in label mode 2 and with its anchor set; (-1, -1) hides it.
void TPolyLine::SetEndTextAnchors(const OoPoint& first, const OoPoint& second) {
  m_firstEndTextAnchor = first;
  m_secondEndTextAnchor = second;
}

TPolygon::TPolygon(const OoRect& bounds, const std::optional<OoZRArray<OoPoint>>& points) : OoGraphic(bounds) {
  if (points) m_points = *points;
}

TPolygon::~TPolygon() = default;

void TPolygon::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetBrushColor(GetColor());
  // Without points nothing is handed to the back end, so an empty polygon draws nothing.
  if (!m_points.empty()) imp.Polygon(m_points);
}

// Has no points of its own: the bounds are the shape, so changing them changes what is filled.
void TRectangle::Draw(OoDC& dc) { dc.BackEnd().FillRect(GetBounds(), GetColor()); }
