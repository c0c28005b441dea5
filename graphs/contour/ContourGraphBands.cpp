// The banded background of the contour graph: the response on the node
// grid, each cell cut along the interpolated band ends, and the pieces of
// one band gathered into one overlay region.
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StringUtils.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/contour/TOverlayRegion.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Fills the contour plot's background with one coloured overlay per response band. PrepareBands
// decides whether bands are built at all; BuildBandRegions evaluates the response into
// m_nodeValues and then walks the whole grid once per band. For each cell, GetCornerCode reports
// which corners lie in the band and which band end cuts beside each corner, and FillBandCell picks
// a polygon shape from that. The Add helpers interpolate the cuts, clip the piece to
// m_regionOutline and collect it in m_bandRegion. SetGridSize has to run first, because cell sizes
// and matrix dimensions come from it.
constexpr int kStyleBanded = 2;

bool IsNear(double a, double b) { return IsNearlyEqual(a, b, kNearlyEqualTolerance, true, kNearlyEqualFloor); }

// Corner k of cell (i, j): 0 (i + 1, j + 1), 1 (i, j + 1), 2 (i + 1, j), 3 (i, j).
OoPoint CornerNode(int i, int j, int k) {
  switch (k) {
    case 0:
      return {i + 1, j + 1};
    case 1:
      return {i, j + 1};
    case 2:
      return {i + 1, j};
    default:
      return {i, j};
  }
}

// The two neighbours of each corner in the cell.
constexpr std::array<std::array<int, 2>, 4> kNeighbours{{{1, 2}, {3, 0}, {3, 0}, {1, 2}}};
// The corner across the cell.
constexpr std::array<int, 4> kOpposite{3, 2, 1, 0};

// Whether the edge from a to o crosses the level in either sense.
bool Crosses(double a, double o, double level) {
  // The corner must lie strictly beyond the level while its neighbour may sit on it, so a corner
  // exactly on the level does not cross. A missing a is not tested here; EdgeLevel rejects it
  // before calling.
  if (IsMissing(level) || IsMissing(o)) return false;
  return (a > level && o <= level) || (a < level && o >= level);
}

// Above the band (beyond its present high end) or below it.
int SideOf(double v, const double* band) {
  // A missing end puts nothing on its side. Opposite sides give a product of -1, which is how
  // FillBandCell finds an edge that spans the whole band.
  if (!IsMissing(band[1]) && v > band[1]) return 1;
  if (!IsMissing(band[0]) && v < band[0]) return -1;
  return 0;
}

}  // namespace

// Cell sizes are fixed from the plot area at the time of this call, while NodePosition reads the
// plot's origin afresh. After the plot area changes this must run again, or nodes drift off the
// plot.
void ContourGraph::SetGridSize(int columns, int rows) {
  m_gridColumns = std::max(columns, 0);
  m_gridRows = std::max(rows, 0);
  const OoRect plot = GetPlotArea();
  // Zero columns give a zero width instead of a division by zero; the rows below are handled the
  // same way.
  m_cellWidth = m_gridColumns > 0 ? (plot.right - plot.left) / m_gridColumns : 0;
  m_cellHeight = m_gridRows > 0 ? (plot.bottom - plot.top) / m_gridRows : 0;
}

double ContourGraph::NodeValue(const OoPoint& node) const {
  // Matrix columns run against node rows: with 10 grid rows, node.y 0 reads column 10 and node.y
  // 10 reads column 0. The subtraction is done in signed 64 bits so that a y below the grid turns
  // negative and is caught before the unsigned casts.
  const long long column = static_cast<long long>(m_gridRows) - node.y;
  if (node.x < 0 || column < 0 || static_cast<std::uint64_t>(node.x) >= m_nodeValues.GetRowCount() ||
      static_cast<std::uint64_t>(column) >= m_nodeValues.GetColumnCount())
    return kMissingValue;
  return m_nodeValues.Get(static_cast<std::uint64_t>(column), static_cast<std::uint64_t>(node.x));
}

