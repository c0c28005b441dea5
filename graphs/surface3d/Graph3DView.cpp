// The view of the 3D graph: the view matrix and the projection, the
// back-to-front order of the mesh, the placement of the scales and titles,
// the floor test of the pointer, and the rotation by keys and by dragging.
#include "drawing/dc/DCImp.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/text/StatusText.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/surface3d/Graph3D.h"
#include "graphs/surface3d/TContourSet3D.h"
#include "graphs/surface3d/TLabel3D.h"
#include "graphs/surface3d/TMesh.h"
#include "graphs/surface3d/TScale3D.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The fixed perspective: the eye distance and the depth factor.
constexpr double kEyeDistance = 1.6;
// Greater turned depth is nearer: the divisor 1.6 - 0.15 * depth puts x = 1 at 7500 for depth 0,
// at 7758 for depth 1 and at 7285 for depth -1.
constexpr double kDepthFactor = 0.15;
constexpr double kHalfSpan = 4000.0;
constexpr double kCentre = 5000.0;
// A drag turns the view by this many radians per logical unit.
constexpr double kDragRadiansPerUnit = 0.001;

// The key codes.
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// The cursors of the rotation.
constexpr int kCursorRotating = 3;
constexpr int kCursorIdle = 2;

// The vertical term is subtracted because logical y grows downwards. A depth factor of 0 switches
// the perspective off.
OoPoint ToLogical(const OoGrafMatrix::Vector& turned, double depthFactor, double eye) {
  const double d = eye - depthFactor * turned[2];
  return {static_cast<int>(kCentre + kHalfSpan * turned[0] / d), static_cast<int>(kCentre - kHalfSpan * turned[1] / d)};
}

// Once: above 360 loses a turn, below 0 gains one; 360 itself stays.
int WrapDegrees(int degrees) {
  if (degrees > 360) return degrees - 360;
  if (degrees < 0) return degrees + 360;
  return degrees;
}

// The corner index of a cube coordinate: 0 for -1, n - 1 for 1.
int NodeIndexOf(double coordinate, int n) { return coordinate > 0.0 ? n - 1 : 0; }

// Ascending by key, exchanging only strictly greater neighbours, until a
// pass makes no exchange: equal keys keep their order.
template <class T, class Key>
void BubbleSort(std::vector<T>& items, Key key) {
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    // Written as k + 1 < size, the bound also holds for an empty list, where size - 1 would wrap
    // round.
    for (std::size_t k = 0; k + 1 < items.size(); ++k)
      if (key(items[k]) > key(items[k + 1])) {
        std::swap(items[k], items[k + 1]);
        exchanged = true;
      }
  }
}

// Strictly inside the triangle (a, b, c) by barycentric coordinates.
bool InsideTriangle(const OoPoint& p, const OoPoint& a, const OoPoint& b, const OoPoint& c) {
  const double v0x = c.x - a.x;
  const double v0y = c.y - a.y;
  const double v1x = b.x - a.x;
  const double v1y = b.y - a.y;
  const double v2x = p.x - a.x;
  const double v2y = p.y - a.y;
  const double d00 = v0x * v0x + v0y * v0y;
  const double d01 = v0x * v1x + v0y * v1y;
  const double d02 = v0x * v2x + v0y * v2y;
  const double d11 = v1x * v1x + v1y * v1y;
  const double d12 = v1x * v2x + v1y * v2y;
  const double denominator = d00 * d11 - d01 * d01;
  // A triangle seen edge-on has no area and so no inside; going on would divide by zero.
  if (denominator == 0.0) return false;
  const double u = (d11 * d02 - d01 * d12) / denominator;
  const double v = (d00 * d12 - d01 * d02) / denominator;
  // Points on an edge fail, so two triangles with a common edge leave that edge uncovered;
  // IsInPlotArea closes the gap with OnPartingDiagonal.
  return u > 0.0 && v > 0.0 && u + v < 1.0;
}

