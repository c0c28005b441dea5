/*
 * Paints the response surface as an n × n grid of projected nodes and finds the cell and factor
 * values under a point. Draw copies the preferences into the mesh and a painter, then chooses wire
 * frame, quick fill or full fill. The fills walk the cells in the order given by SetDrawingOrder,
 * so later cells cover earlier ones, and the full fill draws design points and flags right after
 * their cell to let them be covered too. Cells cut by the region are clipped in a flat parameter
 * square and the result is mapped onto the projected edges.
 */
#include "graphs/surface3d/TMesh.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/OoContourLevels.h"
#include "graphs/contour/PolygonRegion.h"
#include "graphs/surface3d/OoSurfaceProjector.h"
#include "graphs/surface3d/TScale3D.h"
#include "model/functions/OoCompModelStdError.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Side of the parameter square in which nodes are clipped; the region polygon must use the same
// units.
constexpr int kParameterSpan = 10000;
const OoColor kWhite(255, 255, 255);
const OoColor kBlack(0, 0, 0);

using Vector = TMesh::Vector;

// The fourth component is only filler: Dot and Add work on the first three.
Vector Cross(const Vector& a, const Vector& b) {
  return Vector{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 1.0};
}

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Add(Vector& sum, const Vector& v) {
  for (std::size_t i = 0; i < 3; ++i) sum[i] += v[i];
}

// x, y, z divided by their length; w = 1.
Vector Normalised(Vector v) {
  const double length = std::sqrt(Dot(v, v));
  // A vector of length 0 keeps its zeros instead of being divided by 0.
  if (length > 0.0)
    for (std::size_t i = 0; i < 3; ++i) v[i] /= length;
  v[3] = 1.0;
  return v;
}

// Walks first -> last inclusive, by +1 when first < last, else by -1.
template <class Visit>
bool WalkRange(int first, int last, Visit visit) {
  // The end test follows the visit, so both ends are visited and equal bounds give one visit: 3 to
  // 1 visits 3, 2, 1. A visitor that returns true stops the walk, and the result tells whether
  // that happened.
  const int step = first < last ? 1 : -1;
  for (int i = first;; i += step) {
    if (visit(i)) return true;
    if (i == last) return false;
  }
}

// The fraction of a value in the colour range; 0 for a range of no width
// (or a value that is not a number).
double RampFraction(double value, const OoFloatRange& range) {
  const double width = range.high - range.low;
  if (!(width != 0.0)) return 0.0;
  // The fraction is not held to 0..1: in the range 20 to 70 a value of 95 gives 1.5.
  const double f = (value - range.low) / width;
  return std::isfinite(f) ? f : 0.0;
}

// The sign of t picks white or black and its size the amount: t = -0.25 blends toward black by
// 0.25.
OoColor BlendedToward(OoColor color, double t) {
  color.Blend(t >= 0.0 ? kWhite : kBlack, std::fabs(t));
  return color;
}

}  // namespace

// Measures how far v lies along p0 to p1 and carries that share over to q0 to q1. With p running
// from x = 0 to 1000, v.x = 250 and q.x from 40 to 80, the result is 40 + 250 * 40 / 1000 = 50.
// Both ends map exactly onto q0 and q1, so clipped and whole cells meet at the nodes.
OoPoint MapToSegment(const OoPoint& v, const OoPoint& p0, const OoPoint& p1, const OoPoint& q0, const OoPoint& q1) {
  int b = p0.x;
  int c = p1.x;
  int d = v.x;
  // A segment of constant x is measured by y instead. This suits the grid edges, which run along
  // one axis.
  if (p0.x == p1.x) {
    b = p0.y;
    c = p1.y;
    d = v.y;
  }
  const auto along = [&](int from, int to) {
    if (from == to || b == c || b == d) return from;
    // The product is formed in long long because two int differences multiplied can exceed int;
    // the division truncates toward the start point.
    return from + static_cast<int>(static_cast<long long>(d - b) * (to - from) / (c - b));
  };
  return OoPoint{along(q0.x, q1.x), along(q0.y, q1.y)};
}

// ------------------------------------------------------------------ construction