OoPoint ContourGraph::NodePosition(const OoPoint& node) const {
  const OoRect plot = GetPlotArea();
  return {plot.left + node.x * m_cellWidth, plot.top + node.y * m_cellHeight};
}

// Both nodes need a value for a meaningful cut, and the level should lie between them; callers
// choose p and q as the two ends of one cell edge.
OoPoint ContourGraph::Crossing(double level, const OoPoint& p, const OoPoint& q) const {
  return InterpolatePointAtValue(NodePosition(p), NodeValue(p), NodePosition(q), NodeValue(q), level);
}

// ---------------------------------------------------------------- node tests

bool ContourGraph::NodeInBand(const double* band, double* out, int i, int j) const {
  const double v = NodeValue({i, j});
  // On every false return *out is left as it was, so GetCornerCode presets it to missing.
  if (IsMissing(v)) return false;
  const double low = band[0];
  const double high = band[1];
  // With only a low end the test selects values at or below it, not above it. The branch for a
  // lone high end mirrors this and takes values at or above it.
  if (IsMissing(high) && !IsMissing(low)) {
    if (!(low >= v || IsNear(low, v))) return false;
    *out = low;
    return true;
  }
  if (IsMissing(low) && !IsMissing(high)) {
    if (!(v >= high || IsNear(v, high))) return false;
    *out = high;
    return true;
  }
  if (IsMissing(low) || IsMissing(high)) return false;
  // Both ends belong to the band, within tolerance, so a node on a shared level counts in both
  // adjoining bands. The level handed back is the nearer end: in a band 10 to 20, 16 gives 16 + 5
  // > 20 and so 20, while the midpoint 15 gives 10.
  if (!((low <= v && v <= high) || IsNear(v, high) || IsNear(v, low))) return false;
  *out = v + (high - low) * 0.5 > high ? high : low;
  return true;
}

// Finds the band end that cuts an edge from corner a to its neighbours b or c, choosing the end
// met first when leaving a. With band 10 to 20, a = 25 and b = 5 cross both ends and yield 20; a =
// 5 and b = 25 yield 10. If neither edge is cut, *out keeps its former value.
bool ContourGraph::EdgeLevel(const double* band, double* out, const OoPoint& a, const OoPoint& b,
                             const OoPoint& c) const {
  const double va = NodeValue(a);
  if (IsMissing(va)) return false;
  const double vb = NodeValue(b);
  const double vc = NodeValue(c);
  const double low = band[0];
  const double high = band[1];
  // The low end is tested first, so a corner inside the band with one neighbour below and the
  // other above reports the low end.
  if (Crosses(va, vb, low) || Crosses(va, vc, low)) {
    *out = !IsMissing(high) && va > high ? high : low;
    return true;
  }
  if (Crosses(va, vb, high) || Crosses(va, vc, high)) {
    *out = high;
    return true;
  }
  return false;
}

// Returns a four-bit code, bit k set when corner k is in the band, and fills levels with the band
// end beside each corner. Corners 0 and 2 inside give 1 + 4 = 5. Needs m_regionOutline and
// m_nodeValues to be filled already.
int ContourGraph::GetCornerCode(const double* band, double* levels, int i, int j) {
  bool anyInside = false;
  for (int k = 0; k < 4; ++k)
    anyInside = anyInside || PointInConvexPolygon(m_regionOutline, NodePosition(CornerNode(i, j, k)));
  // With all four corners outside the outline the code is 0 and levels stays unwritten.
  // m_cellOutside tells this apart from a cell that merely has no corner in the band, and must be
  // checked before levels is read.
  if (!anyInside) {
    m_cellOutside = true;
    return 0;
  }
  m_cellOutside = false;
  int in[4];
  for (int k = 0; k < 4; ++k) {
    levels[k] = kMissingValue;
    const OoPoint node = CornerNode(i, j, k);
    in[k] = NodeInBand(band, &levels[k], node.x, node.y) ? 1 : 0;
  }
  // This second pass overwrites the nearest-end guess of NodeInBand wherever a real edge crossing
  // exists. A corner that is neither in the band nor beside a crossing keeps a missing level.
  for (int k = 0; k < 4; ++k)
    EdgeLevel(band, &levels[k], CornerNode(i, j, k), CornerNode(i, j, kNeighbours[k][0]),
              CornerNode(i, j, kNeighbours[k][1]));
  return in[0] + 2 * in[1] + 4 * in[2] + 8 * in[3];
}

