// The mouse, context menu, commands and point information of the diagnostic
// graphs. Run state lives in the design (highlight, comment); the press
// point and the dragging flag live in the graph data. A change is announced
// with "view changed" (1001), after which the diagnostics view makes the
// graph anew.
#include "graphs/diagnostic/OoDiagnosticGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoMouseEvent.h"
#include "drawing/elements/PointData.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFormatFilter.h"
#include "drawing/elements/TLine.h"
#include "foundation/text/StatusText.h"
#include "graphs/diagnostic/DiagnosticGraphKinds.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/xy/OoPointGroup.h"

#include <algorithm>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kCommandAddComment = 32825;
constexpr int kCommandEditComment = 32826;
constexpr int kDashedLine = 1;
// Flag row kinds of the predicted-versus-actual point information.
constexpr int kPredictionRow = 0;
constexpr int kActualRow = 12;
// The graph text elements of the axis titles.
constexpr int kXAxisTitleElement = 3;
constexpr int kYAxisTitleElement = 5;
constexpr int kCategoricFactorType = 0;

// Left and top inclusive, right and bottom exclusive.
bool InRect(const OoRect& rect, const OoPoint& point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Touching edges count here, unlike in InRect: a box ending at x = 20 overlaps a band starting at
// x = 20. A perfectly horizontal or vertical drag, whose band has no height or width, can
// therefore still cross a point.
bool Overlaps(const OoRect& a, const OoRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Equal edges count as contained, so a rectangle contains itself.
bool ContainsWhole(const OoRect& outer, const OoRect& inner) {
  return outer.left <= inner.left && outer.right >= inner.right && outer.top <= inner.top &&
         outer.bottom >= inner.bottom;
}

// The click lives on the stack and the message carries its address, so a listener must copy what
// it needs before returning. An index of -1 reports a press that hit no point.
void BroadcastPoint(LBroadcaster& graph, int index) {
  OoPointClick click;
  click.index = index;
  graph.Broadcast(kGraphMsgPointClicked, &click);
}

}  // namespace

// The result is in ascending point index. GetPointInfo searches it with upper_bound and
// EditRunComment takes its front, so that order must stay. Points with an empty box are left out.
std::vector<int> OoDiagnosticGraph::PointsUnder(const OoPoint& point) const {
  std::vector<int> found;
  const std::shared_ptr<OoPointGroup>& points = GetPointGroup();
  if (!points) return found;
  for (int i = 0; i < points->GetPointCount(); ++i) {
    const OoRect box = points->GetPointBox(i);
    if (!box.IsEmpty() && InRect(box, point)) found.push_back(i);
  }
  return found;
}

// The base graph gets each event first; the cases below handle only what it declines. A band
// selection runs press, drag move, release: the press point starts it, the first drag move inside
// the rules sets the dragging flag, and the release acts only when that flag is set.
bool OoDiagnosticGraph::OnMouseEvent(const OoMouseEvent& event) {
  OoDiagGraphData* data = m_data.get();
  // Recorded before the base class sees the event, because the base may consume the press and
  // return early; later drag moves test this point against the plot area.
  if (event.kind == kMouseLeftPress && data) data->pressPoint = event.point;
  if (XYGraph::OnMouseEvent(event)) {
    // Once the base has taken an event other than a drag move, a band in progress is over, so a
    // following release must not toggle runs.
    if (data && event.kind != kMouseDragMove) data->dragging = false;
    return true;
  }
  if (!data) return false;
  const OoRect plot = GetPlotArea();
  const bool boxCox = data->GetShownGraphType() == kDiagBoxCox;
  const bool pressInPlot = InRect(plot, data->pressPoint);
  switch (event.kind) {
    case kMouseLeftPress:
      // A press outside the plot, such as on an axis, is declined, and pressInPlot then also
      // blocks the drag moves and the release that follow it.
      if (!pressInPlot) return false;
      data->dragging = false;
      BroadcastPoint(*this, -1);
      return true;
    case kMouseLeftRelease:
      if (!data->dragging || !pressInPlot || boxCox) return false;
      // The two corners are sorted because a drag may go in any direction: from (80, 60) to (30,
      // 90) the band is left 30, top 60, right 80, bottom 90.
      ToggleRunsCrossing(
          OoRect{std::min(data->pressPoint.x, event.point.x), std::min(data->pressPoint.y, event.point.y),
                 std::max(data->pressPoint.x, event.point.x), std::max(data->pressPoint.y, event.point.y)});
      Broadcast(kGraphMsgViewChanged, nullptr);
      data->dragging = false;
      // With the press point moved to (-1, -1), pressInPlot fails for a plot area without negative
      // coordinates, so stray drag moves draw nothing until the next press.
      data->pressPoint = OoPoint{-1, -1};
      return true;
    case kMouseLeftDoubleClick: {
      OoPoint first;
      OoPoint second;
      // Only a graph that has a guide line goes further. Setting both stored ends to the same
      // point brings them into the state in which NormalResidualsGraph fits its line anew, which
      // drops a rotated position.
      if (!GetGuideLineEnds(first, second)) return false;
      data->guideEnd1 = OoPoint{0, 0};
      data->guideEnd2 = OoPoint{0, 0};
      Broadcast(kGraphMsgViewChanged, nullptr);
      return true;
    }
    case kMouseRightPress: {
      // The press point belongs to the left button, so this case tests the position of the event
      // itself.
      if (data->dragging || !InRect(plot, event.point)) return false;
      const int chosen = ChooseFromContextMenu(event);
      // The position is handed over explicitly, so the command acts on the points under this very
      // press; 0 means that nothing was chosen.
      if (chosen != 0) OnCommand(chosen, event.point);
      return true;
    }
    case kMouseDragMove: {
      if (boxCox || !pressInPlot) return false;
      OoPoint current = event.point;
      // The band stops at the plot edge even when the mouse leaves the plot; only the drawn corner
      // is clamped, not the point of the event.
      ClampPointToRect(plot, current);
      DrawRubberBand(current, data->pressPoint);
      data->dragging = true;
      return true;
    }
    default:
      return false;
  }
}

// Each line is reset after its removal, so a repeated call finds null entries and does nothing.
void OoDiagnosticGraph::RemoveRubberBand() {
  for (std::shared_ptr<TLine>& line : m_rubberBand) {
    if (line) RemoveGraphic(line);
    line.reset();
  }
}

void OoDiagnosticGraph::DrawRubberBand(const OoPoint& current, const OoPoint& press) {
  RemoveRubberBand();
  // The first corner is repeated at the end so that consecutive pairs close the rectangle. With
  // current (50, 40) and press (10, 20) the path is (50, 40), (50, 20), (10, 20), (10, 40), (50,
  // 40). Five corners give four lines, so m_rubberBand may not hold more than four.
  const OoPoint corners[5] = {current, {current.x, press.y}, press, {press.x, current.y}, current};
  for (std::size_t i = 0; i < m_rubberBand.size(); ++i) {
    m_rubberBand[i] = std::make_shared<TLine>(corners[i], corners[i + 1], StandardColor(1), kDashedLine);
    AddGraphic(m_rubberBand[i], false);
  }
}

// Flips each run on its own, so one band can highlight some runs and clear others.
// SetRunsHighlighted, in contrast, gives all the runs it reaches the same state.
void OoDiagnosticGraph::ToggleRunsCrossing(const OoRect& band) {
  OoDesign* design = m_data ? m_data->GetDesign() : nullptr;
  const std::shared_ptr<OoPointGroup>& points = GetPointGroup();
  if (!design || !points) return;
  // Both bounds are needed: a point beyond the end of m_runRows has no design row to change.
  for (int i = 0; i < points->GetPointCount() && static_cast<std::size_t>(i) < m_runRows.size(); ++i) {
    const OoRect box = points->GetPointBox(i);
    // A point whose box holds the entire band is passed over, so a tiny drag within one point does
    // not toggle it. With a box from 10 to 20 in both directions, a band from 12 to 15 is ignored,
    // while one from 12 to 25 counts.
    if (box.IsEmpty() || !Overlaps(box, band) || ContainsWhole(box, band)) continue;
    const int row = m_runRows[static_cast<std::size_t>(i)];
    // Verification runs of this response cannot be highlighted; the menu and SetRunsHighlighted
    // keep the same rule.
    if (row < 0 || row >= design->GetRunCount() || design->IsVerificationRun(row, m_data->responseId)) continue;
    design->SetRunHighlighted(row, !design->IsRunHighlighted(row, -1));
  }
}

void OoDiagnosticGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  // Kept for the OnCommand overload without a position, which has to act on the points this menu
  // was built for.
  m_menuPoint = point;
  XYGraph::BuildContextMenu(texts, ids, point);
  if (!m_data || m_data->GetShownGraphType() == kDiagBoxCox) return;
  OoDesign* design = m_data->GetDesign();
  if (!design) return;
  const std::vector<int> under = PointsUnder(point);
  bool anyHighlighted = false;
  bool anyHighlightable = false;
  bool anyEmptyComment = false;
  bool anyComment = false;
  int n = 0;
  for (int i : under) {
    if (static_cast<std::size_t>(i) >= m_runRows.size()) continue;
    const int row = m_runRows[static_cast<std::size_t>(i)];
    if (row < 0 || row >= design->GetRunCount()) continue;
    // Verification runs count here although they cannot be highlighted, so n may exceed the number
    // of runs a command changes.
    ++n;
    const bool highlighted = design->IsRunHighlighted(row, -1);
    anyHighlighted = anyHighlighted || highlighted;
    anyHighlightable = anyHighlightable || (!highlighted && !design->IsVerificationRun(row, m_data->responseId));
    const bool empty = design->GetRunComment(row).empty();
    anyEmptyComment = anyEmptyComment || empty;
    anyComment = anyComment || !empty;
  }
  if (n == 0) return;
  const auto add = [&](const char* text, int id) {
    texts.emplace_back(text);
    ids.push_back(id);
  };
  // The entries do not exclude each other. With one highlighted and one plain run under the
  // position, n is 2 and both "Clear Points" and "Highlight Points" appear; the plural follows n,
  // not the number of runs affected.
  if (anyHighlighted) add(n > 1 ? "Clear Points" : "Clear Point", kCommandClearPoints);
  if (anyHighlightable) add(n > 1 ? "Highlight Points" : "Highlight Point", kCommandHighlightPoints);
  if (anyEmptyComment) add("Add Comment", kCommandAddComment);
  if (anyComment) add("Edit Comment", kCommandEditComment);
}