TMesh::TMesh(const OoPoint& origin, int n, const OoFloatRange& ownRange, OoModelGraphData* graphData)
    : m_fillMode(GetGraphPrefs().GetSurfaceTypeIndex()),
      m_n(std::max(n, 0)),
      m_ownRange(ownRange),
      m_graphData(graphData) {
  SetVisible(true);
  m_innerLast = m_n - 1;
  m_outerLast = m_n - 1;
  const std::size_t count = static_cast<std::size_t>(m_n) * static_cast<std::size_t>(m_n);
  m_points.resize(count);
  for (int j = 0; j < m_n; ++j)
    for (int k = 0; k < m_n; ++k) m_points[Index(j, k)] = OoPoint{origin.x + 50 * j, origin.y + 50 * k};
  m_states.assign(count, kMeshNodeOutside);
  m_inRange.assign(count, true);
  m_heights.assign(count, 0.0);
  m_values.assign(count, 0.0);
  m_errors.assign(count, 0.0);
  UpdateHalfVector();
}

TMesh::~TMesh() = default;

// The node accessors index without a check, so row and column must lie in 0 to n - 1.
void TMesh::SetNodeState(int row, int column, int state) { m_states[Index(row, column)] = state; }
void TMesh::SetNodePoint(int row, int column, const OoPoint& point) { m_points[Index(row, column)] = point; }
void TMesh::SetNodeError(int row, int column, double error) { m_errors[Index(row, column)] = error; }
void TMesh::SetNodeHeight(int row, int column, double height) { m_heights[Index(row, column)] = height; }
void TMesh::SetNodeValue(int row, int column, double value) { m_values[Index(row, column)] = value; }
void TMesh::SetNodeInRange(int row, int column, bool inRange) { m_inRange[Index(row, column)] = inRange; }
double TMesh::GetHeight(int row, int column) const { return m_heights[Index(row, column)]; }

// Either range may run downward. For near cells to cover far ones, the walk must go from far to
// near, so the order has to be set again when the view turns.
void TMesh::SetDrawingOrder(bool columnsOuter, int innerFirst, int innerLast, int outerFirst, int outerLast) {
  m_columnsOuter = columnsOuter ? 1 : 0;
  m_innerFirst = innerFirst;
  m_innerLast = innerLast;
  m_outerFirst = outerFirst;
  m_outerLast = outerLast;
}

// m_half feeds the specular term in Light and is derived from the eye and the light, so it must be
// computed again whenever either of them changes.
void TMesh::UpdateHalfVector() {
  m_half = Vector{m_eye[0] + m_light[0], m_eye[1] + m_light[1], m_eye[2] + m_light[2], 1.0};
  m_half = Normalised(m_half);
}

// With d = 2 / (n - 1), the edges R and C to the next row and column and R'
// and C' to the previous ones: C × R, plus R × C' with a previous column,
// plus R' × C with a previous row, plus C' × R' with both, normalised. A
// flat surface has the normal (0, 0, -1).
Vector TMesh::GetNodeNormal(int r, int c) const {
  // The nodes span -1 to 1, so 21 of them lie 0.1 apart. Needs n of at least 2.
  const double delta = 2.0 / (m_n - 1);
  const double h = GetHeight(r, c);
  const auto height = [&](int row, int column) {
    // A neighbour beyond the grid counts as level with the node. The first cross product relies on
    // this in the last row and column, where no next neighbour exists.
    return row >= 0 && column >= 0 && row < m_n && column < m_n ? GetHeight(row, column) - h : 0.0;
  };
  const Vector toRow{delta, 0.0, height(r + 1, c), 1.0};
  const Vector toColumn{0.0, delta, height(r, c + 1), 1.0};
  const Vector fromRow{-delta, 0.0, height(r - 1, c), 1.0};
  const Vector fromColumn{0.0, -delta, height(r, c - 1), 1.0};
  Vector sum = Cross(toColumn, toRow);
  sum[3] = 0.0;
  if (c >= 1) Add(sum, Cross(toRow, fromColumn));
  if (r >= 1) Add(sum, Cross(fromRow, toColumn));
  if (c >= 1 && r >= 1) Add(sum, Cross(fromColumn, fromRow));
  return Normalised(sum);
}