// Sorts node values into classes 0 to n using n evenly spaced thresholds over range; only the
// number of levels matters, not their values. For n = 4 and range 0 to 100 the thresholds are 0,
// 25, 50 and 75, so 30 gets index 2 and 80 gets 4.
void ContourGraph::ComputeBandIndex(OoMatrix& index, OoMatrix matrix, OoFloatArray levels, const OoFloatRange& range) {
  const std::size_t n = levels.size();
  if (n == 0) return;
  std::vector<double> t(n);
  for (std::size_t k = 0; k < n; ++k)
    t[k] = static_cast<double>(k) / static_cast<double>(n) * (range.high - range.low) + range.low;
  for (std::size_t e = 0; e < index.size() && e < matrix.size(); ++e) {
    const double v = matrix[e];
    // A missing node, like one exactly on a threshold, leaves the index entry as the caller set
    // it.
    if (IsMissing(v)) continue;
    if (t[0] > v) {
      index[e] = 0.0;
    } else if (v > t[n - 1]) {
      index[e] = static_cast<double>(n);
    } else {
      for (std::size_t k = 1; k < n; ++k)
        if (t[k - 1] < v && v < t[k]) index[e] = static_cast<double>(k);
    }
  }
}

// The outline is the constraint polygon of grid 0 if it has one, otherwise the plot rectangle as a
// closed ring of five points.
void ContourGraph::GetRegionOutline(OoPointArray& polygon) const {
  polygon.clear();
  if (const OoContourGrid* grid = GetGrid(0); grid != nullptr && grid->CopyConstraintPolygon(polygon)) return;
  const OoRect p = GetPlotArea();
  polygon = OoPointArray{{p.left, p.top}, {p.left, p.bottom}, {p.right, p.bottom}, {p.right, p.top}, {p.left, p.top}};
}

// ---------------------------------------------------------------- pieces

void ContourGraph::AddClippedPiece(std::vector<OoPoint> points) {
  // Callers may pass open rings: the first point is repeated at the end unless it is there
  // already. A piece wholly clipped away adds nothing.
  if (points.empty()) return;
  if (!(points.back() == points.front())) points.push_back(points.front());
  OoPointArray clipped;
  ClipPolygonToConvexPolygon(m_regionOutline, points.data(), points.size(), clipped);
  if (!clipped.empty()) m_bandRegion.AddPolygon(clipped.data(), clipped.size());
}

void ContourGraph::AddClippedPolygon(const OoPoint* points, std::size_t count) {
  OoPointArray clipped;
  const bool cut = ClipPolygonToConvexPolygon(m_regionOutline, points, count, clipped);
  if (clipped.empty()) return;
  // Merging is kept for closed four-sided pieces that clipping left untouched, such as whole
  // cells. Anything cut or with another point count is added as its own polygon.
  if (cut || count != 5)
    m_bandRegion.AddPolygon(clipped.data(), clipped.size());
  else
    m_bandRegion.AddPolygonMerging(clipped.data(), clipped.size());
}

void ContourGraph::AddWholeCell(int i, int j) {
  const OoPoint a = NodePosition({i, j});
  const OoPoint b = NodePosition({i + 1, j + 1});
  const OoPoint cell[5] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}};
  AddClippedPolygon(cell, 5);
}