// On the diagonal a-c of the quadrilateral (a, b, c, d), strictly between its
// ends, with b and d strictly on either side of it: on the line that parts the
// quadrilateral's two triangles, inside it. Exact in integers.
bool OnPartingDiagonal(const OoPoint& p, const OoPoint& a, const OoPoint& b, const OoPoint& c, const OoPoint& d) {
  // Twice the signed area of o, q, r: zero when they are in line, otherwise its sign tells the
  // side of r. Widening comes before the subtraction, so nothing is computed in int.
  const auto cross = [](const OoPoint& o, const OoPoint& q, const OoPoint& r) {
    return (std::int64_t{q.x} - o.x) * (std::int64_t{r.y} - o.y) -
           (std::int64_t{q.y} - o.y) * (std::int64_t{r.x} - o.x);
  };
  if (cross(a, c, p) != 0) return false;
  const std::int64_t along =
      (std::int64_t{p.x} - a.x) * (std::int64_t{c.x} - a.x) + (std::int64_t{p.y} - a.y) * (std::int64_t{c.y} - a.y);
  const std::int64_t length =
      (std::int64_t{c.x} - a.x) * (std::int64_t{c.x} - a.x) + (std::int64_t{c.y} - a.y) * (std::int64_t{c.y} - a.y);
  // With p on the line, along runs from 0 at a to length at c, so both ends are excluded. If a and
  // c coincide, length is 0 and nothing passes.
  if (along <= 0 || along >= length) return false;
  const std::int64_t sideB = cross(a, c, b);
  const std::int64_t sideD = cross(a, c, d);
  return (sideB > 0 && sideD < 0) || (sideB < 0 && sideD > 0);
}

// The left and top edges belong to the box, the right and bottom ones do not, so a box without
// width or height holds nothing.
bool Holds(const OoRect& box, const OoPoint& p) {
  return box.left <= p.x && p.x < box.right && box.top <= p.y && p.y < box.bottom;
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

// ---------------------------------------------------------------- projection

Graph3D::Vector Graph3D::Rotate(const Vector& p) const {
  Vector out{};
  OoGrafMatrix::Transform(*m_viewMatrix, p, out);
  return out;
}

OoPoint Graph3D::ProjectPoint(double x, double y, double z, double w) const {
  return ToLogical(Rotate({x, y, z, w}), kDepthFactor, kEyeDistance);
}

OoPoint Graph3D::ProjectGridPoint(int i, int j, double z) const {
  // With 41 nodes, index 0 gives -1, 20 gives 0 and 40 gives 1. A grid of one node or none divides
  // by 1 instead of 0.
  const double last = m_gridSize > 1 ? m_gridSize - 1 : 1;
  return ProjectPoint(2.0 * i / last - 1.0, 2.0 * j / last - 1.0, z, 1.0);
}

OoPoint Graph3D::ProjectDataPoint(const Vector& p, double perspective, bool normalize) const {
  Vector q = p;
  // Only x and y pass through the scales; z has to arrive as a cube coordinate. A range of 10 to
  // 30 takes 20 to 0 and 30 to 1, a range without width puts every value in the middle, and
  // without a scale the value is used as it is.
  if (normalize) {
    const auto toCube = [](double v, const std::shared_ptr<TScale3D>& scale) {
      if (!scale) return v;
      const OoFloatRange r = scale->GetRange();
      return r.high == r.low ? 0.0 : 2.0 * (v - r.low) / (r.high - r.low) - 1.0;
    };
    q[0] = toCube(p[0], m_xScale);
    q[1] = toCube(p[1], m_yScale);
  }
  return ToLogical(Rotate(q), perspective, kEyeDistance);
}

OoPoint Graph3D::ProjectDataPoint(double x, double y, double z, double w, double perspective) const {
  return ProjectDataPoint(Vector{x, y, z, w}, perspective, true);
}

// ---------------------------------------------------------------- view angles

void Graph3D::ComputeViewMatrix(double horizontal, double vertical) {
  // OnViewChanged and ProjectMesh read the angles back from the model data, so they are stored
  // here together with the matrix made from them.
  GetModelData()->SetRotation(horizontal, vertical);
  OoGrafMatrix tilt;
  tilt.SetRotationX(-vertical);
  OoGrafMatrix turn;
  turn.SetRotationZ(horizontal);
  // Vectors stand to the right of the matrix, so the right factor acts first: the graph turns
  // about its own z axis and is then tilted about the screen's horizontal axis. ProjectMesh builds
  // its inverse from this order.
  OoGrafMatrix::Multiply(tilt, turn, *m_viewMatrix);
}

void Graph3D::SetViewAngles(double horizontal, double vertical) {
  ComputeViewMatrix(horizontal, vertical);
  OnViewChanged();
  InvalidateHolder();
}

void Graph3D::OnViewChanged() {
  for (const auto& graphic : GetGraphics())
    if (graphic) graphic->UpdateBounds();
  double horizontal = GetModelData()->GetRotationH();
  double vertical = GetModelData()->GetRotationV();
  const int h = NormalizeAngle(horizontal);
  const int v = NormalizeAngle(vertical);
  SetStatusText(FormatString("horz: %d  vert: %d", h, v));
  ProjectMesh();
}

void Graph3D::ResetRotation() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  data->SetDefaultRotation();
  SetViewAngles(data->GetRotationH(), data->GetRotationV());
  Broadcast(kGraphMsgFactorSettings, nullptr);
  Broadcast(kGraphMsgViewChanged, nullptr);
}