// Fast drawing thins the wires: every second node at a graph resolution below 3, every fourth from
// 3 on.
int TMesh::GetWireStep() const {
  if (!IsFast()) return 1;
  return GetGraphResolution() < 3 ? 2 : 4;
}

// Columns run against y. With 21 nodes the spacing is 500, so node (3, 4) lies at (1500, 8000).
// The spacing is an integer, and a single node gets 0 instead of a division by 0.
OoPoint TMesh::ParameterPoint(int row, int column) const {
  const int s = m_n > 1 ? kParameterSpan / (m_n - 1) : 0;
  return OoPoint{row * s, kParameterSpan - column * s};
}

// Runs the outer range over rows, or over columns when m_columnsOuter is set; the visitor receives
// (row, column) either way. A true from the visitor ends both loops and becomes the result.
template <class Visit>
bool TMesh::WalkCells(Visit visit) const {
  return WalkRange(m_outerFirst, m_outerLast, [&](int outer) {
    return WalkRange(m_innerFirst, m_innerLast,
                     [&](int inner) { return m_columnsOuter == 0 ? visit(outer, inner) : visit(inner, outer); });
  });
}

// ------------------------------------------------------------------ facets

OoMeshFacet TMesh::BuildFacet(int row, int column) const {
  // A cell with all four nodes inside becomes its plain quad, and one with none inside stays
  // empty. Otherwise each edge that meets the region adds two points, so the facet's arrays need
  // room for eight.
  OoMeshFacet facet;
  // The walk may name cells beyond the last (its ranges start as 0 to
  // n - 1): they have no polygon.
  if (!IsCell(row, column)) return facet;
  const std::array<std::pair<int, int>, 4> corners{
      {{row, column}, {row, column + 1}, {row + 1, column + 1}, {row + 1, column}}};
  bool anyInside = false;
  bool allInside = true;
  for (const auto& [r, c] : corners) {
    anyInside = anyInside || IsInside(r, c);
    allInside = allInside && IsInside(r, c);
  }
  if (!anyInside) return facet;
  // The shaded mode colours by the node errors, the other modes by the node values.
  const std::vector<double>& values = m_fillMode == kMeshShaded ? m_errors : m_values;
  const auto value = [&](const std::pair<int, int>& node) { return values[Index(node.first, node.second)]; };
  const auto index = [&](const std::pair<int, int>& node) { return static_cast<int>(Index(node.first, node.second)); };
  if (allInside) {
    for (std::size_t i = 0; i < 4; ++i) {
      facet.points[i] = GetNodePoint(corners[i].first, corners[i].second);
      facet.values[i] = value(corners[i]);
      facet.nodes[i] = index(corners[i]);
    }
    facet.count = 4;
    return facet;
  }
  // The edges against the polygon order: down the first column, along the
  // last row, up the last column, back along the first row.
  const std::array<std::pair<std::size_t, std::size_t>, 4> edges{{{0, 3}, {3, 2}, {2, 1}, {1, 0}}};
  for (const auto& [from, to] : edges) {
    const std::pair<int, int>& a = corners[from];
    const std::pair<int, int>& b = corners[to];
    const OoPoint pa = ParameterPoint(a.first, a.second);
    const OoPoint pb = ParameterPoint(b.first, b.second);
    OoPoint u = pa;
    OoPoint v = pb;
    // The clip shortens u and v in place; 0 means that no part of this edge lies in the region.
    if (ClipSegmentToConvexPolygon(m_region, u, v) == 0) continue;
    const OoPoint qa = GetNodePoint(a.first, a.second);
    const OoPoint qb = GetNodePoint(b.first, b.second);
    // A grid edge changes only one coordinate, and that one must drive the interpolation, since
    // the other would give a range of no width.
    const bool alongX = pa.x != pb.x;
    const auto valueAt = [&](const OoPoint& p) {
      return alongX ? InterpolateLinear(p.x, pa.x, pb.x, value(a), value(b))
                    : InterpolateLinear(p.y, pa.y, pb.y, value(a), value(b));
    };
    // The index later looks up the node's lighting. A clipped end has no node of its own, so it
    // borrows the edge's other node when its own lies outside.
    const int startNode = IsInside(a.first, a.second) ? index(a) : index(b);
    const int endNode = IsInside(b.first, b.second) ? index(b) : index(a);
    const auto append = [&](const OoPoint& p, int node) {
      const auto k = static_cast<std::size_t>(facet.count++);
      facet.points[k] = MapToSegment(p, pa, pb, qa, qb);
      facet.values[k] = valueAt(p);
      facet.nodes[k] = node;
    };
    // Neighbouring edges repeat their shared corner: a cell with one corner cut off gets 8 points,
    // of which 5 are distinct.
    append(u, startNode);
    append(v, endNode);
  }
  return facet;
}