bool OoDiagnosticGraph::OnCommand(int command) { return OnCommand(command, m_menuPoint); }

bool OoDiagnosticGraph::OnCommand(int command, const OoPoint& point) {
  // The base sees every command, but its answer counts only for the ids not handled below.
  const bool handled = XYGraph::OnCommand(command);
  switch (command) {
    case kCommandClearPoints:
    case kCommandHighlightPoints:
      SetRunsHighlighted(point, command == kCommandHighlightPoints);
      Broadcast(kGraphMsgViewChanged, nullptr);
      return true;
    case kCommandAddComment:
    case kCommandEditComment:
      EditRunComment(point);
      return true;
    default:
      return handled;
  }
}

void OoDiagnosticGraph::SetRunsHighlighted(const OoPoint& point, bool on) {
  OoDesign* design = m_data ? m_data->GetDesign() : nullptr;
  if (!design) return;
  for (int i : PointsUnder(point)) {
    if (static_cast<std::size_t>(i) >= m_runRows.size()) continue;
    const int row = m_runRows[static_cast<std::size_t>(i)];
    if (row < 0 || row >= design->GetRunCount() || design->IsVerificationRun(row, m_data->responseId)) continue;
    design->SetRunHighlighted(row, on);
  }
}

// With no point under the position nothing happens; a cancelled edit keeps
// the comment.
void OoDiagnosticGraph::EditRunComment(const OoPoint& point) {
  OoDesign* design = m_data ? m_data->GetDesign() : nullptr;
  const std::vector<int> under = PointsUnder(point);
  if (!design || under.empty() || static_cast<std::size_t>(under.front()) >= m_runRows.size()) return;
  const int index = under.front();
  const int row = m_runRows[static_cast<std::size_t>(index)];
  if (row < 0 || row >= design->GetRunCount()) return;
  // Listeners and the point group learn of the selection before the editor opens, so the point
  // stays selected when the edit is cancelled.
  BroadcastPoint(*this, index);
  if (const std::shared_ptr<OoPointGroup>& points = GetPointGroup()) points->SetCurrentPoint(index);
  m_selectedPoint = index;
  OoGraphHolder* holder = GetHolder();
  // "Default" gives back the comment the editor opened with.
  const std::string comment = design->GetRunComment(row);
  const std::optional<std::string> text = EditGraphText(holder ? holder->GetWindow() : nullptr, comment, comment);
  if (text) design->SetRunComment(row, *text);
}