void Graph3D::UpdateSeenFromBelow() {
  // A floor nearer than the centre means a view from below. The turned floor depth is
  // -cos(vertical): at 70 degrees -0.34, below the centre's 0, so seen from above; at 120 degrees
  // 0.5, so seen from below.
  const Vector centre = Rotate({0.0, 0.0, 0.0, 1.0});
  const Vector floor = Rotate({0.0, 0.0, -1.0, 1.0});
  m_seenFromBelow = floor[2] > centre[2];
}

// ---------------------------------------------------------------- mesh projection and order

void Graph3D::ProjectMesh() {
  // The corners and axis ends also serve LayoutAxes, so they are worked out even without a mesh.
  if (!m_mesh) {
    ComputeDrawOrder();
    return;
  }
  const double horizontal = GetModelData()->GetRotationH();
  const double vertical = GetModelData()->GetRotationV();
  // The view is tilt times turn, so its inverse is the opposite turn times the opposite tilt. It
  // carries directions fixed to the screen back into the mesh's own coordinates; (0, 0, -1) points
  // away from the viewer.
  OoGrafMatrix unturn;
  unturn.SetRotationZ(-horizontal);
  OoGrafMatrix untilt;
  untilt.SetRotationX(vertical);
  OoGrafMatrix inverse;
  OoGrafMatrix::Multiply(unturn, untilt, inverse);
  Vector eye{};
  OoGrafMatrix::Transform(inverse, {0.0, 0.0, -1.0, 1.0}, eye);
  m_mesh->SetEyeVector(eye);
  m_mesh->UpdateHalfVector();
  // Taken through the inverse, the light keeps its direction on the screen while the surface turns
  // under it.
  const std::array<double, 4>& direction = GetGraphPrefs().GetLightDirection();
  Vector light{};
  OoGrafMatrix::Transform(inverse, {direction[0], direction[1], direction[2], 1.0}, light);
  m_mesh->SetLightVector(light);
  m_mesh->UpdateHalfVector();

  const int n = m_mesh->GetNodeCount();
  // At least 1, or the loops would not advance. With a larger step the nodes in between are passed
  // over here and keep their earlier points and states.
  const int step = std::max(1, m_mesh->GetWireStep());
  const double last = n > 1 ? n - 1 : 1;
  // Without a constraint polygon the grid finds every node of the prism's
  // square inside; the triangle decides then.
  const bool triangle = IsPrism() && m_grid && m_grid->GetConstraintPolygon().empty();
  for (int r = 0; r < n; r += step)
    for (int c = 0; c < n; c += step) {
      const double x = 2.0 * r / last - 1.0;
      const double y = 2.0 * c / last - 1.0;
      m_mesh->SetNodePoint(r, c, ProjectPoint(x, y, m_mesh->GetHeight(r, c), 1.0));
      // The triangle's corners are (-1, -1), (1, -1) and (0, 1), so |x| may reach 1 at y = -1, 0.5
      // at y = 0 and 0 at y = 1. The 1e-9 keeps nodes on the slanted edges inside despite
      // rounding.
      if (triangle)
        m_mesh->SetNodeState(r, c, std::fabs(x) <= (1.0 - y) / 2.0 + 1e-9 ? kNodeInside : kNodeOutside);
      else if (m_grid && r <= m_grid->GetNx() && c <= m_grid->GetNy())
        m_mesh->SetNodeState(r, c, m_grid->GetNodeFlag(r, c));
    }
  ComputeDrawOrder();
  m_mesh->ClearProjectionStale();
}