// ------------------------------------------------------------------ painting

// What one drawing of the mesh reads: the mode, the switches, the lighting
// terms, the graph data and the band levels.
struct MeshPainter {
  // Held by reference, so the painter must not outlive the mesh or the context; it is made anew
  // for each drawing.
  const TMesh& mesh;
  OoDC& dc;
  int mode = 0;
  bool quick = false;
  bool showMesh = true;
  // The shade for the high end of the range in shaded mode; the low end is 255.
  int darkest = OoColorPrefs::kDefaultDarkestSE;
  OoColor solid;
  OoModelGraphData* data = nullptr;
  // Must be ascending, since BandColor takes neighbouring entries as the limits of a band. Filled
  // only in banded mode.
  std::vector<double> bands;
  // The blend amount per node, negative toward black; filled by Light and indexed by a facet's
  // node numbers.
  std::vector<double> lighting;

  MeshPainter(const TMesh& m, OoDC& d) : mesh(m), dc(d) {}

  // The value range of the colours; false without graph data.
  bool ValueRange(OoFloatRange& range) const {
    if (data == nullptr) return false;
    const int kind = data->GetResponseKind();
    // From kind 4 on the colours use the mesh's own range instead of the graph data's.
    if (kind >= 4) {
      range = mesh.m_ownRange;
      return true;
    }
    range = data->GetResponseRange();
    if (kind == kShowStdError || mode == kMeshShaded) {
      // Errors are coloured on the error scale, so both ends of the range pass through ScaleError.
      // Without an error function the response range stays in use.
      if (const auto& se = data->GetStdErrorFunction())
        range = OoFloatRange(se->ScaleError(range.low), se->ScaleError(range.high));
    }
    return true;
  }

  // The band colour of a value: the first level, the middle of the band
  // (low, high] that holds it, or the last level above them all; without
  // levels the value's own ramp colour.
  OoColor BandColor(double x, const OoFloatRange& range) const {
    if (bands.empty()) return RampColor(RampFraction(x, range));
    // With levels 10, 20, 30 a value of 5 is coloured as 10, a value of 20 as 15, because the
    // upper limit belongs to its band, and a value of 35 as 30.
    double level = bands.front();
    for (std::size_t i = 0; i + 1 < bands.size(); ++i)
      if (bands[i] < x && x <= bands[i + 1]) level = (bands[i] + bands[i + 1]) / 2;
    if (x > bands.back()) level = bands.back();
    return RampColor(RampFraction(level, range));
  }

  OoColor ShadedColor(double value, const OoFloatRange& range) const {
    const double v = InterpolateLinearClamped(value, range.low, range.high, 255.0, darkest);
    // A shade of 127 leaves the solid colour unchanged, 255 turns it white, and 63 blends it
    // halfway to black.
    return BlendedToward(solid, (v - 127.0) / 128.0);
  }

  // The one brush colour of a cell, from its first corner.
  OoColor CellColor(int row, int column, const OoFloatRange& range, bool hasRange) const {
    if (!hasRange || mode == kMeshSolid) return solid;
    const std::size_t first = mesh.Index(row, column);
    switch (mode) {
      case kMeshShaded: {
        const double g = InterpolateLinearClamped(mesh.m_errors[first], range.low, range.high, 255.0, darkest);
        // A result that is not finite is replaced before the cast, because converting it to int is
        // undefined.
        const int grey = std::clamp(static_cast<int>(std::isfinite(g) ? g : 0.0), 0, 255);
        return OoColor(grey, grey, grey);
      }
      case kMeshGraduated:
        return RampColor(RampFraction(mesh.m_values[first], range));
      default:
        return BandColor(mesh.m_values[first], range);
    }
  }

