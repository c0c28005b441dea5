#pragma once
// The LOESS smoother of the scatter graph: a local straight line fitted by
// weighted least squares at every distinct x of the data, over the nearest
// points, with tricube weights; no robustness iterations.
//
//   OoLoessFit fit = LoessSmooth(x, y, bandwidth);
//   OoFloatArrayArray curve = LoessLocalFit(fit);  // [0] distinct x, [1] smoothed
//
// The window is trunc(n * bandwidth) points, n counting every pair given,
// missing ones included (so missing data widen the effective fraction). Each
// distinct x gets one value; points sharing an x enter its own fit with
// weight 1 and other fits together with their group. Of two neighbours at
// equal distance the one at the larger x is taken first. The farthest
// neighbour of a fit has weight 0.
#include "foundation/values/OoFloatArray.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// (index of a point of the same fit, distance)
using OoLoessLink = std::pair<std::size_t, double>;

struct OoLoessPoint {
  double x = 0.0;
  double y = 0.0;
  // The point itself at distance 0, then the neighbours found for it (held
  // by the first point of each distinct x).
  std::vector<OoLoessLink> neighbours;
  // Held by the first point of each distinct x: the later points with the
  // same x, each at distance 0.
  std::vector<OoLoessLink> ties;
};

struct OoLoessFit {
  // The pairs with neither value missing (nor infinite or NaN), in input order.
  std::vector<OoLoessPoint> points;
  // x -> index of the first point with that x.
  std::map<double, std::size_t> distinct;
  double bandwidth = 0.0;
  // trunc(bandwidth * number of pairs given), missing pairs included.
  std::int32_t window = 0;
};

// Builds the points, the ordered set and every neighbour list. x and y must
// have the same length (std::invalid_argument otherwise); element i of each
// forms pair i.
OoLoessFit LoessSmooth(const IRealArray& x, const IRealArray& y, double bandwidth);

// The neighbours of point first (the first point of its x), nearest groups
// first, until count entries are taken: a group (a distinct x with its ties)
// is taken whole when it fits, its first point always, so the list can end
// one entry longer than count. first's own ties are not included.
std::vector<OoLoessLink> LoessNeighbours(const OoLoessFit& fit, std::size_t first, std::int32_t count);

// Two arrays of equal length: the distinct x values ascending, and the
// smoothed value at each (missing when the local fit has no intercept).
OoFloatArrayArray LoessLocalFit(const OoLoessFit& fit);