void Graph3D::ComputeDrawOrder() {
  struct Corner {
    double x;
    double y;
    double depth;
  };
  // Depth is linear over the square, so the farthest and nearest corners are diagonally opposite
  // and the second farthest shares an edge with the farthest. Seen straight from above all depths
  // are equal, and the stable sort leaves (1, 1) as the far corner.
  std::vector<Corner> corners;
  for (const auto& [x, y] : {std::pair{1.0, 1.0}, {-1.0, 1.0}, {1.0, -1.0}, {-1.0, -1.0}})
    corners.push_back({x, y, Rotate({x, y, 0.0, 1.0})[2]});
  BubbleSort(corners, [](const Corner& c) { return c.depth; });
  const Corner& far = corners[0];
  const Corner& second = corners[1];
  // Without a grid, 2 yields the corner indices 0 and 1, which ProjectGridPoint again places at
  // the cube's ends.
  const int n = m_gridSize > 0 ? m_gridSize : 2;
  m_farCornerI = NodeIndexOf(far.x, n);
  m_farCornerJ = NodeIndexOf(far.y, n);
  m_nearCornerI = m_farCornerI == 0 ? n - 1 : 0;
  m_nearCornerJ = m_farCornerJ == 0 ? n - 1 : 0;

  const double xNear = -far.x;
  const double yNear = -far.y;
  // The axes follow the two floor edges that meet at the near corner. The height of -1 is a
  // starting value: LayoutAxes may lift the ends to the top plane, and each new call here sets
  // them back.
  m_xAxisStart = {1.0, yNear, -1.0, 1.0};
  m_xAxisEnd = {-1.0, yNear, -1.0, 1.0};
  m_yAxisStart = {xNear, 1.0, -1.0, 1.0};
  m_yAxisEnd = {xNear, -1.0, -1.0, 1.0};

  if (!m_mesh) return;
  const auto cellOf = [n](double coordinate) { return coordinate > 0.0 ? n - 2 : 0; };
  // The inner direction follows the edge from the far to the second corner, the outer one leads
  // from that edge towards the viewer. At horizontal 0, vertical 70 degrees and 41 nodes, far is
  // (1, 1) and second (-1, 1): sameX is false, and both x, the inner direction, and y, the outer
  // one, run from cell 39 to 0.
  const bool sameX = far.x == second.x;
  const int innerFirst = sameX ? cellOf(far.y) : cellOf(far.x);
  const int innerLast = sameX ? cellOf(second.y) : cellOf(second.x);
  const int outerFirst = sameX ? cellOf(far.x) : cellOf(far.y);
  const int outerLast = outerFirst == 0 ? n - 2 : 0;
  m_mesh->SetDrawingOrder(!sameX, innerFirst, innerLast, outerFirst, outerLast);
}

