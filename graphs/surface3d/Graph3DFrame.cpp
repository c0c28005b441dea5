// The frame of the 3D graph, drawn straight into the context around the
// graphics: the two back walls of the cube with their grid lines and the
// filled floor, the triangular prism of three mixture components with the
// labels at its corners, and the 3D bars of two categoric factors.
#include "design/object/OoDesign.h"
#include "drawing/dc/DCImp.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/TLine.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/OoFontSpec.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/surface3d/Graph3D.h"
#include "graphs/surface3d/TContourSet3D.h"
#include "graphs/surface3d/TScale3D.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The corners of the triangle of three components in x and y.
constexpr std::array<std::pair<double, double>, 3> kTriangle{{{-1.0, -1.0}, {1.0, -1.0}, {0.0, 1.0}}};
// The widest half-width of a bar.
constexpr double kMaxBarHalfWidth = 0.15000000000000002;

// Point j of the division of p -> q into count - 1 steps, in integers.
OoPoint Division(const OoPoint& p, const OoPoint& q, int j, int count) {
  // The floor of one step keeps the division legal when count is 0 or 1. Multiplying by j before
  // dividing keeps the remainder until the end: from x 10 to 110 with count 5, j = 1 gives 10 +
  // 100 * 1 / 4 = 35. Point 0 is exactly p and point count - 1 is exactly q, so neighbouring
  // divisions meet without a gap.
  const int steps = std::max(count - 1, 1);
  return {p.x + (q.x - p.x) * j / steps, p.y + (q.y - p.y) * j / steps};
}

// Moves the current position of the back end, so a caller must not count on it afterwards.
void Line(DCImp& imp, const OoPoint& a, const OoPoint& b) {
  imp.MoveTo(a.x, a.y);
  imp.LineTo(b.x, b.y);
}

double GridFloor(bool categoric) {
  // Maps the offset preference to a cube height: 0 gives the cube floor at -1, 25 gives -0.5 and
  // 50 gives the middle, 0. Categoric axes ignore the preference and start at the floor.
  return categoric ? -1.0 : GetGraphPrefs().GetDouble(OoGraphPrefs::kVertical3DAxisOffset) / 50.0 - 1.0;
}

}  // namespace

