/*
 * Lays 2D contour lines and a region polygon on a horizontal plane of the cube and paints them.
 * Setting the content converts plot-square points to cube coordinates once; Project then caches a
 * logical point in the vertices, and Draw reads only those cached points. A changed plane or a
 * turned view therefore shows only after Project has run again.
 */
#include "graphs/surface3d/TContourSet3D.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/TPolyLine.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/surface3d/OoSurfaceProjector.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kGraduated = 3;
constexpr int kBanded = 4;

// The plane replaces the vertex's own z, so moving the plane needs no new vertices.
OoPoint Projected(const OoSurfaceProjector* projector, const OoVertex3D& v, double plane) {
  return projector != nullptr ? projector->ProjectPoint(v.x, v.y, plane, v.w) : OoPoint{0, 0};
}

// The ramp fraction of a level: (e - lo) / (hi - lo) held to 0..1; 0 for a
// range of no width.
double LevelFraction(double e, const OoFloatRange& range) {
  const double width = range.high - range.low;
  if (!(width != 0.0)) return 0.0;
  const double f = (e - range.low) / width;
  // Written as a negation so that a NaN fraction also gives 0. For the range 20 to 70 a level of
  // 45 gives 25 / 50 = 0.5.
  if (!(f > 0.0)) return 0.0;
  return std::min(f, 1.0);
}

}  // namespace

// Plot y grows downward, so the division by -5000 flips it: the point (7500, 2500) becomes x =
// 0.5, y = 0.5.
OoVertex3D CubeVertex(const OoPoint& point, double z) {
  OoVertex3D v;
  v.x = (point.x - 5000) / 5000.0;
  v.y = (point.y - 5000) / -5000.0;
  v.z = z;
  v.w = 1.0;
  return v;
}

// ------------------------------------------------------------------ contours

void TContourSet3D::SetContours(const TContourSet& set) {
  m_levels.clear();
  SetColor(GetColorPrefs().GetColor(OoColorPrefs::kContourColor));
  SetVisible(true);
  // The levels are already cleared, so the RefreshDetail set off here returns from Project at
  // once. The real projection comes at the end, with fast drawing off and every vertex in use.
  TGraphic3D::EndFastDraw();
  for (const std::shared_ptr<TContour>& contour : set.GetContours()) {
    Level level;
    level.value = contour->GetLevel();
    for (const std::shared_ptr<TPolyLine>& line : contour->GetPolylines()) {
      std::vector<OoVertex3D> vertices;
      for (const OoPoint& p : line->GetPoints()) vertices.push_back(CubeVertex(p, -1.0));
      level.polylines.push_back(std::move(vertices));
    }
    m_levels.push_back(std::move(level));
  }
  Project();
}

void TContourSet3D::Project() {
  if (!IsVisible() || m_levels.empty()) return;
  const OoSurfaceProjector* projector = GetProjector();
  const std::size_t step = static_cast<std::size_t>(Step());
  for (Level& level : m_levels)
    for (std::vector<OoVertex3D>& line : level.polylines) {
      if (line.empty()) continue;
      for (std::size_t i = 0; i < line.size(); i += step) line[i].projected = Projected(projector, line[i], m_plane);
      // With 10 vertices and a step of 4 the loop covers 0, 4 and 8; vertex 9 is added here so
      // that the line keeps its end.
      line.back().projected = Projected(projector, line.back(), m_plane);
    }
}

void TContourSet3D::Draw(OoDC& dc) {
  if (!IsVisible()) return;
  const int type = GetGraphPrefs().GetSurfaceTypeIndex();
  const std::size_t step = static_cast<std::size_t>(Step());
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(GetColor());
  const auto* graph = dynamic_cast<const OoGraph*>(GetGraph());
  const std::shared_ptr<OoModelGraphData> data = graph != nullptr ? graph->GetGraphData() : nullptr;
  const std::size_t count = m_levels.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (data && (type == kGraduated || type == kBanded)) {
      const OoFloatRange range = data->GetDefaultResponseRange();
      double e = m_levels[i].value;
      // An inner band takes the middle between its level and the next: levels 10, 20, 30 are
      // coloured as 10, 25, 30.
      if (type == kBanded && i > 0 && i + 1 < count) e = (m_levels[i].value + m_levels[i + 1].value) / 2;
      imp.SetPenColor(RampColor(LevelFraction(e, range)));
    }
    for (const std::vector<OoVertex3D>& line : m_levels[i].polylines) {
      if (line.empty()) continue;
      dc.MoveTo(line[0].projected);
      // The step must match the one in Project, because the vertices in between may still hold the
      // projection of an earlier view.
      for (std::size_t k = step; k < line.size(); k += step) dc.LineTo(line[k].projected);
      dc.LineTo(line.back().projected);
    }
  }
  // Leaves the pen in the graphic's colour instead of the last ramp colour.
  imp.SetPenColor(GetColor());
}

// ------------------------------------------------------------------ region

void TConstraintPoly3D::SetPolygon(const OoZRArray<OoPoint>& polygon) {
  m_vertices.clear();
  for (const OoPoint& p : polygon) m_vertices.push_back(CubeVertex(p, m_plane));
  Project();
}

// Every vertex is projected each time, whatever the visible and fast flags say, unlike the contour
// lines.
void TConstraintPoly3D::Project() {
  const OoSurfaceProjector* projector = GetProjector();
  for (OoVertex3D& v : m_vertices) v.projected = Projected(projector, v, m_plane);
}

void TConstraintPoly3D::Draw(OoDC& dc) {
  if (m_vertices.empty()) return;
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(GetColor());
  std::vector<OoPoint> points;
  points.reserve(m_vertices.size());
  for (const OoVertex3D& v : m_vertices) points.push_back(v.projected);
  dc.MoveTo(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) dc.LineTo(points[i]);
  imp.SetBrushColor(GetColorPrefs().GetColor(OoColorPrefs::k3DContourBackgroundColor));
  imp.Polygon(points);
}
