#pragma once
// Oo3DPointGroup: the design points of a 3D surface graph, drawn as markers
// in the 3D view, each with a line to its base point. Beside the base
// group's lists it keeps, per point, the factor values and the response
// value (from which the point's mesh cell is found), the base point where
// its projection line ends and whether it lies above the surface; the mesh
// draws the markers between its cells from a copy of the group.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/xy/OoPointGroup.h"

#include <memory>
#include <utility>

class LListener;
class TScale3D;

class Oo3DPointGroup : public OoPointGroup {
 public:
  // No bounds, no scales.
  Oo3DPointGroup();
  explicit Oo3DPointGroup(const OoRect& bounds);
  Oo3DPointGroup(const OoRect& bounds, std::shared_ptr<TScale3D> xScale, std::shared_ptr<TScale3D> yScale,
                 LListener* listener);
  // Every list, the point count, the scales and the current point of the
  // other group, with new bounds and the listener added; then SetPoints with
  // the other's x and y values.
  Oo3DPointGroup(const Oo3DPointGroup& other, const OoRect& bounds, LListener* listener);
  Oo3DPointGroup(const Oo3DPointGroup&) = default;
  Oo3DPointGroup& operator=(const Oo3DPointGroup&) = default;
  ~Oo3DPointGroup() override;

  // Point count = number of x values; the values copied (y empty when null);
  // every counter 1. The 3D lists stay as they are.
  void SetPoints(const OoFloatArray& x, const OoFloatArray* y, int firstCounted) override;
  using OoPointGroup::SetPoints;
  // Projection line, then the marker: ringed when current, outlined when
  // highlighted, plain otherwise. True.
  bool DrawPoint(OoDC& dc, int i) override;

  // Appends a point; its counter is 1 plus one for every earlier point at
  // the same marker position, whose counters rise by one each.
  void AddPoint(const OoPoint& basePoint, int markerCode, OoColor color, const OoPoint& markerPosition, double x,
                double y, double response, double shownX, double shownY, bool highlighted, bool above);
  // Empties every list; no point.
  void Clear();
  // The mesh cell of point i: (x - xlo) * m1 / (xhi - xlo) truncated, and the
  // same for y with m2. (0, 0) without scales.
  std::pair<int, int> GetPointCell(int i, int m1, int m2) const;
  // A line in the current pen from the marker to the base point, with
  // 3DGraphProjectionLines set and a base point for point i.
  void DrawProjectionLine(OoDC& dc, int i) const;

  bool IsAbove(int i) const;
  const OoFloatArray& Get3DXValues() const { return m_x3; }
  const OoFloatArray& Get3DYValues() const { return m_y3; }
  const OoFloatArray& GetResponseValues() const { return m_responses; }
  const OoZRArray<OoPoint>& GetBasePoints() const { return m_basePoints; }
  const std::shared_ptr<TScale3D>& GetXScale3D() const { return m_xScale3; }
  const std::shared_ptr<TScale3D>& GetYScale3D() const { return m_yScale3; }

 private:
  std::shared_ptr<TScale3D> m_xScale3;
  std::shared_ptr<TScale3D> m_yScale3;
  OoFloatArray m_x3;
  OoFloatArray m_y3;
  OoFloatArray m_responses;
  OoZRArray<OoPoint> m_basePoints;
  OoSortableArray<bool> m_above;
};