void OoDiagnosticGraph::GetPointInfo(const OoPoint& point) {
  OoMouseEvent hover;
  hover.kind = kMouseHover;
  hover.point = point;
  const std::shared_ptr<OoGraphic> graphic = GraphicAtPoint(hover, false);
  const std::shared_ptr<OoPointGroup>& points = GetPointGroup();
  // The point group itself must be the graphic found; when another graphic is found at the
  // position, the status text stays as it was.
  if (!graphic || graphic != points) return;
  const std::vector<int> under = PointsUnder(point);
  if (under.empty()) return;
  // The next point under the position after the one last told of, so that
  // hovering again cycles through overlapping points.
  auto next = std::upper_bound(under.begin(), under.end(), m_hoverPoint);
  // With points 2, 5 and 9 under the position and 5 told of last, 9 is next; after 9 the search
  // reaches the end and starts again at 2.
  const int index = next == under.end() ? under.front() : *next;
  m_hoverPoint = index;
  const double x = points->GetXValues()[static_cast<std::size_t>(index)];
  const double y = points->GetYValues()[static_cast<std::size_t>(index)];
  char text[160];
  OoDesign* design = m_data ? m_data->GetDesign() : nullptr;
  if (!m_data || m_data->GetShownGraphType() == kDiagBoxCox || !design ||
      static_cast<std::size_t>(index) >= m_runRows.size()) {
    std::snprintf(text, sizeof text, "X: %g  Y: %g", x, y);
  } else {
    const int row = m_runRows[static_cast<std::size_t>(index)];
    // Rows and run orders count from 0 and are shown from 1, so row 4 reads "Std # 5".
    std::snprintf(text, sizeof text, "Std # %d  Run # %d   X: %g  Y: %g", row + 1, design->GetRunOrder(row) + 1, x, y);
  }
  SetStatusText(std::string(text));
}