void Graph3D::DrawBack(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetPenWidth(GetDefaultLineWidth());
  imp.SetPenColor(GetForegroundColor());
  const bool categoric = m_axesKind == 10;
  // The prism has its own sequence. The floor is filled first so that the lines stay visible on
  // it, and DrawPrism must come before DrawTriangleEdges because it sets the far, mid and near
  // corners that the edges are chosen by.
  if (IsPrism()) {
    FillTriangleFloor(dc);
    DrawPrism(dc, true);
    DrawTriangleEdges(dc, true);
    DrawVertexLabels(dc, true);
    return;
  }
  // The outline of the two back walls, one path.
  const auto at = [this](int i, int j, double z) { return ProjectGridPoint(i, j, z); };
  // Starts at the bottom of the far corner, goes round one wall, comes down the vertical edge
  // shared by both walls and then goes round the other. The shared edge is therefore drawn once.
  const std::array<OoPoint, 8> walls{at(m_farCornerI, m_farCornerJ, -1.0), at(m_nearCornerI, m_farCornerJ, -1.0),
                                     at(m_nearCornerI, m_farCornerJ, 1.0), at(m_farCornerI, m_farCornerJ, 1.0),
                                     at(m_farCornerI, m_farCornerJ, -1.0), at(m_farCornerI, m_nearCornerJ, -1.0),
                                     at(m_farCornerI, m_nearCornerJ, 1.0), at(m_farCornerI, m_farCornerJ, 1.0)};
  imp.Polyline(walls);
  if (!(categoric && m_seenFromBelow)) FillFloor(dc);
  if (m_axesKind == 7) DrawVertexLabels(dc, true);

  // Past this point m_zScale is used without further checks. The x and y scales may still be null;
  // they then count as having no ticks.
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kShow3DGridLines) || m_axesKind == 7 || !m_zScale) return;
  const double f = GridFloor(categoric);
  // Of the two outer wall ends, e is the one farther right on the screen. The grid runs from the z
  // scale over the far corner f to e, so it relies on the z scale standing at the other, left end.
  const bool eIsA = at(m_nearCornerI, m_farCornerJ, f).x > at(m_farCornerI, m_nearCornerJ, f).x;
  const int ei = eIsA ? m_nearCornerI : m_farCornerI;
  const int ej = eIsA ? m_farCornerJ : m_nearCornerJ;
  // The first wall lies between the z scale and the far corner, the second between the far corner
  // and e. When e differs from the far corner in i, the second wall runs along x and the first
  // along y; otherwise the two counts swap.
  const int firstCount = eIsA ? (m_yScale ? m_yScale->GetTickCount() : 0) : (m_xScale ? m_xScale->GetTickCount() : 0);
  const int secondCount = eIsA ? (m_xScale ? m_xScale->GetTickCount() : 0) : (m_yScale ? m_yScale->GetTickCount() : 0);
  const OoPoint zLow = m_zScale->GetStart();
  const OoPoint zHigh = m_zScale->GetEnd();
  // f is the raised grid floor from GridFloor, so the lines at the far corner and at e start at
  // the height set by the axis offset and not at the bottom of the cube.
  const OoPoint fLow = at(m_farCornerI, m_farCornerJ, f);
  const OoPoint fHigh = at(m_farCornerI, m_farCornerJ, 1.0);
  const OoPoint eLow = at(ei, ej, f);
  const OoPoint eHigh = at(ei, ej, 1.0);
  const int zCount = m_zScale->GetTickCount();
  // One bent line for each z tick: scale, far corner, right end. The three uprights are divided
  // evenly in screen points after projection, with the same index, so the pieces on both walls
  // join at the far corner.
  for (int i = 0; i < zCount; ++i) {
    const std::array<OoPoint, 3> line{Division(zLow, zHigh, i, zCount), Division(fLow, fHigh, i, zCount),
                                      Division(eLow, eHigh, i, zCount)};
    imp.Polyline(line);
  }
  // Uprights of the first wall. The first and last divisions are left out, as they fall on the z
  // scale and on the far corner: a count of 5 draws j = 1, 2 and 3, and a count of 2 or less draws
  // none.
  for (int j = 1; j + 1 < firstCount; ++j)
    Line(imp, Division(zLow, fLow, j, firstCount), Division(zHigh, fHigh, j, firstCount));
  // The same for the second wall, leaving out its ends at the far corner and at e.
  for (int j = 1; j + 1 < secondCount; ++j)
    Line(imp, Division(fLow, eLow, j, secondCount), Division(fHigh, eHigh, j, secondCount));
}

void Graph3D::DrawFront(OoDC& dc) {
  // Other axes kinds have nothing to draw in front. DrawPrism again goes first, since it refreshes
  // the corner fields that DrawTriangleEdges reads.
  if (m_axesKind != 7) return;
  if (IsPrism()) {
    DrawPrism(dc, false);
    DrawTriangleEdges(dc, false);
  }
  DrawVertexLabels(dc, false);
}

void Graph3D::FillFloor(OoDC& dc) {
  // Repeats the test in DrawBack, so the rule also holds for a direct call.
  if (m_axesKind == 10 && m_seenFromBelow) return;
  DCImp& imp = dc.BackEnd();
  const bool zoomed = m_axesKind == 7;
  imp.SetBrushColor(GetColorPrefs().GetColor(zoomed ? OoColorPrefs::kOutsideConstraintsColor
                                                    : OoColorPrefs::k3DContourBackgroundColor));
  // Seen from below, the filled plane is the top of the cube, because that is then the side behind
  // the surface.
  const double z = m_seenFromBelow ? 1.0 : -1.0;
  // The corners go round the square in order; swapping two neighbours would make the polygon cross
  // itself.
  const std::array<OoPoint, 4> floor{ProjectPoint(-1.0, -1.0, z, 1.0), ProjectPoint(-1.0, 1.0, z, 1.0),
                                     ProjectPoint(1.0, 1.0, z, 1.0), ProjectPoint(1.0, -1.0, z, 1.0)};
  imp.Polygon(floor);
}

