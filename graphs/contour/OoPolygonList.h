#pragma once
// OoPolygonList: the pieces a shading pass gathers, all polygons' points one
// after another, with the size of each polygon and one value per point (0.0
// as added), ready for one poly-polygon call.
//
// Reset makes room for 60000 points and 10000 polygons; a pass that needs
// more grows the room (by doubling), so nothing added is lost. ShrinkToFit
// cuts the room to what was written.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoZRArray.h"

#include <cstddef>

class OoPolygonList : public OoZRArray<OoPoint> {
 public:
  static constexpr std::size_t kPointRoom = 60000;
  static constexpr std::size_t kPolygonRoom = 10000;

  OoPolygonList() = default;
  OoPolygonList(const OoPolygonList&) = default;
  OoPolygonList& operator=(const OoPolygonList&) = default;
  ~OoPolygonList() override = default;

  void Reset();
  void AddPolygon(const OoPoint* points, std::size_t count);
  // When the last polygon is a closed quadrilateral A, B, C, D, A and the new
  // one starts with D, C, the last one takes the new one's third and fourth
  // points in place of C and D (two cells side by side become one);
  // otherwise AddPolygon.
  void AddPolygonMerging(const OoPoint* points, std::size_t count);
  void ShrinkToFit();

  std::size_t GetPointCount() const { return m_pointCount; }
  std::size_t GetPolygonCount() const { return m_polygonCount; }
  // For a poly-polygon call: null when empty.
  const OoPoint* GetPoints() const { return m_pointCount > 0 ? data() : nullptr; }
  const int* GetSizes() const { return m_polygonCount > 0 ? m_sizes.data() : nullptr; }
  const OoSortableArray<int>& GetPolygonSizes() const { return m_sizes; }
  const OoFloatArray& GetPointValues() const { return m_values; }
  // A copy of the per-point values, one per point added.
  OoFloatArray CopyValues() const { return m_values; }
  // The value of point i; nothing past the points added.
  void SetPointValue(std::size_t i, double value) {
    if (i < m_values.size()) m_values[i] = value;
  }

 private:
  OoSortableArray<int> m_sizes;
  OoFloatArray m_values;
  std::size_t m_pointCount = 0;
  std::size_t m_polygonCount = 0;
};
