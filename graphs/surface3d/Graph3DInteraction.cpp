// The pointer on the 3D graph: the prediction read-out under it, the view
// angles in the status bar off the surface, the context menu with its point
// highlighting, the default rotation and the flags added at the pointer.
#include "design/object/OoDesign.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/PointData.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "foundation/text/StatusText.h"
#include "foundation/text/StringUtils.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/surface3d/Graph3D.h"
#include "graphs/surface3d/TContourSet3D.h"
#include "graphs/surface3d/TMesh.h"
#include "graphs/surface3d/TScale3D.h"
#include "model/functions/OoCompModelStdError.h"

#include <algorithm>
#include <cmath>

namespace {

// The rows of a read-out: the shown value and the axis factors.
constexpr int kValueRow = 0;
constexpr int kAxisFactorRow = 12;
// Indexed by axis slot, so its length must match the four slots that AddFlagInfoLines goes
// through.
constexpr const char* kAxisNames[4] = {"X1", "X2", "X3", "X4"};
// Colour ids up to this one, read unsigned, are series, not design points.
constexpr unsigned kLastSeriesColorId = 6;
// The cursors of the pointer: over the surface and beside it.
constexpr int kCursorOverSurface = kCursorProgram3;
constexpr int kCursorBeside = kCursorProgram1;

bool Holds(const OoRect& box, const OoPoint& p) {
  // The right and bottom borders are excluded: a box from 10 to 20 holds 10 and 19 but not 20, so
  // boxes that touch do not both claim a point.
  return box.left <= p.x && p.x < box.right && box.top <= p.y && p.y < box.bottom;
}

// Inside or on a convex polygon of either orientation (closed or open).
bool InsideOrOnConvex(const std::vector<OoPoint>& polygon, const OoPoint& p) {
  // Fewer than three points enclose no area.
  if (polygon.size() < 3) return false;
  bool positive = false;
  bool negative = false;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const OoPoint& a = polygon[k];
    // The modulo joins the last point to the first. If the polygon is already closed, that edge
    // has no length and is skipped below.
    const OoPoint& b = polygon[(k + 1) % polygon.size()];
    if (a == b) continue;
    // The sign tells on which side of the edge p lies; the products are formed in 64 bits so that
    // large coordinates do not overflow them.
    const long long cross =
        static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(b.y - a.y) * (p.x - a.x);
    if (cross > 0) positive = true;
    if (cross < 0) negative = true;
  }
  // For the square (0, 0) to (10, 10), point (5, 5) gives positive values throughout and is
  // inside. Point (15, 5) gives 50 on the first edge and -50 on the second, so it is outside. A
  // zero, on an edge line, sets neither flag.
  return !(positive && negative);
}

double Clamped(double value, const OoFloatRange& range) {
  // std::clamp needs low <= high, which a reversed axis would break. With a range from 80 to 20, a
  // value of 90 becomes 80.
  const OoFloatRange r = range.Normalized();
  return std::clamp(value, r.low, r.high);
}

}  // namespace

// ---------------------------------------------------------------- read-out

bool Graph3D::AxisValuesAt(const OoPoint& point, double& x, double& y) const {
  // On false, x and y are left as they were. On true, both scales exist, which GetPointInfo relies
  // on.
  if (!m_xScale || !m_yScale) return false;
  std::pair<int, int> cell{0, 0};
  // A point on a mesh cell takes its values from the surface itself. Elsewhere the two scales are
  // solved for the point, each with the help of the other; those values can lie outside the axis
  // ranges.
  if (m_mesh && m_mesh->FindCellAt(point, cell)) {
    std::tie(x, y) = m_mesh->GetFactorValuesAt(point, cell, m_xScale, m_yScale);
  } else {
    x = m_xScale->ValueAtPoint(point, *m_yScale);
    y = m_yScale->ValueAtPoint(point, *m_xScale);
  }
  return true;
}

void Graph3D::AddFlagInfoLines(const OoFloatArray& point, const std::shared_ptr<OoFlagInfo>& record) {
  if (!record) return;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const bool categoricAxes = m_axesKind == 3 || m_axesKind == 10;
  for (int slot = 0; slot < 4; ++slot) {
    const int f = s.GetAxisFactor(slot);
    // A slot without a factor, or with one beyond the point, gets no row; the other slots keep
    // their own column.
    if (f < 0 || static_cast<std::size_t>(f) >= point.size()) continue;
    double value = point[static_cast<std::size_t>(f)];
    if (categoricAxes && s.kinds.size() > static_cast<std::size_t>(f) && s.kinds[static_cast<std::size_t>(f)] == 0) {
      // The nearest level index, half up; never past the last level.
      const int levels = LevelCountOf(f);
      // With 3 levels, 1.5 becomes 2, while 2.6 becomes 3 and is then brought back to 2. Only
      // factors whose kind is 0 are snapped; others on the same axes keep their value.
      value = std::trunc(value + 0.5);
      if (levels > 0 && value >= levels) value = levels - 1;
    }
    OoAxisSettings axis;
    data->GetAxisSettings(axis, f);
    record->SetRow(kAxisFactorRow, slot, kAxisNames[slot], value, axis.filter);
  }
}

