#pragma once
// TMesh: the response surface of a 3D surface graph over a square grid of
// n × n nodes. It draws a wire frame or filled facets (solid, shaded by
// standard error, graduated or banded), lit by an ambient, diffuse and
// specular model, clips every cell to the feasible region and paints the
// cells from back to front, drawing the design points and flags between
// them so that the surface hides what lies behind it. It also answers which
// cell lies under a logical point and the factor values there.
//
// Node (row, column) has index row × n + column; the row runs along the
// first factor. Cell (row, column) has the corners (row, column),
// (row, column + 1), (row + 1, column + 1), (row + 1, column) in polygon
// order. In parameter space node (row, column) sits at (row × s,
// 10000 − column × s), s = 10000 div (n − 1); the region polygon is given in
// that space, and an empty one clips nothing.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/surface3d/Oo3DPointGroup.h"
#include "graphs/surface3d/TFlag3D.h"
#include "graphs/surface3d/TGraphic3D.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class OoModelGraphData;
class TScale3D;

// The fill modes, the index of SurfaceType3D in its list.
enum MeshFillMode : int {
  kMeshWireFrame = 0,
  kMeshSolid = 1,
  kMeshShaded = 2,
  kMeshGraduated = 3,
  kMeshBanded = 4,
};

// The node states; any other value is outside.
enum MeshNodeState : int {
  kMeshNodeOutside = 0,
  kMeshNodeInside = 1,
};

// The polygon of one cell clipped to the region: up to 8 points, with a
// value and a node index per point.
struct OoMeshFacet {
  std::array<OoPoint, 8> points{};
  std::array<double, 8> values{};
  std::array<int, 8> nodes{};
  int count = 0;
};

class TMesh : public TGraphic3D {
 public:
  using Vector = std::array<double, 4>;

  // Visible, not fast, fill mode from SurfaceType3D, projection stale, rows
  // outer, both cell ranges 0 to n - 1, node (j, k) at origin + 50 (j, k)
  // with height, value and error 0, inside state unset, every in-range flag
  // set; eye and light (0, 0, -1, 1).
  TMesh(const OoPoint& origin, int n, const OoFloatRange& ownRange, OoModelGraphData* graphData);
  ~TMesh() override;

  void Draw(OoDC& dc) override;
  bool Contains(const OoPoint&) const override { return false; }
  std::string GetTypeName() const override { return "Mesh"; }
  // Marks the projection stale.
  void RefreshDetail() override { m_projectionStale = true; }

  // ---------------------------------------------------------------- nodes
  void SetNodeState(int row, int column, int state);
  void SetNodePoint(int row, int column, const OoPoint& point);
  void SetNodeError(int row, int column, double error);
  void SetNodeHeight(int row, int column, double height);
  void SetNodeValue(int row, int column, double value);
  void SetNodeInRange(int row, int column, bool inRange);
  double GetHeight(int row, int column) const;
  int GetNodeState(int row, int column) const { return m_states[Index(row, column)]; }
  const OoPoint& GetNodePoint(int row, int column) const { return m_points[Index(row, column)]; }
  bool IsNodeInRange(int row, int column) const { return m_inRange[Index(row, column)]; }

  // ---------------------------------------------------------------- view
  // half = (eye + light) with w = 1, its x, y, z divided by their length.
  void UpdateHalfVector();
  // The unit normal at a node with a next row and column (see the .cpp).
  Vector GetNodeNormal(int row, int column) const;
  // 1; while fast 2, or 4 at GraphResolution 3 and above.
  int GetWireStep() const;
  void SetEyeVector(const Vector& eye) { m_eye = eye; }
  void SetLightVector(const Vector& light) { m_light = light; }
  const Vector& GetHalfVector() const { return m_half; }
  void SetDrawingOrder(bool columnsOuter, int innerFirst, int innerLast, int outerFirst, int outerLast);
  void SetRegion(const OoZRArray<OoPoint>& polygon) { m_region = polygon; }
  void SetPointGroup(const Oo3DPointGroup& group) { m_pointGroup = group; }
  void SetFlags(const std::vector<TFlag3D>& flags) { m_flags = flags; }
  void SetFillMode(int mode) { m_fillMode = mode; }
  int GetFillMode() const { return m_fillMode; }
  void SetQuickFill(bool quick) { m_quickFill = quick; }
  bool IsProjectionStale() const { return m_projectionStale; }
  void ClearProjectionStale() { m_projectionStale = false; }
  int GetNodeCount() const { return m_n; }
  const OoZRArray<OoPoint>& GetRegion() const { return m_region; }

  // ---------------------------------------------------------------- drawing
  // One polygon per cell in one brush colour, no points or flags.
  void DrawQuick(OoDC& dc);
  // The cell's polygon clipped to the region (count 0 without an inside corner).
  OoMeshFacet BuildFacet(int row, int column) const;
  // The parameter-space point of a node.
  OoPoint ParameterPoint(int row, int column) const;

  // ---------------------------------------------------------------- picking
  // The first cell in drawing order with an inside corner whose projected
  // quadrilateral holds the point; the cell holds the last one tried.
  bool FindCellAt(const OoPoint& point, std::pair<int, int>& cell) const;
  // The factor values at a point inside the cell; (0, 0) outside a 3D
  // surface graph.
  std::pair<double, double> GetFactorValuesAt(const OoPoint& point, const std::pair<int, int>& cell,
                                              std::shared_ptr<TScale3D> xScale, std::shared_ptr<TScale3D> yScale) const;

 private:
  friend struct MeshPainter;

  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_n) + static_cast<std::size_t>(column);
  }
  bool IsInside(int row, int column) const { return m_states[Index(row, column)] == kMeshNodeInside; }
  bool IsCell(int row, int column) const { return row >= 0 && column >= 0 && row <= m_n - 2 && column <= m_n - 2; }
  // Calls visit (row, column) for every cell in drawing order; stops when
  // it answers true and answers that.
  template <class Visit>
  bool WalkCells(Visit visit) const;

  OoZRArray<OoPoint> m_region;
  Oo3DPointGroup m_pointGroup;
  std::vector<TFlag3D> m_flags;
  int m_columnsOuter = 0;
  bool m_projectionStale = true;
  int m_innerFirst = 0;
  int m_innerLast = 0;
  int m_outerFirst = 0;
  int m_outerLast = 0;
  int m_fillMode = kMeshSolid;
  bool m_quickFill = false;
  int m_n = 0;
  OoFloatRange m_ownRange;
  std::vector<OoPoint> m_points;
  Vector m_eye{0.0, 0.0, -1.0, 1.0};
  Vector m_light{0.0, 0.0, -1.0, 1.0};
  Vector m_half{0.0, 0.0, -1.0, 1.0};
  bool m_gradient = false;
  bool m_reflection = false;
  double m_lightIntensity = 0.0;
  double m_ambient = 0.0;
  double m_diffuse = 0.0;
  double m_specular = 0.0;
  double m_exponent = 1.0;
  std::vector<int> m_states;
  std::vector<bool> m_inRange;
  OoModelGraphData* m_graphData = nullptr;
  std::vector<double> m_heights;
  std::vector<double> m_values;
  std::vector<double> m_errors;
};

// The point of the projected segment q0 -> q1 that matches the
// parameter-space point v of the segment p0 -> p1, in int arithmetic.
OoPoint MapToSegment(const OoPoint& v, const OoPoint& p0, const OoPoint& p1, const OoPoint& q0, const OoPoint& q1);