void Graph3D::FillTriangleFloor(OoDC& dc) {
  // The triangle is filled only as the ground for visible contours; without them the prism stays
  // open.
  if (!m_contourSet || !m_contourSet->IsVisible()) return;
  DCImp& imp = dc.BackEnd();
  imp.SetBrushColor(GetColorPrefs().GetColor(OoColorPrefs::k3DContourBackgroundColor));
  const double z = m_seenFromBelow ? 1.0 : -1.0;
  std::array<OoPoint, 3> floor{};
  for (std::size_t k = 0; k < 3; ++k) floor[k] = ProjectPoint(kTriangle[k].first, kTriangle[k].second, z, 1.0);
  imp.Polygon(floor);
}

void Graph3D::DrawPrism(OoDC& dc, bool back) {
  DCImp& imp = dc.BackEnd();
  const auto corner = [](int k) { return kTriangle[static_cast<std::size_t>(k)]; };
  // The third rotated coordinate serves as depth: a larger value is nearer to the viewer.
  const auto depth = [&](int k, double z) { return Rotate({corner(k).first, corner(k).second, z, 1.0})[2]; };
  const auto at = [&](int k, double z) { return ProjectPoint(corner(k).first, corner(k).second, z, 1.0); };

  // Finds the corners with the least and the greatest depth. With depths -1, 0.2 and 0.8 for
  // corners 0, 1 and 2, far stays 0 and near moves to 1 and then to 2.
  m_prismFar = 0;
  m_prismNear = 0;
  for (int k = 1; k < 3; ++k) {
    if (depth(k, -1.0) < depth(m_prismFar, -1.0)) m_prismFar = k;
    if (depth(k, -1.0) > depth(m_prismNear, -1.0)) m_prismNear = k;
  }
  int others[2];
  int m = 0;
  for (int k = 0; k < 3; ++k)
    if (k != m_prismFar) others[m++] = k;
  // Of the two corners other than the far one, the one with the smaller depth: 1 in the example
  // above.
  m_prismMid = depth(others[0], -1.0) <= depth(others[1], -1.0) ? others[0] : others[1];

  // The same height as GridFloor gives for numeric axes; the two formulas must stay equal for the
  // prism and the cube to start their grids alike.
  const double l = GetGraphPrefs().GetDouble(OoGraphPrefs::kVertical3DAxisOffset) / 50.0 - 1.0;
  // Compares screen x only. The range is normalized because the far corner may project to the
  // right of the mid one. A near corner outside it means that the wall from far to near is treated
  // as a back wall too and gets grid lines; inside it, only the wall from far to mid does.
  const OoFloatRange span(at(m_prismFar, l).x, at(m_prismMid, l).x);
  m_prismNearOutside = span.Normalized().Locate(at(m_prismNear, l).x) != 1;

  // The near vertical edge lies in front when it points, from its farther
  // end, the same way as the floor edges from the near corner.
  const double bottomDepth = depth(m_prismNear, -1.0);
  const double topDepth = depth(m_prismNear, 1.0);
  // The end of the near edge with the smaller depth, from which all directions below are measured.
  const double farZ = topDepth < bottomDepth ? 1.0 : -1.0;
  const OoPoint farEnd = at(m_prismNear, farZ);
  const OoPoint nearEnd = at(m_prismNear, -farZ);
  const auto unit = [](const OoPoint& from, const OoPoint& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    // An edge seen end-on projects to a single point; the zero vector avoids dividing by zero and
    // makes the later products 0, which does not count as in front.
    return length > 0.0 ? std::pair{dx / length, dy / length} : std::pair{0.0, 0.0};
  };
  const auto edge = unit(farEnd, nearEnd);
  bool nearInFront = false;
  for (int k = 0; k < 3; ++k) {
    if (k == m_prismNear) continue;
    const auto side = unit(at(m_prismNear, farZ), at(k, farZ));
    // A positive product means an angle below 90 degrees on the screen. An edge of (0, -1) and a
    // side of (0.6, -0.8) give 0.8, and one such side is enough.
    if (edge.first * side.first + edge.second * side.second > 0.0) nearInFront = true;
  }

  if (back) {
    // The near upright is held back for the front pass when it lies in front of the surface. Both
    // passes work out nearInFront afresh from the same view, so the upright is drawn in exactly
    // one of them.
    for (int k = 0; k < 3; ++k)
      if (k != m_prismNear || !nearInFront) Line(imp, at(k, 1.0), at(k, -1.0));
    if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShow3DGridLines) && m_zScale) {
      const int count = m_zScale->GetTickCount();
      for (int j = 0; j + 1 < count; ++j) {
        // Here the heights are divided in cube units before projection, unlike the cube walls.
        // With l = -0.5, count 4 and j = 1 the height is 1 / 3 * 1.5 - 0.5 = 0. The cast keeps j /
        // steps from becoming an integer division, and the loop ends before the top, at height 1.
        const double height = static_cast<double>(j) / std::max(count - 1, 1) * (1.0 - l) + l;
        for (int k = 0; k < 3; ++k) {
          if (k == m_prismFar || (k == m_prismNear && !m_prismNearOutside)) continue;
          Line(imp, at(m_prismFar, height), at(k, height));
        }
      }
      for (int k = 0; k < 3; ++k) {
        if (k == m_prismFar || (k == m_prismNear && !m_prismNearOutside)) continue;
        // The uprights of the walls use the z tick count as well, since the prism takes no count
        // from the x and y scales. Both ends are left out because they lie on the edges of the
        // prism.
        for (int j = 1; j + 1 < count; ++j)
          Line(imp, Division(at(m_prismFar, l), at(k, l), j, count),
               Division(at(m_prismFar, 1.0), at(k, 1.0), j, count));
      }
    }
  } else if (nearInFront) {
    Line(imp, at(m_prismNear, 1.0), at(m_prismNear, -1.0));
  }
}