// ---------------------------------------------------------------- axes

void Graph3D::LayoutAxes() {
  // Both layouts build on what ComputeDrawOrder left for the current view, so it has to run first.
  if (IsPrism())
    LayoutPrism();
  else
    LayoutSquareFloor();
}

void Graph3D::LayoutSquareFloor() {
  const bool categoric = m_axesKind == 10;
  // The x and y scales lie in the plane farther from the viewer: the floor when seen from above,
  // the top when seen from below. Categoric axes stay on the floor either way.
  const double zf = m_seenFromBelow && !categoric ? 1.0 : -1.0;
  for (Vector* end : {&m_xAxisStart, &m_xAxisEnd, &m_yAxisStart, &m_yAxisEnd}) (*end)[2] = zf;

  struct Corner {
    double x;
    double y;
    OoPoint flat;
  };
  std::vector<Corner> corners;
  for (const auto& [x, y] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {-1.0, 1.0}, {1.0, 1.0}})
    corners.push_back({x, y, ToLogical(Rotate({x, y, zf, 1.0}), 0.0, kEyeDistance)});
  BubbleSort(corners, [](const Corner& c) { return c.flat.x; });
  const Corner& left = corners[0];
  const Corner& right = corners[3];
  const double farX = m_farCornerI == 0 ? -1.0 : 1.0;
  const double farY = m_farCornerJ == 0 ? -1.0 : 1.0;
  // Of the two corners between left and right, p is the one that is not the far corner. Comparing
  // doubles exactly works because both sides are literal values of -1 or 1.
  const Corner& p = corners[1].x == farX && corners[1].y == farY ? corners[2] : corners[1];

  const double base = categoric ? -1.0 : m_floorHeight;
  if (m_zScale)
    m_zScale->SetPlacement(ProjectPoint(left.x, left.y, base, 1.0), ProjectPoint(left.x, left.y, 1.0, 1.0), kAlignRight,
                           kAlignBottom, 0);
  if (m_zTitle) {
    const OoPoint at = ProjectPoint(left.x, left.y, 0.0, 1.0);
    // Angles count in tenths of a degree, as the half turn of 1800 below shows, so 900 sets the
    // title upright.
    m_zTitle->SetPlacement({at.x - 1400, at.y}, kAlignCenter, kAlignTop, 900);
  }

  // The slope of the edge from left to p; b is that from p to right. With left at (2500, 5000), p
  // at (5000, 6000) and right at (7500, 5000), a is about 3382, falling 21.8 degrees to the right,
  // and b about 218, rising as much.
  const double a =
      1800.0 - 10.0 * Degrees(std::atan2(left.flat.y - p.flat.y, static_cast<double>(left.flat.x - p.flat.x)));
  const double b =
      1800.0 - 10.0 * Degrees(std::atan2(p.flat.y - right.flat.y, static_cast<double>(p.flat.x - right.flat.x)));

  const double xNear = m_yAxisStart[0];
  const double yNear = m_xAxisStart[1];
  const OoPoint xTitleAt = ProjectPoint(0.0, 1.6 * yNear, zf, 1.0);
  const OoPoint yTitleAt = ProjectPoint(1.6 * xNear, 0.0, zf, 1.0);
  if (m_xTitle) m_xTitle->SetPlacement(xTitleAt, kAlignCenter, kAlignTop, 0);
  if (m_yTitle) m_yTitle->SetPlacement(yTitleAt, kAlignCenter, kAlignTop, 0);
  if (m_x2Title) m_x2Title->SetPlacement({xTitleAt.x, xTitleAt.y + 250}, kAlignCenter, kAlignTop, 0);
  if (m_y2Title) m_y2Title->SetPlacement({yTitleAt.x, yTitleAt.y + 250}, kAlignCenter, kAlignTop, 0);

  // With the y title on the left, the y axis is the left front edge. The x labels then take that
  // edge's slope and the y labels the other's, so the labels of each scale run outwards parallel
  // to the opposite axis.
  const bool yTitleLeft = yTitleAt.x < xTitleAt.x;
  const int xAngle = static_cast<int>(yTitleLeft ? a : b);
  const int yAngle = static_cast<int>(yTitleLeft ? b : a);
  const int xAlign = yTitleLeft ? kAlignLeft : kAlignRight;
  const int yAlign = yTitleLeft ? kAlignRight : kAlignLeft;
  const OoPoint farNode = ProjectGridPoint(m_farCornerI, m_farCornerJ, zf);
  const OoPoint nearNode = ProjectGridPoint(m_nearCornerI, m_nearCornerJ, zf);
  const int vertical = farNode.y > nearNode.y ? kAlignBottom : kAlignTop;

  const auto place = [&](const std::shared_ptr<TScale3D>& scale, const Vector& low, const Vector& high, int angle,
                         int align) {
    if (!scale) return;
    OoPoint start = ProjectPoint(low);
    OoPoint end = ProjectPoint(high);
    // A categoric scale gives up a tenth of its length at each end: 2000 to 7000 becomes 2500 to
    // 6500.
    if (categoric) {
      const int dx = (end.x - start.x) / 10;
      const int dy = (end.y - start.y) / 10;
      start = {start.x + dx, start.y + dy};
      end = {end.x - dx, end.y - dy};
    }
    scale->SetPlacement(start, end, align, vertical, angle);
  };
  // The End vectors lie at -1 and so stand for the low end of the scale; they go in first.
  place(m_xScale, m_xAxisEnd, m_xAxisStart, xAngle, xAlign);
  place(m_yScale, m_yAxisEnd, m_yAxisStart, yAngle, yAlign);
}

