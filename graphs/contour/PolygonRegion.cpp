#include "graphs/contour/PolygonRegion.h"

PolygonRegion::PolygonRegion(const OoPoint* points, std::size_t count, int fillMode) : m_fillMode(fillMode) {
  if (points == nullptr || count < 3) return;
  m_points.assign(points, points + count);
}

bool PolygonRegion::Contains(const OoPoint& point) const {
  if (m_points.empty()) return false;
  // The pixel centre never lies on a horizontal line through two integer
  // vertices, so every edge it meets is crossed, not touched.
  const double cx = point.x + 0.5;
  const double cy = point.y + 0.5;
  int crossings = 0;
  int winding = 0;
  const std::size_t n = m_points.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const OoPoint& p = m_points[j];
    const OoPoint& q = m_points[i];
    const bool pAbove = p.y > cy;
    const bool qAbove = q.y > cy;
    if (pAbove == qAbove) continue;
    const double x = p.x + (cy - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y);
    if (cx < x) {
      ++crossings;
      winding += qAbove ? 1 : -1;
    }
  }
  return m_fillMode == kFillWinding ? winding != 0 : (crossings % 2) == 1;
}
