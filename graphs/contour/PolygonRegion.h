#pragma once
// PolygonRegion: the pixels a polygon of logical points covers, for
// point-in-polygon tests. A pixel (x, y) belongs to the region when its centre
// (x + 0.5, y + 0.5) lies inside the polygon under the fill rule: alternate
// (even-odd, what every caller passes) or winding (non-zero). The polygon is
// closed implicitly. A polygon of fewer than three points makes no region,
// and no region contains any point.
#include "foundation/values/OoPoint.h"

#include <cstddef>
#include <vector>

inline constexpr int kFillAlternate = 1;
inline constexpr int kFillWinding = 2;

class PolygonRegion {
 public:
  PolygonRegion(const OoPoint* points, std::size_t count, int fillMode);
  PolygonRegion(const PolygonRegion&) = delete;
  PolygonRegion& operator=(const PolygonRegion&) = delete;

  bool IsValid() const { return !m_points.empty(); }
  bool Contains(const OoPoint& point) const;

 private:
  std::vector<OoPoint> m_points;
  int m_fillMode = kFillAlternate;
};
