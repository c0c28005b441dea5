#pragma once
// OoFnLinearXY: a linear function of the two plotted coordinates,
// f(x, y) = c0 + c1 x + c2 y, with x the point's element 0 and y its element 1.
// The graph plane is feasible for the function where f >= 0. Design
// constraints restricted to a graph plane become such functions; the polygon
// where all of them are feasible is the drawable region of the graph.
//
// Beside it, the few numeric helpers that the codings and the graphs share:
// the snapping linear map, linear interpolation and the tolerant point test.
#include "factors/filters/OoFn.h"
#include "foundation/values/OoFloatRange.h"

#include <utility>
#include <vector>

class OoFnLinearXY : public OoFn {
 public:
  // All coefficients 0, transformation None.
  OoFnLinearXY() = default;

  void Set(double constant, double xCoefficient, double yCoefficient) {
    c0 = constant;
    c1 = xCoefficient;
    c2 = yCoefficient;
  }
  // Coefficient index 0 (constant), 1 (x) or 2 (y) gets value; returns index.
  int SetCoefficient(int index, double value);

  std::string GetName() const override { return "FLinear(x,y)"; }
  double Evaluate(const OoFloatArray& point) const override;
  OoFn* Clone() const override { return new OoFnLinearXY(*this); }

  // c0 + c1 x + c2 y.
  double At(double x, double y) const { return c0 + c1 * x + c2 * y; }

  // The part of the line f = 0 inside rect (edges widened by 1e-6): out runs
  // from the first crossing to the second, or from a single touching point to
  // itself. False when the line misses the rectangle (or c1 = c2 = 0); out is
  // then untouched.
  bool ClipLine(const OoPlotRect& rect, OoPlaneSegment& out) const;

  double c0 = 0.0;
  double c1 = 0.0;
  double c2 = 0.0;
};

// The vertices, in boundary order, of the part of rect where every function is
// non-negative (within 1e-7): the feasible corners, the crossings of the lines
// with the edges and with each other. The four corners when there is no
// function; empty when nothing survives.
void FeasiblePolygon(const std::vector<OoFnLinearXY>& functions, const OoPlotRect& rect,
                     std::vector<OoPlanePoint>& out);

// scale * x + offset for map {scale, offset}; a missing x stays missing, and
// results within 3e-12 of 0, -1 or +1 become exactly those values.
double ApplyLinearMap(const std::pair<double, double>& map, double x);
// y0 + (x - x0)(y1 - y0)/(x1 - x0); y0 when y0 equals y1 (no division).
double InterpolateLinear(double x, double x0, double x1, double y0, double y1);
// The same with x first held to [x0, x1].
double InterpolateLinearClamped(double x, double x0, double x1, double y0, double y1);
// Both coordinates nearly equal (relative sqrt(3e-12), the standard floor).
bool PointsNearlyEqual(double ax, double ay, double bx, double by);