  // Shaded and graduated facets vary from corner to corner. A banded cell gets the band of its
  // first node at every corner, so the gradient fill does not blur the bands.
  OoColor VertexColor(const OoMeshFacet& facet, std::size_t k, int row, int column, const OoFloatRange& range,
                      bool hasRange) const {
    if (!hasRange || mode == kMeshSolid) return solid;
    switch (mode) {
      case kMeshShaded:
        return ShadedColor(facet.values[k], range);
      case kMeshGraduated:
        return RampColor(RampFraction(facet.values[k], range));
      default:
        return BandColor(mesh.m_values[mesh.Index(row, column)], range);
    }
  }

  // L = 2t - 1 per node from t = ambient + d diffuse + s specular (at most
  // 1; the ambient alone when s is negative or undefined).
  void Light() {
    const int n = mesh.m_n;
    // Nodes that the walk does not reach as the first corner of a cell start with 0.5.
    lighting.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.5);
    mesh.WalkCells([&](int r, int c) {
      if (!mesh.IsCell(r, c)) return false;
      const Vector normal = mesh.GetNodeNormal(r, c);
      const double d = std::max(Dot(normal, mesh.m_light), 0.0);
      // A negative base gives a negative result for an odd exponent and NaN for a fractional one;
      // the test on s below catches both.
      const double s = std::pow(Dot(normal, mesh.m_half), mesh.m_exponent);
      // With ambient 0.3, diffuse 0.5, specular 0.2, d = 0.8 and s = 0.5 the sum is 0.3 + 0.4 +
      // 0.1 = 0.8, which is stored as 0.6 toward white.
      double t = std::min(mesh.m_ambient + d * mesh.m_diffuse + s * mesh.m_specular, 1.0);
      if (!(s >= 0.0)) t = mesh.m_ambient;
      lighting[mesh.Index(r, c)] = 2.0 * t - 1.0;
      return false;
    });
    // Nodes of the last row and column begin no cell, so they take over the value of the node
    // before them. Counting i upward lets the corner end with the value of node (n - 2, n - 2). A
    // single node has no neighbour to copy from.
    if (n < 2) return;
    for (int i = 0; i < n; ++i) {
      lighting[mesh.Index(n - 1, i)] = lighting[mesh.Index(n - 2, i)];
      lighting[mesh.Index(i, n - 1)] = lighting[mesh.Index(i, n - 2)];
    }
  }

  // The cast is needed because drawing a flag stores its bounds. That touches only the mesh's
  // copy, not the flag in the graph.
  void DrawFlagsOfCell(int row, int column) const {
    for (const TFlag3D& flag : mesh.m_flags)
      if (flag.GetCellRow() == row && flag.GetCellColumn() == column) const_cast<TFlag3D&>(flag).Draw(dc);
  }

  void DrawOutline(const OoMeshFacet& facet) const {
    for (int i = 0; i < facet.count; ++i) {
      dc.MoveTo(facet.points[static_cast<std::size_t>(i)]);
      dc.LineTo(facet.points[static_cast<std::size_t>((i + 1) % facet.count)]);
    }
  }

  void FullFill();
  void Quick();
  void WireFrame(int step);
  void WireSegment(int r0, int c0, int r1, int c1) const;
};