void Graph3D::GetPointInfo(const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  double x = 0.0;
  double y = 0.0;
  // Each early return leaves before the broadcast, so listeners get no message for such a point.
  if (!AxisValuesAt(point, x, y)) return;
  // Beside the surface the read-out shows the nearest value in range and does not extrapolate the
  // model.
  x = Clamped(x, m_xScale->GetRange());
  y = Clamped(y, m_yScale->GetRange());
  OoFloatArray factors;
  if (!data->GetFactorSettings().PointFromPlot(factors, x, y, kDefaultUnits)) return;
  // An invalid factor value would make the prediction meaningless, so the point is dropped before
  // the response function is evaluated.
  if (factors.empty() || factors.CountInvalid() > 0) return;

  const std::shared_ptr<OoFlagInfo> record = MakeSharedFlagInfo();
  AddFlagInfoLines(factors, record);
  std::string label = "Prediction";
  // When the graph shows the standard error, the label names its kind; without an error function
  // the plain "SE" is used.
  if (data->GetResponseKind() == kShowStdError) {
    const OoCompModelStdError* error = data->GetStdErrorFunction().get();
    label = (error ? error->GetErrorKindText() : std::string("SE")) + " Mean";
  }
  record->SetRow(kValueRow, 0, label, m_responseFunction->Evaluate(factors), data->GetAxisFormat(-1, true));

  OoRect client{};
  if (OoGraphHolder* holder = GetHolder()) holder->GetClientRect(client);
  // The text is prepared before the broadcast. The client rectangle stays all zero when the graph
  // has no holder.
  PointData(record).UpdateText(client);
  // Listeners receive a bare pointer to a record held by this function, so they must not keep it
  // after the call.
  Broadcast(kGraphMsgPointInfo, record.get());
}

bool Graph3D::IsOverFloor(const OoPoint& point) const {
  // With constraints, the floor is the projected outline of the allowed region, so the test works
  // in screen points. Without a polygon or an outline the whole plot area counts.
  if (m_grid && !m_grid->GetConstraintPolygon().empty() && m_constraintOutline) {
    std::vector<OoPoint> outline;
    for (const OoVertex3D& v : m_constraintOutline->GetVertices()) outline.push_back(v.projected);
    return InsideOrOnConvex(outline, point);
  }
  return IsInPlotArea(point);
}

bool Graph3D::OnMouseMove(const OoPoint& point) {
  // Runs before the model check, so hovering is handled even when there is no model data.
  const bool hovered = HoverGraphics(point);
  if (!GetModelData()) return false;
  const bool inside = IsOverFloor(point);
  // A negative x is taken as the pointer being off the graph: cursor and status are reset, and no
  // read-out is made.
  if (point.x < 0) {
    SetGraphCursor(kCursorArrow);
    ClearStatus();
    return true;
  }
  std::pair<int, int> cell{0, 0};
  // The mesh is asked as well because parts of the surface can project outside the floor. Only a
  // point that misses both shows the view angles.
  if (!inside && !(m_mesh && m_mesh->FindCellAt(point, cell))) {
    // A hovered graphic keeps the cursor it has.
    if (!hovered) SetGraphCursor(kCursorBeside);
    ClearStatus();
    const std::shared_ptr<OoModelGraphData>& data = GetModelData();
    SetStatusText(FormatString("horz: %d  vert: %d", data->GetRotationHDegrees(), data->GetRotationVDegrees()));
    return true;
  }
  SetGraphCursor(kCursorOverSurface);
  GetPointInfo(point);
  return true;
}

// ---------------------------------------------------------------- flags