void Graph3D::LayoutPrism() {
  const std::array<std::pair<double, double>, 3> corners{{{-1.0, -1.0}, {1.0, -1.0}, {0.0, 1.0}}};
  const auto leftmost = [&](double z) {
    std::size_t best = 0;
    int bestX = ProjectPoint(corners[0].first, corners[0].second, z, 1.0).x;
    for (std::size_t k = 1; k < corners.size(); ++k) {
      const int x = ProjectPoint(corners[k].first, corners[k].second, z, 1.0).x;
      // The strict comparison lets the earlier corner win when two have the same x.
      if (x < bestX) {
        bestX = x;
        best = k;
      }
    }
    return corners[best];
  };
  const auto floor = leftmost(0.0);
  const auto top = leftmost(1.0);
  if (m_zScale)
    m_zScale->SetPlacement(ProjectPoint(floor.first, floor.second, m_floorHeight, 1.0),
                           ProjectPoint(top.first, top.second, 1.0, 1.0), kAlignRight, kAlignBottom, 0);
  if (m_zTitle) {
    const OoPoint at = ProjectPoint(floor.first, floor.second, 0.0, 1.0);
    m_zTitle->SetPlacement({at.x - 1400, at.y}, kAlignCenter, kAlignTop, 900);
  }
  const double plane = m_seenFromBelow ? 1.0 : -1.0;
  for (Vector* end : {&m_xAxisStart, &m_xAxisEnd, &m_yAxisStart, &m_yAxisEnd}) (*end)[2] = plane;
  if (m_xScale) m_xScale->SetPlacement(ProjectPoint(m_xAxisEnd), ProjectPoint(m_xAxisStart), kAlignLeft, kAlignTop, 0);
  if (m_yScale) m_yScale->SetPlacement(ProjectPoint(m_yAxisEnd), ProjectPoint(m_yAxisStart), kAlignLeft, kAlignTop, 0);
}