void MeshPainter::FullFill() {
  const int n = mesh.m_n;
  // Must run before the walk, which reads the lighting of a facet's nodes.
  if (mesh.m_reflection) Light();
  // The design points by cell, with their facing test.
  Oo3DPointGroup& group = const_cast<Oo3DPointGroup&>(mesh.m_pointGroup);
  // Taken as maxima because either range may run downward.
  const int m1 = std::max(mesh.m_outerFirst, mesh.m_outerLast);
  const int m2 = std::max(mesh.m_innerFirst, mesh.m_innerLast);
  std::vector<std::vector<std::pair<int, bool>>> cellPoints(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int i = 0; i < group.GetPointCount(); ++i) {
    const auto [cr, cc] = group.GetPointCell(i, m1, m2);
    if (!mesh.IsCell(cr, cc)) continue;
    const bool facing = Dot(mesh.GetNodeNormal(cr, cc), mesh.m_eye) >= 0.0;
    // Sorting the points by cell once spares the walk a search through all of them at each cell.
    cellPoints[mesh.Index(cr, cc)].emplace_back(i, facing);
  }
  OoFloatRange range;
  const bool hasRange = ValueRange(range);
  DCImp& imp = dc.BackEnd();
  mesh.WalkCells([&](int row, int column) {
    const OoMeshFacet facet = mesh.BuildFacet(row, column);
    if (facet.count == 0) return false;
    const std::span<const OoPoint> points(facet.points.data(), static_cast<std::size_t>(facet.count));
    if (mesh.m_gradient) {
      std::vector<OoColor> colors;
      for (std::size_t k = 0; k < points.size(); ++k) {
        OoColor color = VertexColor(facet, k, row, column, range, hasRange);
        // Lighting is applied per corner and therefore only in the gradient branch; the single
        // brush below carries none.
        if (mesh.m_reflection) color = BlendedToward(color, lighting[static_cast<std::size_t>(facet.nodes[k])]);
        colors.push_back(color);
      }
      imp.GradientPolygon(points, colors);
    } else {
      imp.SetBrushColor(CellColor(row, column, range, hasRange));
      imp.Polygon(points);
    }
    // The outline is left out only when lighting is on and the mesh lines are switched off;
    // without lighting it is drawn either way.
    if (!(mesh.m_reflection && !showMesh)) DrawOutline(facet);
    if (mesh.IsCell(row, column))
      for (const auto& [i, facing] : cellPoints[mesh.Index(row, column)]) {
        const bool above = group.IsAbove(i);
        // A point is drawn only when its above flag agrees with the facing test of its cell; the
        // others are left out.
        if (above == facing) group.DrawPoint(dc, i);
      }
    // Last in the cell, so the flag stands over its own facet, while cells later in the walk can
    // still cover it.
    DrawFlagsOfCell(row, column);
    return false;
  });
}

// Paints one flat polygon per cell and leaves out lighting, design points and flags.
void MeshPainter::Quick() {
  OoFloatRange range;
  const bool hasRange = ValueRange(range);
  DCImp& imp = dc.BackEnd();
  mesh.WalkCells([&](int row, int column) {
    const OoMeshFacet facet = mesh.BuildFacet(row, column);
    if (facet.count == 0) return false;
    const OoColor brush = CellColor(row, column, range, hasRange);
    imp.SetBrushColor(brush);
    // Giving the pen the brush colour hides the lines between cells.
    if (mesh.m_reflection && !showMesh) imp.SetPenColor(brush);
    imp.Polygon(std::span<const OoPoint>(facet.points.data(), static_cast<std::size_t>(facet.count)));
    return false;
  });
  // The loop may have left the pen in a cell's colour.
  imp.SetPenColor(StandardColor(1));
}

// A segment between two nodes: whole when both are inside, its part in the
// region when one is, nothing otherwise.
void MeshPainter::WireSegment(int r0, int c0, int r1, int c1) const {
  const bool in0 = mesh.IsInside(r0, c0);
  const bool in1 = mesh.IsInside(r1, c1);
  const OoPoint q0 = mesh.GetNodePoint(r0, c0);
  const OoPoint q1 = mesh.GetNodePoint(r1, c1);
  if (in0 && in1) {
    dc.MoveTo(q0);
    dc.LineTo(q1);
    return;
  }
  if (!in0 && !in1) return;
  // Clipping takes place in the parameter square, where the region is defined; the clipped ends
  // are then carried over to the projected edge.
  const OoPoint p0 = mesh.ParameterPoint(r0, c0);
  const OoPoint p1 = mesh.ParameterPoint(r1, c1);
  OoPoint a = p0;
  OoPoint b = p1;
  if (ClipSegmentToConvexPolygon(mesh.m_region, a, b) == 0) return;
  dc.MoveTo(MapToSegment(a, p0, p1, q0, q1));
  dc.LineTo(MapToSegment(b, p0, p1, q0, q1));
}