void PredVsActualGraph::GetPointInfo(const OoPoint& point) {
  OoMouseEvent hover;
  hover.kind = kMouseHover;
  hover.point = point;
  const std::shared_ptr<OoGraphic> graphic = GraphicAtPoint(hover, false);
  if (!graphic) return;
  double actual = 0.0;
  double predicted = 0.0;
  const std::shared_ptr<OoPointGroup>& points = GetPointGroup();
  // On a line there is no data point, so both values are read back from the mouse position through
  // the scales. On a point the stored values are used, which do not depend on where within its box
  // the mouse is.
  if (std::dynamic_pointer_cast<TLine>(graphic)) {
    if (!GetXScale() || !GetYScale()) return;
    actual = GetXScale()->PositionToValue(point.x);
    predicted = GetYScale()->PositionToValue(point.y);
  } else if (graphic == points) {
    const std::vector<int> under = PointsUnder(point);
    if (under.empty()) return;
    const std::size_t i = static_cast<std::size_t>(under.front());
    actual = points->GetXValues()[i];
    predicted = points->GetYValues()[i];
  } else {
    return;
  }
  const std::shared_ptr<OoFlagInfo> record = MakeSharedFlagInfo();
  record->SetRow(kPredictionRow, 0, "Prediction", predicted, GetPredictionFilter());
  record->SetRow(kActualRow, 0, "Actual", actual, MakeFormatFilter());
  OoRect client{};
  if (OoGraphHolder* holder = GetHolder()) holder->GetClientRect(client);
  PointData(record).UpdateText(client);
  // The message carries a bare pointer while this method holds the record, so a listener must not
  // keep the pointer on the strength of this reference.
  Broadcast(kGraphMsgPointInfo, record.get());
}