bool Graph3D::IsInPlotArea(const OoPoint& point) const {
  const auto floor = [this](double x, double y) { return ProjectPoint(x, y, -1.0, 1.0); };
  if (IsPrism()) return InsideTriangle(point, floor(-1.0, -1.0), floor(0.0, 1.0), floor(1.0, -1.0));
  // The four corners go round the floor in order, which makes a-c a diagonal; both triangles and
  // OnPartingDiagonal depend on that. Points on the outer edges count as outside.
  const OoPoint a = floor(-1.0, -1.0);
  const OoPoint b = floor(-1.0, 1.0);
  const OoPoint c = floor(1.0, 1.0);
  const OoPoint d = floor(1.0, -1.0);
  // The diagonal a-c that parts the two triangles lies over the floor too.
  return InsideTriangle(point, a, b, c) || InsideTriangle(point, a, c, d) || OnPartingDiagonal(point, a, b, c, d);
}

// ---------------------------------------------------------------- rotation

void Graph3D::SetRotationDetail(bool fast) {
  const auto apply = [fast](const std::shared_ptr<TGraphic3D>& graphic) {
    if (!graphic) return;
    if (fast)
      graphic->BeginFastDraw();
    else
      graphic->EndFastDraw();
  };
  // Kind 7 leaves the x and y scales and titles as they are; the second titles take part only for
  // kind 13.
  if (m_axesKind != 7) {
    apply(m_xScale);
    apply(m_yScale);
    apply(m_xTitle);
    apply(m_yTitle);
    if (m_axesKind == 13) {
      apply(m_x2Title);
      apply(m_y2Title);
    }
  }
  apply(m_zScale);
  apply(m_contourSet);
}

void Graph3D::RotateTo(double horizontal, double vertical, bool fast) {
  if (m_mesh) {
    if (fast) {
      m_mesh->BeginFastDraw();
    } else {
      m_mesh->EndFastDraw();
      // Quick filling stays on until OnKey sees the key released and switches it off.
      m_mesh->SetQuickFill(true);
    }
  }
  // The design points and flags are made again for the new view.
  std::vector<std::shared_ptr<OoGraphic>> stale;
  for (const auto& graphic : GetGraphics())
    if (dynamic_cast<Oo3DPointGroup*>(graphic.get()) || dynamic_cast<TFlag3D*>(graphic.get())) stale.push_back(graphic);
  for (const auto& graphic : stale) RemoveGraphic(graphic);
  if (m_points.GetPointCount() > 0) m_points.Clear();
  SetRotationDetail(fast);
  // The new matrix has to be in place before the points are built, or they would be projected for
  // the old view. Without both scales the removed points are not replaced.
  SetViewAngles(horizontal, vertical);
  if (m_xScale && m_yScale) {
    BuildDesignPoints();
    AddPointGroup();
    AddFlags();
    HandPointsToMesh();
  }
}

// Dragging comes this way, with fast drawing on; the keys go through SetRotationMoving, which ends
// it.
void Graph3D::SetRotation(double horizontal, double vertical) { RotateTo(horizontal, vertical, true); }

void Graph3D::SetRotationMoving(double horizontal, double vertical) { RotateTo(horizontal, vertical, false); }