void MeshPainter::WireFrame(int step) {
  const int n = mesh.m_n;
  // Stops one step early because each segment reaches to m + step: with 21 nodes and a step of 4,
  // m runs from 0 to 16 and the last segment ends at row 20.
  for (int m = 0; m < n - step; m += step)
    for (int q = 0; q < n; q += step) WireSegment(m, q, m + step, q);
  Oo3DPointGroup& group = const_cast<Oo3DPointGroup&>(mesh.m_pointGroup);
  const auto near = [&](int cellRow, int cellColumn, int o, int p) {
    // The window is open at both ends: with a step of 4, node 8 takes cells 5 to 11, and with a
    // step of 1 only its own. Wider windows overlap, so a point or flag may be drawn again after a
    // neighbouring wire.
    return o - step < cellRow && cellRow < o + step && p - step < cellColumn && cellColumn < p + step;
  };
  for (int o = 0; o < n; o += step)
    for (int p = 0; p < n - step; p += step) {
      WireSegment(o, p, o, p + step);
      for (int i = 0; i < group.GetPointCount(); ++i) {
        const auto [cr, cc] = group.GetPointCell(i, n, n);
        if (near(cr, cc, o, p)) group.DrawPoint(dc, i);
      }
      for (const TFlag3D& flag : mesh.m_flags)
        if (near(flag.GetCellRow(), flag.GetCellColumn(), o, p)) const_cast<TFlag3D&>(flag).Draw(dc);
    }
}

void TMesh::Draw(OoDC& dc) {
  if (!IsVisible()) return;
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(StandardColor(1));
  MeshPainter painter(*this, dc);
  const int step = GetWireStep();
  // Fast drawing forces the wire frame, whatever the fill mode.
  painter.mode = IsFast() ? kMeshWireFrame : m_fillMode;
  if (const auto* graph = dynamic_cast<const OoGraph*>(GetGraph())) painter.data = graph->GetGraphData().get();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  painter.quick = m_quickFill && GetGraphResolution() >= 2;
  // The painter reads this and the lighting fields below through its mesh reference, so they must
  // be set before any painting starts.
  m_gradient = dc.IsFileOrMetafile() ? GetGradientFillExport() : GetGradientFillDisplay();
  const int mode = painter.mode;
  // The shaded mode is left out, since its colours already run between light and dark to show the
  // error.
  m_reflection = prefs.GetFlag(OoGraphPrefs::kUseReflectionModel) &&
                 (mode == kMeshSolid || mode == kMeshGraduated || mode == kMeshBanded);
  painter.showMesh = prefs.GetFlag(OoGraphPrefs::kShow3DMesh);
  m_lightIntensity = prefs.GetDouble(OoGraphPrefs::kLightIntensity);
  // The intensity scales all three terms alike; the exponent, which shapes the highlight, is not
  // scaled.
  m_ambient = prefs.GetDouble(OoGraphPrefs::kAmbientConstant) * m_lightIntensity;
  m_diffuse = prefs.GetDouble(OoGraphPrefs::kDiffuseConstant) * m_lightIntensity;
  m_specular = prefs.GetDouble(OoGraphPrefs::kSpecularConstant) * m_lightIntensity;
  m_exponent = prefs.GetDouble(OoGraphPrefs::kSpecularExponent);
  painter.darkest = GetColorPrefs().GetDarkestSE();
  painter.solid = GetColorPrefs().GetColor(OoColorPrefs::kSolidShadingColor);
  if (mode == kMeshBanded && painter.data != nullptr) {
    const OoContourLevels& levels = painter.data->GetContourLevels();
    painter.bands.assign(levels.begin(), levels.end());
    // BandColor needs ascending levels; sorting the copy leaves the graph data's own order alone.
    std::sort(painter.bands.begin(), painter.bands.end());
  }
  if (mode == kMeshWireFrame)
    painter.WireFrame(step);
  else if (mode >= kMeshSolid && mode <= kMeshBanded) {
    if (painter.quick)
      painter.Quick();
    else
      painter.FullFill();
  }
}

