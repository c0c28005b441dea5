#pragma once
// Plane geometry of the contour, overlay and surface graphs, in integer
// logical points (y grows downwards).
//
// A clip polygon is a closed point array (last point equal to the first)
// around a convex region; an empty or one-point array means no constraint.
// Its edges run from the last point to the second, then from each point to
// the next, and a point lies inside when it is on the inner side of every
// edge or on the edge itself. A degenerate edge (both ends equal) puts every
// point outside.
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoZRArray.h"

#include <cstddef>

using OoPointArray = OoZRArray<OoPoint>;

// Whether segment p1-p2 meets segment q1-q2; out gets the crossing of the two
// lines, truncated to integers. False when both ends of one segment lie
// strictly on one side of the other's line, or when the lines are parallel.
bool SegmentIntersection(const OoPoint& p1, const OoPoint& p2, const OoPoint& q1, const OoPoint& q2, OoPoint& out);

// True for a polygon of fewer than two points; otherwise the edge test above.
bool PointInConvexPolygon(const OoPointArray& polygon, const OoPoint& point);

// Inside, or near one of the polygon's edges by the guide-line hit test (NearSegment).
bool PointInOrNearConvexPolygon(const OoPointArray& polygon, const OoPoint& point);

// Clips segment a-b to the polygon, moving the ends in place: 0 nothing is
// left, 1 the segment was cut, 2 it lies wholly inside (or there is no
// polygon) and is unchanged.
int ClipSegmentToConvexPolygon(const OoPointArray& polygon, OoPoint& a, OoPoint& b);

// Clips the closed subject polygon (count points) to the clip polygon; out
// gets the closed result (empty when the subject lies wholly outside). True
// when the subject was cut; a subject whose points all lie inside (edges
// included) is copied whole and not cut. A subject edge wholly outside contributes at
// most one clip vertex: the first, from the clip polygon's last point down
// to its second, that lies strictly within the subject's bounding box and
// inside the subject.
bool ClipPolygonToConvexPolygon(const OoPointArray& polygon, const OoPoint* subject, std::size_t count,
                                OoPointArray& out);

// The point at value on the way from p1 (value1) to p2 (value2), truncated;
// halfway when the two values are equal.
OoPoint InterpolatePointAtValue(const OoPoint& p1, double value1, const OoPoint& p2, double value2, double value);

// The value where the line through p with slope k crosses the line through
// edge ends a and b, interpolated over range by that place's distance from a
// as a fraction of the edge (not limited to 0..1). Missing for a missing
// coordinate (2147483647), for parallel lines and for any result that is not
// finite (a degenerate edge, a slope that is not a number).
double ValueAlongEdge(const OoPoint& p, const OoPoint& a, const OoPoint& b, const OoFloatRange& range, double k);