// Builds a pentagon from the in-band corner c0 to the edge c1-c2, which both ends cross. End a
// cuts c0-c1 and c1-c2, end b cuts c1-c2 and c0-c3. Passing the corners out of cell order would
// make the outline cross itself.
void ContourGraph::AddBandStrip(const OoPoint& c0, const OoPoint& c1, const OoPoint& c2, const OoPoint& c3, double a,
                                double b) {
  AddClippedPiece(
      {NodePosition(c0), Crossing(a, c0, c1), Crossing(a, c1, c2), Crossing(b, c1, c2), Crossing(b, c0, c3)});
}

// Walks the outline and replaces each listed corner by two points, turning a square into a
// pentagon or, with two cuts, a hexagon.
void ContourGraph::AddCellWithCutCorners(int i, int j, const std::vector<std::pair<OoPoint, double>>& cuts) {
  const OoPoint walk[4] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
  std::vector<OoPoint> points;
  for (int w = 0; w < 4; ++w) {
    const OoPoint& corner = walk[w];
    const auto cut = std::find_if(cuts.begin(), cuts.end(), [&](const auto& c) { return c.first == corner; });
    // A cut without a level cannot be placed, so that corner stays in the polygon.
    if (cut == cuts.end() || IsMissing(cut->second)) {
      points.push_back(NodePosition(corner));
      continue;
    }
    // The cut towards the previous corner comes before the one towards the next, matching the
    // walking direction; the + 3 steps back one corner modulo 4.
    points.push_back(Crossing(cut->second, corner, walk[(w + 3) % 4]));
    points.push_back(Crossing(cut->second, corner, walk[(w + 1) % 4]));
  }
  AddClippedPiece(points);
}

void ContourGraph::AddCutCell(const OoPoint& c0, const OoPoint& /*c1*/, const OoPoint& /*c2*/, const OoPoint& c3,
                              const OoPoint& /*c4*/, const OoPoint& /*c5*/, double a, double b) {
  // The corner's two neighbours are the corners before and after it on
  // the cell's outline, which keeps the polygon simple.
  AddCellWithCutCorners(std::min(c0.x, c3.x), std::min(c0.y, c3.y), {{c0, a}, {c3, b}});
}

// The corner and its two neighbours together span both columns and both rows of the cell, so their
// minima recover i and j.
void ContourGraph::AddCellWithoutCorner(const OoPoint& o, const OoPoint& n1, const OoPoint& n2, double level) {
  AddCellWithCutCorners(std::min({o.x, n1.x, n2.x}), std::min({o.y, n1.y, n2.y}), {{o, level}});
}

void ContourGraph::AddCornerTriangle(const OoPoint& p, const OoPoint& q, const OoPoint& r, double level) {
  AddClippedPiece({NodePosition(p), Crossing(level, p, q), Crossing(level, p, r)});
}

// Corners p and s are the kept side, and p-q and s-r are the two parallel edges cut at the level.
// The order p, cut, cut, s keeps the outline simple.
void ContourGraph::AddHalfCell(const OoPoint& p, const OoPoint& q, const OoPoint& s, const OoPoint& r, double level) {
  AddClippedPiece({NodePosition(p), Crossing(level, p, q), Crossing(level, s, r), NodePosition(s)});
}

void ContourGraph::AddCrossStrip(const OoPoint& p, const OoPoint& q, const OoPoint& r, const OoPoint& s, double a,
                                 double b) {
  const double vp = NodeValue(p);
  // Puts the end nearer to p's value first. Both edges use the same order of a and b, so the two
  // long sides do not cross.
  if (!IsMissing(vp) && std::fabs(vp - b) < std::fabs(vp - a)) std::swap(a, b);
  AddClippedPiece({Crossing(a, p, q), Crossing(b, p, q), Crossing(b, r, s), Crossing(a, r, s)});
}

// A strip across corner p, bounded by both ends on each of the two edges that leave it.
void ContourGraph::AddCornerStrip(const OoPoint& p, const OoPoint& q, const OoPoint& r, double a, double b) {
  AddClippedPiece({Crossing(a, p, q), Crossing(b, p, q), Crossing(b, p, r), Crossing(a, p, r)});
}

// ---------------------------------------------------------------- one cell