// Fills without asking whether the mesh is visible or drawing fast. The reflection switch is not
// set here and keeps its value from the last Draw, so Quick may still hide the lines because of
// it.
void TMesh::DrawQuick(OoDC& dc) {
  MeshPainter painter(*this, dc);
  painter.mode = m_fillMode;
  if (const auto* graph = dynamic_cast<const OoGraph*>(GetGraph())) painter.data = graph->GetGraphData().get();
  painter.showMesh = GetGraphPrefs().GetFlag(OoGraphPrefs::kShow3DMesh);
  painter.darkest = GetColorPrefs().GetDarkestSE();
  painter.solid = GetColorPrefs().GetColor(OoColorPrefs::kSolidShadingColor);
  if (m_fillMode == kMeshBanded && painter.data != nullptr) {
    const OoContourLevels& levels = painter.data->GetContourLevels();
    painter.bands.assign(levels.begin(), levels.end());
    std::sort(painter.bands.begin(), painter.bands.end());
  }
  painter.Quick();
}

// ------------------------------------------------------------------ picking

bool TMesh::FindCellAt(const OoPoint& point, std::pair<int, int>& cell) const {
  // A negative coordinate is turned away before the walk and leaves the cell untouched.
  if (point.x < 0 || point.y < 0) return false;
  return WalkCells([&](int row, int column) {
    // Written at each step of the walk, so after a false result it holds the last cell visited; it
    // counts only when the result is true.
    cell = {row, column};
    if (!IsCell(row, column)) return false;
    if (!IsInside(row, column) && !IsInside(row, column + 1) && !IsInside(row + 1, column + 1) &&
        !IsInside(row + 1, column))
      return false;
    // The test uses the whole projected quad, also for a cell that the region cuts.
    const std::array<OoPoint, 4> quad{GetNodePoint(row, column), GetNodePoint(row, column + 1),
                                      GetNodePoint(row + 1, column + 1), GetNodePoint(row + 1, column)};
    const PolygonRegion region(quad.data(), quad.size(), kFillAlternate);
    return region.Contains(point);
  });
}

std::pair<double, double> TMesh::GetFactorValuesAt(const OoPoint& p, const std::pair<int, int>& cell,
                                                   std::shared_ptr<TScale3D> xScale,
                                                   std::shared_ptr<TScale3D> yScale) const {
  const auto [r, c] = cell;
  // A missing projector or scale, or an index that is no cell, gives (0, 0).
  if (GetProjector() == nullptr || !xScale || !yScale || !IsCell(r, c)) return {0.0, 0.0};
  const OoPoint a = GetNodePoint(r, c + 1);
  const OoPoint b = GetNodePoint(r + 1, c + 1);
  const OoPoint d = GetNodePoint(r + 1, c);
  const OoFloatRange xr = xScale->GetRange();
  const OoFloatRange yr = yScale->GetRange();
  const double cells = m_n - 1;
  // The part of the axis that this cell covers: with a range of 20 to 60 and 21 nodes, row 5 spans
  // 30 to 32.
  const OoFloatRange xSpan(xr.low + (xr.high - xr.low) * r / cells, xr.low + (xr.high - xr.low) * (r + 1) / cells);
  const OoFloatRange ySpan(yr.low + (yr.high - yr.low) * c / cells, yr.low + (yr.high - yr.low) * (c + 1) / cells);
  // The casts keep the slopes from being truncated by integer division.
  const double slopeDB = static_cast<double>(b.y - d.y) / static_cast<double>(b.x - d.x);
  const double slopeAB = static_cast<double>(a.y - b.y) / static_cast<double>(a.x - b.x);
  // From a to b only the row changes, so x is read along that edge; from d to b only the column
  // changes, which gives y. Each call also gets the slope of the other edge, the direction in
  // which its value stays the same.
  const double x = ValueAlongEdge(p, a, b, xSpan, slopeDB);
  const double y = ValueAlongEdge(p, d, b, ySpan, slopeAB);
  xScale.reset();
  yScale.reset();
  return {x, y};
}