void OoDiagnosticGraph::EditGraphPreferences() {
  XYGraph::EditGraphPreferences();
  ResetView();
}

// Despite its name this opens the axis settings editor. It works on copies of the settings, so a
// cancelled edit returns with the graph data unchanged and nothing announced. After acceptance the
// titles go back as graph texts and the rest as axis settings, and the view is told to rebuild.
void OoDiagnosticGraph::ResetView() {
  if (!m_data) return;
  std::optional<OoAxisSettings> x;
  std::optional<OoAxisSettings> y;
  // An axis that cannot be edited stays without a value and reaches the editor as null; it is
  // skipped again when the results are stored.
  if (HasEditableXAxis()) {
    x = m_data->GetXAxisSettings();
    x->title = "X Axis";
    x->label = m_data->GetText(kXAxisTitleElement);
    x->defaultLabel = m_data->GetXAxisTitle();
  }
  if (HasEditableYAxis()) {
    y = m_data->GetYAxisSettings();
    y->title = "Y Axis";
    y->label = m_data->GetText(kYAxisTitleElement);
    y->defaultLabel = m_data->GetYAxisTitle();
  }
  OoGraphHolder* holder = GetHolder();
  if (!EditAxisSettings(holder ? holder->GetWindow() : nullptr, x ? &*x : nullptr, y ? &*y : nullptr)) return;
  if (x) {
    m_data->SetText(kXAxisTitleElement, x->label);
    m_data->SetXAxisSettings(*x);
  }
  if (y) {
    m_data->SetText(kYAxisTitleElement, y->label);
    m_data->SetYAxisSettings(*y);
  }
  Broadcast(kGraphMsgViewChanged, nullptr);
}

void ResVsFactorGraph::ResetView() {
  const std::shared_ptr<OoDiagGraphData>& data = GetDiagData();
  if (!data) return;
  OoAxisSettings y = data->GetYAxisSettings();
  y.title = "Y Axis";
  y.label = data->GetText(kYAxisTitleElement);
  y.defaultLabel = data->GetYAxisTitle();
  OoAxisSettings* x = nullptr;
  // A categoric factor has no x settings to edit, so x stays null and only the y axis is offered.
  if (m_factorType != kCategoricFactorType && static_cast<std::size_t>(m_axisEntry) < data->factorXAxes.size()) {
    // This points into the stored list, one entry per factor axis, so the editor works on the
    // entry itself and no settings are written back for x. The y settings are a copy and have to
    // be stored below.
    x = &data->factorXAxes[static_cast<std::size_t>(m_axisEntry)];
    x->label = data->GetText(kXAxisTitleElement);
    x->defaultLabel = data->GetXAxisTitle();
  }
  OoGraphHolder* holder = GetHolder();
  if (!EditAxisSettings(holder ? holder->GetWindow() : nullptr, x, &y)) return;
  data->SetText(kYAxisTitleElement, y.label);
  if (x) data->SetText(kXAxisTitleElement, x->label);
  data->SetYAxisSettings(y);
  Broadcast(kGraphMsgViewChanged, nullptr);
}
