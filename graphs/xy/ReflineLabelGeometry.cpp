// ReflineGraph: where the texts of a reference line go. The box of a text
// about its anchor, kept inside the plot; the first placement of guides and
// label; a search that moves a text off what it covers; and turning texts
// with a segment whose end point is dragged. All in logical units, stored
// as data values through the axes.
#include "drawing/dc/OoDC.h"
#include "drawing/elements/PlaneGeometry.h"
#include "drawing/elements/PlotRectGeometry.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TRefLine.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/ReflineGraph.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <cmath>
#include <numbers>

namespace {

// Half the side of the square a text too large for the screen gets, and
// of the squares about a selected line's end points.
constexpr int kHalfSquare = 50;
// How far beyond a segment's ends its guides start, and how far a
// horizontal (vertical) line's guide sits above (right of) the line.
constexpr int kSegmentGuideReach = 900;
constexpr int kHorizontalGuideRise = 100;
constexpr int kVerticalGuideShift = 400;
// The overlap search: ring steps and the ring limit.
constexpr int kCoarseStep = 10;
constexpr int kFineStep = 1;
// Coarse and fine rings count against the same limit, so a search that never finds room ends at a
// radius of 1000 x 10 = 10,000 logical units.
constexpr int kMaxRings = 1000;

bool GraphFlag(OoGraphPrefs::Index index) { return GetGraphPrefs().GetFlag(index); }

// A guide that is not shown takes no room: on a line that is not selected it counts only under the
// always-show preference.
bool GuidesShown(const OoReflineRecord& line) {
  return (line.showGuides && line.selected) || GraphFlag(OoGraphPrefs::kRefAlwaysShowGuides);
}

// The preference does not help an empty label: without text there is nothing to keep clear of.
bool LabelShown(const OoReflineRecord& line) {
  return ((line.showLabel && line.selected) || GraphFlag(OoGraphPrefs::kRefAlwaysShowLabels)) && !line.label.empty();
}

OoRect SquareAbout(const OoPoint& p) {
  return OoRect{p.x - kHalfSquare, p.y - kHalfSquare, p.x + kHalfSquare, p.y + kHalfSquare};
}

OoRect Moved(const OoRect& r, int dx, int dy) { return OoRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Touching edges count as inside, so a rectangle is inside itself.
bool Inside(const OoRect& inner, const OoRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The order of a and b does not matter: 10 and 2 give 2 + 8 / 2 = 6. Going by the difference keeps
// the sum of two huge values from overflowing.
double Midpoint(double a, double b) { return a == b ? a : std::min(a, b) + (std::max(a, b) - std::min(a, b)) / 2; }

// (1 / 20) x the sum of 1 / w^3 for w = 1 ... 19: the label's distance from
// its line per unit of the line's length.
double LabelOffsetFactor() {
  double sum = 0.0;
  for (int w = 1; w <= 19; ++w) sum += 1.0 / (static_cast<double>(w) * w * w);
  return sum / 20.0;
}

}  // namespace

// ---------------------------------------------------------------- graph base

bool OoGraph::FitRectInPlotArea(OoRect& rect, OoPoint& anchor) const {
  return plane::FitRectInPlot(GetPlotArea(), rect, anchor);
}

// Takes the box where it stands now plus an offset; passing a box that is already moved would
// apply the offset twice.
bool OoGraph::RectLeavesPlotArea(const OoRect& rect, int ox, int oy) const {
  return plane::RectLeavesPlot(GetPlotArea(), rect, ox, oy);
}

// ---------------------------------------------------------------- measuring

OoRect ReflineGraph::MeasureLabelRect(OoPoint& anchor, const std::string& text, int fontHeight) {
  // The font must be set before the extent is taken, since the extent depends on the font the
  // context holds.
  OoDC& dc = MeasuringDC();
  dc.SetFont(MakeReflineFont(fontHeight));
  return LabelRectForExtent(anchor, dc.BackEnd().GetTextExtent(text));
}

OoRect ReflineGraph::LabelRectForExtent(OoPoint& anchor, const OoSize& extent) {
  const OoSize workArea = GetDesktopWorkAreaSize();
  if (extent.width > workArea.width || extent.height > workArea.height) {
    // This way out skips the fitting: the anchor keeps its place, and the square may reach past
    // the plot's edge.
    m_lines.SetRelayoutLabels(true);
    return SquareAbout(anchor);
  }
  OoRect rect = plane::TextRectAt(anchor, extent);
  FitRectInPlotArea(rect, anchor);
  return rect;
}

// Uses the guide strings as they are, so after an end point has moved they must be refreshed
// first. Both guides are measured for all kinds, although only a segment gets a position for guide
// 2 in PlaceGuides.
void ReflineGraph::FitGuideLabels(int index) {
  OoReflineRecord& line = m_lines.GetLine(index);
  OoPoint anchor1{XP(line.guideX1), YP(line.guideY1)};
  line.guideRect1 = MeasureLabelRect(anchor1, line.guideString1, line.fontHeight);
  // Fitting may have shifted the anchor; writing it back keeps the data position and the box
  // together. It also rounds the position to a whole logical unit.
  line.guideX1 = X(anchor1.x);
  line.guideY1 = Y(anchor1.y);
  OoPoint anchor2{XP(line.guideX2), YP(line.guideY2)};
  line.guideRect2 = MeasureLabelRect(anchor2, line.guideString2, line.fontHeight);
  line.guideX2 = X(anchor2.x);
  line.guideY2 = Y(anchor2.y);
}

void ReflineGraph::FitMainLabel(int index) {
  OoReflineRecord& line = m_lines.GetLine(index);
  OoPoint anchor{XP(line.labelX), YP(line.labelY)};
  line.labelRect = MeasureLabelRect(anchor, line.label, line.fontHeight);
  line.labelX = X(anchor.x);
  line.labelY = Y(anchor.y);
}

// Unlike FitGuideLabels and FitMainLabel, this keeps the stored data positions: the anchors are
// local copies, and a shift made by the fitting reaches the boxes only.
void ReflineGraph::RemeasureRefline(int index) {
  OoReflineRecord& line = m_lines.GetLine(index);
  line.guideString1 = PointText({XP(line.pointX1), YP(line.pointY1)}, line.type);
  line.guideString2 = PointText({XP(line.pointX2), YP(line.pointY2)}, line.type);
  OoPoint guide1{XP(line.guideX1), YP(line.guideY1)};
  OoPoint guide2{XP(line.guideX2), YP(line.guideY2)};
  OoPoint label{XP(line.labelX), YP(line.labelY)};
  line.guideRect1 = MeasureLabelRect(guide1, line.guideString1, line.fontHeight);
  line.guideRect2 = MeasureLabelRect(guide2, line.guideString2, line.fontHeight);
  line.labelRect = MeasureLabelRect(label, line.label, line.fontHeight);
}

// ---------------------------------------------------------------- first placement

void ReflineGraph::PlaceReflineLabels(int index) {
  // The end points come first because guides and label are both placed from them. The closing fits
  // come last because they write the positions back as they finally stand in the plot.
  NormalizeEndPoints(index, false, false);
  PlaceGuides(index);
  PlaceMainLabel(index);
  {
    OoReflineRecord& line = m_lines.GetLine(index);
    OoPoint label{XP(line.labelX), YP(line.labelY)};
    line.labelRect = MeasureLabelRect(label, line.label, line.fontHeight);
  }
  NormalizeEndPoints(index, false, false);
  FitMainLabel(index);
  FitGuideLabels(index);
}

// For horizontal and vertical kinds only the position of guide 1 is set; its box is left to the
// caller's FitGuideLabels. A segment gets both positions and both boxes here.
void ReflineGraph::PlaceGuides(int index) {
  OoReflineRecord& line = m_lines.GetLine(index);
  const OoRect plot = GetPlotArea();
  switch (line.type) {
    case OoReflineRecord::kHorizontal:
    case OoReflineRecord::kSharedHorizontal:
      line.guideX1 = X(plot.left);
      // Subtracting Y(0) turns a logical distance into a data distance, free of the axis origin.
      // The rise is negative because logical y grows downwards.
      line.guideY1 = line.pointY1 + (Y(-kHorizontalGuideRise) - Y(0));
      break;
    case OoReflineRecord::kVertical:
    case OoReflineRecord::kSharedVertical:
      line.guideX1 = line.pointX1 + (X(kVerticalGuideShift) - X(0));
      line.guideY1 = Y(plot.top);
      break;
    case OoReflineRecord::kSegment: {
      // The sign of s follows the segment's direction in x, so subtracting it at end 1 and adding
      // it at end 2 moves both guides outwards.
      double s = X(kSegmentGuideReach) - X(0);
      if (line.pointX2 < line.pointX1) s = -s;
      // Ends on one spot give 0 / 0: no slope then.
      double m = 0.0;
      // m is the rise that goes with the step s: with s = 9 and a segment 2 across and 1 up, m =
      // 4.5. An upright segment divides by zero and gives an infinite m, which the next step cuts
      // to the size of s.
      if (line.pointX1 != line.pointX2 || line.pointY1 != line.pointY2)
        m = s * (line.pointY2 - line.pointY1) / (line.pointX2 - line.pointX1);
      if (std::fabs(m) > std::fabs(s)) m = s < m ? s : -s;
      line.guideX1 = line.pointX1 - s;
      line.guideY1 = line.pointY1 - m;
      line.guideX2 = line.pointX2 + s;
      line.guideY2 = line.pointY2 + m;
      OoPoint guide1{XP(line.guideX1), YP(line.guideY1)};
      OoPoint guide2{XP(line.guideX2), YP(line.guideY2)};
      line.guideRect1 = MeasureLabelRect(guide1, line.guideString1, line.fontHeight);
      line.guideRect2 = MeasureLabelRect(guide2, line.guideString2, line.fontHeight);
      FitGuideLabels(index);
      break;
    }
    default:
      break;
  }
}

void ReflineGraph::PlaceMainLabel(int index) {
  OoReflineRecord& line = m_lines.GetLine(index);
  const OoPoint end1{XP(line.pointX1), YP(line.pointY1)};
  const OoPoint end2{XP(line.pointX2), YP(line.pointY2)};
  // Angle and distance are taken in logical units, so the offset is perpendicular on the screen
  // whatever the scales of the two axes. Ends on one spot have no direction; the length is 0 as
  // well, so the label lands on the midpoint.
  const double angle = PointDistance(end1, end2) == 0.0 ? 0.0 : SegmentAngle(end1, end2);
  const double k = PointDistance(end1, end2) * LabelOffsetFactor();
  // A quarter turn back from the line's direction: for a level line of 5000 units, angle 0 and k
  // about 300 give ox = 0 and oy = -300, which is upwards.
  const int ox = static_cast<int>(std::trunc(std::cos(angle - std::numbers::pi / 2) * k));
  const int oy = static_cast<int>(std::trunc(std::sin(angle - std::numbers::pi / 2) * k));
  line.labelX = Midpoint(line.pointX1, line.pointX2) + (X(ox) - X(0));
  line.labelY = Midpoint(line.pointY1, line.pointY2) + (Y(oy) - Y(0));
}

// ---------------------------------------------------------------- overlap

void ReflineGraph::SeparateReflineLabels(int index) {
  // Each text is its own reference, so the search prefers places near where it already stands.
  // Only the data positions change; the boxes stay as they were until the labels are fitted again.
  OoReflineRecord& line = m_lines.GetLine(index);
  AvoidLabelOverlap(line.guideRect1, line.guideX1, line.guideY1, line.guideX1, line.guideY1);
  AvoidLabelOverlap(line.guideRect2, line.guideX2, line.guideY2, line.guideX2, line.guideY2);
  AvoidLabelOverlap(line.labelRect, line.labelX, line.labelY, line.labelX, line.labelY);
}

void ReflineGraph::AvoidLabelOverlap(const OoRect& rect, double& x, double& y, double referenceX,
                                     double referenceY) const {
  // No own box is needed yet: the candidate is the text's box itself, and the collision test
  // passes over a box equal to the candidate.
  if (!FindLabelCollision(rect, nullptr)) return;
  const OoPoint position{XP(x), YP(y)};
  const OoPoint reference{XP(referenceX), YP(referenceY)};
  bool coarse = true;
  bool taken = false;
  int radius = 0;
  int ring = 0;
  double bestCost = 0.0;
  int bestX = 0;
  int bestY = 0;
  for (ring = 1; ring <= kMaxRings && !taken; ++ring) {
    // Coarse rings run at 10, 20, 30 and so on. If 30 is the first with room, the radius drops
    // back to 20 and the fine rings try 21, 22 and onwards, finding a place at 30 at the latest.
    radius += coarse ? kCoarseStep : kFineStep;
    for (int j = 0; j < 8; ++j) {
      const double theta = j * std::numbers::pi / 4;
      // Direction 0 is straight down, and the eight directions are 45 degrees apart. Truncation
      // makes a diagonal step at radius 10 an offset of 7 by 7.
      const int ox = static_cast<int>(std::trunc(std::sin(theta) * radius));
      const int oy = static_cast<int>(std::trunc(std::cos(theta) * radius));
      const OoRect candidate = Moved(rect, ox, oy);
      // The candidate has left its old place, so the text's old box must be named as its own or it
      // would block nearby places.
      if (FindLabelCollision(candidate, &rect) || RectLeavesPlotArea(rect, ox, oy)) continue;
      const double cost =
          2 * plane::RectAnchorDistance(candidate, position) + 2 * plane::RectAnchorDistance(candidate, reference);
      if (coarse) {
        // A free place at the coarse step: go back and look closer.
        coarse = false;
        // The remaining directions of this ring now run at the smaller radius, which has already
        // been turned down, so the closer look really starts with the next ring.
        radius -= kCoarseStep;
        continue;
      }
      // The other directions of the ring still compete after a find; on equal cost the earlier one
      // stays. The outer loop then stops, so a wider ring is not tried.
      if (!taken || cost < bestCost) {
        taken = true;
        bestCost = cost;
        bestX = ox;
        bestY = oy;
      }
    }
  }
  // ring is one past the ring that found the place.
  if (!taken || ring - 1 >= kMaxRings) return;
  x += X(bestX) - X(0);
  y += Y(bestY) - Y(0);
}

// The first thing met is the answer, not the nearest or largest. When nothing is covered, hit is
// left untouched.
bool ReflineGraph::FindLabelCollision(const OoRect& candidate, const OoRect* own, OoRect* hit) const {
  const auto found = [&](const OoRect& r) {
    if (hit != nullptr) *hit = r;
    return true;
  };
  const auto counts = [&](const OoRect& r) {
    // Boxes are told apart by their coordinates, not by which line they belong to. The line being
    // moved is not left out, so its label is also kept off its own guides.
    return r != candidate && plane::RectsOverlap(r, candidate) && (own == nullptr || r != *own);
  };
  for (int i = 0; i < m_lines.GetLineCount(); ++i) {
    const OoReflineRecord& line = m_lines.GetLine(i);
    if (GuidesShown(line)) {
      if (counts(line.guideRect1)) return found(line.guideRect1);
      if (line.type == OoReflineRecord::kSegment && counts(line.guideRect2)) return found(line.guideRect2);
    }
    if (LabelShown(line) && counts(line.labelRect)) return found(line.labelRect);
    if (line.selected) {
      const OoPoint end1{XP(line.pointX1), YP(line.pointY1)};
      const OoPoint end2{XP(line.pointX2), YP(line.pointY2)};
      // Only the end point itself has to lie in the candidate; the square about it is merely what
      // is reported as the hit.
      if (plane::RectHolds(candidate, end1)) return found(SquareAbout(end1));
      if (plane::RectHolds(candidate, end2)) return found(SquareAbout(end2));
    }
  }

  const auto& graphics = GetGraphics();
  // Without graphics the design points are not tested either.
  if (graphics.empty()) return false;
  // The design points do not depend on the graphic: tested once.
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const std::shared_ptr<OoPointGroup>& group = GetPointGroup();
  if (data && data->GetAnalysis() != nullptr && group && group->GetPointCount() > 0) {
    for (int i = 0; i < group->GetPointCount(); ++i) {
      const int kind = group->GetPointKind(i);
      // Points of kinds 0 to 6 are passed over in this test only; the point groups met among the
      // graphics below are tested whatever the kind.
      if (kind >= 0 && kind <= 6) continue;
      const OoRect box = group->GetPointBox(i);
      if (plane::RectCornersOverlap(box, candidate) && (own == nullptr || box != *own)) return found(box);
    }
  }
  const OoRect plot = GetPlotArea();
  for (const auto& graphic : graphics) {
    const OoRect& bounds = graphic->GetBounds();
    if (!plane::RectCornersOverlap(bounds, candidate)) continue;
    if (const auto* points = dynamic_cast<const OoPointGroup*>(graphic.get())) {
      for (int i = 0; i < points->GetPointCount(); ++i) {
        const OoRect box = points->GetPointBox(i);
        if (plane::RectCornersOverlap(box, candidate) && (own == nullptr || box != *own)) return found(box);
      }
      return false;
    }
    // Graphics that reach outside the plot, or fill it exactly, do not count; otherwise they could
    // block all places at once. Lines are left out because the box of a slanted line is mostly
    // empty room.
    if (Inside(bounds, plot) && bounds != plot && dynamic_cast<const TLine*>(graphic.get()) == nullptr &&
        (own == nullptr || bounds != *own))
      return found(bounds);
  }
  return false;
}

// ---------------------------------------------------------------- turning with a segment

void ReflineGraph::TurnLabelWithSegment(double& x, double& y, double fx, double fy, double m0x, double m0y, double m1x,
                                        double m1y) const {
  const OoPoint fixed{XP(fx), YP(fy)};
  const OoPoint from{XP(m0x), YP(m0y)};
  const OoPoint to{XP(m1x), YP(m1y)};
  const OoPoint label{XP(x), YP(y)};
  // All angles and lengths here are logical, since an angle between data values would change with
  // the axis scales.
  const double turn = SegmentAngle(fixed, to) - SegmentAngle(fixed, from);
  // d0 and d1 are the distances from the fixed end to the old and the new midpoint; their
  // difference is how much farther out the label goes.
  const double d0 = PointDistance(fixed, {XP(Midpoint(fx, m0x)), YP(Midpoint(fy, m0y))});
  const double d1 = PointDistance(fixed, {XP(Midpoint(fx, m1x)), YP(Midpoint(fy, m1y))});
  const double length = PointDistance(fixed, label);
  const double phi = SegmentAngle(fixed, label);
  plane::DoublePoint turned{fixed.x + std::trunc(std::cos(phi + turn) * length),
                            fixed.y + std::trunc(std::sin(phi + turn) * length)};
  // Example: fixed end (0, 0), moving end from (1000, 0) to (0, 2000), label at (500, 0). The
  // quarter turn brings the label to (0, 500); d1 - d0 = 1000 - 500 carries it to (0, 1000), the
  // new midpoint.
  ExtendToLength(length + (d1 - d0), plane::DoublePoint{static_cast<double>(fixed.x), static_cast<double>(fixed.y)},
                 turned);
  x = X(static_cast<int>(std::trunc(turned.x)));
  y = Y(static_cast<int>(std::trunc(turned.y)));
}

void ReflineGraph::TurnGuideWithSegment(double& x, double& y, const OoRect& guideRect, double fx, double fy, double m0x,
                                        double m0y, double m1x, double m1y) const {
  const OoPoint fixed{XP(fx), YP(fy)};
  const OoPoint from{XP(m0x), YP(m0y)};
  const OoPoint to{XP(m1x), YP(m1y)};
  const OoPoint guide{XP(x), YP(y)};
  // Measured from the box before anything moves: this is the gap to the end point that the guide
  // has again at the end.
  const double distance = plane::RectAnchorDistance(guideRect, from);
  const double turn = SegmentAngle(fixed, to) - SegmentAngle(fixed, from);
  // The guide first travels with the end point and is then turned about the end's new place, not
  // about the fixed end.
  const OoPoint shifted{guide.x + (to.x - from.x), guide.y + (to.y - from.y)};
  OoPoint turned = RotatePoint(shifted, to, turn);
  const OoRect moved = Moved(guideRect, turned.x - guide.x, turned.y - guide.y);
  // The text stays upright while its position turns, so another spot of the box may now be nearest
  // to the end point and the gap may have changed.
  const OoPoint anchor = plane::NearestRectAnchor(moved, to);
  plane::DoublePoint reached{static_cast<double>(anchor.x), static_cast<double>(anchor.y)};
  ExtendToLength(distance, plane::DoublePoint{static_cast<double>(to.x), static_cast<double>(to.y)}, reached);
  // The correction found for the nearest spot is applied to the guide's own anchor: if the gap was
  // 200 and is 260 after the turn, the guide moves 60 towards the end point. The caller's box is
  // not changed and has to be refitted.
  turned.x += static_cast<int>(std::trunc(reached.x)) - anchor.x;
  turned.y += static_cast<int>(std::trunc(reached.y)) - anchor.y;
  x = X(turned.x);
  y = Y(turned.y);
}