void ContourGraph::FillBandCell(const double* band, int i, int j) {
  double levels[4];
  const int code = GetCornerCode(band, levels, i, j);
  const auto node = [i, j](int k) { return CornerNode(i, j, k); };
  const auto invalid = [&levels]() {
    return std::count_if(std::begin(levels), std::end(levels),
                         [](double v) { return !std::isfinite(v) || IsMissing(v); });
  };
  switch (code) {
    case 15:
      AddWholeCell(i, j);
      return;
    case 1:
    case 2:
    case 4:
    case 8: {
      const int k = code == 1 ? 0 : code == 2 ? 1 : code == 4 ? 2 : 3;
      const int n1 = kNeighbours[static_cast<std::size_t>(k)][0];
      const int n2 = kNeighbours[static_cast<std::size_t>(k)][1];
      const int d = kOpposite[static_cast<std::size_t>(k)];
      // If one end cuts all around the corner, or a level is unusable, the in-band part is taken
      // as a plain triangle.
      if (invalid() > 0 || (levels[k] == levels[n1] && levels[k] == levels[n2])) {
        AddCornerTriangle(node(k), node(n1), node(n2), levels[k]);
        return;
      }
      // The strip runs from the corner to the edge that both band ends
      // cross: the one from the neighbour on the other side of the band
      // than the corner across the cell.
      const int first = SideOf(NodeValue(node(n1)), band) * SideOf(NodeValue(node(d)), band) < 0 ? n1 : n2;
      const int second = first == n1 ? n2 : n1;
      if (levels[first] == levels[second]) {
        AddCornerTriangle(node(k), node(n1), node(n2), levels[k]);
        return;
      }
      // For band 10 to 20 with the corner at 15, first at 5, the opposite corner at 25 and second
      // at 25, the levels are 10 and 20. The strip then leaves the corner between the 10 cut
      // towards first and the 20 cut towards second.
      AddBandStrip(node(k), node(first), node(d), node(second), levels[first], levels[second]);
      return;
    }
    case 3:
      AddHalfCell(node(0), node(2), node(1), node(3), levels[0]);
      return;
    case 5:
      AddHalfCell(node(0), node(1), node(2), node(3), levels[0]);
      return;
    case 10:
      AddHalfCell(node(3), node(2), node(1), node(0), levels[3]);
      return;
    case 12:
      AddHalfCell(node(3), node(1), node(2), node(0), levels[3]);
      return;
    // Two in-band corners on a diagonal: the piece is the whole cell less the other two corners,
    // each cut at its own level. Case 9 is the other diagonal.
    case 6:
      AddCutCell(node(0), node(1), node(2), node(3), node(1), node(2), levels[0], levels[3]);
      return;
    case 9:
      AddCutCell(node(1), node(3), node(0), node(2), node(3), node(0), levels[1], levels[2]);
      return;
    case 7:
    case 11:
    case 13:
    case 14: {
      // Three corners are in, so o is the one whose bit is absent: code 7 is 1 + 2 + 4, leaving
      // corner 3.
      const int o = code == 7 ? 3 : code == 11 ? 2 : code == 13 ? 1 : 0;
      AddCellWithoutCorner(node(o), node(kNeighbours[static_cast<std::size_t>(o)][0]),
                           node(kNeighbours[static_cast<std::size_t>(o)][1]), levels[o]);
      return;
    }
    default:
      break;
  }
  // No corner in the band: a band that passes through the cell.
  if (m_cellOutside || AllNearlyEqual(levels, 4)) return;
  // A missing level marks a corner that no cut touches, so the band may run around the opposite
  // corner. With band 10 to 20, corner 0 at 25 and the rest at 5, corner 3 has no level and the
  // strip is laid around corner 0, end 20 first as it is nearer to 25.
  if (invalid() > 0) {
    if (IsMissing(band[0]) || IsMissing(band[1])) return;
    for (int m = 0; m < 4; ++m) {
      if (!IsMissing(levels[m])) continue;
      const int p = kOpposite[static_cast<std::size_t>(m)];
      const double vp = NodeValue(node(p));
      if (IsMissing(levels[p]) || IsMissing(vp)) continue;
      const bool lowFirst = std::fabs(vp - band[0]) <= std::fabs(vp - band[1]);
      AddCornerStrip(node(p), node(kNeighbours[static_cast<std::size_t>(p)][0]),
                     node(kNeighbours[static_cast<std::size_t>(p)][1]), lowFirst ? band[0] : band[1],
                     lowFirst ? band[1] : band[0]);
    }
    return;
  }
  // All four corners have a level, so the band may run between two opposite sides. Corners 0 and 2
  // at 25 and corners 1 and 3 at 5 give levels 20, 10, 20, 10, and the strip cuts the top and
  // bottom edges.
  const double lowest = *std::min_element(std::begin(levels), std::end(levels));
  const double highest = *std::max_element(std::begin(levels), std::end(levels));
  if (levels[0] == levels[2] && levels[1] == levels[3]) {
    // Across the top edge (row j) and the bottom edge (row j + 1).
    AddCrossStrip(node(3), node(2), node(1), node(0), lowest, highest);
  } else if (levels[0] == levels[1] && levels[2] == levels[3]) {
    // Across the left edge (column i) and the right edge (column i + 1).
    AddCrossStrip(node(3), node(1), node(2), node(0), lowest, highest);
  }
}