std::shared_ptr<OoFlagInfo> Graph3D::AddFlagAt(const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  double x = 0.0;
  double y = 0.0;
  // Unlike the read-out, the values are not clamped to the axis ranges here.
  if (!AxisValuesAt(point, x, y)) return nullptr;
  OoFloatArray factors;
  if (!data->GetFactorSettings().PointFromPlot(factors, x, y, kDefaultUnits) || factors.empty()) return nullptr;
  std::shared_ptr<OoFlagInfo> record = MakeSharedFlagInfo();
  // Assigns only the array part of the record, the factor values; the flag's other fields keep
  // what MakeSharedFlagInfo gave them.
  static_cast<OoFloatArray&>(*record) = factors;
  record->smallSize = true;
  record->isNew = false;
  // The model's list shares ownership of the record, so a later change through the returned
  // pointer also shows there.
  data->GetWritableFlags().push_back(record);
  AddFlag3D(record);
  HandPointsToMesh();
  return record;
}

// ---------------------------------------------------------------- menu and commands

void Graph3D::AddPointMenuItems3D(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoDesign* design = data->GetDesign();
  const OoZRArray<int>& standardOrders = data->GetGraphRuns();
  int count = 0;
  bool anyHighlighted = false;
  bool anyPlain = false;
  // Numbers the design points alone, as an index into the graph runs. With kinds 2, 9 and 9, the
  // points at 1 and 2 become runs 0 and 1.
  int run = 0;
  for (int i = 0; i < m_points.GetPointCount(); ++i) {
    // Read unsigned, a negative kind becomes very large and so counts as a design point.
    if (static_cast<unsigned>(m_points.GetPointKind(i)) <= kLastSeriesColorId) continue;
    // Counted before the hit test; counting only the points hit would shift the runs of those that
    // follow.
    const int k = run++;
    if (!Holds(m_points.GetPointBox(i), point)) continue;
    ++count;
    const int order =
        static_cast<std::size_t>(k) < standardOrders.size() ? standardOrders[static_cast<std::size_t>(k)] : -1;
    // A point without a design or a known run counts as plain. Both flags can be set when several
    // points overlap under the pointer.
    if (design && order >= 0 && design->IsRunHighlighted(order, -1))
      anyHighlighted = true;
    else
      anyPlain = true;
  }
  if (count == 0) return;
  AddPointHighlightItems(texts, ids, count, anyHighlighted, anyPlain);
}

void Graph3D::SetPointsHighlight(int command, const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoDesign* design = data->GetDesign();
  const OoZRArray<int>& standardOrders = data->GetGraphRuns();
  int run = 0;
  for (int i = 0; i < m_points.GetPointCount(); ++i) {
    // This walk must number the points just as AddPointMenuItems3D does, or the command would
    // change other runs than the menu described.
    if (static_cast<unsigned>(m_points.GetPointKind(i)) <= kLastSeriesColorId) continue;
    const int k = run++;
    if (!design || !Holds(m_points.GetPointBox(i), point)) continue;
    const int order =
        static_cast<std::size_t>(k) < standardOrders.size() ? standardOrders[static_cast<std::size_t>(k)] : -1;
    // The order is checked against the run count before writing. Any command other than the
    // highlight one clears the mark.
    if (order >= 0 && order < design->GetRunCount())
      design->SetRunHighlighted(order, command == kCommandHighlightPoints);
  }
  // Sent once after the loop, and also when no run was changed.
  Broadcast(kGraphMsgViewChanged, nullptr);
}

void Graph3D::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  // Kept for OnCommand, which receives only the command id and needs the place where the menu was
  // opened.
  m_menuPoint = point;
  AddPointMenuItems3D(texts, ids, point);
  OoGraph::BuildContextMenu(texts, ids, point);
  // Texts and ids are parallel lists, so each text needs its id pushed along with it.
  texts.emplace_back("Default rotation");
  ids.push_back(kCommandDefaultRotation);
  std::pair<int, int> cell{0, 0};
  // Only the hit matters here, the cell found is not used. Without a mesh the item is not offered.
  if (m_mesh && (m_mesh->FindCellAt(point, cell) || IsInPlotArea(point))) {
    texts.emplace_back("Add flag");
    ids.push_back(kCommandAddFlag);
  }
}

bool Graph3D::OnCommand(int command) {
  // The base class sees every command first, including those handled below; its answer counts only
  // for the ones not listed here.
  const bool handled = OoGraph::OnCommand(command);
  switch (command) {
    case kCommandDefaultRotation:
      ResetRotation();
      return true;
    case kCommandAddFlag:
      // If the point has no valid factor values, AddFlagAt adds nothing, and the command still
      // counts as handled.
      AddFlagAt(m_menuPoint);
      return true;
    case kCommandClearPoints:
    case kCommandHighlightPoints:
      SetPointsHighlight(command, m_menuPoint);
      return true;
    default:
      return handled;
  }
}