bool Graph3D::OnKey(const OoGraphKeyEvent& event) {
  // The eight codes are contiguous, so one range test covers them, and the default case below can
  // only be the down key.
  if (event.key < kKeyPageUp || event.key > kKeyDown) return false;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  // The view change is announced at release, however many presses came before. Ctrl+Home is left
  // out because its press has already announced it.
  if (event.kind == kGraphKeyUp) {
    if (m_mesh) m_mesh->SetQuickFill(false);
    if (event.control && event.key == kKeyHome) return false;
    Broadcast(kGraphMsgViewChanged, nullptr);
    return true;
  }
  if (event.kind != kGraphKeyDown) return false;
  if (event.control && event.key == kKeyHome) {
    data->SetDefaultRotation();
    SetViewAngles(data->GetRotationH(), data->GetRotationV());
    Broadcast(kGraphMsgFactorSettings, nullptr);
    Broadcast(kGraphMsgViewChanged, nullptr);
    return true;
  }
  int h = data->GetRotationHDegrees();
  int v = data->GetRotationVDegrees();
  switch (event.key) {
    case kKeyPageUp:
      v += 10;
      break;
    case kKeyPageDown:
      v -= 10;
      break;
    case kKeyEnd:
      if (event.control) {
        h = 315;
        v = 70;
      } else {
        h += 10;
      }
      break;
    case kKeyHome:
      h -= 10;
      break;
    case kKeyLeft:
      h -= 1;
      break;
    case kKeyUp:
      v += 1;
      break;
    case kKeyRight:
      h += 1;
      break;
    default:
      v -= 1;
      break;
  }
  // 355 plus 10 becomes 5, and 0 minus 1 becomes 359. From an angle within 0 to 360 one correction
  // is enough, since a step is at most 10 degrees.
  h = WrapDegrees(h);
  v = WrapDegrees(v);
  SetRotationMoving(DegreesToRadians(h), DegreesToRadians(v));
  Broadcast(kGraphMsgFactorSettings, nullptr);
  return true;
}

bool Graph3D::OnMouseEvent(const OoMouseEvent& event) {
  if (OoGraph::OnMouseEvent(event)) return true;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  switch (event.kind) {
    case kMouseLeftPress:
      m_pressed = true;
      SetGraphCursor(kCursorRotating);
      return true;
    case kMouseLeftRelease:
      SetGraphCursor(kCursorIdle);
      // A release counts as a click only if no drag move has turned the view since the last drag
      // end, and only with a point selected.
      if (!m_dragged && m_pressed && data && data->GetSelectedPoint() >= 0) {
        int none = -1;
        Broadcast(kGraphMsgPointClicked, &none);
      }
      m_pressed = false;
      return true;
    case kMouseLeftDoubleClick:
      ResetRotation();
      return true;
    case kMouseRightPress: {
      if (!Holds(m_graphArea, event.point)) return false;
      const int chosen = ChooseFromContextMenu(event);
      if (chosen != 0) OnCommand(chosen);
      return true;
    }
    case kMouseDragStart:
      m_dragAnchorX = event.point.x;
      m_dragAnchorY = event.point.y;
      return true;
    case kMouseDragMove: {
      // -1 in either coordinate marks a missing anchor; the move then sets it and turns nothing.
      if (m_dragAnchorX == -1 || m_dragAnchorY == -1) {
        m_dragAnchorX = event.point.x;
        m_dragAnchorY = event.point.y;
        return false;
      }
      if (!data) return false;
      // Moving right raises the horizontal angle and moving up the vertical one. 100 units make
      // 0.1 radians, about 5.7 degrees.
      const double dh = (event.point.x - m_dragAnchorX) * kDragRadiansPerUnit;
      const double dv = (m_dragAnchorY - event.point.y) * kDragRadiansPerUnit;
      if (std::fabs(dh) < kDragRadiansPerUnit && std::fabs(dv) < kDragRadiansPerUnit) return false;
      double horizontal = data->GetRotationH() + dh;
      double vertical = data->GetRotationV() + dv;
      NormalizeAngle(horizontal);
      NormalizeAngle(vertical);
      SetRotation(horizontal, vertical);
      Broadcast(kGraphMsgFactorSettings, nullptr);
      // The stored angles now include this move, so the anchor follows the pointer; left behind,
      // it would add the whole distance again at each move.
      m_dragAnchorX = event.point.x;
      m_dragAnchorY = event.point.y;
      m_dragged = true;
      return true;
    }
    case kMouseDragEnd:
      // The moves announced only the factor settings; the view change is announced here, when the
      // drag is over.
      Broadcast(kGraphMsgFactorSettings, nullptr);
      Broadcast(kGraphMsgViewChanged, nullptr);
      m_dragged = false;
      return true;
    default:
      return false;
  }
}