// Adds to whatever m_bandRegion already holds and uses the current m_regionOutline, so the caller
// prepares both.
void ContourGraph::FillBandCells(const double* band) {
  if ((IsMissing(band[0]) && IsMissing(band[1])) || m_gridColumns <= 0) return;
  for (int i = 0; i < m_gridColumns; ++i)
    for (int j = 0; j < m_gridRows; ++j) FillBandCell(band, i, j);
}

// Covers the cell from its corners inwards, using given levels instead of a band. Two equal pairs
// give two half cells; three equal levels give a triangle at the odd corner and the remaining cell
// without it. Levels 20, 20, 20, 10 cut the triangle at corner 3 at 10 and the rest at 20, leaving
// the strip between them free.
void ContourGraph::FillCellByCornerLevels(const double* levels, int i, int j) {
  const auto node = [i, j](int k) { return CornerNode(i, j, k); };
  const double l0 = levels[0], l1 = levels[1], l2 = levels[2], l3 = levels[3];
  if (l0 == l1 && l2 == l3) {
    AddHalfCell(node(0), node(2), node(1), node(3), l0);
    AddHalfCell(node(3), node(1), node(2), node(0), l2);
  }
  if (l1 == l3 && l0 == l2) {
    AddHalfCell(node(3), node(2), node(1), node(0), l1);
    AddHalfCell(node(0), node(1), node(2), node(3), l0);
  }
  if (l0 == l1 && l1 == l2) {
    AddCornerTriangle(node(3), node(2), node(1), l3);
    AddCellWithoutCorner(node(3), node(1), node(2), l0);
  }
  if (l0 == l1 && l1 == l3) {
    AddCornerTriangle(node(2), node(0), node(3), l2);
    AddCellWithoutCorner(node(2), node(0), node(3), l1);
  }
  if (l1 == l3 && l3 == l2) {
    AddCornerTriangle(node(0), node(2), node(1), l0);
    AddCellWithoutCorner(node(0), node(1), node(2), l1);
  }
  if (l3 == l2 && l2 == l0) {
    AddCornerTriangle(node(1), node(3), node(0), l1);
    AddCellWithoutCorner(node(1), node(3), node(0), l0);
  }
}

// ---------------------------------------------------------------- the regions

const OoFn* ContourGraph::BandFunction() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  switch (data->GetResponseKind()) {
    case kShowPrediction:
      return data->GetPredictionModel().get();
    case kShowDesirability:
      return data->GetDesirabilityFn();
    case kShowPoe:
      return data->GetPoeFunction().get();
    case kShowOverlay:
    case kShowFds:
      return data->GetResponseFunction().get();
    default:
      return nullptr;
  }
}