void Graph3D::DrawTriangleEdges(OoDC& dc, bool back) {
  DCImp& imp = dc.BackEnd();
  // The opposite plane to the one FillTriangleFloor fills.
  const double z = m_seenFromBelow ? -1.0 : 1.0;
  const auto at = [&](int k) {
    return ProjectPoint(kTriangle[static_cast<std::size_t>(k)].first, kTriangle[static_cast<std::size_t>(k)].second, z,
                        1.0);
  };
  // Of the three edges, near to mid belongs to the back pass and far to mid to the front pass.
  // Near to far goes to exactly one of them, by m_prismNearOutside. The corners must already have
  // been set by DrawPrism.
  if (back) {
    Line(imp, at(m_prismNear), at(m_prismMid));
    if (!m_prismNearOutside) Line(imp, at(m_prismNear), at(m_prismFar));
  } else {
    Line(imp, at(m_prismFar), at(m_prismMid));
    if (m_prismNearOutside) Line(imp, at(m_prismFar), at(m_prismNear));
  }
}

void Graph3D::BuildVertexLabels() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const bool zoomed = s.customTriangleView;
  // Gives the factor letter with its range end in brackets, such as "A (30)". A slot without a
  // factor gives an empty text and is not skipped, so texts and points keep the same indices.
  const auto text = [&](int slot, bool high) {
    const int f = s.GetAxisFactor(slot);
    if (f < 0) return std::string();
    OoAxisSettings record;
    data->GetAxisSettings(record, f);
    std::string value;
    FormatByFilter(MakeFormatFilter(record.GetFilterFormat()), value,
                   high ? s.GetRangeHigh(static_cast<std::size_t>(f)) : s.GetRangeLow(static_cast<std::size_t>(f)));
    return FactorLetterToString(FactorLetterFromIndex(f)) + " (" + value + ")";
  };
  // In pairs for slots 0, 1 and 2, high end first. The high label stands just outside a corner of
  // the triangle, the low one outside the middle of the opposite side: for corner (-1, -1) that
  // middle is (0.5, 0), moved out to (0.58, 0.05). In the zoomed view the low labels of slots 1
  // and 2 go to corners of the square.
  m_vertexLabelPoints = {
      {0.0, 1.1, -1.0, 1.0},   {0.0, -1.1, -1.0, 1.0},
      {-1.1, -1.1, -1.0, 1.0}, zoomed ? Vector{1.1, 1.1, -1.0, 1.0} : Vector{0.58, 0.05, -1.0, 1.0},
      {1.1, -1.1, -1.0, 1.0},  zoomed ? Vector{-1.1, 1.1, -1.0, 1.0} : Vector{-0.58, 0.05, -1.0, 1.0}};
  m_vertexLabelTexts.clear();
  // This order must match the points above, because the two lists are joined by index alone.
  for (const auto& [slot, high] : {std::pair{0, true}, {0, false}, {1, true}, {1, false}, {2, true}, {2, false}})
    m_vertexLabelTexts.push_back(text(slot, high));
  m_vertexLabelCentre = {0.0, 0.0, -1.0, 1.0};
}

