/*
 * Appends polygons to flat arrays whose size is room, not content, so m_pointCount and
 * m_polygonCount mark where writing continues.
 */
#include "graphs/contour/OoPolygonList.h"

#include <algorithm>

namespace {

template <class Array>
void MakeRoom(Array& array, std::size_t needed) {
  if (needed <= array.size()) return;
  array.resize(std::max(needed, 2 * array.size()));
}

}  // namespace

void OoPolygonList::Reset() {
  assign(kPointRoom, OoPoint{});
  m_sizes.assign(kPolygonRoom, 0);
  m_values.clear();
  m_pointCount = 0;
  m_polygonCount = 0;
}

void OoPolygonList::AddPolygon(const OoPoint* points, std::size_t count) {
  MakeRoom(*this, m_pointCount + count);
  MakeRoom(m_sizes, m_polygonCount + 1);
  for (std::size_t k = 0; k < count; ++k) {
    (*this)[m_pointCount++] = points[k];
    m_values.push_back(0.0);
  }
  m_sizes[m_polygonCount++] = static_cast<int>(count);
}

void OoPolygonList::AddPolygonMerging(const OoPoint* points, std::size_t count) {
  if (m_polygonCount > 0 && m_sizes[m_polygonCount - 1] == 5 && count >= 4) {
    const std::size_t start = m_pointCount - 5;
    OoPoint& c = (*this)[start + 2];
    OoPoint& d = (*this)[start + 3];
    if (points[0] == d && points[1] == c) {
      // For A (0,0), B (10,0), C (10,10), D (0,10) and a new cell up to y 20, the last polygon
      // becomes (0,0), (10,0), (10,20), (0,20), (0,0). Its size stays 5, so the next cell can
      // merge too.
      c = points[2];
      d = points[3];
      return;
    }
  }
  AddPolygon(points, count);
}

void OoPolygonList::ShrinkToFit() {
  resize(m_pointCount);
  m_sizes.resize(m_polygonCount);
}