void ContourGraph::PrepareBands() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || GetGraphPrefs().GetContourBackgroundIndex() != kStyleBanded) return;
  const bool hasFunction = data->GetResponseFunction() || data->GetDesirabilityFn() != nullptr ||
                           data->GetStdErrorFunction() || data->GetGraphStdErrorModel();
  if (hasFunction && data->GetResponseKind() != kShowStdError) BuildBandRegions();
}

void ContourGraph::BuildBandRegions() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFloatArray levels;
  if (m_contourSet) {
    for (std::size_t k = 0; k < m_contourSet->GetContourCount(); ++k)
      levels.push_back(m_contourSet->GetContour(k)->GetLevel());
    // Neighbouring entries become the ends of one band, so the levels must ascend.
    std::stable_sort(levels.begin(), levels.end());
  }
  const std::size_t e = levels.size();
  // A row of n cells has n + 1 nodes.
  const auto nodes = [](int n) { return static_cast<std::uint64_t>(n + 1); };
  // Fresh matrices: a node exactly on a threshold keeps index 0.
  m_nodeValues.Clear();
  m_nodeBands.Clear();
  m_nodeValues.Resize(nodes(m_gridRows), nodes(m_gridColumns));
  m_nodeBands.Resize(nodes(m_gridRows), nodes(m_gridColumns));

  OoFloatRange range = data->GetResponseRange();
  if (const OoFn* function = BandFunction()) {
    const OoContourGrid* grid = GetGrid(0);
    const OoFactorSettings& settings = data->GetFactorSettings();
    const OoPlotRect rect = grid != nullptr ? grid->GetAxisRanges() : settings.GetPlotRange(kDefaultUnits);
    // The values must be in place before the index, the extremes and the cells below are worked
    // out from them.
    function->EvaluateGrid(m_nodeValues, nodes(m_gridColumns), nodes(m_gridRows), settings, rect, {});
  }
  if (e > 0) ComputeBandIndex(m_nodeBands, m_nodeValues, levels, range);
  double max = -kMissingValue;
  double min = kMissingValue;
  m_nodeValues.ScanMinMax(max, min);
  // The colours need both ends of the response range: a missing end is
  // the node extreme.
  if (IsMissing(range.low) || range.low == -kMissingValue) range.low = min;
  if (IsMissing(range.high) || range.high == -kMissingValue) range.high = max;
  // A flat response would make the colour position divide by zero, so the width becomes 1.
  const double width = IsNear(range.low, range.high) ? 1.0 : range.high - range.low;

  // e levels make e + 1 bands. Levels 10 and 20 with node extremes 3 and 28 give 3 to 10, 10 to 20
  // and 20 to 28; without levels a single band spans the extremes.
  for (std::size_t b = 0; b <= e; ++b) {
    double band[2];
    if (e == 0) {
      band[0] = min;
      band[1] = max;
    } else {
      band[0] = b == 0 ? min : levels[b - 1];
      band[1] = b == e ? max : levels[b];
    }
    GetRegionOutline(m_regionOutline);
    // m_bandRegion is a work area shared by all bands and must be emptied, or this band would also
    // carry the pieces of the previous one.
    m_bandRegion.Reset();
    if (!(IsMissing(band[0]) && IsMissing(band[1])) && m_gridColumns > 0)
      for (int i = 0; i < m_gridColumns; ++i)
        for (int j = 0; j < m_gridRows; ++j) FillBandCell(band, i, j);
    m_bandRegion.ShrinkToFit();
    // The colour follows the band's midpoint within the response range: band 10 to 20 in a range
    // of 0 to 30 gives 15 / 30 = 0.5.
    m_bandColor = RampColor(((band[0] + band[1]) * 0.5 - range.low) / width);
    // A band that left no piece inside the outline gets no graphic.
    if (m_bandRegion.GetPolygonCount() == 0) continue;
    auto region = std::make_shared<TOverlayRegion>(m_bandRegion);
    AddGraphic(region, false);
    region->SetColor(m_bandColor);
  }
}