void Graph3D::DrawVertexLabels(OoDC& dc, bool back) {
  if (m_vertexLabelPoints.empty()) return;
  OoFontSpec font = GetLabelFont();
  font.SetFace("Arial");
  font.SetCharHeight(GetLabelFont().GetCharHeight() * 300 / 16);
  dc.SetFont(font);
  dc.BackEnd().SetTextColor(GetForegroundColor());
  const OoPoint centre = ProjectPoint(m_vertexLabelCentre);
  for (std::size_t k = 0; k < m_vertexLabelPoints.size() && k < m_vertexLabelTexts.size(); ++k) {
    // The sign of the depth assigns a label to one pass: negative to the back, zero and above to
    // the front.
    const bool behind = Rotate(m_vertexLabelPoints[k])[2] < 0.0;
    if (behind != back) continue;
    const OoPoint at = ProjectPoint(m_vertexLabelPoints[k]);
    // Makes the text grow away from the centre of the floor. With the centre at x 400, a label at
    // 520 is left aligned and runs to the right from there, off the figure.
    dc.SetTextAlign(centre.x < at.x ? kAlignLeft : kAlignRight, centre.y < at.y ? kAlignTop : kAlignBottom);
    dc.TextOut(m_vertexLabelTexts[k], at);
  }
}

