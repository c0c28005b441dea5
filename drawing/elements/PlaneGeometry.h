#pragma once
// Plane geometry on logical points (the y axis points down the screen):
// distances, directions, turning a point about another, the crossing of two
// lines, and where a segment meets the edges of a plot rectangle. Results
// that are points are truncated to int. The XY graph offers these as its
// members; the curve graphics use them to stop at the plot border.
//
// Not the segment test LineIntersection of foundation/values/OoFloatRange.h: the
// crossing here is that of two infinite lines.
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"

#include <vector>

namespace plane {

// The plot edges by number, as SegmentCrossesPlotSide takes them.
enum EPlotSide : int { kSideTop = 0, kSideBottom = 1, kSideLeft = 2, kSideRight = 3 };

// How far outside the plot rectangle a crossing may lie and still count.
inline constexpr int kPlotTolerance = 5;

// A point with double coordinates, the in/out argument of ExtendToLength.
struct DoublePoint {
  double x = 0.0;
  double y = 0.0;
};

double PointDistance(const OoPoint& p, const OoPoint& q);
// The direction from p to q in radians: 0 right, -pi/2 up, pi/2 down, pi
// left; 0 when p = q.
double SegmentAngle(const OoPoint& p, const OoPoint& q);
// p turned about the centre by the angle (radians, clockwise on the screen).
OoPoint RotatePoint(const OoPoint& p, const OoPoint& centre, double angle);
// Moves to along the ray from from through to, to the distance length. A
// vertical ray keeps x, a horizontal one keeps y; to = from stays.
void ExtendToLength(double length, const DoublePoint& from, DoublePoint& to);
// The crossing of the infinite lines a1a2 and b1b2; (0, 0) when they are
// parallel (both vertical among them).
OoPoint LineIntersection(const OoPoint& a1, const OoPoint& a2, const OoPoint& b1, const OoPoint& b2);
// Whether p and q lie on different sides of (or on) the edge's line and
// their crossing with it lies in the plot widened by kPlotTolerance.
bool SegmentCrossesPlotSide(const OoRect& plot, const OoPoint& p, const OoPoint& q, int side);
// Where the segment from q to p crosses the plot border, testing the top,
// bottom, right and left edges in that order; (0, 0) when it crosses none.
OoPoint ClipSegmentToPlot(const OoRect& plot, const OoPoint& p, const OoPoint& q);
// The crossings of the line through p and q with the top, bottom, right and
// left edge lines, in that order, each kept when it lies in the plot widened
// by kPlotTolerance.
std::vector<OoPoint> PlotBorderCrossings(const OoRect& plot, const OoPoint& p, const OoPoint& q);
// Whether the point lies in the plot widened by the margin on every side
// (low edges in, high edges out).
bool InWidenedPlot(const OoRect& plot, const OoPoint& point, int margin);

}  // namespace plane