void Graph3D::DrawBars(OoDC& dc) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const int f0 = s.GetAxisFactor(0);
  const int f1 = s.GetAxisFactor(1);
  const int a = LevelCountOf(f0);
  const int b = LevelCountOf(f1);
  // Must come before the loops: the factor indices are used as subscripts there, and a and b as
  // divisors and level counts.
  if (a < 1 || b < 1 || f0 < 0 || f1 < 0) return;
  DCImp& imp = dc.BackEnd();
  // Half the width of a bar in x: 2 levels would give 0.25 and are cut to 0.15, 5 levels give 0.1.
  // The bar centres are then 0.4 apart for a width of 0.2, so neighbours do not touch.
  const double g = std::min(1.0 / (2.0 * a), kMaxBarHalfWidth);
  const double h = std::min(1.0 / (2.0 * b), kMaxBarHalfWidth);
  std::vector<int> is;
  std::vector<int> js;
  // Levels are taken from the far corner towards the viewer, so that nearer bars paint over those
  // behind. With 3 levels and a far corner index other than 0 the order is 2, 1, 0.
  for (int i = 0; i < a; ++i) is.push_back(m_farCornerI != 0 ? a - 1 - i : i);
  for (int j = 0; j < b; ++j) js.push_back(m_farCornerJ != 0 ? b - 1 - j : j);
  for (const int i : is)
    for (const int j : js) {
      // Works on a copy, so factors that are not on an axis keep their set level and the settings
      // stay unchanged.
      OoFloatArray point = s.levels;
      point[static_cast<std::size_t>(f0)] = i;
      point[static_cast<std::size_t>(f1)] = j;
      const double top = HeightOf(m_responseFunction->Evaluate(point), true);
      // A factor of a single level has its bars in the middle.
      const double x0 = (a > 1 ? 1.6 * i / (a - 1) - 0.8 : 0.0) - g;
      // Bar centres spread evenly from -0.8 to 0.8: with 3 levels, j = 1 gives 1.6 * 1 / 2 - 0.8 =
      // 0, and a half-width of 0.15 makes the bar run from -0.15 to 0.15. A single level is
      // handled apart because b - 1 would be a zero divisor.
      const double y0 = (b > 1 ? 1.6 * j / (b - 1) - 0.8 : 0.0) - h;
      const double x1 = x0 + 2.0 * g;
      const double y1 = y0 + 2.0 * h;
      // Corners 0 to 3 go round the top and 4 to 7 round the bottom, with k + 4 directly below k.
      // The faces and edges below depend on this numbering.
      const std::array<OoPoint, 8> c{ProjectPoint(x0, y0, top, 1.0),  ProjectPoint(x1, y0, top, 1.0),
                                     ProjectPoint(x1, y1, top, 1.0),  ProjectPoint(x0, y1, top, 1.0),
                                     ProjectPoint(x0, y0, -1.0, 1.0), ProjectPoint(x1, y0, -1.0, 1.0),
                                     ProjectPoint(x1, y1, -1.0, 1.0), ProjectPoint(x0, y1, -1.0, 1.0)};
      // The colour follows the level of the second axis factor, so a row of bars along x shares
      // one colour.
      imp.SetBrushColor(GetGraphColor(j, true));
      // The side faces x = x0, y = y0, x = x1, y = y1, left to right by their mean X.
      std::vector<std::array<OoPoint, 4>> sides{
          {c[0], c[3], c[7], c[4]}, {c[0], c[1], c[5], c[4]}, {c[1], c[2], c[6], c[5]}, {c[3], c[2], c[6], c[7]}};
      // Later faces paint over earlier ones. Sums order the faces just as means would, and the
      // stable sort keeps the listed order for equal sums.
      std::stable_sort(sides.begin(), sides.end(), [](const auto& p, const auto& q) {
        return p[0].x + p[1].x + p[2].x + p[3].x < q[0].x + q[1].x + q[2].x + q[3].x;
      });
      for (const auto& side : sides) imp.Polygon(side);
      const std::array<OoPoint, 4> lid{c[0], c[1], c[2], c[3]};
      // The lid comes after the sides, so it covers them where they overlap on the screen.
      imp.Polygon(lid);
      // The twelve edges: the top ring, the bottom ring and the four uprights, drawn after the
      // faces so that no fill of this bar hides them.
      for (const auto& [p, q] :
           {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {1, 5}, {2, 6}, {3, 7}}) {
        TLine edge(c[static_cast<std::size_t>(p)], c[static_cast<std::size_t>(q)], OoColor(0, 0, 0));
        edge.Draw(dc);
      }
    }
  // The edges were drawn in black on the same context, so the foreground pen is set again for
  // whatever is drawn next.
  imp.SetPenColor(GetForegroundColor());
}
